// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_fixture.h"

namespace trq::test {
namespace {

// Exercises UndoHistory by itself, then the Editor commands that record into it, and
// ListSelection. A step must be opened before anything is recorded; opening the next one closes
// it, and undo takes the open step and makes the one before it open again. The editor keeps
// separate histories for channels and transponders, and the view and the focused control decide
// which one undo acts on. Editor tests mostly compare snapshots of the lists taken before and
// after, with manual edits bracketed by beginCommand and endCommand.
TEST(UndoHistory, KeepsFourClosedStepsAndTheOpenOne)
{
    UndoHistory history;
    EXPECT_THROW(history.record(UndoRecord{}), std::logic_error);
    for (int step = 0; step < 6; ++step) {
        // Closes the step before it. At the sixth call the closed steps would number five, so the
        // oldest one is dropped.
        history.beginStep();
        history.record(
            UndoRecord{step, UndoKind::DeletedSlot, makeChannel("S" + std::to_string(step)), nullptr});
    }
    // The depth counts the open step too: step 5 is open and 1 to 4 are closed.
    EXPECT_EQ(history.depth(), 5u);
    ASSERT_EQ(history.closedSteps().size(), 4u);
    EXPECT_EQ(history.closedSteps().front().front().index, 1); // step 0 was discarded with its channel
    // Taking the open step reopens the newest closed one, so the steps come back as 5, 4, 3, 2, 1
    // without another beginStep.
    for (int step = 5; step >= 1; --step) {
        const std::optional<UndoStep> taken = history.takeOpenStep();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->front().channel->name(), "S" + std::to_string(step));
    }
    EXPECT_FALSE(history.takeOpenStep().has_value());
    EXPECT_EQ(history.depth(), 0u);
}

TEST(UndoHistory, ClearDiscardsEveryStep)
{
    UndoHistory history;
    history.beginStep();
    history.record(UndoRecord{0, UndoKind::ChangedSlot, makeChannel("A"), nullptr});
    // Leaves one closed step and an empty open one, so clear has both sorts to discard.
    history.beginStep();
    history.clear();
    EXPECT_FALSE(history.hasOpenStep());
    EXPECT_EQ(history.depth(), 0u);
    EXPECT_THROW(history.record(UndoRecord{}), std::logic_error);
}

TEST_F(EditorTest, SixDeletionsUndoFiveTimes)
{
    fill({1, 2, 3, 4, 5, 6, 7});
    // states[i] is the list after i deletions, with states[0] the untouched one.
    std::vector<ListsSnapshot> states{snap(doc)};
    for (int i = 0; i < 6; ++i) {
        selectSlots({1});
        editor.deleteSelected();
        states.push_back(snap(doc));
    }
    // The first undo goes from states[6] to states[5] and the fifth reaches states[1]. states[0]
    // is out of reach because the step of the first deletion was discarded.
    for (int i = 5; i >= 1; --i) {
        ASSERT_TRUE(editor.undoEnabled());
        editor.undo();
        EXPECT_EQ(snap(doc), states[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(editor.undoEnabled());
    EXPECT_FALSE(editor.undo().performed);
    EXPECT_EQ(snap(doc), states[1]); // the list after the first deletion
}

TEST_F(EditorTest, UndoOfAnEditPutsBackTheCopyAndFreesTheEditedObject)
{
    fill({4});
    editor.beginCommand();
    editor.beginChannelUndoStep();
    // The copy has to be made before setName below, since it is what undo puts back. Index 3 is
    // slot 4.
    editor.recordChannelUndo(UndoKind::ChangedSlot, 3, std::make_unique<Channel>(*doc.channelAt(3)));
    doc.channelAt(3)->setName("EDITED");
    // The name was changed directly on the channel in the document, so the editor has to be told
    // which slot was edited.
    editor.slotChannelEdited(3);
    const EditResult r = editor.endCommand();
    EXPECT_TRUE(r.performed);
    EXPECT_TRUE(r.change.has(DocumentChange::SlotContent));
    EXPECT_TRUE(r.change.has(DocumentChange::Modified));
    EXPECT_TRUE(r.has(EditResult::UndoEnabled));

    // Fetched before the undo, which takes the step out of the history. The pointer stays good
    // because the recorded object itself moves into the document, as the next check shows.
    const Channel* copy = editor.channelUndo().openStep()->front().channel.get();
    editor.undo();
    EXPECT_EQ(doc.channelAt(3), copy);
    EXPECT_EQ(nameAt(doc, 4), "C4");
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{4}));
    EXPECT_TRUE(doc.channelsModified()); // undo does not clear the modified flag
}

TEST_F(EditorTest, EmptyStepCountsAndUndoesWithoutChange)
{
    fill({1});
    editor.beginCommand();
    editor.beginChannelUndoStep();
    editor.endCommand();
    // Taken after the command, as the step holds no records and its undo must leave the lists as
    // they are.
    const ListsSnapshot before = snap(doc);
    EXPECT_EQ(editor.channelUndo().depth(), 1u);
    EXPECT_TRUE(editor.undoEnabled()); // an open step, even an empty one, can be undone
    EXPECT_TRUE(editor.undo().performed);
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, UndoOfAChangedTransponderKeyRestoresMarks)
{
    fill({}, 2);  // (1,1) (1,2)
    addRow(1, 1); // row 2 shares row 0's key
    // The row was added behind the editor's back, so the editor has to take over the lists again.
    editor.documentReplaced();
    editor.showTransponderView();
    const ListsSnapshot before = snap(doc);

    // Edit row 2 from K1 to a fresh key, as the transponder editor does.
    editor.beginCommand();
    editor.beginTransponderUndoStep();
    const Transponder& old = doc.transponderAt(2);
    // Row 2 is about to give up key 1-1, which leaves row 0 as its only holder, so row 0 must lose
    // its mark.
    editor.recheckDuplicateTransponders(old.key(), 2);
    auto edited = std::make_unique<Transponder>(old);
    edited->setTid(9);
    // Read now because edited is null once it has been moved into replaceRow.
    const std::uint32_t newKey = edited->key();
    // replaceRow hands back the row it took out, and the record becomes the owner of that
    // original.
    editor.recordTransponderUndo(UndoKind::ChangedTransponder, 2, editor.replaceRow(2, std::move(edited)));
    // Done once the row carries its new key. No other row has 1-9, so the mark is false.
    doc.transponderAt(2).setDuplicate(editor.markDuplicateTransponders(newKey, 2));
    editor.endCommand();
    EXPECT_FALSE(doc.transponderAt(0).duplicate());
    EXPECT_FALSE(doc.transponderAt(2).duplicate());

    editor.undo();
    // Restoring row 2 alone would not be enough: row 0 shares its key again, so both marks must
    // return.
    EXPECT_EQ(snap(doc), before);
    EXPECT_TRUE(doc.transponderAt(0).duplicate());
    EXPECT_TRUE(doc.transponderAt(2).duplicate());
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{2}));
}

