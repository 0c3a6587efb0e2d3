// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and converting DVB settings files.

#include "exchange/dvb_file.h"
#include "foreign_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Feeds hand-built DVB settings files through listing and conversion. listDvbFile turns the bytes
// into display rows with matching entries, from which dvbChannel and dvbTransponder make the
// program's own objects, and dvbTransfer does so for the ticked rows together. The tests pin down
// the icon and name of each row, how short, cut and overlong files are read, how fields are
// converted, and the order in which a transfer collects its results.
TEST(DvbFileTest, ListsEveryEntryWithItsIconAndName)
{
    DvbRecipe radio = dvbTv("Radio One");
    radio.type = 2;
    DvbRecipe odd = dvbTv("Odd");
    odd.type = 0; // lists as radio, imports as TV
    const DvbListing l = listDvbFile(dvbBytes({dvbPacket("Astra"), dvbTv("ABC"), radio, odd}));
    ASSERT_EQ(l.rows.size(), 4u);
    EXPECT_EQ(l.channelCount, 4);
    EXPECT_EQ(l.rows[0].kind, ForeignRowKind::Packet);
    EXPECT_EQ(l.rows[0].caption, "Astra");
    EXPECT_EQ(l.rows[1].kind, ForeignRowKind::Tv);
    EXPECT_EQ(l.rows[1].caption, "ABC");
    EXPECT_EQ(l.rows[2].kind, ForeignRowKind::Radio);
    EXPECT_EQ(l.rows[3].kind, ForeignRowKind::Radio);
    EXPECT_FALSE(dvbChannel(l.entries[3]).isRadio());
    EXPECT_TRUE(dvbChannel(l.entries[2]).isRadio());
}

