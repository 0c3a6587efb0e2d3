// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_loader.h"
#include "image_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace trq {
namespace {

using test::channelRecord;
using test::ImageFixture;
using test::transponderRecord;

// Tests what the loader makes of crafted images. Each table case starts from a blank ImageFixture,
// lets its craft function add directory entries and chains, loads the bytes into a Document that
// already holds data, and compares slots, transponder rows and messages. The separate tests below
// cover a transponder chain filled to the brim, refused input that must leave the Document as it
// was, a missing file, and the decoding of the base channel and system table. Block 40 and block
// 56 are used as the first blocks of neighbouring channel groups.
struct LoadCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits and
    // underscores only.
    std::string name;
    std::function<void(ImageFixture&)> craft;
    std::map<int, std::string> slots;       // 1-based slot -> channel name
    std::vector<std::pair<int, bool>> rows; // TID of each row and its duplicate mark
    // Expected texts in order. An empty list means the loader must stay silent, even where it
    // drops records.
    std::vector<std::string> messages;
};

void printTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadRules : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRules, DocumentHoldsWhatTheImageSays)
{
    const LoadCase& c = GetParam();
    ImageFixture image;
    c.craft(image);

    Document doc;
    // A previous document must be replaced entirely.
    doc.replaceChannel(700, std::make_unique<Channel>());
    // The old row and the modified flag below must both be gone after the load, just like the old
    // channel.
    doc.appendTransponder(std::make_unique<Transponder>());
    doc.setChannelsModified(true);

    const LoadResult result = loadSettingsImage(doc, image.bytes(), "/tmp/x.bin");
    ASSERT_EQ(result.status, LoadStatus::Loaded);

    std::map<int, std::string> slots;
    for (int i = 0; i < doc.slotCount(); ++i)
        if (const Channel* ch = doc.channelAt(i)) {
            slots[i + 1] = ch->name();
            // Holds for every loaded channel, because records are placed by their number and not
            // by their position in the table.
            EXPECT_EQ(ch->number(), i + 1) << "number field equals slot position";
        }
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(doc.slotCount(), kSlotCount);
    EXPECT_EQ(doc.channelCount(), static_cast<int>(c.slots.size()));

    std::vector<std::pair<int, bool>> rows;
    for (int r = 0; r < doc.transponderCount(); ++r)
        rows.emplace_back(doc.transponderAt(r).tid(), doc.transponderAt(r).duplicate());
    EXPECT_EQ(rows, c.rows);

    std::vector<std::string> messages;
    for (const auto& m : result.messages)
        messages.push_back(m.text);
    EXPECT_EQ(messages, c.messages);

    // A fresh load counts as unmodified, and the document takes over the path passed in, although
    // the bytes came from memory.
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.fileName(), "/tmp/x.bin");
}

