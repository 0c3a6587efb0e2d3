// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built trq tool on images made in a temporary folder.

#include "../document/image_fixture.h"
#include "document/image_writer.h"
#include "image/layout.h"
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
#include <vector>

namespace trq {
namespace {

namespace fs = std::filesystem;
using namespace trq::test;

// Runs the trq tool as a separate process and judges it by its exit code, its printed text and the
// bytes left on disk. Test images are built in memory and written to a temporary folder, where
// commands dump, resave, check or repair them. Exit code 2 stands for refused input or arguments,
// and 1 for a target that cannot be written or a check that found damage. Tests that need pipes or
// a size limit build a shell command themselves instead of using the fixture's run method.
class TrqTool : public ::testing::Test {
protected:
    RunResult run(const std::vector<std::string>& args) const { return runTrq(args, dir_); }

    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // the tool can read it.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    // Forms the name without creating anything, so it also serves for files that must not exist.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // An image with two channels (one named in windows-1250), two
    // transponders with the same key, and a group that has a channel numbered 0.
    std::string sampleImage() const
    {
        test::ImageFixture image;
        Channel radio;
        radio.setNumber(5);
        radio.setName("\xA3\xF3\x64\x9F"); // "Łódź"
        radio.setSid(0x1234);
        // The same NID and TID as both transponder records below, so the channel's key matches two
        // rows.
        radio.setKey(makeNidTidKey(1, 2));
        radio.setRadio(true);
        image.channelGroup(2, 40, {radio.getRecord(), test::channelRecord(12, "TV")});
        // Number 0 is not a valid channel number. The dump leaves this channel out and reports a
        // read error instead.
        image.channelGroup(3, 56, {test::channelRecord(0, "Zero")});
        // The second record repeats the key with another frequency, whose hex digits read as
        // decimal: 01177850 is 11778,50.
        image.transponderTable(1, 16,
                               {test::transponderRecord(1, 2), test::transponderRecord(1, 2, 0x01177850)});
        return write("sample.bin", image.bytes());
    }

