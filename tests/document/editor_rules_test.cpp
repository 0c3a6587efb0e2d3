// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/channel_editor_rules.h"
#include "document/editor_apply.h"
#include "document/transponder_editor_rules.h"
#include "select_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Drives the channel and transponder editor forms without a window. Most tests fill the document,
// call ready(), prepare or show a form, change it by control name and text, and then apply it and
// compare the stored record. The form is the link between these steps: entries change the form and
// leave the document as it is until apply writes them, so preparing again discards whatever was
// typed. Undo is checked by comparing records() before and after. The setter tests near the end
// use bare forms with no document behind them.
class ChannelEditorTest : public EditorFixture {
protected:
    // Requires that the entry is accepted and raises no message. A failed ASSERT leaves this
    // helper but not the test that called it. Expected refusals therefore have to call
    // enterChannelField directly.
    void enter(std::string_view field, std::string_view value)
    {
        const FieldEntry e = enterChannelField(form, field, value, options, messages);
        ASSERT_TRUE(e.accepted) << field << ": " << e.error;
        ASSERT_FALSE(e.message) << field;
    }

    // Lives as long as one test, because googletest builds a new fixture object for each.
    ChannelEditorForm form;
};

// Reads a prepared form back against a channel whose settings differ from the defaults, so a
// control that was not filled shows up.
TEST_F(ChannelEditorTest, PreparationFromChannel)
{
    // The two rows share NID 1 and differ in TID. The channel's key 0x00010002 means NID 1, TID 2,
    // so it must pick the second line.
    addTp(1, 1);
    addTp(1, 2, kSatAstra, 12000);
    Channel& ch = putChannel(4, {"ARD", 0x00010002, 0x1A, true});
    ch.setEcmMode(kEcmManual);
    // The ECM field is expected in decimal: 0x0ABC = 10*256 + 11*16 + 12 = 2748.
    ch.setEcmField(0x0ABC);
    ch.setDiseqc(2);
    ch.setPin(true);
    ch.setName("ARD");
    ready();
    // Changes the service ID alone: 0x1A is padded to "001A", while the ECM PID stays decimal.
    options.hexServiceId = true;
    prepareEditChannelSlot(editor, form, 4);
    EXPECT_EQ(form.caption, "Channel 4");
    EXPECT_EQ(form.transponderLines,
              (std::vector<std::string>{"1. 10700,00 H  TID: 1  NID: 1", "2. 12000,00 H  TID: 2  NID: 1"}));
    // List items count from 0 although the lines are numbered from 1, so line "2." is item 1.
    EXPECT_EQ(form.transponderItem, 1);
    EXPECT_EQ(form.name, "ARD");
    EXPECT_EQ(form.sid, "001A");
    EXPECT_EQ(form.typeItem, kTypeRadioItem);
    EXPECT_EQ(form.ecmModeItem, kEcmManual);
    EXPECT_TRUE(form.ecmEnabled);
    EXPECT_EQ(form.ecm, "2748");
    EXPECT_EQ(form.ecmFieldCaption, "ECM PID");
    EXPECT_EQ(form.diseqcItem, 2);
    EXPECT_TRUE(form.pin);
    EXPECT_FALSE(form.pidsEnabled);
    EXPECT_EQ(form.audioPid, "0");
}

