// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export to... and Import from...: the export and import windows.
#include "gui/common/dialogs.h"
#include "gui/editors/editor_windows.h"
#include "gui/exchange/export_window.h"
#include "gui/exchange/import_window.h"
#include "gui/main/main_window.h"

#include <QFileInfo>

namespace trq::gui {

namespace {

void runExport(EditorWindows* windows, Editor& editor, ExportFormat mode, const QString& startFolder)
{
    if (windows != nullptr && windows->exportWindow != nullptr) {
        windows->exportWindow->run(editor, mode, startFolder);
    }
}

} // namespace

// The export's save dialog starts where the import dialogs do until the
// first export of the run; then in the folder of the last export.
QString MainWindow::exchangeFolder() const
{
    return recent_.empty() ? QString() : QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
}

void MainWindow::exportTextCommand()
{
    runExport(windows_, *editor_, ExportFormat::Text, exchangeFolder());
}

void MainWindow::exportChannelsCommand()
{
    runExport(windows_, *editor_, ExportFormat::Exchange, exchangeFolder());
}

void MainWindow::importChannelsCommand()
{
    runImport(FileFormatId::ExchangeFile);
}

void MainWindow::importImageCommand()
{
    runImport(FileFormatId::SettingsImage);
}

void MainWindow::runImport(FileFormatId format)
{
    if (windows_ == nullptr || windows_->importWindow == nullptr) {
        return;
    }
    // ImportDialog
    FileDialogRequest request = openFileRequest(format);
    request.title = QStringLiteral("Import from");
    request.directory = exchangeFolder();
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    const ImportWindow::CommandRunner apply = [this](const std::function<EditResult()>& command) {
        runCommand(command);
    };
    windows_->importWindow->run(*editor_, format, *path, options_, messages_, apply);
}

} // namespace trq::gui
