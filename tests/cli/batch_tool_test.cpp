// SPDX-License-Identifier: GPL-3.0-or-later
// Runs `trq batch` as a process: exit codes, error lines on stderr, message
// lines on stdout, and a script that edits and saves followed by a reload.

#include "run_trq.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trq {
namespace {

namespace fs = std::filesystem;
using namespace trq::test;

class BatchTool : public ::testing::Test {
protected:
    // Runs the script from a file, or from standard input when `viaStdin`.
    RunResult runBatch(const std::string& script, bool viaStdin = false) const
    {
        const fs::path file = dir_ / "script.txt";
        writeFile(file, script);
        std::string cmd = "cd " + shellQuote(dir_.string()) + " && " + trqCommand() + " batch";
        cmd += viaStdin ? " - <" + shellQuote(file.string()) : " " + shellQuote(file.string());
        return runShell(cmd, dir_);
    }

    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(BatchTool, EditSaveAndReloadShowsTheChange)
{
    RunResult r =
        runBatch("new\n"
                 "view transponders\n"
                 "insert 11778 V 27500 3/4 1 318 HotBird\n"
                 "view channels\n"
                 "edit-channel 1 EName=\"Česká 1\" ESid=28106 ETp=1 cEcmMode=3 \"cCaId=0B00 -Conax\"\n"
                 "select 1\n"
                 "set pin on\n"
                 "save edited.bin --date 2024-05-06\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(fs::file_size(dir_ / "edited.bin"), 32768u);

    r = runBatch("open edited.bin\ndump\n", true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json d = nlohmann::json::parse(r.out);
    ASSERT_EQ(d["channels"].size(), 1u);
    const auto& ch = d["channels"][0];
    EXPECT_EQ(ch["name"], "Česká 1");
    EXPECT_EQ(ch["sid"], 28106);
    EXPECT_EQ(ch["pin"], true);
    EXPECT_EQ(ch["ecm_mode"], 3);
    EXPECT_EQ(ch["ecm_field"], 0x0B00);
    EXPECT_EQ(d["transponders"][0]["frequency"], "11778,00");
    EXPECT_EQ(d["view"], "channels");
    EXPECT_EQ(d["focused"], 1);
}

TEST_F(BatchTool, MessagesDoNotStopTheScript)
{
    const RunResult r = runBatch("new\nfind nothing\nedit-channel 1 ESid=abc\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("message: Search text not found!!!\nmessage: Wrong value!!!\n{", 0), 0u) << r.out;
}

TEST_F(BatchTool, FirstErrorStopsWithItsLineNumber)
{
    const RunResult r = runBatch("new\n# a comment\n\nview sideways\ndump\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "line 4: usage: view channels|transponders\n");
    EXPECT_TRUE(r.out.empty());
}

TEST_F(BatchTool, MissingScriptIsRefused)
{
    const int status = std::system((trqCommand() + " batch /nonexistent/script.txt 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A script that cannot be read to its end is an error, not a success with
// the rest skipped.
TEST_F(BatchTool, UnreadableScriptIsAnError)
{
    const int status =
        std::system((trqCommand() + " batch " + shellQuote(dir_.string()) + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);

    const RunResult r = runBatch("new\n" + std::string((1 << 20) + 1, 'x') + "\ndump\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2: longer than"), std::string::npos) << r.err.substr(0, 200);
    EXPECT_TRUE(r.out.empty());
}

// Files a save must not replace: a read-only image, a FIFO, a link to nothing.
// Each is refused and left as it was.
TEST_F(BatchTool, SaveRefusesTargetsItMayNotReplace)
{
    const fs::path readOnly = dir_ / "read-only.bin";
    std::ofstream(readOnly) << "old";
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path dangling = dir_ / "dangling.bin";
    fs::create_symlink(dir_ / "missing.bin", dangling);

    for (const fs::path& target : {readOnly, fifo, dangling}) {
        const RunResult r = runBatch("new\nsave " + target.string() + "\n");
        EXPECT_EQ(r.exitCode, 2) << target;
        EXPECT_NE(r.err.find("line 2: cannot write"), std::string::npos) << r.err;
    }
    EXPECT_EQ(readFile(readOnly), "old");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_FALSE(fs::exists(dir_ / "missing.bin"));
}

} // namespace
} // namespace trq
