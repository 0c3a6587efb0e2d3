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
    const int count = std::min(sel.Count(), model->rowCount());
    int i = 0;
    while (i < count) {
        if (!sel.IsSelected(i)) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < count && sel.IsSelected(j + 1)) {
            ++j;
        }
        result.select(model->index(i, 0), model->index(j, lastColumn));
        i = j + 1;
    }
    return result;
}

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

struct SyncGuard {
    explicit SyncGuard(int& counter) : counter_(counter) { ++counter_; }
    ~SyncGuard() { --counter_; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;
    int& counter_;
};

} // namespace

// ---------------------------------------------------------------------------
// Commands

void TForm1::runCommand(const std::function<EditResult()>& command)
{
    EditResult result;
    {
        SyncGuard guard(syncing_);
        try {
            result = command();
        } catch (const std::exception& e) {
            // Not expected by any handler: the platform's error box, and the
            // window shows what the document holds now.
            dialogs_.error(this, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
            result.flags = ~0u;
        }
    }
    applyResult(result);
}

void TForm1::applyResult(const EditResult& r)
{
    if (closing_) {
        return;
    }
    const DocumentChange& change = r.change;
    const bool slotsMoved = change.Has(DocumentChange::SlotStructure) || change.Has(DocumentChange::Reset);
    const bool rowsMoved =
        change.Has(DocumentChange::TransponderStructure) || change.Has(DocumentChange::Reset);
    if (r.Has(EditResult::SlotCaptions)) {
        slotModel_->refreshSlots(0, document_->SlotCount() - 1);
    }
    if (r.Has(EditResult::RowCaptions)) {
        tpModel_->refreshRows(0, document_->TransponderCount() - 1);
    }
    if (slotsMoved || r.Has(EditResult::SlotSelection) || r.Has(EditResult::SlotFocus)) {
        syncSlotSelection();
    }
    if (rowsMoved || r.Has(EditResult::RowSelection) || r.Has(EditResult::RowFocus)) {
        syncRowSelection();
    }
    if (r.scrollToSlot >= 0 && r.scrollToSlot < slotModel_->rowCount()) {
        LV1->scrollTo(slotModel_->index(r.scrollToSlot));
    }
    if (r.scrollToRow >= 0 && r.scrollToRow < tpModel_->rowCount()) {
        LV2->scrollTo(tpModel_->index(r.scrollToRow, 0));
    }
    if (r.Has(EditResult::ChannelPanel) || change.Has(DocumentChange::SlotContent) || slotsMoved ||
        r.Has(EditResult::SlotCaptions)) {
        refreshChannelPanel();
    }
    if (r.Has(EditResult::TransponderPanel) || rowsMoved || change.Has(DocumentChange::TransponderContent) ||
        r.Has(EditResult::RowCaptions)) {
        refreshTransponderPanel();
    }
    if (r.Has(EditResult::PanelChannelList) || r.Has(EditResult::TransponderPanel) || slotsMoved ||
        change.Has(DocumentChange::SlotContent)) {
        refreshPanelChannelList();
    }
    if (r.Has(EditResult::ChannelCount) || change.Has(DocumentChange::ChannelCount)) {
        UpdateChannelCount();
    }
    if (r.Has(EditResult::TransponderCount) || rowsMoved) {
        UpdateTransponderCount();
    }
    if (r.Has(EditResult::FocusControl)) {
        showFocusControl();
    }
    refreshCommandStates();
    UpdateSelectedCount();
    showMessages(r.messages);
}

void TForm1::showMessages(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages) {
        const bool info = m.caption == "Info";
        const QString caption = m.caption.empty() ? appTitle() : fromReceiverText(m.caption);
        dialogs_.message(this, caption, fromReceiverText(m.text),
                         info ? DialogIcon::Information : DialogIcon::Warning, DialogButtons::Ok);
    }
}

// ---------------------------------------------------------------------------
// Selection and focus, editor -> views