TEST_F(EditorTest, AddedTransponderRecordOwnsNothing)
{
    fill({}, 1);
    editor.beginCommand();
    editor.beginTransponderUndoStep();
    // The transponder passed in is not kept: undoing an addition only has to remove the row, so
    // the record needs just the index.
    editor.recordTransponderUndo(UndoKind::AddedTransponder, 0, makeTp(3, 3));
    editor.endCommand();
    EXPECT_EQ(editor.transponderUndo().openStep()->front().transponder, nullptr);
    EXPECT_THROW(editor.recordTransponderUndo(UndoKind::DeletedSlot, 0), std::invalid_argument);
    // No channel step is open here either, yet the wrong kind is what gets reported, so the kind
    // is checked first.
    EXPECT_THROW(editor.recordChannelUndo(UndoKind::AddedTransponder, 0), std::invalid_argument);
    editor.clearUndoHistory();
    // The kind fits this time, so the missing open step is what makes it throw.
    EXPECT_THROW(editor.recordChannelUndo(UndoKind::InsertedSlot, 0), std::logic_error);
    EXPECT_EQ(doc.transponderCount(), 1);
}

TEST_F(EditorTest, UndoControlsFollowTheListUndoWouldActOn)
{
    fill({1, 2}, 2);
    EXPECT_FALSE(editor.undoEnabled());
    selectSlots({1});
    EXPECT_TRUE(editor.deleteSelected().has(EditResult::UndoEnabled));
    EXPECT_TRUE(editor.undoEnabled());

    EditResult r = editor.showTransponderView();
    EXPECT_TRUE(r.has(EditResult::View));
    // The flag reports a change of the undo state in either direction; here undo goes from
    // possible to not possible.
    EXPECT_TRUE(r.has(EditResult::UndoEnabled));
    EXPECT_FALSE(editor.undoEnabled()); // no transponder step
    editor.setRowSelection({0});
    editor.deleteSelected();
    EXPECT_TRUE(editor.undoEnabled());
    // The transponder view is still showing, but focus on the panel's channel list makes undo act
    // on the channels.
    editor.setFocusControl(FocusControl::PanelChannelList);
    EXPECT_TRUE(editor.undoEnabled()); // the channel step

    editor.setFocusControl(FocusControl::TransponderList);
    r = editor.clearTransponderUndoHistory(); // after sorting
    EXPECT_FALSE(editor.undoEnabled());
    EXPECT_TRUE(editor.channelUndo().hasOpenStep());
    editor.showChannelView();
    EXPECT_TRUE(editor.undoEnabled());
}

