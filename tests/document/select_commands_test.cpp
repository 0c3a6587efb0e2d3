// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_commands.h"
#include "document/select_commands.h"
#include "select_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Slots: 2 TV HotBird (A, active), 4 radio Astra (B, PIN, locked), 5 TV
// on transponder 3 "Other" (C, manual PIDs, ECM Manual), 8 radio without
// transponder (D, inactive, ECM 1st from PMT), 9 TV HotBird SID 0 (A).
class SelectCommandsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The order of these calls fixes the row indexes 0 to 3 that the tests below expect.
        addTp(1, 1, kSatHotBird);
        addTp(1, 2, kSatAstra);
        addTp(1, 3, 255);
        addTp(7, 7, kSatAstra); // no channel uses it
        putChannel(2, {"TV1", 0x00010001, 10});
        Channel& b = putChannel(4, {"Radio2", 0x00010002, 20, true});
        b.setDiseqc(1);
        b.setPin(true);
        b.setLocked(true);
        Channel& c = putChannel(5, {"TV3", 0x00010003, 30});
        c.setDiseqc(2);
        c.setManualPids(true);
        c.setEcmMode(kEcmManual);
        // Set again after the manual PIDs and the ECM mode, which affect how much room the name
        // has.
        c.setName("TV3");
        // Key 0x00090009 matches none of the four rows, which makes this the channel without a
        // transponder.
        Channel& d = putChannel(8, {"Radio4", 0x00090009, 40, true});
        d.setDiseqc(3);
        d.setActive(false);
        d.setEcmMode(kEcmFirstFromPmt);
        putChannel(9, {"NoSid", 0x00010001, 0});
        ready();
    }
};

TEST_F(SelectCommandsTest, SelectByPropertyTable)
{
    // tpRow: the transponder row the panels show afterwards, the row of the
    // first selected channel's key (rows: 0 = 1/1, 1 = 1/2, 2 = 1/3, 3 = 7/7).
    struct Case {
        const char* name;
        std::function<EditResult(Editor&)> run;
        std::vector<int> slots;
        int tpRow;
    };
    // Slot 8 has no transponder row and so falls into no satellite group, not even Other, which
    // finds slot 5 alone. Where it is the first channel found, the expected row is -1. Empty slots
    // are never expected, not even by the "off" and "auto" cases.
    const std::vector<Case> cases = {
        {"tv", selectTvChannels, {2, 5, 9}, 0},
        {"radio", selectRadioChannels, {4, 8}, 1},
        {"radio-tv", selectRadioAndTvChannels, {2, 4, 5, 8, 9}, 0},
        {"diseqc A", [](Editor& e) { return selectByDiseqc(e, DiseqcInput::A); }, {2, 9}, 0},
        {"diseqc D", [](Editor& e) { return selectByDiseqc(e, DiseqcInput::D); }, {8}, -1},
        {"sat hotbird", [](Editor& e) { return selectFromSat(e, SatelliteGroup::HotBird); }, {2, 9}, 0},
        {"sat astra", [](Editor& e) { return selectFromSat(e, SatelliteGroup::Astra); }, {4}, 1},
        {"sat other", [](Editor& e) { return selectFromSat(e, SatelliteGroup::Other); }, {5}, 2},
        {"pin on", [](Editor& e) { return selectByPin(e, true); }, {4}, 1},
        {"pin off", [](Editor& e) { return selectByPin(e, false); }, {2, 5, 8, 9}, 0},
        {"active off", [](Editor& e) { return selectByActive(e, false); }, {8}, -1},
        {"lock on", [](Editor& e) { return selectByLock(e, true); }, {4}, 1},
        {"avpid manual", [](Editor& e) { return selectByAvPid(e, true); }, {5}, 2},
        {"avpid auto", [](Editor& e) { return selectByAvPid(e, false); }, {2, 4, 8, 9}, 0},
        {"ecm 1", [](Editor& e) { return selectByEcmMode(e, EcmMode::Manual); }, {5}, 2},
        {"ecm 2", [](Editor& e) { return selectByEcmMode(e, EcmMode::FirstFromPmt); }, {8}, -1},
        {"ecm auto", [](Editor& e) { return selectByEcmMode(e, EcmMode::Auto); }, {2, 4, 9}, 0},
    };
    for (const Case& c : cases) {
        // Slots 1 to 3 are selected beforehand, so a command that added to the selection instead
        // of replacing it would fail, as slots 1 and 3 are empty.
        editor.setSlotSelection({0, 1, 2});
        editor.showTransponderDetails(3); // a row no case ends on
        const EditResult r = c.run(editor);
        EXPECT_EQ(selectedSlotNumbers(), c.slots) << c.name;
        // The lists are in ascending order, so front() is the first channel found. Focus, channel
        // panel and scroll position use its index, one less than its number.
        EXPECT_EQ(editor.slotSelection().focused(), c.slots.front() - 1) << c.name;
        EXPECT_EQ(editor.currentChannelNumber(), c.slots.front()) << c.name;
        EXPECT_EQ(editor.currentTransponderIndex(), c.tpRow) << c.name;
        EXPECT_EQ(editor.channelPanelSlot(), c.slots.front() - 1) << c.name;
        EXPECT_EQ(r.scrollToSlot, c.slots.front() - 1) << c.name;
    }
}

