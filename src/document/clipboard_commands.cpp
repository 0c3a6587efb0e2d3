// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut and Paste through the clipboard text blocks (see clipboard.h).

#include "document/clipboard.h"
#include "document/editor.h"

#include <algorithm>

namespace trq {

std::optional<std::string> Editor::Copy()
{
    if (focus_ == FocusControl::SlotList)
        return CopyChannels();
    if (focus_ == FocusControl::TransponderList)
        return CopyTransponders();
    return std::nullopt;
}

std::optional<std::string> Editor::CopyChannels()
{
    if (slotSel_.SelectedCount() == 0)
        return std::nullopt;
    static const std::string kEmptyLine(kChannelRecordSize * 2, '0');
    std::vector<std::string> lines;
    for (const int slot : slotSel_.Selected()) {
        if (TChannel* channel = doc_.ChannelAt(slot))
            lines.push_back(HexRecordLine(channel->SavePosition(0, static_cast<std::uint16_t>(slot))));
        else
            lines.push_back(kEmptyLine);
    }
    return FormatClipboardBlock(kChannelClipboardMarker, lines);
}

std::optional<std::string> Editor::CopyTransponders()
{
    if (rowSel_.SelectedCount() == 0)
        return std::nullopt;
    std::vector<std::string> lines;
    for (const int row : rowSel_.Selected())
        lines.push_back(HexRecordLine(doc_.TransponderAt(row).GetRecord()));
    return FormatClipboardBlock(kTransponderClipboardMarker, lines);
}

Editor::CutResult Editor::Cut()
{
    CutResult cut;
    cut.clipboard = Copy();
    cut.result = Delete();
    return cut;
}

EditResult Editor::Paste(std::string_view clipboardText)
{
    if (focus_ == FocusControl::SlotList) {
        CommandScope scope(*this);
        const int focused = slotSel_.Focused();
        PasteChannels(focused >= 0 ? focused : 0, clipboardText);
        TrimSlots();
        RenumberSlots();
        if (slotSel_.Focused() >= 0)
            ShowChannelDetails(slotSel_.Focused(), true);
        UpdateChannelCount();
        return scope.End();
    }
    if (focus_ == FocusControl::TransponderList) {
        CommandScope scope(*this);
        const int focused = rowSel_.Focused();
        PasteTransponders(focused >= 0 ? focused + 1 : doc_.TransponderCount(), clipboardText);
        if (rowSel_.Focused() >= 0)
            ShowTransponderDetails(rowSel_.Focused());
        RenumberTransponders();
        UpdateTransponderCount();
        return scope.End();
    }
    CommandScope scope(*this);
    return scope.End();
}

EditResult Editor::PasteChannels(int slot, std::string_view text)
{
    CommandScope scope(*this);
    slotSel_.Clear();
    const auto lines = ParseClipboardBlock(text, kChannelClipboardMarker);
    if (!lines)
        return scope.End();
    BeginChannelUndoStep();
    std::vector<std::unique_ptr<TChannel>> channels;
    channels.reserve(lines->size());
    TChannel::Record record{};
    for (const std::string_view line : *lines) {
        DecodeHexRecordLine(line, record);
        std::unique_ptr<TChannel> channel;
        if (TChannel::IsValidRecord(record)) {
            channel = std::make_unique<TChannel>();
            channel->Decode(record);
        }
        channels.push_back(std::move(channel)); // an invalid record gives an empty slot
    }
    SlotPlacement placement;
    placement.index = slot;
    placement.select = true;
    placement.stopAtListEnd = true;
    const std::vector<int> inserted = MergeChannelSlots(std::move(channels), placement);
    if (!inserted.empty())
        slotSel_.SetFocused(inserted.back());
    return scope.End();
}

EditResult Editor::PasteTransponders(int row, std::string_view text)
{
    CommandScope scope(*this);
    rowSel_.Clear();
    const auto lines = ParseClipboardBlock(text, kTransponderClipboardMarker);
    if (!lines)
        return scope.End();
    BeginTransponderUndoStep();
    // Read from the last line up: an invalid record ends the paste, and the
    // lines above it are not pasted.
    std::vector<std::unique_ptr<TTrq_tp>> transponders;
    TTrq_tp::Record record{};
    for (auto it = lines->rbegin(); it != lines->rend(); ++it) {
        DecodeHexRecordLine(*it, record);
        if (!TTrq_tp::IsValidRecord(record))
            break;
        auto transponder = std::make_unique<TTrq_tp>();
        transponder->Decode(record);
        transponders.push_back(std::move(transponder));
    }
    std::reverse(transponders.begin(), transponders.end());
    RowPlacement placement;
    placement.index = row;
    placement.select = true;
    placement.markDuplicates = true;
    MergeTransponderRows(std::move(transponders), placement);
    return scope.End();
}

} // namespace trq
