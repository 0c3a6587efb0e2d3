// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes recordOf(const Channel& c)
{
    // Both iterators must come from the same array, which holds because getRecord() returns a
    // reference to the channel's own record. The vector makes whole records easy to compare.
    return Bytes(c.getRecord().begin(), c.getRecord().end());
}

TEST(Channel, Defaults)
{
    const Channel c;
    // A new record is all zero except for the active flag in byte 6, the TV type 1 in byte 30 and
    // the end marker 0x80 0x00 in bytes 32 and 33.
    Bytes expected(34, 0);
    expected[6] = 0x01;
    expected[30] = 0x01;
    expected[32] = 0x80;
    EXPECT_EQ(recordOf(c), expected);
    EXPECT_EQ(c.key(), 0u);
    EXPECT_EQ(c.sid(), 0);
    EXPECT_EQ(c.number(), 0);
    EXPECT_EQ(c.name(), "");
    EXPECT_TRUE(c.active());
    EXPECT_EQ(c.ecmMode(), kEcmAuto);
    EXPECT_EQ(c.diseqc(), 0);
    EXPECT_FALSE(c.isRadio());
    EXPECT_TRUE(Channel::isValidRecord(c.getRecord()));
}

TEST(Channel, NumericSetters)
{
    Channel c;
    c.setKey(0x12345678);
    c.setSid(0xBEEF);
    c.setNumber(999);
    c.setPin(true);
    c.setRadio(true);
    const auto& r = c.getRecord();
    // Values are stored high byte first: the key in bytes 0 to 3, the SID in 4 and 5, the flags in
    // 6, the number in 7 and 8 (999 is 0x03E7) and the PIN flag in 9. NID and TID are the two
    // halves of the key.
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 10),
              (Bytes{0x12, 0x34, 0x56, 0x78, 0xBE, 0xEF, 0x01, 0x03, 0xE7, 0x01}));
    EXPECT_EQ(r[30], 2);
    EXPECT_EQ(c.key(), 0x12345678u);
    EXPECT_EQ(c.nid(), 0x1234);
    EXPECT_EQ(c.tid(), 0x5678);
    EXPECT_EQ(c.sid(), 0xBEEF);
    EXPECT_EQ(c.number(), 999);
    c.setPin(false);
    c.setRadio(false);
    EXPECT_EQ(r[9], 0);
    EXPECT_EQ(r[30], 1);
}

TEST(Channel, FlagSettersTouchOnlyTheirBits)
{
    Channel c;
    // Bit 5 carries through every setter.
    c.setDiseqc(0);
    auto rec = c.getRecord();
    // rec is a copy, so the change reaches the channel only through decode(). The value 0x20 also
    // clears the active flag, and the steps start from there.
    rec[6] = 0x20;
    ASSERT_TRUE(c.decode(rec));

    struct Step {
        void (*apply)(Channel&);
        std::uint8_t flags;
    };
    // The steps act on one channel in turn, so each expected value builds on the one before and
    // the order matters. Bit 0 is active, bit 1 locked, bits 2 and 3 the ECM mode, bit 4 manual
    // PIDs, and bits 6 and 7 DiSEqC. For example, DiSEqC 3 turns 0x33 into 0xF3, and ECM mode 0
    // turns 0x2F back into 0x23.
    const Step steps[] = {
        {[](Channel& x) { x.setActive(true); }, 0x21},     {[](Channel& x) { x.setLocked(true); }, 0x23},
        {[](Channel& x) { x.setEcmMode(1); }, 0x27},       {[](Channel& x) { x.setEcmMode(2); }, 0x2B},
        {[](Channel& x) { x.setEcmMode(3); }, 0x2F},       {[](Channel& x) { x.setEcmMode(0); }, 0x23},
        {[](Channel& x) { x.setManualPids(true); }, 0x33}, {[](Channel& x) { x.setDiseqc(3); }, 0xF3},
        {[](Channel& x) { x.setDiseqc(2); }, 0xB3},        {[](Channel& x) { x.setManualPids(false); }, 0xA3},
        {[](Channel& x) { x.setLocked(false); }, 0xA1},    {[](Channel& x) { x.setActive(false); }, 0xA0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].apply(c);
        EXPECT_EQ(c.flags(), steps[i].flags) << "step " << i;
    }
    EXPECT_EQ(c.diseqc(), 2);
}

// One flag layout with the part of an eleven-letter name that fits it.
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
    Channel c;
    // The flags are set before the name because they decide how many characters the name may have.
    c.setManualPids(p.manualPids);
    c.setEcmMode(p.ecmMode);
    c.setName("ABCDEFGHIJK");
    EXPECT_EQ(c.name(), p.stored);
    EXPECT_EQ(c.nameCapacity(), p.capacity);
    const auto& r = c.getRecord();
    for (int k = 0; k < p.capacity; ++k) {
        // A character takes two bytes from byte 12 on: a zero high byte and then the code.
        EXPECT_EQ(r[12 + 2 * k], 0);
        EXPECT_EQ(r[13 + 2 * k], static_cast<std::uint8_t>('A' + k));
    }
    // Decoding the record gives the same name.
    Channel d;
    ASSERT_TRUE(d.decode(r));
    EXPECT_EQ(d.name(), p.stored);
}

