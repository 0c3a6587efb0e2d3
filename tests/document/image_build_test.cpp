// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "image/chain.h"
#include "image/checksum.h"
#include "image/crc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace trq {
namespace {

// Tests how buildSettingsImage turns a Document into a byte image, and which questions saveChecks
// returns ahead of a save. The helpers fill a Document with numbered channels or transponders,
// build() produces the image, and slice() and allBytes() compare regions of it with expected
// bytes. Several tests then load the image into a second Document to show that writer and loader
// agree. Building also changes the Document: channels receive the sequence and group they were
// saved with, and base parameters can be rewritten, so build() takes it by non-const reference.
// The fixed date keeps the images repeatable.
constexpr ImageDate kDate{2024, 5, 6};

// Fills the given 1-based slots with channels named after their slot.
void fillSlots(Document& doc, const std::vector<int>& slots)
{
    for (const int s : slots) {
        auto ch = std::make_unique<Channel>();
        ch->setName("S" + std::to_string(s));
        ch->setSid(static_cast<std::uint16_t>(s));
        ch->setNumber(static_cast<std::uint16_t>(s));
        // Slots count from 1 but replaceChannel takes a position from 0, so slot 5 goes to
        // position 4 while its number field stays 5.
        doc.replaceChannel(s - 1, std::move(ch));
    }
}

void fillChannels(Document& doc, int count)
{
    std::vector<int> slots;
    for (int i = 1; i <= count; ++i)
        slots.push_back(i);
    fillSlots(doc, slots);
}

// Every row gets the same NID and its own TID from 0 to count - 1, so no two rows share a key.
// Tests that need a duplicate set the mark by hand.
void addTransponders(Document& doc, int count, std::uint16_t nid = 1)
{
    for (int i = 0; i < count; ++i) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(nid);
        tp->setTid(static_cast<std::uint16_t>(i));
        doc.appendTransponder(std::move(tp));
    }
}

ImageBuffer build(Document& doc, BuildOptions options = {kDate, false})
{
    ImageBuffer image;
    // The builder returns an empty optional on success and an error otherwise. EXPECT is used
    // because the fatal ASSERT macros need a function that returns void.
    EXPECT_FALSE(buildSettingsImage(doc, image, options).has_value());
    return image;
}

