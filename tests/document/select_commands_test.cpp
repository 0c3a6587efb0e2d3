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
        AddTp(1, 1, kSatHotBird);
        AddTp(1, 2, kSatAstra);
        AddTp(1, 3, 255);
        AddTp(7, 7, kSatAstra); // no channel uses it
        PutChannel(2, {"TV1", 0x00010001, 10});
        TChannel& b = PutChannel(4, {"Radio2", 0x00010002, 20, true});
        b.SetDiseqc(1);
        b.SetPin(true);
        b.SetLocked(true);
        TChannel& c = PutChannel(5, {"TV3", 0x00010003, 30});
        c.SetDiseqc(2);
        c.SetManualPids(true);
        c.SetEcmMode(kEcmManual);
        c.SetName("TV3");
        TChannel& d = PutChannel(8, {"Radio4", 0x00090009, 40, true});
        d.SetDiseqc(3);
        d.SetActive(false);
        d.SetEcmMode(kEcmFirstFromPmt);
        PutChannel(9, {"NoSid", 0x00010001, 0});
        Ready();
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
    const std::vector<Case> cases = {
        {"tv", SelectTvChannels, {2, 5, 9}, 0},
        {"radio", SelectRadioChannels, {4, 8}, 1},
        {"radio-tv", SelectRadioAndTvChannels, {2, 4, 5, 8, 9}, 0},
        {"diseqc A", [](Editor& e) { return SelectByDiseqc(e, DiseqcInput::A); }, {2, 9}, 0},
        {"diseqc D", [](Editor& e) { return SelectByDiseqc(e, DiseqcInput::D); }, {8}, -1},
        {"sat hotbird", [](Editor& e) { return SelectFromSat(e, SatelliteGroup::HotBird); }, {2, 9}, 0},
        {"sat astra", [](Editor& e) { return SelectFromSat(e, SatelliteGroup::Astra); }, {4}, 1},
        {"sat other", [](Editor& e) { return SelectFromSat(e, SatelliteGroup::Other); }, {5}, 2},
        {"pin on", [](Editor& e) { return SelectByPin(e, true); }, {4}, 1},
        {"pin off", [](Editor& e) { return SelectByPin(e, false); }, {2, 5, 8, 9}, 0},
        {"active off", [](Editor& e) { return SelectByActive(e, false); }, {8}, -1},
        {"lock on", [](Editor& e) { return SelectByLock(e, true); }, {4}, 1},
        {"avpid manual", [](Editor& e) { return SelectByAvPid(e, true); }, {5}, 2},
        {"avpid auto", [](Editor& e) { return SelectByAvPid(e, false); }, {2, 4, 8, 9}, 0},
        {"ecm 1", [](Editor& e) { return SelectByEcmMode(e, EcmMode::Manual); }, {5}, 2},
        {"ecm 2", [](Editor& e) { return SelectByEcmMode(e, EcmMode::FirstFromPmt); }, {8}, -1},
        {"ecm auto", [](Editor& e) { return SelectByEcmMode(e, EcmMode::Auto); }, {2, 4, 9}, 0},
    };
    for (const Case& c : cases) {
        editor.SetSlotSelection({0, 1, 2});
        editor.ShowTransponderDetails(3); // a row no case ends on
        const EditResult r = c.run(editor);
        EXPECT_EQ(SelectedSlotNumbers(), c.slots) << c.name;
        EXPECT_EQ(editor.SlotSelection().Focused(), c.slots.front() - 1) << c.name;
        EXPECT_EQ(editor.CurrentChannelNumber(), c.slots.front()) << c.name;
        EXPECT_EQ(editor.CurrentTransponderIndex(), c.tpRow) << c.name;
        EXPECT_EQ(editor.ChannelPanelSlot(), c.slots.front() - 1) << c.name;
        EXPECT_EQ(r.scrollToSlot, c.slots.front() - 1) << c.name;
    }
}

TEST_F(SelectCommandsTest, NothingFoundLeavesFocusAndPanels)
{
    doc.ChannelAt(7)->SetEcmMode(kEcmAuto);
    editor.ActivateSlot(1);
    SelectByEcmMode(editor, EcmMode::FirstForCaId);
    EXPECT_TRUE(SelectedSlotNumbers().empty());
    EXPECT_EQ(editor.SlotSelection().Focused(), 1);
    EXPECT_EQ(editor.CurrentChannelNumber(), 2);
}

