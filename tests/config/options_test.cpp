// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/options.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace trq::config;

namespace {

// Checks the program options on their way from profile text to an option set, back to the profile
// and on to the settings of the link. Loading is lenient: unreadable values give defaults, numbers
// outside a list give no selection and the delay is clamped. Saving and deriving link settings can
// refuse, with an error text, and a refused save must leave the profile unmodified. The rule that
// the TRB2100 works with the loader alone is checked on each of these paths and in setTuner.
TEST(OptionSetLoad, NoFileGivesTheDefaults)
{
    TempFolder dir;
    OptionSet o = loadOptionSet(dir / "trqedit.ini");
    EXPECT_EQ(o, OptionSet{});
    EXPECT_EQ(o.comPort, 0);       // COM1
    EXPECT_EQ(o.baudRateIndex, 3); // 115200
    EXPECT_EQ(o.delayText, "2");
    EXPECT_EQ(o.tunerModel, 1);  // TRQ4200
    EXPECT_EQ(o.writeMethod, 0); // Loader
    EXPECT_FALSE(o.hexServiceId || o.hexTransportStreamId || o.hexNetworkId || o.hexEcmPid ||
                 o.hexAudioVideoPids);
    EXPECT_TRUE(o.saveInvalidBaseChannel && o.chooseFileToWrite && o.showWarnings);
    EXPECT_TRUE(o.backupBeforeWrite &&
                o.verifyAfterWrite); // a write is backed up and verified unless the user says no
    EXPECT_FALSE(o.importWithNumbers || o.autoShowTransponderChannels);
    EXPECT_EQ(o.languageName, "English");
}

TEST(OptionSetLoad, ReadsEveryKey)
{
    // Port is stored counting from 1 and held counting from 0, so Port=5 is read as 4; BaudRate is
    // stored as the list index itself. The key SaveInalid has this spelling in the profile, and
    // the loader has to look for it in the same form.
    Profile p = Profile::fromText("[RWopts]\nPort=5\nBaudRate=0\nDelay=15\nTuner=1\nMethod=1\n"
                                  "[Hex]\nSID=1\nTID=1\nNID=1\nECM=1\nAVPid=1\n"
                                  "[Opts]\nSaveInalid=0\nSelectFile=0\nImportNr=1\nAutoCh=1\nWarning=0\n"
                                  "Backup=0\nVerifyWrite=0\n"
                                  "[Language]\nLang=Polski\n");
    OptionSet o = loadOptionSet(p);
    EXPECT_EQ(o.comPort, 4);
    EXPECT_EQ(o.baudRateIndex, 0);
    EXPECT_EQ(o.delayText, "15");
    EXPECT_EQ(o.writeMethod, 1);
    EXPECT_TRUE(o.hexServiceId && o.hexTransportStreamId && o.hexNetworkId && o.hexEcmPid &&
                o.hexAudioVideoPids);
    EXPECT_FALSE(o.saveInvalidBaseChannel || o.chooseFileToWrite || o.showWarnings);
    EXPECT_FALSE(o.backupBeforeWrite || o.verifyAfterWrite);
    EXPECT_TRUE(o.importWithNumbers && o.autoShowTransponderChannels);
    EXPECT_EQ(o.languageName, "Polski");
}

// One section body with the values expected after loading; -1 stands for no selection.
struct BadValueCase {
    const char* rwopts;
    int port, baud;
    const char* delay;
    int tuner, method;
};

class OptionSetBadValues : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(OptionSetBadValues, FallBackOrLeaveNoSelection)
{
    const BadValueCase& c = GetParam();
    OptionSet o = loadOptionSet(Profile::fromText(std::string("[RWopts]\n") + c.rwopts));
    EXPECT_EQ(o.comPort, c.port);
    EXPECT_EQ(o.baudRateIndex, c.baud);
    EXPECT_EQ(o.delayText, c.delay);
    EXPECT_EQ(o.tunerModel, c.tuner);
    EXPECT_EQ(o.writeMethod, c.method);
}

// Readable and unreadable numbers part ways: Port=COM2 falls back to the default 0, while Port=6
// lies past COM5 and gives -1. Port=0x2 is 2 and so index 1, and Delay=$10 is hexadecimal for 16.
// The delay has no such empty state: it is pulled into 0 to 999 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionSetBadValues,
    ::testing::Values(
        // unreadable numbers give the defaults
        BadValueCase{"Port=COM2\nBaudRate=fast\nDelay=x\nTuner=\nMethod=?\n", 0, 3, "2", 1, 0},
        // values outside the lists leave no selection
        BadValueCase{"Port=0\nBaudRate=4\nTuner=2\nMethod=2\n", -1, -1, "2", -1, -1},
        BadValueCase{"Port=6\nBaudRate=-1\nTuner=-1\nMethod=1\n", -1, -1, "2", -1, 1},
        // the TRB2100 always uses the loader, whatever Method says
        BadValueCase{"Tuner=0\nMethod=1\n", 0, 3, "2", 0, 0},
        // numbers are read as the profile API reads them
        BadValueCase{"Port=0x2\nDelay=$10\n", 1, 3, "16", 1, 0},
        // the pause unit stays within what --delay accepts
        BadValueCase{"Delay=2147483647\n", 0, 3, "999", 1, 0},
        BadValueCase{"Delay=1000\n", 0, 3, "999", 1, 0}, BadValueCase{"Delay=-40\n", 0, 3, "0", 1, 0}));

