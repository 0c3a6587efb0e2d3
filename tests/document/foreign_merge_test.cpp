// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer of the foreign import windows and the transponder merge it
// shares: placement, duplicate rules, trimming, focus and undo.

#include "document/foreign_merge.h"
#include "edit_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Checks how a set of channels and transponders is merged into a document. The channels go in as a
// block at a 0-based position, pushing later slots down, and the list is then trimmed back to 999;
// transponders are appended unless the same key and frequency are already listed. Tests fill the
// document, run the transfer, and compare lists, selection, messages and undo steps. Channels and
// transponders have separate undo histories, so a full restore needs one undo in each.
class ForeignMergeTest : public EditorTest {
protected:
    // Copies each channel into the transfer by value, since the temporary pointer is gone after
    // the statement. They all share makeChannel's default key until a test changes it.
    static ForeignTransfer channels(const std::vector<std::string>& names)
    {
        ForeignTransfer t;
        for (const std::string& name : names)
            t.channels.push_back(*makeChannel(name));
        return t;
    }
};

TEST_F(ForeignMergeTest, TickedChannelsStandTogetherFromThePositionAndTheFirstIsShown)
{
    // Position 4 is slot 5, so A, B and C take slots 5 to 7 and C5 moves to 8. The old selection
    // of slots 1 and 2 must give way to the new block.
    fill({1, 2, 5, 6});
    selectSlots({1, 2});
    ForeignTransfer t = channels({"A", "B", "C"});
    // Ties A to the transponder that arrives in the same transfer. It lands in row 0, as the
    // document had none.
    t.channels[0].setKey(0x00010002);
    t.transponders.push_back(*makeTp(1, 2));
    const EditResult r = transferForeignChannels(editor, t, 4);
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 5), "A");
    EXPECT_EQ(nameAt(doc, 6), "B");
    EXPECT_EQ(nameAt(doc, 7), "C");
    EXPECT_EQ(nameAt(doc, 8), "C5");
    EXPECT_EQ(doc.channelCount(), 7);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(editor.slotSelection().focused(), 4);
    EXPECT_EQ(editor.channelPanelSlot(), 4);
    EXPECT_EQ(editor.currentTransponderIndex(), 0); // A's transponder
    EXPECT_TRUE(editor.undoEnabled());
    EXPECT_TRUE(doc.channelsModified());
    EXPECT_TRUE(r.performed);

    // One step: three inserted slots at the position, then the three empty
    // slots trimmed off the end.
    const UndoStep& step = *editor.channelUndo().openStep();
    // Three insertions plus three trims make six records in a single step.
    ASSERT_EQ(step.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(step[static_cast<std::size_t>(i)].kind, UndoKind::InsertedSlot);
        // The index is 4 for each, not 4, 5, 6: removing at the same place three times takes out
        // the whole block.
        EXPECT_EQ(step[static_cast<std::size_t>(i)].index, 4);
    }
    EXPECT_EQ(step[3].kind, UndoKind::DeletedSlot);
}

TEST_F(ForeignMergeTest, TransponderMergeRules)
{
    // Listed: (1,1) at 10700, (1,2) at 10700, (1,3) at 10700.
    fill({}, 3);
    ForeignTransfer t;
    t.transponders.push_back(*makeTp(1, 1));             // same key and frequency: dropped
    t.transponders.push_back(*makeTp(1, 2, 0x01180000)); // same key, other frequency: both marked
    t.transponders.push_back(*makeTp(2, 7));             // twins among the new ones: both marked
    t.transponders.push_back(*makeTp(3, 3));             // new and alone
    // Shares its key with the (2, 7) above but not its frequency, so both are kept and marked.
    t.transponders.push_back(*makeTp(2, 7, 0x01200000));
    // An old row selection, which the added rows must replace.
    editor.setRowSelection({0}, 0);
    transferForeignChannels(editor, t, 0);
    // Three listed plus five offered, less the one dropped, makes seven.
    ASSERT_EQ(doc.transponderCount(), 7);
    EXPECT_FALSE(doc.transponderAt(0).duplicate());
    EXPECT_TRUE(doc.transponderAt(1).duplicate());
    EXPECT_FALSE(doc.transponderAt(2).duplicate());
    struct Row {
        std::uint32_t key;
        bool duplicate;
    };
    const std::vector<Row> added = {
        {0x00010002, true}, {0x00020007, true}, {0x00030003, false}, {0x00020007, true}};
    for (std::size_t i = 0; i < added.size(); ++i) {
        // Added rows follow the three listed ones in the order offered, so they begin at index 3.
        const Transponder& tp = doc.transponderAt(3 + static_cast<int>(i));
        EXPECT_EQ(tp.key(), added[i].key) << i;
        EXPECT_EQ(tp.duplicate(), added[i].duplicate) << i;
    }
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{3, 4, 5, 6}));
    const UndoStep& step = *editor.transponderUndo().openStep();
    ASSERT_EQ(step.size(), 4u);
    for (const UndoRecord& record : step) {
        EXPECT_EQ(record.kind, UndoKind::AddedTransponder);
        // As with inserted slots, removing at index 3 four times clears the added rows.
        EXPECT_EQ(record.index, 3);
    }
}

// The one transponder offered is already listed with the same frequency. The channel is still
// inserted, but the transponder list must gain neither an undo step nor a modified mark.
TEST_F(ForeignMergeTest, NothingNewOpensNoTransponderStep)
{
    fill({1}, 1);
    ForeignTransfer t = channels({"A"});
    t.transponders.push_back(*makeTp(1, 1));
    transferForeignChannels(editor, t, 0);
    EXPECT_EQ(doc.transponderCount(), 1);
    EXPECT_FALSE(editor.transponderUndo().openStep());
    EXPECT_FALSE(doc.transpondersModified());
}

