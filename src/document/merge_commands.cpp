// The merge step shared by paste and the imports (see list_merge.h).

#include "document/editor.h"
#include "document/list_merge.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace trq {

void DropDuplicateChannels(std::vector<TChannel>& channels, const Document& doc)
{
    std::set<std::pair<std::uint16_t, std::uint32_t>> present;
    for (int i = 0; i < doc.SlotCount(); ++i) {
        if (const TChannel* channel = doc.ChannelAt(i))
            present.emplace(channel->Sid(), channel->Key());
    }
    std::erase_if(channels, [&](const TChannel& c) { return present.contains({c.Sid(), c.Key()}); });
}

void DropDuplicateTransponders(std::vector<TTrq_tp>& transponders, const Document& doc)
{
    std::set<std::uint32_t> present;
    for (int row = 0; row < doc.TransponderCount(); ++row)
        present.insert(doc.TransponderAt(row).Key());
    std::erase_if(transponders, [&](const TTrq_tp& t) { return present.contains(t.Key()); });
}

std::optional<int> ParseInsertBefore(std::string_view text)
{
    constexpr long long kCap = 1'000'000;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(kCap, value * 10 + (c - '0'));
    }
    return static_cast<int>(negative ? -value : value);
}

std::vector<int> Editor::MergeChannelSlots(std::vector<std::unique_ptr<TChannel>> channels,
                                           const SlotPlacement& placement)
{
    std::vector<int> inserted;
    inserted.reserve(channels.size());
    int next = std::max(0, placement.index);
    for (std::unique_ptr<TChannel>& channel : channels) {
        int index = next;
        if (placement.mode == SlotPlacement::Mode::OwnNumbers) {
            index = channel ? static_cast<int>(channel->Number()) - 1 : doc_.SlotCount();
            if (index < 0 || index > doc_.SlotCount())
                index = doc_.SlotCount();
        } else {
            index = std::min(index, doc_.SlotCount());
        }
        // A slot inserted at 999 or later would be trimmed off again right
        // away, and so would every later one.
        if (placement.stopAtListEnd && index >= kSlotCount)
            break;
        InsertSlotAt(index, std::move(channel), placement.select);
        RecordChannelUndo(UndoKind::InsertedSlot, index);
        inserted.push_back(index);
        next = index + 1;
    }
    return inserted;
}

void Editor::TrimSlots()
{
    while (doc_.SlotCount() > kSlotCount)
        RemoveSlot(kSlotCount);
}

int Editor::MergeTransponderRows(std::vector<std::unique_ptr<TTrq_tp>> transponders,
                                 const RowPlacement& placement)
{
    const int row = placement.index < 0 || placement.index > doc_.TransponderCount() ? doc_.TransponderCount()
                                                                                     : placement.index;
    for (auto it = transponders.rbegin(); it != transponders.rend(); ++it) {
        const std::uint32_t key = (*it)->Key();
        InsertRowAt(row, std::move(*it), placement.select);
        if (placement.markDuplicates)
            doc_.TransponderAt(row).SetDuplicate(MarkDuplicateTransponders(key, row));
        RecordTransponderUndo(UndoKind::AddedTransponder, row);
        RefreshTransponderItem(row);
        if (placement.select)
            rowSel_.SetFocused(row);
    }
    return row;
}

EditResult Editor::MergeImport(const ImportLists& lists, const ImportMergeOptions& options)
{
    CommandScope scope(*this);
    std::vector<TChannel> channels;
    if (options.channels != ImportChoice::None) {
        channels = lists.channels;
        if (options.channels == ImportChoice::NoDuplicates)
            DropDuplicateChannels(channels, doc_);
    }
    std::vector<TTrq_tp> transponders;
    if (options.transponders != ImportChoice::None) {
        transponders = lists.transponders;
        if (options.transponders == ImportChoice::NoDuplicates)
            DropDuplicateTransponders(transponders, doc_);
    }

    if (options.channels != ImportChoice::None) {
        BeginChannelUndoStep();
        std::vector<std::unique_ptr<TChannel>> copies;
        copies.reserve(channels.size());
        for (const TChannel& c : channels)
            copies.push_back(std::make_unique<TChannel>(c));
        SlotPlacement placement;
        placement.mode = options.withNumbers ? SlotPlacement::Mode::OwnNumbers : SlotPlacement::Mode::Before;
        placement.index = std::max(0, options.beforeIndex);
        MergeChannelSlots(std::move(copies), placement);
        TrimSlots();
        UpdateChannelCount();
        RenumberSlots();
        // The focused slot may hold another channel now; the transponder
        // panel follows it only where the slot list is shown.
        if (slotSel_.Focused() >= 0)
            ShowChannelDetails(slotSel_.Focused(), view_ == ListView::Channels);
    }

    if (options.transponders != ImportChoice::None) {
        BeginTransponderUndoStep();
        std::vector<std::unique_ptr<TTrq_tp>> copies;
        copies.reserve(transponders.size());
        for (const TTrq_tp& t : transponders) {
            auto copy = std::make_unique<TTrq_tp>(t);
            copy->SetDuplicate(false); // the new rows carry no duplicate mark
            copies.push_back(std::move(copy));
        }
        MergeTransponderRows(std::move(copies), RowPlacement{});
        UpdateTransponderCount();
    }
    return scope.End();
}

} // namespace trq
