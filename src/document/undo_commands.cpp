// SPDX-License-Identifier: GPL-3.0-or-later
// The Undo command: reverses the open step of one list and makes the newest
// closed step the open one.

#include "document/editor.h"

#include <algorithm>
#include <stdexcept>

namespace trq {

EditResult Editor::Undo()
{
    CommandScope scope(*this);
    if (view_ == ListView::Channels) {
        focus_ = FocusControl::SlotList;
        UndoChannelStep();
    } else if (focus_ == FocusControl::PanelChannelList) {
        UndoChannelStep();
    } else {
        UndoTransponderStep();
    }
    return scope.End();
}

EditResult Editor::UndoChannelStep()
{
    CommandScope scope(*this);
    std::optional<UndoStep> step = channelUndo_.TakeOpenStep();
    if (step) {
        NotePerformed();
        // Slots removed while undoing free their channels and record nothing.
        struct ClosingGuard {
            bool& flag;
            bool was;
            ~ClosingGuard() { flag = was; }
        } guard{closing_, closing_};
        closing_ = true;
        slotSel_.Clear();
        for (auto it = step->rbegin(); it != step->rend(); ++it) {
            UndoRecord& record = *it;
            const int index = record.index;
            switch (record.kind) {
            case UndoKind::DeletedSlot:
                // A slot deleted at 999 or later was trimmed off the end of
                // the list by an insertion; it comes back where it was
                // without joining the selection, which shows what the user
                // changed.
                if (index >= 0 && index <= doc_.SlotCount())
                    InsertSlotAt(index, std::move(record.channel), index < kSlotCount);
                break;
            case UndoKind::ChangedSlot:
                if (index >= 0 && index < doc_.SlotCount()) {
                    ReplaceSlotChannel(index, std::move(record.channel)); // the current channel is freed
                    slotSel_.Select(index);
                }
                break;
            case UndoKind::InsertedSlot:
                if (index >= 0 && index < doc_.SlotCount())
                    RemoveSlot(index);
                break;
            default:
                break;
            }
        }
        step.reset(); // frees what the records still hold
        RefreshUndoEnabled();
        closing_ = guard.was;
        RenumberSlots();
        UpdateChannelCount();
        // The focused slot stays where it was; it is brought into view.
        if (slotSel_.Focused() >= 0)
            ScrollToSlot(slotSel_.Focused());
    }
    return scope.End();
}

EditResult Editor::UndoTransponderStep()
{
    CommandScope scope(*this);
    std::optional<UndoStep> step = transponderUndo_.TakeOpenStep();
    if (step) {
        NotePerformed();
        rowSel_.Clear();
        // Highest index first, walked from the end: ascending index, and among
        // records with the same index the newest first.
        std::vector<UndoRecord*> order;
        order.reserve(step->size());
        for (UndoRecord& record : *step)
            order.push_back(&record);
        std::stable_sort(order.begin(), order.end(),
                         [](const UndoRecord* a, const UndoRecord* b) { return a->index > b->index; });
        int lastIndex = -1;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            UndoRecord& record = **it;
            const int index = record.index;
            switch (record.kind) {
            case UndoKind::DeletedTransponder:
                if (record.transponder && index >= 0 && index <= doc_.TransponderCount()) {
                    InsertRowAt(index, std::move(record.transponder), true);
                    RefreshTransponderItem(index);
                    lastIndex = index;
                }
                break;
            case UndoKind::ChangedTransponder:
                if (record.transponder && index >= 0 && index < doc_.TransponderCount()) {
                    RecheckDuplicateTransponders(doc_.TransponderAt(index).Key(), index);
                    ReplaceRow(index, std::move(record.transponder)); // the current one is freed
                    rowSel_.Select(index);
                    RefreshTransponderItem(index);
                    lastIndex = index;
                }
                break;
            case UndoKind::AddedTransponder:
                if (index >= 0 && index < doc_.TransponderCount()) {
                    RecheckDuplicateTransponders(doc_.TransponderAt(index).Key(), index);
                    RemoveRow(index);
                    ShowTransponderDetails(-1);
                }
                lastIndex = -1;
                break;
            default:
                break;
            }
        }
        step.reset();
        RenumberTransponders();
        if (lastIndex >= 0 && lastIndex < doc_.TransponderCount())
            ScrollToRow(lastIndex);
        RefreshUndoEnabled();
        for (const int row : rowSel_.Selected()) {
            TTrq_tp& tp = doc_.TransponderAt(row);
            tp.SetDuplicate(MarkDuplicateTransponders(tp.Key(), row));
        }
        UpdateTransponderCount();
    }
    return scope.End();
}

EditResult Editor::ApplyRowOrder(const std::vector<int>& order)
{
    const int rows = doc_.TransponderCount();
    if (static_cast<int>(order.size()) != rows)
        throw std::invalid_argument("row order of the wrong length");
    std::vector<int> newIndex(static_cast<std::size_t>(rows), -1);
    for (int i = 0; i < rows; ++i) {
        const int from = order[static_cast<std::size_t>(i)];
        if (from < 0 || from >= rows || newIndex[static_cast<std::size_t>(from)] != -1)
            throw std::invalid_argument("row order is not a permutation");
        newIndex[static_cast<std::size_t>(from)] = i;
    }
    CommandScope scope(*this);
    if (rows == 0)
        return scope.End();
    SyncSelectionSizes();
    std::vector<std::unique_ptr<TTrq_tp>> taken(static_cast<std::size_t>(rows));
    for (int r = rows - 1; r >= 0; --r)
        taken[static_cast<std::size_t>(r)] = doc_.RemoveTransponder(r);
    for (const int from : order)
        doc_.AppendTransponder(std::move(taken[static_cast<std::size_t>(from)]));

    ListSelection sorted(rows);
    for (int from = 0; from < rows; ++from)
        sorted.Select(newIndex[static_cast<std::size_t>(from)], rowSel_.IsSelected(from));
    if (rowSel_.Focused() >= 0)
        sorted.SetFocused(newIndex[static_cast<std::size_t>(rowSel_.Focused())]);
    rowSel_ = sorted;
    if (currentTransponderIndex_ >= 0)
        currentTransponderIndex_ = newIndex[static_cast<std::size_t>(currentTransponderIndex_)];

    DocumentChange change;
    change.AddRows(DocumentChange::TransponderStructure, 0, rows - 1);
    NoteChange(change);
    RenumberTransponders();
    if (rowSel_.Focused() < 0)
        rowSel_.SetFocused(0);
    ShowTransponderDetails(rowSel_.Focused());
    ScrollToRow(rowSel_.Focused());
    if (rows > 1) {
        transponderUndo_.Clear();
        RefreshUndoEnabled();
    }
    return scope.End();
}

} // namespace trq