// Nine characters fill bytes 12 to 29. ECM modes 1 and 3 leave out the last two bytes, so eight
// remain. Manual PIDs end the name at byte 21, which leaves five characters whatever the ECM mode
// is.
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
    Channel c;
    c.setName("LONGNAME1");
    c.setName("AB");
    EXPECT_EQ(c.name(), "AB");
    const auto& r = c.getRecord();
    // "AB" takes bytes 12 to 15, so the rest of the name area must be zero again, with nothing
    // left of the longer name.
    for (int at = 16; at < 30; ++at)
        EXPECT_EQ(r[at], 0) << at;
}

TEST(Channel, NameKeepsEightBitCodes)
{
    Channel c;
    const std::string name = "\xA5\xB9\xE6";
    c.setName(name);
    EXPECT_EQ(c.name(), name);
    EXPECT_EQ(c.getRecord()[13], 0xA5);
}

TEST(Channel, NameStopsAtZeroCode)
{
    Channel c;
    // The length is given because a plain literal would already end at the zero. The name must
    // stop there too, or it would differ from the one decoded from the same record.
    c.setName(std::string("AB\0CD", 5));
    EXPECT_EQ(c.name(), "AB");
    Channel d;
    ASSERT_TRUE(d.decode(c.getRecord()));
    EXPECT_EQ(d.name(), c.name());
}

TEST(Channel, DecoderNameRulesAndHighBytes)
{
    Channel::Record r = Channel::defaultRecord();
    // The name ends at the third pair, whose low byte is 0 even though its high byte is 0x7F. The
    // 'X' in the fourth pair lands in byte 19, after the end.
    const std::uint8_t area[18] = {0x01, 'A',  0x00, 'B', 0x7F, 0x00, 0x00, 'X',  0x00,
                                   'Y',  0x00, 'Z',  0,   0,    0,    0,    0x33, 0};
    std::copy(std::begin(area), std::end(area), r.begin() + 12);
    Channel c;
    ASSERT_TRUE(c.decode(r));
    EXPECT_EQ(c.name(), "AB");
    for (int at = 12; at < 30; at += 2)
        EXPECT_EQ(c.getRecord()[at], 0) << at; // high bytes read back as 0
    EXPECT_EQ(c.getRecord()[19], 'X');         // bytes after the end are kept
}

TEST(Channel, DecoderLimitFollowsFlags)
{
    // With manual AV PIDs the PID bytes are not part of the name.
    Channel src;
    // Set first, because it shortens the name area to bytes 12 to 21 and leaves the bytes from 22
    // on to the PIDs.
    src.setManualPids(true);
    src.setName("ABCDE");
    src.setPids(0x0100, 0x0101, 0x0102);
    src.setEcmField(0x0500);
    Channel c;
    ASSERT_TRUE(c.decode(src.getRecord()));
    EXPECT_EQ(c.name(), "ABCDE");
    EXPECT_EQ(c.videoPid(), 0x0100);
    EXPECT_EQ(c.audioPid(), 0x0101);
    EXPECT_EQ(c.pcrPid(), 0x0102);
    EXPECT_EQ(c.ecmField(), 0x0500);
    EXPECT_EQ(c.getRecord()[22], 0x01); // PCR high byte is not cleared as a name high byte
}

TEST(Channel, DecoderRejectsWrongEndMarker)
{
    Channel c;
    c.setNumber(3);
    for (auto [b32, b33] : {std::pair{0x80, 0x01}, std::pair{0x00, 0x00}, std::pair{0x81, 0x00}}) {
        Channel::Record r = Channel::defaultRecord();
        // The records carry number 9 while the channel holds 3, so a decoder that stored anything
        // before checking the marker would be noticed. A refused record must leave the channel as
        // it was.
        r[8] = 9;
        r[32] = static_cast<std::uint8_t>(b32);
        r[33] = static_cast<std::uint8_t>(b33);
        EXPECT_FALSE(Channel::isValidRecord(r));
        EXPECT_FALSE(c.decode(r));
        EXPECT_EQ(c.number(), 3);
    }
}

TEST(Channel, SavePositionChangesTheChannelItself)
{
    Channel c;
    const Channel::Record& out = c.savePosition(3, 0x0102);
    // Comparing addresses shows that the returned record is the channel's own and not a copy. The
    // sequence goes to bytes 10 and 11, high byte first, and the group to byte 31.
    EXPECT_EQ(&out, &c.getRecord());
    EXPECT_EQ(c.group(), 3);
    EXPECT_EQ(c.sequence(), 0x0102);
    EXPECT_EQ(out[10], 0x01);
    EXPECT_EQ(out[11], 0x02);
    EXPECT_EQ(out[31], 3);
}

TEST(Channel, CopyIsIndependent)
{
    Channel c;
    c.setName("ONE");
    c.setSid(4);
    Channel d(c);
    // The original changes after the copy was made; the copy must keep its own name both as text
    // and in its record.
    c.setName("TWO");
    EXPECT_EQ(d.name(), "ONE");
    EXPECT_EQ(d.sid(), 4);
    EXPECT_EQ(d.getRecord()[13], 'O');
}

} // namespace
} // namespace trq
