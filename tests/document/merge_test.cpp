// SPDX-License-Identifier: GPL-3.0-or-later
// The import merge: placement before a slot or by the channels' own
// numbers, trimming back to 999 slots, duplicate filters, appended
// transponders and their undo.

#include "document/list_merge.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

TChannel Imported(const std::string& name, int number, std::uint32_t key = 0x00010001,
                  std::uint16_t sid = 100)
{
    TChannel ch = *MakeChannel(name, key, sid);
    ch.SetNumber(static_cast<std::uint16_t>(number));
    return ch;
}

ImportMergeOptions AllBefore(int index)
{
    ImportMergeOptions o;
    o.channels = ImportChoice::All;
    o.transponders = ImportChoice::All;
    o.beforeIndex = index;
    return o;
}

class MergeTest : public EditorTest {};

TEST_F(MergeTest, WithNumbersInsertsInNumberOrderAndDropsTheLastSlots)
{
    Fill({3, 4, 997, 998, 999});
    ImportLists lists;
    for (const int n : {3, 5, 7}) // sorted by number, as the import lists are
        lists.channels.push_back(Imported("N" + std::to_string(n), n));
    ImportMergeOptions o = AllBefore(0);
    o.withNumbers = true;
    editor.MergeImport(lists, o);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 3), "N3");
    EXPECT_EQ(NameAt(doc, 4), "C3");
    EXPECT_EQ(NameAt(doc, 5), "N5");
    EXPECT_EQ(NameAt(doc, 6), "C4");
    EXPECT_EQ(NameAt(doc, 7), "N7");
    EXPECT_EQ(doc.ChannelCount(), 5); // C997..C999 fell off the end

    // One channel step: three inserted slots, then three deleted ones that
    // hold the channels pushed off.
    const UndoStep& step = *editor.ChannelUndo().OpenStep();
    ASSERT_EQ(step.size(), 6u);
    EXPECT_EQ(step[3].kind, UndoKind::DeletedSlot);
    ASSERT_NE(step[5].channel, nullptr);
    EXPECT_EQ(step[5].channel->Name(), "C999");
}

TEST_F(MergeTest, NumbersZeroAndAbove999AreLeftOutRecordNothingAndAreCounted)
{
    Fill({1});
    const ListsSnapshot before = Snap(doc);
    ImportLists lists;
    lists.channels = {Imported("Zero", 0), Imported("Big", 1200)};
    ImportMergeOptions o = AllBefore(0);
    o.withNumbers = true;
    o.transponders = ImportChoice::None;
    const EditResult r = editor.MergeImport(lists, o);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(Snap(doc), before);
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "2 channels did not fit in the 999 slots and were not imported.");
}

TEST_F(MergeTest, ChannelsThatDoNotFitAreCountedOnce)
{
    struct Case {
        int beforeIndex;
        bool withNumbers;
        std::vector<int> numbers;
        int imported;
    };
    const std::vector<Case> cases = {
        {998, false, {1, 2, 3}, 1},  // "Before channel" 999: one fits
        {999, false, {1, 2, 3}, 0},  // "Before channel" 1000: none
        {995, false, {1, 2, 3}, 3},  // they fit; empty slots fall off instead
        {0, true, {5, 999, 999}, 2}, // the second 999 pushes the first off the end
        {0, true, {0, 3, 1000}, 1},  // no place for 0 and 1000
    };
    for (const Case& c : cases) {
        Document d;
        Editor e(d);
        ImportLists lists;
        for (const int n : c.numbers)
            lists.channels.push_back(Imported("N" + std::to_string(n), n));
        ImportMergeOptions o = AllBefore(c.beforeIndex);
        o.withNumbers = c.withNumbers;
        const EditResult r = e.MergeImport(lists, o);
        ExpectConsistent(d, e);
        EXPECT_EQ(d.ChannelCount(), c.imported) << c.beforeIndex;
        EXPECT_EQ(e.ChannelUndo().HasOpenStep(), c.imported > 0) << c.beforeIndex;
        const int left = static_cast<int>(c.numbers.size()) - c.imported;
        if (left == 0) {
            EXPECT_TRUE(r.messages.empty()) << c.beforeIndex;
        } else {
            ASSERT_EQ(r.messages.size(), 1u) << c.beforeIndex;
            EXPECT_EQ(r.messages[0].text,
                      std::to_string(left) + " channels did not fit in the 999 slots and were not imported.");
        }
    }
}

TEST_F(MergeTest, TheFirstImportedChannelIsFocusedAndScrolledIntoView)
{
    Fill({1, 2});
    SelectSlots({1});
    ImportLists lists;
    lists.channels = {Imported("A", 1), Imported("B", 2)};
    const EditResult r = editor.MergeImport(lists, AllBefore(700));
    EXPECT_EQ(NameAt(doc, 701), "A");
    EXPECT_EQ(editor.SlotSelection().Focused(), 700);
    EXPECT_EQ(r.scrollToSlot, 700);
    EXPECT_EQ(editor.ChannelPanelSlot(), 700);
    EXPECT_EQ(SelectedSlotNumbers(), std::vector<int>{1}); // the selection stays

    // Undo: the trimmed slots come back unselected, the focus stays in view.
    const EditResult undone = editor.UndoChannelStep();
    EXPECT_TRUE(editor.SlotSelection().Selected().empty());
    EXPECT_EQ(undone.scrollToSlot, editor.SlotSelection().Focused());
}

