// SPDX-License-Identifier: GPL-3.0-or-later
// Insert, delete, clear, move and drop: the commands that change the
// structure of the slot list and the transponder list. Each opens one undo
// step before its first change, so one Undo reverses the whole command.

#include "document/editor.h"

#include <algorithm>

namespace trq {

// The control with the keyboard focus picks the delete, and each of the three opens its own
// command scope. With no focused list an empty command is finished, so the caller still gets a
// result, with performed false.
EditResult Editor::deleteSelected()
{
    switch (focus_) {
    case FocusControl::SlotList:
        return deleteSlots();
    case FocusControl::PanelChannelList:
        return deletePanelChannel();
    case FocusControl::TransponderList:
        return deleteRows();
    case FocusControl::None:
        break;
    }
    CommandScope scope(*this);
    return scope.finish();
}

// Deletes the selected slots and closes the gaps. The indices are copied first, because every
// insert and removal below also updates slotSel_.
EditResult Editor::deleteSlots()
{
    CommandScope scope(*this);
    if (slotSel_.selectedCount() > 0) {
        const std::vector<int> selected = slotSel_.selected();
        // The step must be open before the first change: removeSlot and recordChannelUndo both
        // throw std::logic_error without one.
        beginChannelUndoStep();
        // Empty slots at the end first, so the list keeps its length.
        for (std::size_t n = 0; n < selected.size(); ++n) {
            const int index = doc_.slotCount();
            insertSlotAt(index, nullptr);
            recordChannelUndo(UndoKind::InsertedSlot, index);
        }
        // Highest index first, so the indices still to come stay valid: with slots 2 and 5
        // selected, removing 5 leaves 2 where it was. removeSlot writes its own undo record, while
        // insertSlotAt leaves that to its caller.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            removeSlot(*it);
        renumberSlots();
        if (slotSel_.focused() >= 0)
            showChannelDetails(slotSel_.focused(), true);
        updateChannelCount();
    }
    return scope.finish();
}

// Empties the slot behind the selected panel line instead of removing it, so no other channel
// changes its slot. panelChannelAt rejects a line that no longer matches the document, in which
// case nothing happens.
EditResult Editor::deletePanelChannel()
{
    CommandScope scope(*this);
    if (panelChannelAt(panelLine_) != nullptr) {
        const int line = panelLine_;
        const int slot = panelSlots_[static_cast<std::size_t>(line)];
        beginChannelUndoStep();
        std::unique_ptr<Channel> channel = replaceSlotChannel(slot, nullptr);
        recordChannelUndo(UndoKind::ChangedSlot, slot, std::move(channel));
        // Dropped here already, although endCommand rebuilds the list, because the next line to
        // show is worked out from the shortened list.
        panelSlots_.erase(panelSlots_.begin() + line);
        renumberSlots();
        if (!panelSlots_.empty()) {
            panelLine_ = std::min(line, static_cast<int>(panelSlots_.size()) - 1);
            showChannelDetails(panelSlots_[static_cast<std::size_t>(panelLine_)], false);
        } else {
            panelLine_ = -1;
            // With no channel to show, this also clears the transponder panel and the list's key.
            showChannelDetails(-1, false);
        }
        updateChannelCount();
    }
    return scope.finish();
}

EditResult Editor::deleteRows()
{
    CommandScope scope(*this);
    if (rowSel_.selectedCount() > 0) {
        const std::vector<int> selected = rowSel_.selected();
        beginTransponderUndoStep();
        // Last row first, so the smaller row numbers in the copied selection stay right.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            const int row = *it;
            const Transponder& tp = doc_.transponderAt(row);
            // The other rows with this key are checked again while the row is still in the list,
            // with the row itself left out, so a mark that depended only on this row can go. tp is
            // a reference into the list and is not used once the row has been removed.
            if (tp.duplicate())
                recheckDuplicateTransponders(tp.key(), row);
            std::unique_ptr<Transponder> removed = removeRow(row);
            recordTransponderUndo(UndoKind::DeletedTransponder, row, std::move(removed));
        }
        renumberTransponders();
        updateTransponderCount();
    }
    return scope.finish();
}