TEST_F(SelectCommandsTest, NothingFoundLeavesFocusAndPanels)
{
    doc.channelAt(7)->setEcmMode(kEcmAuto);
    editor.activateSlot(1);
    // No channel uses this mode. The old selection is still cleared, but with no first match to
    // move to, focus and current channel stay on slot 2.
    selectByEcmMode(editor, EcmMode::FirstForCaId);
    EXPECT_TRUE(selectedSlotNumbers().empty());
    EXPECT_EQ(editor.slotSelection().focused(), 1);
    EXPECT_EQ(editor.currentChannelNumber(), 2);
}

TEST_F(SelectCommandsTest, SelectionOnlyCommands)
{
    editor.activateSlot(4);
    selectWithoutTp(editor);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{8}));
    // These commands change the selection and leave the focus alone: it stays on slot 5 although
    // slot 8 is the one selected.
    EXPECT_EQ(editor.slotSelection().focused(), 4);
    invertSlotSelection(editor);
    // Inverting covers empty slots as well: with one of 999 selected before, 998 are selected
    // after.
    EXPECT_EQ(editor.slotSelection().selectedCount(), kSlotCount - 1);
    EXPECT_FALSE(editor.slotSelection().isSelected(7));
    selectAllSlots(editor);
    EXPECT_EQ(editor.slotSelection().selectedCount(), kSlotCount);
    EXPECT_EQ(editor.slotSelection().focused(), 4);
}

TEST_F(SelectCommandsTest, DuplicatedSelectsEveryPairAndFocusesFirst)
{
    putChannel(20, {"Dup", 0x00010001, 10}); // same SID and key as slot 2
    putChannel(30, {"Dup", 0x00010001, 10});
    putChannel(40, {"Other", 0x00010002, 10}); // same SID, other key
    // Called again because channels were added after SetUp had already made the editor ready.
    ready();
    selectDuplicated(editor);
    // SID and key decide and the name does not: slot 2 is TV1 and the others are Dup. Members of a
    // pair are all selected, the first one included.
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(editor.slotSelection().focused(), 1);
}

TEST_F(SelectCommandsTest, DuplicatedOnTpPairsBySidWithinTheKey)
{
    putChannel(20, {"Dup", 0x00010001, 0});   // SID 0 like slot 9, same key
    putChannel(30, {"Dup2", 0x00010002, 20}); // SID and key of slot 4, other tp
    ready();
    editor.activateSlot(1); // slot 2, key 0x00010001
    selectDuplicatedOnTp(editor);
    // Slots 2, 9 and 20 share the active key, but only 9 and 20 share a SID, so the active slot
    // itself is not selected. A SID of 0 counts like any other. Slots 4 and 30 form a pair too,
    // but on another transponder.
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{9, 20}));
    EXPECT_EQ(editor.slotSelection().focused(), 8);

    editor.activateSlot(99); // empty slot: selection cleared, nothing selected
    selectDuplicatedOnTp(editor);
    EXPECT_TRUE(selectedSlotNumbers().empty());
}

