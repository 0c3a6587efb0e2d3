// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include <stdexcept>
#include <string>

namespace trq {

// Holds the channel slots and transponder rows and reports what each operation touched. Each
// mutator checks its position, changes the vector, fills a DocumentChange with flags and index
// ranges, and passes it to report(). That calls the listener at once, or merges the change into a
// pending one while an update is open; the outermost endUpdate() then delivers the sum. Ownership
// moves through unique_ptr: what is displaced or removed goes back to the caller. The cached
// channel count has to be adjusted wherever a slot gains or loses a channel.
SlotIcon slotIconFor(const Channel* channel)
{
    if (channel == nullptr)
        return SlotIcon::Empty;
    if (channel->sid() == 0)
        return SlotIcon::NoSid;
    return channel->isRadio() ? SlotIcon::Radio : SlotIcon::Tv;
}

Document::Document() : slots_(kSlotCount) {}

Document::~Document() = default;

void Document::checkSlot(int index) const
{
    if (index < 0 || index >= slotCount())
        throw std::out_of_range("slot index " + std::to_string(index));
}

void Document::checkRow(int row) const
{
    if (row < 0 || row >= transponderCount())
        throw std::out_of_range("transponder row " + std::to_string(row));
}

const Channel* Document::channelAt(int index) const
{
    checkSlot(index);
    return slots_[static_cast<std::size_t>(index)].get();
}

Channel* Document::channelAt(int index)
{
    checkSlot(index);
    return slots_[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<Channel> Document::replaceChannel(int index, std::unique_ptr<Channel> channel)
{
    checkSlot(index);
    auto& slot = slots_[static_cast<std::size_t>(index)];
    const int before = channelCount_;
    // Filling an empty slot gives +1, emptying a full one -1, and exchanging one channel for
    // another 0. This must run before the swap, while both pointers still show the old state.
    channelCount_ += (channel ? 1 : 0) - (slot ? 1 : 0);
    // After the swap the parameter holds the slot's former channel, which is what gets returned.
    std::swap(slot, channel);
    DocumentChange change;
    change.addSlots(DocumentChange::SlotContent, index, index);
    if (before != channelCount_)
        change.flags |= DocumentChange::ChannelCount;
    report(change);
    return channel;
}

std::unique_ptr<Channel> Document::takeChannel(int index)
{
    return replaceChannel(index, nullptr);
}

void Document::insertSlot(int index, std::unique_ptr<Channel> channel)
{
    // Unlike checkSlot(), this allows index == slotCount(), which appends.
    if (index < 0 || index > slotCount())
        throw std::out_of_range("slot insert position " + std::to_string(index));
    DocumentChange change;
    // The count is settled before the move below, since the pointer is null afterwards.
    if (channel) {
        ++channelCount_;
        change.flags |= DocumentChange::ChannelCount;
    }
    slots_.insert(slots_.begin() + index, std::move(channel));
    // Every slot from the insertion point on has shifted, and slotCount() already includes the new
    // one, so the last index is slotCount() - 1.
    change.addSlots(DocumentChange::SlotStructure, index, slotCount() - 1);
    report(change);
}

std::unique_ptr<Channel> Document::removeSlot(int index)
{
    checkSlot(index);
    // The channel is moved out first, because erasing the slot would otherwise destroy it.
    std::unique_ptr<Channel> channel = std::move(slots_[static_cast<std::size_t>(index)]);
    slots_.erase(slots_.begin() + index);
    DocumentChange change;
    if (channel) {
        --channelCount_;
        change.flags |= DocumentChange::ChannelCount;
    }
    // The count is already one lower here, so slotCount() is the old last index: removing from 999
    // slots reports up to 998, covering the position that disappeared.
    change.addSlots(DocumentChange::SlotStructure, index, slotCount());
    report(change);
    return channel;
}

void Document::renumberSlots()
{
    DocumentChange change;
    for (int i = 0; i < slotCount(); ++i) {
        Channel* channel = slots_[static_cast<std::size_t>(i)].get();
        // Only channels whose number is off are written and reported. If slot 4 holds number 4, it
        // gets 5 and the change covers index 4; a list already in order reports nothing.
        if (channel != nullptr && channel->number() != i + 1) {
            channel->setNumber(static_cast<std::uint16_t>(i + 1));
            change.addSlots(DocumentChange::SlotContent, i, i);
        }
    }
    if (!change.empty())
        report(change);
}

std::string Document::slotCaption(int index) const
{
    const Channel* channel = channelAt(index);
    std::string caption = std::to_string(index + 1);
    if (channel != nullptr)
        caption += " - " + channel->name();
    return caption;
}

const Transponder& Document::transponderAt(int row) const
{
    checkRow(row);
    return *rows_[static_cast<std::size_t>(row)];
}

Transponder& Document::transponderAt(int row)
{
    checkRow(row);
    return *rows_[static_cast<std::size_t>(row)];
}

int Document::findTransponderRow(std::uint32_t key) const
{
    // Keys may repeat, so the scan runs from the top and the first match wins.
    for (int i = 0; i < transponderCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)]->key() == key)
            return i;
    return -1;
}

void Document::insertTransponder(int row, std::unique_ptr<Transponder> transponder)
{
    // Rows are never null: the key searches and duplicate checks dereference each one without
    // testing it.
    if (!transponder)
        throw std::invalid_argument("a transponder row needs a transponder");
    if (row < 0 || row > transponderCount())
        throw std::out_of_range("transponder insert position " + std::to_string(row));
    rows_.insert(rows_.begin() + row, std::move(transponder));
    DocumentChange change;
    change.addRows(DocumentChange::TransponderStructure, row, transponderCount() - 1);
    report(change);
}

void Document::appendTransponder(std::unique_ptr<Transponder> transponder)
{
    insertTransponder(transponderCount(), std::move(transponder));
}

std::unique_ptr<Transponder> Document::removeTransponder(int row)
{
    checkRow(row);
    std::unique_ptr<Transponder> transponder = std::move(rows_[static_cast<std::size_t>(row)]);
    rows_.erase(rows_.begin() + row);
    DocumentChange change;
    // As with slots, the row count has already dropped, so this upper bound is the former last
    // row.
    change.addRows(DocumentChange::TransponderStructure, row, transponderCount());
    report(change);
    return transponder;
}

std::unique_ptr<Transponder> Document::replaceTransponder(int row, std::unique_ptr<Transponder> transponder)
{
    if (!transponder)
        throw std::invalid_argument("a transponder row needs a transponder");
    checkRow(row);
    std::swap(rows_[static_cast<std::size_t>(row)], transponder);
    DocumentChange change;
    change.addRows(DocumentChange::TransponderContent, row, row);
    report(change);
    return transponder;
}

bool Document::markDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    bool found = false;
    DocumentChange change;
    for (int i = 0; i < transponderCount(); ++i) {
        Transponder& tp = *rows_[static_cast<std::size_t>(i)];
        if (i == exceptIndex || tp.key() != key)
            continue;
        found = true;
        // Rows that already carry the mark still count as found but are left out of the reported
        // range.
        if (!tp.duplicate()) {
            tp.setDuplicate(true);
            change.addRows(DocumentChange::DuplicateMarks, i, i);
        }
    }
    // The caller stores the result in the row at exceptIndex; report it too.
    if (exceptIndex >= 0 && exceptIndex < transponderCount())
        change.addRows(DocumentChange::DuplicateMarks, exceptIndex, exceptIndex);
    if (!change.empty())
        report(change);
    return found;
}

