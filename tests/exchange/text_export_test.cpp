// SPDX-License-Identifier: GPL-3.0-or-later
// The text export's lines and sections, and the remembered boxes.

#include "exchange/text_export.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

TextColumns Only(std::initializer_list<TextColumn> on)
{
    TextColumns c{};
    for (const TextColumn col : on)
        c[col] = true;
    return c;
}

TEST(TextExport, DefaultChannelLineIsTwentyCharacters)
{
    TChannel rtl;
    rtl.SetName("RTL");
    const std::string line = ChannelTextLine(rtl, 11, DefaultTextColumns());
    EXPECT_EQ(line, "12. RTL         TV  ");
    EXPECT_EQ(line.size(), 20u);

    TChannel nine;
    nine.SetName("ABCDEFGHI");
    nine.SetRadio(true);
    EXPECT_EQ(ChannelTextLine(nine, 0, DefaultTextColumns()), "1. ABCDEFGHI Radio ");
}

TEST(TextExport, ChannelPieces)
{
    TChannel ch;
    ch.SetKey(MakeNidTidKey(0xFFFF, 42));
    ch.SetSid(1234);
    ch.SetLocked(true);
    EXPECT_EQ(ChannelTextLine(ch, 0, Only({kColChSid, kColChTid, kColChNid})),
              "SID: 1234  TID:   42  NID:65535  ");
    EXPECT_EQ(ChannelTextLine(ch, 0, Only({kColChPin, kColChLock})), "PIN:OFF  Lock: ON");
    ch.SetPin(true);
    ch.SetLocked(false);
    EXPECT_EQ(ChannelTextLine(ch, 0, Only({kColChPin, kColChLock})), "PIN: ON  Lock:OFF");
    EXPECT_EQ(ChannelTextLine(ch, 0, TextColumns{}), "");
    // Names are written as their 8-bit codes.
    ch.SetName("\xC8T1");
    EXPECT_EQ(ChannelTextLine(ch, 0, Only({kColChName})), "\xC8T1       ");
}

TEST(TextExport, TransponderPieces)
{
    TTrq_tp tp; // 10700,00 H 27500 3/4
    EXPECT_EQ(TransponderTextLine(tp, 3, DefaultTextColumns()), "3. 10700,00 H  ");
    tp.SetFreq(0x01234567);
    tp.SetPol('V');
    tp.SetFec("7/8");
    tp.SetSat(kSatHotBird);
    tp.SetTid(7);
    tp.SetNid(65535);
    EXPECT_EQ(TransponderTextLine(tp, 1, Only({kColTpFreq, kColTpPol, kColTpFec, kColTpSr})),
              "12345,67 V  FEC: 7/8  SR: 27500  ");
    EXPECT_EQ(TransponderTextLine(tp, 1, Only({kColTpTid, kColTpNid, kColTpSat})),
              "TID:    7  NID:65535  318");
    tp.SetFec("1");
    EXPECT_EQ(TransponderTextLine(tp, 1, Only({kColTpFec})), "FEC: 1  ");
}

TEST(TextExport, SectionsAndLineEnds)
{
    Document doc;
    auto ch = std::make_unique<TChannel>();
    ch->SetName("A");
    doc.ReplaceChannel(4, std::move(ch));
    for (int i = 0; i < 5; ++i)
        doc.AppendTransponder(std::make_unique<TTrq_tp>());
    const TextColumns c = Only({kColChNumber, kColTpNumber});

    EXPECT_EQ(BuildTextExport(doc, {}, {}, c), "");
    EXPECT_EQ(BuildTextExport(doc, {4}, {}, c), "[CHANNELS]\r\n5. \r\n");
    // Rows 2 and 4 of the list are numbered 1 and 2 in the file.
    EXPECT_EQ(BuildTextExport(doc, {}, {1, 3}, c), "\r\n[TRANSPONDERS]\r\n1. \r\n2. \r\n");
    EXPECT_EQ(BuildTextExport(doc, {4}, {0}, c), "[CHANNELS]\r\n5. \r\n\r\n[TRANSPONDERS]\r\n1. \r\n");
}

TEST(TextExport, BoxesFromAndToTheConfiguration)
{
    config::Profile profile = config::Profile::fromText("[ExportTXT]\nchName=0\ntpSat=1\nchSid=x\n");
    TextColumns c = LoadTextColumns(profile);
    TextColumns expected = DefaultTextColumns();
    expected[kColChName] = false;
    expected[kColTpSat] = true;
    EXPECT_EQ(c, expected);

    c[kColChLock] = true;
    SaveTextColumns(profile, c);
    EXPECT_EQ(LoadTextColumns(config::Profile::fromText(profile.toText())), c);
    EXPECT_EQ(profile.readString("ExportTXT", "chLock"), "1");
    EXPECT_EQ(profile.readString("ExportTXT", "tpNid"), "0");
}

TEST(TextExport, ColumnListOfKeys)
{
    EXPECT_EQ(ParseTextColumns("chNumber,TPSAT"), Only({kColChNumber, kColTpSat}));
    EXPECT_EQ(ParseTextColumns(""), TextColumns{});
    std::string error;
    EXPECT_EQ(ParseTextColumns("chNumber,chNr", &error), std::nullopt);
    EXPECT_NE(error.find("chNr"), std::string::npos);
}

} // namespace
} // namespace trq