// Pushes the focused slot and all after it down by one. This needs the channel view and a focused
// slot; otherwise nothing is changed and no undo step is opened.
EditResult Editor::insertEmptySlot()
{
    CommandScope scope(*this);
    const int index = slotSel_.focused();
    if (view_ == ListView::Channels && index >= 0) {
        beginChannelUndoStep();
        insertSlotAt(index, nullptr);
        recordChannelUndo(UndoKind::InsertedSlot, index);
        // The list must not stay longer than kSlotCount, so what was pushed over the end is
        // removed. removeSlot records it, along with any channel it held, in the same undo step.
        while (doc_.slotCount() > kSlotCount)
            removeSlot(kSlotCount);
        renumberSlots();
        updateChannelCount();
    }
    return scope.finish();
}

// Appends the transponder as the only selected and focused row. A null pointer is accepted and
// does nothing.
EditResult Editor::addTransponder(std::unique_ptr<Transponder> transponder)
{
    CommandScope scope(*this);
    if (transponder) {
        beginTransponderUndoStep();
        rowSel_.clear();
        const int row = doc_.transponderCount();
        // Read before the move below, which leaves transponder null.
        const std::uint32_t key = transponder->key();
        insertRowAt(row, std::move(transponder), true);
        rowSel_.setFocused(row);
        recordTransponderUndo(UndoKind::AddedTransponder, row);
        // Marks the other rows with this key; the result tells whether there were any and so
        // decides the new row's own mark. That mark is set after the insertion was reported, hence
        // the separate refresh of the row below.
        const bool duplicate = markDuplicateTransponders(key, row);
        doc_.transponderAt(row).setDuplicate(duplicate);
        renumberTransponders();
        scrollToRow(row);
        refreshTransponderItem(row);
        showTransponderDetails(row);
        updateTransponderCount();
    }
    return scope.finish();
}

// Empties the selected slots but keeps them in the list, unlike deleteSlots, so nothing shifts.
// Slots that are already empty are skipped and leave no undo record.
EditResult Editor::clear()
{
    CommandScope scope(*this);
    if (view_ == ListView::Channels && slotSel_.selectedCount() > 0) {
        const std::vector<int> selected = slotSel_.selected();
        beginChannelUndoStep();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (!doc_.slotHasChannel(*it))
                continue;
            std::unique_ptr<Channel> channel = replaceSlotChannel(*it, nullptr);
            recordChannelUndo(UndoKind::ChangedSlot, *it, std::move(channel));
        }
        renumberSlots();
        if (slotSel_.focused() >= 0)
            showChannelDetails(slotSel_.focused(), true);
        updateChannelCount();
    }
    return scope.finish();
}

// The answer is parsed before anything changes, so a wrong one yields only the message and opens
// no undo step. With nothing selected the answer is not even looked at.
EditResult Editor::moveTo(std::string_view answer)
{
    CommandScope scope(*this);
    if (slotSel_.selectedCount() > 0) {
        if (const std::optional<int> position = parseSlotPosition(answer))
            moveSelectedSlots(*position);
        else
            addMessage(tableMessage(config::kMsgWrongValue));
    }
    return scope.finish();
}

// Takes the selected slots out and puts them back as one block whose first slot gets the 1-based
// position. Runs inside the scope of moveTo, which has made sure that at least one slot is
// selected.
void Editor::moveSelectedSlots(int position)
{
    beginChannelUndoStep();
    const std::vector<int> selected = slotSel_.selected();
    const int k = static_cast<int>(selected.size());
    // Copies of the moved channels go back in; the originals stay with the
    // deleted-slot records.
    std::vector<std::unique_ptr<Channel>> kept(selected.size());
    for (int j = k - 1; j >= 0; --j) {
        const int slot = selected[static_cast<std::size_t>(j)];
        if (const Channel* channel = doc_.channelAt(slot))
            kept[static_cast<std::size_t>(j)] = std::make_unique<Channel>(*channel);
        removeSlot(slot);
    }
    const int remaining = doc_.slotCount();
    // The position counts in the list without the moved slots and is capped at its end. With 10
    // slots, 2 of them moved, 8 remain: position 20 becomes 9, so the block goes in at index 8,
    // behind the last slot.
    const int p = std::min(position, remaining + 1);
    // Each insertion at the same index pushes the earlier ones down, so going from last to first
    // restores the order: B goes in, then A in front of it. An empty slot moves as a null channel.
    for (int j = k - 1; j >= 0; --j) {
        insertSlotAt(p - 1, std::move(kept[static_cast<std::size_t>(j)]), true);
        recordChannelUndo(UndoKind::InsertedSlot, p - 1);
    }
    scrollToSlot(p - 1);
    renumberSlots();
    showChannelDetails(p - 1, true);
}

