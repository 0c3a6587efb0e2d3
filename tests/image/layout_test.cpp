// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/crc.h"
#include "image/layout.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Image = std::vector<std::uint8_t>;

// Checks where the parts of an image lie and how their bytes are written: header, directory,
// blocks and version tag follow each other without gaps up to the image size. The tests start from
// a blank image, write one part and compare raw bytes or read the part back. Multi-byte numbers
// are stored high byte first, and an index outside the directory or the blocks throws.
TEST(Layout, RegionsAddUp)
{
    EXPECT_EQ(kHeaderOffset + kHeaderSize, kDirectoryOffset);
    EXPECT_EQ(kDirectoryOffset + kDirectoryEntrySize * kDirectoryEntryCount, kBlocksOffset);
    EXPECT_EQ(blockOffset(kBlockCount), kVersionTagOffset);
    // Blocks are numbered 0 to 243. The limit lets a chain position reach the start of the last
    // block but not the offset just after it.
    EXPECT_LE(blockOffset(243), kChainPositionLimit);
    EXPECT_GT(blockOffset(244), kChainPositionLimit);
    EXPECT_EQ(kVersionTagOffset + kVersionTag.size(), kImageSize);
}

TEST(Layout, BlankImageHeaderAndVersionTag)
{
    // The 0x55 filling shows that blanking overwrites every byte, both the zero area and the 0xFF
    // area.
    Image img(kImageSize, 0x55);
    fillBlankImage(img);
    EXPECT_TRUE(std::all_of(img.begin(), img.begin() + 268, [](auto b) { return b == 0x00; }));
    EXPECT_TRUE(std::all_of(img.begin() + 268, img.end(), [](auto b) { return b == 0xFF; }));
    EXPECT_FALSE(hasImageSizeAndSignature(img));

    writeImageHeader(img);
    const Image header(img.begin() + 268, img.begin() + 284);
    EXPECT_EQ(header, (Image{0x34, 0x47, 0x00, 0x03, 0x00, 0x1A, 0x00, 0xF4, 0x01, 0x14, 0x00, 0x00, 0x00,
                             0x00, 0x3B, 0x80}));
    EXPECT_TRUE(hasImageSizeAndSignature(img));

    writeVersionTag(img);
    EXPECT_EQ(std::string(img.end() - 16, img.end()), "TRQEdit v. 1.4.0");
    EXPECT_EQ(img[kVersionTagOffset - 1], 0xFF); // block 243's last byte is untouched

    Image shortImg(kImageSize - 1, 0);
    EXPECT_FALSE(hasImageSizeAndSignature(shortImg));
    EXPECT_THROW(writeImageHeader(shortImg), std::invalid_argument);
}

TEST(Layout, DirectoryEntriesWriteAndRead)
{
    Image img(kImageSize);
    fillBlankImage(img);
    // The ten bytes are the table id (00 01), block count (05), used flag (01), table type (00
    // 07), first block (00 01) and then the CRC over those eight.
    writeDirectoryEntry(img, 0, kSystemTableId, 5, kSystemTableType, 1);
    const Image e0(img.begin() + 284, img.begin() + 294);
    EXPECT_EQ(Image(e0.begin(), e0.begin() + 8), (Image{0x00, 0x01, 0x05, 0x01, 0x00, 0x07, 0x00, 0x01}));
    EXPECT_TRUE(imageCrc16Ok(e0));

    writeDirectoryEntry(img, 3, kChannelGroupTableIdBase + 1, 8, kChannelGroupTableType,
                        channelGroupFirstBlock(1));
    const DirectoryEntry e = readDirectoryEntry(img, 3);
    EXPECT_EQ(e.tableId, 5);
    EXPECT_EQ(e.blockCount, 8);
    EXPECT_EQ(e.used, 1);
    EXPECT_EQ(e.tableType, 4);
    EXPECT_EQ(e.firstBlock, 56);
    EXPECT_EQ(e.crc, computeImageCrc16(std::span(img).subspan(directoryEntryOffset(3), 10)));

    writeUnusedDirectoryEntry(img, 3);
    EXPECT_TRUE(std::equal(kUnusedEntryBytes.begin(), kUnusedEntryBytes.end(),
                           img.begin() + directoryEntryOffset(3)));
    EXPECT_EQ(readDirectoryEntry(img, 3).blockCount, 0);

    EXPECT_THROW(readDirectoryEntry(img, 26), std::out_of_range);
    EXPECT_THROW(writeUnusedDirectoryEntry(img, -1), std::out_of_range);
}

TEST(Layout, DirectoryEntryLowBytes)
{
    Image img(kImageSize);
    fillBlankImage(img);
    // The values exceed one byte so that the low-byte getters have something to cut: 0x0110 gives
    // 0x10.
    writeDirectoryEntry(img, 1, 0x0103, 20, 0x0201, 0x0110);
    const DirectoryEntry e = readDirectoryEntry(img, 1);
    EXPECT_EQ(e.tableIdLow(), 3);
    EXPECT_EQ(e.tableTypeLow(), 1);
    EXPECT_EQ(e.firstBlockLow(), 0x10);
}

TEST(Layout, BlockLinksAndCrc)
{
    Image img(kImageSize);
    fillBlankImage(img);
    setBlockLink(img, 243, 0x0012);
    EXPECT_EQ(blockLink(img, 243), 0x0012);
    EXPECT_EQ(img[blockOffset(243) + 128], 0x00);
    EXPECT_EQ(img[blockOffset(243) + 129], 0x12);
    // The link at bytes 128 and 129 lies inside the checksummed range, so the CRC has to be
    // updated after the link is set.
    updateBlockCrc(img, 243);
    EXPECT_TRUE(imageCrc16Ok(blockBytes(std::span<const std::uint8_t>(img), 243)));
    EXPECT_THROW(blockBytes(std::span<std::uint8_t>(img), 244), std::out_of_range);
}

} // namespace
} // namespace trq
