// SPDX-License-Identifier: GPL-3.0-or-later
// The import merge: placement before a slot or by the channels' own
// numbers, trimming back to 999 slots, duplicate filters, appended
// transponders and their undo.

#include "document/list_merge.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// The number is set after makeChannel, so it replaces whatever number the helper gave. The
// defaults, key 0x00010001 and SID 100, make two imported channels duplicates of each other unless
// a test passes other values.
Channel imported(const std::string& name, int number, std::uint32_t key = 0x00010001, std::uint16_t sid = 100)
{
    Channel ch = *makeChannel(name, key, sid);
    ch.setNumber(static_cast<std::uint16_t>(number));
    return ch;
}

// The index counts from 0, so 0 means in front of slot 1 and 700 in front of slot 701. withNumbers
// keeps its default here; tests that place channels by their own numbers set it afterwards.
ImportMergeOptions allBefore(int index)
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
    // Channels sit at both ends of the list: those in slots 3 and 4 show how the inserts
    // interleave, those in 997 to 999 show what is pushed off.
    fill({3, 4, 997, 998, 999});
    ImportLists lists;
    for (const int n : {3, 5, 7}) // sorted by number, as the import lists are
        lists.channels.push_back(imported("N" + std::to_string(n), n));
    ImportMergeOptions o = allBefore(0);
    o.withNumbers = true;
    editor.mergeImport(lists, o);
    expectConsistent(doc, editor);
    // N3 takes slot 3 and moves C3 to 4 and C4 to 5. N5 then takes slot 5 and moves C4 to 6, and
    // N7 lands in slot 7. Each insert goes in front of the channel already holding that number,
    // and it sees the shifts made by the inserts before it.
    EXPECT_EQ(nameAt(doc, 3), "N3");
    EXPECT_EQ(nameAt(doc, 4), "C3");
    EXPECT_EQ(nameAt(doc, 5), "N5");
    EXPECT_EQ(nameAt(doc, 6), "C4");
    EXPECT_EQ(nameAt(doc, 7), "N7");
    EXPECT_EQ(doc.channelCount(), 5); // C997..C999 fell off the end

    // One channel step: three inserted slots, then three deleted ones that
    // hold the channels pushed off.
    const UndoStep& step = *editor.channelUndo().openStep();
    // The size is asserted first because the lines below index up to record 5. Three inserts and
    // three removals belong to one step, so a single undo can take back the whole channel merge.
    ASSERT_EQ(step.size(), 6u);
    EXPECT_EQ(step[3].kind, UndoKind::DeletedSlot);
    ASSERT_NE(step[5].channel, nullptr);
    EXPECT_EQ(step[5].channel->name(), "C999");
}

TEST_F(MergeTest, NumbersZeroAndAbove999AreLeftOutRecordNothingAndAreCounted)
{
    fill({1});
    const ListsSnapshot before = snap(doc);
    ImportLists lists;
    // Both numbers lie outside 1 to 999, so neither channel has a slot to go to.
    lists.channels = {imported("Zero", 0), imported("Big", 1200)};
    ImportMergeOptions o = allBefore(0);
    o.withNumbers = true;
    // Transponders are switched off so that a change or message could come only from the channels.
    o.transponders = ImportChoice::None;
    const EditResult r = editor.mergeImport(lists, o);
    expectConsistent(doc, editor);
    EXPECT_EQ(snap(doc), before);
    // With no channel placed, no slot is inserted and none is trimmed, so the merge must leave
    // neither an open step nor a modified mark. The two rejected channels share one message with
    // their total.
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(doc.isModified());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "2 channels did not fit in the 999 slots and were not imported.");
}

