// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/crc.h"
#include "image/layout.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace trq {
namespace {

// Pins down the two image checksums, a table-driven 16-bit CRC and a 32-bit one, with known byte
// strings. Both are stored high byte first in the last bytes of their record, and those bytes are
// left out of the sum. The 16-bit functions therefore take the whole record, while crc32Mpeg2 is
// given the data alone.
TEST(ImageCrc16, TableEntries)
{
    const auto& t = imageCrc16Table();
    EXPECT_EQ(t[0], 0x0000);
    EXPECT_EQ(t[1], 0xC0C1);
    EXPECT_EQ(t[2], 0xC181);
    EXPECT_EQ(t[128], 0xA001);
    EXPECT_EQ(t[255], 0x4040);
}

TEST(ImageCrc16, CheckValuesOfHeaderAndUnusedEntry)
{
    EXPECT_EQ(computeImageCrc16(kHeaderBytes), 0x3B80);
    EXPECT_EQ(computeImageCrc16(kUnusedEntryBytes), 0xD301);
    EXPECT_TRUE(imageCrc16Ok(kHeaderBytes));
    EXPECT_TRUE(imageCrc16Ok(kUnusedEntryBytes));
}

// The record ends in 12 34, a wrong checksum, yet the result is the same 3B80 as for the finished
// header.
TEST(ImageCrc16, IgnoresTheStoredChecksumBytesAndStoresBigEndian)
{
    std::vector<std::uint8_t> rec = {0x34, 0x47, 0x00, 0x03, 0x00, 0x1A, 0x00, 0xF4,
                                     0x01, 0x14, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34};
    EXPECT_EQ(computeImageCrc16(rec), 0x3B80);
    EXPECT_FALSE(imageCrc16Ok(rec));
    storeImageCrc16(rec);
    EXPECT_EQ(rec[14], 0x3B);
    EXPECT_EQ(rec[15], 0x80);
    EXPECT_EQ(storedImageCrc16(rec), 0x3B80);
}

TEST(ImageCrc16, EveryDataByteOfABlockMatters)
{
    std::vector<std::uint8_t> block(kBlockSize, 0x5A);
    storeImageCrc16(block);
    // The loop stops before the two checksum bytes, and each pass flips one bit in a fresh copy so
    // that flips do not add up.
    for (std::size_t i = 0; i < kBlockSize - 2; ++i) {
        auto changed = block;
        changed[i] ^= 0x01;
        EXPECT_FALSE(imageCrc16Ok(changed)) << "byte " << i;
    }
}

// A block still filled with 0xFF therefore does not pass its own check, because its stored value
// reads FFFF.
TEST(ImageCrc16, BlockOfFFGivesZero)
{
    // An unused block (all 0xFF) gets the checksum 00 00 when recomputed.
    std::vector<std::uint8_t> block(kBlockSize, 0xFF);
    EXPECT_EQ(computeImageCrc16(block), 0x0000);
}

// One byte cannot hold the two checksum bytes.
TEST(ImageCrc16, TooShortRecordIsRejected)
{
    std::vector<std::uint8_t> one = {0x00};
    EXPECT_THROW(computeImageCrc16(one), std::invalid_argument);
}

TEST(crc32Mpeg2, CheckValueAndStorage)
{
    constexpr std::string_view kText = "123456789";
    EXPECT_EQ(crc32Mpeg2(std::span(reinterpret_cast<const std::uint8_t*>(kText.data()), kText.size())),
              0x0376E6E7U);
    // Empty input returns the starting value unchanged, so no final inversion is applied.
    EXPECT_EQ(crc32Mpeg2({}), 0xFFFFFFFFU);

    // The default base channel record: 21 data bytes, then AC 65 36 06.
    std::vector<std::uint8_t> rec = {0x01, 0x08, 0x92, 0x00, 0x00, 0x27, 0x50, 0x00, 0x03,
                                     0x00, 0x00, 0x01, 0x01, 0x00, 0x94, 0xC5, 0xF0, 0x00,
                                     0xA1, 0xBE, 0x40, 0,    0,    0,    0};
    storeCrc32(rec);
    EXPECT_EQ(rec[21], 0xAC);
    EXPECT_EQ(rec[22], 0x65);
    EXPECT_EQ(rec[23], 0x36);
    EXPECT_EQ(rec[24], 0x06);
    EXPECT_EQ(storedCrc32(rec), 0xAC653606U);
}

} // namespace
} // namespace trq
