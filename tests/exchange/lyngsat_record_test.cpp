// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat record editor: targets of a mouse press, the panels, the
// choice lists, Apply, and the control limits.

#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_record.h"
#include "lyngsat_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Exercises the editor that shows one channel and one transponder of a database side by side and
// writes them back. A mouse press is turned into targets, show() fills the form from them,
// setField() changes the form, and only apply() changes the database entries. Targets are
// positions counted from 0, while the "Tp." cells and the form's transponder number count from 1.
// Each test gets a fixture of its own, so entries changed by apply() don't reach the next test.
class LyngsatRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The "Tp." values cover the cases that matter: 2 twice for a shared transponder, 1,
        // empty, and 9, which is beyond the two transponders. The polarisations "V" and "v" differ
        // only in case.
        readLyngsatChannels(db.channels,
                            std::string(kLyngsatChannelHeader) + "\n" +
                                lyngsatChannelLine("One Full", "One", "10", "Radio", "2") + "\n" +
                                lyngsatChannelLine("Two Full", "Two", "11", "TV", "1") + "\n" +
                                lyngsatChannelLine("Three Full", "Three", "12", "Data", "2") + "\n" +
                                lyngsatChannelLine("Four Full", "Four", "13", "TV", "") + "\n" +
                                lyngsatChannelLine("Five Full", "Five", "14", "TV", "9") + "\n",
                            "x", 0);
        readLyngsatTransponders(db.transponders,
                                std::string(kLyngsatTpHeader) + "\n" +
                                    lyngsatTpLine("10700", "V", "27500", "3/4", "1", "2") + "\n" +
                                    lyngsatTpLine("11000", "v", "22000", "5/6", "3", "4") + "\n",
                                "x");
    }

    LyngsatDatabase db;
};

// A channel leads to its transponder by number, so "Tp." 2 gives position 1. A press on a
// transponder names no channel, because several may share it.
TEST_F(LyngsatRecordTest, MousePressTargets)
{
    struct Case {
        int channel;
        std::optional<int> transponder;
    };
    // "Tp." 2, 1, 2, empty (taken as 1), 9 (no such transponder).
    const Case cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, std::nullopt}};
    for (const Case& c : cases) {
        const LyngsatTargets t = lyngsatTargetsOfChannel(db, c.channel);
        EXPECT_EQ(t.channel, c.channel);
        EXPECT_EQ(t.transponder, c.transponder) << c.channel;
    }
    const LyngsatTargets t = lyngsatTargetsOfTransponder(db, 1);
    EXPECT_FALSE(t.channel.has_value());
    EXPECT_EQ(t.transponder, 1);
}

TEST_F(LyngsatRecordTest, ShowFillsBothPanels)
{
    LyngsatRecordEditor editor(db, lyngsatTargetsOfChannel(db, 2));
    editor.show();
    const LyngsatRecordForm& f = editor.form();
    EXPECT_EQ(f.type, "TV"); // "Data": not the radio icon
    EXPECT_EQ(f.fullName, "Three Full");
    EXPECT_EQ(f.name, "Three");
    EXPECT_EQ(f.sid, "12");
    EXPECT_EQ(f.transponderNumber, 2);
    EXPECT_EQ(f.tpTitle, "Transponder 2");
    EXPECT_EQ(f.frequency, "11000");
    EXPECT_EQ(f.polarisation, "H"); // "v" is not exactly "V"
    // Both channels with "Tp." 2 are listed, by full name and in load order;
    // channelsOnTransponder() gives their positions in the same order.
    EXPECT_EQ(f.channelNames, (std::vector<std::string>{"One Full", "Three Full"}));
    EXPECT_EQ(editor.channelsOnTransponder(), (std::vector<int>{0, 2}));

    // Nothing was edited, yet apply() writes the form's values back: the "v" turns into "H", and
    // the Data channel's icon changes from NoSid to Tv.
    editor.apply();
    EXPECT_EQ(db.transponders.entry(1).cell(kTpPol), "H");
    EXPECT_EQ(db.channels.entry(2).caption, "TV");
    EXPECT_EQ(db.channels.entry(2).icon, LyngsatIcon::Tv);
    EXPECT_EQ(db.channels.entry(2).cell(kChTp), "2");

    // With no targets the form still gets usable defaults: polarisation V, number 0 and a title
    // without a number.
    LyngsatRecordEditor none(db, {});
    none.show();
    EXPECT_EQ(none.form().tpTitle, "Transponder");
    EXPECT_EQ(none.form().polarisation, "V");
    EXPECT_EQ(none.form().transponderNumber, 0);
    EXPECT_TRUE(none.form().type.empty());
}

