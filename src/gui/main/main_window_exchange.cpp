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
    if (windows != nullptr && windows->FExport != nullptr) {
        windows->FExport->run(editor, mode, startFolder);
    }
}

} // namespace

// The export's save dialog starts where the import dialogs do until the
// first export of the run; then in the folder of the last export.
QString TForm1::exchangeFolder() const
{
    return recent_.empty() ? QString() : QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
}

void TForm1::mExpTxtClick()
{
    runExport(windows_, *editor_, ExportFormat::Text, exchangeFolder());
}

void TForm1::mExpTrqClick()
{
    runExport(windows_, *editor_, ExportFormat::Exchange, exchangeFolder());
}

void TForm1::mImpTrqClick()
{
    runImport(FileFormatId::ExchangeFile);
}

void TForm1::mImpBinClick()
{
    runImport(FileFormatId::SettingsImage);
}

void TForm1::runImport(FileFormatId format)
{
    if (windows_ == nullptr || windows_->FImport == nullptr) {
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
    const TFImport::CommandRunner apply = [this](const std::function<EditResult()>& command) {
        runCommand(command);
    };
    windows_->FImport->run(*editor_, format, *path, options_, messages_, apply);
}

} // namespace trq::gui
