// SPDX-License-Identifier: GPL-3.0-or-later
// The document cycle of the main window: New, Open, recent files, Save,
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
#include "gui/link/ee_form.h"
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

TBaseWindow* TForm1::baseWindow() const
{
    return windows_ != nullptr ? windows_->BaseWindow.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Lists and panels

void TForm1::fitSlotColumns()
{
    // Like a list in list style: every column as wide as the widest caption.
    const QFontMetrics fm(LV1->font());
    const int widest = captionWidths_.Widest(*document_, LV1->font());
    const int icon = LV1->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, LV1);
    const QSize grid(icon + widest + 28, std::max(icon, fm.height()) + 4);
    if (LV1->gridSize() != grid) {
        LV1->setGridSize(grid);
    }
}

void TForm1::fitTransponderColumns()
{
    QHeaderView* header = LV2->horizontalHeader();
    const QFontMetrics fm(LV2->font());
    const QString samples[] = {QStringLiteral("999"),   QStringLiteral("12345,00"), QString(),
                               QStringLiteral("27500"), QStringLiteral("3/4"),      QStringLiteral("65535"),
                               QStringLiteral("65535"), QStringLiteral("HotBird")};
    for (int c = 0; c < 8; ++c) {
        const QString title = tpModel_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = std::max(fm.horizontalAdvance(samples[c]), fm.horizontalAdvance(title));
        header->resizeSection(c, width + 22);
    }
}

void TForm1::documentChanged(const DocumentChange& change)
{
    // The models take new items and drop old ones through the views'
    // insert and remove notifications; items that stay are refreshed from
    // the first one a command touched.
    if (change.Has(DocumentChange::Reset)) {
        slotModel_->reset();
        fitSlotColumns();
    } else if (change.Has(DocumentChange::SlotStructure) ||
               slotModel_->rowCount() != document_->SlotCount()) {
        slotModel_->syncRowCount();
        slotModel_->refreshSlots(change.firstSlot, document_->SlotCount() - 1);
        fitSlotColumns();
    } else if (change.Has(DocumentChange::SlotContent)) {
        slotModel_->refreshSlots(change.firstSlot, change.lastSlot);
        fitSlotColumns();
    }
    if (change.Has(DocumentChange::Reset)) {
        tpModel_->reset();
    } else {
        const bool rowsMoved = change.Has(DocumentChange::TransponderStructure) ||
                               tpModel_->rowCount() != document_->TransponderCount();
        if (rowsMoved) {
            tpModel_->syncRowCount();
        }
        if (change.Has(DocumentChange::DuplicateMarks)) {
            tpModel_->refreshRows(0, document_->TransponderCount() - 1);
        } else if (rowsMoved) {
            tpModel_->refreshRows(change.firstRow, document_->TransponderCount() - 1);
        } else if (change.Has(DocumentChange::TransponderContent)) {
            tpModel_->refreshRows(change.firstRow, change.lastRow);
        }
    }
    if (change.Has(DocumentChange::FileName) || change.Has(DocumentChange::Reset)) {
        const QString name = fromPath(document_->FileName());
        panels_[0]->setText(name);
        panels_[0]->setImage(name.isEmpty() ? -1 : 0);
    }
    if (change.Has(DocumentChange::ChannelCount) || change.Has(DocumentChange::Reset)) {
        UpdateChannelCount();
    }
    if (change.Has(DocumentChange::TransponderStructure) || change.Has(DocumentChange::Reset)) {
        UpdateTransponderCount();
    }
}

void TForm1::applyTextOptions()
{
    tpModel_->setTextOptions({options_, messages_});
    QStringList headers;
    for (int i = 0; i < 8; ++i) {
        headers << caption(QStringLiteral("TForm1"), QStringLiteral("LV2.%1").arg(i));
    }
    tpModel_->setHeaders(headers);
    fitTransponderColumns();
}

void TForm1::RefreshLists()
{
    applyTextOptions();
}

void TForm1::UpdateChannelCount()
{
    const int count = document_->ChannelCount();
    const bool over = count > kDocumentChannelCapacity;
    panels_[2]->setText(message(config::kMsgChannels) + QString::number(count));
    panels_[2]->setImage(over ? 5 : 2);
    panels_[2]->setBold(over);
}

void TForm1::UpdateTransponderCount()
{
    const int count = document_->TransponderCount();
    const bool over = count >= kDocumentTransponderCapacity;
    panels_[3]->setText(message(config::kMsgTp) + QString::number(count));
    panels_[3]->setImage(over ? 5 : 3);
    panels_[3]->setBold(over);
}

// ---------------------------------------------------------------------------
// Document cycle

void TForm1::showCycleMessages(const std::vector<CycleMessage>& list)
{
    for (const CycleMessage& m : list) {
        const QString caption = m.message.caption.empty() ? appTitle() : fromReceiverText(m.message.caption);
        const QString text =
            m.utf8 ? QString::fromStdString(m.message.text) : fromReceiverText(m.message.text);
        const DialogIcon icon = m.kind == MessageKind::Error         ? DialogIcon::Error
                                : m.kind == MessageKind::Information ? DialogIcon::Information
                                                                     : DialogIcon::None;
        dialogs_.message(this, caption, text, icon, DialogButtons::Ok);
    }
}

