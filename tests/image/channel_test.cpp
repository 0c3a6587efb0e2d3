// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RecordOf(const TChannel& c)
{
    return Bytes(c.GetRecord().begin(), c.GetRecord().end());
}

TEST(Channel, Defaults)
{
    const TChannel c;
    Bytes expected(34, 0);
    expected[6] = 0x01;
    expected[30] = 0x01;
    expected[32] = 0x80;
    EXPECT_EQ(RecordOf(c), expected);
    EXPECT_EQ(c.Key(), 0u);
    EXPECT_EQ(c.Sid(), 0);
    EXPECT_EQ(c.Number(), 0);
    EXPECT_EQ(c.Name(), "");
    EXPECT_TRUE(c.Active());
    EXPECT_EQ(c.EcmMode(), kEcmAuto);
    EXPECT_EQ(c.Diseqc(), 0);
    EXPECT_FALSE(c.IsRadio());
    EXPECT_TRUE(TChannel::IsValidRecord(c.GetRecord()));
}

TEST(Channel, NumericSetters)
{
    TChannel c;
    c.SetKey(0x12345678);
    c.SetSid(0xBEEF);
    c.SetNumber(999);
    c.SetPin(true);
    c.SetRadio(true);
    const auto& r = c.GetRecord();
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 10),
              (Bytes{0x12, 0x34, 0x56, 0x78, 0xBE, 0xEF, 0x01, 0x03, 0xE7, 0x01}));
    EXPECT_EQ(r[30], 2);
    EXPECT_EQ(c.Key(), 0x12345678u);
    EXPECT_EQ(c.Nid(), 0x1234);
    EXPECT_EQ(c.Tid(), 0x5678);
    EXPECT_EQ(c.Sid(), 0xBEEF);
    EXPECT_EQ(c.Number(), 999);
    c.SetPin(false);
    c.SetRadio(false);
    EXPECT_EQ(r[9], 0);
    EXPECT_EQ(r[30], 1);
}

TEST(Channel, FlagSettersTouchOnlyTheirBits)
{
    TChannel c;
    // Bit 5 carries through every setter.
    c.SetDiseqc(0);
    auto rec = c.GetRecord();
    rec[6] = 0x20;
    ASSERT_TRUE(c.Decode(rec));

    struct Step {
        void (*apply)(TChannel&);
        std::uint8_t flags;
    };
    const Step steps[] = {
        {[](TChannel& x) { x.SetActive(true); }, 0x21},
        {[](TChannel& x) { x.SetLocked(true); }, 0x23},
        {[](TChannel& x) { x.SetEcmMode(1); }, 0x27},
        {[](TChannel& x) { x.SetEcmMode(2); }, 0x2B},
        {[](TChannel& x) { x.SetEcmMode(3); }, 0x2F},
        {[](TChannel& x) { x.SetEcmMode(0); }, 0x23},
        {[](TChannel& x) { x.SetManualPids(true); }, 0x33},
        {[](TChannel& x) { x.SetDiseqc(3); }, 0xF3},
        {[](TChannel& x) { x.SetDiseqc(2); }, 0xB3},
        {[](TChannel& x) { x.SetManualPids(false); }, 0xA3},
        {[](TChannel& x) { x.SetLocked(false); }, 0xA1},
        {[](TChannel& x) { x.SetActive(false); }, 0xA0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].apply(c);
        EXPECT_EQ(c.Flags(), steps[i].flags) << "step " << i;
    }
    EXPECT_EQ(c.Diseqc(), 2);
}

struct NameCase {
    const char* name;
    bool manualPids;
    int ecmMode;
    const char* stored;
    int capacity;
};

class ChannelNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChannelNames, CutToCapacity)
{
    const NameCase& p = GetParam();
    TChannel c;
    c.SetManualPids(p.manualPids);
    c.SetEcmMode(p.ecmMode);
    c.SetName("ABCDEFGHIJK");
    EXPECT_EQ(c.Name(), p.stored);
    EXPECT_EQ(c.NameCapacity(), p.capacity);
    const auto& r = c.GetRecord();
    for (int k = 0; k < p.capacity; ++k) {
        EXPECT_EQ(r[12 + 2 * k], 0);
        EXPECT_EQ(r[13 + 2 * k], static_cast<std::uint8_t>('A' + k));
    }
    // Decoding the record gives the same name.
    TChannel d;
    ASSERT_TRUE(d.Decode(r));
    EXPECT_EQ(d.Name(), p.stored);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChannelNames,
                         ::testing::Values(NameCase{"Default", false, 0, "ABCDEFGHI", 9},
                                           NameCase{"FirstFromPmt", false, 2, "ABCDEFGHI", 9},
                                           NameCase{"ManualPids", true, 0, "ABCDE", 5},
                                           NameCase{"ManualPidsWinsOverEcm", true, 1, "ABCDE", 5},
                                           NameCase{"EcmManual", false, 1, "ABCDEFGH", 8},
                                           NameCase{"EcmCaId", false, 3, "ABCDEFGH", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Channel, ShorterNameClearsTheOldOne)
{
    TChannel c;
    c.SetName("LONGNAME1");
    c.SetName("AB");
    EXPECT_EQ(c.Name(), "AB");
    const auto& r = c.GetRecord();
    for (int at = 16; at < 30; ++at)
        EXPECT_EQ(r[at], 0) << at;
}

TEST(Channel, NameKeepsEightBitCodes)
{
    TChannel c;
    const std::string name = "\xA5\xB9\xE6";
    c.SetName(name);
    EXPECT_EQ(c.Name(), name);
    EXPECT_EQ(c.GetRecord()[13], 0xA5);
}

TEST(Channel, NameStopsAtZeroCode)
{
    TChannel c;
    c.SetName(std::string("AB\0CD", 5));
    EXPECT_EQ(c.Name(), "AB");
    TChannel d;
    ASSERT_TRUE(d.Decode(c.GetRecord()));
    EXPECT_EQ(d.Name(), c.Name());
}

TEST(Channel, DecoderNameRulesAndHighBytes)
{
    TChannel::Record r = TChannel::DefaultRecord();
    const std::uint8_t area[18] = {0x01, 'A',  0x00, 'B', 0x7F, 0x00, 0x00, 'X',  0x00,
                                   'Y',  0x00, 'Z',  0,   0,    0,    0,    0x33, 0};
    std::copy(std::begin(area), std::end(area), r.begin() + 12);
    TChannel c;
    ASSERT_TRUE(c.Decode(r));
    EXPECT_EQ(c.Name(), "AB");
    for (int at = 12; at < 30; at += 2)
        EXPECT_EQ(c.GetRecord()[at], 0) << at; // high bytes read back as 0
    EXPECT_EQ(c.GetRecord()[19], 'X');         // bytes after the end are kept
}

TEST(Channel, DecoderLimitFollowsFlags)
{
    // With manual AV PIDs the PID bytes are not part of the name.
    TChannel src;
    src.SetManualPids(true);
    src.SetName("ABCDE");
    src.SetPids(0x0100, 0x0101, 0x0102);
    src.SetEcmField(0x0500);
    TChannel c;
    ASSERT_TRUE(c.Decode(src.GetRecord()));
    EXPECT_EQ(c.Name(), "ABCDE");
    EXPECT_EQ(c.VideoPid(), 0x0100);
    EXPECT_EQ(c.AudioPid(), 0x0101);
    EXPECT_EQ(c.PcrPid(), 0x0102);
    EXPECT_EQ(c.EcmField(), 0x0500);
    EXPECT_EQ(c.GetRecord()[22], 0x01); // PCR high byte is not cleared as a name high byte
}

TEST(Channel, DecoderRejectsWrongEndMarker)
{
    TChannel c;
    c.SetNumber(3);
    for (auto [b32, b33] : {std::pair{0x80, 0x01}, std::pair{0x00, 0x00}, std::pair{0x81, 0x00}}) {
        TChannel::Record r = TChannel::DefaultRecord();
        r[8] = 9;
        r[32] = static_cast<std::uint8_t>(b32);
        r[33] = static_cast<std::uint8_t>(b33);
        EXPECT_FALSE(TChannel::IsValidRecord(r));
        EXPECT_FALSE(c.Decode(r));
        EXPECT_EQ(c.Number(), 3);
    }
}

TEST(Channel, SavePositionChangesTheChannelItself)
{
    TChannel c;
    const TChannel::Record& out = c.SavePosition(3, 0x0102);
    EXPECT_EQ(&out, &c.GetRecord());
    EXPECT_EQ(c.Group(), 3);
    EXPECT_EQ(c.Sequence(), 0x0102);
    EXPECT_EQ(out[10], 0x01);
    EXPECT_EQ(out[11], 0x02);
    EXPECT_EQ(out[31], 3);
}

TEST(Channel, CopyIsIndependent)
{
    TChannel c;
    c.SetName("ONE");
    c.SetSid(4);
    TChannel d(c);
    c.SetName("TWO");
    EXPECT_EQ(d.Name(), "ONE");
    EXPECT_EQ(d.Sid(), 4);
    EXPECT_EQ(d.GetRecord()[13], 'O');
}

} // namespace
} // namespace trq