// Walks through the ECM modes in one form, since each change must also undo the control states
// left by the mode before it.
TEST_F(ChannelEditorTest, EcmModeStatesAndCaIdTrim)
{
    ready();
    prepareEditChannelSlot(editor, form, 1);
    EXPECT_FALSE(form.ecmEnabled);
    // A number given for this list is the 0-based item: "1" is manual mode and "3" is the CA ID
    // mode, which swaps the ECM edit for the CA ID list.
    enter("cEcmMode", "1");
    EXPECT_TRUE(form.ecmEnabled);
    EXPECT_TRUE(form.ecmVisible);
    enter("EEcm", "300");
    enter("cEcmMode", "3");
    EXPECT_EQ(form.ecmFieldCaption, "CA ID");
    EXPECT_FALSE(form.ecmVisible);
    EXPECT_TRUE(form.caIdVisible);
    // The list line carries a description after the ID. The form keeps four characters, so "0B00
    // -Conax" becomes "0B00".
    enter("cCaId", "0B00 -Conax");
    EXPECT_EQ(form.caId, "0B00");
    // The same list also takes an item by its text. By now the 300 typed in manual mode is gone
    // and the disabled edit reads "0".
    enter("cEcmMode", "1st from PMT");
    EXPECT_EQ(form.ecm, "0");
    EXPECT_FALSE(form.ecmEnabled);
    const FieldEntry refused = enterChannelField(form, "EEcm", "5", options, messages);
    EXPECT_FALSE(refused.accepted);
    // The PID edits stay closed until chAVPid is switched on, so the order of entries matters.
    EXPECT_FALSE(enterChannelField(form, "eApid", "5", options, messages).accepted);
    enter("chAVPid", "on");
    EXPECT_TRUE(form.pidsEnabled);
    // A PID edit holds four characters; the fifth is dropped without refusing the entry.
    enter("eApid", "12345");
    EXPECT_EQ(form.audioPid, "1234");
}

// Checks what happens when the user leaves a number edit: a bad number gives a message and resets
// the field to "0", while a good one passes without a message.
TEST_F(ChannelEditorTest, LeavingSidOrEcmChecksTheNumber)
{
    struct Case {
        const char* field;
        const char* text;
        bool hex;
        bool wrong;
    };
    // The same text can change sides with the number base. "1A" is good in hex and wrong in
    // decimal, and an empty SID is good in hex but wrong in decimal.
    const Case cases[] = {
        {"ESid", "28106", false, false}, {"ESid", "1A", false, true},  {"ESid", "1A", true, false},
        {"ESid", "XYZ", true, true},     {"ESid", "", true, false},    {"ESid", "", false, true},
        {"EEcm", "511", false, false},   {"EEcm", "1FF", true, false}, {"EEcm", "G", true, true},
    };
    for (const Case& c : cases) {
        // Both options and both texts are set alike, so a row need not say which pair belongs to
        // its field; the field name decides what is checked.
        options.hexServiceId = options.hexEcmPid = c.hex;
        form.sid = form.ecm = c.text;
        const auto message = checkValueField(form, c.field, options, messages);
        EXPECT_EQ(message.has_value(), c.wrong) << c.field << " " << c.text << " hex " << c.hex;
        if (c.wrong) {
            EXPECT_EQ(message->text, "Wrong value!!!");
            // Looks at the field that was checked; the other one is not compared.
            EXPECT_EQ(c.field == std::string("ESid") ? form.sid : form.ecm, "0");
        }
    }
}

// Applies an untouched form to an empty slot. What gets stored is then purely the prepared
// defaults.
TEST_F(ChannelEditorTest, EditingEmptySlotCreatesDefaultChannelAndUndoEmptiesIt)
{
    addTp(5, 6);
    ready();
    const auto before = records();
    // Editor calls take the 1-based slot number, document calls the 0-based index: slot 10 here is
    // channelAt(9) below.
    prepareEditChannelSlot(editor, form, 10);
    const EditResult r = applyEditChannelSlot(editor, form, 10);
    EXPECT_TRUE(r.performed);
    const Channel* ch = doc.channelAt(9);
    ASSERT_NE(ch, nullptr);
    // With a single row in the transponder list, the new channel is tied to it, giving NID 5 and
    // TID 6.
    EXPECT_EQ(ch->key(), makeNidTidKey(5, 6));
    EXPECT_EQ(ch->sid(), 0);
    EXPECT_FALSE(ch->isRadio());
    EXPECT_TRUE(ch->active());
    EXPECT_EQ(ch->ecmMode(), kEcmAuto);
    EXPECT_EQ(ch->diseqc(), 0);
    EXPECT_EQ(ch->number(), 10);
    // The default SID is 0, which the slot shows with its own icon.
    EXPECT_EQ(doc.slotIconAt(9), SlotIcon::NoSid);
    EXPECT_EQ(doc.channelCount(), 1);
    // Undo has to empty the slot again, not leave the default channel behind, which the channel
    // count confirms.
    editor.undo();
    EXPECT_EQ(records(), before);
    EXPECT_EQ(doc.channelCount(), 0);
}