TEST(DvbFileTest, CaptionTakes24LettersChannelNameNine)
{
    const DvbListing l = listDvbFile(dvbBytes({dvbTv("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}));
    EXPECT_EQ(l.rows[0].caption, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(dvbChannel(l.entries[0]).name(), "ABCDEFGHI");
    const Channel abc = dvbChannel(listDvbFile(dvbBytes({dvbTv("ABC")})).entries[0]);
    EXPECT_EQ(abc.name(), "ABC");
}

TEST(DvbFileTest, LengthRules)
{
    const std::vector<std::uint8_t> two = dvbBytes({dvbTv("One"), dvbTv("Two")});
    struct Case {
        std::size_t size;
        std::size_t rows;
        int channelCount;
    };
    // An entry takes 64 bytes. A row appears as soon as more than 32 bytes of it are present,
    // while channelCount counts whole entries only: 64 + 35 bytes give two rows but a count of 1.
    for (const Case c : {Case{0, 0, 0}, Case{32, 0, 0}, Case{33, 1, 0}, Case{64, 1, 1}, Case{64 + 32, 1, 1},
                         Case{64 + 35, 2, 1}, Case{128, 2, 2}}) {
        const DvbListing l = listDvbFile(std::span(two).first(c.size));
        EXPECT_EQ(l.rows.size(), c.rows) << c.size;
        EXPECT_EQ(l.channelCount, c.channelCount) << c.size;
    }
    // A cut entry reads its missing bytes as 0: "Tw" then NUL, NID 0.
    const DvbListing cut = listDvbFile(std::span(two).first(64 + 34));
    EXPECT_EQ(cut.rows[1].caption, "Tw");
    EXPECT_EQ(dvbChannel(cut.entries[1]).nid(), 0);

    std::vector<std::uint8_t> full(kForeignFileLimit, 0);
    full[8] = 1;
    EXPECT_EQ(listDvbFile(full).rows.size(), 8192u);
    // A file of exactly the limit is still listed in full; one byte more gives an empty listing,
    // not a shortened one.
    full.push_back(0);
    const DvbListing tooLong = listDvbFile(full);
    EXPECT_TRUE(tooLong.rows.empty());
    EXPECT_EQ(tooLong.channelCount, 0);
}

TEST(DvbFileTest, ChannelConversion)
{
    DvbRecipe s = dvbTv("News", 0x1234);
    s.sid = 0x4321;
    s.nid = 0x013E;
    const Channel ch = dvbChannel(listDvbFile(dvbBytes({s})).entries[0]);
    EXPECT_EQ(ch.sid(), 0x4321);
    // The NID fills the upper 16 bits and the TID the lower 16.
    EXPECT_EQ(ch.key(), 0x013E1234u);
    EXPECT_EQ(ch.number(), 0);
    EXPECT_EQ(ch.flags(), Channel().flags());
}

TEST(DvbFileTest, TransponderConversion)
{
    struct Case {
        std::uint8_t fec;
        std::string fecText;
    };
    // Codes 4 and 5 both give 3/4, and so do the values outside 1 to 7 tried here, 0 and 200.
    for (const Case& c : {Case{1, "1"}, Case{2, "1/2"}, Case{3, "2/3"}, Case{4, "3/4"}, Case{5, "3/4"},
                          Case{6, "5/6"}, Case{7, "7/8"}, Case{0, "3/4"}, Case{200, "3/4"}}) {
        DvbRecipe s = dvbTv("X", 7, 10700);
        s.fec = c.fec;
        const Transponder tp = dvbTransponder(dvbTransponderBytesOf(listDvbFile(dvbBytes({s})).entries[0]));
        EXPECT_EQ(tp.fecText(), c.fecText) << int(c.fec);
    }
    DvbRecipe s = dvbTv("X", 7, 10700);
    s.ksps = 27500;
    s.pol = 1;
    s.nid = 0x0055;
    const Transponder tp = dvbTransponder(dvbTransponderBytesOf(listDvbFile(dvbBytes({s})).entries[0]));
    // Decimal digits stored as hex, with two places after the point: 10700.00 MHz. The symbol rate
    // below has one place, 27500.0.
    EXPECT_EQ(tp.freq(), 0x01070000u);
    EXPECT_EQ(tp.sr(), 0x275000u);
    EXPECT_EQ(tp.getRecord()[15], 9);
    EXPECT_EQ(tp.tid(), 7);
    EXPECT_EQ(tp.nid(), 0x55);
    // NID 0x55 leaves the satellite at its default, unlike the two NIDs in the loop below, which
    // select Hot Bird.
    EXPECT_EQ(tp.sat(), Transponder().sat());
    s.pol = 0;
    EXPECT_EQ(dvbTransponder(dvbTransponderBytesOf(listDvbFile(dvbBytes({s})).entries[0])).getRecord()[15],
              8);
    for (const std::uint16_t nid : {0x013E, 0x003E}) {
        s.nid = nid;
        EXPECT_EQ(dvbTransponder(dvbTransponderBytesOf(listDvbFile(dvbBytes({s})).entries[0])).sat(),
                  kSatHotBird)
            << nid;
    }
}

TEST(DvbFileTest, TransferCollectsEachTransponderOnceAndSkipsPackets)
{
    DvbRecipe other = dvbTv("C", 2, 12000);
    const DvbListing l =
        listDvbFile(dvbBytes({dvbPacket("P"), dvbTv("A", 1), dvbTv("B", 1), other, dvbTv("D", 3)}));
    // One flag per listed row, in the same order. D is not ticked, so its TID 3 must not turn up.
    const std::vector<bool> ticked = {true, true, true, true, false};
    const ForeignTransfer t = dvbTransfer(l, ticked);
    ASSERT_EQ(t.channels.size(), 4u);
    // A ticked packet still becomes a channel; it is only left out when transponders are
    // collected.
    EXPECT_EQ(t.channels[0].name(), "P");
    EXPECT_EQ(t.channels[3].name(), "C");
    // Collected from the last ticked row up: C's transponder first.
    ASSERT_EQ(t.transponders.size(), 2u);
    // Channels keep the file's order but transponders do not. A and B share TID 1, which is
    // collected once, after C's TID 2.
    EXPECT_EQ(t.transponders[0].tid(), 2);
    EXPECT_EQ(t.transponders[1].tid(), 1);
}

} // namespace
} // namespace trq::test
