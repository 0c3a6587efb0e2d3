// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and converting Pioneer PATCH files.

#include "exchange/pioneer_file.h"
#include "foreign_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Checks how PATCH bytes become listed rows and how chosen rows become channels and transponders.
// Recipes describe the records, patchBytes lays them out in blocks, listPioneerFile reads them
// into a listing with messages and counts, and pioneerTransfer converts the rows picked by a
// vector of flags. ticks makes that vector with one flag for each listed row, so its length
// follows the listing and not the records in the file. Some cases edit the bytes before listing to
// test cut, oversized or inconsistent input.
std::vector<bool> ticks(std::size_t n, bool on = true)
{
    return std::vector<bool>(n, on);
}

TEST(PioneerFileTest, ListsRecordsWithSidAndTheirIcons)
{
    PatchChannelRecipe radio{"Radio"};
    radio.video = 0xFFFF;
    PatchChannelRecipe empty{"Empty"};
    empty.sid = 0;
    PatchChannelRecipe sidOnly{"SidOnly"}; // SID FFFF with an audio PID: not a packet
    sidOnly.sid = 0xFFFF;
    const PioneerListing l = listPioneerFile(
        patchBytes({patchPacket("Hotbird"), PatchChannelRecipe{"Rai Uno 1234567890"}, radio, empty, sidOnly},
                   {PatchTpRecipe{}}));
    ASSERT_TRUE(l.messages.empty());
    // Five records give four rows because the one with SID 0 is left out, while the packet row
    // still counts. Captions are cut to 16 characters, so the 18-character name loses its last
    // two.
    ASSERT_EQ(l.rows.size(), 4u);
    EXPECT_EQ(l.channelCount, 4);
    EXPECT_EQ(l.rows[0].kind, ForeignRowKind::Packet);
    EXPECT_EQ(l.rows[1].kind, ForeignRowKind::Tv);
    EXPECT_EQ(l.rows[1].caption, "Rai Uno 12345678");
    EXPECT_EQ(l.rows[2].kind, ForeignRowKind::Radio);
    EXPECT_EQ(l.rows[3].caption, "SidOnly");
    EXPECT_EQ(l.rows[3].kind, ForeignRowKind::Tv);
}

TEST(PioneerFileTest, TablesAreFoundByBothNamesAndTheLastBlockWins)
{
    const std::vector<std::uint8_t> tpt = patchBlock("TPT", patchTransponderTable({PatchTpRecipe{}}));
    std::vector<std::uint8_t> file = patchBlock("TCS", patchChannelTable({PatchChannelRecipe{"First"}}));
    file.insert(file.end(), tpt.begin(), tpt.end());
    std::vector<std::uint8_t> second = patchBlock("TCS", patchChannelTable({PatchChannelRecipe{"Second"}}));
    file.insert(file.end(), second.begin(), second.end());
    EXPECT_EQ(listPioneerFile(file).rows.at(0).caption, "Second");

    // Second name differs: the block is skipped.
    second[48] = 'X';
    // Overwrites the last 65536-byte block in place. Its two names now disagree, so the channels
    // come from the first block again.
    std::copy(second.begin(), second.end(), file.end() - 65536);
    EXPECT_EQ(listPioneerFile(file).rows.at(0).caption, "First");
}

TEST(PioneerFileTest, MissingTablesAndSizeLimits)
{
    const std::vector<std::uint8_t> onlyChannels =
        patchBlock("TCS", patchChannelTable({PatchChannelRecipe{"A"}}));
    const PioneerListing missing = listPioneerFile(onlyChannels);
    EXPECT_TRUE(missing.rows.empty());
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text, "Can't find channels or transponders!!!");
    EXPECT_EQ(missing.messages[0].caption, "Error");

    // 70000 bytes: one whole block; the transponder block that begins at
    // 65536 is cut short and not read.
    std::vector<std::uint8_t> file = patchBytes({PatchChannelRecipe{"A"}}, {PatchTpRecipe{}});
    file.resize(70000);
    EXPECT_EQ(listPioneerFile(file).messages.at(0).text, kPioneerTablesMissing);

    // Over 524288 bytes: nothing, and no message.
    std::vector<std::uint8_t> big = patchBytes({PatchChannelRecipe{"A"}}, {PatchTpRecipe{}});
    big.resize(kForeignFileLimit + 1);
    const PioneerListing tooBig = listPioneerFile(big);
    EXPECT_TRUE(tooBig.rows.empty());
    EXPECT_TRUE(tooBig.messages.empty());
    // A file of exactly the limit is still read. The zero bytes added by resize form blocks
    // without a table name, so they neither add rows nor hide the one channel.
    big.resize(kForeignFileLimit);
    EXPECT_EQ(listPioneerFile(big).rows.size(), 1u);
}

