// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/chain.h"
#include "image/crc.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace trq {
namespace {

using Image = std::vector<std::uint8_t>;

// A blank image whose blocks hold their own number in every data byte.
Image numberedImage()
{
    Image img(kImageSize);
    fillBlankImage(img);
    // Only the data bytes are overwritten, so links and CRCs keep their blank values. The number
    // in the data tells a test which block a byte was read from; the last block is 243, so it fits
    // in one byte.
    for (int n = 0; n < kBlockCount; ++n)
        std::fill_n(img.begin() + static_cast<std::ptrdiff_t>(blockOffset(n)), kBlockDataSize,
                    static_cast<std::uint8_t>(n));
    return img;
}

void link(Image& img, int from, std::uint16_t to)
{
    setBlockLink(img, from, to);
}

TEST(readChain, FollowsLinksInChainOrder)
{
    Image img = numberedImage();
    link(img, 10, 3);
    link(img, 3, 200);
    link(img, 200, 0xFFFF);
    const auto data = readChain(img, 3, 10);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 3 * kBlockDataSize);
    // The data must come in link order 10, 3, 200 and not in block order. Each block gives 128
    // bytes, so index 127 is the last byte of the first block and 128 the first byte of the
    // second.
    EXPECT_EQ((*data)[0], 10);
    EXPECT_EQ((*data)[127], 10);
    EXPECT_EQ((*data)[128], 3);
    EXPECT_EQ((*data)[256], 200);
    EXPECT_EQ((*data)[383], 200);
}

// One chain to read: the links are set on a numbered image, and ok tells whether the read gives
// data.
struct ChainCase {
    const char* name;
    unsigned count;
    unsigned first;
    std::vector<std::pair<int, std::uint16_t>> links;
    bool ok;
};

class ReadChainRules : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ReadChainRules, Outcome)
{
    const ChainCase& c = GetParam();
    Image img = numberedImage();
    for (auto [from, to] : c.links)
        link(img, from, to);
    const auto data = readChain(img, c.count, c.first);
    EXPECT_EQ(data.has_value(), c.ok);
    if (data) {
        EXPECT_EQ(data->size(), c.count * kBlockDataSize);
    }
}

// Only the low byte of a block number counts: 0x0105 means block 5 and 0x1211 leads to block 17.
// 0x00F4 is 244, one past the last block. With a count of 0 the first block is not examined, and a
// loop is harmless because the count ends the read. An end link is an error only when more blocks
// are still wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadChainRules,
    ::testing::Values(ChainCase{"ZeroBlocks", 0, 250, {}, true},
                      ChainCase{"LastBlockUsable", 1, 243, {}, true},
                      ChainCase{"FirstBlock244Fails", 1, 244, {}, false},
                      ChainCase{"FirstBlock255Fails", 1, 255, {}, false},
                      ChainCase{"FirstBlockHighByteIgnored", 1, 0x0105, {}, true},
                      ChainCase{"EndBeforeCountFails", 3, 16, {{16, 17}, {17, 0xFFFF}}, false},
                      ChainCase{"EndExactlyAtCount", 2, 16, {{16, 17}, {17, 0xFFFF}}, true},
                      ChainCase{"LastLinkNotExamined", 1, 16, {{16, 0xFFFF}}, true},
                      ChainCase{"LinkHighByteIgnored", 2, 16, {{16, 0x1211}}, true},
                      ChainCase{"LinkPastAreaFails", 2, 16, {{16, 0x00F4}}, false},
                      ChainCase{"LoopIsReadAsGiven", 4, 7, {{7, 7}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(readChain, EntryChainUsesCountAndFirstBlock)
{
    Image img = numberedImage();
    writeDirectoryEntry(img, 0, kSystemTableId, 2, kSystemTableType, 0x0101); // first block low byte = 1
    link(img, 1, 9);
    const auto data = readEntryChain(img, 0);
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)[0], 1);
    EXPECT_EQ((*data)[128], 9);
}

TEST(readChain, ShortBufferIsRejected)
{
    Image img(100);
    // A buffer of the wrong size throws, while a bad chain in a proper image gives an empty
    // result.
    EXPECT_THROW(readChain(img, 1, 0), std::invalid_argument);
}

TEST(ChainWriter, RecordsCrossBlockBoundariesAndReadBack)
{
    Image img(kImageSize);
    fillBlankImage(img);
    // Three blocks from 16 on, with 128 data bytes each, give the capacity of 384. Positions
    // passed to the writer count data bytes only and skip links and CRCs.
    ChainWriter w(img, 16, 3);
    EXPECT_EQ(w.capacity(), 384u);
    std::vector<std::uint8_t> rec(17);
    std::iota(rec.begin(), rec.end(), 1);
    ASSERT_TRUE(w.write(120, rec)); // bytes 120-127 in block 16, 0-8 in block 17
    EXPECT_EQ(img[blockOffset(16) + 127], 8);
    EXPECT_EQ(img[blockOffset(16) + 128], 0xFF); // link untouched by data
    EXPECT_EQ(img[blockOffset(17) + 0], 9);
    EXPECT_EQ(img[blockOffset(17) + 8], 17);
    EXPECT_EQ(w.imageOffset(128), blockOffset(17));

    // 380 + 17 = 397 is past 384. The write is refused as a whole: position 380 is byte 124 of
    // block 18, and it keeps its blank value.
    EXPECT_FALSE(w.write(380, rec)); // would pass the chain end
    EXPECT_EQ(img[blockOffset(18) + 124], 0xFF);

    // Unlike write(), fill() shortens the range, here to positions 300 to 383, and leaves the link
    // after the last data byte alone.
    w.fill(300, 1000, 0x00); // clipped at the chain end
    EXPECT_EQ(img[blockOffset(18) + 127], 0x00);
    EXPECT_EQ(img[blockOffset(18) + 128], 0xFF);

    // Links and CRCs are checked only after this call, which joins 16 to 17 to 18 and ends the
    // chain with 0xFFFF.
    w.finish();
    EXPECT_EQ(blockLink(img, 16), 17);
    EXPECT_EQ(blockLink(img, 17), 18);
    EXPECT_EQ(blockLink(img, 18), 0xFFFF);
    for (int n = 16; n <= 18; ++n)
        EXPECT_TRUE(imageCrc16Ok(blockBytes(std::span<const std::uint8_t>(img), n)));

    const auto data = readChain(img, 3, 16);
    ASSERT_TRUE(data);
    EXPECT_TRUE(std::equal(rec.begin(), rec.end(), data->begin() + 120));
}

TEST(ChainWriter, RejectsBlocksOutsideTheArea)
{
    Image img(kImageSize);
    // Five blocks from 240 would need block 244. Eight blocks from 236 end exactly at 243, the
    // last one.
    EXPECT_THROW(ChainWriter(img, 240, 5), std::out_of_range);
    EXPECT_THROW(ChainWriter(img, -1, 1), std::out_of_range);
    EXPECT_NO_THROW(ChainWriter(img, 236, 8));
}

} // namespace
} // namespace trq
