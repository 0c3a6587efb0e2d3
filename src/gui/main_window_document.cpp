// The document cycle of the main window: New, Open, recent files, Save,
// Save as, closing, the checksum command, and how the lists and panels
// follow the document.
#include "gui/main_window.h"

#include "config/paths.h"
#include "document/document.h"
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "gui/base_window.h"
#include "gui/captions.h"
#include "gui/dialogs.h"
#include "gui/editor_windows.h"
#include "gui/list_models.h"
#include "gui/panels.h"
#include "gui/receiver_text.h"
#include "gui/shell_windows.h"
#include "gui/status_bar.h"
#include "image/checksum.h"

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
#include <QSaveFile>
#include <QStyle>
#include <QTableView>

#include <filesystem>
#include <stdexcept>

namespace trq::gui {

namespace {

// The filter text is a row of caption and pattern pairs with bars between them. bOpenClick and
// mChecksumClick share it, so a change here shows in both dialogs.
const QString kOpenFilter =
    QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*");
const QString kSaveFilter =
    QStringLiteral("TRQ4200 settings (*.bin)|*.bin|All files (*.*)|*.*");

// Goes through the file system's 8-bit encoding, the same one that setFileName uses for the
// document's name.
std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Keeps the low 16 bits and pads to four upper-case digits: 31 gives "001F", and 0x12345 gives
// "2345".
QString hex4(unsigned value)
{
    return QStringLiteral("%1").arg(value & 0xFFFFu, 4, 16, QLatin1Char('0')).toUpper();
}

// `hex` is the user's option for the field in question. With 500 the result is "01F4" when it is
// set and "500" when it is not.
QString number(unsigned value, bool hex)
{
    return hex ? hex4(value) : QString::number(value);
}

} // namespace

// Null until attachWindows has handed over the other windows, and also when there is no base
// window among them, so callers test the result before using it.
TBaseWindow* TForm1::baseWindow() const
{
    return windows_ != nullptr ? windows_->BaseWindow.get() : nullptr;
}

// ---------------------------------------------------------------------------
// Lists and panels

int TForm1::focusedSlot() const
{
    // The current item is separate from the selection: a slot can have the focus without being
    // selected. -1 means that no item is current.
    const QModelIndex i = LV1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int TForm1::focusedRow() const
{
    const QModelIndex i = LV2->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TForm1::setFocusedSlot(int slot)
{
    // An index outside the list is ignored, so callers may ask for slot 0 even when the model has
    // no rows.
    if (slot < 0 || slot >= slotModel_->rowCount()) {
        return;
    }
    // NoUpdate moves the focus and leaves the selection alone, which keeps the selected count
    // unchanged.
    LV1->selectionModel()->setCurrentIndex(slotModel_->index(slot),
                                           QItemSelectionModel::NoUpdate);
    LV1->scrollTo(slotModel_->index(slot));
}

void TForm1::fitSlotColumns()
{
    // Like a list in list style: every column as wide as the widest caption.
    const QFontMetrics fm(LV1->font());
    // Starting from "999" gives the cells a sensible least width when the slots are empty or their
    // captions are very short.
    int widest = fm.horizontalAdvance(QStringLiteral("999"));
    for (int i = 0; i < document_->SlotCount(); ++i) {
        if (document_->ChannelAt(i) != nullptr) {
            widest = std::max(widest, fm.horizontalAdvance(
                                          fromReceiverText(document_->SlotCaption(i))));
        }
    }
    const int icon = LV1->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, LV1);
    // The cell holds the icon, the text and a fixed margin. With a 16 pixel icon, a widest caption
    // of 100 and a font height of 15, the grid is 144 by 20.
    const QSize grid(icon + widest + 28, std::max(icon, fm.height()) + 4);
    // fitSlotColumns runs after each slot content change, so the grid is set only when its size
    // really differs, which spares the view a new layout.
    if (LV1->gridSize() != grid) {
        LV1->setGridSize(grid);
    }
}

void TForm1::fitTransponderColumns()
{
    QHeaderView* header = LV2->horizontalHeader();
    const QFontMetrics fm(LV2->font());
    // One sample per column, in column order. Column 2 has an empty sample, so its title alone
    // decides its width. A new column needs an entry here and a higher loop limit below.
    const QString samples[] = {QStringLiteral("999"),   QStringLiteral("12345,00"),
                               QString(),               QStringLiteral("27500"),
                               QStringLiteral("3/4"),   QStringLiteral("65535"),
                               QStringLiteral("65535"), QStringLiteral("HotBird")};
    for (int c = 0; c < 8; ++c) {
        const QString title = tpModel_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = std::max(fm.horizontalAdvance(samples[c]), fm.horizontalAdvance(title));
        // The wider of sample and title wins, plus 22 pixels of margin: a sample of 50 and a title
        // of 30 give a section of 72.
        header->resizeSection(c, width + 22);
    }
}

// Turns the document's change flags into the smallest refresh that covers them. Several flags can
// be set at once, so the lists, the file name and the counts are tested in separate blocks, while
// within a block the widest change comes first and makes the narrower ones needless.
void TForm1::documentChanged(const DocumentChange& change)
{
    if (change.Has(DocumentChange::Reset) || change.Has(DocumentChange::SlotStructure)) {
        slotModel_->reset();
        // The lines in this list remember slot numbers, which may no longer fit once the slots
        // have been rearranged.
        tpPanel_->TpChList->clear();
        fitSlotColumns();
    } else if (change.Has(DocumentChange::SlotContent)) {
        slotModel_->refreshSlots(change.firstSlot, change.lastSlot);
        fitSlotColumns();
    }
    if (change.Has(DocumentChange::Reset) || change.Has(DocumentChange::TransponderStructure)) {
        tpModel_->reset();
    } else if (change.Has(DocumentChange::DuplicateMarks)) {
        // Tested before TransponderContent because it repaints from the first row to the last,
        // which includes whatever range a content change names.
        tpModel_->refreshRows(0, document_->TransponderCount() - 1);
    } else if (change.Has(DocumentChange::TransponderContent)) {
        tpModel_->refreshRows(change.firstRow, change.lastRow);
    }
    if (change.Has(DocumentChange::FileName) || change.Has(DocumentChange::Reset)) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(document_->FileName()));
        panels_[0]->setText(name);
        // -1 in place of an icon number goes with an empty name, that is, a document that has no
        // file yet.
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
    // The options and the word for other satellites are gathered afresh on each call, so this must
    // run again after an option or the language has changed.
    TransponderTextOptions o;
    o.tidHex = options_.cfgTid;
    o.nidHex = options_.cfgNid;
    o.otherSatellite = message(config::kMsgOther);
    tpModel_->setTextOptions(o);
    QStringList headers;
    for (int i = 0; i < 8; ++i) {
        headers << caption(QStringLiteral("TForm1"), QStringLiteral("LV2.%1").arg(i));
    }
    // The headers must be in the model before the columns are fitted, because
    // fitTransponderColumns reads the titles back from it to measure them.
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
    // A count equal to the capacity still has the normal look; icon 5 and bold text start one
    // channel above it.
    const bool over = count > kDocumentChannelCapacity;
    panels_[2]->setText(message(config::kMsgChannels) + QString::number(count));
    panels_[2]->setImage(over ? 5 : 2);
    panels_[2]->setBold(over);
}

void TForm1::UpdateTransponderCount()
{
    const int count = document_->TransponderCount();
    // Here the warning look starts as soon as the count reaches the capacity, unlike the channel
    // count, which has to exceed it.
    const bool over = count >= kDocumentTransponderCapacity;
    panels_[3]->setText(message(config::kMsgTp) + QString::number(count));
    panels_[3]->setImage(over ? 5 : 3);
    panels_[3]->setBold(over);
}

void TForm1::UpdateSelectedCount()
{
    const QItemSelectionModel* sel =
        channelView_ ? LV1->selectionModel() : LV2->selectionModel();
    // The table is counted by rows because its selection holds one index per cell: two selected
    // rows of eight columns would otherwise count as 16.
    const qsizetype n = channelView_ ? sel->selectedIndexes().size() : sel->selectedRows().size();
    panels_[1]->setText(message(config::kMsgSelected) + QString::number(n));
}

void TForm1::LV1SelectItem()
{
    // Selection signals can still arrive while the window is being torn down, so nothing is
    // touched once closing_ is set.
    if (closing_) {
        return;
    }
    if (channelView_) {
        UpdateSelectedCount();
    }
}

void TForm1::LV2SelectItem()
{
    if (closing_) {
        return;
    }
    // The status bar has one selected count for both lists, so a selection change in the list that
    // is not in view must not overwrite it.
    if (!channelView_) {
        UpdateSelectedCount();
    }
}

// Fills the channel panel for a slot. With `withTransponder` the transponder panel follows the
// channel; without it that panel stays as it is for a used slot. TpChListMouseDown needs the
// second form, since refreshing the transponder panel would clear the very list that was clicked.
void TForm1::ShowChannelDetails(int slot, bool withTransponder)
{
    ChannelPanel& p = *chPanel_;
    // A slot out of range, such as -1, means the focused one. If nothing has the focus, slot 0 is
    // shown and receives it.
    if (slot < 0 || slot >= document_->SlotCount()) {
        slot = focusedSlot();
        if (slot < 0) {
            slot = 0;
            setFocusedSlot(0);
        }
    }
    const TChannel* ch = document_->ChannelAt(slot);
    if (ch == nullptr) {
        // Slots count from 0 and channel numbers from 1, so an empty slot 4 appears as channel 5.
        currentChannel_ = slot + 1;
        p.ChName->setText(QString::number(currentChannel_));
        for (QLabel* l : {p.ChType, p.ChEcm, p.ChSid, p.ChTp, p.Diseqc, p.lPidy}) {
            l->setText(QStringLiteral("_"));
        }
        for (QCheckBox* c : {p.ChActive, p.ChLock, p.ChPin}) {
            c->setChecked(false);
            c->setText(QString());
        }
        p.NoTp->clear();
        // An empty slot belongs to no transponder, so that panel is emptied whatever
        // `withTransponder` says.
        ShowTransponderDetails(-1);
        return;
    }
    // panelStatusBoxClicked subtracts 1 from this value to find the slot again. It therefore
    // relies on a channel's number being its slot plus one.
    currentChannel_ = ch->Number();
    p.ChName->setText(QString::number(ch->Number()) + QStringLiteral(" - ") +
                      fromReceiverText(ch->Name()));
    p.ChType->setText(ch->IsRadio() ? QStringLiteral("Radio") : QStringLiteral("TV"));
    const std::pair<QCheckBox*, bool> boxes[] = {
        {p.ChLock, ch->Locked()}, {p.ChActive, ch->Active()}, {p.ChPin, ch->Pin()}};
    for (const auto& [box, on] : boxes) {
        box->setChecked(on);
        box->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    // The mode decides how the ECM field is read. In mode 1 it is a PID and follows the hex
    // option; in mode 3 it is a CA ID and is shown in hex regardless, so 1280 reads "CA ID: 0500".
    // Modes 2 and the default do not use the field.
    switch (ch->EcmMode()) {
    case 1: p.ChEcm->setText(number(ch->EcmField(), options_.cfgEcmPid)); break;
    case 2: p.ChEcm->setText(QStringLiteral("1st PMT ")); break;
    case 3: p.ChEcm->setText(QStringLiteral("CA ID: ") + hex4(ch->EcmField())); break;
    default: p.ChEcm->setText(QStringLiteral("Auto")); break;
    }
    p.ChSid->setText(number(ch->Sid(), options_.cfgSid));
    // Starts from the window's font each time, so the narrow stretch used for three PIDs does not
    // linger when the next channel shows "Auto".
    QFont pidFont = font();
    if (ch->ManualPids()) {
        pidFont.setStretch(QFont::SemiCondensed);
        p.lPidy->setText(number(ch->AudioPid(), options_.cfgAVpid) + QLatin1Char('/') +
                         number(ch->VideoPid(), options_.cfgAVpid) + QLatin1Char('/') +
                         number(ch->PcrPid(), options_.cfgAVpid));
    } else {
        p.lPidy->setText(QStringLiteral("Auto"));
    }
    p.lPidy->setFont(pidFont);
    // The mask keeps the index within the four letters: 0 gives A, 3 gives D, and 5 would give B.
    p.Diseqc->setText(QString(QLatin1Char("ABCD"[ch->Diseqc() & 3])));
    p.NoTp->setText(QStringLiteral("NID: ") + number(ch->Nid(), options_.cfgNid) +
                    QStringLiteral("\nTID: ") + number(ch->Tid(), options_.cfgTid));
    if (withTransponder) {
        // Channel and transponder are linked by equal keys, not by a stored row, so the row is
        // looked up anew and stays right after the list has been sorted. A negative row means that
        // no transponder matches.
        const int row = document_->FindTransponderRow(ch->Key());
        if (row < 0) {
            p.ChTp->setText(message(config::kMsgNone));
            ShowTransponderDetails(-1);
        } else {
            p.ChTp->setText(QString::number(row + 1));
            ShowTransponderDetails(row);
        }
    } else {
        // The transponder panel was left alone, so the number shown is that of the transponder it
        // already displays, counted from 1.
        p.ChTp->setText(currentTransponder_ >= 0 ? QString::number(currentTransponder_ + 1)
                                                 : QString());
    }
}

void TForm1::ShowTransponderDetails(int row)
{
    TransponderPanel& p = *tpPanel_;
    // A row past the end is treated like -1 and gives the empty panel, so a row number kept from a
    // longer list does no harm here.
    if (row >= document_->TransponderCount()) {
        row = -1;
    }
    // Must be set before pbShowClick is called below, which takes the transponder from this field
    // and not from a parameter.
    currentTransponder_ = row;
    p.TpChList->clear();
    QLabel* values[] = {p.TpFreq, p.TpPol, p.TpSr, p.TpFec, p.TpTid, p.TpNid, p.TpSat};
    if (row < 0) {
        p.TpName->setText(QStringLiteral("Transponder"));
        for (QLabel* l : values) {
            l->setText(QStringLiteral("_"));
        }
        return;
    }
    p.TpName->setText(message(config::kMsgTransponder) + QString::number(row + 1));
    for (int c = 1; c <= 7; ++c) {
        // The texts come from the list model, so the panel shows the same hex or decimal form as
        // the list. Columns 1 to 7 match the labels in `values`; column 0 is skipped because the
        // heading already carries the number.
        values[c - 1]->setText(tpModel_->index(row, c).data().toString());
    }
    // With this option the channels of the transponder are listed at once; otherwise the list
    // stays empty until pbShowClick is triggered. Listing walks through the whole slot range.
    if (options_.chAuto) {
        pbShowClick();
    }
}

void TForm1::pbShowClick()
{
    QListWidget* list = tpPanel_->TpChList;
    list->clear();
    if (currentTransponder_ >= 0) {
        // Channels belong to the transponder whose key equals theirs. The scan runs in slot order,
        // so the lines come out in that order too.
        const std::uint32_t key = document_->TransponderAt(currentTransponder_).Key();
        for (int slot = 0; slot < document_->SlotCount(); ++slot) {
            const TChannel* ch = document_->ChannelAt(slot);
            if (ch == nullptr || ch->Key() != key) {
                continue;
            }
            auto* item = new QListWidgetItem(QString::number(ch->Number()) + QStringLiteral(" - ") +
                                             fromReceiverText(ch->Name()), list);
            // The line remembers its slot and channel; a line whose channel
            // has left that slot since is ignored.
            item->setData(Qt::UserRole, slot);
            // The pointer is kept as a plain number because TpChListMouseDown only compares it and
            // does not follow it.
            item->setData(Qt::UserRole + 1, QVariant::fromValue(reinterpret_cast<quintptr>(ch)));
        }
    }
    // In the channel view the keyboard focus goes to the slot list, also when
    // ShowTransponderDetails made the call.
    if (channelView_) {
        LV1->setFocus();
    }
}

void TForm1::TpChListMouseDown()
{
    QListWidgetItem* item = tpPanel_->TpChList->currentItem();
    if (item == nullptr) {
        return;
    }
    const int slot = item->data(Qt::UserRole).toInt();
    const auto ch = item->data(Qt::UserRole + 1).value<quintptr>();
    // The range is tested first because the slot count may have shrunk since the list was filled.
    // An emptied slot fails the comparison as well, since its null pointer differs from the stored
    // one.
    if (slot < 0 || slot >= document_->SlotCount() ||
        reinterpret_cast<quintptr>(document_->ChannelAt(slot)) != ch) {
        return;
    }
    ShowChannelDetails(slot, false);
}

void TForm1::panelStatusBoxClicked(int which)
{
    // The order of the boxes must match both the numbers passed by the three MouseUp handlers and
    // the cases below: 0 active, 1 locked, 2 PIN.
    QCheckBox* boxes[] = {chPanel_->ChActive, chPanel_->ChLock, chPanel_->ChPin};
    QCheckBox* box = boxes[which];
    const int slot = currentChannel_ - 1;
    TChannel* ch = slot >= 0 && slot < document_->SlotCount() ? document_->ChannelAt(slot) : nullptr;
    if (ch == nullptr) {
        // An empty slot has no flags: the box goes back to its empty look.
        box->setChecked(false);
        return;
    }
    // The box holds the state the user has just chosen, and that state is copied to the channel.
    const bool on = box->isChecked();
    switch (which) {
    case 0: ch->SetActive(on); break;
    case 1: ch->SetLocked(on); break;
    default: ch->SetPin(on); break;
    }
    // The flag was set on the channel object directly, so the document is told separately that its
    // channels have changed.
    document_->SetChannelsModified(true);
    box->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TForm1::ChActiveMouseUp() { panelStatusBoxClicked(0); }
void TForm1::ChLockMouseUp() { panelStatusBoxClicked(1); }
void TForm1::ChPinMouseUp() { panelStatusBoxClicked(2); }

// The channel and transponder editors open from these once they are part of
// the program (the double-click handlers of the lists and panels).
void TForm1::LV1DblClick() {}
void TForm1::LV2DblClick() {}
void TForm1::FlatPanel2DblClick() {}
void TForm1::FlatPanel6DblClick() {}

// Sorts the document's own transponder order, not just the view, so the new order is what a later
// save works from. The transponders are taken out, put back in sorted order, and the focus then
// returns to the same transponder in its new row.
void TForm1::LV2SortStart(int column)
{
    QHeaderView* header = LV2->horizontalHeader();
    if (column <= 0) {
        // The "Tp." column refuses sorting.
        header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // Compares with the old sortColumn_, so it has to come before that field is assigned. Clicking
    // column 3 twice gives ascending, then descending; a click on column 5 after that starts
    // ascending again.
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    const int rows = document_->TransponderCount();
    if (rows == 0) {
        return;
    }
    const int focused = focusedRow();
    // The focused transponder is remembered by address. Its row changes, but the object itself is
    // handed over by pointer and stays where it is.
    const TTrq_tp* focusedTp = focused >= 0 ? &document_->TransponderAt(focused) : nullptr;
    // The order is worked out while the document is still full, and its entries are the old row
    // numbers.
    const std::vector<int> order =
        sortedTransponderOrder(*document_, sortColumn_, sortAscending_, tpModel_->textOptions());
    std::vector<std::unique_ptr<TTrq_tp>> taken(static_cast<std::size_t>(rows));
    {
        Document::UpdateScope update(*document_);
        // Removing from the end keeps the lower row numbers valid, so taken[r] holds exactly the
        // transponder that was in row r.
        for (int r = rows - 1; r >= 0; --r) {
            taken[static_cast<std::size_t>(r)] = document_->RemoveTransponder(r);
        }
        // An order of 2, 0, 1 puts old row 2 first. Every old row has to occur exactly once: a
        // missing one would be lost with `taken`, and a repeated one would append a null pointer.
        for (const int r : order) {
            document_->AppendTransponder(std::move(taken[static_cast<std::size_t>(r)]));
        }
    }
    // Row 0 gets the focus when no transponder had it before.
    int newFocus = 0;
    for (int r = 0; r < rows; ++r) {
        if (&document_->TransponderAt(r) == focusedTp) {
            newFocus = r;
        }
    }
    const QModelIndex index = tpModel_->index(newFocus, 0);
    LV2->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    ShowTransponderDetails(newFocus);
    LV2->scrollTo(index);
    // A single row cannot change its place, so only a sort of two or more rows in the transponder
    // view switches Undo off.
    if (rows > 1 && !channelView_) {
        EnableUndo(false);
    }
}

void TForm1::EnableUndo(bool on)
{
    // Undo exists as three separate actions, which have to be switched together to agree with each
    // other.
    for (const char* name : {"bUndo", "mUndo", "pUndo"}) {
        setCommandEnabled(QLatin1String(name), on);
    }
}

// ---------------------------------------------------------------------------
// Document cycle

void TForm1::reportMessages(const std::vector<UserMessage>& list, bool wrongLength)
{
    for (const UserMessage& m : list) {
        // A message without its own caption appears under the program's title. The messages are
        // shown one after another, and each waits for its Ok.
        const QString caption =
            m.caption.empty() ? appTitle() : QString::fromStdString(m.caption);
        dialogs_.message(this, caption, QString::fromStdString(m.text),
                         wrongLength ? DialogIcon::Error : DialogIcon::None, DialogButtons::Ok);
    }
}

bool TForm1::UnsavedChangesQuestion()
{
    // An unmodified document can be dropped without asking, so callers may call this in every
    // case.
    if (!document_->IsModified()) {
        return true;
    }
    switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                             DialogIcon::Question, DialogButtons::YesNoCancel)) {
    case DialogAnswer::Yes: Save(); return true;
    case DialogAnswer::No: return true;
    default: return false;
    }
}

// Replaces the document with the file at `path`. If the user cancels or the load fails, it returns
// before the file name, title, recent list and sort state are touched.
void TForm1::LoadSettingsImage(const QString& path)
{
    if (!UnsavedChangesQuestion()) {
        return;
    }
    LoadResult result;
    {
        // The inner block ends the update scope before a message box can open or the lists are
        // used again.
        Document::UpdateScope update(*document_);
        result = LoadSettingsImageFile(*document_, toPath(path), messages_);
    }
    if (!result.Loaded()) {
        reportMessages(result.messages, result.status == LoadStatus::WrongFile);
        return;
    }
    // A load that succeeded can still bring messages, which are shown without the error icon.
    reportMessages(result.messages, false);
    EnableUndo(false);
    // The two names use different encodings: recent files are kept as UTF-8 and read back with
    // fromStdString, while the document's name uses the file system's encoding and is read back
    // with decodeName. Mixing them would spoil names with accented letters.
    recent_.add(path.toStdString());
    document_->SetFileName(QFile::encodeName(path).toStdString());
    setTitle(TitleKind::Opened, path);
    // The transponders are now in file order, so the sort state left from the previous document no
    // longer applies.
    sortColumn_ = 0;
    sortAscending_ = true;
    LV2->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    if (TBaseWindow* base = baseWindow()) {
        base->loadFields();
    }
    UpdateChannelCount();
    UpdateTransponderCount();
    LV1->clearSelection();
    setFocusedSlot(0);
    ShowChannelDetails(0, true);
    UpdateSelectedCount();
    // Comes last, so that a modified mark set by one of the steps above does not make a freshly
    // loaded document ask to be saved.
    document_->ClearModified();
}

void TForm1::NewDocument()
{
    if (!UnsavedChangesQuestion()) {
        return;
    }
    EnableUndo(false);
    // With the name emptied, fileName() is empty too, and a later Save should ask for a place
    // instead of overwriting the previous file.
    document_->SetFileName(std::string());
    setTitle(TitleKind::Plain);
    document_->ClearLists();
    UpdateChannelCount();
    UpdateTransponderCount();
    LV1->clearSelection();
    setFocusedSlot(0);
    ShowChannelDetails(0, true);
    UpdateSelectedCount();
    // Emptying the lists must not count as a change by the user, so the mark is cleared at the
    // end.
    document_->ClearModified();
}

void TForm1::bNewClick()
{
    NewDocument();
}

void TForm1::bOpenClick()
{
    FileDialogRequest request;
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mOpen"));
    request.filter = kOpenFilter;
    if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    if (const auto path = dialogs_.openFile(this, request)) {
        LoadSettingsImage(*path);
    }
}

void TForm1::MRUListPopup()
{
    // The menu is built anew each time it opens, so it follows additions and removals without
    // being told of them.
    MRUList->clear();
    for (const std::string& entry : recent_.entries()) {
        const QString path = QString::fromStdString(entry);
        QString text = path;
        text.replace(QLatin1Char('&'), QStringLiteral("&&")); // no accelerator letters
        QAction* a = MRUList->addAction(text);
        // The action has already been added when its name is formed, so the numbers start at
        // file_1.
        a->setObjectName(QStringLiteral("file_%1").arg(MRUList->actions().size()));
        // The path is kept apart from the text because the text has its ampersands doubled:
        // "A&B.bin" is shown from "A&&B.bin". file_1Click reads this value.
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
    // A vanished file stays in the recent list unless the user agrees to remove it, since it may
    // be on a drive that is merely absent.
    const QString text = message(config::kMsgFileNotExists) + QStringLiteral("  ") + path +
                         QLatin1Char('\n') + message(config::kMsgDeleteFromMru);
    if (dialogs_.message(this, message(config::kMsgQuestion), text, DialogIcon::Warning,
                         DialogButtons::YesNo) == DialogAnswer::Yes) {
        recent_.remove(path.toStdString());
    }
}

bool TForm1::runSaveChecks()
{
    // The list of questions is made once, before the first is asked. The first answer other than
    // Yes stops the save and skips the rest.
    for (const SaveQuestion& q : SaveChecks(*document_, options_.chWarn, messages_)) {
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
    // If the fields are refused, nothing is written and the window stays open for correction. It
    // is hidden only after they have been accepted.
    if (base != nullptr && base->isVisible()) {
        if (!base->applyFields()) {
            return false;
        }
        base->hide();
    }
    ImageBuffer image{};
    BuildOptions build;
    build.saveInvalidBaseParams = options_.chSave;
    // The image is built completely in memory first, so a build error leaves the file on disk
    // untouched.
    if (const auto error = BuildSettingsImage(*document_, image, build)) {
        dialogs_.error(this, QStringLiteral("Error"), QString::fromStdString(error->message));
        return false;
    }
    if (base != nullptr) {
        base->loadFields();
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the old file as it was. A short write is treated as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size())) !=
            static_cast<qint64>(image.size()) ||
        !file.commit()) {
        dialogs_.error(this, QStringLiteral("Error"),
                       QStringLiteral("Cannot write %1:\n%2").arg(path, file.errorString()));
        return false;
    }
    // Reached only after the commit succeeded; after a failure the document still counts as
    // modified.
    document_->ClearModified();
    return true;
}

bool TForm1::Save()
{
    // SaveAs runs the save checks itself, so they are left to it here and the user is not asked
    // twice.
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
    FileDialogRequest request;
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mSaveas"));
    request.filter = kSaveFilter;
    request.defaultSuffix = QStringLiteral("bin");
    request.fileName = QStringLiteral("4200.bin");
    request.confirmOverwrite = true;
    // The dialog opens in the folder of the current file, or else in that of the newest recent
    // file. With neither, the directory is left unset.
    if (document_->HasFileName()) {
        request.directory = QFileInfo(fileName()).absolutePath();
    } else if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    const auto path = dialogs_.saveFile(this, request);
    if (!path) {
        return false;
    }
    // Choosing the current file again is an ordinary save: name, title and recent list stay as
    // they are.
    if (*path == fileName()) {
        return Save();
    }
    if (!runSaveChecks()) {
        return false;
    }
    recent_.add(path->toStdString());
    document_->SetFileName(QFile::encodeName(*path).toStdString());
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
    return QFile::decodeName(QByteArray::fromStdString(document_->FileName()));
}

// Changes the name only. The window title is set separately through setTitle.
void TForm1::setFileName(const QString& path)
{
    document_->SetFileName(QFile::encodeName(path).toStdString());
}

// Works on a file on disk chosen by the user. The open document is neither read nor changed, even
// if it came from the same file.
void TForm1::mChecksumClick()
{
    FileDialogRequest request;
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("mChecksum"));
    request.filter = kOpenFilter;
    if (!recent_.empty()) {
        request.directory = QFileInfo(QString::fromStdString(recent_.newest())).absolutePath();
    }
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    QFile file(*path);
    QByteArray bytes;
    // Opening for writing as well finds out early that a file is read-only. A file that cannot be
    // opened or has another size leaves `bytes` empty, which the size test below catches.
    if (file.open(QIODevice::ReadWrite) && file.size() == kImageSize) {
        bytes = file.read(kImageSize);
    }
    file.close();
    if (bytes.size() != static_cast<qsizetype>(kImageSize)) {
        dialogs_.error(this, QStringLiteral("Error"), message(config::kMsgWrongFile));
        return;
    }
    // The span refers to the buffer of `bytes`, so the checksums are corrected in place and the
    // same array is then written back.
    RecalculateChecksums(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()),
                                                 static_cast<std::size_t>(bytes.size())));
    QSaveFile out(*path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        dialogs_.error(this, QStringLiteral("Error"), message(config::kMsgWrongFile));
        return;
    }
    dialogs_.info(this, QStringLiteral("Info"), message(config::kMsgCrcCalculated));
}

void TForm1::bBaseClick()
{
    if (TBaseWindow* base = baseWindow()) {
        // show() alone may leave a window that is already open behind others, so it is also raised
        // and activated.
        base->show();
        base->raise();
        base->activateWindow();
    }
}

void TForm1::mAboutClick()
{
    if (windows_ != nullptr && windows_->Form2 != nullptr) {
        // exec() returns only when the window has been closed, unlike the base channel window,
        // which stays open beside this one.
        windows_->Form2->exec();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!UnsavedChangesQuestion()) {
        event->ignore();
        return;
    }
    // Placement is stored only once closing is certain; a cancelled close leaves before this
    // point.
    storePlacement();
    if (TBaseWindow* base = baseWindow()) {
        base->hide();
    }
    event->accept();
    QMainWindow::closeEvent(event);
}

} // namespace trq::gui
