// SPDX-License-Identifier: GPL-3.0-or-later
// OK of the Lyngsat import window: the transponders made from the entries,
// shared "Tp." texts, placement, filtered-out ticks, refusals and undo.

#include "document/foreign_merge.h"
#include "edit_fixture.h"
#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_transfer.h"
#include "lyngsat_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

LyngsatEntry TpEntry(std::string freq, std::string pol, std::string sr, std::string fec, std::string tid,
                     std::string nid)
{
    LyngsatEntry e;
    e.Cell(kTpFrequency) = std::move(freq);
    e.Cell(kTpPol) = std::move(pol);
    e.Cell(kTpSr) = std::move(sr);
    e.Cell(kTpFec) = std::move(fec);
    e.Cell(kTpTid) = std::move(tid);
    e.Cell(kTpNid) = std::move(nid);
    return e;
}

TEST(LyngsatTransponder, FromTheEntryCells)
{
    struct Case {
        LyngsatEntry entry;
        std::uint32_t freq;
        std::uint32_t sr;
        std::string pol;
        std::uint8_t fec;
        std::uint16_t tid;
        std::uint16_t nid;
    };
    const Case cases[] = {
        {TpEntry("10700", "H", "27500", "1/2", "1", "2"), 0x01070000, 0x275000, "H", 0x10, 1, 2},
        {TpEntry("11727", "V", "22000", "3/4", "x", "70000"), 0x01172700, 0x220000, "V", 0x30, 0, 0},
        {TpEntry("12603", "h", "30000", "1", "65535", "0"), 0x01260300, 0x300000, "V", 0x60, 65535, 0},
        {TpEntry("10700", "", "27500", "9/10", "", ""), 0x01070000, 0x275000, "H", 0x30, 0,
         0}, // default pol H
        {TpEntry("3", "Horizontal", "1", "7/8", "7", "8"), 0x00000300, 0x000010, "H", 0x50, 7, 8},
    };
    for (const Case& c : cases) {
        const TTrq_tp tp = LyngsatTransponder(c.entry);
        EXPECT_EQ(tp.Freq(), c.freq) << c.entry.Cell(kTpFrequency);
        EXPECT_EQ(tp.Sr(), c.sr) << c.entry.Cell(kTpSr);
        EXPECT_EQ(tp.PolLetter(), c.pol) << c.entry.Cell(kTpPol);
        EXPECT_EQ(tp.FecCode(), c.fec) << c.entry.Cell(kTpFec);
        EXPECT_EQ(tp.Tid(), c.tid);
        EXPECT_EQ(tp.Nid(), c.nid);
    }
}

TEST(LyngsatTransfer, InsertPosition)
{
    const std::pair<std::string, int> cases[] = {{"", 0},      {"1", 0},    {"10", 9},
                                                 {"999", 998}, {"1000", 0}, {"0", 0}};
    for (const auto& [text, position] : cases)
        EXPECT_EQ(LyngsatInsertPosition(text), position) << text;
}

class LyngsatTransferTest : public EditorTest {
protected:
    // Channels "A" ... with the given "Tp." texts; transponders numbered 1 ...
    // with TID = their number, NID 1 and the frequency 10700 + number.
    void Load(const std::vector<std::string>& tps, int transponders)
    {
        std::string channels = std::string(kLyngsatChannelHeader) + "\n";
        for (std::size_t i = 0; i < tps.size(); ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            channels += LyngsatChannelLine(name + " full", name, std::to_string(100 + i),
                                           i == 1 ? "Radio" : "TV", tps[i]) +
                        "\n";
        }
        std::string tpText = std::string(kLyngsatTpHeader) + "\n";
        for (int n = 1; n <= transponders; ++n)
            tpText +=
                LyngsatTpLine(std::to_string(10700 + n), "H", "27500", "3/4", std::to_string(n), "1") + "\n";
        ReadLyngsatChannels(lyngsat.channels, channels, "x", 0);
        ReadLyngsatTransponders(lyngsat.transponders, tpText, "x");
    }
    void Tick(std::initializer_list<int> entries)
    {
        for (const int e : entries)
            lyngsat.channels.SetTicked(e, true);
    }

    LyngsatDatabase lyngsat;
};