// Copies the bytes so they can be compared with a vector literal. There is no bounds check: offset
// + size must not pass the end of the image.
std::vector<std::uint8_t> slice(const ImageBuffer& image, std::size_t offset, std::size_t size)
{
    return {image.begin() + static_cast<std::ptrdiff_t>(offset),
            image.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

// The range is half open, so `to` itself is not looked at, and an empty range counts as a match.
bool allBytes(const ImageBuffer& image, std::size_t from, std::size_t to, std::uint8_t value)
{
    return std::all_of(image.begin() + static_cast<std::ptrdiff_t>(from),
                       image.begin() + static_cast<std::ptrdiff_t>(to),
                       [value](auto b) { return b == value; });
}

TEST(buildSettingsImage, EmptyDocumentWritesOnlyFixedAreas)
{
    Document doc;
    const ImageBuffer image = build(doc);

    EXPECT_TRUE(allBytes(image, 0, 268, 0x00));
    // The 16 header bytes follow the zeros and end at byte 284, where the directory starts.
    EXPECT_EQ(slice(image, 268, 16),
              (std::vector<std::uint8_t>{0x34, 0x47, 0x00, 0x03, 0x00, 0x1A, 0x00, 0xF4, 0x01, 0x14, 0x00,
                                         0x00, 0x00, 0x00, 0x3B, 0x80}));
    // An entry is ten bytes, high byte first in its 16-bit fields: identifier 0x0001, 5 blocks,
    // type 0x0007 and first block 0x0001 here. The last two bytes are a CRC, which is checked by
    // calculation and not as a literal.
    const auto entry0 = slice(image, directoryEntryOffset(0), 10);
    EXPECT_EQ(std::vector<std::uint8_t>(entry0.begin(), entry0.begin() + 8),
              (std::vector<std::uint8_t>{0x00, 0x01, 0x05, 0x01, 0x00, 0x07, 0x00, 0x01}));
    EXPECT_TRUE(imageCrc16Ok(entry0));
    // Without transponders and channels even entry 1 stays unused; the system table in entry 0 is
    // still written.
    for (int e = 1; e < kDirectoryEntryCount; ++e)
        EXPECT_EQ(slice(image, directoryEntryOffset(e), 10),
                  std::vector<std::uint8_t>(kUnusedEntryBytes.begin(), kUnusedEntryBytes.end()))
            << "entry " << e;
    // Blocks 6 onward are unused and stay 0xFF, link and CRC bytes included.
    EXPECT_TRUE(allBytes(image, blockOffset(6), kVersionTagOffset, 0xFF));
    EXPECT_EQ(std::string(image.begin() + kVersionTagOffset, image.end()), "TRQEdit v. 1.4.0");
    EXPECT_TRUE(verifyChecksums(image).empty());
}

// The number of channels put into the document and the number of 28-record groups expected in the
// image.
struct GroupCase {
    int channels;
    int groups;
};

class ChannelGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ChannelGroups, TwentyEightRecordsPerGroupPaddedWithZeroRecords)
{
    const auto [channels, groups] = GetParam();
    Document doc;
    fillChannels(doc, channels);
    const ImageBuffer image = build(doc);

    // Channel groups start at directory entry 2 even though this document has no transponders, so
    // entry 1 is not reused for them.
    for (int e = 0; e < kDirectoryEntryCount - 2; ++e) {
        const auto entry = slice(image, directoryEntryOffset(2 + e), 10);
        if (e < groups) {
            // Groups start 16 blocks apart from block 40. The eleventh and last one tested starts
            // at 40 + 16 * 10 = 200, which still fits the low byte of the field.
            const std::uint8_t first = static_cast<std::uint8_t>(40 + 16 * e);
            EXPECT_EQ(std::vector<std::uint8_t>(entry.begin(), entry.begin() + 8),
                      (std::vector<std::uint8_t>{0x00, static_cast<std::uint8_t>(4 + e), 0x08, 0x01, 0x00,
                                                 0x04, 0x00, first}));
            EXPECT_TRUE(imageCrc16Ok(entry));
        } else {
            EXPECT_EQ(entry, std::vector<std::uint8_t>(kUnusedEntryBytes.begin(), kUnusedEntryBytes.end()));
        }
    }
    // Channels beyond the capacity are dropped, so the case with 301 channels is expected to write
    // and load back only 300.
    const int written = std::min(channels, kChannelCapacity);
    for (int g = 0; g < groups; ++g) {
        const auto data = readChain(image, 8, static_cast<unsigned>(channelGroupFirstBlock(g)));
        ASSERT_TRUE(data.has_value());
        for (int r = 0; r < kChannelsPerGroup; ++r) {
            // Position of the record counted over all groups. With 300 channels the last group
            // covers 280 to 307, so its records from 300 on must be zero padding.
            const int i = g * kChannelsPerGroup + r;
            const auto rec = std::span(*data).subspan(static_cast<std::size_t>(r) * 34, 34);
            if (i < written) {
                // Only the low byte is compared, since numbers go past 255: channel 300 is 0x012C,
                // so this byte is 0x2C.
                EXPECT_EQ(rec[8], static_cast<std::uint8_t>(i + 1)); // number
                EXPECT_EQ(rec[31], g);                               // group byte
                EXPECT_EQ(rec[11], static_cast<std::uint8_t>(i));    // sequence (low byte)
            } else {
                EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](auto b) { return b == 0; }))
                    << "padding " << i;
            }
        }
        // 28 records of 34 bytes take 952 of the 1024 data bytes in eight blocks; the remaining 72
        // must be zero.
        EXPECT_TRUE(std::all_of(data->begin() + 952, data->end(), [](auto b) { return b == 0; }));
        // The eight blocks of the group and the eight unused ones after it.
        EXPECT_EQ(blockLink(image, channelGroupFirstBlock(g) + 7), kEndOfChain);
        EXPECT_TRUE(allBytes(image, blockOffset(channelGroupFirstBlock(g) + 8),
                             blockOffset(channelGroupFirstBlock(g) + 16), 0xFF));
    }
    EXPECT_TRUE(allBytes(image, blockOffset(channelGroupFirstBlock(groups)), kVersionTagOffset, 0xFF));
    EXPECT_TRUE(verifyChecksums(image).empty());

    Document back;
    ASSERT_TRUE(loadSettingsImage(back, image, "x").loaded());
    EXPECT_EQ(back.channelCount(), written);
}

// The counts sit at the edges: 28 fills one group, 29 opens a second, 300 is the capacity and 301
// goes one over without adding a group.
INSTANTIATE_TEST_SUITE_P(Counts, ChannelGroups,
                         ::testing::Values(GroupCase{1, 1}, GroupCase{28, 1}, GroupCase{29, 2},
                                           GroupCase{300, 11}, GroupCase{301, 11}));

