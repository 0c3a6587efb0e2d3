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
Image madeImage()
{
    Image img(kImageSize);
    // The blank fill comes first, as the parts written afterwards have to stay in place.
    fillBlankImage(img);
    writeImageHeader(img);
    // All entries are first marked unused, then the first three are replaced.
    for (int k = 0; k < kDirectoryEntryCount; ++k)
        writeUnusedDirectoryEntry(img, k);
    // Block counts and first blocks must agree with the writers below: the system table takes
    // blocks 1 to 5, the transponders 16 to 18 and the group 40 to 47.
    writeDirectoryEntry(img, 0, kSystemTableId, 5, kSystemTableType, 1);
    writeDirectoryEntry(img, 1, kTransponderTableId, 3, kTransponderTableType, 16);
    writeDirectoryEntry(img, 2, kChannelGroupTableIdBase, 8, kChannelGroupTableType, 40);
    ChainWriter tps(img, 16, 3);
    tps.fill(0, tps.capacity(), 0x00);
    tps.finish();
    ChainWriter group(img, 40, 8);
    group.fill(0, group.capacity(), 0x11);
    group.finish();
    SystemSettings s;
    // EXPECT is used since ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(writeSystemSettings(s, img, false, [](int) { return true; }), std::nullopt);
    return img;
}

std::vector<std::pair<Kind, int>> summary(const std::vector<ChecksumProblem>& problems)
{
    // Keeps only the kind and index of each problem, in the order reported, so that tests need not
    // know the CRC values.
    std::vector<std::pair<Kind, int>> out;
    for (const auto& p : problems)
        out.emplace_back(p.kind, p.index);
    return out;
}

TEST(verifyChecksums, WrittenImageIsClean)
{
    EXPECT_TRUE(verifyChecksums(madeImage()).empty());
}

TEST(verifyChecksums, ReportsEachDamagedRecord)
{
    struct Case {
        const char* name;
        std::size_t offset;
        std::vector<std::pair<Kind, int>> expected;
    };
    // Entries marked unused and blocks that no chain reaches are not checked, so damage there
    // gives no problem. The base channel records lie in block 0, so a changed byte in one breaks
    // both its own CRC-32 and the block's CRC-16, and the record is reported first. Byte 100 of
    // that block is outside the records and affects only the CRC-16.
    const Case cases[] = {
        {"HeaderByte", 276, {{Kind::HeaderCrc, 0}}},
        {"HeaderCrc", 283, {{Kind::HeaderCrc, 0}}},
        {"UsedEntry", directoryEntryOffset(2) + 3, {{Kind::DirectoryEntryCrc, 2}}},
        {"UnusedEntryIgnored", directoryEntryOffset(7) + 4, {}},
        {"ChainBlockData", blockOffset(17) + 5, {{Kind::BlockCrc, 17}}},
        {"GroupBlockCrc", blockOffset(47) + 131, {{Kind::BlockCrc, 47}}},
        {"SystemTableBlock", blockOffset(3) + 100, {{Kind::BlockCrc, 3}}},
        {"UnusedBlockIgnored", blockOffset(100) + 7, {}},
        {"BaseRecord1", blockOffset(0) + 2, {{Kind::BaseChannelCrc32, 0}, {Kind::BlockCrc, 0}}},
        {"BaseRecord2Crc", blockOffset(0) + 49, {{Kind::BaseChannelCrc32, 1}, {Kind::BlockCrc, 0}}},
        {"BaseRecord3Filled", blockOffset(0) + 60, {{Kind::BaseChannelCrc32, 2}, {Kind::BlockCrc, 0}}},
        {"BaseBlockTail", blockOffset(0) + 100, {{Kind::BlockCrc, 0}}},
    };
    for (const Case& c : cases) {
        Image img = madeImage();
        // Flipping a bit changes the byte whatever it held. Each case starts from a new image, so
        // damage does not add up.
        img[c.offset] ^= 0x01;
        const auto problems = verifyChecksums(img);
        EXPECT_EQ(summary(problems), c.expected) << c.name;
        for (const auto& p : problems) {
            EXPECT_NE(p.stored, p.expected) << c.name;
            EXPECT_FALSE(p.description.empty()) << c.name;
        }
    }
}

TEST(verifyChecksums, DescriptionNamesTheRecordAndValues)
{
    Image img = madeImage();
    // The CRC-16 is in bytes 130 and 131 of a block, high byte first, so these two read as 0x1234.
    img[blockOffset(17) + 130] = 0x12;
    img[blockOffset(17) + 131] = 0x34;
    const auto problems = verifyChecksums(img);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].stored, 0x1234u);
    // rfind with position 0 tests for a prefix; the value that follows depends on the block's
    // contents.
    EXPECT_EQ(problems[0].description.rfind("block 17: CRC-16 is 1234, should be ", 0), 0u)
        << problems[0].description;
}

