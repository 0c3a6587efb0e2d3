// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import from...: the Lyngsat database, downloaded through the
// download library or opened from disk.
#include "config/paths.h"
#include "exchange/file_formats.h"
#include "exchange/lyngsat_file.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/editors/editor_windows.h"
#include "gui/lyngsat/busy_call.h"
#include "gui/lyngsat/download_library.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"

#include <QDir>
#include <QFile>

namespace trq::gui {
namespace {

// Fills the Lyngsat import window's database from one of two sources and then runs the window. The
// download command asks for satellites, has the library fetch them and loads the ticked ones from
// the Lyngsat folder; the open command reads a single file the user picks. Both attach the window
// to the editor first and load under a busy cursor. A problem ends the open command, whereas the
// download still shows whatever arrived.
QString dataFolder()
{
    return QString::fromStdString(config::dataFolder().string());
}

} // namespace

void MainWindow::showLyngsatMessages(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages) {
        dialogs_.error(this, m.caption.empty() ? appTitle() : fromLinkText(m.caption), fromLinkText(m.text));
    }
}

// After a true result the callers may use windows_ and lyngsatImportWindow without testing them
// again. Edits made in the import window go through runCommand, so the main window is refreshed
// after each.
bool MainWindow::attachLyngsatWindow()
{
    if (windows_ == nullptr || windows_->lyngsatImportWindow == nullptr)
        return false;
    windows_->lyngsatImportWindow->attach(
        editor_.get(), windows_->findWindow.get(), windows_->lyngsatRecordWindow.get(),
        [this](const std::function<EditResult()>& command) { runCommand(command); });
    return true;
}

void MainWindow::downloadLyngsatCommand()
{
    if (!attachLyngsatWindow() || windows_->satelliteSelectionWindow == nullptr)
        return;
    const DownloadLibrary library(dataFolder());
    const QString libraryCaption = QStringLiteral("TRQEdit - ") + library.fileName().toUpper();
    // Tested before the satellite dialog opens, so nobody ticks satellites for a download that
    // cannot start.
    if (!library.exists()) {
        dialogs_.error(this, libraryCaption, library.complaint(LibraryOutcome{}, "Download"));
        return;
    }
    SatelliteSelectionWindow& selection = *windows_->satelliteSelectionWindow;
    // An accepted dialog with nothing ticked gives mask 0 and ends the command as a cancel does,
    // before the import window's lists are cleared.
    if (selection.run() != QDialog::Accepted || selection.mask() == 0)
        return;
    LyngsatImportWindow& window = *windows_->lyngsatImportWindow;
    window.clearLists();

    // The library may take its time: the windows keep repainting meanwhile.
    const LibraryOutcome outcome = library.download(
        static_cast<std::uintptr_t>(winId()), selection.mask(), [this](const std::function<void()>& call) {
            runWithBusyIndicator(this, caption(QStringLiteral("TForm1"), QStringLiteral("InternetLyngsat1")),
                                 call);
        });
    if (outcome.status != LibraryStatus::Done) {
        dialogs_.error(this, libraryCaption, library.complaint(outcome, "Download"));
        return;
    }
    std::vector<UserMessage> problems;
    {
        // The inner block ends the busy cursor before a message box can open.
        BusyCursor busy;
        problems = loadLyngsatSatellites(window.database(), lyngsatDatabaseFolder(config::dataFolder()),
                                         selection.tickedNames());
    }
    showLyngsatMessages(problems);
    const LyngsatDatabase& db = window.database();
    // Problems alone do not stop the command: two messages and 30 loaded channels still open the
    // window. Without problems it opens even if both lists are empty.
    if (!problems.empty() && db.channels.entryCount() == 0 && db.transponders.entryCount() == 0)
        return; // nothing came that could be shown
    window.run();
}

void MainWindow::importLyngsatDatabaseCommand()
{
    if (!attachLyngsatWindow())
        return;
    FileDialogRequest request = openFileRequest(FileFormatId::LyngsatDatabase); // OpenLyng
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("LyngsatDatabase1"));
    request.directory = QString::fromStdString(lyngsatDatabaseFolder(config::dataFolder()).string());
    const auto path = dialogs_.openFile(this, request);
    if (!path)
        return;
    LyngsatImportWindow& window = *windows_->lyngsatImportWindow;
    std::vector<UserMessage> problems;
    {
        BusyCursor busy;
        problems = fileFormatOf(FileFormatId::LyngsatDatabase).openLyngsat(window.database(), toPath(*path));
    }
    if (!problems.empty()) {
        showLyngsatMessages(problems);
        return;
    }
    window.run();
}

} // namespace trq::gui