TEST_F(LyngsatTransferTest, TickedChannelsGoTogetherBeforeThePosition)
{
    Fill({1, 2, 10, 11});
    Load({"1", "2", "3", "4"}, 4);
    Tick({0, 1, 3});
    const LyngsatTransferPlan plan = PlanLyngsatTransfer(lyngsat, "10");
    ASSERT_TRUE(RunLyngsatTransfer(editor, plan).has_value());
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 10), "A");
    EXPECT_EQ(NameAt(doc, 11), "B");
    EXPECT_EQ(NameAt(doc, 12), "D");
    EXPECT_EQ(NameAt(doc, 13), "C10");
    EXPECT_EQ(editor.SlotSelection().Focused(), 9);
    EXPECT_FALSE(doc.ChannelAt(9)->IsRadio());
    EXPECT_TRUE(doc.ChannelAt(10)->IsRadio()); // caption "Radio"
    EXPECT_EQ(doc.ChannelAt(9)->Sid(), 100);
    EXPECT_EQ(doc.ChannelAt(9)->Key(), MakeNidTidKey(1, 1));
    EXPECT_EQ(doc.ChannelAt(11)->Key(), MakeNidTidKey(1, 4));
    EXPECT_EQ(doc.TransponderCount(), 3);
    EXPECT_TRUE(editor.UndoEnabled());
}

TEST_F(LyngsatTransferTest, SharedTpTextMakesOneTransponderAndListedOnesAreNotRepeated)
{
    Fill({}, 0);
    Load({"5", "2", "5"}, 5);
    Tick({0, 1, 2});
    LyngsatTransferPlan plan = PlanLyngsatTransfer(lyngsat, "1");
    ASSERT_EQ(plan.transfer.transponders.size(), 2u);
    EXPECT_EQ(plan.transfer.transponders[0].Tid(), 5); // by first use from the end
    EXPECT_EQ(plan.transfer.transponders[1].Tid(), 2);

    // The list already holds transponder 5 (same key and frequency).
    auto listed = std::make_unique<TTrq_tp>(plan.transfer.transponders[0]);
    doc.AppendTransponder(std::move(listed));
    editor.DocumentReplaced();
    ASSERT_TRUE(RunLyngsatTransfer(editor, plan).has_value());
    EXPECT_EQ(doc.TransponderCount(), 2);
    EXPECT_EQ(doc.TransponderAt(1).Tid(), 2);
    EXPECT_EQ(doc.ChannelCount(), 3);
}

TEST_F(LyngsatTransferTest, FilteredOutTicksAreTransferred)
{
    Fill({});
    Load({"1", "2", "1"}, 2);
    Tick({0, 2});
    lyngsat.channels.SetFilterOn(true);
    lyngsat.channels.ApplyFilter(kChName, "B");
    ASSERT_EQ(lyngsat.channels.RowCount(), 1);
    ASSERT_TRUE(RunLyngsatTransfer(editor, PlanLyngsatTransfer(lyngsat, "")).has_value());
    EXPECT_EQ(NameAt(doc, 1), "A");
    EXPECT_EQ(NameAt(doc, 2), "C");
    EXPECT_EQ(doc.ChannelCount(), 2);
}