// The room for a name shrinks with the manual settings: nine characters normally, eight with a
// manual ECM PID, five once manual PIDs are on as well. The three passes build on each other's
// stored result.
TEST_F(ChannelEditorTest, NameIsCutByModeAndPids)
{
    putChannel(1, {"ABCDEFGHI"});
    ready();
    prepareEditChannelSlot(editor, form, 1);
    // The mode comes first, because EEcm refuses input while its edit is disabled.
    enter("cEcmMode", "Manual");
    enter("EEcm", "100");
    applyEditChannelSlot(editor, form, 1);
    EXPECT_EQ(doc.channelAt(0)->name(), "ABCDEFGH");
    EXPECT_EQ(doc.channelAt(0)->ecmField(), 100);
    EXPECT_EQ(doc.slotCaption(0), "1 - ABCDEFGH");

    // Prepares from the channel just stored, which is still in manual ECM mode, so this pass has
    // both manual settings on. The name is typed again in full to show the cut from nine to five.
    prepareEditChannelSlot(editor, form, 1);
    enter("EName", "ABCDEFGHI");
    enter("chAVPid", "1");
    enter("eVpid", "511");
    enter("eApid", "512");
    // Entry takes any text here; the conversion to a number waits until apply.
    enter("ePcr", "x");
    applyEditChannelSlot(editor, form, 1);
    const Channel& ch = *doc.channelAt(0);
    EXPECT_EQ(ch.name(), "ABCDE");
    EXPECT_EQ(ch.videoPid(), 511);
    EXPECT_EQ(ch.audioPid(), 512);
    EXPECT_EQ(ch.pcrPid(), 0); // a decimal PID that is no number is stored as 0

    prepareEditChannelSlot(editor, form, 1);
    // Switching both settings off clears the ECM field and the PIDs, but the name stays at five
    // letters because the cut was made in the stored channel.
    enter("chAVPid", "0");
    enter("cEcmMode", "0");
    applyEditChannelSlot(editor, form, 1);
    EXPECT_FALSE(doc.channelAt(0)->manualPids());
    EXPECT_EQ(doc.channelAt(0)->name(), "ABCDE");
    EXPECT_EQ(doc.channelAt(0)->ecmField(), 0);
    EXPECT_EQ(doc.channelAt(0)->videoPid(), 0);
}

// Mixes hex input with list entries and follows it into the stored numbers: SID "1A" becomes
// 0x001A, which is 26.
TEST_F(ChannelEditorTest, CaIdAndHexSid)
{
    putChannel(2, {"X"});
    ready();
    options.hexServiceId = true;
    prepareEditChannelSlot(editor, form, 2);
    enter("ESid", "1A");
    // The CA ID list is hidden in other modes and would refuse the next entry.
    enter("cEcmMode", "3");
    enter("cCaId", "0B00 -Conax");
    enter("EType", "Radio");
    applyEditChannelSlot(editor, form, 2);
    const Channel& ch = *doc.channelAt(1);
    EXPECT_EQ(ch.sid(), 0x001A);
    EXPECT_EQ(ch.ecmMode(), kEcmFirstForCaId);
    // The CA ID is read as hex although this test switches on the hex option for the service ID
    // alone.
    EXPECT_EQ(ch.ecmField(), 0x0B00);
    EXPECT_EQ(doc.slotIconAt(1), SlotIcon::Radio);
}

