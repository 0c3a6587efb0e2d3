// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import from...: the DVB settings and Pioneer PATCH imports.
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/main/main_window.h"

namespace trq::gui {

// Imports a DVB settings or Pioneer PATCH file that the user picks. Each command passes its own
// import window, or null when the window set is absent, to one shared routine, which asks for the
// file, attaches the window to the editor and then runs it on the path.
void MainWindow::importDvbSettingsCommand()
{
    runForeignImport(windows_ != nullptr ? windows_->dvbImportWindow.get() : nullptr,
                     FileFormatId::DvbSettings);
}

void MainWindow::importPioneerPatchCommand()
{
    runForeignImport(windows_ != nullptr ? windows_->pioneerImportWindow.get() : nullptr,
                     FileFormatId::PioneerPatch);
}

void MainWindow::runForeignImport(ForeignImportWindow* window, FileFormatId format)
{
    if (window == nullptr) {
        return;
    }
    FileDialogRequest request = openFileRequest(format);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("ImportDialog"));
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    // Both commands take the window from windows_, so a window that is not null means findWindow
    // can be read without another check.
    window->attach(editor_.get(), windows_->findWindow.get(),
                   [this](const std::function<EditResult()>& command) { runCommand(command); });
    window->run(*path);
}

} // namespace trq::gui
