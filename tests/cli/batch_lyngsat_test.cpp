// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat commands of `trq batch`, run in-process over database folders
// made by the tests.

#include "../exchange/lyngsat_fixture.h"
#include "batch_fixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace trq::cli {
namespace {

using namespace trq::test;

// Puts a database of two satellites in a folder of its own, points TRQEDIT_HOME at it and drives
// the Lyngsat commands over it. A script loads or opens lists into the session's Lyngsat window,
// where rows are filtered, ticked and edited; lyngsat-import then moves the ticked channels with
// their transponders into the document and empties the window. The window lasts between commands,
// so their order within a script matters.
class BatchLyngsat : public BatchSessionTest {
protected:
    void SetUp() override
    {
        // The value is copied, since the setenv below may invalidate the pointer from getenv; no
        // value means the variable was not set.
        if (const char* old = std::getenv("TRQEDIT_HOME"))
            oldHome_ = old;
        ::setenv("TRQEDIT_HOME", folder_.root().c_str(), 1);
        // The literal is split after \xE1 because a hex escape takes in every hex digit that
        // follows, and the b and a of "bava" would become part of it.
        folder_.write("Lyngsat/Database/Astra/channels.csv",
                      std::string(kLyngsatChannelHeader) + "\n" +
                          lyngsatChannelLine("Das Erste", "ARD", "28106", "TV", "1", "Astra") + "\n" +
                          lyngsatChannelLine("Radio Ab", "RAb", "28110", "Radio", "2", "Astra") + "\n" +
                          lyngsatChannelLine("Z\xE1"
                                             "bava",
                                             "Zab", "x", "Data", "2", "Astra") +
                          "\n");
        folder_.write("Lyngsat/Database/Astra/tp.csv",
                      std::string(kLyngsatTpHeader) + "\n" +
                          lyngsatTpLine("11836", "H", "27500", "3/4", "1101", "1", "Astra") + "\n" +
                          lyngsatTpLine("12109", "v", "27500", "5/6", "1093", "1", "Astra") + "\n");
        // Without the satellite column: the folder names the satellite.
        folder_.write("Lyngsat/Database/Hotbird/channels.csv",
                      "F;N;S;T;E;P;A;U;D;Tp\nRai 1;Rai1;3401;TV;;;;;;1\n");
        folder_.write("Lyngsat/Database/Hotbird/tp.csv",
                      "I;F;P;S;C;T;N;X;V;U\n1;10992;V;27500;2/3;12400;318;;;\n");
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so later tests must find it as it was,
        // with an unset variable unset again and not empty.
        if (oldHome_)
            ::setenv("TRQEDIT_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("TRQEDIT_HOME");
    }

    // Scripts work in the database root instead of dir_, so that folder_ can write their input and
    // read what they save.
    const std::filesystem::path& scriptFolder() const override { return folder_.root(); }

    LyngsatFolder folder_;
    std::optional<std::string> oldHome_;
};

TEST_F(BatchLyngsat, LoadListsRowsNumberedAcrossSatellites)
{
    ASSERT_EQ(run("lyngsat-load Astra Hotbird\nlyngsat-rows channels\nlyngsat-rows transponders\n"), 0)
        << err_;
    // Transponders are numbered on across satellites: Astra has 1 and 2, so Hotbird's 1 becomes 3,
    // and the Tp of Rai 1 changes from 1 to 3 with it. The type Data is listed as TV, and the byte
    // E1 is printed as UTF-8.
    EXPECT_EQ(out_, "lyngsat: 4 channels, 3 transponders\n"
                    "T\tF\tN\tS\tE\tP\tA\tU\tD\tTp\tSatellite\n" // the last header read
                    "0\tTV\tDas Erste\tARD\t28106\tenc\tpack\taud\tupd\tdesc\t1\tAstra\n"
                    "0\tRadio\tRadio Ab\tRAb\t28110\tenc\tpack\taud\tupd\tdesc\t2\tAstra\n"
                    "0\tTV\tZ\xC3\xA1"
                    "bava\tZab\tx\tenc\tpack\taud\tupd\tdesc\t2\tAstra\n"
                    "0\tTV\tRai 1\tRai1\t3401\t\t\t\t\t\t3\tHotbird\n"
                    "I\tF\tP\tS\tC\tT\tN\tX\tV\tU\tSatellite\n"
                    "1\t11836\tH\t27500\t3/4\t1101\t1\ttp\tprov\tupd\tAstra\n"
                    "2\t12109\tv\t27500\t5/6\t1093\t1\ttp\tprov\tupd\tAstra\n"
                    "3\t10992\tV\t27500\t2/3\t12400\t318\t\t\t\tHotbird\n");
}

TEST_F(BatchLyngsat, FilterTickEditSaveAndImport)
{
    ASSERT_EQ(run("lyngsat-load Astra Hotbird\n"
                  "lyngsat-filter channels 1 RA\n" // Full Name: "Radio Ab", "Rai 1"
                  "lyngsat-filter channels 1 r\n"  // broader: brings nothing back
                  "lyngsat-filter channels 0 tv\n" // caption: "Rai 1"
                  "lyngsat-tick visible\n"
                  "lyngsat-filter channels off\n"
                  "lyngsat-tick 1,3\n"
                  "lyngsat-edit channel 3 eName=Z\xC3\xA1"
                  "b2 cType=TV cTpNr=1\n"
                  "lyngsat-edit transponder 2 cPol=H eTid=77\n"
                  "lyngsat-save @/list.csv\n"
                  "lyngsat-import --before 2\n"),
              0)
        << err_;
    // Each filter narrows the rows still shown: "r" also occurs in "Das Erste" but the count stays
    // at 2. Ticks outlast the filters and add up, Rai 1 first and then rows 1 and 3, which makes
    // 3. These channels use transponders 1 and 3 once row 3 is moved to 1, so 2 is not imported.
    EXPECT_EQ(out_, "lyngsat: 4 channels, 3 transponders\nrows: 2/4\nrows: 2/4\nrows: 1/4\nchecked: 1\n"
                    "rows: 4/4\nchecked: 3\nimported: 3 channels, 2 transponders\n");
    EXPECT_EQ(name(1), "");
    EXPECT_EQ(name(2), "ARD");
    EXPECT_EQ(name(3), "Z\xE1"
                       "b2");
    EXPECT_EQ(name(4), "Rai1");
    // Index 2 is slot 3, the edited channel. 1101 belongs to transponder 1; its former transponder
    // 2 had 1093 before the edit to 77.
    EXPECT_EQ(session_.doc().channelAt(2)->key(), makeNidTidKey(1, 1101)); // moved to transponder 1
    EXPECT_EQ(session_.doc().transponderCount(), 2);

    // Saving list.csv also writes the transponders to tp_list.csv beside it, including number 2,
    // which the import leaves behind. Channel text goes back to 8-bit codes.
    const std::string tp = folder_.read("tp_list.csv");
    EXPECT_NE(tp.find("\n2;12109;H;27500;5/6;77;1;tp;prov;upd;Astra\n"), std::string::npos) << tp;
    EXPECT_NE(folder_.read("list.csv")
                  .find("\nZ\xE1"
                        "bava;Z\xE1"
                        "b2;x;TV;enc;pack;aud;upd;desc;1;Astra\n"),
              std::string::npos);

    // The window was emptied by the transfer.
    ASSERT_EQ(run("lyngsat-rows transponders\n"), 0);
    EXPECT_EQ(out_, "I\tF\tP\tS\tC\tT\tN\tX\tV\tU\tSatellite\n");
}

TEST_F(BatchLyngsat, OpenByHandAndRefusals)
{
    folder_.write("own/sat.csv", std::string(kLyngsatChannelHeader) + "\n" +
                                     lyngsatChannelLine("Lost", "L", "1", "TV", "7") + "\n");
    // The name tp.csv is not accepted beside sat.csv: the transponders have to be in tp_sat.csv,
    // written further down. Until then the channels are not loaded either, though the command
    // itself succeeds.
    folder_.write("own/tp.csv", std::string(kLyngsatTpHeader) + "\n");
    ASSERT_EQ(run("lyngsat-open @/own/sat.csv\n"), 0) << err_;
    EXPECT_EQ(out_, "message: Can't open transponders file!!!\nlyngsat: 0 channels, 0 transponders\n");

    folder_.write("own/tp_sat.csv", std::string(kLyngsatTpHeader) + "\n" +
                                        lyngsatTpLine("10700", "H", "27500", "3/4", "1", "1") + "\n");
    struct Case {
        std::string script;
        std::string error;
    };
    // The only channel names transponder 7 while the file has just one, so it can be neither
    // imported nor edited; the transponder cases fail on the value and on the row number.
    const Case cases[] = {
        {"lyngsat-tick 1\nlyngsat-import\n",
         "Ticked channels (numbered in load order) whose Tp. names no transponder: 1"},
        {"lyngsat-edit channel 1 eName=X\n",
         "the record editor opens only on a row whose Tp. names a transponder"},
        {"lyngsat-edit transponder 1 eFreq=123456789\n", "the record editor refuses eFreq=123456789"},
        {"lyngsat-edit transponder 2 eFreq=1\n", "row 2 is not shown (rows 1-1)"},
        {"lyngsat-filter channels 11 x\n", "column 11 is not a column (0-10)"},
        {"lyngsat-rows satellites\n", "usage: lyngsat-rows channels|transponders"},
    };
    for (const Case& c : cases) {
        // Opening the file again gives each case a fresh window, without ticks left from the case
        // before.
        EXPECT_EQ(run("lyngsat-open @/own/sat.csv\n" + c.script), 2) << c.script;
        EXPECT_NE(err_.find(c.error), std::string::npos) << err_;
    }
    // None of the refused scripts may have put a channel in the document, which all cases share.
    EXPECT_EQ(session_.doc().channelCount(), 0);
}

} // namespace
} // namespace trq::cli
