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

// Checks that ticked Lyngsat channels reach the document with their transponders, or that nothing
// changes when the entries are unusable. The fixture writes header and row text, has the readers
// parse it into a LyngsatDatabase and ticks entries by zero-based index. planLyngsatTransfer turns
// the database and a position text into a plan, which runLyngsatTransfer applies through the
// editor, so loading and ticking come before planning. Cell conversion and position parsing are
// tested apart from that path.
LyngsatEntry tpEntry(std::string freq, std::string pol, std::string sr, std::string fec, std::string tid,
                     std::string nid)
{
    LyngsatEntry e;
    e.cell(kTpFrequency) = std::move(freq);
    e.cell(kTpPol) = std::move(pol);
    e.cell(kTpSr) = std::move(sr);
    e.cell(kTpFec) = std::move(fec);
    e.cell(kTpTid) = std::move(tid);
    e.cell(kTpNid) = std::move(nid);
    return e;
}

TEST(lyngsatTransponder, FromTheEntryCells)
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
    // Frequency and symbol rate are expected as packed decimal digits: 10700 becomes 0x01070000
    // with two decimal places, 27500 becomes 0x275000 with one. An unlisted FEC such as 9/10 falls
    // back to the 3/4 code 0x30, and an ID that is not a number or exceeds 65535 becomes 0.
    // Polarisation is case-sensitive: "h" gives V, while "Horizontal" gives H.
    const Case cases[] = {
        {tpEntry("10700", "H", "27500", "1/2", "1", "2"), 0x01070000, 0x275000, "H", 0x10, 1, 2},
        {tpEntry("11727", "V", "22000", "3/4", "x", "70000"), 0x01172700, 0x220000, "V", 0x30, 0, 0},
        {tpEntry("12603", "h", "30000", "1", "65535", "0"), 0x01260300, 0x300000, "V", 0x60, 65535, 0},
        {tpEntry("10700", "", "27500", "9/10", "", ""), 0x01070000, 0x275000, "H", 0x30, 0,
         0}, // default pol H
        {tpEntry("3", "Horizontal", "1", "7/8", "7", "8"), 0x00000300, 0x000010, "H", 0x50, 7, 8},
    };
    for (const Case& c : cases) {
        const Transponder tp = lyngsatTransponder(c.entry);
        EXPECT_EQ(tp.freq(), c.freq) << c.entry.cell(kTpFrequency);
        EXPECT_EQ(tp.sr(), c.sr) << c.entry.cell(kTpSr);
        EXPECT_EQ(tp.polLetter(), c.pol) << c.entry.cell(kTpPol);
        EXPECT_EQ(tp.fecCode(), c.fec) << c.entry.cell(kTpFec);
        EXPECT_EQ(tp.tid(), c.tid);
        EXPECT_EQ(tp.nid(), c.nid);
    }
}

TEST(LyngsatTransfer, insertPosition)
{
    // The text is a one-based slot number and the result a zero-based index, so "10" gives 9.
    // Empty text and numbers outside 1 to 999 fall back to index 0.
    const std::pair<std::string, int> cases[] = {{"", 0},      {"1", 0},    {"10", 9},
                                                 {"999", 998}, {"1000", 0}, {"0", 0}};
    for (const auto& [text, position] : cases)
        EXPECT_EQ(lyngsatInsertPosition(text), position) << text;
}

// Adds a Lyngsat database to the document and editor of EditorTest. Call load before tick, because
// ticks address entries that exist only once the text is read.
class LyngsatTransferTest : public EditorTest {
protected:
    // Channels "A" ... with the given "Tp." texts; transponders numbered 1 ...
    // with TID = their number, NID 1 and the frequency 10700 + number.
    void load(const std::vector<std::string>& tps, int transponders)
    {
        std::string channels = std::string(kLyngsatChannelHeader) + "\n";
        for (std::size_t i = 0; i < tps.size(); ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            // The index fixes name, SID and type: entry 0 is "A" with SID 100, and entry 1 is the
            // only radio channel.
            channels += lyngsatChannelLine(name + " full", name, std::to_string(100 + i),
                                           i == 1 ? "Radio" : "TV", tps[i]) +
                        "\n";
        }
        std::string tpText = std::string(kLyngsatTpHeader) + "\n";
        for (int n = 1; n <= transponders; ++n)
            tpText +=
                lyngsatTpLine(std::to_string(10700 + n), "H", "27500", "3/4", std::to_string(n), "1") + "\n";
        readLyngsatChannels(lyngsat.channels, channels, "x", 0);
        readLyngsatTransponders(lyngsat.transponders, tpText, "x");
    }
    void tick(std::initializer_list<int> entries)
    {
        for (const int e : entries)
            lyngsat.channels.setTicked(e, true);
    }

    LyngsatDatabase lyngsat;
};