const std::vector<LoadCase> kLoadCases = {
    {"NoDirectoryEntries", [](ImageFixture&) {}, {}, {}, {}},
    {"PlacementByNumberNotPosition",
     [](ImageFixture& im) {
         // The records are stored in the order 900, 5, yet each must land in its own slot.
         im.channelGroup(2, 40, {channelRecord(900, "Late"), channelRecord(5, "Five")});
     },
     {{5, "Five"}, {900, "Late"}},
     {},
     {}},
    {"LaterRecordWinsAcrossGroups",
     [](ImageFixture& im) {
         im.channelGroup(2, 40, {channelRecord(5, "First")});
         // Number 5 appears again in a later directory entry, and that record replaces the first
         // one.
         im.channelGroup(3, 56, {channelRecord(5, "Second"), channelRecord(6, "Six")});
     },
     {{5, "Second"}, {6, "Six"}},
     {},
     {}},
    {"Number1000DroppedSilentlyAndGroupGoesOn",
     [](ImageFixture& im) {
         // Number 1000 lies beyond the last slot. It is skipped without a message and reading goes
         // on, so 999 after it still loads.
         im.channelGroup(2, 40,
                         {channelRecord(1, "One"), channelRecord(1000, "Big"), channelRecord(999, "Last")});
     },
     {{1, "One"}, {999, "Last"}},
     {},
     {}},
    {"NumberZeroEndsItsGroupWithMessage",
     [](ImageFixture& im) {
         // Number 0 stops this group, so record 3 is lost, but the following groups are still
         // read. Two groups contain such a record, hence two messages.
         im.channelGroup(2, 40,
                         {channelRecord(1, "One"), channelRecord(0, "Zero"), channelRecord(3, "Lost")});
         im.channelGroup(3, 56, {channelRecord(0, "Zero")});
         im.channelGroup(4, 72, {channelRecord(4, "Four")});
     },
     {{1, "One"}, {4, "Four"}},
     {},
     {"Channel read ERROR!!!", "Channel read ERROR!!!"}},
    {"InvalidEndMarkerEndsGroupNextGroupRead",
     [](ImageFixture& im) {
         auto bad = channelRecord(2, "Bad");
         // Byte 33, the last of the 34-byte record, is the end marker. A wrong value ends the
         // group without a message, and the valid record behind it stays unread.
         bad[33] = 0x01;
         im.channelGroup(2, 40, {bad, channelRecord(3, "Hidden")});
         im.channelGroup(3, 56, {channelRecord(7, "Seven")});
     },
     {{7, "Seven"}},
     {},
     {}},
    {"ZeroRecordEndsGroupLikeWriterPadding",
     [](ImageFixture& im) {
         // The number field is 0 here too, but an entirely zero record is the normal padding after
         // the last channel, so no message may appear.
         Channel::Record zero{};
         im.channelGroup(2, 40, {channelRecord(2, "Two"), zero, channelRecord(3, "Hidden")});
     },
     {{2, "Two"}},
     {},
     {}},
    {"ChainStartingPastBlock243IsLeftOut",
     [](ImageFixture& im) {
         im.channelGroup(2, 40, {channelRecord(8, "Eight")});
         // Overwrites only the directory entry; the records stay in block 40 but nothing points to
         // them any more. The next group must still load.
         im.entry(2, 0x0004, 8, kChannelGroupTableType, 244);
         im.channelGroup(3, 56, {channelRecord(9, "Nine")});
     },
     {{9, "Nine"}},
     {},
     {}},
    {"ChainEndingBeforeItsCountIsLeftOut",
     [](ImageFixture& im) {
         // The chain is two blocks long and ends there, while the entry below claims three. The
         // whole group is left out, including the record that lies complete in the first block.
         im.channelGroup(2, 40, {channelRecord(8, "Eight")}, 2);
         im.entry(2, 0x0004, 3, kChannelGroupTableType, 40); // one block more than the chain has
     },
     {},
     {},
     {}},
    {"ChainFollowsLinksAnywhere",
     [](ImageFixture& im) {
         // Two blocks, 200 and 100, linked backwards; a record straddles them.
         std::vector<std::uint8_t> data;
         // Four records take 136 bytes. The fourth covers bytes 102 to 135, so its first 26 bytes
         // lie in block 200 and its last 8 in block 100.
         for (int n : {1, 2, 3, 4}) {
             const auto r = channelRecord(n, "C" + std::to_string(n));
             data.insert(data.end(), r.begin(), r.end());
         }
         data.resize(256, 0);
         auto& b = im.bytes();
         for (int i = 0; i < 128; ++i) {
             b[blockOffset(200) + static_cast<std::size_t>(i)] = data[static_cast<std::size_t>(i)];
             b[blockOffset(100) + static_cast<std::size_t>(i)] = data[128 + static_cast<std::size_t>(i)];
         }
         // Only the link leads from block 200 back to block 100; a loader that assumed consecutive
         // blocks would miss the end of the fourth record.
         setBlockLink(b, 200, 100);
         // Position 5 shows that a group is found by its table type and need not sit in entry 2.
         im.entry(5, 0x0004, 2, kChannelGroupTableType, 200);
     },
     {{1, "C1"}, {2, "C2"}, {3, "C3"}, {4, "C4"}},
     {},
     {}},
    {"UnknownTableTypeAndZeroBlockCountIgnored",
     [](ImageFixture& im) {
         im.channelGroup(2, 40, {channelRecord(8, "Eight")});
         // Replaces the entry with type 9, which the loader does not know. The group at entry 3
         // gets a block count of 0 instead, so neither is read.
         im.entry(2, 0x0004, 8, 9, 40);
         im.channelGroup(3, 56, {channelRecord(9, "Nine")});
         im.entry(3, 0x0005, 0, kChannelGroupTableType, 56);
     },
     {},
     {},
     {}},
    {"TransponderRowsAndDuplicateMarks",
     [](ImageFixture& im) {
         // Duplicates need the same NID and TID. Both rows with NID 1 and TID 10 are marked, the
         // first one included, while TID 10 under NID 2 is not.
         im.transponderTable(1, 16,
                             {transponderRecord(1, 10), transponderRecord(1, 11), transponderRecord(1, 10),
                              transponderRecord(2, 10)});
     },
     {},
     {{10, true}, {11, false}, {10, true}, {10, false}},
     {}},
    {"InvalidTransponderMarkerEndsTable",
     [](ImageFixture& im) {
         auto bad = transponderRecord(1, 2);
         // Byte 0 is the marker of a transponder record. A wrong value ends the table, so the
         // valid third record is not read.
         bad[0] = 0x0A;
         im.transponderTable(1, 16, {transponderRecord(1, 1), bad, transponderRecord(1, 3)});
     },
     {},
     {{1, false}},
     {}},
    {"TransponderTableNeedsIdentifier3",
     [](ImageFixture& im) { im.transponderTable(1, 16, {transponderRecord(1, 1)}, 20, 0x0103); },
     {},
     {{1, false}},
     {}},
    {"TransponderTableWithOtherIdentifierIgnored",
     [](ImageFixture& im) { im.transponderTable(1, 16, {transponderRecord(1, 1)}, 20, 0x0004); },
     {},
     {},
     {}},
    {"SeveralTransponderTablesAppend",
     [](ImageFixture& im) {
         im.transponderTable(1, 16, {transponderRecord(1, 1)}, 1);
         // Rows of the second table follow those of the first, and marking works across tables:
         // TID 1 occurs once in each and both rows are marked.
         im.transponderTable(7, 100, {transponderRecord(1, 2), transponderRecord(1, 1)}, 1);
     },
     {},
     {{1, true}, {2, false}, {1, true}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Images, LoadRules, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return info.param.name; });

TEST(loadSettingsImage, TwentyBlockTransponderChainHoldsAtMost149Records)
{
    ImageFixture image;
    std::vector<Transponder::Record> records;
    for (int i = 0; i < 151; ++i)
        records.push_back(transponderRecord(1, static_cast<std::uint16_t>(i)));
    // The data is put together by hand and not through transponderTable, so that it can be cut to
    // the capacity of the chain. The head and 149 records take 19 + 149 * 17 = 2552 of 2560 bytes;
    // the 8 bytes left hold only a piece of the next record, which must not be loaded.
    std::vector<std::uint8_t> data(kTransponderTableHeadSize, 0);
    for (const auto& r : records)
        data.insert(data.end(), r.begin(), r.end());
    data.resize(kTransponderTableBlockCount * kBlockDataSize); // the chain's capacity cuts record 150
    image.entry(1, kTransponderTableId, kTransponderTableBlockCount, kTransponderTableType, 16);
    image.chain(16, kTransponderTableBlockCount, data);

    Document doc;
    ASSERT_TRUE(loadSettingsImage(doc, image.bytes(), "x").loaded());
    EXPECT_EQ(doc.transponderCount(), 149);
}

TEST(loadSettingsImage, RefusedImagesLeaveTheDocumentUnchanged)
{
    struct Refusal {
        const char* name;
        std::size_t size;
        bool breakSignature;
        LoadStatus status;
        const char* caption;
    };
    // One byte too few or too many is enough to be refused by size. The third case has the right
    // size and fails on its signature alone.
    const Refusal refusals[] = {
        {"short", kImageSize - 1, false, LoadStatus::WrongFile, "TRQEdit"},
        {"long", kImageSize + 1, false, LoadStatus::WrongFile, "TRQEdit"},
        {"signature", kImageSize, true, LoadStatus::WrongSignature, ""},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        ImageFixture image;
        image.channelGroup(2, 40, {channelRecord(1, "New")});
        // A copy, so that resizing does not touch the fixture's own image.
        auto bytes = image.bytes();
        bytes.resize(r.size, 0xFF);
        if (r.breakSignature)
            bytes[kSignatureOffset + 1] = 'H';

        Document doc;
        // The document gets old data in each part that a successful load would replace, so a
        // refusal that comes too late would show up below.
        auto old = std::make_unique<Channel>();
        old->setName("Old");
        doc.replaceChannel(3, std::move(old));
        doc.appendTransponder(std::make_unique<Transponder>());
        doc.setFileName("/old.bin");
        doc.setChannelsModified(true);
        doc.settings().lastChannel = "77";

        const LoadResult result = loadSettingsImage(doc, bytes, "/new.bin");
        EXPECT_EQ(result.status, r.status);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].text, "Wrong file!!!");
        EXPECT_EQ(result.messages[0].entry, 6);
        // Text and entry are the same for all refusals; only the caption depends on the reason.
        EXPECT_EQ(result.messages[0].caption, r.caption);

        EXPECT_EQ(doc.channelCount(), 1);
        ASSERT_NE(doc.channelAt(3), nullptr);
        EXPECT_EQ(doc.channelAt(3)->name(), "Old");
        EXPECT_EQ(doc.transponderCount(), 1);
        EXPECT_EQ(doc.fileName(), "/old.bin");
        EXPECT_TRUE(doc.channelsModified());
        EXPECT_EQ(doc.settings().lastChannel, "77");
    }
}