TEST_F(MergeTest, ChannelsThatDoNotFitAreCountedOnce)
{
    struct Case {
        int beforeIndex;
        bool withNumbers;
        std::vector<int> numbers;
        // Number of imported channels left in the document at the end. Each case starts from an
        // empty document, so this is also the channel count.
        int imported;
    };
    // Index 998 is slot 999: the first of three channels fits and the others would need slots 1000
    // and 1001. Index 995 fills slots 996 to 998, so only empty slots are pushed out. In the
    // fourth case the second 999 takes slot 999 and shifts the first to 1000, which leaves N5 and
    // one N999.
    const std::vector<Case> cases = {
        {998, false, {1, 2, 3}, 1},  // "Before channel" 999: one fits
        {999, false, {1, 2, 3}, 0},  // "Before channel" 1000: none
        {995, false, {1, 2, 3}, 3},  // they fit; empty slots fall off instead
        {0, true, {5, 999, 999}, 2}, // the second 999 pushes the first off the end
        {0, true, {0, 3, 1000}, 1},  // no place for 0 and 1000
    };
    for (const Case& c : cases) {
        // A fresh document and editor for each case keep channels and undo steps of one case out
        // of the next.
        Document d;
        Editor e(d);
        ImportLists lists;
        for (const int n : c.numbers)
            lists.channels.push_back(imported("N" + std::to_string(n), n));
        ImportMergeOptions o = allBefore(c.beforeIndex);
        o.withNumbers = c.withNumbers;
        const EditResult r = e.mergeImport(lists, o);
        expectConsistent(d, e);
        EXPECT_EQ(d.channelCount(), c.imported) << c.beforeIndex;
        EXPECT_EQ(e.channelUndo().hasOpenStep(), c.imported > 0) << c.beforeIndex;
        // A channel placed first and pushed off by a later one counts the same as one that never
        // got a slot. For {5, 999, 999} that gives 3 - 2 = 1.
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
    fill({1, 2});
    selectSlots({1});
    ImportLists lists;
    lists.channels = {imported("A", 1), imported("B", 2)};
    // Index 700 decides the place here; the channels' own numbers 1 and 2 play no part, and A
    // lands in slot 701.
    const EditResult r = editor.mergeImport(lists, allBefore(700));
    EXPECT_EQ(nameAt(doc, 701), "A");
    EXPECT_EQ(editor.slotSelection().focused(), 700);
    EXPECT_EQ(r.scrollToSlot, 700);
    EXPECT_EQ(editor.channelPanelSlot(), 700);
    EXPECT_EQ(selectedSlotNumbers(), std::vector<int>{1}); // the selection stays

    // Undo: the trimmed slots come back unselected, the focus stays in view.
    const EditResult undone = editor.undoChannelStep();
    // Slot 1 was still selected after the merge, but the undo drops that mark too and leaves the
    // selection empty.
    EXPECT_TRUE(editor.slotSelection().selected().empty());
    EXPECT_EQ(undone.scrollToSlot, editor.slotSelection().focused());
}

TEST_F(MergeTest, BeforePositionKeepsImportOrderAndStartsAtSlotOneForZeroOrLess)
{
    struct Case {
        int beforeIndex;
        // Slot number where the first imported channel is expected. The value 999 stands for the
        // case where nothing fits, and that slot is then expected to be empty.
        int firstSlot;
    };
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{4, 5}, Case{5000, 999}}) {
        Document d;
        Editor e(d);
        // The channel goes straight into the document, past the editor, so the slots are
        // renumbered and the editor is told before the merge relies on either.
        d.replaceChannel(0, makeChannel("Old"));
        d.renumberSlots();
        e.documentReplaced();
        ImportLists lists;
        // The numbers 9 and 2 run against the list order, so B ahead of A shows that placement by
        // position does not sort.
        lists.channels = {imported("B", 9), imported("A", 2)};
        e.mergeImport(lists, allBefore(c.beforeIndex));
        expectConsistent(d, e);
        EXPECT_EQ(nameAt(d, c.firstSlot), c.firstSlot == 999 ? "" : "B") << c.beforeIndex;
        // For index 5000 there is no slot after 999 to look at, so the second check is left out.
        if (c.firstSlot < 999) {
            EXPECT_EQ(nameAt(d, c.firstSlot + 1), "A") << c.beforeIndex;
        }
    }
}

TEST_F(MergeTest, DontDuplicateComparesSidAndTransponderWithTheListOnly)
{
    fill({}, 2); // rows (1,1) and (1,2)
    doc.replaceChannel(0, makeChannel("Have", 0x00010001, 100));
    doc.renumberSlots();
    editor.documentReplaced();
    ImportLists lists;
    // Same matches Have in SID 100 and key 0x00010001 and is dropped although the names differ.
    // OtherTp shares the SID but not the key and stays. The two Twins match only each other, and
    // items within the import are not compared, so both stay.
    lists.channels = {imported("Same", 1, 0x00010001, 100), imported("OtherTp", 2, 0x00010002, 100),
                      imported("Twin", 3, 0x00020002, 7), imported("Twin", 3, 0x00020002, 7)};
    // Row (1,2) is already in the list and is dropped; both copies of (5,5) come in, which gives 2
    // + 2 = 4 rows.
    lists.transponders = {*makeTp(1, 2), *makeTp(5, 5), *makeTp(5, 5)};
    ImportMergeOptions o = allBefore(1);
    o.channels = ImportChoice::NoDuplicates;
    o.transponders = ImportChoice::NoDuplicates;
    editor.mergeImport(lists, o);
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 1), "Have");
    EXPECT_EQ(nameAt(doc, 2), "OtherTp");
    EXPECT_EQ(nameAt(doc, 3), "Twin");
    EXPECT_EQ(nameAt(doc, 4), "Twin");
    EXPECT_EQ(doc.channelCount(), 4);
    ASSERT_EQ(doc.transponderCount(), 4);
    EXPECT_EQ(doc.transponderAt(2).key(), makeNidTidKey(5, 5));
    // The appended rows carry no duplicate mark, though they share a key.
    EXPECT_FALSE(doc.transponderAt(2).duplicate());
    EXPECT_FALSE(doc.transponderAt(3).duplicate());
}

