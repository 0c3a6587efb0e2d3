// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/editor_apply.h"
#include "document/panel_button.h"
#include "document/panel_commands.h"
#include "document/panel_texts.h"
#include "select_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

class PanelTextsTest : public EditorFixture {};

TEST_F(PanelTextsTest, TransponderCellsInDecimalAndHex)
{
    // NID 0x8001 has its top bit set, so the decimal text 32769 also shows that it is treated as
    // unsigned.
    Transponder& tp = addTp(0x8001, 0x001F, 255, 11778);
    tp.setPol('V');
    tp.setFec("7/8");
    // The rows are filled in before ready(), which the tests call once their document is set up.
    ready();
    const TransponderRowTexts dec = transponderRow(doc, 0, options, messages);
    EXPECT_EQ(dec.caption, "1");
    EXPECT_EQ(dec.cells, (TransponderCells{"11778,00", "V", "27500", "7/8", "31", "32769", "Other"}));
    // The two options act on their own cells only. Hex values are padded to four digits, so TID 31
    // reads 001F.
    options.hexTransportStreamId = true;
    options.hexNetworkId = true;
    const TransponderRowTexts hex = transponderRow(doc, 0, options, messages);
    EXPECT_EQ(hex.cells[kCellTid], "001F");
    EXPECT_EQ(hex.cells[kCellNid], "8001");
}

TEST_F(PanelTextsTest, SatelliteAndFecNames)
{
    struct Case {
        std::uint16_t sat;
        const char* text;
    };
    // The values 318 and 32 have names of their own; 0 and 255 both fall back to the text for
    // other satellites.
    for (const Case c : {Case{318, "HotBird"}, Case{32, "Astra"}, Case{255, "Other"}, Case{0, "Other"}})
        EXPECT_EQ(satelliteText(c.sat, messages), c.text) << c.sat;
    // A copy is changed, so the fixture's own table keeps its English text. It shows that the
    // fallback name comes from the message table and is not fixed in code.
    config::MessageTable german = messages;
    german[config::kMsgOther] = "Andere";
    EXPECT_EQ(satelliteText(7, german), "Andere");
    Transponder tp;
    tp.setFec("1");
    EXPECT_EQ(transponderCellTexts(tp, options, messages)[kCellFec], "1");
}

TEST_F(PanelTextsTest, EmptySlotShowsUnderscoresAndClearsTransponderPanel)
{
    addTp(1, 1);
    putChannel(1, {"ARD", 0x00010001});
    ready();
    // A slot with a channel is activated first, so the transponder panel holds something that the
    // move to the empty slot has to clear.
    editor.activateSlot(0);
    ASSERT_EQ(editor.currentTransponderIndex(), 0);
    editor.activateSlot(4);
    const ChannelPanelTexts t = channelPanelTextsOf(editor);
    // Index 4 is slot 5, and the panel texts use the slot number.
    EXPECT_EQ(t, emptySlotPanelTexts(5));
    EXPECT_EQ(t.name, "5");
    // An empty slot has neither ON nor OFF beside its check boxes, which sets it apart from a
    // channel with the property switched off.
    EXPECT_EQ(t.active, (PanelCheck{false, ""}));
    EXPECT_EQ(t.diseqc, "_");
    EXPECT_EQ(t.pids, "_");
    EXPECT_TRUE(t.nidTidLines.empty());
    EXPECT_EQ(transponderPanelTextsOf(editor), TransponderPanelTexts{});
}

TEST_F(PanelTextsTest, ChannelPanelValuesByMode)
{
    struct Case {
        int mode;
        std::uint16_t field;
        bool hexEcm;
        const char* ecm;
    };
    // The hex option changes only the manual PID: 0x1FF reads 511 or 01FF. A CA ID is written in
    // hex with either setting. The blank at the end of the PMT text is part of the expected value.
    const Case cases[] = {
        {kEcmAuto, 0, false, "Auto"},
        {kEcmManual, 0x1FF, false, "511"},
        {kEcmManual, 0x1FF, true, "01FF"},
        {kEcmFirstFromPmt, 0, false, "1st PMT "},
        {kEcmFirstForCaId, 0x0500, false, "CA ID: 0500"},
        {kEcmFirstForCaId, 0x0500, true, "CA ID: 0500"},
    };
    for (const Case& c : cases) {
        Channel ch;
        ch.setEcmMode(c.mode);
        ch.setEcmField(c.field);
        options.hexEcmPid = c.hexEcm;
        EXPECT_EQ(ecmPanelText(ch, options), c.ecm) << c.mode << " " << c.hexEcm;
    }
}