// A CA ID that is not hex gets past entry but stops apply, which must then leave both the document
// and the undo history as they were.
TEST_F(ChannelEditorTest, UnreadableHexRefusedOnOk)
{
    putChannel(2, {"X"});
    ready();
    prepareEditChannelSlot(editor, form, 2);
    enter("cEcmMode", "3");
    // Accepted at this point, as enter() asserts; the field is reported by wrongChannelFields and
    // refused by apply.
    enter("cCaId", "ZZ");
    EXPECT_EQ(wrongChannelFields(form, options), (std::vector<std::string>{"cCaId"}));
    const auto before = records();
    const EditResult r = applyEditChannelSlot(editor, form, 2);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Wrong value!!!");
    EXPECT_EQ(records(), before);
    // A step left open here would give the user an undo with no change behind it.
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
}

// Changes four settings in one apply and expects a single undo to take them all back.
TEST_F(ChannelEditorTest, ApplyUndoRestoresChannel)
{
    addTp(1, 1);
    addTp(2, 2);
    putChannel(3, {"ZDF", 0x00010001, 28006});
    ready();
    const auto before = records();
    prepareEditChannelSlot(editor, form, 3);
    enter("EName", "Neu");
    // For the transponder list the number is the one shown in the line, counted from 1: "2" picks
    // the second row, key 0x00020002. The ECM mode list counts from 0 instead.
    enter("ETp", "2");
    // DiSEqC letters map to 0-based values, so "B" is stored as 1.
    enter("cDiseqc", "B");
    enter("ELock", "on");
    applyEditChannelSlot(editor, form, 3);
    EXPECT_EQ(doc.channelAt(2)->key(), 0x00020002u);
    EXPECT_EQ(doc.channelAt(2)->diseqc(), 1);
    EXPECT_TRUE(doc.channelAt(2)->locked());
    EXPECT_EQ(editor.currentChannelNumber(), 3);
    editor.undo();
    EXPECT_EQ(records(), before);
}

// ---- transponder editor ------------------------------------------------------------------

class TransponderEditorTest : public EditorFixture {
protected:
    // Filled either from a row of the document or directly from a transponder; a null transponder
    // gives the defaults.
    TransponderEditorForm form;
};

// Validation both judges and rewrites: a good frequency is brought to two decimals, while a bad
// one keeps the user's text so it can be corrected.
TEST_F(TransponderEditorTest, ValidationTable)
{
    struct Case {
        const char* freq;
        const char* sr;
        const char* tid;
        bool hexTid;
        bool freqWrong, srWrong, tidWrong;
        const char* freqAfter;
    };
    // A frequency needs five digits before a decimal comma, and missing decimals are filled with
    // zeros, so "10700,5" becomes "10700,50". A dot is refused. A symbol rate needs digits
    // throughout: "-2750" has the right length but fails on its sign. "1F" passes as a TID in hex
    // only.
    const Case cases[] = {
        {"10700", "27500", "0", false, false, false, false, "10700,00"},
        {"10700,", "27500", "0", false, false, false, false, "10700,00"},
        {"10700,5", "22000", "0", false, false, false, false, "10700,50"},
        {"1070,00", "27500", "0", false, true, false, false, "1070,00"},
        {"10700.00", "27500", "0", false, true, false, false, "10700.00"},
        {"10700,00", "27a00", "0", false, false, true, false, "10700,00"},
        {"10700,00", "-2750", "0", false, false, true, false, "10700,00"},
        {"10700,00", "", "0", false, false, true, false, "10700,00"},
        {"10700,00", "27500", "1F", true, false, false, false, "10700,00"},
        {"10700,00", "27500", "1F", false, false, false, true, "10700,00"},
        {"10700,00", "27500", "XYZ", true, false, false, true, "10700,00"},
    };
    for (const Case& c : cases) {
        // Starts each row from the default form, so texts from the row before cannot influence the
        // result. The hex option may follow, since the TID text is replaced below.
        showTransponderEditor(form, nullptr, options);
        options.hexTransportStreamId = c.hexTid;
        form.frequency = c.freq;
        form.symbolRate = c.sr;
        form.tid = c.tid;
        const bool ok = validateTransponderEditor(form, options);
        // The overall result must agree with the three separate marks: one wrong field is enough
        // to fail.
        EXPECT_EQ(ok, !(c.freqWrong || c.srWrong || c.tidWrong)) << c.freq << " " << c.sr << " " << c.tid;
        EXPECT_EQ(form.frequencyWrong, c.freqWrong) << c.freq;
        EXPECT_EQ(form.symbolRateWrong, c.srWrong) << c.sr;
        EXPECT_EQ(form.tidWrong, c.tidWrong) << c.tid;
        EXPECT_EQ(form.frequency, c.freqAfter);
    }
}