TEST_F(LyngsatTransferTest, ProblemsTransferNothing)
{
    struct Case {
        std::vector<std::string> tps;
        std::string freq;
        std::string sr;
        std::vector<int> noTp;
        std::vector<int> badFreq;
        std::vector<int> badSr;
    };
    const Case cases[] = {
        {{"1", "0", "3"}, "10700", "27500", {2, 3}, {}, {}},
        {{"", "1"}, "10.7", "27500", {}, {1}, {}},
        {{"1"}, "10700", "", {}, {}, {1}},
        {{"1"}, "1234567", "123456", {}, {1}, {1}},
        {{"1", "x"}, " 10700", "27 500", {}, {1}, {1}},
    };
    Fill({});
    for (const Case& c : cases) {
        LyngsatDatabase db;
        std::string channels = std::string(kLyngsatChannelHeader) + "\n";
        for (const std::string& tp : c.tps)
            channels += LyngsatChannelLine("F", "N", "1", "TV", tp) + "\n";
        ReadLyngsatChannels(db.channels, channels, "x", 0);
        ReadLyngsatTransponders(db.transponders,
                                std::string(kLyngsatTpHeader) + "\n" +
                                    LyngsatTpLine(c.freq, "H", c.sr, "3/4", "1", "1") + "\n" +
                                    LyngsatTpLine("10700", "H", "27500", "3/4", "2", "1") + "\n",
                                "x");
        db.channels.TickVisible(true);
        const LyngsatTransferPlan plan = PlanLyngsatTransfer(db, "1");
        EXPECT_EQ(plan.problems.channelsWithoutTp, c.noTp) << c.freq;
        EXPECT_EQ(plan.problems.badFrequency, c.badFreq) << c.freq;
        EXPECT_EQ(plan.problems.badSymbolRate, c.badSr) << c.sr;
        EXPECT_TRUE(plan.transfer.channels.empty());
        EXPECT_FALSE(RunLyngsatTransfer(editor, plan).has_value());
        EXPECT_EQ(doc.ChannelCount(), 0);
        EXPECT_FALSE(editor.UndoEnabled());
    }
    LyngsatTransferProblems p;
    p.channelsWithoutTp = {2, 5};
    p.badSymbolRate = {1};
    const UserMessage m = p.Message();
    EXPECT_NE(m.text.find("2, 5"), std::string::npos);
    EXPECT_NE(m.text.find("SR"), std::string::npos);
    EXPECT_EQ(m.caption, "Error");
}

TEST_F(LyngsatTransferTest, UndoTakesTheTransferBack)
{
    Fill({1, 2}, 1);
    Load({"1", "2"}, 2);
    Tick({0, 1});
    ASSERT_TRUE(RunLyngsatTransfer(editor, PlanLyngsatTransfer(lyngsat, "2")).has_value());
    EXPECT_EQ(doc.ChannelCount(), 4);
    EXPECT_EQ(doc.TransponderCount(), 3);
    editor.UndoChannelStep();
    editor.UndoTransponderStep();
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 1), "C1");
    EXPECT_EQ(NameAt(doc, 2), "C2");
    EXPECT_EQ(doc.ChannelCount(), 2);
    EXPECT_EQ(doc.TransponderCount(), 1);
}

TEST_F(LyngsatTransferTest, NothingTickedRecordsNothing)
{
    Fill({1});
    Load({"1"}, 1);
    const auto result = RunLyngsatTransfer(editor, PlanLyngsatTransfer(lyngsat, "1"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(doc.ChannelCount(), 1);
    EXPECT_FALSE(result->performed);
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(editor.UndoEnabled());
}

TEST_F(LyngsatTransferTest, TickedChannelsBeyondSlot999AreCounted)
{
    Fill({});
    Load({"1", "1", "2", "2", "1"}, 2);
    lyngsat.channels.TickVisible(true);
    const auto result = RunLyngsatTransfer(editor, PlanLyngsatTransfer(lyngsat, "997"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(NameAt(doc, 997), "A");
    EXPECT_EQ(NameAt(doc, 999), "C");
    EXPECT_EQ(doc.ChannelCount(), 3);
    ASSERT_EQ(result->messages.size(), 1u);
    EXPECT_EQ(result->messages[0].text, "2 channels did not fit in the 999 slots and were not imported.");
}

TEST_F(LyngsatTransferTest, LongNamesAndOddSids)
{
    Fill({});
    ReadLyngsatChannels(lyngsat.channels,
                        std::string(kLyngsatChannelHeader) + "\n" +
                            LyngsatChannelLine("F", "Twelve Chars", "x", "TV", "1") + "\n" +
                            LyngsatChannelLine("F", "Big", "70000", "TV", "1") + "\n",
                        "x", 0);
    ReadLyngsatTransponders(
        lyngsat.transponders,
        std::string(kLyngsatTpHeader) + "\n" + LyngsatTpLine("10700", "H", "27500", "3/4", "1", "1"), "x");
    lyngsat.channels.TickVisible(true);
    ASSERT_TRUE(RunLyngsatTransfer(editor, PlanLyngsatTransfer(lyngsat, "1")).has_value());
    EXPECT_EQ(NameAt(doc, 1), "Twelve Ch");
    EXPECT_EQ(doc.ChannelAt(0)->Sid(), 0);
    EXPECT_EQ(doc.ChannelAt(1)->Sid(), 0);
}

} // namespace
} // namespace trq::test