TEST_F(LyngsatRecordTest, ApplyWritesTheEntries)
{
    LyngsatRecordEditor editor(db, lyngsatTargetsOfChannel(db, 1));
    editor.show();
    const std::pair<std::string, std::string> fields[] = {
        {"cType", "Radio"}, {"eFName", "New;Full"}, {"eName", "Nine12345"}, {"eSid", "99"},
        {"ePack", "P"},     {"eAudio", "A"},        {"eDesc", "D"},         {"eUpd", "U"},
        {"eEnc", "E"},      {"eFreq", "12000"},     {"cPol", "H"},          {"cSr", "30000"},
        {"cFec", "7/8"},    {"eTid", "5"},          {"eNid", "6"},          {"eSat", "Sat;19E"},
        {"eProv", "Pr"},    {"eUpdTp", "Up"},
    };
    for (const auto& [field, value] : fields)
        EXPECT_TRUE(editor.setField(field, value)) << field;
    editor.apply();
    const LyngsatEntry& ch = db.channels.entry(1);
    EXPECT_EQ(ch.caption, "Radio");
    EXPECT_EQ(ch.icon, LyngsatIcon::Radio);
    using Cells = std::array<std::string, kLyngsatCells>;
    // The separator is dropped, except from a transponder's last field.
    EXPECT_EQ(ch.cells, (Cells{"NewFull", "Nine12345", "99", "E", "P", "A", "U", "D", "1", "Sat"}));
    // The seventh cell stays "tp", as none of the fields set here writes it. The new satellite
    // text goes to the transponder alone; the channel keeps "Sat".
    EXPECT_EQ(db.transponders.entry(0).cells,
              (Cells{"12000", "H", "30000", "7/8", "5", "6", "tp", "Pr", "Up", "Sat;19E"}));
    // The list of choices gains the new name after apply() and keeps the old one. "Four Full" is
    // not in it: an empty "Tp." leads to transponder 1 but doesn't list the channel there.
    EXPECT_EQ(editor.form().channelNames, (std::vector<std::string>{"Two Full", "NewFull"}));
}

TEST_F(LyngsatRecordTest, ApplyWithoutATransponderNumberWritesZero)
{
    // The targets are given by hand, since a press on channel 4 would find no transponder.
    LyngsatRecordEditor editor(db, {4, 0}); // "Tp." 9 is not among the numbers 1 and 2
    editor.show();
    EXPECT_EQ(editor.form().transponderNumber, 0);
    // The 0 in the form replaces the 9 in the entry, so applying drops a number that matched
    // nothing.
    editor.apply();
    EXPECT_EQ(db.channels.entry(4).cell(kChTp), "0");
}

TEST_F(LyngsatRecordTest, ChoosingATransponderChangesTheChannelOnlyOnApply)
{
    LyngsatRecordEditor editor(db, lyngsatTargetsOfChannel(db, 1));
    editor.show();
    // The field takes the number as text, from 1, so "2" moves the target to position 1 and
    // refills the transponder panel at once.
    EXPECT_TRUE(editor.setField("cTpNr", "2"));
    EXPECT_EQ(editor.form().frequency, "11000");
    EXPECT_EQ(editor.targets().transponder, 1);
    EXPECT_EQ(db.channels.entry(1).cell(kChTp), "1"); // cancelled here: unchanged
    editor.apply();
    EXPECT_EQ(db.channels.entry(1).cell(kChTp), "2");

    // Choosing a channel of the transponder refills the channel panel.
    EXPECT_TRUE(editor.setField("cCh", "Three Full"));
    EXPECT_EQ(editor.targets().channel, 2);
    EXPECT_EQ(editor.form().name, "Three");
}

// Values over a field's length, choices not in a list and unknown fields are all refused, and the
// form keeps what it had. Lengths are tried just past the limit for the name: ten characters fail,
// nine pass.
TEST_F(LyngsatRecordTest, RefusedValues)
{
    LyngsatRecordEditor editor(db, lyngsatTargetsOfChannel(db, 0));
    editor.show();
    // Transponder numbers run from 1 to 2 here, so 0 and 3 are both out. "Data" and "v" can stand
    // in a file, but neither is a choice in the editor.
    const std::pair<std::string, std::string> refused[] = {
        {"eName", "1234567890"}, {"eSid", "123456"}, {"eFreq", "123456789"}, {"cSr", "123456"},
        {"cFec", "1/23"},        {"eTid", "123456"}, {"eNid", "123456"},     {"cTpNr", "3"},
        {"cTpNr", "0"},          {"cType", "Data"},  {"cPol", "v"},          {"cCh", "Nobody"},
        {"eBogus", "1"},
    };
    for (const auto& [field, value] : refused)
        EXPECT_FALSE(editor.setField(field, value)) << field << "=" << value;
    EXPECT_EQ(editor.form().name, "One");
    EXPECT_EQ(editor.form().transponderNumber, 2);
    EXPECT_TRUE(editor.setField("eName", "123456789"));
}

} // namespace
} // namespace trq::test