TEST_F(MergeTest, BeforePositionKeepsImportOrderAndStartsAtSlotOneForZeroOrLess)
{
    struct Case {
        int beforeIndex;
        int firstSlot;
    };
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{4, 5}, Case{5000, 999}}) {
        Document d;
        Editor e(d);
        d.ReplaceChannel(0, MakeChannel("Old"));
        d.RenumberSlots();
        e.DocumentReplaced();
        ImportLists lists;
        lists.channels = {Imported("B", 9), Imported("A", 2)};
        e.MergeImport(lists, AllBefore(c.beforeIndex));
        ExpectConsistent(d, e);
        EXPECT_EQ(NameAt(d, c.firstSlot), c.firstSlot == 999 ? "" : "B") << c.beforeIndex;
        if (c.firstSlot < 999) {
            EXPECT_EQ(NameAt(d, c.firstSlot + 1), "A") << c.beforeIndex;
        }
    }
}

TEST_F(MergeTest, DontDuplicateComparesSidAndTransponderWithTheListOnly)
{
    Fill({}, 2); // rows (1,1) and (1,2)
    doc.ReplaceChannel(0, MakeChannel("Have", 0x00010001, 100));
    doc.RenumberSlots();
    editor.DocumentReplaced();
    ImportLists lists;
    lists.channels = {Imported("Same", 1, 0x00010001, 100), Imported("OtherTp", 2, 0x00010002, 100),
                      Imported("Twin", 3, 0x00020002, 7), Imported("Twin", 3, 0x00020002, 7)};
    lists.transponders = {*MakeTp(1, 2), *MakeTp(5, 5), *MakeTp(5, 5)};
    ImportMergeOptions o = AllBefore(1);
    o.channels = ImportChoice::NoDuplicates;
    o.transponders = ImportChoice::NoDuplicates;
    editor.MergeImport(lists, o);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 1), "Have");
    EXPECT_EQ(NameAt(doc, 2), "OtherTp");
    EXPECT_EQ(NameAt(doc, 3), "Twin");
    EXPECT_EQ(NameAt(doc, 4), "Twin");
    EXPECT_EQ(doc.ChannelCount(), 4);
    ASSERT_EQ(doc.TransponderCount(), 4);
    EXPECT_EQ(doc.TransponderAt(2).Key(), MakeNidTidKey(5, 5));
    // The appended rows carry no duplicate mark, though they share a key.
    EXPECT_FALSE(doc.TransponderAt(2).Duplicate());
    EXPECT_FALSE(doc.TransponderAt(3).Duplicate());
}

TEST_F(MergeTest, TranspondersAreAppendedUnderOneIndexAndUndoRestoresEverything)
{
    Fill({1, 2, 998}, 2);
    const ListsSnapshot before = Snap(doc);
    ImportLists lists;
    lists.channels = {Imported("X", 1), Imported("Y", 1)};
    lists.transponders = {*MakeTp(1, 1), *MakeTp(9, 9)};
    lists.transponders[0].SetDuplicate(true);
    editor.MergeImport(lists, AllBefore(1));
    ExpectConsistent(doc, editor);
    ASSERT_EQ(doc.TransponderCount(), 4);
    EXPECT_FALSE(doc.TransponderAt(2).Duplicate());
    const UndoStep& step = *editor.TransponderUndo().OpenStep();
    ASSERT_EQ(step.size(), 2u);
    for (const UndoRecord& r : step) {
        EXPECT_EQ(r.kind, UndoKind::AddedTransponder);
        EXPECT_EQ(r.index, 2);
    }

    editor.ShowTransponderView();
    editor.Undo();
    editor.ShowChannelView();
    editor.Undo();
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(MergeTest, NoneOnBothListsChangesNothingButOpensNoStep)
{
    Fill({1}, 1);
    ImportLists lists;
    lists.channels = {Imported("X", 1)};
    lists.transponders = {*MakeTp(3, 3)};
    ImportMergeOptions o;
    o.channels = ImportChoice::None;
    o.transponders = ImportChoice::None;
    const ListsSnapshot before = Snap(doc);
    editor.MergeImport(lists, o);
    EXPECT_EQ(Snap(doc), before);
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MergeTest, AnImportThatBringsNothingRecordsNoStep)
{
    // An empty file, and a file whose every item is a duplicate.
    Fill({1}, 1);
    doc.ReplaceChannel(0, MakeChannel("Have", 0x00010001, 100));
    doc.RenumberSlots();
    editor.DocumentReplaced();
    ImportLists duplicates;
    duplicates.channels = {Imported("Twin", 5, 0x00010001, 100)};
    duplicates.transponders = {*MakeTp(1, 1)};
    ImportMergeOptions noDuplicates = AllBefore(0);
    noDuplicates.channels = ImportChoice::NoDuplicates;
    noDuplicates.transponders = ImportChoice::NoDuplicates;
    for (const auto& [lists, options] :
         {std::pair{ImportLists{}, AllBefore(0)}, std::pair{duplicates, noDuplicates}}) {
        const ListsSnapshot before = Snap(doc);
        const EditResult r = editor.MergeImport(lists, options);
        EXPECT_EQ(Snap(doc), before);
        EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
        EXPECT_FALSE(editor.TransponderUndo().HasOpenStep());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(editor.UndoEnabled());
        EXPECT_FALSE(r.performed);
    }
}

TEST(InsertBefore, WholeNumbersOnly)
{
    EXPECT_EQ(ParseInsertBefore("1"), 1);
    EXPECT_EQ(ParseInsertBefore(" -3 "), -3);
    EXPECT_EQ(ParseInsertBefore("+12"), 12);
    EXPECT_EQ(ParseInsertBefore("99999999999999999999"), 1'000'000);
    for (const char* bad : {"", " ", "1.5", "abc", "0x10", "-", "1 2"})
        EXPECT_EQ(ParseInsertBefore(bad), std::nullopt) << bad;
}

} // namespace
} // namespace trq::test
