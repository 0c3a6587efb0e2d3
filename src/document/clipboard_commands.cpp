// Copy, Cut and Paste through the clipboard text blocks (see clipboard.h).

#include "document/clipboard.h"
#include "document/editor.h"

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
        while (doc_.SlotCount() >= kSlotCount + 1)
            RemoveSlot(kSlotCount);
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
    int index = slot;
    TChannel::Record record{};
    for (const std::string_view line : *lines) {
        // A slot pasted at 999 or later would be trimmed off again right
        // away, and so would every later one: stop instead.
        if (index >= kSlotCount)
            break;
        DecodeHexRecordLine(line, record);
        std::unique_ptr<TChannel> channel;
        if (TChannel::IsValidRecord(record)) {
            channel = std::make_unique<TChannel>();
            channel->Decode(record);
        }
        InsertSlotAt(index, std::move(channel), true);
        RecordChannelUndo(UndoKind::InsertedSlot, index);
        ++index;
    }
    if (index > slot)
        slotSel_.SetFocused(index - 1);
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
    TTrq_tp::Record record{};
    for (auto it = lines->rbegin(); it != lines->rend(); ++it) {
        DecodeHexRecordLine(*it, record);
        if (!TTrq_tp::IsValidRecord(record))
            break;
        auto transponder = std::make_unique<TTrq_tp>();
        transponder->Decode(record);
        const std::uint32_t key = transponder->Key();
        InsertRowAt(row, std::move(transponder), true);
        doc_.TransponderAt(row).SetDuplicate(MarkDuplicateTransponders(key, row));
        RecordTransponderUndo(UndoKind::AddedTransponder, row);
        RefreshTransponderItem(row);
        rowSel_.SetFocused(row);
    }
    return scope.End();
}

} // namespace trq
