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

EditResult TransferForeignChannels(Editor& editor, const ForeignTransfer& transfer, int position)
{
    Editor::CommandScope scope(editor);
    Document& doc = editor.Doc();
    position = std::clamp(position, 0, kSlotCount - 1);
    editor.SlotSelection().Clear();
    editor.BeginChannelUndoStep();
    for (auto it = transfer.channels.rbegin(); it != transfer.channels.rend(); ++it) {
        editor.InsertSlotAt(position, std::make_unique<TChannel>(*it), true);
        editor.RecordChannelUndo(UndoKind::InsertedSlot, position);
    }
    MergeNewTransponders(editor, transfer.transponders);
    editor.TrimSlots();
    editor.UpdateChannelCount();
    editor.UpdateTransponderCount();
    editor.RenumberSlots();
    if (!transfer.channels.empty() && position < doc.SlotCount()) {
        editor.SlotSelection().SetFocused(position);
        editor.ScrollToSlot(position);
        editor.ShowChannelDetails(position, true);
    }
    editor.EnableUndo(true);
    return scope.End();
}

} // namespace trq