// An empty transfer must not touch even the selection, and undo stays unavailable.
TEST_F(ForeignMergeTest, NothingTickedRecordsNoStepAndLeavesTheDocumentClean)
{
    fill({1}, 1);
    selectSlots({1});
    const ListsSnapshot before = snap(doc);
    const EditResult r = transferForeignChannels(editor, ForeignTransfer{}, 0);
    EXPECT_EQ(snap(doc), before);
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(editor.transponderUndo().hasOpenStep());
    EXPECT_FALSE(doc.isModified());
    EXPECT_FALSE(editor.undoEnabled());
    EXPECT_FALSE(r.performed);
    EXPECT_EQ(selectedSlotNumbers(), std::vector<int>{1});
}

TEST_F(ForeignMergeTest, ChannelsBeyondSlot999AreCountedInOneMessage)
{
    struct Case {
        int position; // 0-based
        int ticked;
        int notImported;
    };
    // Room from a 0-based position is 999 - position. At 998 one of 8 fits and 7 are left over; at
    // 990 there is room for 9, so all 8 fit; at 991 the room is 8, leaving 2 of 10.
    for (const Case c : {Case{998, 8, 7}, Case{990, 8, 0}, Case{991, 10, 2}, Case{0, 5, 0}}) {
        // A new document and editor per case keep earlier insertions from using up slots.
        Document d;
        Editor e(d);
        ForeignTransfer t;
        for (int i = 0; i < c.ticked; ++i)
            t.channels.push_back(*makeChannel("N" + std::to_string(i)));
        const EditResult r = transferForeignChannels(e, t, c.position);
        expectConsistent(d, e);
        EXPECT_EQ(d.channelCount(), c.ticked - c.notImported) << c.position;
        EXPECT_EQ(nameAt(d, c.position + 1), "N0") << c.position;
        if (c.notImported == 0) {
            EXPECT_TRUE(r.messages.empty()) << c.position;
            continue;
        }
        ASSERT_EQ(r.messages.size(), 1u) << c.position;
        EXPECT_EQ(r.messages[0].entry, config::kMsgNotImported);
        EXPECT_EQ(r.messages[0].text, std::to_string(c.notImported) +
                                          " channels did not fit in the 999 slots and were not imported.");
        // The last slot holds the last channel that fitted: N0 for position 998 and N7 for 991.
        EXPECT_EQ(nameAt(d, 999), "N" + std::to_string(c.ticked - c.notImported - 1));
    }
}

// Undoing an import removes the inserted slots and brings back those trimmed off the end, which
// here are empty and far from where the user is working.
TEST_F(ForeignMergeTest, UndoSelectsNoTrimmedSlotAndBringsTheFocusedSlotIntoView)
{
    fill({1, 20});
    // Index 9 puts the five channels in slots 10 to 14 and pushes C20 to slot 25; undo must bring
    // it back to 20.
    transferForeignChannels(editor, channels({"A", "B", "C", "D", "E"}), 9);
    EXPECT_EQ(editor.slotSelection().selectedCount(), 5);
    const EditResult r = editor.undoChannelStep();
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 20), "C20");
    // The five empty slots trimmed off the end come back unselected: the
    // count shows nothing the user cannot see.
    EXPECT_TRUE(editor.slotSelection().selected().empty());
    EXPECT_EQ(editor.shownSelectedCount(), 0);
    EXPECT_EQ(editor.slotSelection().focused(), 9);
    EXPECT_EQ(r.scrollToSlot, 9);
}

// The counterpart of the test above: slots that the user deleted are selected again when they
// return.
TEST_F(ForeignMergeTest, UndoOfADeletionStillSelectsTheRestoredSlots)
{
    fill({3, 5});
    selectSlots({3, 5});
    editor.deleteSelected();
    editor.undoChannelStep();
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{3, 5}));
}

TEST_F(ForeignMergeTest, ChannelsPushedPastTheEndFallOff)
{
    // Two insertions at the top move C998 and C999 to places 1000 and 1001, beyond the end, while
    // C1 moves to slot 3.
    fill({1, 998, 999});
    transferForeignChannels(editor, channels({"A", "B"}), 0);
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 1), "A");
    EXPECT_EQ(nameAt(doc, 3), "C1");
    EXPECT_EQ(doc.channelCount(), 3); // C998 and C999 were trimmed
}

TEST_F(ForeignMergeTest, UndoRestoresTheDocumentExactly)
{
    // Slot 999 is occupied, so trimming removes a real channel that undo must bring back, not just
    // an empty slot.
    fill({1, 3, 999}, 2);
    const ListsSnapshot before = snap(doc);
    ForeignTransfer t = channels({"A", "B"});
    t.transponders.push_back(*makeTp(1, 2, 0x01180000)); // marks the listed (1,2)
    t.transponders.push_back(*makeTp(4, 4));
    transferForeignChannels(editor, t, 1);
    // Makes sure the transfer changed something; otherwise the comparison after undo would prove
    // nothing.
    ASSERT_NE(snap(doc), before);
    // Each call takes back its own list. The snapshot includes the duplicate marks, so the mark
    // put on the listed (1, 2) must be gone too.
    editor.undoTransponderStep();
    editor.undoChannelStep();
    EXPECT_EQ(snap(doc), before);
    expectConsistent(doc, editor);
}

} // namespace
} // namespace trq::test