TEST(loadSettingsImage, MissingFileIsWrongFile)
{
    Document doc;
    // A file that cannot be opened is reported with the same status and text as one of the wrong
    // size.
    const LoadResult result = loadSettingsImageFile(doc, "/nonexistent/dir/image.bin");
    EXPECT_EQ(result.status, LoadStatus::WrongFile);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].text, "Wrong file!!!");
}

TEST(loadSettingsImage, BaseChannelComesFromBlockZeroAndSettingsFromTheirTable)
{
    ImageFixture image;
    // A reference to the fixture's image, so these direct writes and the later chain() call work
    // on the same bytes.
    auto& b = image.bytes();
    // Base channel 11000 MHz, FEC "1" (255), V.
    const std::uint8_t record[25] = {0x01, 0x10, 0x00, 0,    0,    0x22, 0x00, 0x00, 255, 1, 1, 0, 0,
                                     0x00, 0x94, 0xC5, 0xF0, 0x00, 0xA1, 0xBE, 0x40, 0,   0, 0, 0};
    // Block 0 holds the 25-byte record twice in a row, which makes up the 50 bytes compared at the
    // end.
    for (std::size_t i = 0; i < 25; ++i) {
        b[blockOffset(0) + i] = record[i];
        b[blockOffset(0) + 25 + i] = record[i];
    }
    std::vector<std::uint8_t> table(kSystemTableSize, 0);
    table[8] = 0x01; // remodulator 470 MHz
    // 0x01D6 is 470. The table stores no channel number, so the 21 expected below has to be
    // derived from the frequency.
    table[9] = 0xD6;
    // The hours are decimal digits in hexadecimal form, so 0x23 means 23 and not 35.
    table[32] = 0x23; // +23:00
    table[50] = 'G';
    table[51] = 'E';
    table[52] = 'R';
    // Byte 587 lies in the fifth block of the chain (4 * 128 = 512), so this value arrives only if
    // all the links are followed.
    table[587] = 15;
    image.entry(0, kSystemTableId, 5, kSystemTableType, 1);
    image.chain(1, 5, table);

    Document doc;
    ASSERT_TRUE(loadSettingsImage(doc, b, "x").loaded());
    const SystemSettings& s = doc.settings();
    EXPECT_EQ(s.baseFrequency, "11000");
    EXPECT_EQ(s.baseFec, CodeRate::One);
    EXPECT_EQ(s.basePolarisation, Polarisation::Vertical);
    EXPECT_EQ(s.remodulatorFrequency, 470);
    EXPECT_EQ(s.remodulatorChannel, 21);
    EXPECT_EQ(s.timeZoneHours, 23);
    EXPECT_EQ(s.menuLanguage, "GER");
    EXPECT_EQ(s.eLineSeconds, 15);
    // The settings also keep the raw bytes of both records, unchanged by the decoding.
    for (std::size_t i = 0; i < 50; ++i)
        EXPECT_EQ(s.block[i], b[blockOffset(0) + i]) << i;
}

} // namespace
} // namespace trq
