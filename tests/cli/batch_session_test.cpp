// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts run in-process through the batch session: one table of cases per
// command family, each checked through the session's output and the document.

#include "cli/batch_session.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace trq::cli {
namespace {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

Outcome runScript(const std::string& script)
{
    std::ostringstream out, err;
    BatchSession session(out);
    std::istringstream in(script);
    const int rc = session.run(in, err);
    return {rc, out.str(), err.str()};
}

// The JSON printed by the last "dump" of a script's output.
nlohmann::json lastDump(const std::string& out)
{
    // A dump is found by its first key at the start of a line. The match begins at the newline
    // before the brace, so one is added to skip it; a dump at the very start of the output has no
    // such newline and falls back to position 0.
    std::size_t start = out.rfind("\n{\n  \"base_channel_block\"");
    start = start == std::string::npos ? 0 : start + 1;
    // Nested objects are indented, so a brace alone at the start of a line closes the whole dump.
    // With start 0 and the match at 50, the brace is at 51 and 52 characters are taken. Without a
    // match the rest of the text is the dump, which happens when a caller has cut off the final
    // newline.
    const std::size_t end = out.find("\n}\n", start);
    return nlohmann::json::parse(end == std::string::npos ? out.substr(start)
                                                          : out.substr(start, end + 2 - start));
}

// Two transponders and four channels:
//   1 ARD (HotBird tp 1, TV), 2 Radio1 (radio, tp 2 Astra), 3 empty, 4 NoTp (key without row), 5 Dup (= slot
//   1)
const char* const kSetup = R"(new
view transponders
insert 11778 H 27500 3/4 1 318 HotBird
insert 12000 V 22000 5/6 2 318 Astra
view channels
edit-channel 1 EName=ARD ESid=100 ETp=1
edit-channel 2 EName=Radio1 ESid=200 ETp=2 EType=Radio
edit-channel 4 EName=NoTp ESid=300 ETp=0
edit-channel 5 EName=Dup ESid=100 ETp=1
)";

// Lists slot numbers in dump order. Empty slots have no entry in the dump, so they show up as gaps
// in the numbers.
std::vector<int> slots(const nlohmann::json& dump)
{
    std::vector<int> out;
    for (const auto& ch : dump["channels"])
        out.push_back(ch["slot"].get<int>());
    return out;
}

TEST(BatchSession, SelectByFamily)
{
    struct Case {
        const char* command;
        std::vector<int> selected;
    };
    // Slot 4 has a channel but no transponder, so it passes the tv filter and fails the satellite
    // ones. Slots 1 and 5 share SID 100 and transponder 1, which makes them duplicates. Empty slot
    // 3 is in no expected list, not even for filters on a default value such as pin off.
    const Case cases[] = {
        {"select-by tv", {1, 4, 5}},
        {"select-by radio", {2}},
        {"select-by radio-tv", {1, 2, 4, 5}},
        {"select-by diseqc A", {1, 2, 4, 5}},
        {"select-by diseqc B", {}},
        {"select-by sat hotbird", {1, 5}},
        {"select-by sat astra", {2}},
        {"select-by sat other", {}},
        {"select-by pin off", {1, 2, 4, 5}},
        {"select-by active on", {1, 2, 4, 5}},
        {"select-by lock on", {}},
        {"select-by avpid auto", {1, 2, 4, 5}},
        {"select-by ecm 0", {1, 2, 4, 5}},
        {"select-by without-tp", {4}},
        {"select-by duplicated", {1, 5}},
    };
    for (const Case& c : cases) {
        const Outcome o = runScript(std::string(kSetup) + c.command + "\ndump\n");
        ASSERT_EQ(o.exitCode, 0) << c.command << ": " << o.err;
        EXPECT_EQ(lastDump(o.out)["selected"].get<std::vector<int>>(), c.selected) << c.command;
    }
}

TEST(BatchSession, SetFamilyAndUndo)
{
    struct Case {
        const char* command;
        const char* field;
        nlohmann::json value;
    };
    // Each value must differ from what the setup leaves in a channel, because the loop also checks
    // that the unselected slot 4 does not hold it.
    const Case cases[] = {
        {"set active off", "active", false},
        {"set locked on", "locked", true},
        {"set pin on", "pin", true},
        {"set ecm 1", "ecm_mode", 1},
        {"set ecm 2", "ecm_mode", 2},
        {"set ca viaccess", "ecm_field", 0x0500},
        {"set ca nagraVision", "ecm_field", 0x1800},
        {"set diseqc D", "diseqc", "D"},
    };
    for (const Case& c : cases) {
        const Outcome o =
            runScript(std::string(kSetup) + "select 1,2\n" + c.command + "\ndump\nundo\ndump\n");
        ASSERT_EQ(o.exitCode, 0) << c.command << ": " << o.err;
        // The output holds two dumps, one before the undo and one after. Cutting at the newline
        // before the second leaves the first as the last dump of the shortened text, without its
        // final newline.
        const std::size_t second = o.out.rfind("\n{\n  \"base_channel_block\"");
        const nlohmann::json changed = lastDump(o.out.substr(0, second));
        const nlohmann::json undone = lastDump(o.out);
        EXPECT_EQ(changed["channels"][0][c.field], c.value) << c.command;
        EXPECT_EQ(changed["channels"][1][c.field], c.value) << c.command;
        // Index 2 is slot 4, not slot 3, because the empty slot has no entry.
        EXPECT_NE(changed["channels"][2][c.field], c.value) << c.command << ": slot 4 was not selected";
        // Comparing all channels with a run of the setup alone shows that one undo restores both
        // edited channels and leaves no other dumped field changed.
        EXPECT_EQ(undone["channels"], lastDump(runScript(std::string(kSetup) + "dump\n").out)["channels"])
            << c.command;
    }
}