TEST(verifyChecksums, FollowsTheLinksOfAChain)
{
    // A chain placed elsewhere is checked where its links lead, with a correct
    // entry and blocks; damaging a block of it is found.
    Image img = madeImage();
    // The entry now starts at block 200, which links back to 120. Each block's CRC is updated
    // after its link is set, so that it matches the finished block.
    writeDirectoryEntry(img, 1, kTransponderTableId, 2, kTransponderTableType, 200);
    setBlockLink(img, 200, 120);
    updateBlockCrc(img, 200);
    setBlockLink(img, 120, 0xFFFF);
    updateBlockCrc(img, 120);
    EXPECT_TRUE(verifyChecksums(img).empty());
    img[blockOffset(120) + 1] = 0x00;
    EXPECT_EQ(summary(verifyChecksums(img)), (std::vector<std::pair<Kind, int>>{{Kind::BlockCrc, 120}}));
}

TEST(verifyChecksums, ReportsABrokenChain)
{
    Image img = madeImage();
    writeDirectoryEntry(img, 1, kTransponderTableId, 4, kTransponderTableType, 16); // chain holds only 3
    const auto problems = verifyChecksums(img);
    ASSERT_EQ(summary(problems), (std::vector<std::pair<Kind, int>>{{Kind::BrokenChain, 1}}));
    // The index is that of the directory entry. The chain ends at block 18 while a fourth block is
    // still wanted, and 255 is the low byte of its end link 0xFFFF.
    EXPECT_EQ(problems[0].stored, 255u);
}

TEST(verifyChecksums, WrongSizeIsRejected)
{
    // One byte too many is refused here and one too few in the last test, so the size has to match
    // exactly.
    Image img(kImageSize + 1);
    EXPECT_THROW(verifyChecksums(img), std::invalid_argument);
}

TEST(recalculateChecksums, OnAWrittenImageChangesOnlyTheExpectedBytes)
{
    const Image before = madeImage();
    Image after = before;
    recalculateChecksums(after);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kImageSize; ++i)
        if (before[i] != after[i])
            changed.push_back(i);

    // Unused blocks: FF FF -> 00 00. Block 0: record 3's CRC-32 and the block CRC-16.
    std::vector<std::size_t> expected;
    const std::size_t b0 = blockOffset(0);
    // Record 3 takes bytes 50 to 89 of block 0, and its CRC-32 is the last four of them.
    for (std::size_t i = b0 + 86; i < b0 + 90; ++i)
        expected.push_back(i);
    expected.push_back(b0 + 130);
    expected.push_back(b0 + 131);
    for (int n = 1; n < kBlockCount; ++n) {
        // These ranges repeat the blocks of the tables in madeImage() and must be changed together
        // with them.
        const bool used = (n >= 1 && n <= 5) || (n >= 16 && n <= 18) || (n >= 40 && n <= 47);
        if (!used) {
            expected.push_back(blockOffset(n) + 130);
            expected.push_back(blockOffset(n) + 131);
        }
    }
    std::vector<std::size_t> differing;
    // Expected bytes that kept their value are left out, but a change anywhere else still fails
    // the comparison. Both lists are in rising order, so they can be compared directly.
    for (std::size_t i : expected)
        if (before[i] != after[i])
            differing.push_back(i);
    // Block 0's CRC-16 may by chance keep a byte; every other expected byte must change.
    EXPECT_EQ(changed, differing);
    for (int n = 1; n < kBlockCount; ++n) {
        const std::size_t at = blockOffset(n) + 130;
        // Picks the blocks that still had blank link and CRC bytes, and makes sure that their CRC
        // really became 0.
        if (before[at] == 0xFF && before[at + 1] == 0xFF && before[at - 1] == 0xFF) {
            EXPECT_EQ(after[at], 0x00) << n;
            EXPECT_EQ(after[at + 1], 0x00) << n;
        }
    }
    const auto rec3 = std::span<const std::uint8_t>(after).subspan(b0 + 50, 40);
    // The CRC-32 covers the first 36 of the record's 40 bytes.
    EXPECT_EQ(storedCrc32(rec3), crc32Mpeg2(rec3.first(36)));
    EXPECT_TRUE(verifyChecksums(after).empty());
}

TEST(recalculateChecksums, RepairsDamageButNotTheHeader)
{
    Image img = madeImage();
    img[blockOffset(41) + 10] = 'Z';         // a channel name byte changed by hand
    img[directoryEntryOffset(0) + 3] = 0x02; // entry 0 byte 3
    img[blockOffset(0) + 1] = 0x10;          // base channel record 1
    img[kHeaderOffset + 15] = 0x00;          // header CRC
    img[kSignatureOffset] = 'X';             // signature is not tested
    // The checksums are computed anew from the changed data, and the data itself stays as edited.
    // The header CRC is left alone, so it must be the only problem that remains.
    recalculateChecksums(img);
    const auto problems = verifyChecksums(img);
    ASSERT_EQ(summary(problems), (std::vector<std::pair<Kind, int>>{{Kind::HeaderCrc, 0}}));
    EXPECT_EQ(img[blockOffset(41) + 10], 'Z');
    EXPECT_EQ(img[kHeaderOffset + 15], 0x00);
    EXPECT_EQ(img[kSignatureOffset], 'X');
}

TEST(recalculateChecksums, WrongSizeIsRejected)
{
    Image img(kImageSize - 1);
    EXPECT_THROW(recalculateChecksums(img), std::invalid_argument);
}

} // namespace
} // namespace trq
