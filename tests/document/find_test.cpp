// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/find.h"
#include "document/find_commands.h"
#include "document/panel_commands.h"
#include "select_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Covers text search from a single row up to the full command. A matcher decides whether one row's
// text fits the options, findStartFor turns command and focused row into a start and a direction,
// and the commands search the list in view and move its selection and focus. The command tests
// confirm a search first, which stores its options in the shared state, and then repeat it from
// there, so each step depends on the focus left by the one before.
TEST(rowTextMatches, CaseAndWholeWordRules)
{
    struct Case {
        const char* row;
        const char* text;
        bool caseSensitive;
        bool whole;
        bool match;
    };
    // Cells end with a newline. A whole word must not touch a letter or digit: "5" is found in
    // "Sat 5" but not in "15" or "ARD5", and "700" is only part of "10700,00". Empty text matches
    // no row. The cp1250 strings are split after the escape because the following "e" would
    // otherwise be read as another hex digit.
    const Case cases[] = {
        {"12 - BBC World\n", "bbc", false, false, true},
        {"12 - BBC World\n", "bbc", true, false, false},
        {"12 - BBC World\n", "BBC", true, false, true},
        {"5 - ARD\n", "5", false, true, true},
        {"15 - ARD\n", "5", false, true, false},
        {"15 - Sat 5\n", "5", false, true, true},
        {"15 - ARD5\n", "5", false, true, false},
        {"7 - BBC\n", "BBC", false, true, true}, // end of the cell
        {"7 - BBCWorld\n", "bbc", false, true, false},
        {"7 - x-bbc-y\n", "bbc", false, true, true}, // punctuation separates
        {"1\n10700,00\nH\n27500\n", "27500", false, true, true},
        {"1\n10700,00\nH\n27500\n", "700", false, false, true},
        {"1\n10700,00\nH\n27500\n", "700", false, true, false},
        {"3 - \xE8"
         "esk\xE1\n",
         "\xC8"
         "ESK\xC1",
         false, false, true}, // cp1250 letters upper-cased
        {"3 - \xE8"
         "esk\xE1\n",
         "\xC8"
         "ESK\xC1",
         true, false, false},
        {"anything\n", "", false, false, false},
    };
    for (const Case& c : cases) {
        FindOptions o;
        o.text = c.text;
        o.caseSensitive = c.caseSensitive;
        o.wholeWords = c.whole;
        EXPECT_EQ(rowTextMatches(c.row, o), c.match) << c.row << " / " << c.text;
    }
}

// Find ignores the focus and starts at the end the direction calls for. The other commands start
// one row beside the focus.
TEST(findStartFor, DirectionsFromFocusedRow)
{
    FindOptions down;
    FindOptions up;
    up.topToBottom = false;
    struct Case {
        FindCommand command;
        const FindOptions* options;
        int focused;
        int start;
        bool forward;
    };
    // With ten rows the last index is 9. A focus of -1 means none, so going down starts at 0 and
    // going up at 9. FindNextDown and FindPrevious fix their own direction, whatever the options
    // say.
    const Case cases[] = {
        {FindCommand::Find, &down, 5, 0, true},           {FindCommand::Find, &up, 5, 9, false},
        {FindCommand::FindNext, &down, 5, 6, true},       {FindCommand::FindNext, &down, -1, 0, true},
        {FindCommand::FindNext, &up, 5, 4, false},        {FindCommand::FindNext, &up, -1, 9, false},
        {FindCommand::FindNextDown, &up, 5, 6, true},     {FindCommand::FindPrevious, &down, 5, 4, false},
        {FindCommand::FindPrevious, &down, -1, 9, false},
    };
    for (const Case& c : cases) {
        const FindStart s = findStartFor(c.command, *c.options, c.focused, 10);
        EXPECT_EQ(s.start, c.start) << static_cast<int>(c.command) << " focused " << c.focused;
        EXPECT_EQ(s.forward, c.forward) << static_cast<int>(c.command);
    }
}