// Goes from typed text to a transponder and back into a second form, which catches a conversion
// that is wrong in one direction only.
TEST_F(TransponderEditorTest, ConversionRoundTrip)
{
    options.hexTransportStreamId = true;
    showTransponderEditor(form, nullptr, options);
    ASSERT_TRUE(setTransponderFieldText(form, "eFreq", "11778", messages));
    ASSERT_TRUE(setTransponderFieldText(form, "cPol", "V", messages));
    ASSERT_TRUE(setTransponderFieldText(form, "cSr", "22000", messages));
    // Here "1" is the text of a list item, not an index: it ends up as item 5 when shown again.
    ASSERT_TRUE(setTransponderFieldText(form, "cFec", "1", messages));
    ASSERT_TRUE(setTransponderFieldText(form, "eTid", "1F", messages));
    ASSERT_TRUE(setTransponderFieldText(form, "eNid", "70000", messages)); // NID decimal; low 16 bits
    ASSERT_TRUE(setTransponderFieldText(form, "cSat", "Other", messages));
    // A letter outside the list is refused and the earlier "V" survives, as the polarisation check
    // below confirms.
    EXPECT_FALSE(setTransponderFieldText(form, "cPol", "X", messages));
    const auto tp = transponderFromEditor(form, options);
    ASSERT_TRUE(tp);
    // Frequency and symbol rate are stored as decimal digits in hex places. 11778,00 becomes the
    // eight digits 01177800, and 22000 becomes 220000 with one decimal place.
    EXPECT_EQ(tp->freq(), 0x01177800u);
    EXPECT_EQ(tp->polLetter(), "V");
    EXPECT_EQ(tp->sr(), 0x220000u);
    EXPECT_EQ(tp->fecCode(), 0x60);
    EXPECT_EQ(tp->tid(), 0x001F);
    // 70000 - 65536 = 4464 is what remains of the NID.
    EXPECT_EQ(tp->nid(), 70000 & 0xFFFF);
    EXPECT_EQ(tp->sat(), 255);

    // A fresh form makes sure the values come from the transponder and are not left over from the
    // typing above.
    TransponderEditorForm shown;
    showTransponderEditor(shown, tp.get(), options);
    EXPECT_EQ(shown.frequency, "11778,00");
    EXPECT_EQ(shown.polarisationItem, 1);
    EXPECT_EQ(shown.symbolRate, "22000");
    EXPECT_EQ(shown.fecItem, 5);
    EXPECT_EQ(shown.tid, "001F");
    EXPECT_EQ(shown.satelliteItem, 2);
}