TEST(PioneerFileTest, TableLengthBoundsTheRecords)
{
    // Bytes 64 and 65 of a block hold the table length, low byte first. Records are 30 bytes long,
    // so a length of 59 drops the incomplete second one.
    std::vector<std::uint8_t> file =
        patchBytes({PatchChannelRecipe{"A"}, PatchChannelRecipe{"B"}}, {PatchTpRecipe{}});
    file[64] = 59; // 1 whole record and 29 bytes
    file[65] = 0;
    EXPECT_EQ(listPioneerFile(file).rows.size(), 1u);
    file[64] = 0xFF; // longer than the block: cut at the block's end
    file[65] = 0xFF;
    EXPECT_EQ(listPioneerFile(file).rows.size(), 2u);
}

TEST(PioneerFileTest, ChannelGetsItsTransponderKeyAndDiseqc)
{
    PatchChannelRecipe ch{"Sky"};
    ch.tp = 3;
    ch.diseqc = 1;
    PatchTpRecipe third;
    third.tid = 0x1234;
    third.nid = 0x0056;
    // The DiSEqC number sits in the transponder flags from bit 3 up, so this sets it to 2, which
    // takes precedence over the channel's own 1.
    third.flags = 2 << 3;
    const PioneerListing l = listPioneerFile(patchBytes({ch}, {PatchTpRecipe{}, PatchTpRecipe{}, third}));
    const ForeignTransfer t = pioneerTransfer(l, ticks(1));
    ASSERT_EQ(t.channels.size(), 1u);
    // References count from 1, so 3 picks the third record. The key holds NID 0x0056 in its upper
    // half and TID 0x1234 in its lower.
    EXPECT_EQ(t.channels[0].key(), 0x00561234u);
    EXPECT_EQ(t.channels[0].diseqc(), 2);
    ASSERT_EQ(t.transponders.size(), 1u);
    EXPECT_EQ(t.transponders[0].key(), 0x00561234u);

    // Without a transponder: reference 0 and the record's own DiSEqC.
    ch.tp = 0;
    const ForeignTransfer none = pioneerTransfer(listPioneerFile(patchBytes({ch}, {third})), ticks(1));
    EXPECT_EQ(none.channels[0].key(), 0u);
    EXPECT_EQ(none.channels[0].diseqc(), 1);
    EXPECT_TRUE(none.transponders.empty());
}

TEST(PioneerFileTest, ChannelConversion)
{
    PatchChannelRecipe ecm{"ABCDEFGHIJ"};
    ecm.ecm = 0x0501;
    PatchChannelRecipe radio{"ABCDEFGHIJ"};
    radio.video = 0xFF00;
    const PioneerListing l = listPioneerFile(patchBytes({ecm, radio, patchPacket("Pkt")}, {PatchTpRecipe{}}));
    const ForeignTransfer t = pioneerTransfer(l, ticks(3));
    // With a manual ECM the name keeps eight characters, while the automatic channel below keeps
    // nine.
    EXPECT_EQ(t.channels[0].name(), "ABCDEFGH");
    EXPECT_EQ(t.channels[0].ecmMode(), kEcmManual);
    EXPECT_EQ(t.channels[0].ecmField(), 0x0501);
    EXPECT_EQ(t.channels[0].sid(), 100);
    EXPECT_FALSE(t.channels[0].isRadio());
    EXPECT_EQ(t.channels[1].name(), "ABCDEFGHI");
    EXPECT_EQ(t.channels[1].ecmMode(), kEcmAuto);
    // A video value of 0xFF00 already makes a radio channel, not just 0xFFFF.
    EXPECT_TRUE(t.channels[1].isRadio());
    EXPECT_EQ(t.channels[2].sid(), 0); // a packet row: SID FFFF gives 0
}

