// SPDX-License-Identifier: GPL-3.0-or-later
// The document cycle of the main window: New, open, recent files, save,
// Save as, closing, the checksum command, and how the lists and panels
// follow the document.
#include "config/paths.h"
#include "document/document.h"
#include "document/document_cycle.h"
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/common/shell_windows.h"
#include "gui/common/std_conversions.h"
#include "gui/editors/base_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/link/read_write_window.h"
#include "gui/main/list_models.h"
#include "gui/main/main_window.h"
#include "gui/main/panels.h"
#include "gui/main/slot_list_view.h"
#include "gui/main/status_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <filesystem>
#include <stdexcept>

namespace trq::gui {

namespace {

} // namespace

// Takes the document through new, open, save and close, and keeps the lists and status panels in
// step with it. New, open and close first ask about unsaved changes; saving puts its own questions
// before writeImage writes the file. Work that changes the document goes through runCommand, while
// documentChanged reads the flags of a change and refreshes the parts of the models and panels
// they name. The base channel window holds fields of its own, so opening and saving reload them
// when that window exists.
BaseChannelWindow* MainWindow::baseWindow() const
{
    return windows_ != nullptr ? windows_->baseChannelWindow.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Lists and panels

void MainWindow::fitSlotColumns()
{
    // Like a list in list style: every column as wide as the widest caption.
    const QFontMetrics fm(slotView_->font());
    const int widest = captionWidths_.widest(*document_, slotView_->font());
    const int icon = slotView_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, slotView_);
    // A cell holds the icon, the widest caption and 28 pixels of spacing. With a 16 pixel icon, a
    // widest caption of 100 and a font height of 14, the grid is 144 wide and max(16, 14) + 4 = 20
    // high.
    const QSize grid(icon + widest + 28, std::max(icon, fm.height()) + 4);
    // A new grid size makes the view lay out its items again, so an unchanged one is not set.
    if (slotView_->gridSize() != grid) {
        slotView_->setGridSize(grid);
    }
}

void MainWindow::fitTransponderColumns()
{
    QHeaderView* header = transponderView_->horizontalHeader();
    const QFontMetrics fm(transponderView_->font());
    // One sample text for each of the eight columns, in column order. The empty one leaves its
    // column to be sized by the title alone. A new column needs an entry here and a higher loop
    // bound.
    const QString samples[] = {QStringLiteral("999"),   QStringLiteral("12345,00"), QString(),
                               QStringLiteral("27500"), QStringLiteral("3/4"),      QStringLiteral("65535"),
                               QStringLiteral("65535"), QStringLiteral("HotBird")};
    for (int c = 0; c < 8; ++c) {
        const QString title = tpModel_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The wider of sample and title counts, plus 22 pixels: a sample of 30 under a title of 45
        // gives a section of 67.
        const int width = std::max(fm.horizontalAdvance(samples[c]), fm.horizontalAdvance(title));
        header->resizeSection(c, width + 22);
    }
}

// Several flags can be set in one change. Within each list the widest refresh is tested first,
// since it covers the narrower ones; the panels are then checked on their own.
void MainWindow::documentChanged(const DocumentChange& change)
{
    // The models take new items and drop old ones through the views'
    // insert and remove notifications; items that stay are refreshed from
    // the first one a command touched.
    if (change.has(DocumentChange::Reset)) {
        slotModel_->reset();
        fitSlotColumns();
    } else if (change.has(DocumentChange::SlotStructure) ||
               slotModel_->rowCount() != document_->slotCount()) {
        // The row count is brought into line before the refresh, because the range runs to the
        // document's new last slot. With firstSlot 10 and 50 slots, rows 10 to 49 are refreshed.
        // The comparison of counts in the condition also catches a change that arrives without the
        // structure flag.
        slotModel_->syncRowCount();
        slotModel_->refreshSlots(change.firstSlot, document_->slotCount() - 1);
        fitSlotColumns();
    } else if (change.has(DocumentChange::SlotContent)) {
        slotModel_->refreshSlots(change.firstSlot, change.lastSlot);
        fitSlotColumns();
    }
    if (change.has(DocumentChange::Reset)) {
        tpModel_->reset();
    } else {
        const bool rowsMoved = change.has(DocumentChange::TransponderStructure) ||
                               tpModel_->rowCount() != document_->transponderCount();
        if (rowsMoved) {
            tpModel_->syncRowCount();
        }
        // Duplicate marks come without a row range here, so the whole list is refreshed. That
        // includes what the two cases below would do, which is why this one is tested before them.
        if (change.has(DocumentChange::DuplicateMarks)) {
            tpModel_->refreshRows(0, document_->transponderCount() - 1);
        } else if (rowsMoved) {
            tpModel_->refreshRows(change.firstRow, document_->transponderCount() - 1);
        } else if (change.has(DocumentChange::TransponderContent)) {
            tpModel_->refreshRows(change.firstRow, change.lastRow);
        }
    }
    if (change.has(DocumentChange::FileName) || change.has(DocumentChange::Reset)) {
        const QString name = fromPath(document_->fileName());
        panels_[0]->setText(name);
        panels_[0]->setImage(name.isEmpty() ? -1 : 0);
    }
    if (change.has(DocumentChange::ChannelCount) || change.has(DocumentChange::Reset)) {
        updateChannelCount();
    }
    if (change.has(DocumentChange::TransponderStructure) || change.has(DocumentChange::Reset)) {
        updateTransponderCount();
    }
}

// The order matters: fitTransponderColumns measures the titles it reads back from the model, so
// the new headers must be set before it runs.
void MainWindow::applyTextOptions()
{
    tpModel_->setTextOptions({options_, messages_});
    QStringList headers;
    for (int i = 0; i < 8; ++i) {
        headers << caption(QStringLiteral("TForm1"), QStringLiteral("LV2.%1").arg(i));
    }
    tpModel_->setHeaders(headers);
    fitTransponderColumns();
}

void MainWindow::refreshLists()
{
    applyTextOptions();
}

void MainWindow::updateChannelCount()
{
    const int count = document_->channelCount();
    // Exactly the capacity is still a normal count here; the warning image and bold text start one
    // above it. The transponder panel differs and already switches when its count equals the
    // capacity.
    const bool over = count > kDocumentChannelCapacity;
    panels_[2]->setText(message(config::kMsgChannels) + QString::number(count));
    panels_[2]->setImage(over ? 5 : 2);
    panels_[2]->setBold(over);
}

void MainWindow::updateTransponderCount()
{
    const int count = document_->transponderCount();
    const bool over = count >= kDocumentTransponderCapacity;
    panels_[3]->setText(message(config::kMsgTp) + QString::number(count));
    panels_[3]->setImage(over ? 5 : 3);
    panels_[3]->setBold(over);
}

// ---------------------------------------------------------------------------
// Document cycle

void MainWindow::showCycleMessages(const std::vector<CycleMessage>& list)
{
    for (const CycleMessage& m : list) {
        // A message without a caption gets the application title. The utf8 flag covers the text
        // only; a caption is converted as receiver text in either case.
        const QString caption = m.message.caption.empty() ? appTitle() : fromReceiverText(m.message.caption);
        const QString text =
            m.utf8 ? QString::fromStdString(m.message.text) : fromReceiverText(m.message.text);
        const DialogIcon icon = m.kind == MessageKind::Error         ? DialogIcon::Error
                                : m.kind == MessageKind::Information ? DialogIcon::Information
                                                                     : DialogIcon::None;
        dialogs_.message(this, caption, text, icon, DialogButtons::Ok);
    }
}

// Tells the caller whether it may go on. An unmodified document passes without a question, and an
// answer other than Yes or No stops the caller, so Cancel leaves the document open as it is.
bool MainWindow::unsavedChangesQuestion()
{
    if (!document_->isModified()) {
        return true;
    }
    switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                             DialogIcon::Question, DialogButtons::YesNoCancel)) {
    case DialogAnswer::Yes:
        save();
        return true;
    case DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::loadSettingsImage(const QString& path)
{
    if (!unsavedChangesQuestion()) {
        return;
    }
    // The lambda returns only the edit part of the result to runCommand. The whole result is kept
    // out here, because the messages and the outcome are needed after the command.
    OpenResult opened;
    runCommand([this, &path, &opened] {
        opened = openDocumentFile(*editor_, toPath(path), messages_);
        return opened.edit;
    });
    // Messages are shown before the outcome is tested, so a failed open still tells the user why.
    // The recent list, the title and the sort order change only after a successful open.
    showCycleMessages(opened.messages);
    if (!opened.opened()) {
        return;
    }
    recent_.add(path.toStdString());
    setTitle(TitleKind::Opened, path);
    // The stored sort state and the arrow in the header are reset together; otherwise the header
    // would show an order that belonged to the previous document.
    sortColumn_ = 0;
    sortAscending_ = true;
    transponderView_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    if (BaseChannelWindow* base = baseWindow()) {
        base->loadFields();
    }
}

void MainWindow::newDocument()
{
    if (!unsavedChangesQuestion()) {
        return;
    }
    setTitle(TitleKind::Plain);
    runCommand([this] { return startNewDocument(*editor_); });
}

void MainWindow::newDocumentCommand()
{
    newDocument();
}

void MainWindow::openDocumentCommand()
{
    FileDialogRequest request = openFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mOpen"));
    if (!recent_.empty()) {
        // The dialog starts in the folder of the newest recent file. With an empty list the
        // request keeps the directory it came with.
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    if (const auto path = dialogs_.openFile(this, request)) {
        loadSettingsImage(*path);
    }
}

void MainWindow::showRecentFilesPopup()
{
    fillRecentMenu(recentFilesPopup_);
}

void MainWindow::fillRecentFilesMenu()
{
    // The menu is looked up by its object name, so the name given where the menu is built and the
    // one here must stay the same.
    fillRecentMenu(findChild<QMenu*>(QStringLiteral("mRecent")));
}

void MainWindow::fillRecentMenu(QMenu* menu)
{
    menu->clear();
    for (const std::string& entry : recent_.entries()) {
        const QString path = QString::fromStdString(entry);
        QString text = path;
        text.replace(QLatin1Char('&'), QStringLiteral("&&")); // no accelerator letters
        QAction* a = menu->addAction(text);
        // The action is already in the menu when it is counted, so the names start at file_1 and
        // go on with file_2.
        a->setObjectName(QStringLiteral("file_%1").arg(menu->actions().size()));
        // The path travels as data because the visible text may contain doubled ampersands.
        // openRecentFile reads the data and never the text.
        a->setData(path);
    }
}

void MainWindow::openRecentFile(QAction* item)
{
    const QString path = item->data().toString();
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo::exists(path)) {
        loadSettingsImage(path);
        return;
    }
    // A missing file stays in the list unless the user agrees to remove it, as its drive or folder
    // may come back.
    const QString text = message(config::kMsgFileNotExists) + QStringLiteral("  ") + path +
                         QLatin1Char('\n') + message(config::kMsgDeleteFromMru);
    if (dialogs_.message(this, message(config::kMsgQuestion), text, DialogIcon::Warning,
                         DialogButtons::YesNo) == DialogAnswer::Yes) {
        recent_.remove(path.toStdString());
    }
}

// The questions are put one at a time, and the first answer other than Yes ends the save without
// asking the rest. An empty list of questions counts as consent.
bool MainWindow::runSaveChecks()
{
    for (const SaveQuestion& q : saveChecks(*document_, options_.showWarnings, messages_)) {
        if (dialogs_.message(this, message(config::kMsgWarning), fromReceiverText(q.message.text),
                             DialogIcon::Warning, DialogButtons::YesNo) != DialogAnswer::Yes) {
            return false;
        }
    }
    return true;
}

// Returns whether the file was saved. If the visible base channel window refuses its fields,
// nothing is written and the window stays open for the user to correct them.
bool MainWindow::writeImage(const QString& path)
{
    // An open base channel window hands its fields over first, as OK does.
    BaseChannelWindow* base = baseWindow();
    if (base != nullptr && base->isVisible()) {
        if (!base->applyFields()) {
            return false;
        }
        base->hide();
    }
    BuildOptions build;
    build.saveInvalidBaseParams = options_.saveInvalidBaseChannel;
    // The safe writer keeps a link, refuses what is not a regular file the
    // user may write, and names the system's reason for a failure.
    const SaveResult saved = saveDocumentFile(*document_, toPath(path), build);
    // This depends on the image having been built, not on the file having been saved, and it also
    // covers a window that was not visible. The fields then show what the document holds after the
    // build.
    if (base != nullptr && saved.built()) {
        base->loadFields();
    }
    showCycleMessages(saved.messages);
    return saved.saved();
}

// A document without a name goes to saveAs. That method comes back here only when the chosen path
// equals the document's name.
bool MainWindow::save()
{
    if (!document_->hasFileName()) {
        return saveAs();
    }
    if (!runSaveChecks()) {
        return false;
    }
    return writeImage(fileName());
}

bool MainWindow::saveAs()
{
    FileDialogRequest request = saveFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mSaveas"));
    request.fileName = QStringLiteral("4200.bin");
    request.confirmOverwrite = true;
    if (document_->hasFileName()) {
        request.directory = QFileInfo(fileName()).absolutePath();
    } else if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    const auto path = dialogs_.saveFile(this, request);
    if (!path) {
        return false;
    }
    // Choosing the current file is a plain save. Leaving through save() before the checks below
    // keeps the user from being asked the same questions twice.
    if (*path == fileName()) {
        return save();
    }
    if (!runSaveChecks()) {
        return false;
    }
    recent_.add(path->toStdString());
    document_->setFileName(toPath(*path).string());
    setTitle(TitleKind::SavedAs, *path);
    return writeImage(*path);
}

void MainWindow::saveCommand()
{
    save();
}

void MainWindow::saveAsCommand()
{
    saveAs();
}

QString MainWindow::fileName() const
{
    return fromPath(document_->fileName());
}

void MainWindow::setFileName(const QString& path)
{
    document_->setFileName(toPath(path).string());
}

void MainWindow::recalculateChecksumsCommand()
{
    FileDialogRequest request = openFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mChecksum"));
    if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    // The work is done on the chosen file by its path; the open document takes no part, so there
    // is no question about unsaved changes.
    showCycleMessages(recalculateFileChecksums(toPath(*path), messages_).messages);
}

void MainWindow::showBaseChannelCommand()
{
    if (BaseChannelWindow* base = baseWindow()) {
        base->show();
        // Showing a window that is already visible does not bring it forward. raise puts it above
        // the others and activateWindow asks for the keyboard focus.
        base->raise();
        base->activateWindow();
    }
}

void MainWindow::showReadWriteCommand()
{
    if (windows_ == nullptr || windows_->readWriteWindow == nullptr) {
        return;
    }
    ReadWriteWindow& form = *windows_->readWriteWindow;
    dialogs_.execDialog(form);
    // A read the user chose to open: through the unsaved-changes question.
    const QString file = form.takeFileToOpen();
    if (!file.isEmpty()) {
        loadSettingsImage(file);
    }
}

void MainWindow::showAboutCommand()
{
    if (windows_ != nullptr && windows_->aboutWindow != nullptr) {
        windows_->aboutWindow->exec();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!unsavedChangesQuestion()) {
        // Ignoring the event keeps the window open. The placement is stored below this point, so a
        // cancelled close leaves the stored one alone.
        event->ignore();
        return;
    }
    storePlacement();
    if (BaseChannelWindow* base = baseWindow()) {
        base->hide();
    }
    event->accept();
    QMainWindow::closeEvent(event);
}

} // namespace trq::gui
