// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/chain.h"
#include "image/checksum.h"
#include "image/crc.h"
#include "image/system_settings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Image = std::vector<std::uint8_t>;
using Kind = ChecksumProblem::Kind;

// A small image as the editor writes it: header, directory with the system
// settings table, a transponder table (3 blocks here) and one channel group,
// the base channel block and the version tag.
Image MadeImage()
{
    Image img(kImageSize);
    FillBlankImage(img);
    WriteImageHeader(img);
    for (int k = 0; k < kDirectoryEntryCount; ++k)
        WriteUnusedDirectoryEntry(img, k);
    WriteDirectoryEntry(img, 0, kSystemTableId, 5, kSystemTableType, 1);
    WriteDirectoryEntry(img, 1, kTransponderTableId, 3, kTransponderTableType, 16);
    WriteDirectoryEntry(img, 2, kChannelGroupTableIdBase, 8, kChannelGroupTableType, 40);
    ChainWriter tps(img, 16, 3);
    tps.fill(0, tps.capacity(), 0x00);
    tps.finish();
    ChainWriter group(img, 40, 8);
    group.fill(0, group.capacity(), 0x11);
    group.finish();
    SystemSettings s;
    EXPECT_EQ(WriteSystemSettings(s, img, false, [](int) { return true; }), std::nullopt);
    return img;
}

std::vector<std::pair<Kind, int>> Summary(const std::vector<ChecksumProblem>& problems)
{
    std::vector<std::pair<Kind, int>> out;
    for (const auto& p : problems)
        out.emplace_back(p.kind, p.index);
    return out;
}

TEST(VerifyChecksums, WrittenImageIsClean)
{
    EXPECT_TRUE(VerifyChecksums(MadeImage()).empty());
}

TEST(VerifyChecksums, ReportsEachDamagedRecord)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<std::pair<Kind, int>> expected;
    };
    const Case cases[] = {
        {"HeaderByte", 276, {{Kind::HeaderCrc, 0}}},
        {"HeaderCrc", 283, {{Kind::HeaderCrc, 0}}},
        {"UsedEntry", DirectoryEntryOffset(2) + 3, {{Kind::DirectoryEntryCrc, 2}}},
        {"UnusedEntryIgnored", DirectoryEntryOffset(7) + 4, {}},
        {"ChainBlockData", BlockOffset(17) + 5, {{Kind::BlockCrc, 17}}},
        {"GroupBlockCrc", BlockOffset(47) + 131, {{Kind::BlockCrc, 47}}},
        {"SystemTableBlock", BlockOffset(3) + 100, {{Kind::BlockCrc, 3}}},
        {"UnusedBlockIgnored", BlockOffset(100) + 7, {}},
        {"BaseRecord1", BlockOffset(0) + 2, {{Kind::BaseChannelCrc32, 0}, {Kind::BlockCrc, 0}}},
        {"BaseRecord2Crc", BlockOffset(0) + 49, {{Kind::BaseChannelCrc32, 1}, {Kind::BlockCrc, 0}}},
        {"BaseRecord3Filled", BlockOffset(0) + 60, {{Kind::BaseChannelCrc32, 2}, {Kind::BlockCrc, 0}}},
        {"BaseBlockTail", BlockOffset(0) + 100, {{Kind::BlockCrc, 0}}},
    };
    for (const Case& c : cases) {
        Image img = MadeImage();
        img[c.offset] ^= 0x01;
        const auto problems = VerifyChecksums(img);
        EXPECT_EQ(Summary(problems), c.expected) << c.name;
        for (const auto& p : problems) {
            EXPECT_NE(p.stored, p.expected) << c.name;
            EXPECT_FALSE(p.description.empty()) << c.name;
        }
    }
}

TEST(VerifyChecksums, DescriptionNamesTheRecordAndValues)
{
    Image img = MadeImage();
    img[BlockOffset(17) + 130] = 0x12;
    img[BlockOffset(17) + 131] = 0x34;
    const auto problems = VerifyChecksums(img);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].stored, 0x1234u);
    EXPECT_EQ(problems[0].description.rfind("block 17: CRC-16 is 1234, should be ", 0), 0u)
        << problems[0].description;
}