TEST(buildSettingsImage, GapsBetweenSlotsSurviveAndSavePositionIsSetInMemory)
{
    Document doc;
    fillSlots(doc, {5, 900});
    const ImageBuffer image = build(doc);

    // The two channels are packed next to each other at offsets 0 and 34 of the first group,
    // whatever their slots. The gap survives because each record carries its own number in bytes 7
    // and 8, high byte first.
    const auto data = readChain(image, 8, 40);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ((*data)[7], 0x00);
    EXPECT_EQ((*data)[8], 5);
    EXPECT_EQ((*data)[34 + 7], 0x03); // 900 = 0x0384
    EXPECT_EQ((*data)[34 + 8], 0x84);
    // The build stores the save position in the document itself: slot 900 was the second record
    // written, so its sequence is 1 and its group is 0.
    EXPECT_EQ(doc.channelAt(899)->sequence(), 1);
    EXPECT_EQ(doc.channelAt(899)->group(), 0);

    Document back;
    ASSERT_TRUE(loadSettingsImage(back, image, "x").loaded());
    ASSERT_NE(back.channelAt(4), nullptr);
    ASSERT_NE(back.channelAt(899), nullptr);
    EXPECT_EQ(back.channelCount(), 2);
}

TEST(buildSettingsImage, TransponderHeadCarriesDateFixedBytesAndCount)
{
    Document doc;
    addTransponders(doc, 3);
    const ImageBuffer image = build(doc, {ImageDate{2024, 12, 31}, false});

    // Identifier 3, 0x14 = 20 blocks, type 1, first block 0x10 = 16.
    EXPECT_EQ(slice(image, directoryEntryOffset(1), 8),
              (std::vector<std::uint8_t>{0x00, 0x03, 0x14, 0x01, 0x00, 0x01, 0x00, 0x10}));
    const std::size_t head = blockOffset(16);
    // 2024 = 0x07E8
    EXPECT_EQ(slice(image, head, 19),
              (std::vector<std::uint8_t>{0, 0x07, 0xE8, 12, 31, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 3}));
    const auto data = readChain(image, 20, 16);
    ASSERT_TRUE(data.has_value());
    // The used part is the 19-byte head plus three 17-byte records, 70 bytes; the rest of the
    // chain is zero filled.
    EXPECT_TRUE(std::all_of(data->begin() + 19 + 3 * 17, data->end(), [](auto b) { return b == 0; }));
    // The chain covers blocks 16 to 35, so the end marker sits in block 35 and blocks 36 to 39
    // stay untouched before the first channel group.
    EXPECT_EQ(blockLink(image, 35), kEndOfChain);
    EXPECT_TRUE(allBytes(image, blockOffset(36), blockOffset(40), 0xFF));
    EXPECT_TRUE(verifyChecksums(image).empty());
}

TEST(buildSettingsImage, DifferentDatesChangeOnlyTheHeadDateAndItsBlockCrc)
{
    Document doc;
    addTransponders(doc, 2);
    fillChannels(doc, 3);
    // Both images come from one document, so the positions stored by the first build must not
    // alter the second.
    const ImageBuffer a = build(doc, {ImageDate{2024, 1, 2}, false});
    const ImageBuffer b = build(doc, {ImageDate{2025, 3, 4}, false});
    std::set<std::size_t> differing;
    for (std::size_t i = 0; i < kImageSize; ++i)
        if (a[i] != b[i])
            differing.insert(i);
    const std::size_t head = blockOffset(16);
    // Bytes 1 to 4 of the head hold year, month and day; bytes 130 and 131 are the CRC of that
    // block. A difference anywhere else would mean the date leaks into other data.
    for (const std::size_t i : differing)
        EXPECT_TRUE((i >= head + 1 && i <= head + 4) || i == head + 130 || i == head + 131) << i;
}

// Rows in the document, rows expected in the image, and blocks the chain then takes.
struct TransponderCase {
    int rows;
    int written;
    int chainBlocks;
};

class TransponderCapacity : public ::testing::TestWithParam<TransponderCase> {};

TEST_P(TransponderCapacity, RecordsFitTheChainAndLoadBack)
{
    const auto [rows, written, blocks] = GetParam();
    Document doc;
    addTransponders(doc, rows);
    const ImageBuffer image = build(doc);

    EXPECT_EQ(image[directoryEntryOffset(1) + 2], blocks);
    // The low byte of the count in the head is enough here, because at most 150 rows are written.
    EXPECT_EQ(image[blockOffset(16) + 18], written);
    EXPECT_EQ(blockLink(image, 16 + blocks - 1), kEndOfChain);
    EXPECT_TRUE(allBytes(image, blockOffset(16 + blocks), blockOffset(40), 0xFF));
    EXPECT_TRUE(verifyChecksums(image).empty());

    Document back;
    ASSERT_TRUE(loadSettingsImage(back, image, "x").loaded());
    ASSERT_EQ(back.transponderCount(), written);
    for (int r = 0; r < written; ++r)
        EXPECT_EQ(back.transponderAt(r).getRecord(), doc.transponderAt(r).getRecord());
}