    TempFolder folder_;
    // A reference into folder_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(TrqTool, DumpShowsChannelsTransponderSettingsAndMessages)
{
    const RunResult r = run({"dump", sampleImage()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);

    ASSERT_EQ(j["channels"].size(), 2u);
    // The slot comes from the channel's own number, 5, not from its place in the group.
    const auto& ch = j["channels"][0];
    EXPECT_EQ(ch["slot"], 5);
    EXPECT_EQ(ch["name"], "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    EXPECT_EQ(ch["sid"], 0x1234);
    EXPECT_EQ(ch["nid"], 1);
    EXPECT_EQ(ch["tid"], 2);
    EXPECT_EQ(ch["type"], 2);
    // The record is shown as hex, two digits a byte. It starts with NID 0001, TID 0002 and SID
    // 1234, high byte first. The name takes two bytes a character, so the windows-1250 code A3
    // appears as 00A3.
    EXPECT_EQ(ch["record"], "000100021234010005000000"
                            "00A300F30064009F"
                            "00000000000000000000"
                            "02008000");
    EXPECT_EQ(j["channels"][1]["slot"], 12);

    ASSERT_EQ(j["transponders"].size(), 2u);
    EXPECT_EQ(j["transponders"][1]["row"], 2);
    EXPECT_EQ(j["transponders"][1]["duplicate"], true);
    // 34 hex digits make a record of 17 bytes.
    EXPECT_EQ(j["transponders"][0]["record"].get<std::string>().size(), 34u);
    // The numbers shown as texts come as JSON numbers too.
    EXPECT_EQ(j["transponders"][1]["frequency"], "11778,50");
    // The text is in MHz with a decimal comma, so 11778,50 becomes 11778500 kHz.
    EXPECT_EQ(j["transponders"][1]["frequency_khz"], 11778500);
    EXPECT_EQ(j["transponders"][0]["frequency_khz"], 11700000);
    EXPECT_EQ(j["transponders"][0]["symbol_rate_sps"],
              std::stoi(j["transponders"][0]["symbol_rate"].get<std::string>()) * 1000);

    EXPECT_EQ(j["base_channel_block"].get<std::string>().size(), 264u);
    // The fixture leaves block 0 blank and has no settings table: window defaults.
    const auto& s = j["settings"];
    EXPECT_EQ(s["remodulator_mhz"], 567);
    EXPECT_EQ(s["time_zone"], 2);
    EXPECT_EQ(s["last_channel"], "1");
    EXPECT_EQ(s["last_channel_number"], 1);
    // A text that is no number has none.
    EXPECT_EQ(s["base_channel"]["frequency"], "FFFFFF");
    // Null keeps a script that reads the JSON from taking unreadable digits for a frequency of 0.
    EXPECT_TRUE(s["base_channel"]["frequency_mhz"].is_null());
    EXPECT_EQ(s["screen_format"], "4:3");
    EXPECT_EQ(s["panel_lock"], false);
    EXPECT_EQ(s["menu_lang"], "ENG");
    EXPECT_EQ(s["subtitle_lang"], "XXX");
    EXPECT_EQ(s["eline"], 5);
    EXPECT_EQ(s["pin_mode"], "Never");

    // This comes from the channel numbered 0 in the sample image.
    EXPECT_EQ(j["messages"], nlohmann::json::array({"Channel read ERROR!!!"}));
}

// A refused file is named on the same line as the refusal, with the reason,
// so that a loop over many files can tell which one failed and why.
TEST_F(TrqTool, WrongFilesAreRefusedWithExitCode2)
{
    const std::vector<std::uint8_t> shortFile(100, 0x11);
    // Only one signature byte is changed, so the file has the right size and must fail on the
    // signature alone.
    auto badSignature = test::ImageFixture().bytes();
    badSignature[kSignatureOffset] = 'X';
    const std::string shortPath = write("short.bin", shortFile);
    // One byte too many is enough. The zero bytes hold no signature either, so the expected
    // message also shows that the size is judged first.
    const std::string longPath = write("long.bin", std::vector<std::uint8_t>(kImageSize + 1, 0));
    const std::string signaturePath = write("sig.bin", badSignature);
    const std::string missing = path("missing.bin");
    const std::string shortLine = "Wrong file!!! " + shortPath + ": wrong size: 100 bytes instead of 32768\n";
    const std::string longLine = "Wrong file!!! " + longPath + ": wrong size: more than 32768 bytes\n";
    const std::string signatureLine =
        "Wrong file!!! " + signaturePath + ": no settings image signature (\"4G\" at offset 268)\n";

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"dump", shortPath}, shortLine},
        {{"dump", signaturePath}, signatureLine},
        {{"dump", missing}, "Wrong file!!! " + missing + ": No such file or directory\n"},
        {{"resave", longPath, path("out.bin")}, longLine},
        {{"resave", signaturePath, path("out.bin")}, signatureLine},
        {{"checksum", shortPath}, shortLine},
        {{"checksum", longPath}, longLine},
        {{"checksum", missing}, "Wrong file!!! " + missing + ": No such file or directory\n"},
        {{"check", shortPath}, shortLine},
        {{"check", dir_.string()}, "Wrong file!!! " + dir_.string() + ": Not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const RunResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
    // Both resave cases name this output; a refused input must not leave an empty or partial file
    // behind.
    EXPECT_FALSE(fs::exists(path("out.bin")));
    // The checksum command writes into the file it is given, so a refusal must leave that file's
    // bytes alone.
    EXPECT_EQ(readFile(shortPath), std::string(shortFile.begin(), shortFile.end()));
}

TEST_F(TrqTool, CheckFindsAFlippedByteAndChecksumRepairsIt)
{
    const std::string image = path("new.bin");
    ASSERT_EQ(run({"new", image, "--date", "2024-05-06"}).exitCode, 0);
    ASSERT_EQ(run({"check", image}).exitCode, 0);

    // Opening for both reading and writing keeps the existing contents; an output stream alone
    // would cut the file to nothing.
    std::fstream f(image, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(blockOffset(2) + 10));
    f.put('\x5A');
    f.close();

    const RunResult bad = run({"check", image});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("2"), std::string::npos) << bad.out; // names block 2

    const RunResult fix = run({"checksum", image});
    EXPECT_EQ(fix.exitCode, 0);
    EXPECT_EQ(fix.out, "CRC calculated.\n");
    EXPECT_EQ(run({"check", image}).exitCode, 0);
    // The repair recalculates the CRC over the block as it is now. It does not bring back the byte
    // that was overwritten.
    EXPECT_EQ(readFile(image)[blockOffset(2) + 10], '\x5A');
}

TEST_F(TrqTool, ChecksumRefusesAReadOnlyFile)
{
    auto bytes = test::ImageFixture().bytes();
    bytes[blockOffset(3)] = 0x00; // a wrong CRC the command would repair
    const std::string path = write("ro.bin", bytes);
    fs::permissions(path, fs::perms::owner_read);
    const RunResult r = run({"checksum", path});
    // A read-only file counts as refused input here and gives 2, whereas resave and new give 1 for
    // a target they cannot write.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "Wrong file!!! " + path + ": The file is read-only\n");
    EXPECT_EQ(readFile(path), std::string(bytes.begin(), bytes.end()));
}

TEST_F(TrqTool, ResaveOfAResavedImageIsByteIdentical)
{
    const std::string once = path("once.bin");
    const std::string twice = path("twice.bin");
    // The first resave may lay the hand-built image out differently, so the comparison is between
    // the first and second result. The fixed date keeps the day of the run out of the bytes.
    ASSERT_EQ(run({"resave", sampleImage(), once, "--date", "2023-01-02"}).exitCode, 0);
    ASSERT_EQ(run({"resave", once, twice, "--date", "2023-01-02"}).exitCode, 0);
    EXPECT_EQ(readFile(once), readFile(twice));
    EXPECT_EQ(readFile(once).size(), kImageSize);
    EXPECT_EQ(run({"check", once}).exitCode, 0);

    // The option is on by default: the base channel is stored as 13456 MHz.
    const auto j = nlohmann::json::parse(run({"dump", once}).out);
    EXPECT_EQ(j["settings"]["base_channel"]["frequency"], "13456");
    // Without the option the base channel is written as it was read. It already holds 13456 from
    // the first resave, so the bytes stay the same.
    ASSERT_EQ(run({"resave", once, twice, "--no-save-invalid", "--date", "2023-01-02"}).exitCode, 0);
    EXPECT_EQ(readFile(once), readFile(twice));
}

TEST_F(TrqTool, NewWritesTheEmptyDocumentAndRefusesABadDate)
{
    const std::string image = path("empty.bin");
    const RunResult r = run({"new", image, "--date", "2024-02-29", "--no-save-invalid"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Document doc;
    ImageBuffer expected;
    // Builds the expected bytes with the library's own writer, using the same date and option as
    // the command. No value means no error.
    ASSERT_FALSE(buildSettingsImage(doc, expected, {ImageDate{2024, 2, 29}, false}).has_value());
    EXPECT_EQ(readFile(image), std::string(expected.begin(), expected.end()));
    const auto base = nlohmann::json::parse(run({"dump", image}).out)["settings"]["base_channel"];
    // With the option off the file keeps the document's own default frequency, not 13456.
    EXPECT_EQ(base["frequency"], "10892");
    EXPECT_EQ(base["frequency_mhz"], 10892);
    EXPECT_EQ(base["symbol_rate"], "27500");
    EXPECT_EQ(base["symbol_rate_ksps"], 27500);
    EXPECT_EQ(base["lnb_low_mhz"], 9750);
    EXPECT_EQ(base["lnb_high_mhz"], 10600);

    // 2024 is a leap year and 2023 is not, so this date does not exist. It must be refused before
    // the file is created.
    EXPECT_EQ(run({"new", path("bad.bin"), "--date", "2023-02-29"}).exitCode, 2);
    EXPECT_FALSE(fs::exists(path("bad.bin")));
}

// Every command that writes follows one rule: a read-only file, a FIFO, a
// device or a link to nothing is refused and left as it was.
TEST_F(TrqTool, WritersRefuseTargetsTheyMayNotReplace)
{
    const std::string image = sampleImage();
    const std::string readOnly = write("read-only.bin", std::vector<std::uint8_t>(3, 'x'));
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink("/dev/null", path("to-null"));
    fs::create_symlink(path("missing.bin"), path("dangling"));

    // Two commands on four targets make eight runs. The sample image is valid, so each failure can
    // come from the target alone.
    for (const std::string& target : {readOnly, fifo, path("to-null"), path("dangling")}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"resave", image, target}, std::vector<std::string>{"new", target}}) {
            const RunResult r = run(args);
            EXPECT_EQ(r.exitCode, 1) << args[0] << " " << target;
            EXPECT_NE(r.err.find("Cannot write " + target + ": "), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(readFile(readOnly), "xxx");
    EXPECT_TRUE(fs::is_fifo(fifo));
    // A writer that renames a finished file over its target would turn the device or the link into
    // a regular file; this check and the next would notice.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(path("dangling")));
    // Writing through the link would have created the file it points to.
    EXPECT_FALSE(fs::exists(path("missing.bin")));
}

// A FIFO given as an image is refused at once instead of waiting for a writer.
TEST_F(TrqTool, ReadersRefuseAFifoWithoutWaiting)
{
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Nothing opens the other end of the FIFO, so a command that waited would hang the test
    // instead of failing it.
    for (const char* command : {"dump", "check", "checksum"}) {
        const RunResult r = run({command, fifo});
        EXPECT_EQ(r.exitCode, 2) << command;
        EXPECT_EQ(r.err, "Wrong file!!! " + fifo + ": Not a regular file\n") << command;
    }
    const RunResult r = run({"resave", fifo, path("out.bin")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(fs::exists(path("out.bin")));
}

// A checksum whose write fails (the file size limit, as a full disk would)
// names the system's reason instead of calling the file wrong.
TEST_F(TrqTool, ChecksumNamesTheReasonAWriteFailed)
{
    const std::string image = sampleImage();
    const std::string before = readFile(image);
    // The shell counts the limit in blocks: 16 blocks of 512 bytes are 8192, and even 1024-byte
    // blocks give 16384, less than the 32768 of an image. Going over the limit normally kills the
    // process with XFSZ; ignoring that signal, which the tool inherits, makes the write return an
    // error instead.
    const std::string cmd = "ulimit -f 16; trap '' XFSZ; " + trqCommand() + " checksum " + shellQuote(image) +
                            " 2>" + shellQuote(path("err.txt"));
    // Quoted twice: the paths for the inner shell, then the whole command for the shell that
    // std::system starts.
    const int status = std::system(("sh -c " + shellQuote(cmd)).c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(path("err.txt")), "Cannot write " + image + ": File too large\n");
    // The limit would have let the first part of the image through, so equal bytes show that no
    // partial write reached the file.
    EXPECT_EQ(readFile(image), before);
}

// "-" reads an image from standard input, and "-" or /dev/stdout writes one to
// standard output, so the commands work in pipes.
TEST_F(TrqTool, ImagesGoThroughPipes)
{
    const std::string trq = trqCommand();
    const std::string file = path("file.bin");
    ASSERT_EQ(run({"resave", sampleImage(), file, "--date", "2023-01-02"}).exitCode, 0);

    const std::string piped = path("piped.bin");
    // With pipefail a failure in any stage becomes the status of the whole pipeline, where
    // otherwise cat's would hide it; bash is named because sh may lack the option. The two stages
    // cover /dev/stdout and - as output. Resaving twice with one date gives the same bytes as
    // resaving once, so the result can be compared with the plain file.
    const std::string pipeline = "set -o pipefail; " + trq + " resave - /dev/stdout --date 2023-01-02 <" +
                                 shellQuote(sampleImage()) + " | " + trq +
                                 " resave - - --date 2023-01-02 | cat >" + shellQuote(piped);
    ASSERT_EQ(std::system(("bash -c " + shellQuote(pipeline)).c_str()), 0);
    EXPECT_EQ(readFile(piped), readFile(file));

    const std::string dumped = path("dump.json");
    ASSERT_EQ(
        std::system(("cat " + shellQuote(file) + " | " + trq + " dump - >" + shellQuote(dumped)).c_str()), 0);
    EXPECT_EQ(nlohmann::json::parse(readFile(dumped)), nlohmann::json::parse(run({"dump", file}).out));

    // Checksums of standard input go to standard output; the file is unchanged.
    auto damaged = readFile(file);
    damaged[blockOffset(2) + 10] = '\x5A';
    const std::string damagedPath =
        write("damaged.bin", std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
    const std::string repaired = path("repaired.bin");
    // The status is that of cat, the last stage; the size and the check that follow test what the
    // tool wrote.
    ASSERT_EQ(
        std::system(
            (trq + " checksum - <" + shellQuote(damagedPath) + " | cat >" + shellQuote(repaired)).c_str()),
        0);
    EXPECT_EQ(readFile(repaired).size(), kImageSize);
    EXPECT_EQ(run({"check", repaired}).exitCode, 0);
    // The input file still fails its check, which shows that the repair went to standard output
    // alone.
    EXPECT_EQ(run({"check", damagedPath}).exitCode, 1);

    // The tool is the last stage here, so its exit code is the one the shell returns. In the
    // message - stands where the file name would be.
    const std::string tooShort = "printf abc | " + trq + " check - 2>" + shellQuote(path("err.txt"));
    EXPECT_EQ(WEXITSTATUS(std::system(tooShort.c_str())), 2);
    EXPECT_EQ(readFile(path("err.txt")), "Wrong file!!! -: wrong size: 3 bytes instead of 32768\n");
}

TEST_F(TrqTool, AnUnknownCommandIsNamedWithTheValidOnes)
{
    const RunResult r = run({"nosuch", "x.bin"});
    EXPECT_EQ(r.exitCode, 2);
    // Only the first line is compared, so more help text may follow it.
    const std::string firstLine = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(firstLine.rfind("Unknown command \"nosuch\"; the commands are: ", 0), 0u) << r.err;
    for (const char* command : {"dump", "resave", "new", "checksum", "check", "batch", "language-template"})
        EXPECT_NE(firstLine.find(command), std::string::npos) << command;
    EXPECT_TRUE(r.out.empty());

    // Options before the command and a known command are left to the parser.
    EXPECT_EQ(run({"--version"}).exitCode, 0);
    EXPECT_EQ(run({"dump", "--help"}).exitCode, 0);
}

TEST_F(TrqTool, HelpShowsEachWriteFlagByItsOwnName)
{
    const RunResult r = run({"resave", "--help"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("{false}"), std::string::npos) << r.out;
    // The spaces on both sides make this match the whole name, so the --no-save-invalid entry
    // cannot satisfy it.
    EXPECT_NE(r.out.find("  --save-invalid "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  --no-save-invalid "), std::string::npos) << r.out;
}

} // namespace
} // namespace trq
