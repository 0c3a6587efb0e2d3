// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include <stdexcept>
#include <string>

namespace trq {

SlotIcon SlotIconFor(const TChannel* channel)
{
    if (channel == nullptr)
        return SlotIcon::Empty;
    if (channel->Sid() == 0)
        return SlotIcon::NoSid;
    return channel->IsRadio() ? SlotIcon::Radio : SlotIcon::Tv;
}

Document::Document() : slots_(kSlotCount) {}

Document::~Document() = default;

void Document::CheckSlot(int index) const
{
    if (index < 0 || index >= SlotCount())
        throw std::out_of_range("slot index " + std::to_string(index));
}

void Document::CheckRow(int row) const
{
    if (row < 0 || row >= TransponderCount())
        throw std::out_of_range("transponder row " + std::to_string(row));
}

const TChannel* Document::ChannelAt(int index) const
{
    CheckSlot(index);
    return slots_[static_cast<std::size_t>(index)].get();
}

TChannel* Document::ChannelAt(int index)
{
    CheckSlot(index);
    return slots_[static_cast<std::size_t>(index)].get();
}

std::unique_ptr<TChannel> Document::ReplaceChannel(int index, std::unique_ptr<TChannel> channel)
{
    CheckSlot(index);
    auto& slot = slots_[static_cast<std::size_t>(index)];
    const int before = channelCount_;
    channelCount_ += (channel ? 1 : 0) - (slot ? 1 : 0);
    std::swap(slot, channel);
    DocumentChange change;
    change.AddSlots(DocumentChange::SlotContent, index, index);
    if (before != channelCount_)
        change.flags |= DocumentChange::ChannelCount;
    Report(change);
    return channel;
}

std::unique_ptr<TChannel> Document::TakeChannel(int index)
{
    return ReplaceChannel(index, nullptr);
}

void Document::InsertSlot(int index, std::unique_ptr<TChannel> channel)
{
    if (index < 0 || index > SlotCount())
        throw std::out_of_range("slot insert position " + std::to_string(index));
    DocumentChange change;
    if (channel) {
        ++channelCount_;
        change.flags |= DocumentChange::ChannelCount;
    }
    slots_.insert(slots_.begin() + index, std::move(channel));
    change.AddSlots(DocumentChange::SlotStructure, index, SlotCount() - 1);
    Report(change);
}

std::unique_ptr<TChannel> Document::RemoveSlot(int index)
{
    CheckSlot(index);
    std::unique_ptr<TChannel> channel = std::move(slots_[static_cast<std::size_t>(index)]);
    slots_.erase(slots_.begin() + index);
    DocumentChange change;
    if (channel) {
        --channelCount_;
        change.flags |= DocumentChange::ChannelCount;
    }
    change.AddSlots(DocumentChange::SlotStructure, index, SlotCount());
    Report(change);
    return channel;
}

void Document::RenumberSlots()
{
    DocumentChange change;
    for (int i = 0; i < SlotCount(); ++i) {
        TChannel* channel = slots_[static_cast<std::size_t>(i)].get();
        if (channel != nullptr && channel->Number() != i + 1) {
            channel->SetNumber(static_cast<std::uint16_t>(i + 1));
            change.AddSlots(DocumentChange::SlotContent, i, i);
        }
    }
    if (!change.Empty())
        Report(change);
}

std::string Document::SlotCaption(int index) const
{
    const TChannel* channel = ChannelAt(index);
    std::string caption = std::to_string(index + 1);
    if (channel != nullptr)
        caption += " - " + channel->Name();
    return caption;
}

const TTrq_tp& Document::TransponderAt(int row) const
{
    CheckRow(row);
    return *rows_[static_cast<std::size_t>(row)];
}

TTrq_tp& Document::TransponderAt(int row)
{
    CheckRow(row);
    return *rows_[static_cast<std::size_t>(row)];
}

int Document::FindTransponderRow(std::uint32_t key) const
{
    for (int i = 0; i < TransponderCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)]->Key() == key)
            return i;
    return -1;
}

void Document::InsertTransponder(int row, std::unique_ptr<TTrq_tp> transponder)
{
    if (!transponder)
        throw std::invalid_argument("a transponder row needs a transponder");
    if (row < 0 || row > TransponderCount())
        throw std::out_of_range("transponder insert position " + std::to_string(row));
    rows_.insert(rows_.begin() + row, std::move(transponder));
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderStructure, row, TransponderCount() - 1);
    Report(change);
}