// 149 records end at chain offset 2551 inside the 20-block chain; a 150th
// does not fit whole there, so a full table takes block 36 as well.
INSTANTIATE_TEST_SUITE_P(rows, TransponderCapacity,
                         ::testing::Values(TransponderCase{1, 1, 20}, TransponderCase{149, 149, 20},
                                           TransponderCase{150, 150, 21}, TransponderCase{200, 150, 21}));

TEST(buildSettingsImage, SaveInvalidBaseParamsRewritesTheFields)
{
    Document doc;
    ImageBuffer image;
    ASSERT_FALSE(buildSettingsImage(doc, image, {kDate, true}).has_value());
    // The frequency is stored as decimal digits, two per byte with a leading zero: 13456 becomes
    // 01 34 56. The rewritten values must show up in the document's settings as well as in the
    // image.
    EXPECT_EQ(slice(image, blockOffset(0), 3), (std::vector<std::uint8_t>{0x01, 0x34, 0x56}));
    EXPECT_EQ(image[blockOffset(0) + 8], 1);
    EXPECT_EQ(doc.settings().baseFrequency, "13456");
    EXPECT_EQ(doc.settings().baseFec, CodeRate::Half);
}

TEST(buildSettingsImage, LastSeenChannelFallsBackWhenItsSlotIsEmpty)
{
    Document doc;
    fillSlots(doc, {7});
    // Slot 7 is filled and kept, slot 5 is empty and 1200 is beyond the slots, so both of these
    // give 1. The fallback is a plain 1 and does not require slot 1 to hold a channel.
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, int>>{{"7", 7}, {"5", 1}, {"1200", 1}}) {
        doc.settings().lastChannel = text;
        const ImageBuffer image = build(doc);
        const auto table = readChain(image, 5, 1);
        ASSERT_TRUE(table.has_value());
        // The system table keeps the number in bytes 30 and 31, high byte first.
        EXPECT_EQ((*table)[30] << 8 | (*table)[31], expected) << text;
    }
}

TEST(buildSettingsImage, NonNumericBaseChannelFieldIsReported)
{
    Document doc;
    doc.settings().lnbLow = "abc";
    ImageBuffer image;
    const auto error = buildSettingsImage(doc, image, {kDate, false});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, BaseChannelField::LnbLow);
}

struct WarningCase {
    const char* name;
    int channels;
    int rows;
    bool duplicate;
    bool warningsOn;
    std::vector<SaveWarning> expected;
};

TEST(saveChecks, WarningsAsDataInOrder)
{
    // 300 channels and 150 transponders are the largest counts without a question; one more of
    // either raises it. The case with everything wrong fixes the order: duplicates, channels,
    // transponders.
    const WarningCase cases[] = {
        {"clean", 300, 150, false, true, {}},
        {"duplicates", 1, 2, true, true, {SaveWarning::DuplicateTransponders}},
        {"tooManyChannels", 301, 0, false, true, {SaveWarning::TooManyChannels}},
        {"tooManyTransponders", 0, 151, false, true, {SaveWarning::TooManyTransponders}},
        {"all",
         301,
         151,
         true,
         true,
         {SaveWarning::DuplicateTransponders, SaveWarning::TooManyChannels,
          SaveWarning::TooManyTransponders}},
        {"warningsOff", 301, 151, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        fillChannels(doc, c.channels);
        addTransponders(doc, c.rows);
        // The check relies on the stored mark, since the rows have different TIDs. One marked row
        // is enough.
        if (c.duplicate)
            doc.transponderAt(0).setDuplicate(true);
        std::vector<SaveWarning> got;
        for (const auto& q : saveChecks(doc, c.warningsOn))
            got.push_back(q.warning);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(saveChecks, QuestionTextsComeFromTheMessageTable)
{
    Document doc;
    fillChannels(doc, 301);
    addTransponders(doc, 2);
    doc.transponderAt(1).setDuplicate(true);
    const auto questions = saveChecks(doc, true);
    // Stops the test here if the size is wrong, as the lines below index both questions.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].message.caption, "Warning!");
    EXPECT_EQ(questions[0].message.text,
              "There are at least two transponders with the same TID and NID.\nSome channels may not work.\n"
              "Continue?");
    EXPECT_EQ(questions[1].message.text,
              "Too many channels on a list. Some of them won't be saved.\nContinue?");
}

} // namespace
} // namespace trq
