// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/channel_editor_rules.h"
#include "document/editor_apply.h"
#include "document/transponder_editor_rules.h"
#include "select_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

class ChannelEditorTest : public EditorFixture {
protected:
    void Enter(std::string_view field, std::string_view value)
    {
        const FieldEntry e = EnterChannelField(form, field, value, options, messages);
        ASSERT_TRUE(e.accepted) << field << ": " << e.error;
        ASSERT_FALSE(e.message) << field;
    }

    ChannelEditorForm form;
};

TEST_F(ChannelEditorTest, PreparationFromChannel)
{
    AddTp(1, 1);
    AddTp(1, 2, kSatAstra, 12000);
    TChannel& ch = PutChannel(4, {"ARD", 0x00010002, 0x1A, true});
    ch.SetEcmMode(kEcmManual);
    ch.SetEcmField(0x0ABC);
    ch.SetDiseqc(2);
    ch.SetPin(true);
    ch.SetName("ARD");
    Ready();
    options.hexServiceId = true;
    PrepareEditChannelSlot(editor, form, 4);
    EXPECT_EQ(form.caption, "Channel 4");
    EXPECT_EQ(form.ETpItems,
              (std::vector<std::string>{"1. 10700,00 H  TID: 1  NID: 1", "2. 12000,00 H  TID: 2  NID: 1"}));
    EXPECT_EQ(form.ETp, 1);
    EXPECT_EQ(form.EName, "ARD");
    EXPECT_EQ(form.ESid, "001A");
    EXPECT_EQ(form.EType, kTypeRadioItem);
    EXPECT_EQ(form.cEcmMode, kEcmManual);
    EXPECT_TRUE(form.EEcmEnabled);
    EXPECT_EQ(form.EEcm, "2748");
    EXPECT_EQ(form.Label1, "ECM PID");
    EXPECT_EQ(form.cDiseqc, 2);
    EXPECT_TRUE(form.EPin);
    EXPECT_FALSE(form.pidsEnabled);
    EXPECT_EQ(form.eApid, "0");
}

TEST_F(ChannelEditorTest, EcmModeStatesAndCaIdTrim)
{
    Ready();
    PrepareEditChannelSlot(editor, form, 1);
    EXPECT_FALSE(form.EEcmEnabled);
    Enter("cEcmMode", "1");
    EXPECT_TRUE(form.EEcmEnabled);
    EXPECT_TRUE(form.EEcmVisible);
    Enter("EEcm", "300");
    Enter("cEcmMode", "3");
    EXPECT_EQ(form.Label1, "CA ID");
    EXPECT_FALSE(form.EEcmVisible);
    EXPECT_TRUE(form.cCaIdVisible);
    Enter("cCaId", "0B00 -Conax");
    EXPECT_EQ(form.cCaId, "0B00");
    Enter("cEcmMode", "1st from PMT");
    EXPECT_EQ(form.EEcm, "0");
    EXPECT_FALSE(form.EEcmEnabled);
    const FieldEntry refused = EnterChannelField(form, "EEcm", "5", options, messages);
    EXPECT_FALSE(refused.accepted);
    EXPECT_FALSE(EnterChannelField(form, "eApid", "5", options, messages).accepted);
    Enter("chAVPid", "on");
    EXPECT_TRUE(form.pidsEnabled);
    Enter("eApid", "12345");
    EXPECT_EQ(form.eApid, "1234");
}

