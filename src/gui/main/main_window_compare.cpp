// SPDX-License-Identifier: GPL-3.0-or-later
// File > Compare with file...: the open document against other settings, in
// the differences window.
#include "document/document_cycle.h"
#include "document/focus_commands.h"
#include "document/image_loader.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/std_conversions.h"
#include "gui/compare/compare_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"

#include <QFile>
#include <QFileInfo>

namespace trq::gui {

// Loads a second settings image into a Document of its own and hands it, together with the open
// document, to the differences window. A file picked in a dialog and an image already in memory
// both end in showComparison, which reports the load messages first and gives up when the load
// failed or there is no compare window. Requests made in that window come back through signals and
// move the focus in the main window.
CompareWindow* MainWindow::compareForm() const
{
    return windows_ != nullptr ? windows_->compareWindow.get() : nullptr;
}

void MainWindow::compareWithFileCommand()
{
    FileDialogRequest request = openFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mCompare"));
    // The menu caption doubles as the dialog title, so its accelerator mark and trailing dots go:
    // a caption such as "&Compare..." becomes "Compare".
    request.title.remove(QLatin1Char('&'));
    if (request.title.endsWith(QLatin1String("..."))) {
        request.title.chop(3);
    }
    request.directory = exchangeFolder();
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    auto other = std::make_unique<Document>();
    const LoadResult load = loadSettingsImageFile(*other, toPath(*path), messages_);
    showComparison(std::move(other), load, QFileInfo(*path).fileName());
}

bool MainWindow::compareWithImage(std::span<const std::uint8_t> image, const QString& name)
{
    auto other = std::make_unique<Document>();
    const LoadResult load = trq::loadSettingsImage(*other, image, name.toStdString(), messages_);
    return showComparison(std::move(other), load, name);
}

// Returns true only when the comparison is handed to the window. Otherwise the loaded document is
// destroyed with the parameter that owns it.
bool MainWindow::showComparison(std::unique_ptr<Document> other, const LoadResult& load, const QString& name)
{
    // As when opening a file: a file of the wrong length is an error box,
    // the other messages of a load (a refused signature, a faulty channel
    // group) plain boxes.
    const MessageKind kind = load.status == LoadStatus::WrongFile ? MessageKind::Error : MessageKind::Plain;
    std::vector<CycleMessage> messages;
    for (const UserMessage& m : load.messages) {
        messages.push_back(CycleMessage{m, kind, false});
    }
    showCycleMessages(messages);
    if (!load.loaded()) {
        return false;
    }
    CompareWindow* window = compareForm();
    if (window == nullptr) {
        return false;
    }
    // The same window serves one comparison after another. Without the unique flag each of them
    // would add a connection, and one request would run its handler several times.
    connect(window, &CompareWindow::showSlot, this, &MainWindow::focusComparedSlot, Qt::UniqueConnection);
    connect(window, &CompareWindow::showRow, this, &MainWindow::focusComparedRow, Qt::UniqueConnection);
    connect(window, &CompareWindow::showSettings, this, &MainWindow::showBaseChannelCommand,
            Qt::UniqueConnection);
    const QString nameA =
        document_->hasFileName() ? QFileInfo(fromPath(document_->fileName())).fileName() : appTitle();
    window->showComparison(*document_, std::move(other), nameA, name);
    return true;
}

void MainWindow::focusComparedSlot(int slot)
{
    activateWindow();
    if (!channelViewShown()) {
        switchView(true);
    }
    // The view is switched first, so that the slot gets its focus in the list the user sees.
    runCommand([this, slot] { return focusSlot(*editor_, slot); });
}

void MainWindow::focusComparedRow(int row)
{
    activateWindow();
    if (channelViewShown()) {
        switchView(false);
    }
    runCommand([this, row] { return focusRow(*editor_, row); });
}

} // namespace trq::gui