void Document::AppendTransponder(std::unique_ptr<TTrq_tp> transponder)
{
    InsertTransponder(TransponderCount(), std::move(transponder));
}

std::unique_ptr<TTrq_tp> Document::RemoveTransponder(int row)
{
    CheckRow(row);
    std::unique_ptr<TTrq_tp> transponder = std::move(rows_[static_cast<std::size_t>(row)]);
    rows_.erase(rows_.begin() + row);
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderStructure, row, TransponderCount());
    Report(change);
    return transponder;
}

std::unique_ptr<TTrq_tp> Document::ReplaceTransponder(int row, std::unique_ptr<TTrq_tp> transponder)
{
    if (!transponder)
        throw std::invalid_argument("a transponder row needs a transponder");
    CheckRow(row);
    std::swap(rows_[static_cast<std::size_t>(row)], transponder);
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderContent, row, row);
    Report(change);
    return transponder;
}

bool Document::MarkDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    bool found = false;
    DocumentChange change;
    for (int i = 0; i < TransponderCount(); ++i) {
        TTrq_tp& tp = *rows_[static_cast<std::size_t>(i)];
        if (i == exceptIndex || tp.Key() != key)
            continue;
        found = true;
        if (!tp.Duplicate()) {
            tp.SetDuplicate(true);
            change.AddRows(DocumentChange::DuplicateMarks, i, i);
        }
    }
    // The caller stores the result in the row at exceptIndex; report it too.
    if (exceptIndex >= 0 && exceptIndex < TransponderCount())
        change.AddRows(DocumentChange::DuplicateMarks, exceptIndex, exceptIndex);
    if (!change.Empty())
        Report(change);
    return found;
}

void Document::RecheckDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    TTrq_tp* first = nullptr;
    int firstIndex = -1;
    DocumentChange change;
    for (int i = 0; i < TransponderCount(); ++i) {
        TTrq_tp& tp = *rows_[static_cast<std::size_t>(i)];
        if (i == exceptIndex || tp.Key() != key)
            continue;
        if (first == nullptr) {
            first = &tp;
            firstIndex = i;
            first->SetDuplicate(false);
        } else {
            tp.SetDuplicate(true);
            first->SetDuplicate(true);
            change.AddRows(DocumentChange::DuplicateMarks, i, i);
        }
        change.AddRows(DocumentChange::DuplicateMarks, firstIndex, firstIndex);
    }
    if (!change.Empty())
        Report(change);
}

bool Document::HasDuplicateTransponders() const
{
    for (const auto& tp : rows_)
        if (tp->Duplicate())
            return true;
    return false;
}

void Document::ClearLists()
{
    for (auto& slot : slots_)
        slot.reset();
    slots_.resize(kSlotCount);
    channelCount_ = 0;
    rows_.clear();
    DocumentChange change;
    change.flags = DocumentChange::Reset | DocumentChange::ChannelCount;
    change.AddSlots(DocumentChange::SlotStructure, 0, kSlotCount - 1);
    change.AddRows(DocumentChange::TransponderStructure, 0, 0);
    Report(change);
}

void Document::NotifySettingsChanged()
{
    DocumentChange change;
    change.flags = DocumentChange::SystemSettings;
    Report(change);
}

void Document::SetFileName(std::string name)
{
    if (name == fileName_)
        return;
    fileName_ = std::move(name);
    DocumentChange change;
    change.flags = DocumentChange::FileName;
    Report(change);
}

void Document::SetModifiedFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    DocumentChange change;
    change.flags = DocumentChange::Modified;
    Report(change);
}

void Document::SetChannelsModified(bool on)
{
    SetModifiedFlag(channelsModified_, on);
}

void Document::SetTranspondersModified(bool on)
{
    SetModifiedFlag(transpondersModified_, on);
}

void Document::SetSettingsModified(bool on)
{
    SetModifiedFlag(settingsModified_, on);
}

void Document::ClearModified()
{
    SetChannelsModified(false);
    SetTranspondersModified(false);
    SetSettingsModified(false);
}

void Document::BeginUpdate()
{
    ++updateDepth_;
}

void Document::EndUpdate()
{
    if (updateDepth_ == 0)
        return;
    if (--updateDepth_ == 0 && !pending_.Empty()) {
        const DocumentChange change = pending_;
        pending_ = DocumentChange{};
        if (listener_)
            listener_(change);
    }
}

void Document::Report(const DocumentChange& change)
{
    if (updateDepth_ > 0) {
        pending_.Merge(change);
        return;
    }
    if (listener_)
        listener_(change);
}

} // namespace trq
