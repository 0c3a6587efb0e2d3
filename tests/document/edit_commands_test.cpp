// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_fixture.h"

#include <functional>
#include <map>

namespace trq::test {
namespace {

// One slot-list command: channels in `filled` slots, `selected` slots (the
// first focused), the command, then the expected names by slot number, the
// change of the channel count and the selection afterwards.
struct SlotCase {
    const char* name;
    std::vector<int> filled;
    std::vector<int> selected;
    std::function<EditResult(Editor&)> command;
    // Keys are slot numbers counted from 1 and an empty string means an empty slot. Slots that are
    // not listed are not checked by name.
    std::map<int, std::string> expected;
    int countDelta;
    std::vector<int> selectedAfter;
};

void printTo(const SlotCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlotCommandTest : public EditorTest, public ::testing::WithParamInterface<SlotCase> {};

// Runs one command on a prepared list, checks the outcome and takes it back with a single undo.
// The snapshot compares the lists as a whole, so undo must also restore slots that the case does
// not name. Each command must therefore leave exactly one step, even when it touches several
// slots.
TEST_P(SlotCommandTest, ChangesTheListAndOneUndoRestoresIt)
{
    const SlotCase& c = GetParam();
    fill(c.filled);
    selectSlots(c.selected);
    const ListsSnapshot before = snap(doc);

    const EditResult result = c.command(editor);
    EXPECT_TRUE(result.performed);
    expectConsistent(doc, editor);
    for (const auto& [slot, name] : c.expected)
        EXPECT_EQ(nameAt(doc, slot), name) << "slot " << slot;
    // The count before the command equals the number of filled slots, so a case states just the
    // difference.
    EXPECT_EQ(doc.channelCount(), static_cast<int>(c.filled.size()) + c.countDelta);
    EXPECT_EQ(selectedSlotNumbers(), c.selectedAfter);
    EXPECT_TRUE(doc.channelsModified());
    EXPECT_TRUE(editor.undoEnabled());

    editor.undo();
    EXPECT_EQ(snap(doc), before);
    expectConsistent(doc, editor);
    EXPECT_FALSE(editor.undoEnabled());
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
}

// The cases count slots from 1, whereas Editor::drop() takes an index from 0.
EditResult dropOn(Editor& e, int slotNumber)
{
    return e.drop(slotNumber - 1);
}

// Deleting closes gaps: without slots 3 and 5, C4 goes to 3, C6 to 4 and C999 to 997, with empty
// slots filling the end. A move names the block's first position afterwards; three channels sent
// to 999 start at 997 so that they fit, and C999 goes up to 996. A drop puts the block before the
// target instead: slots 1 and 2 dropped on 10 leave from above it, so they land on 8 and 9 while
// C10 stays at 10.
INSTANTIATE_TEST_SUITE_P(
    Commands, SlotCommandTest,
    ::testing::Values(SlotCase{"DeleteMovesLaterChannelsUp",
                               {3, 4, 5, 6, 999},
                               {3, 5},
                               [](Editor& e) { return e.deleteSelected(); },
                               {{3, "C4"}, {4, "C6"}, {997, "C999"}, {998, ""}, {999, ""}},
                               -2,
                               {}},
                      SlotCase{"DeleteEmptySlots",
                               {1, 5},
                               {2, 3},
                               [](Editor& e) { return e.deleteSelected(); },
                               {{1, "C1"}, {3, "C5"}, {5, ""}},
                               0,
                               {}},
                      SlotCase{"InsertDropsTheLastSlot",
                               {1, 999},
                               {1},
                               [](Editor& e) { return e.insertEmptySlot(); },
                               {{1, ""}, {2, "C1"}, {999, ""}},
                               -1,
                               {2}},
                      SlotCase{"ClearEmptiesInPlace",
                               {2, 4, 6},
                               {2, 3, 4},
                               [](Editor& e) { return e.clear(); },
                               {{2, ""}, {3, ""}, {4, ""}, {6, "C6"}},
                               -2,
                               {2, 3, 4}},
                      SlotCase{"MoveToFirstPosition",
                               {1, 10, 11, 12},
                               {10, 11, 12},
                               [](Editor& e) { return e.moveTo("1"); },
                               {{1, "C10"}, {2, "C11"}, {3, "C12"}, {4, "C1"}, {10, ""}},
                               0,
                               {1, 2, 3}},
                      SlotCase{"MoveLowersTooHighPosition",
                               {10, 11, 12, 999},
                               {10, 11, 12},
                               [](Editor& e) { return e.moveTo(" 999 "); },
                               {{996, "C999"}, {997, "C10"}, {998, "C11"}, {999, "C12"}},
                               0,
                               {997, 998, 999}},
                      SlotCase{"MoveDown",
                               {2, 5, 9},
                               {2},
                               [](Editor& e) { return e.moveTo("5"); },
                               {{2, ""}, {4, "C5"}, {5, "C2"}, {9, "C9"}},
                               0,
                               {5}},
                      SlotCase{"DropBeforeTarget",
                               {1, 2, 10},
                               {1, 2},
                               [](Editor& e) { return dropOn(e, 10); },
                               {{8, "C1"}, {9, "C2"}, {10, "C10"}},
                               0,
                               {8, 9}},
                      SlotCase{"DropOnOneOfThemselves",
                               {4, 5, 6},
                               {4, 5},
                               [](Editor& e) { return dropOn(e, 5); },
                               {{4, "C4"}, {5, "C5"}, {6, "C6"}},
                               0,
                               {4, 5}},
                      SlotCase{"DropUpwards",
                               {1, 5, 7},
                               {5, 7},
                               [](Editor& e) { return dropOn(e, 1); },
                               {{1, "C5"}, {2, "C7"}, {3, "C1"}, {6, ""}},
                               0,
                               {1, 2}},
                      SlotCase{"DropOnLastSlot",
                               {1, 3, 999},
                               {1, 3},
                               [](Editor& e) { return dropOn(e, 999); },
                               {{996, ""}, {997, "C1"}, {998, "C3"}, {999, "C999"}},
                               0,
                               {997, 998}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(EditorTest, DeleteKeepsTheVeryChannelObjectsForUndo)
{
    fill({3, 5});
    // The addresses are kept so that the test can tell the same object from an equal copy after
    // the undo.
    const Channel* c3 = doc.channelAt(2);
    const Channel* c5 = doc.channelAt(4);
    selectSlots({3, 5});
    editor.deleteSelected();
    EXPECT_EQ(doc.channelAt(2), nullptr);
    // The deleted-slot records own the removed channels.
    std::vector<const Channel*> held;
    // Only deleted-slot records that hold a channel are of interest; the step may contain records
    // of other kinds.
    for (const UndoRecord& r : *editor.channelUndo().openStep())
        if (r.kind == UndoKind::DeletedSlot && r.channel)
            held.push_back(r.channel.get());
    // Slot 5 is recorded before slot 3: working from the last slot to the first keeps the indexes
    // of those still to be deleted valid.
    EXPECT_EQ(held, (std::vector<const Channel*>{c5, c3}));

    editor.undo();
    EXPECT_EQ(doc.channelAt(2), c3);
    EXPECT_EQ(doc.channelAt(4), c5);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{3, 5}));
}

TEST_F(EditorTest, DropMovesTheFocusToTheNewBlockAndShowsIt)
{
    fill({1, 2, 10});
    selectSlots({1, 2});
    // Index 9 is slot 10. The two dropped channels leave from above it, so the block starts at 9 -
    // 2 = 7, which is channel number 8.
    const EditResult r = editor.drop(9);
    EXPECT_EQ(editor.slotSelection().focused(), 7);
    EXPECT_EQ(editor.currentChannelNumber(), 8);
    EXPECT_TRUE(r.has(EditResult::ChannelPanel));
    EXPECT_TRUE(r.has(EditResult::SlotFocus));
}

// A command without a target must leave no trace. An empty undo step would cost the user an undo
// that changes nothing.
TEST_F(EditorTest, CommandsWithNothingToActOnOpenNoStep)
{
    fill({1, 2});
    editor.clearSlotSelection();
    for (const auto& command : std::vector<std::function<EditResult()>>{
             [&] { return editor.deleteSelected(); }, [&] { return editor.clear(); },
             [&] { return editor.moveTo("3"); }, [&] { return editor.drop(5); }}) {
        const EditResult r = command();
        EXPECT_FALSE(r.performed);
        EXPECT_TRUE(r.messages.empty());
    }
    // Insertion goes by the focused slot rather than the selection, so the focus has to be taken
    // away as well to make it refuse.
    editor.slotSelection().setFocused(-1);
    EXPECT_FALSE(editor.insertEmptySlot().performed);
    selectSlots({1});
    // Valid targets run from 0 to kSlotCount - 1; the values just outside both ends are refused
    // although a slot is selected.
    EXPECT_FALSE(editor.drop(-1).performed);
    EXPECT_FALSE(editor.drop(kSlotCount).performed);
    EXPECT_EQ(editor.channelUndo().depth(), 0u);
    EXPECT_FALSE(doc.channelsModified());
}

TEST_F(EditorTest, MoveRefusesPositionsOutsideOneTo999)
{
    fill({1, 2});
    selectSlots({1});
    const ListsSnapshot before = snap(doc);
    // Covers numbers just outside the range, text, an empty answer, trailing characters, two
    // numbers and one too large for a 32-bit int. Spaces around a valid number are accepted, as
    // the " 999 " case of the slot commands shows.
    for (const char* answer : {"0", "1000", "-1", "abc", "", "5x", "1 2", "99999999999"}) {
        const EditResult r = editor.moveTo(answer);
        ASSERT_EQ(r.messages.size(), 1u) << answer;
        EXPECT_EQ(r.messages[0].text, "Wrong value!!!");
        EXPECT_EQ(r.messages[0].entry, config::kMsgWrongValue);
        EXPECT_FALSE(r.performed);
    }
    EXPECT_EQ(snap(doc), before);
    EXPECT_EQ(editor.channelUndo().depth(), 0u);
}

TEST_F(EditorTest, ClearRecordsOnlySlotsThatHeldChannels)
{
    fill({2, 4});
    // Four slots are selected but only 2 and 4 hold channels, so the step has two records, for
    // indexes 3 and 1. They are of the changed kind because clearing keeps the slots in place.
    selectSlots({1, 2, 3, 4});
    editor.clear();
    const UndoStep& step = *editor.channelUndo().openStep();
    ASSERT_EQ(step.size(), 2u);
    EXPECT_EQ(step[0].index, 3); // last to first
    EXPECT_EQ(step[1].index, 1);
    EXPECT_EQ(step[0].kind, UndoKind::ChangedSlot);
}

// The same delete command acts on another list here. With the focus in the panel's channel list it
// empties the slot of the chosen line without moving later channels, and the line list shrinks.
TEST_F(EditorTest, DeleteFromThePanelChannelListEmptiesOnlyThatSlot)
{
    fill({1}, 2);
    const std::uint32_t key = makeNidTidKey(1, 2);
    // Three channels share one key, at indexes 1, 4 and 6; the channel in slot 1 has another key
    // and must not be listed.
    for (const int n : {2, 5, 7})
        doc.replaceChannel(n - 1, makeChannel("K" + std::to_string(n), key));
    doc.renumberSlots();
    const ListsSnapshot before = snap(doc);

    editor.showTransponderView();
    editor.showChannelsOnTransponder(key, false);
    ASSERT_EQ(editor.panelChannelSlots(), (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(editor.panelChannelText(1), "5 - K5");
    editor.selectPanelChannelLine(1);
    // The focused control decides which list deleteSelected() works on, so it is set before the
    // command.
    editor.setFocusControl(FocusControl::PanelChannelList);
    EXPECT_FALSE(editor.undoEnabled());

    const EditResult r = editor.deleteSelected();
    EXPECT_TRUE(r.has(EditResult::PanelChannelList));
    EXPECT_EQ(nameAt(doc, 5), "");
    EXPECT_EQ(nameAt(doc, 7), "K7"); // nothing moves
    EXPECT_EQ(editor.panelChannelSlots(), (std::vector<int>{1, 6}));
    // The line number stays at 1 while the entry for slot 5 disappears, so the line now stands for
    // slot 7, and the current channel follows.
    EXPECT_EQ(editor.panelChannelLine(), 1);
    EXPECT_EQ(editor.currentChannelNumber(), 7);
    EXPECT_EQ(doc.channelCount(), 3);
    // Undo acts on the channel list while the panel list has the focus.
    EXPECT_TRUE(editor.undoEnabled());

    editor.selectPanelChannelLine(1);
    editor.deleteSelected();
    editor.deleteSelected(); // the last line
    EXPECT_TRUE(editor.panelChannelSlots().empty());
    // With no lines left there is neither a chosen line nor a current transponder.
    EXPECT_EQ(editor.panelChannelLine(), -1);
    EXPECT_EQ(editor.currentTransponderIndex(), -1);

    // Each of the three deletions was a step of its own, so three undos lead back to the snapshot.
    editor.undo();
    editor.undo();
    editor.undo();
    EXPECT_EQ(snap(doc), before);
    EXPECT_FALSE(editor.undoEnabled());
}

// The panel list must follow the document when a command elsewhere removes one of its channels;
// holding on to the deleted one would leave it pointing at freed memory once the undo records go.
TEST_F(EditorTest, PanelChannelListNeverReachesAChannelThatLeft)
{
    const std::uint32_t key = makeNidTidKey(1, 1);
    fill({}, 1);
    for (const int n : {3, 4})
        doc.replaceChannel(n - 1, makeChannel("K" + std::to_string(n), key));
    doc.renumberSlots();
    editor.documentReplaced();
    editor.showChannelsOnTransponder(key, false);
    editor.setSlotSelection({2}, -1); // no focused slot: the panels stay as they are
    editor.deleteSelected();          // the channel of slot 3 now lives in an undo record
    EXPECT_EQ(editor.panelChannelSlots(), (std::vector<int>{2})); // K4, moved up to slot 3
    EXPECT_EQ(editor.panelChannelAt(0)->name(), "K4");
    // The list has one line left, so asking for a second gives null instead of the channel that
    // was there before.
    EXPECT_EQ(editor.panelChannelAt(1), nullptr);
    // Drop every step: the records' channels are freed; the list stays valid.
    editor.clearUndoHistory();
    // With the history cleared this undo has nothing to restore, and the panel list must be
    // unaffected by it.
    editor.undo();
    EXPECT_EQ(editor.panelChannelAt(0)->name(), "K4");
}

TEST_F(EditorTest, DeleteRowsRechecksMarksAndUndoRestoresThemSelected)
{
    // keys: row 0 (1,1), 1 (1,2), 2 (1,1), 3 (1,3), 4 (1,4), 5 (1,5), 6 (1,6), 7 (1,7)
    fill({});
    // Rows 0 and 2 share the key (1,1), so both are marked before the deletion.
    for (const std::uint16_t tid : {1, 2, 1, 3, 4, 5, 6, 7})
        addRow(1, tid);
    editor.documentReplaced();
    const ListsSnapshot before = snap(doc);
    editor.showTransponderView();
    // The rows are scattered, so undo has to put each one back at its own index rather than
    // restore one block. Row 2 is among them because its removal must clear the mark of row 0.
    editor.setRowSelection({2, 5, 7}, 2);
    editor.deleteSelected();
    ASSERT_EQ(doc.transponderCount(), 5);
    EXPECT_FALSE(doc.transponderAt(0).duplicate()); // its twin left
    EXPECT_TRUE(doc.transpondersModified());

    const EditResult r = editor.undo();
    EXPECT_EQ(snap(doc), before);
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{2, 5, 7}));
    // The view is asked to scroll to the last of the restored rows.
    EXPECT_EQ(r.scrollToRow, 7);
    EXPECT_TRUE(doc.transponderAt(0).duplicate());
    EXPECT_TRUE(doc.transponderAt(2).duplicate());
}

TEST_F(EditorTest, AddedTransponderIsMarkedAndUndoRemovesIt)
{
    fill({}, 2);
    editor.showTransponderView();
    editor.activateRow(0);
    const ListsSnapshot before = snap(doc);
    // The added key equals that of row 1, so the command has to mark an existing row as well as
    // the new one, and undo has to clear that mark again.
    const EditResult r = editor.addTransponder(makeTp(1, 2));
    ASSERT_EQ(doc.transponderCount(), 3);
    EXPECT_TRUE(doc.transponderAt(1).duplicate());
    EXPECT_TRUE(doc.transponderAt(2).duplicate());
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{2}));
    EXPECT_EQ(editor.rowSelection().focused(), 2);
    EXPECT_EQ(editor.currentTransponderIndex(), 2);
    EXPECT_EQ(r.scrollToRow, 2);
    EXPECT_TRUE(editor.undoEnabled());

    editor.undo();
    EXPECT_EQ(snap(doc), before);
    // The current transponder was the added row; once undo removes it, none is current, and the
    // earlier row 0 is not taken up again.
    EXPECT_EQ(editor.currentTransponderIndex(), -1);
}

TEST_F(EditorTest, InsertChannelOnTransponderCreatesATvChannelWithItsKey)
{
    fill({5, 999}, 3);
    const ListsSnapshot before = snap(doc);
    editor.showTransponderView();
    editor.activateRow(2);
    ASSERT_TRUE(editor.canInsertChannelOnTransponder());
    int askedFor = 0;
    // The editor asks for the channel's values through this callback once it has read the
    // position; the callback gets the number as the user typed it, counted from 1.
    const EditResult r = editor.insertChannelOnTransponder("5", [&](int position) {
        askedFor = position;
        NewChannelValues v;
        v.name = "NEW";
        v.sid = 0x1234;
        // Row 2 is the third transponder, and the new channel takes over its key, checked below as
        // (1,3).
        v.transponderRow = 2;
        v.pin = true;
        return std::optional<NewChannelValues>(v);
    });
    EXPECT_EQ(askedFor, 5);
    expectConsistent(doc, editor);
    const Channel* ch = doc.channelAt(4);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->name(), "NEW");
    EXPECT_EQ(ch->key(), makeNidTidKey(1, 3));
    EXPECT_EQ(ch->sid(), 0x1234);
    EXPECT_FALSE(ch->isRadio());
    EXPECT_TRUE(ch->pin());
    EXPECT_FALSE(ch->locked());
    EXPECT_TRUE(ch->active());
    EXPECT_EQ(doc.slotIconAt(4), SlotIcon::Tv);
    EXPECT_EQ(nameAt(doc, 6), "C5");
    EXPECT_EQ(nameAt(doc, 999), ""); // dropped off the end
    // One channel came in and C999 fell off the end, so the count is 2 + 1 - 1 = 2.
    EXPECT_EQ(doc.channelCount(), 2);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{5}));
    EXPECT_EQ(editor.currentChannelNumber(), 5);
    EXPECT_TRUE(r.has(EditResult::ChannelPanel));

    // The insertion is a step of the channel list although it was started from the transponder
    // view, so the channel view is brought back before undoing.
    editor.showChannelView();
    editor.undo();
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, InsertChannelOnTransponderRefusalsAndCancel)
{
    fill({2}, 1);
    const ListsSnapshot before = snap(doc);
    bool asked = false;
    // Returns no values, which is how the caller reports a cancelled dialog; the flag records
    // whether the dialog was reached at all.
    auto editorRun = [&](int) {
        asked = true;
        return std::optional<NewChannelValues>();
    };
    // No transponder row has been activated yet, so there is no key for a new channel to take.
    EXPECT_FALSE(editor.canInsertChannelOnTransponder());
    EXPECT_FALSE(editor.insertChannelOnTransponder("5", editorRun).performed);
    editor.activateRow(0);
    const EditResult wrong = editor.insertChannelOnTransponder("1000", editorRun);
    ASSERT_EQ(wrong.messages.size(), 1u);
    EXPECT_EQ(wrong.messages[0].text, "Wrong value!!!");
    // Neither the missing transponder nor the bad position got as far as the callback, so the user
    // is not asked to fill in values that would then be refused.
    EXPECT_FALSE(asked);
    EXPECT_FALSE(editor.insertChannelOnTransponder("5", editorRun).performed); // Cancel
    EXPECT_TRUE(asked);
    // Refusals and a cancel are alike in their effect: the lists are unchanged and no undo step is
    // left.
    EXPECT_EQ(snap(doc), before);
    EXPECT_EQ(editor.channelUndo().depth(), 0u);
}

} // namespace
} // namespace trq::test
