// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Crafts settings images for the loader tests with the image library: a
// blank image with the header, then directory entries whose chains hold
// chosen records.

#include "image/chain.h"
#include "image/channel.h"
#include "image/layout.h"
#include "image/transponder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trq::test {

using Bytes = std::vector<std::uint8_t>;

inline TChannel::Record ChannelRecord(int number, const std::string& name, std::uint16_t sid = 1,
                                      std::uint32_t key = 0x00010002)
{
    TChannel ch;
    ch.SetNumber(static_cast<std::uint16_t>(number));
    ch.SetName(name);
    ch.SetSid(sid);
    ch.SetKey(key);
    return ch.GetRecord();
}

inline TTrq_tp::Record TransponderRecord(std::uint16_t nid, std::uint16_t tid,
                                         std::uint32_t freq = 0x01170000)
{
    TTrq_tp tp;
    tp.SetNid(nid);
    tp.SetTid(tid);
    tp.SetFreq(freq);
    return tp.GetRecord();
}

class ImageFixture {
public:
    ImageFixture() : image_(kImageSize)
    {
        FillBlankImage(image_);
        WriteImageHeader(image_);
        for (int e = 0; e < kDirectoryEntryCount; ++e)
            WriteUnusedDirectoryEntry(image_, e);
    }

    // A directory entry without touching any block.
    void Entry(int entry, std::uint16_t id, std::uint8_t blocks, std::uint16_t type, std::uint16_t first)
    {
        WriteDirectoryEntry(image_, entry, id, blocks, type, first);
    }

    // A chain of consecutive blocks holding `data` (zero filled after it).
    void Chain(int firstBlock, int blocks, const Bytes& data)
    {
        ChainWriter chain(image_, firstBlock, blocks);
        chain.fill(0, chain.capacity(), 0);
        chain.write(0, data);
        chain.finish();
    }

    // A channel group table at `entry` with the records packed from offset 0.
    void ChannelGroup(int entry, int firstBlock, const std::vector<TChannel::Record>& records,
                      int blocks = kChannelGroupBlockCount)
    {
        Bytes data;
        for (const auto& r : records)
            data.insert(data.end(), r.begin(), r.end());
        Entry(entry, static_cast<std::uint16_t>(kChannelGroupTableIdBase + entry),
              static_cast<std::uint8_t>(blocks), kChannelGroupTableType,
              static_cast<std::uint16_t>(firstBlock));
        Chain(firstBlock, blocks, data);
    }

    // A transponder table at `entry`: a 19-byte head, then the records.
    void TransponderTable(int entry, int firstBlock, const std::vector<TTrq_tp::Record>& records,
                          int blocks = kTransponderTableBlockCount, std::uint16_t id = kTransponderTableId)
    {
        Bytes data(kTransponderTableHeadSize, 0);
        for (const auto& r : records)
            data.insert(data.end(), r.begin(), r.end());
        Entry(entry, id, static_cast<std::uint8_t>(blocks), kTransponderTableType,
              static_cast<std::uint16_t>(firstBlock));
        Chain(firstBlock, blocks, data);
    }

    Bytes& bytes() { return image_; }

private:
    Bytes image_;
};

} // namespace trq::test