TEST_F(LyngsatTransferTest, TickedChannelsGoTogetherBeforeThePosition)
{
    fill({1, 2, 10, 11});
    load({"1", "2", "3", "4"}, 4);
    // Entry 2, "C", stays unticked, so transponder 3, which only it names, must not be added.
    tick({0, 1, 3});
    const LyngsatTransferPlan plan = planLyngsatTransfer(lyngsat, "10");
    ASSERT_TRUE(runLyngsatTransfer(editor, plan).has_value());
    expectConsistent(doc, editor);
    // nameAt counts slots from 1, while channelAt and focused count from 0, so slot 10 is index 9.
    // The three new channels push C10 to slot 13.
    EXPECT_EQ(nameAt(doc, 10), "A");
    EXPECT_EQ(nameAt(doc, 11), "B");
    EXPECT_EQ(nameAt(doc, 12), "D");
    EXPECT_EQ(nameAt(doc, 13), "C10");
    EXPECT_EQ(editor.slotSelection().focused(), 9);
    EXPECT_FALSE(doc.channelAt(9)->isRadio());
    EXPECT_TRUE(doc.channelAt(10)->isRadio()); // caption "Radio"
    EXPECT_EQ(doc.channelAt(9)->sid(), 100);
    EXPECT_EQ(doc.channelAt(9)->key(), makeNidTidKey(1, 1));
    EXPECT_EQ(doc.channelAt(11)->key(), makeNidTidKey(1, 4));
    EXPECT_EQ(doc.transponderCount(), 3);
    EXPECT_TRUE(editor.undoEnabled());
}

TEST_F(LyngsatTransferTest, SharedTpTextMakesOneTransponderAndListedOnesAreNotRepeated)
{
    fill({}, 0);
    load({"5", "2", "5"}, 5);
    tick({0, 1, 2});
    LyngsatTransferPlan plan = planLyngsatTransfer(lyngsat, "1");
    // Three channels name two different transponders. Going back from the last channel, C brings
    // in 5, B brings in 2, and A finds 5 already there.
    ASSERT_EQ(plan.transfer.transponders.size(), 2u);
    EXPECT_EQ(plan.transfer.transponders[0].tid(), 5); // by first use from the end
    EXPECT_EQ(plan.transfer.transponders[1].tid(), 2);

    // The list already holds transponder 5 (same key and frequency).
    auto listed = std::make_unique<Transponder>(plan.transfer.transponders[0]);
    doc.appendTransponder(std::move(listed));
    editor.documentReplaced();
    // The plan was made before the list held transponder 5 and still contains it, so the duplicate
    // has to be dropped during the run: one listed plus one new makes 2.
    ASSERT_TRUE(runLyngsatTransfer(editor, plan).has_value());
    EXPECT_EQ(doc.transponderCount(), 2);
    EXPECT_EQ(doc.transponderAt(1).tid(), 2);
    EXPECT_EQ(doc.channelCount(), 3);
}

TEST_F(LyngsatTransferTest, FilteredOutTicksAreTransferred)
{
    fill({});
    load({"1", "2", "1"}, 2);
    tick({0, 2});
    lyngsat.channels.setFilterOn(true);
    // Only "B" stays visible, although the ticks are on A and C. A plan made from the visible rows
    // would transfer nothing here.
    lyngsat.channels.applyFilter(kChName, "B");
    ASSERT_EQ(lyngsat.channels.rowCount(), 1);
    ASSERT_TRUE(runLyngsatTransfer(editor, planLyngsatTransfer(lyngsat, "")).has_value());
    EXPECT_EQ(nameAt(doc, 1), "A");
    EXPECT_EQ(nameAt(doc, 2), "C");
    EXPECT_EQ(doc.channelCount(), 2);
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
    // The loop below loads two transponders, so "0" and "3" point to none, and channels 2 and 3
    // are reported, counted from 1. Empty and "x" texts are not reported there. Transponder 1 is
    // reported when its frequency or rate has a decimal point, a space, no digits or too many,
    // such as a seven-digit frequency or a six-digit rate.
    const Case cases[] = {
        {{"1", "0", "3"}, "10700", "27500", {2, 3}, {}, {}},
        {{"", "1"}, "10.7", "27500", {}, {1}, {}},
        {{"1"}, "10700", "", {}, {}, {1}},
        {{"1"}, "1234567", "123456", {}, {1}, {1}},
        {{"1", "x"}, " 10700", "27 500", {}, {1}, {1}},
    };
    // The cases share one document, so a refused plan that still changed something would also show
    // in the cases after it.
    fill({});
    for (const Case& c : cases) {
        LyngsatDatabase db;
        std::string channels = std::string(kLyngsatChannelHeader) + "\n";
        for (const std::string& tp : c.tps)
            channels += lyngsatChannelLine("F", "N", "1", "TV", tp) + "\n";
        readLyngsatChannels(db.channels, channels, "x", 0);
        readLyngsatTransponders(db.transponders,
                                std::string(kLyngsatTpHeader) + "\n" +
                                    lyngsatTpLine(c.freq, "H", c.sr, "3/4", "1", "1") + "\n" +
                                    lyngsatTpLine("10700", "H", "27500", "3/4", "2", "1") + "\n",
                                "x");
        db.channels.tickVisible(true);
        const LyngsatTransferPlan plan = planLyngsatTransfer(db, "1");
        EXPECT_EQ(plan.problems.channelsWithoutTp, c.noTp) << c.freq;
        EXPECT_EQ(plan.problems.badFrequency, c.badFreq) << c.freq;
        EXPECT_EQ(plan.problems.badSymbolRate, c.badSr) << c.sr;
        EXPECT_TRUE(plan.transfer.channels.empty());
        EXPECT_FALSE(runLyngsatTransfer(editor, plan).has_value());
        EXPECT_EQ(doc.channelCount(), 0);
        EXPECT_FALSE(editor.undoEnabled());
    }
    LyngsatTransferProblems p;
    p.channelsWithoutTp = {2, 5};
    p.badSymbolRate = {1};
    const UserMessage m = p.message();
    EXPECT_NE(m.text.find("2, 5"), std::string::npos);
    EXPECT_NE(m.text.find("SR"), std::string::npos);
    EXPECT_EQ(m.caption, "Error");
}

