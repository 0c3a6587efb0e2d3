// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window follows the editor: the views' selection and focus
// in both directions, the keyboard focus, the panels, the status bar and
// the Undo controls after every command.
#include "document/document.h"
#include "document/panel_commands.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/main/list_models.h"
#include "gui/main/main_window.h"
#include "gui/main/panels.h"
#include "gui/main/slot_list_view.h"
#include "gui/main/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <exception>

namespace trq::gui {

namespace {

// Contiguous runs of selected items as one selection.
QItemSelection selectionOf(const ListSelection& sel, const QAbstractItemModel* model, int lastColumn)
{
    QItemSelection result;
    // The smaller count keeps model->index() within existing rows should the editor's list and the
    // model differ in length.
    const int count = std::min(sel.count(), model->rowCount());
    int i = 0;
    while (i < count) {
        if (!sel.isSelected(i)) {
            ++i;
            continue;
        }
        // Stretches the run to its last selected row. With 2, 3, 4 and 7 selected the result is
        // two ranges, 2 to 4 and 7 to 7; a range for each row would make the selection model
        // handle far more of them.
        int j = i;
        while (j + 1 < count && sel.isSelected(j + 1)) {
            ++j;
        }
        result.select(model->index(i, 0), model->index(j, lastColumn));
        i = j + 1;
    }
    return result;
}

// Gives the rows in ascending order without repeats, the form needed to compare them with the
// editor's selected(). Ranges may come in any order and may share rows: 5 to 6 and 2 to 5 give 2,
// 3, 4, 5, 6.
std::vector<int> rowsOf(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            rows.push_back(r);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Replaces a view's selection. Clearing first and then selecting spares
// the selection model its comparison of every old range with every new
// one (it reports the two changes as they are): with a few hundred
// scattered slots selected that comparison took longer than the repaint.
void replaceSelection(QItemSelectionModel& model, const QItemSelection& wanted)
{
    if (model.hasSelection()) {
        model.select(QItemSelection(), QItemSelectionModel::Clear);
    }
    if (!wanted.isEmpty()) {
        model.select(wanted, QItemSelectionModel::Select);
    }
}

// Marks, for as long as it lives, that the program and not the user is changing the views; the
// handlers for selection and focus signals return while the counter is above zero. A counter lets
// guards nest: it goes 1, 2, 1, 0, so the end of an inner guard does not let signals through too
// early. Copying is barred because a copy would count down without having counted up.
class SyncGuard {
public:
    explicit SyncGuard(int& counter) : counter_(counter) { ++counter_; }
    ~SyncGuard() { --counter_; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    int& counter_;
};

} // namespace

// ---------------------------------------------------------------------------
// Commands

void MainWindow::runCommand(const std::function<EditResult()>& command)
{
    EditResult result;
    {
        // Covers only the command itself, so that view signals caused by its changes are not taken
        // for user input. The destructor also runs when the command throws, and the counter is
        // back down before the error result is applied.
        SyncGuard guard(syncing_);
        try {
            result = command();
        } catch (const std::exception& e) {
            // Not expected by any handler: the platform's error box, and the
            // window shows what the document holds now.
            dialogs_.error(this, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
            // The command threw before result was assigned, so nothing tells how much it changed.
            // With every flag bit set, applyResult refreshes all that depends on a flag.
            result.flags = ~0u;
        }
    }
    applyResult(result);
}

// Brings the window in line with the result of one command. Selections are synchronised before
// scrolling, and the messages come last, so their boxes appear over a window that already shows
// the new state. Once closing_ is set nothing is touched and the messages are dropped too.
void MainWindow::applyResult(const EditResult& r)
{
    if (closing_) {
        return;
    }
    const DocumentChange& change = r.change;
    // A reset counts as a structure change in both lists, because row numbers from before it say
    // nothing about the new contents.
    const bool slotsMoved = change.has(DocumentChange::SlotStructure) || change.has(DocumentChange::Reset);
    const bool rowsMoved =
        change.has(DocumentChange::TransponderStructure) || change.has(DocumentChange::Reset);
    if (r.has(EditResult::SlotCaptions)) {
        slotModel_->refreshSlots(0, document_->slotCount() - 1);
    }
    if (r.has(EditResult::RowCaptions)) {
        tpModel_->refreshRows(0, document_->transponderCount() - 1);
    }
    // A focus flag alone also takes this path. The sync function compares before it writes, so a
    // selection that already agrees is left as it is.
    if (slotsMoved || r.has(EditResult::SlotSelection) || r.has(EditResult::SlotFocus)) {
        syncSlotSelection();
    }
    if (rowsMoved || r.has(EditResult::RowSelection) || r.has(EditResult::RowFocus)) {
        syncRowSelection();
    }
    // Checked against the row count after the command, since the command may have shortened the
    // list. A negative number asks for no scrolling.
    if (r.scrollToSlot >= 0 && r.scrollToSlot < slotModel_->rowCount()) {
        slotView_->scrollTo(slotModel_->index(r.scrollToSlot));
    }
    if (r.scrollToRow >= 0 && r.scrollToRow < tpModel_->rowCount()) {
        transponderView_->scrollTo(tpModel_->index(r.scrollToRow, 0));
    }
    if (r.has(EditResult::ChannelPanel) || change.has(DocumentChange::SlotContent) || slotsMoved ||
        r.has(EditResult::SlotCaptions)) {
        refreshChannelPanel();
    }
    if (r.has(EditResult::TransponderPanel) || rowsMoved || change.has(DocumentChange::TransponderContent) ||
        r.has(EditResult::RowCaptions)) {
        refreshTransponderPanel();
    }
    // These lines depend on the transponder shown and on the channels in the slots, so a change to
    // either side rebuilds them.
    if (r.has(EditResult::PanelChannelList) || r.has(EditResult::TransponderPanel) || slotsMoved ||
        change.has(DocumentChange::SlotContent)) {
        refreshPanelChannelList();
    }
    if (r.has(EditResult::ChannelCount) || change.has(DocumentChange::ChannelCount)) {
        updateChannelCount();
    }
    if (r.has(EditResult::TransponderCount) || rowsMoved) {
        updateTransponderCount();
    }
    if (r.has(EditResult::FocusControl)) {
        showFocusControl();
    }
    // These two run for every result whatever its flags, so a command need not report that action
    // states or the selected count are out of date.
    refreshCommandStates();
    updateSelectedCount();
    showMessages(r.messages);
}

void MainWindow::showMessages(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages) {
        // Only the exact caption "Info" brings the information icon. An empty caption is shown as
        // the application title and keeps the warning icon.
        const bool info = m.caption == "Info";
        const QString caption = m.caption.empty() ? appTitle() : fromReceiverText(m.caption);
        dialogs_.message(this, caption, fromReceiverText(m.text),
                         info ? DialogIcon::Information : DialogIcon::Warning, DialogButtons::Ok);
    }
}

// ---------------------------------------------------------------------------
// Selection and focus, editor -> views

void MainWindow::syncSlotSelection()
{
    // The selection model signals each change made below. The guard stops those signals in
    // slotSelectionChanged, which would otherwise send a half-finished state, such as the cleared
    // selection, back to the editor.
    SyncGuard guard(syncing_);
    const ListSelection& sel = editor_->slotSelection();
    QItemSelectionModel* model = slotView_->selectionModel();
    // Both sides are sorted row lists. A selection that came from the view itself already agrees
    // here and is not written back, which spares a repaint and ends the round trip.
    if (rowsOf(model->selection()) != sel.selected()) {
        replaceSelection(*model, selectionOf(sel, slotModel_, 0));
    }
    const int focused = sel.focused();
    if (focused != slotView_->currentIndex().row() || !slotView_->currentIndex().isValid()) {
        // NoUpdate moves the current index alone; a selecting flag would alter the selection just
        // set. A focus of -1 becomes an invalid index, meaning no current row.
        model->setCurrentIndex(focused >= 0 ? slotModel_->index(focused) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
    }
}

void MainWindow::syncRowSelection()
{
    SyncGuard guard(syncing_);
    const ListSelection& sel = editor_->rowSelection();
    QItemSelectionModel* model = transponderView_->selectionModel();
    if (rowsOf(model->selection()) != sel.selected()) {
        // The table needs its ranges to span the full row, from column 0 to the last: with 8
        // columns, 0 to 7. The slot list gets by with column 0.
        replaceSelection(*model, selectionOf(sel, tpModel_, tpModel_->columnCount() - 1));
    }
    const int focused = sel.focused();
    if (focused != transponderView_->currentIndex().row() || !transponderView_->currentIndex().isValid()) {
        model->setCurrentIndex(focused >= 0 ? tpModel_->index(focused, 0) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
    }
}

// Puts the keyboard focus where the editor says it belongs; the guard keeps focusChanged from
// reporting the move back. Each of the two main lists takes the focus only while its own view is
// shown, and None leaves the focus where it is.
void MainWindow::showFocusControl()
{
    SyncGuard guard(syncing_);
    switch (editor_->focus()) {
    case FocusControl::SlotList:
        if (channelViewShown()) {
            slotView_->setFocus();
        }
        break;
    case FocusControl::TransponderList:
        if (!channelViewShown()) {
            transponderView_->setFocus();
        }
        break;
    case FocusControl::PanelChannelList:
        tpPanel_->channelList_->setFocus();
        break;
    case FocusControl::None:
        break;
    }
}

// ---------------------------------------------------------------------------
// Selection and focus, views -> editor

void MainWindow::slotSelectionChanged()
{
    if (closing_ || syncing_ > 0) {
        return;
    }
    slotSelectionFromView();
}

void MainWindow::transponderSelectionChanged()
{
    if (closing_ || syncing_ > 0) {
        return;
    }
    rowSelectionFromView();
}

// Sends the view's selection and current row to the editor as one command, or does nothing if the
// editor already holds both. It does not look at syncing_ itself: for signals slotSelectionChanged
// does so first, and a direct caller has to know that the view holds the user's state.
void MainWindow::slotSelectionFromView()
{
    const std::vector<int> rows = rowsOf(slotView_->selectionModel()->selection());
    const QModelIndex current = slotView_->currentIndex();
    const int focused = current.isValid() ? current.row() : -1;
    const bool focusMoved = focused != editor_->slotSelection().focused();
    const bool selectionMoved = rows != editor_->slotSelection().selected();
    if (!focusMoved && !selectionMoved) {
        return;
    }
    // The command may hold rows by reference because runCommand calls it before returning.
    runCommand([this, &rows, focused, focusMoved] {
        EditResult r = editor_->setSlotSelection(rows, focused >= 0 ? focused : -2);
        // The focused slot is shown in the panels.
        if (focusMoved && focused >= 0) {
            // Extending the selection to slots 4 and 5 while slot 3 keeps the focus does not come
            // here. Merging the two results lets one applyResult pass serve both steps.
            r.merge(editor_->activateSlot(focused, false));
        }
        return r;
    });
}

// Works for the table as slotSelectionFromView does for the slot list. A row selected across
// several columns still counts once, since rowsOf drops repeats.
void MainWindow::rowSelectionFromView()
{
    const std::vector<int> rows = rowsOf(transponderView_->selectionModel()->selection());
    const QModelIndex current = transponderView_->currentIndex();
    const int focused = current.isValid() ? current.row() : -1;
    const bool focusMoved = focused != editor_->rowSelection().focused();
    const bool selectionMoved = rows != editor_->rowSelection().selected();
    if (!focusMoved && !selectionMoved) {
        return;
    }
    runCommand([this, &rows, focused, focusMoved] {
        EditResult r = editor_->setRowSelection(rows, focused >= 0 ? focused : -2);
        if (focusMoved && focused >= 0) {
            r.merge(editor_->activateRow(focused, false));
        }
        return r;
    });
}

// Climbs from the focused widget through its parents, because the focus may sit in a child of a
// list, such as an open cell editor. The first match wins; a null widget, or one outside all three
// lists, gives None.
static FocusControl focusControlFor(QWidget* w, QWidget* slotView, QWidget* transponderView,
                                    QWidget* panelList)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == slotView) {
            return FocusControl::SlotList;
        }
        if (w == transponderView) {
            return FocusControl::TransponderList;
        }
        if (w == panelList) {
            return FocusControl::PanelChannelList;
        }
    }
    return FocusControl::None;
}

// Ignores a lost focus (null) and a focus that went to another top-level window, so the editor
// keeps its focus control while a dialog is open.
void MainWindow::focusChanged(QWidget* now)
{
    if (closing_ || syncing_ > 0 || now == nullptr || now->window() != this) {
        return;
    }
    syncFocusControl();
}

// Asks for the focus widget itself instead of taking it from a signal, so it can be called at
// other times too. Moving about within one list gives the same control and starts no command.
void MainWindow::syncFocusControl()
{
    if (closing_) {
        return;
    }
    const FocusControl control =
        focusControlFor(focusWidget(), slotView_, transponderView_, tpPanel_->channelList_);
    if (control != editor_->focus()) {
        runCommand([this, control] { return editor_->setFocusControl(control); });
    }
}

// ---------------------------------------------------------------------------
// Panels and status bar

void MainWindow::showChannelDetails(int slot, bool withTransponder)
{
    runCommand([this, slot, withTransponder] {
        // The result comes from the scope and not from the editor call, so finish() has to be the
        // last step, after the panel has been changed.
        Editor::CommandScope scope(*editor_);
        editor_->showChannelDetails(slot, withTransponder);
        return scope.finish();
    });
}

void MainWindow::showTransponderDetails(int row)
{
    runCommand([this, row] {
        Editor::CommandScope scope(*editor_);
        editor_->showTransponderDetails(row);
        return scope.finish();
    });
}

void MainWindow::refreshChannelPanel()
{
    const ChannelPanelTexts t = channelPanelTextsOf(*editor_);
    ChannelPanel& p = *chPanel_;
    p.nameLabel_->setText(fromReceiverText(t.name));
    p.typeValue_->setText(fromStd(t.type));
    p.serviceIdValue_->setText(fromStd(t.sid));
    p.ecmValue_->setText(fromStd(t.ecm));
    p.pidsValue_->setText(fromStd(t.pids));
    // Starts from the window's font on each refresh, so the narrow stretch set for one channel
    // does not stay on for the next.
    QFont pidFont = font();
    if (t.pidsNarrowFont) {
        pidFont.setStretch(QFont::SemiCondensed);
    }
    p.pidsValue_->setFont(pidFont);
    const std::pair<QCheckBox*, const PanelCheck*> boxes[] = {
        {p.activeBox_, &t.active}, {p.lockedBox_, &t.locked}, {p.pinBox_, &t.pin}};
    for (const auto& [box, check] : boxes) {
        // QCheckBox sends no clicked signal for setChecked, so a handler tied to clicks does not
        // take this refresh for a user's change.
        box->setChecked(check->checked);
        box->setText(fromStd(check->caption));
    }
    p.diseqcValue_->setText(fromStd(t.diseqc));
    p.transponderValue_->setText(fromReceiverText(t.transponder));
    p.nidTidValue_->setText(fromStd(t.nidTidLines));
}

void MainWindow::refreshTransponderPanel()
{
    const TransponderPanelTexts t = transponderPanelTextsOf(*editor_);
    TransponderPanel& p = *tpPanel_;
    p.titleLabel_->setText(fromReceiverText(t.title));
    const std::pair<QLabel*, const std::string*> values[] = {
        {p.frequencyValue_, &t.frequency},   {p.polarisationValue_, &t.polarisation},
        {p.symbolRateValue_, &t.symbolRate}, {p.fecValue_, &t.fec},
        {p.transportStreamIdValue_, &t.tid}, {p.networkIdValue_, &t.nid},
        {p.satelliteValue_, &t.satellite}};
    for (const auto& [label, text] : values) {
        label->setText(fromReceiverText(*text));
    }
}

void MainWindow::refreshPanelChannelList()
{
    SyncGuard guard(syncing_);
    QListWidget* list = tpPanel_->channelList_;
    QStringList lines;
    for (const std::string& line : panelChannelLines(*editor_)) {
        lines << fromReceiverText(line);
    }
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
    }
    // Rebuilding only on a difference keeps the items, and with them the scroll position, when
    // just the current line has changed.
    if (lines != shown) {
        list->clear();
        list->addItems(lines);
    }
    const int line = editor_->panelChannelLine();
    list->setCurrentRow(line >= 0 && line < list->count() ? line : -1);
}

void MainWindow::updateSelectedCount()
{
    panels_[1]->setText(message(config::kMsgSelected) + QString::number(editor_->shownSelectedCount()));
}

// ---------------------------------------------------------------------------
// Panel channel list, check boxes and button

void MainWindow::panelChannelChosen()
{
    // Row -1, which refreshPanelChannelList sets when there is no line to mark, is not a choice
    // and must not reach the editor.
    const int line = tpPanel_->channelList_->currentRow();
    if (line < 0) {
        return;
    }
    runCommand([this, line] { return editor_->selectPanelChannelLine(line); });
}

// The argument indexes both arrays below, so their order must stay the same: 0 active, 1 locked, 2
// PIN. It is not range-checked; the three handlers that follow pass fixed values.
void MainWindow::panelStatusBoxClicked(int which)
{
    QCheckBox* boxes[] = {chPanel_->activeBox_, chPanel_->lockedBox_, chPanel_->pinBox_};
    QCheckBox* box = boxes[which];
    // Qt toggles the box before it reports the click, so this is the state the user asks for, not
    // the old one.
    const bool on = box->isChecked();
    const PanelCheckBox kinds[] = {PanelCheckBox::Active, PanelCheckBox::Locked, PanelCheckBox::Pin};
    // Channel numbers start at 1 and slots at 0, so channel 12 is read from slot 11. The range
    // test has to precede channelAt, whose null result marks an empty slot.
    const int number = editor_->currentChannelNumber();
    if (number <= 0 || number > document_->slotCount() || document_->channelAt(number - 1) == nullptr) {
        // An empty slot has no flags: the box goes back to its empty look.
        box->setChecked(false);
        return;
    }
    runCommand([this, which, on, &kinds] { return panelCheckBoxClicked(*editor_, kinds[which], on); });
    box->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void MainWindow::panelActiveClicked()
{
    panelStatusBoxClicked(0);
}
void MainWindow::panelLockClicked()
{
    panelStatusBoxClicked(1);
}
void MainWindow::panelPinClicked()
{
    panelStatusBoxClicked(2);
}

// Remembers which action the panel button repeats and updates its caption. The menu commands call
// this first, also when the button itself started them. The number is cast without a check, so it
// must be the value of a PanelAction.
void MainWindow::choosePanelAction(int action)
{
    panelButton_ = choosePanelButtonAction(panelButton_, static_cast<PanelAction>(action),
                                           options_.autoShowTransponderChannels, messages_);
    showPanelButtonCaption();
}

void MainWindow::showPanelButtonCaption()
{
    // The button takes the caption of its menu item, in the language in use.
    static const char* const kPanelButtonItems[] = {"pbShow", "pbSelect", "pbIns", "pbEdit"};
    // The enum value is the index, so the names must follow the order of PanelAction, and a new
    // action needs an entry here.
    const QAction* item = action(QLatin1String(kPanelButtonItems[static_cast<int>(panelButton_.action)]));
    tpPanel_->actionButton_->setText(
        item != nullptr && !item->text().isEmpty() ? item->text() : fromReceiverText(panelButton_.caption));
}

void MainWindow::repeatPanelActionCommand()
{
    // The button repeats the action last chosen from its menu.
    switch (panelButton_.action) {
    case PanelAction::Show:
        showChannelsOnTransponderCommand();
        break;
    case PanelAction::Select:
        selectChannelsOnTransponderCommand();
        break;
    case PanelAction::InsertChannel:
        insertChannelOnTransponderCommand();
        break;
    case PanelAction::Edit:
        editTransponderCommand();
        break;
    }
}

void MainWindow::showChannelsOnTransponderCommand()
{
    choosePanelAction(static_cast<int>(PanelAction::Show));
    const int row = editor_->currentTransponderIndex();
    if (row >= 0) {
        // The editor is given the transponder's key, not its row. The final false sets this apart
        // from the select command, which makes the same call with true.
        const std::uint32_t key = document_->transponderAt(row).key();
        runCommand([this, key] { return editor_->showChannelsOnTransponder(key, false); });
    }
    if (channelViewShown()) {
        slotView_->setFocus();
    }
}

void MainWindow::selectChannelsOnTransponderCommand()
{
    choosePanelAction(static_cast<int>(PanelAction::Select));
    const int row = editor_->currentTransponderIndex();
    if (row >= 0) {
        const std::uint32_t key = document_->transponderAt(row).key();
        runCommand([this, key] { return editor_->showChannelsOnTransponder(key, true); });
    }
    if (channelViewShown()) {
        slotView_->setFocus();
    }
}

void MainWindow::editTransponderCommand()
{
    choosePanelAction(static_cast<int>(PanelAction::Edit));
    const int row = editor_->currentTransponderIndex();
    // Without a current transponder nothing is opened, yet the button has already taken over Edit
    // as the action to repeat.
    if (row >= 0) {
        editTransponderRow(row);
    }
}

// ---------------------------------------------------------------------------
// Sorting the transponder list

void MainWindow::sortTransponders(int column)
{
    QHeaderView* header = transponderView_->horizontalHeader();
    if (column <= 0) {
        // The "Tp." column refuses sorting.
        header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    // A new column starts ascending and the same one turns round: three clicks on column 3 after
    // another column give ascending, descending, ascending. The comparison needs the old
    // sortColumn_, so that is updated afterwards.
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    // With no rows the chosen column and direction are still kept and shown; only the command is
    // skipped.
    if (document_->transponderCount() == 0) {
        return;
    }
    // The order is worked out with the model's own text options and then applied by the editor as
    // a command. The rows themselves move, not just their display.
    const std::vector<int> order =
        sortedTransponderOrder(*document_, sortColumn_, sortAscending_, tpModel_->textOptions());
    runCommand([this, &order] { return editor_->applyRowOrder(order); });
}

} // namespace trq::gui
