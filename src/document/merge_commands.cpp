// SPDX-License-Identifier: GPL-3.0-or-later
// The merge step shared by paste and the imports (see list_merge.h).

#include "document/editor.h"
#include "document/list_merge.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace trq {

// Brings channels and transponders from outside into the document: it filters them against what is
// already there, inserts copies and records an undo entry for each. mergeImport runs the whole
// sequence, from dropping duplicates and channels without room to inserting, trimming and counting
// what was left out. mergeChannelSlots and mergeTransponderRows only record into an undo step, so
// mergeImport opens one before calling them.
void dropDuplicateChannels(std::vector<Channel>& channels, const Document& doc)
{
    std::set<std::pair<std::uint16_t, std::uint32_t>> present;
    for (int i = 0; i < doc.slotCount(); ++i) {
        if (const Channel* channel = doc.channelAt(i))
            present.emplace(channel->sid(), channel->key());
    }
    // Both parts of the pair must match; the same SID on another transponder is kept.
    std::erase_if(channels, [&](const Channel& c) { return present.contains({c.sid(), c.key()}); });
}

void dropDuplicateTransponders(std::vector<Transponder>& transponders, const Document& doc)
{
    // The keys are collected once, so that each imported transponder needs a lookup and not a pass
    // over all rows.
    std::set<std::uint32_t> present;
    for (int row = 0; row < doc.transponderCount(); ++row)
        present.insert(doc.transponderAt(row).key());
    std::erase_if(transponders, [&](const Transponder& t) { return present.contains(t.key()); });
}

