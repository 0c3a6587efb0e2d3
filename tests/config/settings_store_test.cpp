// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

using trq::config::OptionSet;
using trq::config::RecentFiles;
using trq::config::SettingsPart;
using trq::config::SettingsStore;
using trq::config::WindowPlacement;

namespace {

// The tests write a small INI file into a temporary folder, open a SettingsStore on it, change
// parts through its setters, and compare both the values in the store and the bytes on disk.
// Options reach the file inside setOptions(), while window placement and recent files stay in
// memory until save(). Listeners are told which part changed, and a setter given equal values
// tells them nothing. The text mixes known sections with a comment, a foreign section and a line
// without a key, so that any loss on rewriting shows.
const std::string kIni = "; kept as it is\r\n[Plugin]\r\nx = 1\r\nOdd line\r\n"
                         "[RWopts]\r\nPort=2\r\nDelay=5\r\n[Hex]\r\nNID=1\r\n"
                         "[MainForm]\r\nTop=10\r\nLeft=20\r\nWidth=600\r\nHeight=500\r\n"
                         "[MRU]\r\nMRU1=/a.bin\r\nMRU2=/b.bin\r\n"
                         "[LyngSat]\r\nSatellite0=Astra,http://a\r\n";

// Keeps the parts in the order in which they were announced, so a test can compare the whole
// history with one list.
struct Recorder {
    std::vector<SettingsPart> parts;
    SettingsStore::Listener listener()
    {
        // The lambda holds a pointer to this recorder, so the recorder must stay at its address
        // for as long as the store may call the listener.
        return [this](SettingsPart part) { parts.push_back(part); };
    }
};

TEST(SettingsStore, ReadsEveryPartOnceAndNeverLooksAtTheFileAgain)
{
    TempFolder dir;
    writeFile(dir / "trqedit.ini", kIni);
    const SettingsStore store(dir / "trqedit.ini");
    // Changed behind the store's back: the store keeps what it read.
    writeFile(dir / "trqedit.ini", "[RWopts]\r\nPort=4\r\n");
    // Port=2 in the file comes out as 1, one less. A store that read the file again would find
    // Port=4 and no Delay at all.
    EXPECT_EQ(store.options().comPort, 1);
    EXPECT_EQ(store.options().delayText, "5");
    EXPECT_TRUE(store.options().hexNetworkId);
    EXPECT_EQ(store.placement(), (WindowPlacement{10, 20, 600, 500}));
    EXPECT_EQ(store.recentFiles().entries(), (std::vector<std::string>{"/a.bin", "/b.bin"}));
    ASSERT_EQ(store.lyngsatSatellites().count(), 1);
    EXPECT_EQ(store.lyngsatSatellites().name(0), "Astra");
    EXPECT_EQ(store.contents().readString("Plugin", "x"), "1");
}

TEST(SettingsStore, AMissingFileGivesTheDefaultsAndIsNotCreatedUntilSomethingChanges)
{
    TempFolder dir;
    SettingsStore store(dir / "trqedit.ini");
    EXPECT_EQ(store.options(), OptionSet{});
    EXPECT_EQ(store.placement(), WindowPlacement{});
    // Saving with nothing changed counts as success and still leaves no file behind.
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(std::filesystem::exists(dir / "trqedit.ini"));
    OptionSet o;
    o.importWithNumbers = true;
    ASSERT_TRUE(store.setOptions(o));
    // Reads the file afresh instead of asking the store, which proves that setOptions() wrote it
    // without a call to save().
    EXPECT_EQ(trq::config::loadOptionSet(dir / "trqedit.ini"), o);
}

TEST(SettingsStore, OptionsAreWrittenAtOnceKeepingEveryByteTheyDoNotOwn)
{
    TempFolder dir;
    writeFile(dir / "trqedit.ini", kIni);
    SettingsStore store(dir / "trqedit.ini");
    OptionSet o = store.options();
    o.hexServiceId = true;
    std::string error;
    ASSERT_TRUE(store.setOptions(o, &error)) << error;
    const std::string saved = readFile(dir / "trqedit.ini");
    // rfind with start position 0 can match only at the beginning, so this checks that the file
    // starts with these bytes, spaces around "x = 1" included.
    EXPECT_EQ(saved.rfind("; kept as it is\r\n[Plugin]\r\nx = 1\r\nOdd line\r\n[RWopts]\r\nPort=2\r\n", 0),
              0u);
    // The one new key joins its section after the key already there, and does not go to the end of
    // the file.
    EXPECT_NE(saved.find("[Hex]\r\nNID=1\r\nSID=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[MainForm]\r\nTop=10\r\nLeft=20\r\nWidth=600\r\nHeight=500\r\n"),
              std::string::npos);
    EXPECT_NE(saved.find("[MRU]\r\nMRU1=/a.bin\r\nMRU2=/b.bin\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[LyngSat]\r\nSatellite0=Astra,http://a\r\n"), std::string::npos);
    EXPECT_FALSE(store.unsaved());
}

TEST(SettingsStore, ARefusedDelayChangesNothingAndTellsNoOne)
{
    TempFolder dir;
    writeFile(dir / "trqedit.ini", kIni);
    SettingsStore store(dir / "trqedit.ini");
    Recorder heard;
    store.addListener(heard.listener());
    OptionSet o = store.options();
    // This change is valid by itself. It shares a set with a bad delay, so finding comPort still 1
    // below shows that a set is taken whole or not at all.
    o.comPort = 3;
    o.delayText = "2a";
    std::string error;
    EXPECT_FALSE(store.setOptions(o, &error));
    EXPECT_NE(error.find("2a"), std::string::npos);
    EXPECT_EQ(store.options().comPort, 1);
    EXPECT_TRUE(heard.parts.empty());
    EXPECT_FALSE(store.unsaved());
    EXPECT_EQ(readFile(dir / "trqedit.ini"), kIni);
}

TEST(SettingsStore, ListenersHearWhatChangedAndOnlyWhenItChanged)
{
    TempFolder dir;
    writeFile(dir / "trqedit.ini", kIni);
    SettingsStore store(dir / "trqedit.ini");
    Recorder first;
    Recorder second;
    store.addListener(first.listener());
    const int id = store.addListener(second.listener());

    OptionSet o = store.options();
    ASSERT_TRUE(store.setOptions(o)); // the same values: nothing to tell
    o.autoShowTransponderChannels = true;
    ASSERT_TRUE(store.setOptions(o));
    // Handing back the current placement must stay silent; only the next call, with other numbers,
    // may add a Placement entry.
    store.setPlacement(store.placement());
    store.setPlacement({1, 2, 700, 600});
    RecentFiles recent = store.recentFiles();
    store.setRecentFiles(recent);
    recent.add("/c.bin");
    // Removed between the placement change and the recent files change, so the second recorder
    // ends with two parts while the first goes on to five.
    store.removeListener(id);
    store.setRecentFiles(recent);
    trq::config::LyngsatSatelliteList list = store.lyngsatSatellites();
    ASSERT_TRUE(list.add("Thor", "http://t"));
    ASSERT_TRUE(store.setLyngsatSatellites(list));
    ASSERT_TRUE(
        store.changeExportChoices([](trq::config::Profile& p) { p.writeBool("TextExport", "Sid", true); }));

    // One entry per real change, in call order. The three calls that passed equal values for
    // options, placement and recent files left no trace.
    EXPECT_EQ(first.parts, (std::vector<SettingsPart>{
                               SettingsPart::Options, SettingsPart::Placement, SettingsPart::RecentFiles,
                               SettingsPart::LyngsatSatellites, SettingsPart::ExportChoices}));
    EXPECT_EQ(second.parts, (std::vector<SettingsPart>{SettingsPart::Options, SettingsPart::Placement}));
    EXPECT_EQ(store.lyngsatSatellites().count(), 2);
    EXPECT_FALSE(store.lyngsatSatellites().ticked(1)); // the store keeps no ticks
    // The fallback is false, so true can come only from the value written in the callback.
    EXPECT_TRUE(store.contents().readBool("TextExport", "Sid", false));
}

TEST(SettingsStore, PlacementAndRecentFilesWaitForSaveAndAnUnchangedFileIsNotWritten)
{
    TempFolder dir;
    writeFile(dir / "trqedit.ini", kIni);
    SettingsStore store(dir / "trqedit.ini");
    // Setting equal values must not mark the store as unsaved, or closing an untouched session
    // would rewrite the file.
    store.setPlacement(store.placement());
    store.setRecentFiles(store.recentFiles());
    EXPECT_FALSE(store.unsaved());
    struct stat before {};
    ASSERT_EQ(::stat((dir / "trqedit.ini").c_str(), &before), 0);

    RecentFiles recent = store.recentFiles();
    recent.add("/c.bin");
    store.setRecentFiles(recent);
    store.setPlacement({1, 2, 700, 600});
    EXPECT_TRUE(store.unsaved());
    // The changes are pending in memory, and the file still has its first bytes.
    EXPECT_EQ(readFile(dir / "trqedit.ini"), kIni);
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.unsaved());
    const trq::config::Profile saved = trq::config::Profile::fromFile(dir / "trqedit.ini");
    // The added path goes on top and the two loaded ones keep their order below it.
    EXPECT_EQ(trq::config::loadRecentFiles(saved).entries(),
              (std::vector<std::string>{"/c.bin", "/a.bin", "/b.bin"}));
    EXPECT_EQ(trq::config::loadWindowPlacement(saved), (WindowPlacement{1, 2, 700, 600}));
    EXPECT_EQ(saved.readString("Plugin", "x"), "1");
    // Saved once: a second save writes nothing (a new file would have a new inode).
    struct stat first {};
    ASSERT_EQ(::stat((dir / "trqedit.ini").c_str(), &first), 0);
    ASSERT_TRUE(store.save());
    struct stat second {};
    ASSERT_EQ(::stat((dir / "trqedit.ini").c_str(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino);
    EXPECT_NE(before.st_ino, first.st_ino); // written through the safe writer: a new file renamed over
}

TEST(SettingsStore, AFileThatCouldNotBeReadIsNeverOverwritten)
{
    TempFolder dir;
    // A folder where the file should be: it cannot be read as a file.
    std::filesystem::create_directory(dir / "trqedit.ini");
    // A file inside lets the end of the test see whether the folder was emptied or replaced.
    writeFile(dir / "trqedit.ini" / "inside", "x");
    SettingsStore store(dir / "trqedit.ini");
    OptionSet o = store.options();
    o.showWarnings = false;
    std::string error;
    EXPECT_FALSE(store.setOptions(o, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(store.options().showWarnings); // the option set in use changes all the same
    EXPECT_TRUE(std::filesystem::is_directory(dir / "trqedit.ini"));
    EXPECT_EQ(readFile(dir / "trqedit.ini" / "inside"), "x");
    // The refusal lasts: a later save() must fail too and leave the folder alone.
    EXPECT_FALSE(store.save());
}

TEST(SettingsStore, InMemorySettingsTakeChangesAndWriteNothing)
{
    // No path is given, so save() has nowhere to write and still reports success.
    SettingsStore store;
    OptionSet o;
    o.hexTransportStreamId = true;
    EXPECT_TRUE(store.setOptions(o));
    EXPECT_TRUE(store.options().hexTransportStreamId);
    EXPECT_TRUE(store.save());
}

} // namespace