// Inserts copies before the target and then removes the originals, so the list grows by k for a
// while and ends at its old length. A target outside the list or an empty selection changes
// nothing.
EditResult Editor::drop(int targetSlot)
{
    CommandScope scope(*this);
    if (targetSlot >= 0 && targetSlot < doc_.slotCount() && slotSel_.selectedCount() > 0) {
        const std::vector<int> selected = slotSel_.selected();
        const int k = static_cast<int>(selected.size());
        beginChannelUndoStep();
        // The new block: copies of the selected slots, in their order, before
        // the target slot.
        std::vector<std::unique_ptr<Channel>> copies(selected.size());
        for (int j = 0; j < k; ++j)
            if (const Channel* channel = doc_.channelAt(selected[static_cast<std::size_t>(j)]))
                copies[static_cast<std::size_t>(j)] = std::make_unique<Channel>(*channel);
        for (int j = k - 1; j >= 0; --j) {
            insertSlotAt(targetSlot, std::move(copies[static_cast<std::size_t>(j)]));
            recordChannelUndo(UndoKind::InsertedSlot, targetSlot);
        }
        slotSel_.setFocused(targetSlot);
        // The former slots leave, first to last; each one's index at its own
        // moment is its shifted position less the ones removed before it.
        int before = 0; // selected slots that lie before the target
        for (int j = 0; j < k; ++j) {
            const int original = selected[static_cast<std::size_t>(j)];
            // Example: slots 2 and 7 dropped on 5. The copies take 5 and 6, so 7 becomes 9. Slot 2
            // is removed first, then 9 - 1 = 8. One original lay before the target, so the block
            // starts at 5 - 1 = 4.
            const int shifted = original >= targetSlot ? original + k : original;
            if (original < targetSlot)
                ++before;
            removeSlot(shifted - j);
        }
        const int blockStart = targetSlot - before;
        // The copies went in unselected, so the selection is set to the block explicitly.
        slotSel_.clear();
        for (int j = 0; j < k; ++j)
            slotSel_.select(blockStart + j);
        slotSel_.setFocused(blockStart);
        renumberSlots();
        showChannelDetails(blockStart, true);
    }
    return scope.finish();
}

// Needs a transponder in the panel and a valid position before runEditor is called with that
// 1-based position. No values, or no callback at all, counts as a cancel: no slot is inserted and
// no undo step is opened.
EditResult Editor::insertChannelOnTransponder(
    std::string_view answer, const std::function<std::optional<NewChannelValues>(int position)>& runEditor)
{
    CommandScope scope(*this);
    if (currentTransponderIndex_ < 0)
        return scope.finish();
    const std::optional<int> position = parseSlotPosition(answer);
    if (!position) {
        addMessage(tableMessage(config::kMsgWrongValue));
        return scope.finish();
    }
    const int p = *position;
    const std::optional<NewChannelValues> values = runEditor ? runEditor(p) : std::nullopt;
    if (values) {
        slotSel_.clear();
        beginChannelUndoStep();
        auto owned = std::make_unique<Channel>();
        // Ownership passes to the document below, but moving a unique_ptr does not move the
        // Channel, so this pointer can still be used to fill it in.
        Channel* channel = owned.get();
        channel->setNumber(static_cast<std::uint16_t>(p));
        insertSlotAt(p - 1, std::move(owned), true);
        recordChannelUndo(UndoKind::InsertedSlot, p - 1);
        while (doc_.slotCount() > kSlotCount)
            removeSlot(kSlotCount); // never the new slot: it lies at 998 or before
        channel->setName(values->name);
        channel->setSid(values->sid);
        // A row outside the list leaves the new channel with the key it was constructed with.
        if (values->transponderRow >= 0 && values->transponderRow < doc_.transponderCount())
            channel->setKey(doc_.transponderAt(values->transponderRow).key());
        channel->setRadio(values->radio);
        channel->setLocked(values->locked);
        channel->setPin(values->pin);
        // The values were set after the insertion had been reported, so the slot is reported
        // again. They need no undo record, since an InsertedSlot record carries no channel.
        slotChannelEdited(p - 1);
        showChannelDetails(p - 1, false);
    }
    renumberSlots();
    updateChannelCount();
    return scope.finish();
}

} // namespace trq