TEST(BatchSession, SwapDiseqcAndSelectTp)
{
    // Before the swap slot 2 is on B and the others on A. The swap gives B, A, B, B for slots 1,
    // 2, 4 and 5, so it works on the whole list although just slot 2 is selected.
    Outcome o = runScript(std::string(kSetup) + "select 2\nset diseqc B\nswap-diseqc A B\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::vector<std::string> inputs;
    const nlohmann::json dump = lastDump(o.out);
    for (const auto& ch : dump["channels"])
        inputs.push_back(ch["diseqc"]);
    EXPECT_EQ(inputs, (std::vector<std::string>{"B", "A", "B", "B"}));

    // The setup ends in the channel view, where select-tp is refused, so the view is switched
    // first. Astra selects row 2, and inverting that among two rows leaves row 1, which is what
    // the last dump shows.
    o = runScript(std::string(kSetup) + "view transponders\nselect-tp astra\ndump\nselect-tp invert\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(lastDump(o.out)["selected"].get<std::vector<int>>(), std::vector<int>{1});
    EXPECT_EQ(lastDump(o.out)["view"], "transponders");
}

TEST(BatchSession, EditorsWithMessagesAndRefusals)
{
    // A value that cannot be read prints a message and lets the script go on; the SID then reads 0
    // instead of keeping its old 100. With hex input switched on, 1A is read as 26.
    Outcome o = runScript(std::string(kSetup) +
                          "edit-channel 1 ESid=XYZ\nhex sid on\nedit-channel 2 ESid=1A\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_NE(o.out.find("message: Wrong value!!!\n"), std::string::npos);
    nlohmann::json d = lastDump(o.out);
    EXPECT_EQ(d["channels"][0]["sid"], 0);
    EXPECT_EQ(d["channels"][1]["sid"], 0x1A);

    // No change of view is needed here: edit-tp reaches row 2 while the channel view is active.
    o = runScript(std::string(kSetup) + "edit-tp 2 eTid=7 cSat=Other\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    d = lastDump(o.out);
    EXPECT_EQ(d["transponders"][1]["tid"], 7);
    EXPECT_EQ(d["transponders"][1]["satellite"], 255);

    o = runScript(std::string(kSetup) + "edit-tp 1 eFreq=1070,00\n");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.err, "line 10: the transponder editor refuses eFreq\n");

    o = runScript(std::string(kSetup) + "edit-channel 1 EEcm=5\n");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find("line 10: EEcm is disabled"), std::string::npos);
}

TEST(BatchSession, PanelTexts)
{
    // The three panels show a channel with a transponder, a channel without one, and an empty
    // slot. Hex display is switched on for the TID alone, so the NID stays decimal as 318 while
    // the TID becomes 0001.
    const Outcome o = runScript(
        std::string(kSetup) + "hex tid on\nfocus 1\nchannels-on-tp\npanel\nfocus 4\npanel\nfocus 3\npanel\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    std::vector<nlohmann::json> panels;
    std::size_t pos = 0;
    // The closing quote in the pattern keeps it from matching a dump's channels key. Moving on to
    // the end of each panel makes the next search find the following one.
    while ((pos = o.out.find("{\n  \"channel\"", pos)) != std::string::npos) {
        const std::size_t end = o.out.find("\n}\n", pos);
        panels.push_back(nlohmann::json::parse(o.out.substr(pos, end + 2 - pos)));
        pos = end;
    }
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0]["channel"]["ChName"], "1 - ARD");
    EXPECT_EQ(panels[0]["channel"]["ChTp"], "1");
    EXPECT_EQ(panels[0]["channel"]["NoTp"], "NID: 318\nTID: 0001");
    EXPECT_EQ(panels[0]["transponder"]["TpTid"], "0001");
    EXPECT_EQ(panels[0]["transponder"]["TpName"], "Transponder 1");
    EXPECT_EQ(panels[0]["channels_on_tp"], nlohmann::json({"1 - ARD", "5 - Dup"}));
    EXPECT_EQ(panels[1]["channel"]["ChTp"], "None");
    EXPECT_EQ(panels[1]["transponder"]["TpFreq"], "_");
    EXPECT_EQ(panels[2]["channel"]["ChName"], "3");
    EXPECT_EQ(panels[2]["channel"]["ChType"], "_");
}

TEST(BatchSession, FindMessagesAndStructuralCommands)
{
    // The search ignores case, so radio focuses Radio1 in slot 2. There is no second match for
    // find-next and none for zzz, hence two messages.
    Outcome o = runScript(std::string(kSetup) + "find radio\ndump\nfind-next\nfind zzz\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(lastDump(o.out)["focused"], 2);
    const std::string notFound = "message: Search text not found!!!\n";
    std::size_t count = 0;
    for (std::size_t p = o.out.find(notFound); p != std::string::npos; p = o.out.find(notFound, p + 1))
        ++count;
    EXPECT_EQ(count, 2u);

    // Paste inserts: a copy in slot 3 pushes the channels in 4 and 5 to 5 and 6. After the undo,
    // moving slot 1 to 9 closes the gap it leaves, so 2, 4 and 5 become 1, 3 and 4.
    o = runScript(std::string(kSetup) +
                  "select 1\ncopy\nfocus 3\npaste\ndump\nundo\nselect 1\nmove 9\ndump\n");
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const std::size_t second = o.out.rfind("\n{\n  \"base_channel_block\"");
    EXPECT_EQ(slots(lastDump(o.out.substr(0, second))), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(slots(lastDump(o.out)), (std::vector<int>{1, 3, 4, 9}));
}

TEST(BatchSession, ErrorsStopAtTheirLine)
{
    struct Case {
        const char* script;
        const char* err;
    };
    // Line numbers count comments and blank lines, so an error matches what an editor shows. A
    // byte order mark and CR LF line ends must not become part of a command word.
    const Case cases[] = {
        {"new\nbogus\ndump\n", "line 2: unknown command \"bogus\"\n"},
        {"\xEF\xBB\xBFnew\r\nview\r\n", "line 2: usage: view channels|transponders\n"}, // BOM, CR LF
        {"# comment\n\nselect 0\n", "line 3: bad item list \"0\" (use all, none or items like 1,3,5-9)\n"},
        {"select-tp all\n", "line 1: select-tp works in the transponder view (use: view transponders)\n"},
        {"view transponders\nset pin on\n", "line 2: set works in the channel view (use: view channels)\n"},
        {"open /nonexistent/x.bin\n", "line 1: cannot open /nonexistent/x.bin as a settings image\n"},
        {"set pin maybe\n", "line 1: usage: set pin on|off\n"},
        {"swap-diseqc A A\n", "line 1: swap-diseqc needs two different inputs\n"},
        {"save\n", "line 1: usage: save PATH [--date YYYY-MM-DD]\n"},
        {"new\nview transponders\ninsert 11778 H 27500 3/4 1 318 HotBird\nedit-tp 1 freq=11000\n",
         "line 4: unknown transponder field \"freq\"; the fields are: eFreq cPol cSr cFec eTid eNid cSat\n"},
        {"new\nedit-channel 1 Name=ARD\n", "line 2: unknown channel field \"Name\"; the fields are: EName "
                                           "ESid EType cEcmMode EEcm cCaId cDiseqc "
                                           "ETp EActive ELock EPin chAVPid eApid eVpid ePcr\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = runScript(c.script);
        EXPECT_EQ(o.exitCode, 2) << c.script;
        EXPECT_EQ(o.err, c.err) << c.script;
        // The first script has a dump after its bad command, so a session that carried on would
        // print this key.
        EXPECT_EQ(o.out.find("base_channel_block"), std::string::npos) << "no command after the error ran";
    }
}

// Files are checked before they are read: a FIFO or a device never blocks
// or feeds endless data, and a file larger than a clipboard text can be is
// refused without reading it.
TEST(BatchSession, ReadsOnlyRegularFilesOfAPlausibleSize)
{
    // The process id keeps test runs going on at the same time in separate folders. A folder left
    // by an earlier process with the same id is removed first.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("trq_batch_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path big = dir / "big.txt";
    std::ofstream(big).close();
    std::filesystem::resize_file(big, kMaxClipboardFileSize + 1); // sparse

    struct Case {
        std::string script;
        std::string err;
    };
    // Nothing writes to the FIFO, so a session that simply opened it for reading would hang here.
    // The clipboard command passes on the reason, while open gives the same general line as for a
    // file that does not exist.
    const Case cases[] = {
        {"clipboard-set /dev/zero\n", "line 1: cannot read /dev/zero: Not a regular file\n"},
        {"clipboard-set " + fifo.string() + "\n",
         "line 1: cannot read " + fifo.string() + ": Not a regular file\n"},
        {"clipboard-set " + big.string() + "\n",
         "line 1: cannot read " + big.string() + ": File too large\n"},
        {"open " + fifo.string() + "\n", "line 1: cannot open " + fifo.string() + " as a settings image\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = runScript(c.script);
        EXPECT_EQ(o.exitCode, 2) << c.script;
        EXPECT_EQ(o.err, c.err) << c.script;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace trq::cli
