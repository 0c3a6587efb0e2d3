// SPDX-License-Identifier: GPL-3.0-or-later
// The text export's lines and sections, and the remembered boxes.

#include "exchange/text_export.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

// Checks the text written for single channels and transponders, then the whole export built from a
// document and two lists of selected rows. A TextColumns value decides which pieces appear, and
// the last tests read it from a profile or a list of keys. The helper here starts with the columns
// off and switches on just the named ones, so a test can look at a few pieces alone.
TextColumns only(std::initializer_list<TextColumn> on)
{
    TextColumns c{};
    for (const TextColumn col : on)
        c[col] = true;
    return c;
}

TEST(TextExport, DefaultChannelLineIsTwentyCharacters)
{
    Channel rtl;
    rtl.setName("RTL");
    const std::string line = channelTextLine(rtl, 11, defaultTextColumns());
    // The name takes 10 characters and the type 6, but the number is not padded: 4 + 10 + 6 = 20
    // here, one less for slot 1 below.
    EXPECT_EQ(line, "12. RTL         TV  ");
    EXPECT_EQ(line.size(), 20u);

    Channel nine;
    nine.setName("ABCDEFGHI");
    nine.setRadio(true);
    EXPECT_EQ(channelTextLine(nine, 0, defaultTextColumns()), "1. ABCDEFGHI Radio ");
}

TEST(TextExport, ChannelPieces)
{
    Channel ch;
    ch.setKey(makeNidTidKey(0xFFFF, 42));
    ch.setSid(1234);
    ch.setLocked(true);
    // IDs are right-aligned to five characters, so 42 gets three leading spaces.
    EXPECT_EQ(channelTextLine(ch, 0, only({kColChSid, kColChTid, kColChNid})),
              "SID: 1234  TID:   42  NID:65535  ");
    EXPECT_EQ(channelTextLine(ch, 0, only({kColChPin, kColChLock})), "PIN:OFF  Lock: ON");
    ch.setPin(true);
    ch.setLocked(false);
    EXPECT_EQ(channelTextLine(ch, 0, only({kColChPin, kColChLock})), "PIN: ON  Lock:OFF");
    EXPECT_EQ(channelTextLine(ch, 0, TextColumns{}), "");
    // Names are written as their 8-bit codes.
    ch.setName("\xC8T1");
    EXPECT_EQ(channelTextLine(ch, 0, only({kColChName})), "\xC8T1       ");
}

TEST(TextExport, TransponderPieces)
{
    Transponder tp; // 10700,00 H 27500 3/4
    // The given number is printed as it is, so 3 stays 3, while channelTextLine takes a zero-based
    // index and prints 12 for 11.
    EXPECT_EQ(transponderTextLine(tp, 3, defaultTextColumns()), "3. 10700,00 H  ");
    tp.setFreq(0x01234567);
    tp.setPol('V');
    tp.setFec("7/8");
    tp.setSat(kSatHotBird);
    tp.setTid(7);
    tp.setNid(65535);
    EXPECT_EQ(transponderTextLine(tp, 1, only({kColTpFreq, kColTpPol, kColTpFec, kColTpSr})),
              "12345,67 V  FEC: 7/8  SR: 27500  ");
    EXPECT_EQ(transponderTextLine(tp, 1, only({kColTpTid, kColTpNid, kColTpSat})),
              "TID:    7  NID:65535  318");
    tp.setFec("1");
    EXPECT_EQ(transponderTextLine(tp, 1, only({kColTpFec})), "FEC: 1  ");
}

TEST(TextExport, SectionsAndLineEnds)
{
    Document doc;
    auto ch = std::make_unique<Channel>();
    ch->setName("A");
    doc.replaceChannel(4, std::move(ch));
    for (int i = 0; i < 5; ++i)
        doc.appendTransponder(std::make_unique<Transponder>());
    const TextColumns c = only({kColChNumber, kColTpNumber});

    EXPECT_EQ(buildTextExport(doc, {}, {}, c), "");
    // Channels keep their slot number, so index 4 prints 5.
    EXPECT_EQ(buildTextExport(doc, {4}, {}, c), "[CHANNELS]\r\n5. \r\n");
    // Rows 2 and 4 of the list are numbered 1 and 2 in the file.
    EXPECT_EQ(buildTextExport(doc, {}, {1, 3}, c), "\r\n[TRANSPONDERS]\r\n1. \r\n2. \r\n");
    EXPECT_EQ(buildTextExport(doc, {4}, {0}, c), "[CHANNELS]\r\n5. \r\n\r\n[TRANSPONDERS]\r\n1. \r\n");
}

TEST(TextExport, BoxesFromAndToTheConfiguration)
{
    // Keys that are absent or hold an unusable value, such as chSid=x, keep their default.
    config::Profile profile = config::Profile::fromText("[ExportTXT]\nchName=0\ntpSat=1\nchSid=x\n");
    TextColumns c = loadTextColumns(profile);
    TextColumns expected = defaultTextColumns();
    expected[kColChName] = false;
    expected[kColTpSat] = true;
    EXPECT_EQ(c, expected);

    c[kColChLock] = true;
    saveTextColumns(profile, c);
    EXPECT_EQ(loadTextColumns(config::Profile::fromText(profile.toText())), c);
    EXPECT_EQ(profile.readString("ExportTXT", "chLock"), "1");
    // A box that is off is written out as 0, even though the profile never had this key.
    EXPECT_EQ(profile.readString("ExportTXT", "tpNid"), "0");
}

TEST(TextExport, ColumnListOfKeys)
{
    EXPECT_EQ(parseTextColumns("chNumber,TPSAT"), only({kColChNumber, kColTpSat}));
    // Empty text means no columns, not the default ones. One unknown key rejects the whole list.
    EXPECT_EQ(parseTextColumns(""), TextColumns{});
    std::string error;
    EXPECT_EQ(parseTextColumns("chNumber,chNr", &error), std::nullopt);
    EXPECT_NE(error.find("chNr"), std::string::npos);
}

} // namespace
} // namespace trq