void TForm1::syncSlotSelection()
{
    SyncGuard guard(syncing_);
    const ListSelection& sel = editor_->SlotSelection();
    QItemSelectionModel* model = LV1->selectionModel();
    if (rowsOf(model->selection()) != sel.Selected()) {
        replaceSelection(*model, selectionOf(sel, slotModel_, 0));
    }
    const int focused = sel.Focused();
    if (focused != LV1->currentIndex().row() || !LV1->currentIndex().isValid()) {
        model->setCurrentIndex(focused >= 0 ? slotModel_->index(focused) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
    }
}

void TForm1::syncRowSelection()
{
    SyncGuard guard(syncing_);
    const ListSelection& sel = editor_->RowSelection();
    QItemSelectionModel* model = LV2->selectionModel();
    if (rowsOf(model->selection()) != sel.Selected()) {
        replaceSelection(*model, selectionOf(sel, tpModel_, tpModel_->columnCount() - 1));
    }
    const int focused = sel.Focused();
    if (focused != LV2->currentIndex().row() || !LV2->currentIndex().isValid()) {
        model->setCurrentIndex(focused >= 0 ? tpModel_->index(focused, 0) : QModelIndex(),
                               QItemSelectionModel::NoUpdate);
    }
}

void TForm1::showFocusControl()
{
    SyncGuard guard(syncing_);
    switch (editor_->Focus()) {
    case FocusControl::SlotList:
        if (channelViewShown()) {
            LV1->setFocus();
        }
        break;
    case FocusControl::TransponderList:
        if (!channelViewShown()) {
            LV2->setFocus();
        }
        break;
    case FocusControl::PanelChannelList:
        tpPanel_->TpChList->setFocus();
        break;
    case FocusControl::None:
        break;
    }
}

// ---------------------------------------------------------------------------
// Selection and focus, views -> editor

void TForm1::LV1SelectItem()
{
    if (closing_ || syncing_ > 0) {
        return;
    }
    slotSelectionFromView();
}

void TForm1::LV2SelectItem()
{
    if (closing_ || syncing_ > 0) {
        return;
    }
    rowSelectionFromView();
}

void TForm1::slotSelectionFromView()
{
    const std::vector<int> rows = rowsOf(LV1->selectionModel()->selection());
    const QModelIndex current = LV1->currentIndex();
    const int focused = current.isValid() ? current.row() : -1;
    const bool focusMoved = focused != editor_->SlotSelection().Focused();
    const bool selectionMoved = rows != editor_->SlotSelection().Selected();
    if (!focusMoved && !selectionMoved) {
        return;
    }
    runCommand([this, &rows, focused, focusMoved] {
        EditResult r = editor_->SetSlotSelection(rows, focused >= 0 ? focused : -2);
        // The focused slot is shown in the panels.
        if (focusMoved && focused >= 0) {
            r.Merge(editor_->ActivateSlot(focused, false));
        }
        return r;
    });
}

void TForm1::rowSelectionFromView()
{
    const std::vector<int> rows = rowsOf(LV2->selectionModel()->selection());
    const QModelIndex current = LV2->currentIndex();
    const int focused = current.isValid() ? current.row() : -1;
    const bool focusMoved = focused != editor_->RowSelection().Focused();
    const bool selectionMoved = rows != editor_->RowSelection().Selected();
    if (!focusMoved && !selectionMoved) {
        return;
    }
    runCommand([this, &rows, focused, focusMoved] {
        EditResult r = editor_->SetRowSelection(rows, focused >= 0 ? focused : -2);
        if (focusMoved && focused >= 0) {
            r.Merge(editor_->ActivateRow(focused, false));
        }
        return r;
    });
}

static FocusControl focusControlFor(QWidget* w, QWidget* lv1, QWidget* lv2, QWidget* panelList)
{
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == lv1) {
            return FocusControl::SlotList;
        }
        if (w == lv2) {
            return FocusControl::TransponderList;
        }
        if (w == panelList) {
            return FocusControl::PanelChannelList;
        }
    }
    return FocusControl::None;
}

