// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/foreign_merge.h"

#include "document/editor.h"

#include <algorithm>
#include <memory>

namespace trq {

int MergeNewTransponders(Editor& editor, std::vector<TTrq_tp> transponders)
{
    Document& doc = editor.Doc();
    std::vector<bool> keep(transponders.size(), true);
    for (std::size_t i = transponders.size(); i-- > 0;) {
        TTrq_tp& tp = transponders[i];
        tp.SetDuplicate(false);
        for (int row = 0; row < doc.TransponderCount(); ++row) {
            TTrq_tp& listed = doc.TransponderAt(row);
            if (listed.Key() != tp.Key())
                continue;
            tp.SetDuplicate(true);
            if (listed.Freq() == tp.Freq()) {
                keep[i] = false;
                break;
            }
            if (!listed.Duplicate()) {
                listed.SetDuplicate(true);
                editor.RefreshTransponderItem(row);
            }
        }
    }
    std::vector<TTrq_tp> remaining;
    remaining.reserve(transponders.size());
    for (std::size_t i = 0; i < transponders.size(); ++i) {
        if (keep[i])
            remaining.push_back(std::move(transponders[i]));
    }
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        if (remaining[i].Duplicate())
            continue;
        for (std::size_t j = i + 1; j < remaining.size(); ++j) {
            if (remaining[j].Key() == remaining[i].Key()) {
                remaining[i].SetDuplicate(true);
                remaining[j].SetDuplicate(true);
            }
        }
    }

    editor.RowSelection().Clear();
    if (remaining.empty())
        return 0;
    editor.BeginTransponderUndoStep();
    std::vector<std::unique_ptr<TTrq_tp>> rows;
    rows.reserve(remaining.size());
    for (TTrq_tp& tp : remaining)
        rows.push_back(std::make_unique<TTrq_tp>(std::move(tp)));
    RowPlacement placement;
    placement.select = true;
    editor.MergeTransponderRows(std::move(rows), placement);
    return static_cast<int>(remaining.size());
}

int ForeignChannelsThatFit(std::size_t channels, int position)
{
    const int room = kSlotCount - std::clamp(position, 0, kSlotCount);
    return static_cast<int>(std::min<std::size_t>(channels, static_cast<std::size_t>(room)));
}

EditResult TransferForeignChannels(Editor& editor, const ForeignTransfer& transfer, int position)
{
    Editor::CommandScope scope(editor);
    if (transfer.channels.empty() && transfer.transponders.empty())
        return scope.End();
    Document& doc = editor.Doc();
    position = std::clamp(position, 0, kSlotCount - 1);
    // Slots past the 999th would be trimmed off again at once: only the
    // channels that fit go in, and the user is told about the others.
    const int fitting = ForeignChannelsThatFit(transfer.channels.size(), position);
    const int notImported = static_cast<int>(transfer.channels.size()) - fitting;
    if (fitting > 0) {
        editor.SlotSelection().Clear();
        editor.BeginChannelUndoStep();
        for (int i = fitting; i-- > 0;) {
            editor.InsertSlotAt(
                position, std::make_unique<TChannel>(transfer.channels[static_cast<std::size_t>(i)]), true);
            editor.RecordChannelUndo(UndoKind::InsertedSlot, position);
        }
    }
    MergeNewTransponders(editor, transfer.transponders);
    if (fitting > 0) {
        editor.TrimSlots();
        editor.UpdateChannelCount();
        editor.RenumberSlots();
    }
    editor.UpdateTransponderCount();
    if (fitting > 0 && position < doc.SlotCount()) {
        editor.SlotSelection().SetFocused(position);
        editor.ScrollToSlot(position);
        editor.ShowChannelDetails(position, true);
    }
    editor.EnableUndo(true);
    if (notImported > 0)
        editor.AddMessage(NotImportedMessage(editor.Messages(), notImported));
    return scope.End();
}

} // namespace trq