// Follows duplicate marks through two edits of one row, since changing a key affects other rows
// too.
TEST_F(TransponderEditorTest, EditRowKeepsMarksAndUndoRestores)
{
    // The first two rows share key (1, 1), so both begin marked; the third is a bystander.
    addTp(1, 1);
    addTp(1, 1);
    addTp(2, 2);
    ready();
    ASSERT_TRUE(doc.transponderAt(0).duplicate());
    const auto before = records();

    // Same key: both rows stay marked.
    prepareEditTransponderRow(editor, form, 0);
    EXPECT_EQ(form.caption, "Transponder 1");
    setTransponderFieldText(form, "eFreq", "12000", messages);
    applyEditTransponderRow(editor, 0, transponderFromEditor(form, options));
    EXPECT_TRUE(doc.transponderAt(0).duplicate());
    EXPECT_TRUE(doc.transponderAt(1).duplicate());

    // Key K1 -> K3 (no other row): the other K1 row loses its mark.
    prepareEditTransponderRow(editor, form, 0);
    setTransponderFieldText(form, "eTid", "3", messages);
    // Moving row 0 to (1, 3) breaks up the pair. Both rows must be judged again: each is now alone
    // under its key.
    applyEditTransponderRow(editor, 0, transponderFromEditor(form, options));
    EXPECT_FALSE(doc.transponderAt(0).duplicate());
    EXPECT_FALSE(doc.transponderAt(1).duplicate());
    EXPECT_TRUE(doc.transpondersModified());

    // The edits were made in the transponder list, so its view is brought up before undo() is
    // called. There were two applies, hence two undos.
    editor.showTransponderView();
    editor.undo();
    editor.undo();
    EXPECT_EQ(records(), before);
}

TEST_F(TransponderEditorTest, CancelChangesNothing)
{
    addTp(1, 1);
    ready();
    // A null transponder stands for a cancelled edit. It must not open an undo step either.
    const EditResult r = applyEditTransponderRow(editor, 0, nullptr);
    EXPECT_FALSE(r.performed);
    EXPECT_FALSE(editor.transponderUndo().hasOpenStep());
}

// The setters the window and the field dispatcher share: each edit keeps its
// maximum length, and a control that is disabled or hidden in the form's
// state, or an item outside its list, refuses and leaves the form as it was.
TEST(ChannelEditorSetters, ClipAndRefuseByControlState)
{
    ChannelEditorForm form;
    // Clipping does not count as a refusal: the setter keeps the first nine characters. The
    // shorter limits for manual settings come later, at apply.
    form.setName("ABCDEFGHIJKL");
    EXPECT_EQ(form.name, "ABCDEFGHI");
    form.setSid("1234567");
    EXPECT_EQ(form.sid, "12345");

    // Member pointers let one loop test every setter: set is the setter, field the text it writes,
    // and enable switches the control state that guards it.
    struct Case {
        const char* what;
        bool (ChannelEditorForm::*set)(std::string_view);
        std::string ChannelEditorForm::*field;
        void (*enable)(ChannelEditorForm&, bool);
        const char* clipped;
    };
    // The first row changes ecmEnabled alone and so relies on a new form having ecmVisible set.
    const Case cases[] = {
        {"EEcm", &ChannelEditorForm::setEcm, &ChannelEditorForm::ecm,
         [](ChannelEditorForm& f, bool on) { f.ecmEnabled = on; }, "12345"},
        {"EEcm hidden", &ChannelEditorForm::setEcm, &ChannelEditorForm::ecm,
         [](ChannelEditorForm& f, bool on) {
             // Keeps the edit enabled in both passes, so a refusal can come only from its being
             // hidden.
             f.ecmEnabled = true;
             f.ecmVisible = on;
         },
         "12345"},
        {"cCaId", &ChannelEditorForm::setCaId, &ChannelEditorForm::caId,
         [](ChannelEditorForm& f, bool on) { f.caIdVisible = on; }, "1234"},
        {"eApid", &ChannelEditorForm::setAudioPid, &ChannelEditorForm::audioPid,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
        {"eVpid", &ChannelEditorForm::setVideoPid, &ChannelEditorForm::videoPid,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
        {"ePcr", &ChannelEditorForm::setPcrPid, &ChannelEditorForm::pcrPid,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
    };
    for (const Case& c : cases) {
        ChannelEditorForm f;
        // Written straight into the field, past the setter, to make an unwanted change visible
        // after the refusal.
        f.*(c.field) = "old";
        c.enable(f, false);
        EXPECT_FALSE((f.*(c.set))("1234567")) << c.what;
        EXPECT_EQ(f.*(c.field), "old") << c.what;
        c.enable(f, true);
        // The same text that was refused now goes in, so the control state alone made the
        // difference.
        EXPECT_TRUE((f.*(c.set))("1234567")) << c.what;
        EXPECT_EQ(f.*(c.field), c.clipped) << c.what;
    }
}

// Tests each list at both edges: one step outside is refused and keeps the old item, while the
// first and last items are accepted.
TEST(ChannelEditorSetters, ListsTakeOnlyTheirItems)
{
    struct Case {
        const char* what;
        bool (ChannelEditorForm::*set)(int);
        int ChannelEditorForm::*field;
        int lowest; // -1: the list may have no selection
        // Valid items run from lowest to count - 1.
        int count;
    };
    const Case cases[] = {
        {"EType", &ChannelEditorForm::setTypeItem, &ChannelEditorForm::typeItem, 0, 2},
        {"cEcmMode", &ChannelEditorForm::setEcmModeItem, &ChannelEditorForm::ecmModeItem, 0, 4},
        {"cDiseqc", &ChannelEditorForm::setDiseqcItem, &ChannelEditorForm::diseqcItem, 0, 4},
        {"ETp", &ChannelEditorForm::setTransponderItem, &ChannelEditorForm::transponderItem, -1, 3},
    };
    for (const Case& c : cases) {
        ChannelEditorForm f;
        // The transponder list gets its length from these lines, so three of them match the count
        // of 3 in the table.
        f.transponderLines = {"1. a", "2. b", "3. c"};
        f.*(c.field) = 1;
        // For ETp this tries -2, because -1 is allowed there as no selection.
        EXPECT_FALSE((f.*(c.set))(c.lowest - 1)) << c.what;
        EXPECT_FALSE((f.*(c.set))(c.count)) << c.what;
        EXPECT_EQ(f.*(c.field), 1) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.lowest)) << c.what;
        EXPECT_EQ(f.*(c.field), c.lowest) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.count - 1)) << c.what;
        EXPECT_EQ(f.*(c.field), c.count - 1) << c.what;
    }
}