TEST_F(SelectCommandsTest, SelectTransponders)
{
    editor.showTransponderView();
    // Turns row indexes into numbers from 1, the way the transponder list shows them.
    auto rows = [&] {
        std::vector<int> out;
        for (const int r : editor.rowSelection().selected())
            out.push_back(r + 1);
        return out;
    };
    selectRowsFromSat(editor, SatelliteGroup::Astra);
    // Row 4 is found although no channel uses it, because rows are judged by their own satellite.
    // The channel command for Astra finds only slot 4.
    EXPECT_EQ(rows(), (std::vector<int>{2, 4}));
    selectRowsFromSat(editor, SatelliteGroup::HotBird);
    EXPECT_EQ(rows(), (std::vector<int>{1}));
    selectRowsFromSat(editor, SatelliteGroup::Other);
    EXPECT_EQ(rows(), (std::vector<int>{3}));
    selectRowsWithoutChannels(editor);
    EXPECT_EQ(rows(), (std::vector<int>{4}));
    invertRowSelection(editor);
    // Inverts the result of the command before it, which had selected row 4 alone, so the order of
    // these calls matters.
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3}));
    selectAllRows(editor);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SelectCommandsTest, SetCommandsChangeSelectedChannelsAndUndoInOneStep)
{
    struct Case {
        const char* name;
        std::function<EditResult(Editor&)> run;
        // Tells whether a channel carries the new value; it is asked for each selected channel
        // after the command.
        std::function<bool(const Channel&)> done;
    };
    // The DiSEqC inputs A to D are stored as 0 to 3, so C is 2. Choosing a CA system sets the mode
    // and the field together, and choosing the PMT mode leaves the field at 0.
    const std::vector<Case> cases = {
        {"active off", [](Editor& e) { return setActiveOnSelected(e, false); },
         [](const Channel& c) { return !c.active(); }},
        {"locked on", [](Editor& e) { return setLockedOnSelected(e, true); },
         [](const Channel& c) { return c.locked(); }},
        {"pin on", [](Editor& e) { return setPinOnSelected(e, true); },
         [](const Channel& c) { return c.pin(); }},
        {"diseqc C", [](Editor& e) { return setDiseqcOnSelected(e, DiseqcInput::C); },
         [](const Channel& c) { return c.diseqc() == 2; }},
        {"ecm manual", [](Editor& e) { return setEcmModeOnSelected(e, EcmMode::Manual); },
         [](const Channel& c) { return c.ecmMode() == kEcmManual; }},
        {"ecm pmt", [](Editor& e) { return setEcmModeOnSelected(e, EcmMode::FirstFromPmt); },
         [](const Channel& c) { return c.ecmMode() == kEcmFirstFromPmt && c.ecmField() == 0; }},
        {"ca viaccess", [](Editor& e) { return setCaSystemOnSelected(e, CaSystemId::Viaccess); },
         [](const Channel& c) { return c.ecmMode() == kEcmFirstForCaId && c.ecmField() == 0x0500; }},
        {"ca seca", [](Editor& e) { return setCaSystemOnSelected(e, CaSystemId::Seca); },
         [](const Channel& c) { return c.ecmField() == 0x0100; }},
    };
    for (const Case& c : cases) {
        const auto before = records();
        // Some of these channels already have the wanted value, such as slot 8 for "active off"
        // and slot 5 for "ecm manual". The command still counts as performed because others
        // change.
        editor.setSlotSelection({1, 2, 3, 4, 7}, 1); // slots 2-5 and 8; slot 3 is empty
        const EditResult r = c.run(editor);
        EXPECT_TRUE(r.performed) << c.name;
        for (const int n : {2, 4, 5, 8})
            EXPECT_TRUE(c.done(*doc.channelAt(n - 1))) << c.name << " slot " << n;
        EXPECT_EQ(doc.channelAt(8)->diseqc(), 0) << c.name << ": unselected slot 9 unchanged";
        EXPECT_EQ(doc.slotCount(), kSlotCount);
        // The command must pass over the empty slot in the selection and not create a channel
        // there.
        EXPECT_FALSE(doc.slotHasChannel(2)) << c.name;
        // One undo restores all the selected channels, which also gives the next case the same
        // starting point.
        editor.undo();
        EXPECT_EQ(records(), before) << c.name;
    }
}