TEST_F(SelectCommandsTest, SelectionOnlyCommands)
{
    editor.ActivateSlot(4);
    SelectWithoutTp(editor);
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{8}));
    EXPECT_EQ(editor.SlotSelection().Focused(), 4);
    InvertSlotSelection(editor);
    EXPECT_EQ(editor.SlotSelection().SelectedCount(), kSlotCount - 1);
    EXPECT_FALSE(editor.SlotSelection().IsSelected(7));
    SelectAllSlots(editor);
    EXPECT_EQ(editor.SlotSelection().SelectedCount(), kSlotCount);
    EXPECT_EQ(editor.SlotSelection().Focused(), 4);
}

TEST_F(SelectCommandsTest, DuplicatedSelectsEveryPairAndFocusesFirst)
{
    PutChannel(20, {"Dup", 0x00010001, 10}); // same SID and key as slot 2
    PutChannel(30, {"Dup", 0x00010001, 10});
    PutChannel(40, {"Other", 0x00010002, 10}); // same SID, other key
    Ready();
    SelectDuplicated(editor);
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(editor.SlotSelection().Focused(), 1);
}

TEST_F(SelectCommandsTest, DuplicatedOnTpPairsBySidWithinTheKey)
{
    PutChannel(20, {"Dup", 0x00010001, 0});   // SID 0 like slot 9, same key
    PutChannel(30, {"Dup2", 0x00010002, 20}); // SID and key of slot 4, other tp
    Ready();
    editor.ActivateSlot(1); // slot 2, key 0x00010001
    SelectDuplicatedOnTp(editor);
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{9, 20}));
    EXPECT_EQ(editor.SlotSelection().Focused(), 8);

    editor.ActivateSlot(99); // empty slot: selection cleared, nothing selected
    SelectDuplicatedOnTp(editor);
    EXPECT_TRUE(SelectedSlotNumbers().empty());
}

TEST_F(SelectCommandsTest, SelectTransponders)
{
    editor.ShowTransponderView();
    auto rows = [&] {
        std::vector<int> out;
        for (const int r : editor.RowSelection().Selected())
            out.push_back(r + 1);
        return out;
    };
    SelectRowsFromSat(editor, SatelliteGroup::Astra);
    EXPECT_EQ(rows(), (std::vector<int>{2, 4}));
    SelectRowsFromSat(editor, SatelliteGroup::HotBird);
    EXPECT_EQ(rows(), (std::vector<int>{1}));
    SelectRowsFromSat(editor, SatelliteGroup::Other);
    EXPECT_EQ(rows(), (std::vector<int>{3}));
    SelectRowsWithoutChannels(editor);
    EXPECT_EQ(rows(), (std::vector<int>{4}));
    InvertRowSelection(editor);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3}));
    SelectAllRows(editor);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SelectCommandsTest, SetCommandsChangeSelectedChannelsAndUndoInOneStep)
{
    struct Case {
        const char* name;
        std::function<EditResult(Editor&)> run;
        std::function<bool(const TChannel&)> done;
    };
    const std::vector<Case> cases = {
        {"active off", [](Editor& e) { return SetActiveOnSelected(e, false); },
         [](const TChannel& c) { return !c.Active(); }},
        {"locked on", [](Editor& e) { return SetLockedOnSelected(e, true); },
         [](const TChannel& c) { return c.Locked(); }},
        {"pin on", [](Editor& e) { return SetPinOnSelected(e, true); },
         [](const TChannel& c) { return c.Pin(); }},
        {"diseqc C", [](Editor& e) { return SetDiseqcOnSelected(e, DiseqcInput::C); },
         [](const TChannel& c) { return c.Diseqc() == 2; }},
        {"ecm manual", [](Editor& e) { return SetEcmModeOnSelected(e, EcmMode::Manual); },
         [](const TChannel& c) { return c.EcmMode() == kEcmManual; }},
        {"ecm pmt", [](Editor& e) { return SetEcmModeOnSelected(e, EcmMode::FirstFromPmt); },
         [](const TChannel& c) { return c.EcmMode() == kEcmFirstFromPmt && c.EcmField() == 0; }},
        {"ca viaccess", [](Editor& e) { return SetCaSystemOnSelected(e, CaSystemId::Viaccess); },
         [](const TChannel& c) { return c.EcmMode() == kEcmFirstForCaId && c.EcmField() == 0x0500; }},
        {"ca seca", [](Editor& e) { return SetCaSystemOnSelected(e, CaSystemId::Seca); },
         [](const TChannel& c) { return c.EcmField() == 0x0100; }},
    };
    for (const Case& c : cases) {
        const auto before = Records();
        editor.SetSlotSelection({1, 2, 3, 4, 7}, 1); // slots 2-5 and 8; slot 3 is empty
        const EditResult r = c.run(editor);
        EXPECT_TRUE(r.performed) << c.name;
        for (const int n : {2, 4, 5, 8})
            EXPECT_TRUE(c.done(*doc.ChannelAt(n - 1))) << c.name << " slot " << n;
        EXPECT_EQ(doc.ChannelAt(8)->Diseqc(), 0) << c.name << ": unselected slot 9 unchanged";
        EXPECT_EQ(doc.SlotCount(), kSlotCount);
        EXPECT_FALSE(doc.SlotHasChannel(2)) << c.name;
        editor.Undo();
        EXPECT_EQ(Records(), before) << c.name;
    }
}

