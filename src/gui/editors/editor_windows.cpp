// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/editor_windows.h"

#include "config/paths.h"
#include "config/settings_store.h"
#include "gui/common/captions.h"
#include "gui/common/shell_windows.h"
#include "gui/compare/compare_window.h"
#include "gui/config/config_form.h"
#include "gui/editors/base_window.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/find_window.h"
#include "gui/editors/transponder_editor.h"
#include "gui/exchange/export_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/exchange/import_window.h"
#include "gui/link/ee_form.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"

namespace trq::gui {

EditorWindows::EditorWindows(Dialogs& dialogs)
    : EditorWindows(dialogs, std::make_unique<config::SettingsStore>(config::configFilePath()))
{
}

EditorWindows::EditorWindows(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own)
    : EditorWindows(dialogs, *own)
{
    ownSettings_ = std::move(own);
}

EditorWindows::EditorWindows(Dialogs& dialogs, config::SettingsStore& settings)
{
    Form1 = std::make_unique<TForm1>(dialogs, settings);
    QWidget* owner = Form1.get();
    Form2 = std::make_unique<TForm2>(owner);
    BaseWindow = std::make_unique<TBaseWindow>(dialogs, owner);
    ConfigForm = std::make_unique<TConfigForm>(*Form1, settings, dialogs, owner);
    EEForm = std::make_unique<TEEForm>(dialogs, owner);
    EditCh = std::make_unique<TEditCh>(dialogs, owner);
    FindForm = std::make_unique<TFindForm>(dialogs, owner);
    FExport = std::make_unique<TFExport>(dialogs, settings, owner);
    FImport = std::make_unique<TFImport>(dialogs, owner);
    ImpDVB = std::make_unique<TImpForeign>(dialogs, ForeignFormat::Dvb, owner);
    TpForm = std::make_unique<TTpForm>(dialogs, owner);
    FLyngsat = std::make_unique<TFLyngsat>(dialogs, owner);
    ImpLyngSel = std::make_unique<TImpLyngSel>(dialogs, settings, owner);
    FNew = std::make_unique<TFNew>(owner);
    ImpLyngSel->attach(FNew.get());
    ImpPion = std::make_unique<TImpForeign>(dialogs, ForeignFormat::Pioneer, owner);
    FLyngEdit = std::make_unique<TFLyngEdit>(dialogs, owner);
    CompareForm = std::make_unique<TCompareForm>(owner);
    Form1->attachWindows(this);
}

void EditorWindows::ApplyCaptions()
{
    if (Form2) {
        Form2->setWindowTitle(caption(QStringLiteral("TForm2"), QStringLiteral("Form2")));
    }
    if (BaseWindow) {
        Captions::shared().apply(BaseWindow.get(), QStringLiteral("TBaseWindow"));
    }
    if (Form1) {
        for (KeptDialog* window : Form1->findChildren<KeptDialog*>(Qt::FindDirectChildrenOnly)) {
            window->applyCaptions();
        }
    }
}

EditorWindows::~EditorWindows()
{
    // The other windows are children of the main window: release them first,
    // in the reverse order of their creation.
    CompareForm.reset();
    FLyngEdit.reset();
    ImpPion.reset();
    FNew.reset();
    ImpLyngSel.reset();
    FLyngsat.reset();
    TpForm.reset();
    ImpDVB.reset();
    FImport.reset();
    FExport.reset();
    FindForm.reset();
    EditCh.reset();
    EEForm.reset();
    ConfigForm.reset();
    BaseWindow.reset();
    Form2.reset();
    Form1.reset();
}

} // namespace trq::gui