void Document::recheckDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    Transponder* first = nullptr;
    int firstIndex = -1;
    DocumentChange change;
    for (int i = 0; i < transponderCount(); ++i) {
        Transponder& tp = *rows_[static_cast<std::size_t>(i)];
        if (i == exceptIndex || tp.key() != key)
            continue;
        // The first match is cleared provisionally and marked again as soon as a second turns up.
        // With the key in rows 2, 5 and 7, row 2 is cleared, then row 5 marks itself and row 2,
        // and row 7 does the same. With only row 2 it stays cleared.
        if (first == nullptr) {
            first = &tp;
            firstIndex = i;
            first->setDuplicate(false);
        } else {
            tp.setDuplicate(true);
            first->setDuplicate(true);
            change.addRows(DocumentChange::DuplicateMarks, i, i);
        }
        change.addRows(DocumentChange::DuplicateMarks, firstIndex, firstIndex);
    }
    // Any matching row leads to a report, even if its mark ends up as it was.
    if (!change.empty())
        report(change);
}

bool Document::hasDuplicateTransponders() const
{
    for (const auto& tp : rows_)
        if (tp->duplicate())
            return true;
    return false;
}

void Document::clearLists()
{
    // Resizing keeps the elements that remain, so each slot has to be emptied explicitly.
    for (auto& slot : slots_)
        slot.reset();
    // Brings the list back to its fixed length if it was longer or shorter at this point.
    slots_.resize(kSlotCount);
    channelCount_ = 0;
    rows_.clear();
    DocumentChange change;
    change.flags = DocumentChange::Reset | DocumentChange::ChannelCount;
    change.addSlots(DocumentChange::SlotStructure, 0, kSlotCount - 1);
    change.addRows(DocumentChange::TransponderStructure, 0, 0);
    report(change);
}

void Document::notifySettingsChanged()
{
    DocumentChange change;
    change.flags = DocumentChange::SystemSettings;
    report(change);
}

void Document::setFileName(std::string name)
{
    if (name == fileName_)
        return;
    fileName_ = std::move(name);
    DocumentChange change;
    change.flags = DocumentChange::FileName;
    report(change);
}

void Document::setModifiedFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    DocumentChange change;
    change.flags = DocumentChange::Modified;
    report(change);
}

void Document::setChannelsModified(bool on)
{
    setModifiedFlag(channelsModified_, on);
}

void Document::setTranspondersModified(bool on)
{
    setModifiedFlag(transpondersModified_, on);
}

void Document::setSettingsModified(bool on)
{
    setModifiedFlag(settingsModified_, on);
}

void Document::clearModified()
{
    // Each flag that flips is reported separately, so up to three reports go out unless an update
    // is open to merge them.
    setChannelsModified(false);
    setTranspondersModified(false);
    setSettingsModified(false);
}

void Document::beginUpdate()
{
    ++updateDepth_;
}

void Document::endUpdate()
{
    // An end without a matching begin is ignored, which keeps the depth from going negative.
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0 && !pending_.empty()) {
        // The pending change is copied and reset before the listener runs, so changes the listener
        // makes itself start from an empty record and aren't mixed with those being delivered.
        const DocumentChange change = pending_;
        pending_ = DocumentChange{};
        if (listener_)
            listener_(change);
    }
}

void Document::report(const DocumentChange& change)
{
    // Merging widens the ranges: edits to slots 3 and 10 arrive as 3 to 10, so the listener may be
    // told of slots in between that did not change.
    if (updateDepth_ > 0) {
        pending_.merge(change);
        return;
    }
    if (listener_)
        listener_(change);
}

} // namespace trq