TEST_F(SelectCommandsTest, EcmModeRecordsOnlyChangedChannels)
{
    editor.SetSlotSelection({1, 4}); // slot 2 Auto, slot 5 Manual
    SetEcmModeOnSelected(editor, EcmMode::Manual);
    const UndoStep* step = editor.ChannelUndo().OpenStep();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->size(), 1u);
    EXPECT_EQ((*step)[0].index, 1);
    EXPECT_EQ((*step)[0].kind, UndoKind::ChangedSlot);
}

TEST_F(SelectCommandsTest, CaSystemCutsNineLetterName)
{
    PutChannel(50, {"ABCDEFGHI"});
    Ready();
    editor.ActivateSlot(49);
    SetCaSystemOnSelected(editor, CaSystemId::Viaccess);
    EXPECT_EQ(doc.ChannelAt(49)->Name(), "ABCDEFGH");
    EXPECT_EQ(doc.SlotCaption(49), "50 - ABCDEFGH");
    EXPECT_EQ(ChannelPanelTextsOf(editor).ChEcm, "CA ID: 0500");
}

TEST_F(SelectCommandsTest, SetWithNothingSelectedOpensNoStep)
{
    editor.ClearSlotSelection();
    const EditResult r = SetPinOnSelected(editor, true);
    EXPECT_FALSE(r.performed);
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
    EXPECT_FALSE(doc.ChannelsModified());
}

TEST_F(SelectCommandsTest, SwapDiseqcAllChannelsWithoutUndo)
{
    editor.SetSlotSelection({1});
    SetPinOnSelected(editor, true); // an earlier step
    doc.ClearModified();
    editor.ClearSlotSelection();
    SwapDiseqc(editor, DiseqcInput::A, DiseqcInput::B);
    EXPECT_EQ(doc.ChannelAt(1)->Diseqc(), 1);
    EXPECT_EQ(doc.ChannelAt(8)->Diseqc(), 1);
    EXPECT_EQ(doc.ChannelAt(3)->Diseqc(), 0);
    EXPECT_EQ(doc.ChannelAt(4)->Diseqc(), 2);
    EXPECT_FALSE(doc.ChannelsModified());
    EXPECT_EQ(editor.ChannelUndo().Depth(), 1u);
    editor.Undo(); // reverses the PIN step only: slot 2 gets its copy from before it
    EXPECT_FALSE(doc.ChannelAt(1)->Pin());
    EXPECT_EQ(doc.ChannelAt(1)->Diseqc(), 0);
    EXPECT_EQ(doc.ChannelAt(8)->Diseqc(), 1);
}

} // namespace
} // namespace trq::test