std::optional<int> parseInsertBefore(std::string_view text)
{
    // Capping after every digit keeps even a very long number from overflowing, and the result
    // fits an int: "1234567" gives 1000000.
    constexpr long long kCap = 1'000'000;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    // Only one sign is taken, and blanks after it are not skipped, so "+-5" and "- 5" both fail in
    // the digit loop.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text as well as a sign with nothing after it.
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

// Takes over the channels and returns the index each one had when it was inserted. With own
// numbers, a later insertion further up can shift an earlier one, so those indexes may no longer
// be current.
std::vector<int> Editor::mergeChannelSlots(std::vector<std::unique_ptr<Channel>> channels,
                                           const SlotPlacement& placement)
{
    std::vector<int> inserted;
    inserted.reserve(channels.size());
    int next = std::max(0, placement.index);
    for (std::unique_ptr<Channel>& channel : channels) {
        int index = next;
        if (placement.mode == SlotPlacement::Mode::OwnNumbers) {
            // Number 5 goes to index 4. A null entry has no number and goes to the end, as do
            // number 0 and numbers past the list.
            index = channel ? static_cast<int>(channel->number()) - 1 : doc_.slotCount();
            if (index < 0 || index > doc_.slotCount())
                index = doc_.slotCount();
        } else {
            index = std::min(index, doc_.slotCount());
        }
        // A slot inserted at 999 or later would be trimmed off again right
        // away, and so would every later one.
        if (placement.stopAtListEnd && index >= kSlotCount)
            break;
        // The pointer is moved away here, so `channel` must not be used after this line.
        insertSlotAt(index, std::move(channel), placement.select);
        recordChannelUndo(UndoKind::InsertedSlot, index);
        inserted.push_back(index);
        // Keeps the block in list order: starting at 10, three channels land at 10, 11 and 12.
        next = index + 1;
    }
    return inserted;
}

void Editor::trimSlots()
{
    // Removes at the same index each time, because the slots behind it move up: 1002 slots take
    // three removals.
    while (doc_.slotCount() > kSlotCount)
        removeSlot(kSlotCount);
}

// Returns the first row of the inserted block; with an empty list that is just the row where it
// would have started.
int Editor::mergeTransponderRows(std::vector<std::unique_ptr<Transponder>> transponders,
                                 const RowPlacement& placement)
{
    const int row = placement.index < 0 || placement.index > doc_.transponderCount() ? doc_.transponderCount()
                                                                                     : placement.index;
    // Goes from last to first and inserts at the same row each time, which restores the order: C,
    // then B C, then A B C. The first transponder comes last, so the focus also ends on it.
    for (auto it = transponders.rbegin(); it != transponders.rend(); ++it) {
        // Read before the move below, which leaves the pointer empty.
        const std::uint32_t key = (*it)->key();
        insertRowAt(row, std::move(*it), placement.select);
        if (placement.markDuplicates)
            doc_.transponderAt(row).setDuplicate(markDuplicateTransponders(key, row));
        recordTransponderUndo(UndoKind::AddedTransponder, row);
        refreshTransponderItem(row);
        if (placement.select)
            rowSel_.setFocused(row);
    }
    return row;
}

EditResult Editor::mergeImport(const ImportLists& lists, const ImportMergeOptions& options)
{
    CommandScope scope(*this);
    // The lists passed in are const, so filtering and cutting work on copies.
    std::vector<Channel> channels;
    if (options.channels != ImportChoice::None) {
        channels = lists.channels;
        if (options.channels == ImportChoice::NoDuplicates)
            dropDuplicateChannels(channels, doc_);
    }
    std::vector<Transponder> transponders;
    if (options.transponders != ImportChoice::None) {
        transponders = lists.transponders;
        if (options.transponders == ImportChoice::NoDuplicates)
            dropDuplicateTransponders(transponders, doc_);
    }

    // A channel whose slot would lie past the 999th is trimmed off at once:
    // such channels are left out (and counted) before anything is recorded.
    const std::size_t offered = channels.size();
    if (options.withNumbers) {
        // mergeChannelSlots would append a channel numbered 0; an import with numbers leaves it
        // out instead.
        std::erase_if(channels, [](const Channel& c) { return c.number() < 1 || c.number() > kSlotCount; });
    } else {
        const int start = std::min(std::max(0, options.beforeIndex), doc_.slotCount());
        // Starting at index 990 leaves room for 9 channels, and at 999 for none.
        const std::size_t room = start < kSlotCount ? static_cast<std::size_t>(kSlotCount - start) : 0;
        if (channels.size() > room)
            channels.resize(room);
    }
    // Duplicates are not part of this count, since `offered` was taken after they had been
    // dropped.
    int notImported = static_cast<int>(offered - channels.size());

    if (!channels.empty()) {
        beginChannelUndoStep();
        std::vector<std::unique_ptr<Channel>> copies;
        copies.reserve(channels.size());
        // Remembers the copies by address, so that they can be found again after insertions have
        // shifted their slots. The addresses are only compared, as trimming may already have
        // removed some of the channels.
        std::set<const Channel*> imported;
        for (const Channel& c : channels) {
            copies.push_back(std::make_unique<Channel>(c));
            imported.insert(copies.back().get());
        }
        SlotPlacement placement;
        placement.mode = options.withNumbers ? SlotPlacement::Mode::OwnNumbers : SlotPlacement::Mode::Before;
        placement.index = std::max(0, options.beforeIndex);
        mergeChannelSlots(std::move(copies), placement);
        // Slots that were in the list before can fall off the end here too, but only imported ones
        // are counted below.
        trimSlots();
        // Channels with the same or falling numbers can still push one
        // another past the end.
        int firstImported = -1;
        int kept = 0;
        for (int i = 0; i < doc_.slotCount(); ++i) {
            if (imported.contains(doc_.channelAt(i))) {
                ++kept;
                if (firstImported < 0)
                    firstImported = i;
            }
        }
        // With 5 copies inserted and 3 still found, 2 more are reported as not imported.
        notImported += static_cast<int>(imported.size()) - kept;
        updateChannelCount();
        renumberSlots();
        // The first imported channel is focused and shown, so that the
        // user sees where the import went; the transponder panel follows it
        // only where the slot list is shown.
        if (firstImported >= 0) {
            slotSel_.setFocused(firstImported);
            scrollToSlot(firstImported);
            showChannelDetails(firstImported, view_ == ListView::Channels);
        }
    }

    if (!transponders.empty()) {
        // Opened only when there are rows to add, like the channel step above, so an import that
        // adds nothing leaves no empty step.
        beginTransponderUndoStep();
        std::vector<std::unique_ptr<Transponder>> copies;
        copies.reserve(transponders.size());
        for (const Transponder& t : transponders) {
            auto copy = std::make_unique<Transponder>(t);
            copy->setDuplicate(false); // the new rows carry no duplicate mark
            copies.push_back(std::move(copy));
        }
        // The default placement appends the rows after the last one, without selecting them or
        // marking duplicates.
        mergeTransponderRows(std::move(copies), RowPlacement{});
        updateTransponderCount();
    }
    if (notImported > 0)
        addMessage(notImportedMessage(*messages_, notImported));
    return scope.finish();
}

} // namespace trq