class FindCommandsTest : public EditorFixture {
protected:
    // Slots are spaced so that a wrong start or direction lands on a different hit. Slot 15
    // contains the digit 5 without being the word "5".
    void SetUp() override
    {
        addTp(1, 27500); // TID cell contains 27500 in decimal
        // 0x1F is 31 in the decimal view and "001F" in hex.
        addTp(1, 0x1F);
        // The key points at NID 1, TID 0x1F, the second transponder row.
        putChannel(3, {"BBC One", 0x0001001F});
        putChannel(15, {"ARD"});
        putChannel(40, {"bbc two"});
        putChannel(60, {"Sat 5"});
        ready();
    }
    // Carries the confirmed options from one command to the next.
    FindState state;
    FindOptions text(const char* text)
    {
        FindOptions o;
        o.text = text;
        return o;
    }
};

// Without case sensitivity "BBC" fits slots 3 and 40, which gives one first hit, one next hit and
// then a failure.
TEST_F(FindCommandsTest, FindSelectsFocusesAndShowsThenNextAndNotFound)
{
    EditResult r = confirmFind(editor, state, text("BBC"));
    EXPECT_TRUE(state.buttonsEnabled);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{3}));
    EXPECT_EQ(editor.slotSelection().focused(), 2);
    EXPECT_EQ(r.scrollToSlot, 2);
    EXPECT_EQ(editor.currentChannelNumber(), 3);
    // Showing the found channel also makes its transponder current, here row 1.
    EXPECT_EQ(editor.currentTransponderIndex(), 1);

    runFind(editor, FindCommand::FindNext, state.options);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{40}));

    // The search does not wrap around: below slot 40 there is no further hit, so it reports that
    // and clears the selection.
    r = runFind(editor, FindCommand::FindNext, state.options);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Search text not found!!!");
    EXPECT_EQ(r.messages[0].caption, "Info");
    EXPECT_TRUE(selectedSlotNumbers().empty());

    // The focus stays on slot 40 after the failed search: previous starts above it.
    runFind(editor, FindCommand::FindPrevious, state.options);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{3}));
}

TEST_F(FindCommandsTest, BottomToTopAndWholeWords)
{
    FindOptions o = text("bbc");
    o.topToBottom = false;
    // Starting from the bottom, slot 40 comes before slot 3, and FindNext keeps going up because
    // it follows the stored direction.
    confirmFind(editor, state, o);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{40}));
    runFind(editor, FindCommand::FindNext, state.options);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{3}));

    FindOptions w = text("5");
    w.wholeWords = true;
    // Slot 5 holds no channel, yet its row is found, because the slot number is part of the
    // searched text.
    confirmFind(editor, state, w);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{5}));
    runFind(editor, FindCommand::FindNextDown, state.options);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{60})); // not 15, 25, ...
}

TEST_F(FindCommandsTest, EmptyTextDoesNothing)
{
    // Indexes 1 and 2 are slots 2 and 3. They must stay selected, since an empty search neither
    // runs nor reports a failure.
    editor.setSlotSelection({1, 2});
    const EditResult r = runFind(editor, FindCommand::Find, text(""));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{2, 3}));
}

TEST_F(FindCommandsTest, TransponderListByShownCells)
{
    // The search works on the list in view, so the same commands now act on transponder rows.
    editor.showTransponderView();
    confirmFind(editor, state, text("27500"));
    ASSERT_EQ(editor.rowSelection().selected(), (std::vector<int>{0})); // TID 27500 and SR
    runFind(editor, FindCommand::FindNext, state.options);
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{1})); // SR 27500
    EXPECT_EQ(editor.currentTransponderIndex(), 1);

    FindOptions hexTid = text("001F");
    confirmFind(editor, state, hexTid);
    EXPECT_TRUE(editor.rowSelection().selected().empty()); // decimal view shows 31
    // Rows are compared as they are shown, so switching the option is enough to turn the failed
    // search into a hit.
    options.hexTransportStreamId = true;
    confirmFind(editor, state, hexTid);
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{1}));
}

} // namespace
} // namespace trq::test
