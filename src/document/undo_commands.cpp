// SPDX-License-Identifier: GPL-3.0-or-later
// The Undo command: reverses the open step of one list and makes the newest
// closed step the open one.

#include "document/editor.h"

#include <algorithm>
#include <stdexcept>

namespace trq {

// Reverses the newest step of the channel or transponder list, and reorders the transponder rows.
// undo() picks the list: the channel view, or the focus on the panel's channel list, undoes a
// channel step, and otherwise a transponder step is undone. Each undo takes the open step out of
// its history, applies the opposite of its records by moving the owned objects back into the
// document, and then renumbers and refreshes. applyRowOrder stands apart: it drops the transponder
// history instead of adding to it.
EditResult Editor::undo()
{
    CommandScope scope(*this);
    if (view_ == ListView::Channels) {
        focus_ = FocusControl::SlotList;
        undoChannelStep();
    } else if (focus_ == FocusControl::PanelChannelList) {
        undoChannelStep();
    } else {
        undoTransponderStep();
    }
    return scope.finish();
}

EditResult Editor::undoChannelStep()
{
    CommandScope scope(*this);
    std::optional<UndoStep> step = channelUndo_.takeOpenStep();
    if (step) {
        notePerformed();
        // Slots removed while undoing free their channels and record nothing.
        struct ClosingGuard {
            bool& flag;
            bool was;
            ~ClosingGuard() { flag = was; }
        } guard{closing_, closing_};
        closing_ = true;
        slotSel_.clear();
        // Newest record first, since each index is the position at the moment of its change. If
        // slot 5 was deleted and then slot 5 again, the second channel returns to 5 first, and the
        // first one then pushes it to 6, where it stood.
        for (auto it = step->rbegin(); it != step->rend(); ++it) {
            UndoRecord& record = *it;
            const int index = record.index;
            switch (record.kind) {
            case UndoKind::DeletedSlot:
                // A slot deleted at 999 or later was trimmed off the end of
                // the list by an insertion; it comes back where it was
                // without joining the selection, which shows what the user
                // changed.
                if (index >= 0 && index <= doc_.slotCount())
                    insertSlotAt(index, std::move(record.channel), index < kSlotCount);
                break;
            case UndoKind::ChangedSlot:
                if (index >= 0 && index < doc_.slotCount()) {
                    replaceSlotChannel(index, std::move(record.channel)); // the current channel is freed
                    slotSel_.select(index);
                }
                break;
            case UndoKind::InsertedSlot:
                if (index >= 0 && index < doc_.slotCount())
                    removeSlot(index);
                break;
            default:
                break;
            }
        }
        step.reset(); // frees what the records still hold
        refreshUndoEnabled();
        // Restored before the renumbering and counting, so that these run with the flag as it was
        // on entry; the guard's own restore then changes nothing and serves the path of an
        // exception.
        closing_ = guard.was;
        renumberSlots();
        updateChannelCount();
        // The focused slot stays where it was; it is brought into view.
        if (slotSel_.focused() >= 0)
            scrollToSlot(slotSel_.focused());
    }
    return scope.finish();
}

EditResult Editor::undoTransponderStep()
{
    CommandScope scope(*this);
    std::optional<UndoStep> step = transponderUndo_.takeOpenStep();
    if (step) {
        notePerformed();
        rowSel_.clear();
        // Highest index first, walked from the end: ascending index, and among
        // records with the same index the newest first.
        std::vector<UndoRecord*> order;
        order.reserve(step->size());
        for (UndoRecord& record : *step)
            order.push_back(&record);
        // The sort is stable, so equal indexes keep the order they were made in and the reverse
        // walk meets the newest first. Records with the indexes 4, 2, 4 sort to 4, 4, 2 and are
        // undone as second, third, first.
        std::stable_sort(order.begin(), order.end(),
                         [](const UndoRecord* a, const UndoRecord* b) { return a->index > b->index; });
        // The row to bring into view: the last one restored or replaced. Undoing an addition sets
        // it back to -1, so nothing is scrolled unless a later record restores or replaces a row.
        int lastIndex = -1;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            UndoRecord& record = **it;
            const int index = record.index;
            switch (record.kind) {
            case UndoKind::DeletedTransponder:
                if (record.transponder && index >= 0 && index <= doc_.transponderCount()) {
                    insertRowAt(index, std::move(record.transponder), true);
                    refreshTransponderItem(index);
                    lastIndex = index;
                }
                break;
            case UndoKind::ChangedTransponder:
                if (record.transponder && index >= 0 && index < doc_.transponderCount()) {
                    // Must run before the row is replaced, as the key is read from the transponder
                    // that is about to go.
                    recheckDuplicateTransponders(doc_.transponderAt(index).key(), index);
                    replaceRow(index, std::move(record.transponder)); // the current one is freed
                    rowSel_.select(index);
                    refreshTransponderItem(index);
                    lastIndex = index;
                }
                break;
            case UndoKind::AddedTransponder:
                if (index >= 0 && index < doc_.transponderCount()) {
                    recheckDuplicateTransponders(doc_.transponderAt(index).key(), index);
                    removeRow(index);
                    showTransponderDetails(-1);
                }
                lastIndex = -1;
                break;
            default:
                break;
            }
        }
        step.reset();
        renumberTransponders();
        if (lastIndex >= 0 && lastIndex < doc_.transponderCount())
            scrollToRow(lastIndex);
        refreshUndoEnabled();
        // Done after the whole step is reversed, because the check is given a row index and the
        // rows have their final places only now.
        for (const int row : rowSel_.selected()) {
            Transponder& tp = doc_.transponderAt(row);
            tp.setDuplicate(markDuplicateTransponders(tp.key(), row));
        }
        updateTransponderCount();
    }
    return scope.finish();
}