TEST_F(ChannelEditorTest, LeavingSidOrEcmChecksTheNumber)
{
    struct Case {
        const char* field;
        const char* text;
        bool hex;
        bool wrong;
    };
    const Case cases[] = {
        {"ESid", "28106", false, false}, {"ESid", "1A", false, true},  {"ESid", "1A", true, false},
        {"ESid", "XYZ", true, true},     {"ESid", "", true, false},    {"ESid", "", false, true},
        {"EEcm", "511", false, false},   {"EEcm", "1FF", true, false}, {"EEcm", "G", true, true},
    };
    for (const Case& c : cases) {
        options.hexServiceId = options.hexEcmPid = c.hex;
        form.ESid = form.EEcm = c.text;
        const auto message = CheckValueField(form, c.field, options, messages);
        EXPECT_EQ(message.has_value(), c.wrong) << c.field << " " << c.text << " hex " << c.hex;
        if (c.wrong) {
            EXPECT_EQ(message->text, "Wrong value!!!");
            EXPECT_EQ(c.field == std::string("ESid") ? form.ESid : form.EEcm, "0");
        }
    }
}

TEST_F(ChannelEditorTest, EditingEmptySlotCreatesDefaultChannelAndUndoEmptiesIt)
{
    AddTp(5, 6);
    Ready();
    const auto before = Records();
    PrepareEditChannelSlot(editor, form, 10);
    const EditResult r = ApplyEditChannelSlot(editor, form, 10);
    EXPECT_TRUE(r.performed);
    const TChannel* ch = doc.ChannelAt(9);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->Key(), MakeNidTidKey(5, 6));
    EXPECT_EQ(ch->Sid(), 0);
    EXPECT_FALSE(ch->IsRadio());
    EXPECT_TRUE(ch->Active());
    EXPECT_EQ(ch->EcmMode(), kEcmAuto);
    EXPECT_EQ(ch->Diseqc(), 0);
    EXPECT_EQ(ch->Number(), 10);
    EXPECT_EQ(doc.SlotIconAt(9), SlotIcon::NoSid);
    EXPECT_EQ(doc.ChannelCount(), 1);
    editor.Undo();
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(doc.ChannelCount(), 0);
}

TEST_F(ChannelEditorTest, NameIsCutByModeAndPids)
{
    PutChannel(1, {"ABCDEFGHI"});
    Ready();
    PrepareEditChannelSlot(editor, form, 1);
    Enter("cEcmMode", "Manual");
    Enter("EEcm", "100");
    ApplyEditChannelSlot(editor, form, 1);
    EXPECT_EQ(doc.ChannelAt(0)->Name(), "ABCDEFGH");
    EXPECT_EQ(doc.ChannelAt(0)->EcmField(), 100);
    EXPECT_EQ(doc.SlotCaption(0), "1 - ABCDEFGH");

    PrepareEditChannelSlot(editor, form, 1);
    Enter("EName", "ABCDEFGHI");
    Enter("chAVPid", "1");
    Enter("eVpid", "511");
    Enter("eApid", "512");
    Enter("ePcr", "x");
    ApplyEditChannelSlot(editor, form, 1);
    const TChannel& ch = *doc.ChannelAt(0);
    EXPECT_EQ(ch.Name(), "ABCDE");
    EXPECT_EQ(ch.VideoPid(), 511);
    EXPECT_EQ(ch.AudioPid(), 512);
    EXPECT_EQ(ch.PcrPid(), 0); // a decimal PID that is no number is stored as 0

    PrepareEditChannelSlot(editor, form, 1);
    Enter("chAVPid", "0");
    Enter("cEcmMode", "0");
    ApplyEditChannelSlot(editor, form, 1);
    EXPECT_FALSE(doc.ChannelAt(0)->ManualPids());
    EXPECT_EQ(doc.ChannelAt(0)->Name(), "ABCDE");
    EXPECT_EQ(doc.ChannelAt(0)->EcmField(), 0);
    EXPECT_EQ(doc.ChannelAt(0)->VideoPid(), 0);
}

TEST_F(ChannelEditorTest, CaIdAndHexSid)
{
    PutChannel(2, {"X"});
    Ready();
    options.hexServiceId = true;
    PrepareEditChannelSlot(editor, form, 2);
    Enter("ESid", "1A");
    Enter("cEcmMode", "3");
    Enter("cCaId", "0B00 -Conax");
    Enter("EType", "Radio");
    ApplyEditChannelSlot(editor, form, 2);
    const TChannel& ch = *doc.ChannelAt(1);
    EXPECT_EQ(ch.Sid(), 0x001A);
    EXPECT_EQ(ch.EcmMode(), kEcmFirstForCaId);
    EXPECT_EQ(ch.EcmField(), 0x0B00);
    EXPECT_EQ(doc.SlotIconAt(1), SlotIcon::Radio);
}