TEST_F(EditorTest, ClosingFlagFreesLeavingChannelsWithoutRecording)
{
    fill({1, 2});
    editor.setClosing(true);
    editor.beginCommand();
    // Runs without an open step because the closing flag is set; the same call below throws once
    // the flag is off.
    editor.removeSlot(0);
    editor.endCommand();
    editor.setClosing(false);
    EXPECT_EQ(editor.channelUndo().depth(), 0u);
    EXPECT_EQ(doc.channelCount(), 1);
    EXPECT_THROW(editor.removeSlot(0), std::logic_error); // outside closing, a step must be open
}

TEST(ListSelectionTest, FocusAndSelectionFollowTheirItems)
{
    ListSelection s(5);
    s.select(1);
    s.select(3);
    s.setFocused(3);
    // The new selected item 0 pushes 1 and 3 to 2 and 4, and the focus moves along from 3 to 4.
    s.insert(0, true);
    EXPECT_EQ(s.selected(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(s.focused(), 4);
    s.remove(4); // the focused item: the one taking its index, here the last
    EXPECT_EQ(s.focused(), 4);
    EXPECT_EQ(s.selectedCount(), 2);
    // Five items are left, so index 5 is past the end and the call changes nothing.
    s.remove(5);
    EXPECT_EQ(s.count(), 5);
    s.remove(0);
    EXPECT_EQ(s.focused(), 3);
    ListSelection one(1);
    one.setFocused(0);
    one.remove(0);
    EXPECT_EQ(one.focused(), -1);
}

} // namespace
} // namespace trq::test

namespace trq::test {
namespace {

TEST_F(EditorTest, AFailedCommandStillClosesTheListUpdate)
{
    fill({1});
    int reports = 0;
    doc.setChangeListener([&](const DocumentChange&) { ++reports; });
    // The exception leaves the scope, whose destructor has to end the command; otherwise the next
    // change would wait inside an update that never closes.
    EXPECT_THROW(
        {
            Editor::CommandScope scope(editor);
            editor.removeSlot(0); // no undo step open: a caller error
        },
        std::logic_error);
    doc.replaceChannel(5, makeChannel("X"));
    EXPECT_EQ(reports, 1); // reported at once, not held back by a dangling update
    selectSlots({1});
    const EditResult r = editor.deleteSelected();
    EXPECT_TRUE(r.performed);
    EXPECT_EQ(reports, 2); // one merged report for the whole command
}

} // namespace
} // namespace trq::test

namespace trq::test {
namespace {

TEST_F(EditorTest, SortingMovesSelectionWithItsRowsAndClearsOnlyTheTransponderHistory)
{
    fill({1}, 3); // (1,1) (1,2) (1,3)
    selectSlots({1});
    // Gives the channel history one step, which must outlive the sort.
    editor.deleteSelected();
    editor.showTransponderView();
    editor.setRowSelection({0}, 1);
    editor.activateRow(1, false);
    editor.setRowSelection({2}, -2);
    editor.deleteSelected(); // row 2 (1,3) goes: one transponder step
    // The rows are now (1,1), (1,2), (1,9).
    editor.addTransponder(makeTp(1, 9));
    editor.setRowSelection({0}, 1);
    ASSERT_TRUE(editor.undoEnabled());

    // The order reverses the rows. The selected row 0 lands at 2, while the focused and current
    // row 1 keeps its place.
    const EditResult r = editor.applyRowOrder({2, 1, 0}); // (1,9) (1,2) (1,1)
    EXPECT_EQ(doc.transponderAt(0).key(), makeNidTidKey(1, 9));
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{2}));
    EXPECT_EQ(editor.rowSelection().focused(), 1);
    EXPECT_EQ(editor.currentTransponderIndex(), 1);
    EXPECT_EQ(r.scrollToRow, 1);
    EXPECT_FALSE(editor.undoEnabled());
    // Transponder records refer to rows by index, which no longer fits after a sort. Channel
    // records refer to slots and stay valid.
    EXPECT_EQ(editor.transponderUndo().depth(), 0u);
    EXPECT_EQ(editor.channelUndo().depth(), 1u);
    // An order has to name each row exactly once: here row 2 is missing and 0 comes twice, and the
    // next one is too short.
    EXPECT_THROW(editor.applyRowOrder({0, 0, 1}), std::invalid_argument);
    EXPECT_THROW(editor.applyRowOrder({0, 1}), std::invalid_argument);
}

} // namespace
} // namespace trq::test