TEST_F(MergeTest, TranspondersAreAppendedUnderOneIndexAndUndoRestoresEverything)
{
    // Slot 998 is filled so that the two inserts push its channel to 1000 and off the end. The
    // undo then has to bring back a trimmed channel as well as remove the new ones.
    fill({1, 2, 998}, 2);
    const ListsSnapshot before = snap(doc);
    ImportLists lists;
    lists.channels = {imported("X", 1), imported("Y", 1)};
    lists.transponders = {*makeTp(1, 1), *makeTp(9, 9)};
    // The mark is set on the imported row to show that it is not carried into the document.
    lists.transponders[0].setDuplicate(true);
    editor.mergeImport(lists, allBefore(1));
    expectConsistent(doc, editor);
    ASSERT_EQ(doc.transponderCount(), 4);
    EXPECT_FALSE(doc.transponderAt(2).duplicate());
    const UndoStep& step = *editor.transponderUndo().openStep();
    ASSERT_EQ(step.size(), 2u);
    for (const UndoRecord& r : step) {
        EXPECT_EQ(r.kind, UndoKind::AddedTransponder);
        // Both records hold index 2, the row count before the merge, and not 2 and 3.
        EXPECT_EQ(r.index, 2);
    }

    // Channels and transponders have separate undo histories, and undo() works on the one whose
    // view is shown. Each view is therefore shown before its own undo.
    editor.showTransponderView();
    editor.undo();
    editor.showChannelView();
    editor.undo();
    EXPECT_EQ(snap(doc), before);
}

TEST_F(MergeTest, NoneOnBothListsChangesNothingButOpensNoStep)
{
    fill({1}, 1);
    ImportLists lists;
    // Both import lists hold an item, so only the two None choices can keep the document
    // unchanged.
    lists.channels = {imported("X", 1)};
    lists.transponders = {*makeTp(3, 3)};
    ImportMergeOptions o;
    o.channels = ImportChoice::None;
    o.transponders = ImportChoice::None;
    const ListsSnapshot before = snap(doc);
    editor.mergeImport(lists, o);
    EXPECT_EQ(snap(doc), before);
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(MergeTest, AnImportThatBringsNothingRecordsNoStep)
{
    // An empty file, and a file whose every item is a duplicate.
    fill({1}, 1);
    // Slot 1 gets a known SID and key, which the Twin below repeats under another name and number.
    doc.replaceChannel(0, makeChannel("Have", 0x00010001, 100));
    doc.renumberSlots();
    editor.documentReplaced();
    ImportLists duplicates;
    duplicates.channels = {imported("Twin", 5, 0x00010001, 100)};
    duplicates.transponders = {*makeTp(1, 1)};
    ImportMergeOptions noDuplicates = allBefore(0);
    noDuplicates.channels = ImportChoice::NoDuplicates;
    noDuplicates.transponders = ImportChoice::NoDuplicates;
    // An empty import with everything allowed and a full one with everything filtered out must end
    // alike: no step on either list, no modified mark and nothing to undo.
    for (const auto& [lists, options] :
         {std::pair{ImportLists{}, allBefore(0)}, std::pair{duplicates, noDuplicates}}) {
        const ListsSnapshot before = snap(doc);
        const EditResult r = editor.mergeImport(lists, options);
        EXPECT_EQ(snap(doc), before);
        EXPECT_FALSE(editor.channelUndo().hasOpenStep());
        EXPECT_FALSE(editor.transponderUndo().hasOpenStep());
        EXPECT_FALSE(doc.isModified());
        EXPECT_FALSE(editor.undoEnabled());
        EXPECT_FALSE(r.performed);
    }
}

TEST(InsertBefore, WholeNumbersOnly)
{
    // Blanks around the number and a leading sign are accepted. Negative values pass the parser,
    // and the merge then treats them as in front of slot 1.
    EXPECT_EQ(parseInsertBefore("1"), 1);
    EXPECT_EQ(parseInsertBefore(" -3 "), -3);
    EXPECT_EQ(parseInsertBefore("+12"), 12);
    // A number too large for int is capped at 1,000,000 and not rejected. That still lies past
    // slot 999, so a merge with it imports no channel.
    EXPECT_EQ(parseInsertBefore("99999999999999999999"), 1'000'000);
    // The whole text has to be one number. Reading just the leading digits would turn 1.5 into 1,
    // 0x10 into 0 and "1 2" into 1.
    for (const char* bad : {"", " ", "1.5", "abc", "0x10", "-", "1 2"})
        EXPECT_EQ(parseInsertBefore(bad), std::nullopt) << bad;
}

} // namespace
} // namespace trq::test