TEST(OptionSetLoad, BooleansReadAnyNonZeroIntegerAsOnAndOtherTextAsDefault)
{
    // Warning=no is no integer and keeps the default, on; SelectFile=0 is one and switches off an
    // option that is on by default.
    OptionSet o =
        loadOptionSet(Profile::fromText("[Hex]\nSID=2\nTID=-1\n[Opts]\nWarning=no\nSelectFile=0\n"));
    EXPECT_TRUE(o.hexServiceId);
    EXPECT_TRUE(o.hexTransportStreamId);
    EXPECT_TRUE(o.showWarnings);
    EXPECT_FALSE(o.chooseFileToWrite);
}

TEST(OptionSetSave, WritesTheKeysInTheirFormsAndReadsBackEqual)
{
    OptionSet o;
    o.comPort = 2;
    o.baudRateIndex = 1;
    o.delayText = "7";
    o.writeMethod = 1;
    o.hexTransportStreamId = true;
    o.saveInvalidBaseChannel = false;
    o.autoShowTransponderChannels = true;
    o.verifyAfterWrite = false;
    o.languageName = "Deutsch";
    Profile p;
    ASSERT_TRUE(saveOptionSet(p, o));
    // Port=3 comes from index 2. No Device key appears, because the port is one of the COM names.
    EXPECT_EQ(p.toText(), "[RWopts]\nPort=3\nBaudRate=1\nTuner=1\nMethod=1\nDelay=7\n\n"
                          "[Hex]\nSID=0\nTID=1\nNID=0\nECM=0\nAVPid=0\n\n"
                          "[Language]\nLang=Deutsch\n\n"
                          "[Opts]\nSaveInalid=0\nSelectFile=1\nImportNr=0\nAutoCh=1\nWarning=1\nBackup=1\n"
                          "VerifyWrite=0\n");
    EXPECT_EQ(loadOptionSet(p), o);
}

TEST(OptionSetSave, Trb2100WithMethodOneIsShownAndSavedAsLoader)
{
    Profile p = Profile::fromText("[RWopts]\nTuner=0\nMethod=1\n");
    OptionSet o = loadOptionSet(p);
    EXPECT_EQ(o.writeMethod, kMethodLoader);
    EXPECT_FALSE(o.methodEnabled());
    // Assigning the field bypasses setTuner, so saving has to apply the loader rule itself.
    o.writeMethod = kMethodServiceMenu; // even if a caller forgot to force it
    ASSERT_TRUE(saveOptionSet(p, o));
    EXPECT_EQ(p.value("RWopts", "Method"), "0");
}

TEST(OptionSetSave, SetTunerForcesLoaderForTheTrb2100)
{
    OptionSet o;
    o.writeMethod = kMethodServiceMenu;
    // The TRQ4200 offers both methods, so choosing it leaves the method alone; choosing the
    // TRB2100 resets it.
    o.setTuner(kTunerTrq4200);
    EXPECT_EQ(o.writeMethod, kMethodServiceMenu);
    o.setTuner(kTunerTrb2100);
    EXPECT_EQ(o.writeMethod, kMethodLoader);
}

TEST(OptionSetSave, BadDelayWritesNothing)
{
    const std::string original = "[RWopts]\nPort=1\nBaudRate=3\n";
    Profile p = Profile::fromText(original);
    OptionSet o;
    // The changed port is valid, so it would show up in the text if anything were written before
    // the delay is checked.
    o.comPort = 4;
    o.delayText = "2a";
    std::string error;
    EXPECT_FALSE(saveOptionSet(p, o, &error));
    EXPECT_NE(error.find("2a"), std::string::npos);
    EXPECT_EQ(p.toText(), original);
    EXPECT_FALSE(p.modified());
}

TEST(OptionSetSave, DelayOutsideTheLinkRangeWritesNothing)
{
    // Saving is stricter than loading: 1000 in a profile is read as 999, but in an option set to
    // be saved it is refused, and so are -1 and an empty text.
    for (const char* delay : {"1000", "-1", ""}) {
        Profile p = Profile::fromText("[RWopts]\nPort=1\n");
        OptionSet o;
        o.comPort = 2;
        o.delayText = delay;
        std::string error;
        EXPECT_FALSE(saveOptionSet(p, o, &error)) << delay;
        EXPECT_NE(error.find("999"), std::string::npos) << error;
        EXPECT_FALSE(p.modified()) << delay;
    }
}