TEST(PioneerFileTest, TransponderConversion)
{
    struct Case {
        std::uint32_t ifHz;
        std::uint8_t flags;
        std::uint8_t fec;
        std::uint32_t freq;
        std::uint8_t pol;
        std::string fecText;
    };
    // Flag bit 0 picks the offset added to the intermediate frequency: 1200 MHz becomes 9750 +
    // 1200 = 10950 without it and 10600 + 1200 = 11800 with it. Bit 1 changes the polarisation
    // code from 9 to 8. Steps below 10 kHz are dropped, so the extra 9999 Hz changes nothing, and
    // FEC code 6 falls back to 3/4.
    for (const Case& c :
         {Case{1'200'000'000, 0, 0, 0x01095000, 9, "1/2"}, Case{1'200'000'000, 1, 4, 0x01180000, 9, "7/8"},
          Case{1'200'009'999, 2, 5, 0x01095000, 8, "1"}, Case{0, 0, 6, 0x00975000, 9, "3/4"}}) {
        PatchTpRecipe s;
        s.ifHz = c.ifHz;
        s.flags = c.flags;
        s.fec = c.fec;
        const PioneerListing l = listPioneerFile(patchBytes({PatchChannelRecipe{"A"}}, {s}));
        const Transponder tp = pioneerTransfer(l, ticks(1)).transponders.at(0);
        EXPECT_EQ(tp.freq(), c.freq) << c.ifHz << "/" << int(c.flags);
        EXPECT_EQ(tp.getRecord()[15], c.pol);
        EXPECT_EQ(tp.fecText(), c.fecText);
    }
    PatchTpRecipe s;
    s.nid = 0x013E;
    s.tid = 0x0777;
    PioneerTransponderRecord record;
    const std::vector<std::uint8_t> table = patchTransponderTable({s});
    // The copy is as long as the table, so the table must come from a single recipe. A second
    // record would run past the end of the array.
    std::copy(table.begin(), table.end(), record.begin());
    const Transponder hot = pioneerTransponder(record, 27500);
    EXPECT_EQ(hot.sat(), kSatHotBird);
    EXPECT_EQ(hot.nid(), 0x013E);
    EXPECT_EQ(hot.tid(), 0x0777);
    EXPECT_EQ(hot.sr(), 0x275000u);
}

TEST(PioneerFileTest, SymbolRates)
{
    PatchTpRecipe tp;
    // Rate indexes count from 0. Index 2 is 27500 in the built-in list of 15, and a file's own
    // rates replace that list, so index 1 further down gives 30000.
    tp.srIndex = 2;
    const PioneerListing builtIn = listPioneerFile(patchBytes({PatchChannelRecipe{"A"}}, {tp}));
    EXPECT_EQ(pioneerTransfer(builtIn, ticks(1)).transponders.at(0).srText(), "27500");
    EXPECT_EQ(builtIn.symbolRates.size(), 15u);

    tp.srIndex = 1;
    const PioneerListing own = listPioneerFile(
        patchBytes({PatchChannelRecipe{"A"}}, {tp}, std::vector<std::uint16_t>{22000, 30000}));
    EXPECT_EQ(pioneerTransfer(own, ticks(1)).transponders.at(0).srText(), "30000");
}

TEST(PioneerFileTest, MissingTransponderOrRateGivesChannelWithoutTransponder)
{
    PatchChannelRecipe beyondTable{"Beyond"};
    beyondTable.tp = 5;
    beyondTable.diseqc = 3;
    PatchChannelRecipe beyondRate{"Rate"};
    beyondRate.tp = 2;
    PatchTpRecipe badRate;
    // The built-in list ends at index 14, so 15 is the first without a rate. The whole record then
    // counts as missing: its DiSEqC 1 is ignored and the channel keeps its own 0.
    badRate.srIndex = 15;
    badRate.flags = 1 << 3;
    const PioneerListing l = listPioneerFile(
        patchBytes({beyondTable, beyondRate, PatchChannelRecipe{"Fine"}}, {PatchTpRecipe{}, badRate}));
    EXPECT_EQ(l.rowsWithoutTransponder, 2);
    EXPECT_NE(pioneerRowsWithoutTransponderText(2).find("2 channels"), std::string::npos);
    EXPECT_TRUE(pioneerRowsWithoutTransponderText(0).empty());
    const ForeignTransfer t = pioneerTransfer(l, ticks(3));
    EXPECT_EQ(t.channels[0].key(), 0u);
    EXPECT_EQ(t.channels[0].diseqc(), 3);
    EXPECT_EQ(t.channels[1].key(), 0u);
    EXPECT_EQ(t.channels[1].diseqc(), 0);
    ASSERT_EQ(t.transponders.size(), 1u); // only the fine channel's
}

TEST(PioneerFileTest, TransponderTableOrderAndOnlyUsedOnes)
{
    PatchChannelRecipe a{"A"};
    a.tp = 3;
    PatchChannelRecipe b{"B"};
    b.tp = 1;
    PatchChannelRecipe c{"C"};
    c.tp = 3;
    PatchTpRecipe t1, t2, t3;
    t1.tid = 1;
    t2.tid = 2;
    t3.tid = 3;
    const PioneerListing l = listPioneerFile(patchBytes({a, b, c}, {t1, t2, t3}));
    const ForeignTransfer t = pioneerTransfer(l, {true, true, true});
    // The result follows the table, not the channels: A and C share 3 and B uses 1, which gives 1
    // and 3, with no repeat and without the unused 2.
    ASSERT_EQ(t.transponders.size(), 2u);
    EXPECT_EQ(t.transponders[0].tid(), 1);
    EXPECT_EQ(t.transponders[1].tid(), 3);
    // Only ticked rows count, so transponder 3 goes when A and C are left out.
    const ForeignTransfer onlyB = pioneerTransfer(l, {false, true, false});
    ASSERT_EQ(onlyB.transponders.size(), 1u);
    EXPECT_EQ(onlyB.transponders[0].tid(), 1);
}

} // namespace
} // namespace trq::test
