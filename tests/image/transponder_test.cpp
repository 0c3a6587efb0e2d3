// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/transponder.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RecordOf(const TTrq_tp& t)
{
    return Bytes(t.GetRecord().begin(), t.GetRecord().end());
}

TEST(Transponder, Defaults)
{
    const TTrq_tp t;
    EXPECT_EQ(RecordOf(t), (Bytes{0x0B, 0x01, 0x07, 0x00, 0x00, 0x00, 0x27, 0x50, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x08, 0x30}));
    EXPECT_EQ(t.Freq(), 0x01070000u);
    EXPECT_EQ(t.Sr(), 0x275000u);
    EXPECT_EQ(t.Tid(), 0);
    EXPECT_EQ(t.Nid(), 0);
    EXPECT_FALSE(t.Duplicate());
    EXPECT_EQ(t.PolLetter(), "H");
    EXPECT_EQ(t.FecText(), "3/4");
    EXPECT_EQ(t.FreqText(), "10700,00");
    EXPECT_EQ(t.SrText(), "27500");
}

TEST(Transponder, SettersKeepRecordAndCacheInStep)
{
    TTrq_tp t;
    t.SetFreq(0x01178250);
    t.SetSr(0x123456);
    t.SetNid(0x1234);
    t.SetTid(0xABCD);
    t.SetSat(318);
    t.SetPol('V');
    t.SetFec("7/8");
    EXPECT_EQ(RecordOf(t), (Bytes{0x0B, 0x01, 0x17, 0x82, 0x50, 0x00, 0x12, 0x34, 0x56, 0x01, 0x3E, 0x12,
                                  0x34, 0xAB, 0xCD, 0x09, 0x50}));
    EXPECT_EQ(t.Key(), 0x1234ABCDu);
    EXPECT_EQ(t.Sat(), 318);

    // A decoder run over the record gives back the same cached values.
    TTrq_tp u;
    ASSERT_TRUE(u.Decode(t.GetRecord()));
    EXPECT_EQ(u.Freq(), t.Freq());
    EXPECT_EQ(u.Sr(), t.Sr());
    EXPECT_EQ(u.Key(), t.Key());
}

TEST(Transponder, SymbolRateKeepsOnlyWhatTheRecordHolds)
{
    TTrq_tp t;
    t.SetSr(0x01275000);
    EXPECT_EQ(t.GetRecord()[6], 0x27);
    EXPECT_EQ(t.Sr(), 0x275000u);
}

TEST(Transponder, PolarisationLetters)
{
    TTrq_tp t;
    const std::pair<const char*, std::uint8_t> table[] = {{"H", 8}, {"V", 9}, {"X", 9}, {"h", 9}, {"", 9}};
    for (auto [letter, byte] : table) {
        t.SetPol(std::string_view(letter));
        EXPECT_EQ(t.GetRecord()[15], byte) << letter;
    }
    t.SetPol('H');
    EXPECT_EQ(t.PolLetter(), "H");
    t.SetPol('R');
    EXPECT_EQ(t.PolLetter(), "V");
}

TEST(Transponder, FecTextsBothWays)
{
    const std::pair<const char*, std::uint8_t> set[] = {{"1/2", 0x10},  {"2/3", 0x20}, {"3/4", 0x30},
                                                        {"5/6", 0x40},  {"7/8", 0x50}, {"1", 0x60},
                                                        {"9/10", 0x30}, {"", 0x30}};
    TTrq_tp t;
    for (auto [text, code] : set) {
        t.SetFec(text);
        EXPECT_EQ(t.FecCode(), code) << text;
    }
    const std::pair<std::uint8_t, const char*> show[] = {{0x10, "1/2"}, {0x20, "2/3"}, {0x30, "3/4"},
                                                         {0x40, "5/6"}, {0x50, "7/8"}, {0x60, "1"},
                                                         {0x00, "1"},   {0x70, "1"}};
    for (auto [code, text] : show)
        EXPECT_EQ(FecCodeText(code), text) << int(code);
}

TEST(Transponder, DecoderRejectsWrongMarkerAndKeepsObject)
{
    TTrq_tp t;
    t.SetNid(7);
    t.SetDuplicate(true);
    TTrq_tp::Record r = TTrq_tp::DefaultRecord();
    r[0] = 0x0A;
    r[12] = 0x99;
    EXPECT_FALSE(TTrq_tp::IsValidRecord(r));
    EXPECT_FALSE(t.Decode(r));
    EXPECT_EQ(t.Nid(), 7);
    EXPECT_EQ(t.GetRecord()[12], 7);

    r[0] = 0x0B;
    r[5] = 0x42; // reserved byte is carried through
    EXPECT_TRUE(t.Decode(r));
    EXPECT_EQ(t.Nid(), 0x99);
    EXPECT_EQ(t.GetRecord()[5], 0x42);
    EXPECT_TRUE(t.Duplicate()); // the decoder leaves the mark alone
}

TEST(Transponder, CopyCarriesEverything)
{
    TTrq_tp t;
    t.SetTid(5);
    t.SetDuplicate(true);
    const TTrq_tp c(t);
    EXPECT_EQ(c.GetRecord(), t.GetRecord());
    EXPECT_EQ(c.Tid(), 5);
    EXPECT_TRUE(c.Duplicate());
    t.SetTid(6);
    EXPECT_EQ(c.Tid(), 5);
}

TEST(Transponder, NidTidKey)
{
    EXPECT_EQ(MakeNidTidKey(0x0001, 0x0002), 0x00010002u);
    EXPECT_EQ(MakeNidTidKey(0xFFFF, 0), 0xFFFF0000u);
}

} // namespace
} // namespace trq
