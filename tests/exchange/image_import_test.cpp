// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the tables of another settings image for an import.

#include "exchange/image_import.h"
#include "image_fixture.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

using test::channelRecord;
using test::ImageFixture;
using test::transponderRecord;

TEST(ImageImport, TablesChosenByTheLowByteOfTheIdentifier)
{
    ImageFixture image;
    image.transponderTable(0, 16, {transponderRecord(1, 1), transponderRecord(1, 2)});
    // Numbers are kept as the records hold them: none is checked or placed.
    image.channelGroup(1, 40,
                       {channelRecord(0, "Zero"), channelRecord(5000, "Big"), channelRecord(5000, "Big2")});
    // Identifier 0x0105 (low byte 5) with a transponder table type: still a channel group.
    image.entry(2, 0x0105, 8, kTransponderTableType, 56);
    {
        const auto r = channelRecord(3, "Odd");
        image.chain(56, 8, test::Bytes(r.begin(), r.end()));
    }
    // Low byte 16 with a channel group type: skipped.
    image.entry(3, 0x0010, 8, kChannelGroupTableType, 72);
    {
        const auto r = channelRecord(4, "Skip");
        image.chain(72, 8, test::Bytes(r.begin(), r.end()));
    }
    // A chain that leaves the block area: left out without a message.
    image.entry(4, 0x0006, 8, kChannelGroupTableType, 240);

    const ImageImportResult read = readImageTables(image.bytes());
    EXPECT_TRUE(read.messages.empty());
    ASSERT_EQ(read.lists.transponders.size(), 2u);
    EXPECT_EQ(read.lists.transponders[1].tid(), 2);
    ASSERT_EQ(read.lists.channels.size(), 4u);
    EXPECT_EQ(read.lists.channels[0].name(), "Zero");
    EXPECT_EQ(read.lists.channels[1].number(), 5000);
    EXPECT_EQ(read.lists.channels[2].name(), "Big2");
    EXPECT_EQ(read.lists.channels[3].name(), "Odd");
}

TEST(ImageImport, EachTableEndsAtItsFirstInvalidRecord)
{
    ImageFixture image;
    Transponder::Record bad{};
    image.transponderTable(0, 16, {transponderRecord(1, 1), bad, transponderRecord(1, 3)});
    Channel::Record badChannel = channelRecord(2, "B");
    badChannel[32] = 0;
    image.channelGroup(1, 40, {channelRecord(1, "A"), badChannel, channelRecord(3, "C")});
    const ImageImportResult read = readImageTables(image.bytes());
    EXPECT_EQ(read.lists.transponders.size(), 1u);
    ASSERT_EQ(read.lists.channels.size(), 1u);
    EXPECT_EQ(read.lists.channels[0].name(), "A");
}

TEST(ImageImport, WrongLengthAndWrongTag)
{
    ImageFixture image;
    image.channelGroup(1, 40, {channelRecord(1, "A")});
    test::Bytes longer = image.bytes();
    longer.push_back(0);
    const ImageImportResult wrongLength = readImageTables(longer);
    ASSERT_EQ(wrongLength.messages.size(), 1u);
    EXPECT_EQ(wrongLength.messages[0].entry, config::kMsgWrongFile);
    EXPECT_EQ(wrongLength.messages[0].caption, "TRQEdit");
    EXPECT_TRUE(wrongLength.lists.channels.empty());

    test::Bytes untagged = image.bytes();
    untagged[kSignatureOffset + 1] = 'H';
    const ImageImportResult wrongTag = readImageTables(untagged);
    ASSERT_EQ(wrongTag.messages.size(), 1u);
    EXPECT_EQ(wrongTag.messages[0], fixedMessage("Wrong file!!!"));
    EXPECT_TRUE(wrongTag.lists.channels.empty());
}

} // namespace
} // namespace trq