TEST(VerifyChecksums, FollowsTheLinksOfAChain)
{
    // A chain placed elsewhere is checked where its links lead, with a correct
    // entry and blocks; damaging a block of it is found.
    Image img = MadeImage();
    WriteDirectoryEntry(img, 1, kTransponderTableId, 2, kTransponderTableType, 200);
    SetBlockLink(img, 200, 120);
    UpdateBlockCrc(img, 200);
    SetBlockLink(img, 120, 0xFFFF);
    UpdateBlockCrc(img, 120);
    EXPECT_TRUE(VerifyChecksums(img).empty());
    img[BlockOffset(120) + 1] = 0x00;
    EXPECT_EQ(Summary(VerifyChecksums(img)), (std::vector<std::pair<Kind, int>>{{Kind::BlockCrc, 120}}));
}

TEST(VerifyChecksums, ReportsABrokenChain)
{
    Image img = MadeImage();
    WriteDirectoryEntry(img, 1, kTransponderTableId, 4, kTransponderTableType, 16); // chain holds only 3
    const auto problems = VerifyChecksums(img);
    ASSERT_EQ(Summary(problems), (std::vector<std::pair<Kind, int>>{{Kind::BrokenChain, 1}}));
    EXPECT_EQ(problems[0].stored, 255u);
}

TEST(VerifyChecksums, WrongSizeIsRejected)
{
    Image img(kImageSize + 1);
    EXPECT_THROW(VerifyChecksums(img), std::invalid_argument);
}

TEST(RecalculateChecksums, OnAWrittenImageChangesOnlyTheExpectedBytes)
{
    const Image before = MadeImage();
    Image after = before;
    RecalculateChecksums(after);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kImageSize; ++i)
        if (before[i] != after[i])
            changed.push_back(i);

    // Unused blocks: FF FF -> 00 00. Block 0: record 3's CRC-32 and the block CRC-16.
    std::vector<std::size_t> expected;
    const std::size_t b0 = BlockOffset(0);
    for (std::size_t i = b0 + 86; i < b0 + 90; ++i)
        expected.push_back(i);
    expected.push_back(b0 + 130);
    expected.push_back(b0 + 131);
    for (int n = 1; n < kBlockCount; ++n) {
        const bool used = (n >= 1 && n <= 5) || (n >= 16 && n <= 18) || (n >= 40 && n <= 47);
        if (!used) {
            expected.push_back(BlockOffset(n) + 130);
            expected.push_back(BlockOffset(n) + 131);
        }
    }
    std::vector<std::size_t> differing;
    for (std::size_t i : expected)
        if (before[i] != after[i])
            differing.push_back(i);
    // Block 0's CRC-16 may by chance keep a byte; every other expected byte must change.
    EXPECT_EQ(changed, differing);
    for (int n = 1; n < kBlockCount; ++n) {
        const std::size_t at = BlockOffset(n) + 130;
        if (before[at] == 0xFF && before[at + 1] == 0xFF && before[at - 1] == 0xFF) {
            EXPECT_EQ(after[at], 0x00) << n;
            EXPECT_EQ(after[at + 1], 0x00) << n;
        }
    }
    const auto rec3 = std::span<const std::uint8_t>(after).subspan(b0 + 50, 40);
    EXPECT_EQ(StoredCrc32(rec3), Crc32Mpeg2(rec3.first(36)));
    EXPECT_TRUE(VerifyChecksums(after).empty());
}

TEST(RecalculateChecksums, RepairsDamageButNotTheHeader)
{
    Image img = MadeImage();
    img[BlockOffset(41) + 10] = 'Z';         // a channel name byte changed by hand
    img[DirectoryEntryOffset(0) + 3] = 0x02; // entry 0 byte 3
    img[BlockOffset(0) + 1] = 0x10;          // base channel record 1
    img[kHeaderOffset + 15] = 0x00;          // header CRC
    img[kSignatureOffset] = 'X';             // signature is not tested
    RecalculateChecksums(img);
    const auto problems = VerifyChecksums(img);
    ASSERT_EQ(Summary(problems), (std::vector<std::pair<Kind, int>>{{Kind::HeaderCrc, 0}}));
    EXPECT_EQ(img[BlockOffset(41) + 10], 'Z');
    EXPECT_EQ(img[kHeaderOffset + 15], 0x00);
    EXPECT_EQ(img[kSignatureOffset], 'X');
}

TEST(RecalculateChecksums, WrongSizeIsRejected)
{
    Image img(kImageSize - 1);
    EXPECT_THROW(RecalculateChecksums(img), std::invalid_argument);
}

} // namespace
} // namespace trq
