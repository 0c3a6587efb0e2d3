// SPDX-License-Identifier: GPL-3.0-or-later
// Insert, delete, clear, move and drop: the commands that change the
// structure of the slot list and the transponder list. Each opens one undo
// step before its first change, so one Undo reverses the whole command.

#include "document/editor.h"

#include <algorithm>

namespace trq {

EditResult Editor::Delete()
{
    switch (focus_) {
    case FocusControl::SlotList:
        return DeleteSlots();
    case FocusControl::PanelChannelList:
        return DeletePanelChannel();
    case FocusControl::TransponderList:
        return DeleteRows();
    case FocusControl::None:
        break;
    }
    CommandScope scope(*this);
    return scope.End();
}

EditResult Editor::DeleteSlots()
{
    CommandScope scope(*this);
    if (slotSel_.SelectedCount() > 0) {
        const std::vector<int> selected = slotSel_.Selected();
        BeginChannelUndoStep();
        // Empty slots at the end first, so the list keeps its length.
        for (std::size_t n = 0; n < selected.size(); ++n) {
            const int index = doc_.SlotCount();
            InsertSlotAt(index, nullptr);
            RecordChannelUndo(UndoKind::InsertedSlot, index);
        }
        for (auto it = selected.rbegin(); it != selected.rend(); ++it)
            RemoveSlot(*it);
        RenumberSlots();
        if (slotSel_.Focused() >= 0)
            ShowChannelDetails(slotSel_.Focused(), true);
        UpdateChannelCount();
    }
    return scope.End();
}

EditResult Editor::DeletePanelChannel()
{
    CommandScope scope(*this);
    if (PanelChannelAt(panelLine_) != nullptr) {
        const int line = panelLine_;
        const int slot = panelSlots_[static_cast<std::size_t>(line)];
        BeginChannelUndoStep();
        std::unique_ptr<TChannel> channel = ReplaceSlotChannel(slot, nullptr);
        RecordChannelUndo(UndoKind::ChangedSlot, slot, std::move(channel));
        panelSlots_.erase(panelSlots_.begin() + line);
        RenumberSlots();
        if (!panelSlots_.empty()) {
            panelLine_ = std::min(line, static_cast<int>(panelSlots_.size()) - 1);
            ShowChannelDetails(panelSlots_[static_cast<std::size_t>(panelLine_)], false);
        } else {
            panelLine_ = -1;
            ShowChannelDetails(-1, false);
        }
        UpdateChannelCount();
    }
    return scope.End();
}

EditResult Editor::DeleteRows()
{
    CommandScope scope(*this);
    if (rowSel_.SelectedCount() > 0) {
        const std::vector<int> selected = rowSel_.Selected();
        BeginTransponderUndoStep();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            const int row = *it;
            const TTrq_tp& tp = doc_.TransponderAt(row);
            if (tp.Duplicate())
                RecheckDuplicateTransponders(tp.Key(), row);
            std::unique_ptr<TTrq_tp> removed = RemoveRow(row);
            RecordTransponderUndo(UndoKind::DeletedTransponder, row, std::move(removed));
        }
        RenumberTransponders();
        UpdateTransponderCount();
    }
    return scope.End();
}

EditResult Editor::InsertEmptySlot()
{
    CommandScope scope(*this);
    const int index = slotSel_.Focused();
    if (view_ == ListView::Channels && index >= 0) {
        BeginChannelUndoStep();
        InsertSlotAt(index, nullptr);
        RecordChannelUndo(UndoKind::InsertedSlot, index);
        while (doc_.SlotCount() > kSlotCount)
            RemoveSlot(kSlotCount);
        RenumberSlots();
        UpdateChannelCount();
    }
    return scope.End();
}

EditResult Editor::AddTransponder(std::unique_ptr<TTrq_tp> transponder)
{
    CommandScope scope(*this);
    if (transponder) {
        BeginTransponderUndoStep();
        rowSel_.Clear();
        const int row = doc_.TransponderCount();
        const std::uint32_t key = transponder->Key();
        InsertRowAt(row, std::move(transponder), true);
        rowSel_.SetFocused(row);
        RecordTransponderUndo(UndoKind::AddedTransponder, row);
        const bool duplicate = MarkDuplicateTransponders(key, row);
        doc_.TransponderAt(row).SetDuplicate(duplicate);
        RenumberTransponders();
        ScrollToRow(row);
        RefreshTransponderItem(row);
        ShowTransponderDetails(row);
        UpdateTransponderCount();
    }
    return scope.End();
}

EditResult Editor::Clear()
{
    CommandScope scope(*this);
    if (view_ == ListView::Channels && slotSel_.SelectedCount() > 0) {
        const std::vector<int> selected = slotSel_.Selected();
        BeginChannelUndoStep();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (!doc_.SlotHasChannel(*it))
                continue;
            std::unique_ptr<TChannel> channel = ReplaceSlotChannel(*it, nullptr);
            RecordChannelUndo(UndoKind::ChangedSlot, *it, std::move(channel));
        }
        RenumberSlots();
        if (slotSel_.Focused() >= 0)
            ShowChannelDetails(slotSel_.Focused(), true);
        UpdateChannelCount();
    }
    return scope.End();
}