TEST_F(SelectCommandsTest, EcmModeRecordsOnlyChangedChannels)
{
    editor.setSlotSelection({1, 4}); // slot 2 Auto, slot 5 Manual
    setEcmModeOnSelected(editor, EcmMode::Manual);
    const UndoStep* step = editor.channelUndo().openStep();
    ASSERT_NE(step, nullptr);
    // Slot 5 is already Manual, so it gets no record; the only one is for index 1, slot 2. The
    // size is asserted before the first record is read.
    ASSERT_EQ(step->size(), 1u);
    EXPECT_EQ((*step)[0].index, 1);
    EXPECT_EQ((*step)[0].kind, UndoKind::ChangedSlot);
}

TEST_F(SelectCommandsTest, CaSystemCutsNineLetterName)
{
    putChannel(50, {"ABCDEFGHI"});
    ready();
    editor.activateSlot(49);
    setCaSystemOnSelected(editor, CaSystemId::Viaccess);
    // Setting the CA system leaves room for eight letters, so the ninth is lost from the stored
    // name, and the slot caption follows.
    EXPECT_EQ(doc.channelAt(49)->name(), "ABCDEFGH");
    EXPECT_EQ(doc.slotCaption(49), "50 - ABCDEFGH");
    EXPECT_EQ(channelPanelTextsOf(editor).ecm, "CA ID: 0500");
}

TEST_F(SelectCommandsTest, SetWithNothingSelectedOpensNoStep)
{
    // With an empty selection there is nothing to change, and the command must not leave an empty
    // step that a later undo would spend itself on.
    editor.clearSlotSelection();
    const EditResult r = setPinOnSelected(editor, true);
    EXPECT_FALSE(r.performed);
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(doc.channelsModified());
}

TEST_F(SelectCommandsTest, SwapDiseqcAllChannelsWithoutUndo)
{
    editor.setSlotSelection({1});
    setPinOnSelected(editor, true); // an earlier step
    // Resets the mark left by the PIN change, so that the check below shows the effect of the swap
    // alone.
    doc.clearModified();
    editor.clearSlotSelection();
    // The swap takes no account of the selection, which is empty here. Slots 2 and 9 go from A to
    // B, slot 4 from B to A, and slot 5 on C keeps its value.
    swapDiseqc(editor, DiseqcInput::A, DiseqcInput::B);
    EXPECT_EQ(doc.channelAt(1)->diseqc(), 1);
    EXPECT_EQ(doc.channelAt(8)->diseqc(), 1);
    EXPECT_EQ(doc.channelAt(3)->diseqc(), 0);
    EXPECT_EQ(doc.channelAt(4)->diseqc(), 2);
    EXPECT_FALSE(doc.channelsModified());
    // The depth is still 1, the PIN step, so the swap has added no step of its own.
    EXPECT_EQ(editor.channelUndo().depth(), 1u);
    editor.undo(); // reverses the PIN step only: slot 2 gets its copy from before it
    EXPECT_FALSE(doc.channelAt(1)->pin());
    // The restored copy of slot 2 dates from before the swap, so its input returns to A. Slot 9
    // was not part of that step and stays on B.
    EXPECT_EQ(doc.channelAt(1)->diseqc(), 0);
    EXPECT_EQ(doc.channelAt(8)->diseqc(), 1);
}

} // namespace
} // namespace trq::test