void TForm1::focusChanged(QWidget* now)
{
    if (closing_ || syncing_ > 0 || now == nullptr || now->window() != this) {
        return;
    }
    syncFocusControl();
}

void TForm1::syncFocusControl()
{
    if (closing_) {
        return;
    }
    const FocusControl control = focusControlFor(focusWidget(), LV1, LV2, tpPanel_->TpChList);
    if (control != editor_->Focus()) {
        runCommand([this, control] { return editor_->SetFocusControl(control); });
    }
}

// ---------------------------------------------------------------------------
// Panels and status bar

void TForm1::ShowChannelDetails(int slot, bool withTransponder)
{
    runCommand([this, slot, withTransponder] {
        Editor::CommandScope scope(*editor_);
        editor_->ShowChannelDetails(slot, withTransponder);
        return scope.End();
    });
}

void TForm1::ShowTransponderDetails(int row)
{
    runCommand([this, row] {
        Editor::CommandScope scope(*editor_);
        editor_->ShowTransponderDetails(row);
        return scope.End();
    });
}

void TForm1::refreshChannelPanel()
{
    const ChannelPanelTexts t = ChannelPanelTextsOf(*editor_);
    ChannelPanel& p = *chPanel_;
    p.ChName->setText(fromReceiverText(t.ChName));
    p.ChType->setText(fromStd(t.ChType));
    p.ChSid->setText(fromStd(t.ChSid));
    p.ChEcm->setText(fromStd(t.ChEcm));
    p.lPidy->setText(fromStd(t.lPidy));
    QFont pidFont = font();
    if (t.lPidyNarrowFont) {
        pidFont.setStretch(QFont::SemiCondensed);
    }
    p.lPidy->setFont(pidFont);
    const std::pair<QCheckBox*, const PanelCheck*> boxes[] = {
        {p.ChActive, &t.ChActive}, {p.ChLock, &t.ChLock}, {p.ChPin, &t.ChPin}};
    for (const auto& [box, check] : boxes) {
        box->setChecked(check->checked);
        box->setText(fromStd(check->caption));
    }
    p.Diseqc->setText(fromStd(t.Diseqc));
    p.ChTp->setText(fromReceiverText(t.ChTp));
    p.NoTp->setText(fromStd(t.NoTp));
}

void TForm1::refreshTransponderPanel()
{
    const TransponderPanelTexts t = TransponderPanelTextsOf(*editor_);
    TransponderPanel& p = *tpPanel_;
    p.TpName->setText(fromReceiverText(t.TpName));
    const std::pair<QLabel*, const std::string*> values[] = {
        {p.TpFreq, &t.TpFreq}, {p.TpPol, &t.TpPol}, {p.TpSr, &t.TpSr},  {p.TpFec, &t.TpFec},
        {p.TpTid, &t.TpTid},   {p.TpNid, &t.TpNid}, {p.TpSat, &t.TpSat}};
    for (const auto& [label, text] : values) {
        label->setText(fromReceiverText(*text));
    }
}

void TForm1::refreshPanelChannelList()
{
    SyncGuard guard(syncing_);
    QListWidget* list = tpPanel_->TpChList;
    QStringList lines;
    for (const std::string& line : PanelChannelLines(*editor_)) {
        lines << fromReceiverText(line);
    }
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
    }
    if (lines != shown) {
        list->clear();
        list->addItems(lines);
    }
    const int line = editor_->PanelChannelLine();
    list->setCurrentRow(line >= 0 && line < list->count() ? line : -1);
}

void TForm1::UpdateSelectedCount()
{
    panels_[1]->setText(message(config::kMsgSelected) + QString::number(editor_->ShownSelectedCount()));
}

// ---------------------------------------------------------------------------
// Panel channel list, check boxes and button

void TForm1::TpChListMouseDown()
{
    const int line = tpPanel_->TpChList->currentRow();
    if (line < 0) {
        return;
    }
    runCommand([this, line] { return editor_->SelectPanelChannelLine(line); });
}