TEST_F(PanelTextsTest, ChannelPanelFieldsDecimalAndHex)
{
    Channel& ch = putChannel(7, {"Radio 1", makeNidTidKey(0x8001, 0x0002), 0x1A, true});
    ch.setLocked(true);
    ch.setPin(true);
    ch.setActive(false);
    ch.setDiseqc(3);
    ch.setManualPids(true);
    ch.setPids(0x100, 0x101, 0x102);
    // The name is set again once manual PIDs are in place, and from then on the panel shows only
    // "Radio" of "Radio 1".
    ch.setName("Radio 1");
    ready();
    editor.activateSlot(6);
    ChannelPanelTexts t = channelPanelTextsOf(editor);
    EXPECT_EQ(t.name, "7 - Radio");
    EXPECT_EQ(t.type, "Radio");
    EXPECT_EQ(t.sid, "26");
    // The panel order differs from the argument order of setPids: 0x100, 0x101, 0x102 appear as
    // second, first, third, which is 257/256/258.
    EXPECT_EQ(t.pids, "257/256/258");
    EXPECT_TRUE(t.pidsNarrowFont);
    EXPECT_EQ(t.active, (PanelCheck{false, "OFF"}));
    EXPECT_EQ(t.locked, (PanelCheck{true, "ON"}));
    EXPECT_EQ(t.pin, (PanelCheck{true, "ON"}));
    EXPECT_EQ(t.diseqc, "D");
    EXPECT_EQ(t.nidTidLines, "NID: 32769\nTID: 2");
    // The document has no transponder rows, so the key finds none, while the NID and TID lines are
    // still filled from the key itself.
    EXPECT_EQ(t.transponder, "None");

    // The options are changed directly, with no call to the editor. The texts below follow because
    // they are built from the current options on each call.
    options.hexServiceId = options.hexAudioVideoPids = options.hexNetworkId = options.hexTransportStreamId =
        true;
    t = channelPanelTextsOf(editor);
    EXPECT_EQ(t.sid, "001A");
    EXPECT_EQ(t.pids, "0101/0100/0102");
    EXPECT_EQ(t.nidTidLines, "NID: 8001\nTID: 0002");
}

TEST_F(PanelTextsTest, TransponderNumberWithAndWithoutLookup)
{
    addTp(1, 1);
    addTp(1, 2);
    // Key 0x00010002 belongs to the second row, at index 1, which the panels show as number 2. Key
    // 0x00090009 has no row and gives None and index -1.
    putChannel(1, {"A", 0x00010002});
    putChannel(2, {"B", 0x00090009});
    ready();
    editor.activateSlot(0);
    EXPECT_EQ(channelPanelTextsOf(editor).transponder, "2");
    const TransponderPanelTexts tp = transponderPanelTextsOf(editor);
    EXPECT_EQ(tp.title, "Transponder 2");
    EXPECT_EQ(tp.tid, "2");
    EXPECT_EQ(tp.frequency, "10700,00");
    editor.activateSlot(1);
    // Activating a channel without a transponder also resets the current row, so the row found for
    // slot 1 does not linger.
    EXPECT_EQ(channelPanelTextsOf(editor).transponder, "None");
    EXPECT_EQ(editor.currentTransponderIndex(), -1);
}

TEST_F(PanelTextsTest, CheckBoxesEditWithOneUndoStepEach)
{
    putChannel(3, {"ARD"});
    ready();
    editor.activateSlot(2);
    const auto before = records();
    struct Case {
        PanelCheckBox box;
        bool checked;
    };
    // Each click sets the opposite of the channel's present state, so each one is a real change
    // and gets its own undo step.
    for (const Case c : {Case{PanelCheckBox::Active, false}, Case{PanelCheckBox::Locked, true},
                         Case{PanelCheckBox::Pin, true}}) {
        const EditResult r = panelCheckBoxClicked(editor, c.box, c.checked);
        EXPECT_TRUE(r.performed);
    }
    const Channel& ch = *doc.channelAt(2);
    EXPECT_FALSE(ch.active());
    EXPECT_TRUE(ch.locked());
    EXPECT_TRUE(ch.pin());
    EXPECT_TRUE(doc.channelsModified());
    EXPECT_EQ(channelPanelTextsOf(editor).pin, (PanelCheck{true, "ON"}));
    EXPECT_EQ(editor.channelUndo().depth(), 3u);
    // Three undos match the three clicks; the records are then compared as a whole, so a leftover
    // in another field would show up too.
    for (int i = 0; i < 3; ++i)
        editor.undo();
    EXPECT_EQ(records(), before);
}

TEST_F(PanelTextsTest, CheckBoxOnEmptySlotDoesNothing)
{
    ready();
    editor.activateSlot(4);
    // The slot has no channel to change, so the click must not create one, open a step or mark the
    // list as modified.
    const EditResult r = panelCheckBoxClicked(editor, PanelCheckBox::Locked, true);
    EXPECT_FALSE(r.performed);
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_FALSE(doc.channelsModified());
}

TEST_F(PanelTextsTest, HexToggleRewritesRowsAndPanels)
{
    addTp(0x0100, 0x0ABC);
    putChannel(1, {"A", makeNidTidKey(0x0100, 0x0ABC)});
    ready();
    editor.activateSlot(0);
    EXPECT_EQ(transponderPanelTextsOf(editor).tid, "2748");
    // Only the TID is switched, so the same panel text mixes both forms: NID 256 in decimal and
    // TID 0ABC in hex. The result flags tell the caller which panels to redraw.
    const EditResult r = setHexView(editor, options, HexOption::Tid, true);
    EXPECT_TRUE(options.hexTransportStreamId);
    EXPECT_TRUE(r.has(EditResult::TransponderPanel));
    EXPECT_EQ(transponderPanelTextsOf(editor).tid, "0ABC");
    EXPECT_EQ(channelPanelTextsOf(editor).nidTidLines, "NID: 256\nTID: 0ABC");
}

