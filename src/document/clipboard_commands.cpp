// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut and Paste through the clipboard text blocks (see clipboard.h).

#include "document/clipboard.h"
#include "document/editor.h"

#include <algorithm>

namespace trq {

// Runs the clipboard commands on whichever list has the keyboard focus. Copying turns the selected
// slots or rows into hex record lines and wraps them in a block with that list's marker. Pasting
// parses a block with the same marker, decodes each line into a new object and hands the whole
// batch to the list's merge routine, then renumbers and refreshes counts and details. With the
// focus on neither list, copying yields nothing and pasting only opens and finishes a command
// scope.
std::optional<std::string> Editor::copy()
{
    if (focus_ == FocusControl::SlotList)
        return copyChannels();
    if (focus_ == FocusControl::TransponderList)
        return copyTransponders();
    return std::nullopt;
}

std::optional<std::string> Editor::copyChannels()
{
    if (slotSel_.selectedCount() == 0)
        return std::nullopt;
    // An empty slot is copied as zeros, 68 of them for a 34-byte record, so gaps in the selection
    // keep their place in the block.
    static const std::string kEmptyLine(kChannelRecordSize * 2, '0');
    std::vector<std::string> lines;
    for (const int slot : slotSel_.selected()) {
        if (Channel* channel = doc_.channelAt(slot))
            lines.push_back(hexRecordLine(channel->savePosition(0, static_cast<std::uint16_t>(slot))));
        else
            lines.push_back(kEmptyLine);
    }
    return formatClipboardBlock(kChannelClipboardMarker, lines);
}

std::optional<std::string> Editor::copyTransponders()
{
    if (rowSel_.selectedCount() == 0)
        return std::nullopt;
    std::vector<std::string> lines;
    for (const int row : rowSel_.selected())
        lines.push_back(hexRecordLine(doc_.transponderAt(row).getRecord()));
    return formatClipboardBlock(kTransponderClipboardMarker, lines);
}

Editor::CutResult Editor::cut()
{
    CutResult cut;
    // The text has to be taken while the selected entries still exist, so copying comes before
    // deletion.
    cut.clipboard = copy();
    cut.result = deleteSelected();
    return cut;
}

EditResult Editor::paste(std::string_view clipboardText)
{
    if (focus_ == FocusControl::SlotList) {
        CommandScope scope(*this);
        const int focused = slotSel_.focused();
        // Without a focused slot the paste goes to the first one.
        pasteChannels(focused >= 0 ? focused : 0, clipboardText);
        // Trimming comes before renumbering, as the list may have grown past its fixed length
        // during the paste.
        trimSlots();
        renumberSlots();
        if (slotSel_.focused() >= 0)
            showChannelDetails(slotSel_.focused(), true);
        updateChannelCount();
        return scope.finish();
    }
    if (focus_ == FocusControl::TransponderList) {
        CommandScope scope(*this);
        const int focused = rowSel_.focused();
        // Rows go in after the focused one: focus on row 4 inserts at 5, and no focus appends at
        // the end.
        pasteTransponders(focused >= 0 ? focused + 1 : doc_.transponderCount(), clipboardText);
        if (rowSel_.focused() >= 0)
            showTransponderDetails(rowSel_.focused());
        renumberTransponders();
        updateTransponderCount();
        return scope.finish();
    }
    CommandScope scope(*this);
    return scope.finish();
}

EditResult Editor::pasteChannels(int slot, std::string_view text)
{
    CommandScope scope(*this);
    // The selection is cleared before the text is checked, so a refused block also leaves the old
    // selection cleared.
    slotSel_.clear();
    const auto lines = parseClipboardBlock(text, kChannelClipboardMarker);
    if (!lines)
        return scope.finish();
    // The undo step starts only once the block has parsed, so text that is refused opens none.
    beginChannelUndoStep();
    std::vector<std::unique_ptr<Channel>> channels;
    channels.reserve(lines->size());
    Channel::Record record{};
    for (const std::string_view line : *lines) {
        // The buffer is shared by all lines; decoding zeroes it first, so a short line can't
        // inherit bytes from the one before.
        decodeHexRecordLine(line, record);
        std::unique_ptr<Channel> channel;
        if (Channel::isValidRecord(record)) {
            channel = std::make_unique<Channel>();
            channel->decode(record);
        }
        channels.push_back(std::move(channel)); // an invalid record gives an empty slot
    }
    SlotPlacement placement;
    placement.index = slot;
    placement.select = true;
    placement.stopAtListEnd = true;
    const std::vector<int> inserted = mergeChannelSlots(std::move(channels), placement);
    // The focus moves to the last slot the merge reports as inserted, and paste() then shows that
    // slot's details.
    if (!inserted.empty())
        slotSel_.setFocused(inserted.back());
    return scope.finish();
}

EditResult Editor::pasteTransponders(int row, std::string_view text)
{
    CommandScope scope(*this);
    rowSel_.clear();
    const auto lines = parseClipboardBlock(text, kTransponderClipboardMarker);
    if (!lines)
        return scope.finish();
    beginTransponderUndoStep();
    // Read from the last line up: an invalid record ends the paste, and the
    // lines above it are not pasted.
    std::vector<std::unique_ptr<Transponder>> transponders;
    Transponder::Record record{};
    for (auto it = lines->rbegin(); it != lines->rend(); ++it) {
        decodeHexRecordLine(*it, record);
        if (!Transponder::isValidRecord(record))
            break;
        auto transponder = std::make_unique<Transponder>();
        transponder->decode(record);
        transponders.push_back(std::move(transponder));
    }
    // The rows were gathered bottom-up, so 4, 3 has to become 3, 4 to match the block's order.
    std::reverse(transponders.begin(), transponders.end());
    RowPlacement placement;
    placement.index = row;
    placement.select = true;
    placement.markDuplicates = true;
    mergeTransponderRows(std::move(transponders), placement);
    return scope.finish();
}

} // namespace trq