TEST(OptionSetPort, ADeviceIsKeptBesideThePortKey)
{
    Profile p = Profile::fromText("[RWopts]\nPort=3\n");
    OptionSet o = loadOptionSet(p);
    EXPECT_EQ(o.portName(), "COM3");

    o.setPortName("/dev/ttyUSB0");
    ASSERT_TRUE(saveOptionSet(p, o));
    // Port keeps its meaning for a reader that knows only COM1..COM5.
    EXPECT_EQ(p.value("RWopts", "Port"), "3");
    EXPECT_EQ(p.value("RWopts", "Device"), "/dev/ttyUSB0");
    OptionSet back = loadOptionSet(p);
    EXPECT_EQ(back.portName(), "/dev/ttyUSB0");
    // The link settings take the device over the COM number that Port still holds.
    auto link = linkSettings(back);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->portName, "/dev/ttyUSB0");

    // A COM name is recognised in lower case and turns back into an index. Saving then has to
    // remove Device, since a device left in the profile would win over Port at the next load.
    back.setPortName("com5");
    EXPECT_EQ(back.comPort, 4);
    ASSERT_TRUE(saveOptionSet(p, back));
    EXPECT_EQ(p.value("RWopts", "Port"), "5");
    EXPECT_FALSE(p.hasKey("RWopts", "Device"));
    EXPECT_EQ(linkSettings(loadOptionSet(p))->portName, "COM5");
}

TEST(OptionSetSave, SavingToAFileKeepsTheOtherSections)
{
    TempFolder dir;
    // A section that holds no options stands first, so both its value and its place can be checked
    // after saving.
    writeFile(dir / "trqedit.ini", "[MRU]\r\nMRU1=C:\\sat\\a.bin\r\n[RWopts]\r\nDelay=9\r\n");
    OptionSet o = loadOptionSet(dir / "trqedit.ini");
    EXPECT_EQ(o.delayText, "9");
    o.hexNetworkId = true;
    ASSERT_TRUE(saveOptionSet(dir / "trqedit.ini", o));
    Profile p = Profile::fromFile(dir / "trqedit.ini");
    EXPECT_EQ(p.value("MRU", "MRU1"), "C:\\sat\\a.bin");
    EXPECT_EQ(p.sections().front(), "MRU");
    EXPECT_EQ(loadOptionSet(p), o);
}

TEST(LinkSettings, DerivedFromTheDefaults)
{
    auto s = linkSettings(OptionSet{});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->portNumber, 1);
    EXPECT_EQ(s->baudIndex, 3);
    EXPECT_EQ(s->baudRate, 115200);
    EXPECT_EQ(s->delayMs, 2);
    EXPECT_EQ(s->tuner, Tuner::TRQ4200);
    EXPECT_EQ(s->method, Method::Loader);
}

TEST(LinkSettings, MapsEachChoice)
{
    OptionSet o;
    o.comPort = 4;
    o.delayText = "-3";
    o.writeMethod = kMethodServiceMenu;
    for (int i = 0; i < 4; ++i) {
        o.baudRateIndex = i;
        auto s = linkSettings(o);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->baudRate, kBaudRates[static_cast<std::size_t>(i)]);
        EXPECT_EQ(s->portNumber, 5);
        EXPECT_EQ(s->delayMs, 0);
        EXPECT_EQ(s->method, Method::ServiceMenu);
    }
    // The method field still says service menu; the loader rule is applied again while the link
    // settings are derived.
    o.tunerModel = kTunerTrb2100;
    EXPECT_EQ(linkSettings(o)->method, Method::Loader);
}

TEST(LinkSettings, RefusesMissingChoicesAndBadDelay)
{
    // The default set gives valid link settings, so the one change made to it must be what causes
    // the refusal. A refusal without an error text does not count.
    auto refused = [](auto change) {
        OptionSet o;
        change(o);
        std::string error;
        bool ok = linkSettings(o, &error).has_value();
        return !ok && !error.empty();
    };
    EXPECT_TRUE(refused([](OptionSet& o) { o.comPort = -1; }));
    EXPECT_TRUE(refused([](OptionSet& o) { o.baudRateIndex = -1; }));
    EXPECT_TRUE(refused([](OptionSet& o) { o.tunerModel = -1; }));
    EXPECT_TRUE(refused([](OptionSet& o) { o.delayText = ""; }));
    EXPECT_TRUE(refused([](OptionSet& o) { o.delayText = "1 2"; }));
}

} // namespace

namespace {

// Delay is typed in decimal digits: what the profile's integer rules would
// read as hexadecimal is no delay.
TEST(DelayText, DecimalDigitsOnly)
{
    for (const char* text : {"x1", "X1", "$10", "0x2", " 5", "5 ", "1e2", "+", "-", "１"})
        EXPECT_FALSE(parseDelay(text)) << text;
    // Leading zeros are plain decimal. A negative number parses, and its range is left to the
    // callers: saving refuses it and linkSettings raises it to 0.
    EXPECT_EQ(parseDelay("007"), 7);
    EXPECT_EQ(parseDelay("999"), 999);
    EXPECT_EQ(parseDelay("-3"), -3);
    Profile p = Profile::fromText("");
    OptionSet o;
    // The profile's integer rules would read x1 as 1, so saving and deriving the link both have to
    // refuse it.
    o.delayText = "x1";
    std::string error;
    EXPECT_FALSE(saveOptionSet(p, o, &error));
    EXPECT_FALSE(p.modified());
    EXPECT_FALSE(linkSettings(o));
}

} // namespace