TEST_F(ChannelEditorTest, UnreadableHexRefusedOnOk)
{
    PutChannel(2, {"X"});
    Ready();
    PrepareEditChannelSlot(editor, form, 2);
    Enter("cEcmMode", "3");
    Enter("cCaId", "ZZ");
    EXPECT_EQ(WrongChannelFields(form, options), (std::vector<std::string>{"cCaId"}));
    const auto before = Records();
    const EditResult r = ApplyEditChannelSlot(editor, form, 2);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Wrong value!!!");
    EXPECT_EQ(Records(), before);
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
}

TEST_F(ChannelEditorTest, ApplyUndoRestoresChannel)
{
    AddTp(1, 1);
    AddTp(2, 2);
    PutChannel(3, {"ZDF", 0x00010001, 28006});
    Ready();
    const auto before = Records();
    PrepareEditChannelSlot(editor, form, 3);
    Enter("EName", "Neu");
    Enter("ETp", "2");
    Enter("cDiseqc", "B");
    Enter("ELock", "on");
    ApplyEditChannelSlot(editor, form, 3);
    EXPECT_EQ(doc.ChannelAt(2)->Key(), 0x00020002u);
    EXPECT_EQ(doc.ChannelAt(2)->Diseqc(), 1);
    EXPECT_TRUE(doc.ChannelAt(2)->Locked());
    EXPECT_EQ(editor.CurrentChannelNumber(), 3);
    editor.Undo();
    EXPECT_EQ(Records(), before);
}

// ---- transponder editor ------------------------------------------------------------------

class TransponderEditorTest : public EditorFixture {
protected:
    TransponderEditorForm form;
};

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
        ShowTransponderEditor(form, nullptr, options);
        options.hexTransportStreamId = c.hexTid;
        form.eFreq = c.freq;
        form.cSr = c.sr;
        form.eTid = c.tid;
        const bool ok = ValidateTransponderEditor(form, options);
        EXPECT_EQ(ok, !(c.freqWrong || c.srWrong || c.tidWrong)) << c.freq << " " << c.sr << " " << c.tid;
        EXPECT_EQ(form.eFreqWrong, c.freqWrong) << c.freq;
        EXPECT_EQ(form.cSrWrong, c.srWrong) << c.sr;
        EXPECT_EQ(form.eTidWrong, c.tidWrong) << c.tid;
        EXPECT_EQ(form.eFreq, c.freqAfter);
    }
}

TEST_F(TransponderEditorTest, ConversionRoundTrip)
{
    options.hexTransportStreamId = true;
    ShowTransponderEditor(form, nullptr, options);
    ASSERT_TRUE(SetTransponderFieldText(form, "eFreq", "11778", messages));
    ASSERT_TRUE(SetTransponderFieldText(form, "cPol", "V", messages));
    ASSERT_TRUE(SetTransponderFieldText(form, "cSr", "22000", messages));
    ASSERT_TRUE(SetTransponderFieldText(form, "cFec", "1", messages));
    ASSERT_TRUE(SetTransponderFieldText(form, "eTid", "1F", messages));
    ASSERT_TRUE(SetTransponderFieldText(form, "eNid", "70000", messages)); // NID decimal; low 16 bits
    ASSERT_TRUE(SetTransponderFieldText(form, "cSat", "Other", messages));
    EXPECT_FALSE(SetTransponderFieldText(form, "cPol", "X", messages));
    const auto tp = TransponderFromEditor(form, options);
    ASSERT_TRUE(tp);
    EXPECT_EQ(tp->Freq(), 0x01177800u);
    EXPECT_EQ(tp->PolLetter(), "V");
    EXPECT_EQ(tp->Sr(), 0x220000u);
    EXPECT_EQ(tp->FecCode(), 0x60);
    EXPECT_EQ(tp->Tid(), 0x001F);
    EXPECT_EQ(tp->Nid(), 70000 & 0xFFFF);
    EXPECT_EQ(tp->Sat(), 255);

    TransponderEditorForm shown;
    ShowTransponderEditor(shown, tp.get(), options);
    EXPECT_EQ(shown.eFreq, "11778,00");
    EXPECT_EQ(shown.cPol, 1);
    EXPECT_EQ(shown.cSr, "22000");
    EXPECT_EQ(shown.cFec, 5);
    EXPECT_EQ(shown.eTid, "001F");
    EXPECT_EQ(shown.cSat, 2);
}