// Covers the limits of the text edits and of the three lists. The edits look at length alone: even
// letters are kept in the NID until validation or conversion.
TEST(TransponderEditorSetters, ClipEditsAndRefuseItemsOutsideTheLists)
{
    TransponderEditorForm form;
    form.setFreq("1234567890");
    // Eight characters are just enough for a full frequency such as "10700,00".
    EXPECT_EQ(form.frequency, "12345678");
    form.setSr("1234567");
    EXPECT_EQ(form.symbolRate, "12345");
    form.setTid("1234567");
    EXPECT_EQ(form.tid, "12345");
    form.setNid("ABCDEFG");
    EXPECT_EQ(form.nid, "ABCDE");

    struct Case {
        const char* what;
        bool (TransponderEditorForm::*set)(int);
        int TransponderEditorForm::*field;
        int count;
    };
    const Case cases[] = {
        {"cPol", &TransponderEditorForm::setPolItem, &TransponderEditorForm::polarisationItem, 2},
        {"cFec", &TransponderEditorForm::setFecItem, &TransponderEditorForm::fecItem, 6},
        {"cSat", &TransponderEditorForm::setSatItem, &TransponderEditorForm::satelliteItem, 3},
    };
    for (const Case& c : cases) {
        TransponderEditorForm f;
        f.*(c.field) = 1;
        // Unlike the channel form's transponder list, none of these lists may be left without a
        // selection.
        EXPECT_FALSE((f.*(c.set))(-1)) << c.what;
        EXPECT_FALSE((f.*(c.set))(c.count)) << c.what;
        EXPECT_EQ(f.*(c.field), 1) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.count - 1)) << c.what;
        EXPECT_EQ(f.*(c.field), c.count - 1) << c.what;
    }
}

} // namespace
} // namespace trq::test
