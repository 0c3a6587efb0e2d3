// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_script.h"

#include <gtest/gtest.h>

namespace trq::cli {
namespace {

// Checks the two parsers that script commands rest on: one splits a line into words, the other
// turns an item list into indexes. Both results can be tested as a bool, and on failure each can
// put its reason in a string the caller passes.
TEST(splitScriptLine, WordsQuotesAndComments)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A quote may open in mid-word, and # starts a comment at the beginning of an unquoted word
    // but not inside one.
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"select 1,3,5-9", {"select", "1,3,5-9"}},
        {"open \"my file.bin\"  # comment", {"open", "my file.bin"}},
        {"edit-channel 3 EName=\"Das Erste\" ESid=1", {"edit-channel", "3", "EName=Das Erste", "ESid=1"}},
        {"find \"say \\\"hi\\\"\"", {"find", "say \"hi\""}},
        {"find a#b", {"find", "a#b"}},
        {"find \"#1\"", {"find", "#1"}},
        {"undo\r", {"undo"}},
    };
    for (const Case& c : cases) {
        const auto words = splitScriptLine(c.line);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(splitScriptLine("open \"unterminated", &error));
    EXPECT_EQ(error, "unterminated quote");
}

TEST(parseItemList, ListsAndRanges)
{
    EXPECT_EQ(parseItemList("1,3,5-7", 10), (std::vector<int>{0, 2, 4, 5, 6}));
    // Items count from one, indexes from zero: 7-9 gives 6, 7, 8, the second 8 merges, and 1 sorts
    // first as 0.
    EXPECT_EQ(parseItemList("7-9,8,1", 10), (std::vector<int>{0, 6, 7, 8}));
    EXPECT_EQ(parseItemList("none", 10), std::vector<int>{});
    EXPECT_EQ(parseItemList("all", 3), (std::vector<int>{0, 1, 2}));
    for (const char* bad : {"0", "11", "3-2", "1,,2", "a", "-3", "5-", "1 2", ""})
        EXPECT_FALSE(parseItemList(bad, 10)) << bad;
    std::string error;
    parseItemList("12", 10, &error);
    EXPECT_EQ(error, "item 12 is beyond the list's 10 items");
}

} // namespace
} // namespace trq::cli
