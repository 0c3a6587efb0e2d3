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

TEST_F(MergeTest, NumbersZeroAndAbove999AreAppendedAndTrimmedAgain)
{
    Fill({1});
    const ListsSnapshot before = Snap(doc);
    ImportLists lists;
    lists.channels = {Imported("Zero", 0), Imported("Big", 1200)};
    ImportMergeOptions o = AllBefore(0);
    o.withNumbers = true;
    editor.MergeImport(lists, o);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(Snap(doc), before);
    const UndoStep& step = *editor.ChannelUndo().OpenStep();
    ASSERT_EQ(step.size(), 4u);
    EXPECT_EQ(step[0].kind, UndoKind::InsertedSlot);
    EXPECT_EQ(step[0].index, 999);
    EXPECT_EQ(step[1].index, 1000);
    for (const int i : {2, 3}) {
        EXPECT_EQ(step[i].kind, UndoKind::DeletedSlot);
        EXPECT_EQ(step[i].index, 999);
        ASSERT_NE(step[i].channel, nullptr);
        EXPECT_EQ(step[i].channel->Name(), i == 2 ? "Zero" : "Big");
    }
    EXPECT_TRUE(doc.ChannelsModified());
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

TEST_F(MergeTest, AnEmptyImportOpensEmptyStepsAndLeavesTheDocumentClean)
{
    Fill({1}, 1);
    editor.MergeImport(ImportLists{}, AllBefore(0));
    EXPECT_TRUE(editor.ChannelUndo().HasOpenStep());
    EXPECT_TRUE(editor.TransponderUndo().HasOpenStep());
    EXPECT_FALSE(doc.IsModified());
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