TEST_F(TransponderEditorTest, EditRowKeepsMarksAndUndoRestores)
{
    AddTp(1, 1);
    AddTp(1, 1);
    AddTp(2, 2);
    Ready();
    ASSERT_TRUE(doc.TransponderAt(0).Duplicate());
    const auto before = Records();

    // Same key: both rows stay marked.
    PrepareEditTransponderRow(editor, form, 0);
    EXPECT_EQ(form.caption, "Transponder 1");
    SetTransponderFieldText(form, "eFreq", "12000", messages);
    ApplyEditTransponderRow(editor, 0, TransponderFromEditor(form, options));
    EXPECT_TRUE(doc.TransponderAt(0).Duplicate());
    EXPECT_TRUE(doc.TransponderAt(1).Duplicate());

    // Key K1 -> K3 (no other row): the other K1 row loses its mark.
    PrepareEditTransponderRow(editor, form, 0);
    SetTransponderFieldText(form, "eTid", "3", messages);
    ApplyEditTransponderRow(editor, 0, TransponderFromEditor(form, options));
    EXPECT_FALSE(doc.TransponderAt(0).Duplicate());
    EXPECT_FALSE(doc.TransponderAt(1).Duplicate());
    EXPECT_TRUE(doc.TranspondersModified());

    editor.ShowTransponderView();
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(Records(), before);
}

TEST_F(TransponderEditorTest, CancelChangesNothing)
{
    AddTp(1, 1);
    Ready();
    const EditResult r = ApplyEditTransponderRow(editor, 0, nullptr);
    EXPECT_FALSE(r.performed);
    EXPECT_FALSE(editor.TransponderUndo().HasOpenStep());
}

