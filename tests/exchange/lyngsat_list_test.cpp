// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat import window's lists: step-by-step filters, switching them
// off, sorting, ticks of visible and filtered-out rows, the counts.

#include "exchange/lyngsat_file.h"
#include "lyngsat_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Channels with these names (Name column), SIDs and types, in load order.
LyngsatList channels(const std::vector<std::array<std::string, 3>>& rows)
{
    std::string text = std::string(kLyngsatChannelHeader) + "\n";
    for (const auto& [name, sid, type] : rows)
        text += lyngsatChannelLine("Full " + name, name, sid, type, "1") + "\n";
    LyngsatList list(LyngsatListKind::Channels);
    readLyngsatChannels(list, text, "x", 0);
    return list;
}

std::vector<std::string> shown(const LyngsatList& list, int column)
{
    std::vector<std::string> texts;
    for (const int position : list.rows())
        texts.push_back(list.entry(position).text(column));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(LyngsatList, FiltersNarrowStepByStepWithoutRegardToCase)
{
    LyngsatList list = channels({{"AB", "1", "TV"},
                                 {"xAbx", "2", "TV"},
                                 {"ab", "3", "R"},
                                 {"a", "4", "TV"},
                                 {"\xC8"
                                  "ab",
                                  "5", "TV"},
                                 {"b", "6", "R"}});
    list.applyFilter(kChName, "zzz"); // the filter bar is not shown: nothing happens
    EXPECT_EQ(list.rowCount(), 6);

    list.setFilterOn(true);
    list.applyFilter(kChName, "ab");
    EXPECT_EQ(shown(list, kChName), (Texts{"AB", "xAbx", "ab",
                                           "\xC8"
                                           "ab"}));
    EXPECT_EQ(list.countText(), "4/6");
    // A broader text brings nothing back; another column narrows further.
    list.applyFilter(kChName, "a");
    EXPECT_EQ(list.rowCount(), 4);
    list.applyFilter(kChType, "tv"); // the first column compares the captions
    EXPECT_EQ(shown(list, kChName), (Texts{"AB", "xAbx",
                                           "\xC8"
                                           "ab"}));
    // Accented letters compare without regard to case too (windows-1250).
    list.applyFilter(kChName, "\xE8");
    EXPECT_EQ(shown(list, kChName), (Texts{"\xC8"
                                           "ab"}));

    list.setFilterOn(false);
    EXPECT_EQ(shown(list, kChName), (Texts{"AB", "xAbx", "ab", "a",
                                           "\xC8"
                                           "ab",
                                           "b"}));
    EXPECT_EQ(list.countText(), "6/6");
}

TEST(LyngsatList, TicksLiveInTheEntries)
{
    LyngsatList list =
        channels({{"one", "1", "TV"}, {"two", "2", "TV"}, {"three", "3", "TV"}, {"four", "4", "TV"}});
    list.setTicked(0, true);
    list.setFilterOn(true);
    list.applyFilter(kChName, "t"); // two, three
    list.tickVisible(true);
    EXPECT_EQ(list.tickedCount(), 3); // the filtered-out tick of "one" counts
    list.setTicked(list.rowEntry(0), false);
    list.setFilterOn(false);
    std::vector<bool> ticks;
    for (const int position : list.rows())
        ticks.push_back(list.entry(position).ticked);
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, true, false}));

    list.setFilterOn(true);
    list.applyFilter(kChName, "o"); // one, two, four
    list.tickVisible(false);
    EXPECT_EQ(list.tickedCount(), 1);
    EXPECT_TRUE(list.entry(2).ticked);
}