TEST_F(LyngsatTransferTest, UndoTakesTheTransferBack)
{
    fill({1, 2}, 1);
    load({"1", "2"}, 2);
    tick({0, 1});
    ASSERT_TRUE(runLyngsatTransfer(editor, planLyngsatTransfer(lyngsat, "2")).has_value());
    EXPECT_EQ(doc.channelCount(), 4);
    EXPECT_EQ(doc.transponderCount(), 3);
    // Channels and transponders have separate undo steps, so both calls are needed to return to
    // the filled state.
    editor.undoChannelStep();
    editor.undoTransponderStep();
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 1), "C1");
    EXPECT_EQ(nameAt(doc, 2), "C2");
    EXPECT_EQ(doc.channelCount(), 2);
    EXPECT_EQ(doc.transponderCount(), 1);
}

TEST_F(LyngsatTransferTest, NothingTickedRecordsNothing)
{
    fill({1});
    load({"1"}, 1);
    // With nothing ticked the run still returns a value, unlike a refusal, but performed is false.
    // It must leave no undo step and no modified mark behind.
    const auto result = runLyngsatTransfer(editor, planLyngsatTransfer(lyngsat, "1"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(doc.channelCount(), 1);
    EXPECT_FALSE(result->performed);
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(editor.undoEnabled());
}

TEST_F(LyngsatTransferTest, TickedChannelsBeyondSlot999AreCounted)
{
    fill({});
    load({"1", "1", "2", "2", "1"}, 2);
    lyngsat.channels.tickVisible(true);
    // From slot 997 only three slots remain, so A, B and C fit and the other 2 of the 5 ticked
    // channels are counted in the message.
    const auto result = runLyngsatTransfer(editor, planLyngsatTransfer(lyngsat, "997"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(nameAt(doc, 997), "A");
    EXPECT_EQ(nameAt(doc, 999), "C");
    EXPECT_EQ(doc.channelCount(), 3);
    ASSERT_EQ(result->messages.size(), 1u);
    EXPECT_EQ(result->messages[0].text, "2 channels did not fit in the 999 slots and were not imported.");
}

TEST_F(LyngsatTransferTest, LongNamesAndOddSids)
{
    fill({});
    // The first name is cut to nine characters. Both SID texts become 0, "x" as no number and
    // "70000" as too large for 16 bits.
    readLyngsatChannels(lyngsat.channels,
                        std::string(kLyngsatChannelHeader) + "\n" +
                            lyngsatChannelLine("F", "Twelve Chars", "x", "TV", "1") + "\n" +
                            lyngsatChannelLine("F", "Big", "70000", "TV", "1") + "\n",
                        "x", 0);
    // The transponder row has no line end here, so the reader must accept it without one for "1"
    // to be found.
    readLyngsatTransponders(
        lyngsat.transponders,
        std::string(kLyngsatTpHeader) + "\n" + lyngsatTpLine("10700", "H", "27500", "3/4", "1", "1"), "x");
    lyngsat.channels.tickVisible(true);
    ASSERT_TRUE(runLyngsatTransfer(editor, planLyngsatTransfer(lyngsat, "1")).has_value());
    EXPECT_EQ(nameAt(doc, 1), "Twelve Ch");
    EXPECT_EQ(doc.channelAt(0)->sid(), 0);
    EXPECT_EQ(doc.channelAt(1)->sid(), 0);
}

} // namespace
} // namespace trq::test