// The setters the window and the field dispatcher share: each edit keeps its
// maximum length, and a control that is disabled or hidden in the form's
// state, or an item outside its list, refuses and leaves the form as it was.
TEST(ChannelEditorSetters, ClipAndRefuseByControlState)
{
    ChannelEditorForm form;
    form.SetName("ABCDEFGHIJKL");
    EXPECT_EQ(form.EName, "ABCDEFGHI");
    form.SetSid("1234567");
    EXPECT_EQ(form.ESid, "12345");

    struct Case {
        const char* what;
        bool (ChannelEditorForm::*set)(std::string_view);
        std::string ChannelEditorForm::*field;
        void (*enable)(ChannelEditorForm&, bool);
        const char* clipped;
    };
    const Case cases[] = {
        {"EEcm", &ChannelEditorForm::SetEcm, &ChannelEditorForm::EEcm,
         [](ChannelEditorForm& f, bool on) { f.EEcmEnabled = on; }, "12345"},
        {"EEcm hidden", &ChannelEditorForm::SetEcm, &ChannelEditorForm::EEcm,
         [](ChannelEditorForm& f, bool on) {
             f.EEcmEnabled = true;
             f.EEcmVisible = on;
         },
         "12345"},
        {"cCaId", &ChannelEditorForm::SetCaId, &ChannelEditorForm::cCaId,
         [](ChannelEditorForm& f, bool on) { f.cCaIdVisible = on; }, "1234"},
        {"eApid", &ChannelEditorForm::SetAudioPid, &ChannelEditorForm::eApid,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
        {"eVpid", &ChannelEditorForm::SetVideoPid, &ChannelEditorForm::eVpid,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
        {"ePcr", &ChannelEditorForm::SetPcrPid, &ChannelEditorForm::ePcr,
         [](ChannelEditorForm& f, bool on) { f.pidsEnabled = on; }, "1234"},
    };
    for (const Case& c : cases) {
        ChannelEditorForm f;
        f.*(c.field) = "old";
        c.enable(f, false);
        EXPECT_FALSE((f.*(c.set))("1234567")) << c.what;
        EXPECT_EQ(f.*(c.field), "old") << c.what;
        c.enable(f, true);
        EXPECT_TRUE((f.*(c.set))("1234567")) << c.what;
        EXPECT_EQ(f.*(c.field), c.clipped) << c.what;
    }
}

TEST(ChannelEditorSetters, ListsTakeOnlyTheirItems)
{
    struct Case {
        const char* what;
        bool (ChannelEditorForm::*set)(int);
        int ChannelEditorForm::*field;
        int lowest; // -1: the list may have no selection
        int count;
    };
    const Case cases[] = {
        {"EType", &ChannelEditorForm::SetTypeItem, &ChannelEditorForm::EType, 0, 2},
        {"cEcmMode", &ChannelEditorForm::SetEcmModeItem, &ChannelEditorForm::cEcmMode, 0, 4},
        {"cDiseqc", &ChannelEditorForm::SetDiseqcItem, &ChannelEditorForm::cDiseqc, 0, 4},
        {"ETp", &ChannelEditorForm::SetTransponderItem, &ChannelEditorForm::ETp, -1, 3},
    };
    for (const Case& c : cases) {
        ChannelEditorForm f;
        f.ETpItems = {"1. a", "2. b", "3. c"};
        f.*(c.field) = 1;
        EXPECT_FALSE((f.*(c.set))(c.lowest - 1)) << c.what;
        EXPECT_FALSE((f.*(c.set))(c.count)) << c.what;
        EXPECT_EQ(f.*(c.field), 1) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.lowest)) << c.what;
        EXPECT_EQ(f.*(c.field), c.lowest) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.count - 1)) << c.what;
        EXPECT_EQ(f.*(c.field), c.count - 1) << c.what;
    }
}

TEST(TransponderEditorSetters, ClipEditsAndRefuseItemsOutsideTheLists)
{
    TransponderEditorForm form;
    form.SetFreq("1234567890");
    EXPECT_EQ(form.eFreq, "12345678");
    form.SetSr("1234567");
    EXPECT_EQ(form.cSr, "12345");
    form.SetTid("1234567");
    EXPECT_EQ(form.eTid, "12345");
    form.SetNid("ABCDEFG");
    EXPECT_EQ(form.eNid, "ABCDE");

    struct Case {
        const char* what;
        bool (TransponderEditorForm::*set)(int);
        int TransponderEditorForm::*field;
        int count;
    };
    const Case cases[] = {
        {"cPol", &TransponderEditorForm::SetPolItem, &TransponderEditorForm::cPol, 2},
        {"cFec", &TransponderEditorForm::SetFecItem, &TransponderEditorForm::cFec, 6},
        {"cSat", &TransponderEditorForm::SetSatItem, &TransponderEditorForm::cSat, 3},
    };
    for (const Case& c : cases) {
        TransponderEditorForm f;
        f.*(c.field) = 1;
        EXPECT_FALSE((f.*(c.set))(-1)) << c.what;
        EXPECT_FALSE((f.*(c.set))(c.count)) << c.what;
        EXPECT_EQ(f.*(c.field), 1) << c.what;
        EXPECT_TRUE((f.*(c.set))(c.count - 1)) << c.what;
        EXPECT_EQ(f.*(c.field), c.count - 1) << c.what;
    }
}

} // namespace
} // namespace trq::test
