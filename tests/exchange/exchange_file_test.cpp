// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange file: the header and records written, both layouts read,
// files that end early.

#include "exchange/exchange_file.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the bytes buildExchangeFile produces and what readExchangeFile makes of whole, damaged
// and short input. The layout starts with a letter and two big-endian 16-bit counts, channels then
// transponders, followed by 34-byte channel records and 17-byte transponder records. The older
// layout, marked 'T', has 23-byte channels and 15-byte transponders, which the reader converts to
// the same record types. The helper here supplies channels with a known name, number and key. No
// disk is involved, as files are byte vectors throughout.
Channel sampleChannel(const std::string& name, std::uint16_t number, std::uint32_t key = 0x00050006)
{
    Channel ch;
    ch.setName(name);
    ch.setNumber(number);
    ch.setKey(key);
    ch.setSid(77);
    return ch;
}

// The header is written even for empty lists: the letter 'P' (0x50) and two zero counts.
TEST(ExchangeFile, NothingExportedIsTheFiveByteHeader)
{
    EXPECT_EQ(buildExchangeFile({}, {}), (Bytes{0x50, 0, 0, 0, 0}));
}

TEST(ExchangeFile, ThreeHundredChannelsCountAndSequenceInFileAndMemory)
{
    // More than 255 channels are needed to bring the high bytes of the count and of the sequence
    // into play. 300 is 0x012C, so a one-byte count would lose the 1.
    std::vector<Channel> channels(300, sampleChannel("A", 1));
    // The writer takes pointers to mutable channels because it numbers them while writing. They
    // point into the vector, which must not grow after this.
    std::vector<Channel*> pointers;
    for (Channel& c : channels)
        pointers.push_back(&c);
    Transponder tp;
    const std::vector<const Transponder*> rows{&tp};
    const Bytes file = buildExchangeFile(pointers, rows);
    // 5 + 10200 + 17 = 10222 bytes. The size is asserted first because the lines below index into
    // the file.
    ASSERT_EQ(file.size(), 5u + 300 * 34 + 17);
    EXPECT_EQ(file[1], 0x01);
    EXPECT_EQ(file[2], 0x2C);
    EXPECT_EQ(file[4], 1);
    // Offset 10171, the start of the last channel record. Sequences count from 0, so the 300th
    // channel carries 299.
    const std::size_t last = 5 + 299 * 34;
    EXPECT_EQ(file[last + 10], 0x01); // 299 = 0x012B
    EXPECT_EQ(file[last + 11], 0x2B);
    EXPECT_EQ(file[last + 31], 1);
    // The sequence and group are stored in the caller's channels too, not just in the file.
    EXPECT_EQ(channels[299].sequence(), 299);
    EXPECT_EQ(channels[299].group(), 1);
    EXPECT_TRUE(std::equal(tp.getRecord().begin(), tp.getRecord().end(), file.end() - 17));
}

TEST(ExchangeFile, ReadsBackWhatWasWritten)
{
    Channel a = sampleChannel("Alpha", 12);
    Channel b = sampleChannel("Beta", 3, 0xFFFF0001);
    Transponder tp;
    tp.setNid(4);
    tp.setTid(5);
    tp.setFreq(0x01175000);
    // Numbers 12 and 3 are deliberately out of order. The reader returns the channels in file
    // order; sorting by number belongs to the import run, not to this layer.
    const std::vector<Channel*> channels{&a, &b};
    const std::vector<const Transponder*> rows{&tp};
    const ExchangeReadResult read = readExchangeFile(buildExchangeFile(channels, rows));
    EXPECT_EQ(read.status, ExchangeReadStatus::Read);
    ASSERT_EQ(read.lists.channels.size(), 2u);
    // Comparing whole records works because the writer has already stored the sequence in a and b
    // themselves, so memory and file agree.
    EXPECT_EQ(read.lists.channels[0].getRecord(), a.getRecord());
    EXPECT_EQ(read.lists.channels[1].getRecord(), b.getRecord());
    EXPECT_EQ(read.lists.channels[1].number(), 3);
    ASSERT_EQ(read.lists.transponders.size(), 1u);
    EXPECT_EQ(read.lists.transponders[0].getRecord(), tp.getRecord());
}

TEST(ExchangeFile, InvalidRecordsBecomeDefaults)
{
    Bytes file{'P', 0, 1, 0, 1};
    // resize fills only the bytes it adds, so the header keeps its counts of one channel and one
    // transponder.
    file.resize(5 + 34 + 17, 0x33); // no end marker, no transponder marker
    const ExchangeReadResult read = readExchangeFile(file);
    // A record that fails its check still takes its place in the list, as a default, so the list
    // sizes match the header's counts.
    ASSERT_EQ(read.lists.channels.size(), 1u);
    EXPECT_EQ(read.lists.channels[0].getRecord(), Channel::defaultRecord());
    ASSERT_EQ(read.lists.transponders.size(), 1u);
    EXPECT_EQ(read.lists.transponders[0].getRecord(), Transponder::defaultRecord());
}

