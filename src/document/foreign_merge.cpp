// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/foreign_merge.h"

#include "document/editor.h"

#include <algorithm>
#include <memory>

namespace trq {

// Brings channels and transponders from another source into the open document.
// transferForeignChannels is the entry point: it inserts the channels that fit, calls
// mergeNewTransponders, and only then trims, counts and renumbers the slots. The merge marks
// duplicates against the list first and among the new transponders second, then appends what is
// left. Both work within one editor command, which transferForeignChannels opens.
int mergeNewTransponders(Editor& editor, std::vector<Transponder> transponders)
{
    Document& doc = editor.doc();
    std::vector<bool> keep(transponders.size(), true);
    for (std::size_t i = transponders.size(); i-- > 0;) {
        Transponder& tp = transponders[i];
        // A mark brought along from the source says nothing about this list, so it is worked out
        // afresh.
        tp.setDuplicate(false);
        // A row with the same key but another frequency does not end the loop, as a later row may
        // match both. With listed frequencies 100 and 200 under one key, a new 200 passes the
        // first row and is dropped at the second.
        for (int row = 0; row < doc.transponderCount(); ++row) {
            Transponder& listed = doc.transponderAt(row);
            if (listed.key() != tp.key())
                continue;
            tp.setDuplicate(true);
            if (listed.freq() == tp.freq()) {
                keep[i] = false;
                break;
            }
            if (!listed.duplicate()) {
                listed.setDuplicate(true);
                editor.refreshTransponderItem(row);
            }
        }
    }
    std::vector<Transponder> remaining;
    remaining.reserve(transponders.size());
    for (std::size_t i = 0; i < transponders.size(); ++i) {
        if (keep[i])
            remaining.push_back(std::move(transponders[i]));
    }
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        // Skipping marked entries loses no pair: whatever marked this one, a listed row or an
        // earlier new one, has also marked the others with its key.
        if (remaining[i].duplicate())
            continue;
        for (std::size_t j = i + 1; j < remaining.size(); ++j) {
            if (remaining[j].key() == remaining[i].key()) {
                remaining[i].setDuplicate(true);
                remaining[j].setDuplicate(true);
            }
        }
    }

    // The selection is cleared even if nothing is left to append, but no undo step is opened in
    // that case.
    editor.rowSelection().clear();
    if (remaining.empty())
        return 0;
    editor.beginTransponderUndoStep();
    std::vector<std::unique_ptr<Transponder>> rows;
    rows.reserve(remaining.size());
    for (Transponder& tp : remaining)
        rows.push_back(std::make_unique<Transponder>(std::move(tp)));
    RowPlacement placement;
    placement.select = true;
    editor.mergeTransponderRows(std::move(rows), placement);
    // Moving the elements out did not change the vector's size, so it still gives the number of
    // rows.
    return static_cast<int>(remaining.size());
}

int foreignChannelsThatFit(std::size_t channels, int position)
{
    // The clamp keeps the room from going negative. At position 990 there is room for 9 of the 999
    // slots, so 12 channels give 9.
    const int room = kSlotCount - std::clamp(position, 0, kSlotCount);
    return static_cast<int>(std::min<std::size_t>(channels, static_cast<std::size_t>(room)));
}

EditResult transferForeignChannels(Editor& editor, const ForeignTransfer& transfer, int position)
{
    Editor::CommandScope scope(editor);
    if (transfer.channels.empty() && transfer.transponders.empty())
        return scope.finish();
    Document& doc = editor.doc();
    // The highest position is 998, so at least one channel fits whenever there is any.
    position = std::clamp(position, 0, kSlotCount - 1);
    // Slots past the 999th would be trimmed off again at once: only the
    // channels that fit go in, and the user is told about the others.
    const int fitting = foreignChannelsThatFit(transfer.channels.size(), position);
    const int notImported = static_cast<int>(transfer.channels.size()) - fitting;
    if (fitting > 0) {
        editor.slotSelection().clear();
        editor.beginChannelUndoStep();
        // Each insertion at the same position pushes the earlier ones down, so going backwards
        // keeps the order: C, B, A inserted in turn end up as A, B, C.
        for (int i = fitting; i-- > 0;) {
            editor.insertSlotAt(
                position, std::make_unique<Channel>(transfer.channels[static_cast<std::size_t>(i)]), true);
            editor.recordChannelUndo(UndoKind::InsertedSlot, position);
        }
    }
    mergeNewTransponders(editor, transfer.transponders);
    // The insertions may have made the list longer than 999 slots, so it is trimmed before it is
    // counted and renumbered.
    if (fitting > 0) {
        editor.trimSlots();
        editor.updateChannelCount();
        editor.renumberSlots();
    }
    editor.updateTransponderCount();
    if (fitting > 0 && position < doc.slotCount()) {
        editor.slotSelection().setFocused(position);
        editor.scrollToSlot(position);
        editor.showChannelDetails(position, true);
    }
    editor.enableUndo(true);
    if (notImported > 0)
        editor.addMessage(notImportedMessage(editor.messages(), notImported));
    return scope.finish();
}

} // namespace trq
