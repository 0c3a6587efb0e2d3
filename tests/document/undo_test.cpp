// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_fixture.h"

namespace trq::test {
namespace {

TEST(UndoHistory, KeepsFourClosedStepsAndTheOpenOne)
{
    UndoHistory history;
    EXPECT_THROW(history.Record(UndoRecord{}), std::logic_error);
    for (int step = 0; step < 6; ++step) {
        history.BeginStep();
        history.Record(
            UndoRecord{step, UndoKind::DeletedSlot, MakeChannel("S" + std::to_string(step)), nullptr});
    }
    EXPECT_EQ(history.Depth(), 5u);
    ASSERT_EQ(history.ClosedSteps().size(), 4u);
    EXPECT_EQ(history.ClosedSteps().front().front().index, 1); // step 0 was discarded with its channel
    for (int step = 5; step >= 1; --step) {
        const std::optional<UndoStep> taken = history.TakeOpenStep();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->front().channel->Name(), "S" + std::to_string(step));
    }
    EXPECT_FALSE(history.TakeOpenStep().has_value());
    EXPECT_EQ(history.Depth(), 0u);
}

TEST(UndoHistory, ClearDiscardsEveryStep)
{
    UndoHistory history;
    history.BeginStep();
    history.Record(UndoRecord{0, UndoKind::ChangedSlot, MakeChannel("A"), nullptr});
    history.BeginStep();
    history.Clear();
    EXPECT_FALSE(history.HasOpenStep());
    EXPECT_EQ(history.Depth(), 0u);
    EXPECT_THROW(history.Record(UndoRecord{}), std::logic_error);
}

TEST_F(EditorTest, SixDeletionsUndoFiveTimes)
{
    Fill({1, 2, 3, 4, 5, 6, 7});
    std::vector<ListsSnapshot> states{Snap(doc)};
    for (int i = 0; i < 6; ++i) {
        SelectSlots({1});
        editor.Delete();
        states.push_back(Snap(doc));
    }
    for (int i = 5; i >= 1; --i) {
        ASSERT_TRUE(editor.UndoEnabled());
        editor.Undo();
        EXPECT_EQ(Snap(doc), states[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(editor.UndoEnabled());
    EXPECT_FALSE(editor.Undo().performed);
    EXPECT_EQ(Snap(doc), states[1]); // the list after the first deletion
}

TEST_F(EditorTest, UndoOfAnEditPutsBackTheCopyAndFreesTheEditedObject)
{
    Fill({4});
    editor.BeginCommand();
    editor.BeginChannelUndoStep();
    editor.RecordChannelUndo(UndoKind::ChangedSlot, 3, std::make_unique<TChannel>(*doc.ChannelAt(3)));
    doc.ChannelAt(3)->SetName("EDITED");
    editor.SlotChannelEdited(3);
    const EditResult r = editor.EndCommand();
    EXPECT_TRUE(r.performed);
    EXPECT_TRUE(r.change.Has(DocumentChange::SlotContent));
    EXPECT_TRUE(r.change.Has(DocumentChange::Modified));
    EXPECT_TRUE(r.Has(EditResult::UndoEnabled));

    const TChannel* copy = editor.ChannelUndo().OpenStep()->front().channel.get();
    editor.Undo();
    EXPECT_EQ(doc.ChannelAt(3), copy);
    EXPECT_EQ(NameAt(doc, 4), "C4");
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{4}));
    EXPECT_TRUE(doc.ChannelsModified()); // undo does not clear the modified flag
}

TEST_F(EditorTest, EmptyStepCountsAndUndoesWithoutChange)
{
    Fill({1});
    editor.BeginCommand();
    editor.BeginChannelUndoStep();
    editor.EndCommand();
    const ListsSnapshot before = Snap(doc);
    EXPECT_EQ(editor.ChannelUndo().Depth(), 1u);
    EXPECT_TRUE(editor.UndoEnabled()); // an open step, even an empty one, can be undone
    EXPECT_TRUE(editor.Undo().performed);
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(EditorTest, UndoOfAChangedTransponderKeyRestoresMarks)
{
    Fill({}, 2);  // (1,1) (1,2)
    AddRow(1, 1); // row 2 shares row 0's key
    editor.DocumentReplaced();
    editor.ShowTransponderView();
    const ListsSnapshot before = Snap(doc);

    // Edit row 2 from K1 to a fresh key, as the transponder editor does.
    editor.BeginCommand();
    editor.BeginTransponderUndoStep();
    const TTrq_tp& old = doc.TransponderAt(2);
    editor.RecheckDuplicateTransponders(old.Key(), 2);
    auto edited = std::make_unique<TTrq_tp>(old);
    edited->SetTid(9);
    const std::uint32_t newKey = edited->Key();
    editor.RecordTransponderUndo(UndoKind::ChangedTransponder, 2, editor.ReplaceRow(2, std::move(edited)));
    doc.TransponderAt(2).SetDuplicate(editor.MarkDuplicateTransponders(newKey, 2));
    editor.EndCommand();
    EXPECT_FALSE(doc.TransponderAt(0).Duplicate());
    EXPECT_FALSE(doc.TransponderAt(2).Duplicate());

    editor.Undo();
    EXPECT_EQ(Snap(doc), before);
    EXPECT_TRUE(doc.TransponderAt(0).Duplicate());
    EXPECT_TRUE(doc.TransponderAt(2).Duplicate());
    EXPECT_EQ(editor.RowSelection().Selected(), (std::vector<int>{2}));
}

TEST_F(EditorTest, AddedTransponderRecordOwnsNothing)
{
    Fill({}, 1);
    editor.BeginCommand();
    editor.BeginTransponderUndoStep();
    editor.RecordTransponderUndo(UndoKind::AddedTransponder, 0, MakeTp(3, 3));
    editor.EndCommand();
    EXPECT_EQ(editor.TransponderUndo().OpenStep()->front().transponder, nullptr);
    EXPECT_THROW(editor.RecordTransponderUndo(UndoKind::DeletedSlot, 0), std::invalid_argument);
    EXPECT_THROW(editor.RecordChannelUndo(UndoKind::AddedTransponder, 0), std::invalid_argument);
    editor.ClearUndoHistory();
    EXPECT_THROW(editor.RecordChannelUndo(UndoKind::InsertedSlot, 0), std::logic_error);
    EXPECT_EQ(doc.TransponderCount(), 1);
}

TEST_F(EditorTest, UndoControlsFollowTheListUndoWouldActOn)
{
    Fill({1, 2}, 2);
    EXPECT_FALSE(editor.UndoEnabled());
    SelectSlots({1});
    EXPECT_TRUE(editor.Delete().Has(EditResult::UndoEnabled));
    EXPECT_TRUE(editor.UndoEnabled());

    EditResult r = editor.ShowTransponderView();
    EXPECT_TRUE(r.Has(EditResult::View));
    EXPECT_TRUE(r.Has(EditResult::UndoEnabled));
    EXPECT_FALSE(editor.UndoEnabled()); // no transponder step
    editor.SetRowSelection({0});
    editor.Delete();
    EXPECT_TRUE(editor.UndoEnabled());
    editor.SetFocusControl(FocusControl::PanelChannelList);
    EXPECT_TRUE(editor.UndoEnabled()); // the channel step

    editor.SetFocusControl(FocusControl::TransponderList);
    r = editor.ClearTransponderUndoHistory(); // after sorting
    EXPECT_FALSE(editor.UndoEnabled());
    EXPECT_TRUE(editor.ChannelUndo().HasOpenStep());
    editor.ShowChannelView();
    EXPECT_TRUE(editor.UndoEnabled());
}

TEST_F(EditorTest, ClosingFlagFreesLeavingChannelsWithoutRecording)
{
    Fill({1, 2});
    editor.SetClosing(true);
    editor.BeginCommand();
    editor.RemoveSlot(0);
    editor.EndCommand();
    editor.SetClosing(false);
    EXPECT_EQ(editor.ChannelUndo().Depth(), 0u);
    EXPECT_EQ(doc.ChannelCount(), 1);
    EXPECT_THROW(editor.RemoveSlot(0), std::logic_error); // outside closing, a step must be open
}

TEST(ListSelectionTest, FocusAndSelectionFollowTheirItems)
{
    ListSelection s(5);
    s.Select(1);
    s.Select(3);
    s.SetFocused(3);
    s.Insert(0, true);
    EXPECT_EQ(s.Selected(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(s.Focused(), 4);
    s.Remove(4); // the focused item: the one taking its index, here the last
    EXPECT_EQ(s.Focused(), 4);
    EXPECT_EQ(s.SelectedCount(), 2);
    s.Remove(5);
    EXPECT_EQ(s.Count(), 5);
    s.Remove(0);
    EXPECT_EQ(s.Focused(), 3);
    ListSelection one(1);
    one.SetFocused(0);
    one.Remove(0);
    EXPECT_EQ(one.Focused(), -1);
}

} // namespace
} // namespace trq::test

namespace trq::test {
namespace {

TEST_F(EditorTest, AFailedCommandStillClosesTheListUpdate)
{
    Fill({1});
    int reports = 0;
    doc.SetChangeListener([&](const DocumentChange&) { ++reports; });
    EXPECT_THROW(
        {
            Editor::CommandScope scope(editor);
            editor.RemoveSlot(0); // no undo step open: a caller error
        },
        std::logic_error);
    doc.ReplaceChannel(5, MakeChannel("X"));
    EXPECT_EQ(reports, 1); // reported at once, not held back by a dangling update
    SelectSlots({1});
    const EditResult r = editor.Delete();
    EXPECT_TRUE(r.performed);
    EXPECT_EQ(reports, 2); // one merged report for the whole command
}

} // namespace
} // namespace trq::test

namespace trq::test {
namespace {

TEST_F(EditorTest, SortingMovesSelectionWithItsRowsAndClearsOnlyTheTransponderHistory)
{
    Fill({1}, 3); // (1,1) (1,2) (1,3)
    SelectSlots({1});
    editor.Delete();
    editor.ShowTransponderView();
    editor.SetRowSelection({0}, 1);
    editor.ActivateRow(1, false);
    editor.SetRowSelection({2}, -2);
    editor.Delete(); // row 2 (1,3) goes: one transponder step
    editor.AddTransponder(MakeTp(1, 9));
    editor.SetRowSelection({0}, 1);
    ASSERT_TRUE(editor.UndoEnabled());

    const EditResult r = editor.ApplyRowOrder({2, 1, 0}); // (1,9) (1,2) (1,1)
    EXPECT_EQ(doc.TransponderAt(0).Key(), MakeNidTidKey(1, 9));
    EXPECT_EQ(editor.RowSelection().Selected(), (std::vector<int>{2}));
    EXPECT_EQ(editor.RowSelection().Focused(), 1);
    EXPECT_EQ(editor.CurrentTransponderIndex(), 1);
    EXPECT_EQ(r.scrollToRow, 1);
    EXPECT_FALSE(editor.UndoEnabled());
    EXPECT_EQ(editor.TransponderUndo().Depth(), 0u);
    EXPECT_EQ(editor.ChannelUndo().Depth(), 1u);
    EXPECT_THROW(editor.ApplyRowOrder({0, 0, 1}), std::invalid_argument);
    EXPECT_THROW(editor.ApplyRowOrder({0, 1}), std::invalid_argument);
}

} // namespace
} // namespace trq::test