bool TForm1::UnsavedChangesQuestion()
{
    if (!document_->IsModified()) {
        return true;
    }
    switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                             DialogIcon::Question, DialogButtons::YesNoCancel)) {
    case DialogAnswer::Yes:
        Save();
        return true;
    case DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

void TForm1::LoadSettingsImage(const QString& path)
{
    if (!UnsavedChangesQuestion()) {
        return;
    }
    OpenResult opened;
    runCommand([this, &path, &opened] {
        opened = OpenDocumentFile(*editor_, toPath(path), messages_);
        return opened.edit;
    });
    showCycleMessages(opened.messages);
    if (!opened.Opened()) {
        return;
    }
    recent_.add(path.toStdString());
    setTitle(TitleKind::Opened, path);
    sortColumn_ = 0;
    sortAscending_ = true;
    LV2->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    if (TBaseWindow* base = baseWindow()) {
        base->loadFields();
    }
}

void TForm1::NewDocument()
{
    if (!UnsavedChangesQuestion()) {
        return;
    }
    setTitle(TitleKind::Plain);
    runCommand([this] { return StartNewDocument(*editor_); });
}

void TForm1::bNewClick()
{
    NewDocument();
}

void TForm1::bOpenClick()
{
    FileDialogRequest request = openFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mOpen"));
    if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    if (const auto path = dialogs_.openFile(this, request)) {
        LoadSettingsImage(*path);
    }
}

void TForm1::MRUListPopup()
{
    fillRecentMenu(MRUList);
}

void TForm1::mRecentPopup()
{
    fillRecentMenu(findChild<QMenu*>(QStringLiteral("mRecent")));
}

void TForm1::fillRecentMenu(QMenu* menu)
{
    menu->clear();
    for (const std::string& entry : recent_.entries()) {
        const QString path = QString::fromStdString(entry);
        QString text = path;
        text.replace(QLatin1Char('&'), QStringLiteral("&&")); // no accelerator letters
        QAction* a = menu->addAction(text);
        a->setObjectName(QStringLiteral("file_%1").arg(menu->actions().size()));
        a->setData(path);
    }
}

void TForm1::file_1Click(QAction* item)
{
    const QString path = item->data().toString();
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo::exists(path)) {
        LoadSettingsImage(path);
        return;
    }
    const QString text = message(config::kMsgFileNotExists) + QStringLiteral("  ") + path +
                         QLatin1Char('\n') + message(config::kMsgDeleteFromMru);
    if (dialogs_.message(this, message(config::kMsgQuestion), text, DialogIcon::Warning,
                         DialogButtons::YesNo) == DialogAnswer::Yes) {
        recent_.remove(path.toStdString());
    }
}

bool TForm1::runSaveChecks()
{
    for (const SaveQuestion& q : SaveChecks(*document_, options_.showWarnings, messages_)) {
        if (dialogs_.message(this, message(config::kMsgWarning), QString::fromStdString(q.message.text),
                             DialogIcon::Warning, DialogButtons::YesNo) != DialogAnswer::Yes) {
            return false;
        }
    }
    return true;
}

bool TForm1::writeImage(const QString& path)
{
    // An open base channel window hands its fields over first, as OK does.
    TBaseWindow* base = baseWindow();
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
    const SaveResult saved = SaveDocumentFile(*document_, toPath(path), build);
    if (base != nullptr && saved.Built()) {
        base->loadFields();
    }
    showCycleMessages(saved.messages);
    return saved.Saved();
}

bool TForm1::Save()
{
    if (!document_->HasFileName()) {
        return SaveAs();
    }
    if (!runSaveChecks()) {
        return false;
    }
    return writeImage(fileName());
}

bool TForm1::SaveAs()
{
    FileDialogRequest request = saveFileRequest(FileFormatId::SettingsImage);
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mSaveas"));
    request.fileName = QStringLiteral("4200.bin");
    request.confirmOverwrite = true;
    if (document_->HasFileName()) {
        request.directory = QFileInfo(fileName()).absolutePath();
    } else if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    const auto path = dialogs_.saveFile(this, request);
    if (!path) {
        return false;
    }
    if (*path == fileName()) {
        return Save();
    }
    if (!runSaveChecks()) {
        return false;
    }
    recent_.add(path->toStdString());
    document_->SetFileName(toPath(*path).string());
    setTitle(TitleKind::SavedAs, *path);
    return writeImage(*path);
}

void TForm1::bSaveClick()
{
    Save();
}

void TForm1::bSaveasClick()
{
    SaveAs();
}

QString TForm1::fileName() const
{
    return fromPath(document_->FileName());
}

void TForm1::setFileName(const QString& path)
{
    document_->SetFileName(toPath(path).string());
}

void TForm1::mChecksumClick()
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
    showCycleMessages(RecalculateFileChecksums(toPath(*path), messages_).messages);
}

void TForm1::bBaseClick()
{
    if (TBaseWindow* base = baseWindow()) {
        base->show();
        base->raise();
        base->activateWindow();
    }
}

void TForm1::bWriteClick()
{
    if (windows_ == nullptr || windows_->EEForm == nullptr) {
        return;
    }
    TEEForm& form = *windows_->EEForm;
    dialogs_.execDialog(form);
    // A read the user chose to open: through the unsaved-changes question.
    const QString file = form.takeFileToOpen();
    if (!file.isEmpty()) {
        LoadSettingsImage(file);
    }
}

void TForm1::mAboutClick()
{
    if (windows_ != nullptr && windows_->Form2 != nullptr) {
        windows_->Form2->exec();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!UnsavedChangesQuestion()) {
        event->ignore();
        return;
    }
    storePlacement();
    if (TBaseWindow* base = baseWindow()) {
        base->hide();
    }
    event->accept();
    QMainWindow::closeEvent(event);
}

} // namespace trq::gui