EditResult Editor::applyRowOrder(const std::vector<int>& order)
{
    const int rows = doc_.transponderCount();
    if (static_cast<int>(order.size()) != rows)
        throw std::invalid_argument("row order of the wrong length");
    // order[i] names the old row that goes to position i; newIndex is the inverse, from old row to
    // new position. The order {2, 0, 1} gives newIndex {1, 2, 0}. An entry that is no longer -1
    // shows a row named twice. All checks come before the first change, so a bad order throws with
    // the document as it was.
    std::vector<int> newIndex(static_cast<std::size_t>(rows), -1);
    for (int i = 0; i < rows; ++i) {
        const int from = order[static_cast<std::size_t>(i)];
        if (from < 0 || from >= rows || newIndex[static_cast<std::size_t>(from)] != -1)
            throw std::invalid_argument("row order is not a permutation");
        newIndex[static_cast<std::size_t>(from)] = i;
    }
    CommandScope scope(*this);
    if (rows == 0)
        return scope.finish();
    syncSelectionSizes();
    std::vector<std::unique_ptr<Transponder>> taken(static_cast<std::size_t>(rows));
    // Taken from the end so that the rows still to be removed keep their indexes.
    for (int r = rows - 1; r >= 0; --r)
        taken[static_cast<std::size_t>(r)] = doc_.removeTransponder(r);
    for (const int from : order)
        doc_.appendTransponder(std::move(taken[static_cast<std::size_t>(from)]));

    ListSelection sorted(rows);
    for (int from = 0; from < rows; ++from)
        sorted.select(newIndex[static_cast<std::size_t>(from)], rowSel_.isSelected(from));
    if (rowSel_.focused() >= 0)
        sorted.setFocused(newIndex[static_cast<std::size_t>(rowSel_.focused())]);
    rowSel_ = sorted;
    if (currentTransponderIndex_ >= 0)
        currentTransponderIndex_ = newIndex[static_cast<std::size_t>(currentTransponderIndex_)];

    DocumentChange change;
    change.addRows(DocumentChange::TransponderStructure, 0, rows - 1);
    noteChange(change);
    renumberTransponders();
    if (rowSel_.focused() < 0)
        rowSel_.setFocused(0);
    showTransponderDetails(rowSel_.focused());
    scrollToRow(rowSel_.focused());
    // Undo records point at rows by index, which a new order makes stale, so the history goes. A
    // single row can only stay in place, and its history is kept.
    if (rows > 1) {
        transponderUndo_.clear();
        refreshUndoEnabled();
    }
    return scope.finish();
}

} // namespace trq
