// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/editor_windows.h"

#include "config/paths.h"
#include "config/settings_store.h"
#include "gui/common/captions.h"
#include "gui/common/shell_windows.h"
#include "gui/compare/compare_window.h"
#include "gui/config/configuration_window.h"
#include "gui/editors/base_window.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/find_window.h"
#include "gui/editors/transponder_editor.h"
#include "gui/exchange/export_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/exchange/import_window.h"
#include "gui/link/read_write_window.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"

namespace trq::gui {

// Creates the application's windows, wires them together and destroys them in a fixed order. The
// constructors form a chain: the first makes a settings store from the configuration file path,
// the second keeps that store, and the third, which also accepts a caller's store, builds the
// windows. The main window comes first because it is the Qt parent of the others, while the
// unique_ptr members own them too, so the destructor must release the children before it.
EditorWindows::EditorWindows(Dialogs& dialogs)
    : EditorWindows(dialogs, std::make_unique<config::SettingsStore>(config::configFilePath()))
{
}

EditorWindows::EditorWindows(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own)
    : EditorWindows(dialogs, *own)
{
    // The windows already refer to this store. Moving the pointer doesn't move the object, so
    // their references stay valid.
    ownSettings_ = std::move(own);
}

EditorWindows::EditorWindows(Dialogs& dialogs, config::SettingsStore& settings)
{
    mainWindow = std::make_unique<MainWindow>(dialogs, settings);
    QWidget* owner = mainWindow.get();
    aboutWindow = std::make_unique<AboutWindow>(owner);
    baseChannelWindow = std::make_unique<BaseChannelWindow>(dialogs, owner);
    configurationWindow = std::make_unique<ConfigurationWindow>(*mainWindow, settings, dialogs, owner);
    readWriteWindow = std::make_unique<ReadWriteWindow>(dialogs, owner);
    channelWindow = std::make_unique<ChannelWindow>(dialogs, owner);
    findWindow = std::make_unique<FindWindow>(dialogs, owner);
    exportWindow = std::make_unique<ExportWindow>(dialogs, settings, owner);
    importWindow = std::make_unique<ImportWindow>(dialogs, owner);
    dvbImportWindow = std::make_unique<ForeignImportWindow>(dialogs, ForeignFormat::Dvb, owner);
    transponderWindow = std::make_unique<TransponderWindow>(dialogs, owner);
    lyngsatImportWindow = std::make_unique<LyngsatImportWindow>(dialogs, owner);
    satelliteSelectionWindow = std::make_unique<SatelliteSelectionWindow>(dialogs, settings, owner);
    satelliteWindow = std::make_unique<SatelliteWindow>(owner);
    // Needs both satellite windows, so it follows their creation.
    satelliteSelectionWindow->attach(satelliteWindow.get());
    pioneerImportWindow = std::make_unique<ForeignImportWindow>(dialogs, ForeignFormat::Pioneer, owner);
    lyngsatRecordWindow = std::make_unique<LyngsatRecordWindow>(dialogs, owner);
    compareWindow = std::make_unique<CompareWindow>(owner);
    // Comes last, so that the main window receives a set in which every window exists.
    mainWindow->attachWindows(this);
}

void EditorWindows::applyCaptions()
{
    if (aboutWindow) {
        aboutWindow->setWindowTitle(caption(QStringLiteral("TForm2"), QStringLiteral("Form2")));
    }
    if (baseChannelWindow) {
        Captions::shared().apply(baseChannelWindow.get(), QStringLiteral("TBaseWindow"));
    }
    if (mainWindow) {
        // Finds the windows through their parent instead of by member, so a new KeptDialog created
        // with the main window as parent is included without a change here. Nested dialogs are
        // left to their own parents.
        for (KeptDialog* window : mainWindow->findChildren<KeptDialog*>(Qt::FindDirectChildrenOnly)) {
            window->applyCaptions();
        }
    }
}

EditorWindows::~EditorWindows()
{
    // The other windows are children of the main window: release them first,
    // in the reverse order of their creation.
    compareWindow.reset();
    lyngsatRecordWindow.reset();
    pioneerImportWindow.reset();
    satelliteWindow.reset();
    satelliteSelectionWindow.reset();
    lyngsatImportWindow.reset();
    transponderWindow.reset();
    dvbImportWindow.reset();
    importWindow.reset();
    exportWindow.reset();
    findWindow.reset();
    channelWindow.reset();
    readWriteWindow.reset();
    configurationWindow.reset();
    baseChannelWindow.reset();
    aboutWindow.reset();
    // Deleting a widget deletes the children it still has. Each reset above took its window off
    // the main window's child list, so none is deleted twice. A window added to the constructor
    // needs its reset before this line.
    mainWindow.reset();
}

} // namespace trq::gui