TEST(ExchangeFile, RefusedOrShortFiles)
{
    // Checks the status and both list sizes together, since a truncated file still yields the
    // whole records before the break.
    const auto expect = [](const Bytes& bytes, ExchangeReadStatus status, std::size_t channels,
                           std::size_t transponders) {
        const ExchangeReadResult read = readExchangeFile(bytes);
        EXPECT_EQ(read.status, status) << bytes.size();
        EXPECT_EQ(read.lists.channels.size(), channels) << bytes.size();
        EXPECT_EQ(read.lists.transponders.size(), transponders) << bytes.size();
    };
    const auto header = [](std::uint8_t letter, std::uint8_t c, std::uint8_t t) {
        return Bytes{letter, 0, c, 0, t};
    };
    expect(Bytes(), ExchangeReadStatus::WrongFile, 0, 0);
    // One byte less than a header is refused as a wrong file, not reported as truncated.
    expect(Bytes(4, 0), ExchangeReadStatus::WrongFile, 0, 0);
    expect(header('X', 0, 0), ExchangeReadStatus::WrongFile, 0, 0);
    expect(header('P', 0, 0), ExchangeReadStatus::Read, 0, 0);
    // Both counts claim 65535 records with no data behind them. The result must be empty lists,
    // whatever the header says.
    Bytes huge(5, 0xFF);
    huge[0] = 'P';
    expect(huge, ExchangeReadStatus::Truncated, 0, 0);

    // Three channels claimed, two present.
    Bytes twoChannels = header('P', 3, 2);
    const Channel x = sampleChannel("X", 1);
    for (int i = 0; i < 2; ++i)
        twoChannels.insert(twoChannels.end(), x.getRecord().begin(), x.getRecord().end());
    // The two missing transponders are not looked for once the channels fall short.
    expect(twoChannels, ExchangeReadStatus::Truncated, 2, 0);

    // All channels, two of three transponders and a part of the third.
    Bytes partTransponder = header('P', 1, 3);
    partTransponder.resize(5 + 34 + 17 * 2 + 5, 0x0B);
    // 5 + 34 + 34 + 5 = 78 bytes: the last 5 are less than a 17-byte record and are dropped.
    expect(partTransponder, ExchangeReadStatus::Truncated, 1, 2);
}

TEST(ExchangeFile, OlderLayoutIsConverted)
{
    // Two channels and one transponder, so the file comes to 5 + 2 * 23 + 15 = 66 bytes. The 0xEE
    // bytes lie in places where no expected value comes from, so a read at the wrong offset shows
    // up.
    Bytes file{'T', 0, 2, 0, 1};
    // channel: key 0x0102 0304, SID 0x0506, number 7, type 2 (TV), name "Sport" + NUL
    const Bytes tv{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x07, 0xEE, 0x02, 0xEE, 0xEE,
                   'S',  'p',  'o',  'r',  't',  0x00, 'x',  'x',  'x',  'x',  'x'};
    // type 1: radio; an 11-letter name without NUL is cut to 9
    Bytes radio = tv;
    radio[9] = 1;
    for (std::size_t i = 12; i < 23; ++i)
        radio[i] = static_cast<std::uint8_t>('a' + i - 12);
    // transponder: NID 0x0A0B, TID 0x0C0D, freq 01 17 50 00, SR 27 50 00, pol 8, FEC index 2
    const Bytes tp{0xEE, 0x0A, 0x0B, 0x0C, 0x0D, 0x01, 0x17, 0x50, 0x00, 0xEE, 0x27, 0x50, 0x00, 0x08, 0x02};
    file.insert(file.end(), tv.begin(), tv.end());
    file.insert(file.end(), radio.begin(), radio.end());
    file.insert(file.end(), tp.begin(), tp.end());

    const ExchangeReadResult read = readExchangeFile(file);
    EXPECT_EQ(read.status, ExchangeReadStatus::Read);
    ASSERT_EQ(read.lists.channels.size(), 2u);
    const Channel& a = read.lists.channels[0];
    EXPECT_EQ(a.key(), 0x01020304u);
    EXPECT_EQ(a.sid(), 0x0506);
    EXPECT_EQ(a.number(), 7);
    EXPECT_FALSE(a.isRadio());
    // The type byte is translated, not copied: 2 in the older file becomes 1 here.
    EXPECT_EQ(a.type(), 1);
    EXPECT_EQ(a.name(), "Sport");
    EXPECT_TRUE(read.lists.channels[1].isRadio());
    EXPECT_EQ(read.lists.channels[1].name(), "abcdefghi");

    ASSERT_EQ(read.lists.transponders.size(), 1u);
    const Transponder& t = read.lists.transponders[0];
    EXPECT_EQ(t.nid(), 0x0A0B);
    EXPECT_EQ(t.tid(), 0x0C0D);
    // Frequency and symbol rate hold decimal digits, two to a byte: 01 17 50 00 reads as 11750,00
    // and 27 50 00 as 27500.
    EXPECT_EQ(t.freqText(), "11750,00");
    EXPECT_EQ(t.srText(), "27500");
    EXPECT_EQ(t.polLetter(), "H");
    EXPECT_EQ(t.fecCode(), 0x20);

    // Any polarisation but 8 is vertical; the FEC index wraps at 256.
    file[file.size() - 2] = 3;
    // The index moves to the high half of a byte: 2 gives 0x20, while 0x11 gives 0x110, of which
    // the low byte 0x10 is kept.
    file[file.size() - 1] = 0x11;
    const ExchangeReadResult again = readExchangeFile(file);
    EXPECT_EQ(again.lists.transponders[0].getRecord()[15], Transponder::kPolV);
    EXPECT_EQ(again.lists.transponders[0].fecCode(), 0x10);
}

} // namespace
} // namespace trq
