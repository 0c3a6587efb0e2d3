// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the fuzz targets that work on a document: a small
// document built from fuzz bytes, a snapshot of its lists, and the rules
// every document keeps after any command.

#include "document/document.h"
#include "document/editor.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <vector>

namespace trq::fuzz {

// Fills an empty document with a few channels in slots 0-63 and a few
// transponders whose NID/TID keys come from a small set, so that channels
// find their transponders and keys repeat.
inline void fillDocument(FuzzedDataProvider& in, Document& doc)
{
    const int channels = in.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < channels && in.remaining_bytes() > 0; ++i) {
        const int slot = in.ConsumeIntegralInRange(0, 63);
        Channel::Record record{};
        const auto bytes = in.ConsumeBytes<std::uint8_t>(record.size());
        std::copy(bytes.begin(), bytes.end(), record.begin());
        record[0] = record[2] = 0;
        record[1] = static_cast<std::uint8_t>(record[1] & 3);
        record[3] = static_cast<std::uint8_t>(record[3] & 3);
        record[32] = 0x80;
        record[33] = 0x00;
        auto channel = std::make_unique<Channel>();
        channel->decode(record);
        channel->setNumber(static_cast<std::uint16_t>(slot + 1));
        doc.replaceChannel(slot, std::move(channel));
    }
    const int rows = in.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < rows && in.remaining_bytes() > 0; ++i) {
        Transponder::Record record{};
        const auto bytes = in.ConsumeBytes<std::uint8_t>(record.size());
        std::copy(bytes.begin(), bytes.end(), record.begin());
        record[0] = Transponder::kMarker;
        record[11] = record[13] = 0;
        record[12] = static_cast<std::uint8_t>(record[12] & 3);
        record[14] = static_cast<std::uint8_t>(record[14] & 3);
        auto tp = std::make_unique<Transponder>();
        tp->decode(record);
        doc.appendTransponder(std::move(tp));
    }
    for (int r = 0; r < doc.transponderCount(); ++r)
        doc.recheckDuplicateTransponders(doc.transponderAt(r).key(), -1);
    doc.clearModified();
}

// The lists as records, duplicate marks included.
struct ListsSnapshot {
    std::vector<std::pair<int, Channel::Record>> channels;  // slot, record
    std::vector<std::pair<Transponder::Record, bool>> rows; // record, duplicate mark
    int slotCount = 0;
    int channelCount = 0;

    friend bool operator==(const ListsSnapshot&, const ListsSnapshot&) = default;
};

inline ListsSnapshot Snapshot(const Document& doc)
{
    ListsSnapshot s;
    s.slotCount = doc.slotCount();
    s.channelCount = doc.channelCount();
    for (int i = 0; i < doc.slotCount(); ++i)
        if (const Channel* ch = doc.channelAt(i))
            s.channels.emplace_back(i, ch->getRecord());
    for (int r = 0; r < doc.transponderCount(); ++r)
        s.rows.emplace_back(doc.transponderAt(r).getRecord(), doc.transponderAt(r).duplicate());
    return s;
}

// Channel records without the bytes a copy rewrites (group, sequence).
inline ListsSnapshot withoutPositions(ListsSnapshot s)
{
    for (auto& [slot, record] : s.channels) {
        record[10] = record[11] = 0;
        record[31] = 0;
    }
    return s;
}

// The rules every document and editor keep between commands.
inline void checkInvariants(const Editor& editor)
{
    const Document& doc = editor.doc();
    // 999 slots; each channel's record number is its slot number (1-999).
    FUZZ_CHECK(doc.slotCount() == kSlotCount);
    int channels = 0;
    for (int i = 0; i < doc.slotCount(); ++i) {
        if (const Channel* ch = doc.channelAt(i)) {
            ++channels;
            FUZZ_CHECK(ch->number() == i + 1);
        }
    }
    FUZZ_CHECK(doc.channelCount() == channels);
    // A row is marked duplicate exactly when another row has its key.
    std::map<std::uint32_t, int> keys;
    for (int r = 0; r < doc.transponderCount(); ++r)
        ++keys[doc.transponderAt(r).key()];
    for (int r = 0; r < doc.transponderCount(); ++r)
        FUZZ_CHECK(doc.transponderAt(r).duplicate() == (keys[doc.transponderAt(r).key()] > 1));
    // Both selections cover their lists item for item (rows numbered 1-n);
    // a focused item is one of them.
    FUZZ_CHECK(editor.slotSelection().count() == doc.slotCount());
    FUZZ_CHECK(editor.rowSelection().count() == doc.transponderCount());
    FUZZ_CHECK(editor.slotSelection().focused() >= -1 && editor.slotSelection().focused() < doc.slotCount());
    FUZZ_CHECK(editor.rowSelection().focused() >= -1 &&
               editor.rowSelection().focused() < doc.transponderCount());
    FUZZ_CHECK(editor.currentTransponderIndex() >= -1 &&
               editor.currentTransponderIndex() < doc.transponderCount());
    FUZZ_CHECK(editor.currentChannelNumber() >= 1 && editor.currentChannelNumber() <= kSlotCount);
}

} // namespace trq::fuzz
