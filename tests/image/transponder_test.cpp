// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/transponder.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks a transponder object that keeps a 17-byte record and decoded values side by side. The
// tests change it through its setters or through decode() and compare both sides, so a setter that
// updates only one of them fails. recordOf copies the record into a vector, so that it can be
// compared with a literal byte list.
Bytes recordOf(const Transponder& t)
{
    return Bytes(t.getRecord().begin(), t.getRecord().end());
}

TEST(Transponder, Defaults)
{
    const Transponder t;
    // Bytes 1 to 4 hold the frequency as decimal digits packed two to a byte: 01 07 00 00 reads
    // 10700,00. Bytes 6 to 8 hold the symbol rate, where 27 50 00 reads 27500.
    EXPECT_EQ(recordOf(t), (Bytes{0x0B, 0x01, 0x07, 0x00, 0x00, 0x00, 0x27, 0x50, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x08, 0x30}));
    EXPECT_EQ(t.freq(), 0x01070000u);
    EXPECT_EQ(t.sr(), 0x275000u);
    EXPECT_EQ(t.tid(), 0);
    EXPECT_EQ(t.nid(), 0);
    EXPECT_FALSE(t.duplicate());
    EXPECT_EQ(t.polLetter(), "H");
    EXPECT_EQ(t.fecText(), "3/4");
    EXPECT_EQ(t.freqText(), "10700,00");
    EXPECT_EQ(t.srText(), "27500");
}

TEST(Transponder, SettersKeepRecordAndCacheInStep)
{
    Transponder t;
    t.setFreq(0x01178250);
    t.setSr(0x123456);
    t.setNid(0x1234);
    t.setTid(0xABCD);
    t.setSat(318);
    t.setPol('V');
    t.setFec("7/8");
    // Numbers go in high byte first: the satellite value 318 is 0x013E and fills bytes 9 and 10,
    // then come nid and tid.
    EXPECT_EQ(recordOf(t), (Bytes{0x0B, 0x01, 0x17, 0x82, 0x50, 0x00, 0x12, 0x34, 0x56, 0x01, 0x3E, 0x12,
                                  0x34, 0xAB, 0xCD, 0x09, 0x50}));
    EXPECT_EQ(t.key(), 0x1234ABCDu);
    EXPECT_EQ(t.sat(), 318);

    // A decoder run over the record gives back the same cached values.
    Transponder u;
    ASSERT_TRUE(u.decode(t.getRecord()));
    EXPECT_EQ(u.freq(), t.freq());
    EXPECT_EQ(u.sr(), t.sr());
    EXPECT_EQ(u.key(), t.key());
}

TEST(Transponder, SymbolRateKeepsOnlyWhatTheRecordHolds)
{
    Transponder t;
    t.setSr(0x01275000);
    // The record has three bytes for the rate, so the top byte 0x01 is lost from the cached value
    // as well.
    EXPECT_EQ(t.getRecord()[6], 0x27);
    EXPECT_EQ(t.sr(), 0x275000u);
}

TEST(Transponder, PolarisationLetters)
{
    Transponder t;
    const std::pair<const char*, std::uint8_t> table[] = {{"H", 8}, {"V", 9}, {"X", 9}, {"h", 9}, {"", 9}};
    for (auto [letter, byte] : table) {
        t.setPol(std::string_view(letter));
        EXPECT_EQ(t.getRecord()[15], byte) << letter;
    }
    t.setPol('H');
    EXPECT_EQ(t.polLetter(), "H");
    // The object holds H here, so V shows that an unknown letter is stored as V and not ignored.
    t.setPol('R');
    EXPECT_EQ(t.polLetter(), "V");
}

TEST(Transponder, FecTextsBothWays)
{
    const std::pair<const char*, std::uint8_t> set[] = {{"1/2", 0x10},  {"2/3", 0x20}, {"3/4", 0x30},
                                                        {"5/6", 0x40},  {"7/8", 0x50}, {"1", 0x60},
                                                        {"9/10", 0x30}, {"", 0x30}};
    Transponder t;
    // The row 9/10 follows 1, which left 0x60, so 0x30 shows that an unknown text sets 3/4 and
    // does not keep the old code.
    for (auto [text, code] : set) {
        t.setFec(text);
        EXPECT_EQ(t.fecCode(), code) << text;
    }
    const std::pair<std::uint8_t, const char*> show[] = {{0x10, "1/2"}, {0x20, "2/3"}, {0x30, "3/4"},
                                                         {0x40, "5/6"}, {0x50, "7/8"}, {0x60, "1"},
                                                         {0x00, "1"},   {0x70, "1"}};
    for (auto [code, text] : show)
        EXPECT_EQ(fecCodeText(code), text) << int(code);
}

TEST(Transponder, DecoderRejectsWrongMarkerAndKeepsObject)
{
    Transponder t;
    t.setNid(7);
    t.setDuplicate(true);
    Transponder::Record r = Transponder::defaultRecord();
    r[0] = 0x0A;
    // Byte 12 is the low byte of nid; decoding it before the marker check would leave 0x99 in
    // place of 7.
    r[12] = 0x99;
    EXPECT_FALSE(Transponder::isValidRecord(r));
    EXPECT_FALSE(t.decode(r));
    EXPECT_EQ(t.nid(), 7);
    EXPECT_EQ(t.getRecord()[12], 7);

    r[0] = 0x0B;
    r[5] = 0x42; // reserved byte is carried through
    EXPECT_TRUE(t.decode(r));
    EXPECT_EQ(t.nid(), 0x99);
    EXPECT_EQ(t.getRecord()[5], 0x42);
    EXPECT_TRUE(t.duplicate()); // the decoder leaves the mark alone
}

TEST(Transponder, CopyCarriesEverything)
{
    Transponder t;
    t.setTid(5);
    t.setDuplicate(true);
    const Transponder c(t);
    EXPECT_EQ(c.getRecord(), t.getRecord());
    EXPECT_EQ(c.tid(), 5);
    EXPECT_TRUE(c.duplicate());
    t.setTid(6);
    EXPECT_EQ(c.tid(), 5);
}

TEST(Transponder, NidTidKey)
{
    EXPECT_EQ(makeNidTidKey(0x0001, 0x0002), 0x00010002u);
    EXPECT_EQ(makeNidTidKey(0xFFFF, 0), 0xFFFF0000u);
}

} // namespace
} // namespace trq