// The panel channel list refers to slots of the slot list only; whatever
// changes the slot list afterwards, its lines never reach a channel that has
// left it (run under ASan: a freed channel would be a use after free).
TEST_F(PanelTextsTest, PanelChannelListNeverReachesRemovedChannels)
{
    addTp(1, 1);
    // The odd slots carry the key that is listed and the even ones another, so a line that slipped
    // to a neighbouring slot would fail the key check.
    for (int n = 1; n <= 6; ++n)
        putChannel(n, {"C" + std::to_string(n), n % 2 ? 0x00010001u : 0x00020002u});
    ready();
    // Each listed line must resolve to the channel now in its slot, and the line after the last
    // must give null. An ASSERT in here leaves only the lambda, not the test, so the caller goes
    // on after a failure.
    auto expectLinesValid = [&] {
        const auto& slots = editor.panelChannelSlots();
        for (int line = 0; line < static_cast<int>(slots.size()); ++line) {
            const Channel* ch = editor.panelChannelAt(line);
            ASSERT_NE(ch, nullptr) << "line " << line;
            EXPECT_EQ(ch, doc.channelAt(slots[static_cast<std::size_t>(line)]));
            EXPECT_EQ(ch->key(), 0x00010001u);
        }
        EXPECT_EQ(editor.panelChannelAt(static_cast<int>(slots.size())), nullptr);
    };

    // A channel created by the editor (no panel refresh), then listed.
    editor.activateSlot(0);
    ChannelEditorForm form;
    // The form is prepared and then applied for slot number 10, with slot 1 active. The new
    // channel is listed under key 0x00010001 and has an empty name, hence the bare "10 - " below.
    prepareEditChannelSlot(editor, form, 10);
    applyEditChannelSlot(editor, form, 10);
    editor.showChannelsOnTransponder(0x00010001, false);
    EXPECT_EQ(panelChannelLines(editor), (std::vector<std::string>{"1 - C1", "3 - C3", "5 - C5", "10 - "}));

    // Undo frees the listed channel of slot 10 without refreshing the panels.
    editor.undo();
    expectLinesValid();
    EXPECT_EQ(panelChannelLines(editor), (std::vector<std::string>{"1 - C1", "3 - C3", "5 - C5"}));

    // Commands that move or empty slots, each followed by a fresh listing.
    editor.setSlotSelection({0, 2}, 1);
    // Removing slots 1 and 3 moves the rest up: C5 goes from slot 5 to slot 3 and is the only
    // channel left with the listed key. The old lines are checked before the new listing, as they
    // must already be valid.
    editor.deleteSelected();
    expectLinesValid();
    editor.showChannelsOnTransponder(0x00010001, false);
    EXPECT_EQ(panelChannelLines(editor), (std::vector<std::string>{"3 - C5"}));
    editor.undo();
    expectLinesValid();

    editor.showChannelsOnTransponder(0x00010001, false);
    editor.setSlotSelection({0, 1, 2, 3, 4, 5});
    // Unlike the deletion above, clearing leaves the slots where they are and takes out their
    // channels, so the old listing has no line left to show.
    editor.clear();
    expectLinesValid();
    EXPECT_TRUE(panelChannelLines(editor).empty());

    editor.undo();
    editor.showChannelsOnTransponder(0x00010001, false);
    // The channels are freed in the document first and the editor learns of it with the next call,
    // so the lines are read only after both.
    doc.clearLists();
    editor.documentReplaced();
    expectLinesValid();
    EXPECT_TRUE(panelChannelLines(editor).empty());
}

TEST(PanelButton, TakesTheChosenActionExceptShowWithAutoShow)
{
    const auto& messages = config::defaultMessageTable();
    PanelButton b = initialPanelButton(messages);
    EXPECT_EQ(b.action, PanelAction::Show);
    EXPECT_EQ(b.caption, "Show channels on tp");
    b = choosePanelButtonAction(b, PanelAction::Select, false, messages);
    EXPECT_EQ(b.action, PanelAction::Select);
    EXPECT_EQ(b.caption, "Select channels");
    // With automatic showing on, choosing Show is refused and the button stays on Select. The
    // function returns the new state and leaves b alone, so the next two checks also start from
    // Select.
    EXPECT_EQ(choosePanelButtonAction(b, PanelAction::Show, true, messages).action, PanelAction::Select);
    EXPECT_EQ(choosePanelButtonAction(b, PanelAction::Show, false, messages).caption, "Show channels on tp");
    EXPECT_EQ(choosePanelButtonAction(b, PanelAction::Edit, true, messages).caption, "Edit");
}

} // namespace
} // namespace trq::test