void TForm1::panelStatusBoxClicked(int which)
{
    QCheckBox* boxes[] = {chPanel_->ChActive, chPanel_->ChLock, chPanel_->ChPin};
    QCheckBox* box = boxes[which];
    const bool on = box->isChecked();
    const PanelCheckBox kinds[] = {PanelCheckBox::Active, PanelCheckBox::Locked, PanelCheckBox::Pin};
    const int number = editor_->CurrentChannelNumber();
    if (number <= 0 || number > document_->SlotCount() || document_->ChannelAt(number - 1) == nullptr) {
        // An empty slot has no flags: the box goes back to its empty look.
        box->setChecked(false);
        return;
    }
    runCommand([this, which, on, &kinds] { return PanelCheckBoxClicked(*editor_, kinds[which], on); });
    box->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TForm1::ChActiveMouseUp()
{
    panelStatusBoxClicked(0);
}
void TForm1::ChLockMouseUp()
{
    panelStatusBoxClicked(1);
}
void TForm1::ChPinMouseUp()
{
    panelStatusBoxClicked(2);
}

void TForm1::choosePanelAction(int action)
{
    panelButton_ = ChoosePanelAction(panelButton_, static_cast<PanelAction>(action),
                                     options_.autoShowTransponderChannels, messages_);
    showPanelButtonCaption();
}

void TForm1::showPanelButtonCaption()
{
    // The button takes the caption of its menu item, in the language in use.
    static const char* const items[] = {"pbShow", "pbSelect", "pbIns", "pbEdit"};
    const QAction* item = action(QLatin1String(items[static_cast<int>(panelButton_.action)]));
    tpPanel_->bChOnTp->setText(
        item != nullptr && !item->text().isEmpty() ? item->text() : fromReceiverText(panelButton_.caption));
}

void TForm1::bChOnTpClick()
{
    // The button repeats the action last chosen from its menu.
    switch (panelButton_.action) {
    case PanelAction::Show:
        pbShowClick();
        break;
    case PanelAction::Select:
        pbSelectClick();
        break;
    case PanelAction::InsertChannel:
        pbInsClick();
        break;
    case PanelAction::Edit:
        pbEditClick();
        break;
    }
}

void TForm1::pbShowClick()
{
    choosePanelAction(static_cast<int>(PanelAction::Show));
    const int row = editor_->CurrentTransponderIndex();
    if (row >= 0) {
        const std::uint32_t key = document_->TransponderAt(row).Key();
        runCommand([this, key] { return editor_->ShowChannelsOnTransponder(key, false); });
    }
    if (channelViewShown()) {
        LV1->setFocus();
    }
}

void TForm1::pbSelectClick()
{
    choosePanelAction(static_cast<int>(PanelAction::Select));
    const int row = editor_->CurrentTransponderIndex();
    if (row >= 0) {
        const std::uint32_t key = document_->TransponderAt(row).Key();
        runCommand([this, key] { return editor_->ShowChannelsOnTransponder(key, true); });
    }
    if (channelViewShown()) {
        LV1->setFocus();
    }
}

void TForm1::pbEditClick()
{
    choosePanelAction(static_cast<int>(PanelAction::Edit));
    const int row = editor_->CurrentTransponderIndex();
    if (row >= 0) {
        EditTransponderRow(row);
    }
}

// ---------------------------------------------------------------------------
// Sorting the transponder list

void TForm1::LV2SortStart(int column)
{
    QHeaderView* header = LV2->horizontalHeader();
    if (column <= 0) {
        // The "Tp." column refuses sorting.
        header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        return;
    }
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    header->setSortIndicator(sortColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (document_->TransponderCount() == 0) {
        return;
    }
    const std::vector<int> order =
        sortedTransponderOrder(*document_, sortColumn_, sortAscending_, tpModel_->textOptions());
    runCommand([this, &order] { return editor_->ApplyRowOrder(order); });
}

} // namespace trq::gui