EditResult Editor::MoveTo(std::string_view answer)
{
    CommandScope scope(*this);
    if (slotSel_.SelectedCount() > 0) {
        if (const std::optional<int> position = ParseSlotPosition(answer))
            MoveSelectedSlots(*position);
        else
            AddMessage(TableMessage(config::kMsgWrongValue));
    }
    return scope.End();
}

void Editor::MoveSelectedSlots(int position)
{
    BeginChannelUndoStep();
    const std::vector<int> selected = slotSel_.Selected();
    const int k = static_cast<int>(selected.size());
    // Copies of the moved channels go back in; the originals stay with the
    // deleted-slot records.
    std::vector<std::unique_ptr<TChannel>> kept(selected.size());
    for (int j = k - 1; j >= 0; --j) {
        const int slot = selected[static_cast<std::size_t>(j)];
        if (const TChannel* channel = doc_.ChannelAt(slot))
            kept[static_cast<std::size_t>(j)] = std::make_unique<TChannel>(*channel);
        RemoveSlot(slot);
    }
    const int remaining = doc_.SlotCount();
    const int p = std::min(position, remaining + 1);
    for (int j = k - 1; j >= 0; --j) {
        InsertSlotAt(p - 1, std::move(kept[static_cast<std::size_t>(j)]), true);
        RecordChannelUndo(UndoKind::InsertedSlot, p - 1);
    }
    ScrollToSlot(p - 1);
    RenumberSlots();
    ShowChannelDetails(p - 1, true);
}

EditResult Editor::Drop(int targetSlot)
{
    CommandScope scope(*this);
    if (targetSlot >= 0 && targetSlot < doc_.SlotCount() && slotSel_.SelectedCount() > 0) {
        const std::vector<int> selected = slotSel_.Selected();
        const int k = static_cast<int>(selected.size());
        BeginChannelUndoStep();
        // The new block: copies of the selected slots, in their order, before
        // the target slot.
        std::vector<std::unique_ptr<TChannel>> copies(selected.size());
        for (int j = 0; j < k; ++j)
            if (const TChannel* channel = doc_.ChannelAt(selected[static_cast<std::size_t>(j)]))
                copies[static_cast<std::size_t>(j)] = std::make_unique<TChannel>(*channel);
        for (int j = k - 1; j >= 0; --j) {
            InsertSlotAt(targetSlot, std::move(copies[static_cast<std::size_t>(j)]));
            RecordChannelUndo(UndoKind::InsertedSlot, targetSlot);
        }
        slotSel_.SetFocused(targetSlot);
        // The former slots leave, first to last; each one's index at its own
        // moment is its shifted position less the ones removed before it.
        int before = 0; // selected slots that lie before the target
        for (int j = 0; j < k; ++j) {
            const int original = selected[static_cast<std::size_t>(j)];
            const int shifted = original >= targetSlot ? original + k : original;
            if (original < targetSlot)
                ++before;
            RemoveSlot(shifted - j);
        }
        const int blockStart = targetSlot - before;
        slotSel_.Clear();
        for (int j = 0; j < k; ++j)
            slotSel_.Select(blockStart + j);
        slotSel_.SetFocused(blockStart);
        RenumberSlots();
        ShowChannelDetails(blockStart, true);
    }
    return scope.End();
}

EditResult Editor::InsertChannelOnTransponder(
    std::string_view answer, const std::function<std::optional<NewChannelValues>(int position)>& runEditor)
{
    CommandScope scope(*this);
    if (currentTransponderIndex_ < 0)
        return scope.End();
    const std::optional<int> position = ParseSlotPosition(answer);
    if (!position) {
        AddMessage(TableMessage(config::kMsgWrongValue));
        return scope.End();
    }
    const int p = *position;
    const std::optional<NewChannelValues> values = runEditor ? runEditor(p) : std::nullopt;
    if (values) {
        slotSel_.Clear();
        BeginChannelUndoStep();
        auto owned = std::make_unique<TChannel>();
        TChannel* channel = owned.get();
        channel->SetNumber(static_cast<std::uint16_t>(p));
        InsertSlotAt(p - 1, std::move(owned), true);
        RecordChannelUndo(UndoKind::InsertedSlot, p - 1);
        while (doc_.SlotCount() > kSlotCount)
            RemoveSlot(kSlotCount); // never the new slot: it lies at 998 or before
        channel->SetName(values->name);
        channel->SetSid(values->sid);
        if (values->transponderRow >= 0 && values->transponderRow < doc_.TransponderCount())
            channel->SetKey(doc_.TransponderAt(values->transponderRow).Key());
        channel->SetRadio(values->radio);
        channel->SetLocked(values->locked);
        channel->SetPin(values->pin);
        SlotChannelEdited(p - 1);
        ShowChannelDetails(p - 1, false);
    }
    RenumberSlots();
    UpdateChannelCount();
    return scope.End();
}

} // namespace trq
