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

inline Channel::Record channelRecord(int number, const std::string& name, std::uint16_t sid = 1,
                                     std::uint32_t key = 0x00010002)
{
    Channel ch;
    ch.setNumber(static_cast<std::uint16_t>(number));
    ch.setName(name);
    ch.setSid(sid);
    ch.setKey(key);
    return ch.getRecord();
}

inline Transponder::Record transponderRecord(std::uint16_t nid, std::uint16_t tid,
                                             std::uint32_t freq = 0x01170000)
{
    Transponder tp;
    tp.setNid(nid);
    tp.setTid(tid);
    tp.setFreq(freq);
    return tp.getRecord();
}

class ImageFixture {
public:
    ImageFixture() : image_(kImageSize)
    {
        fillBlankImage(image_);
        writeImageHeader(image_);
        for (int e = 0; e < kDirectoryEntryCount; ++e)
            writeUnusedDirectoryEntry(image_, e);
    }

    // A directory entry without touching any block.
    void entry(int entry, std::uint16_t id, std::uint8_t blocks, std::uint16_t type, std::uint16_t first)
    {
        writeDirectoryEntry(image_, entry, id, blocks, type, first);
    }

    // A chain of consecutive blocks holding `data` (zero filled after it).
    void chain(int firstBlock, int blocks, const Bytes& data)
    {
        ChainWriter chain(image_, firstBlock, blocks);
        chain.fill(0, chain.capacity(), 0);
        chain.write(0, data);
        chain.finish();
    }

    // A channel group table at directory position `at` with the records packed from offset 0.
    void channelGroup(int at, int firstBlock, const std::vector<Channel::Record>& records,
                      int blocks = kChannelGroupBlockCount)
    {
        Bytes data;
        for (const auto& r : records)
            data.insert(data.end(), r.begin(), r.end());
        entry(at, static_cast<std::uint16_t>(kChannelGroupTableIdBase + at),
              static_cast<std::uint8_t>(blocks), kChannelGroupTableType,
              static_cast<std::uint16_t>(firstBlock));
        chain(firstBlock, blocks, data);
    }

    // A transponder table at directory position `at`: a 19-byte head, then the records.
    void transponderTable(int at, int firstBlock, const std::vector<Transponder::Record>& records,
                          int blocks = kTransponderTableBlockCount, std::uint16_t id = kTransponderTableId)
    {
        Bytes data(kTransponderTableHeadSize, 0);
        for (const auto& r : records)
            data.insert(data.end(), r.begin(), r.end());
        entry(at, id, static_cast<std::uint8_t>(blocks), kTransponderTableType,
              static_cast<std::uint16_t>(firstBlock));
        chain(firstBlock, blocks, data);
    }

    Bytes& bytes() { return image_; }

private:
    Bytes image_;
};

} // namespace trq::test