TEST(LyngsatList, SortsNumbersAsNumbersAndTextWithoutCase)
{
    LyngsatList list = channels(
        {{"b", "100", "TV"}, {"C", "20", "TV"}, {"a", "x", "TV"}, {"B", "3", "TV"}, {"d", "20", "TV"}});
    list.sortBy(kChSid);
    EXPECT_EQ(shown(list, kChSid), (Texts{"x", "3", "20", "20", "100"}));
    EXPECT_EQ(shown(list, kChName), (Texts{"a", "B", "C", "d", "b"})); // equal numbers keep load order
    list.sortBy(kChSid, false);
    EXPECT_EQ(shown(list, kChSid), (Texts{"100", "20", "20", "3", "x"}));
    list.sortBy(kChName);
    EXPECT_EQ(shown(list, kChName), (Texts{"a", "b", "B", "C", "d"}));
    EXPECT_EQ(list.rowOfEntry(3), 2);

    // Switching the filter off with every row shown keeps the order.
    list.setFilterOn(true);
    list.setFilterOn(false);
    EXPECT_EQ(shown(list, kChName), (Texts{"a", "b", "B", "C", "d"}));
    // After a filter it rebuilds load order.
    list.setFilterOn(true);
    list.applyFilter(kChName, "b");
    list.setFilterOn(false);
    EXPECT_EQ(shown(list, kChName), (Texts{"b", "C", "a", "B", "d"}));
}

TEST(LyngsatList, TextColumnsFollowTheGivenRankingNumbersStayNumbers)
{
    LyngsatList list = channels({{"z", "10", "TV"}, {"y", "9", "TV"}, {"x", "x", "TV"}, {"w", "y", "TV"}});
    // A ranking that puts the texts in reverse byte order, "y" and "x" equal.
    std::vector<std::vector<std::string>> asked;
    const LyngsatList::TextRanking reverse = [&asked](const std::vector<std::string>& texts) {
        asked.push_back(texts);
        std::vector<int> ranks;
        for (const std::string& t : texts)
            ranks.push_back(t == "x" || t == "y" ? 1 : t == "z" ? 0 : 2);
        return ranks;
    };
    list.sortBy(kChName, true, reverse);
    EXPECT_EQ(asked.back(), (Texts{"z", "y", "x", "w"}));         // the rows' texts, in row order
    EXPECT_EQ(shown(list, kChName), (Texts{"z", "y", "x", "w"})); // equal ranks keep load order
    list.sortBy(kChName, false, reverse);
    EXPECT_EQ(shown(list, kChName), (Texts{"w", "y", "x", "z"}));
    // Numbers sort by value whatever the ranking; the texts that are no
    // numbers come first, by the ranking.
    list.sortBy(kChSid, true, reverse);
    EXPECT_EQ(shown(list, kChSid), (Texts{"x", "y", "9", "10"})); // "x" and "y" rank equal: load order
}

TEST(LyngsatList, NumericColumns)
{
    const std::pair<LyngsatListKind, std::vector<int>> cases[] = {
        {LyngsatListKind::Channels, {kChSid, kChTp}},
        {LyngsatListKind::Transponders, {kTpIdx, kTpFrequency, kTpSr, kTpTid, kTpNid}},
    };
    for (const auto& [kind, numeric] : cases) {
        for (int column = 0; column < kLyngsatColumns; ++column) {
            const bool expected = std::find(numeric.begin(), numeric.end(), column) != numeric.end();
            EXPECT_EQ(isNumericLyngsatColumn(kind, column), expected) << column;
        }
    }
    // The transponder list sorts its captions (record numbers) as numbers.
    LyngsatList tps(LyngsatListKind::Transponders);
    std::string text = std::string(kLyngsatTpHeader) + "\n";
    for (int i = 0; i < 11; ++i)
        text += lyngsatTpLine("10700", "H", "27500", "3/4", "1", "1") + "\n";
    readLyngsatTransponders(tps, text, "x");
    tps.sortBy(kTpIdx, false);
    EXPECT_EQ(tps.entry(tps.rowEntry(0)).caption, "11");
    EXPECT_EQ(tps.entry(tps.rowEntry(10)).caption, "1");
}

TEST(LyngsatList, CheckedCountPictures)
{
    struct Case {
        int ticked;
        int channels;
        bool warning;
        bool tooMany;
    };
    const Case cases[] = {{0, 300, false, false}, {1, 300, true, false}, {300, 0, false, false},
                          {1, 998, true, false},  {2, 998, false, true}, {5000, 0, false, true}};
    for (const Case& c : cases) {
        const LyngsatCheckedCount count = countLyngsatChecked(c.ticked, c.channels);
        EXPECT_EQ(count.warning, c.warning) << c.ticked << "+" << c.channels;
        EXPECT_EQ(count.tooMany, c.tooMany) << c.ticked << "+" << c.channels;
    }
}

} // namespace
} // namespace trq::test
