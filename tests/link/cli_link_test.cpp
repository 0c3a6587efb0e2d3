// SPDX-License-Identifier: GPL-3.0-or-later
// The trq read/write/verify/clear commands run as a program against the
// simulated receiver: exit codes, files and prompt cancellation.

#include "image/checksum.h"
#include "image/layout.h"
#include "link_harness.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs the built trq program as a child process against a simulated receiver and judges it from
// outside: exit code, standard error, files left behind and the receiver's EEPROM. The fixture
// gives the child a private TRQEDIT_HOME, and its trq() starts the program, polls until it ends
// and returns a TrqRun; a Harness supplies the serial device and the loader files. In these tests
// exit 0 is success, 1 is a session that failed, was interrupted or found a difference, and 2 is a
// request refused with the EEPROM unchanged.
extern "C" char** environ;

namespace trq::link::test {
namespace {

// What one run left behind. The defaults stand when the program could not be started, so that -1
// cannot be mistaken for one of its exit codes.
struct TrqRun {
    int exitCode = -1;
    std::string err;
    long long msAfterInterrupt = -1; // from SIGINT to the end of the program
};

class CliLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = std::filesystem::temp_directory_path() / ("trq_cli_link_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run starts. Tests that write their own trqedit.ini replace this one and therefore
        // repeat Delay=1.
        std::ofstream(home_ / "trqedit.ini") << "[RWopts]\nDelay=1\n";
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    // Runs trq with `args`; sends SIGINT as soon as `interruptWhen` holds.
    TrqRun trq(const std::vector<std::string>& args, const std::function<bool()>& interruptWhen = {})
    {
        const auto errFile = home_ / "stderr.txt";
        static std::string exe = std::string(TRQ_BINARY_DIR) + "/bin/trq";
        // posix_spawn wants mutable char pointers, so the arguments are copied. The copy is
        // complete before data() is taken, because a later push could move the strings.
        std::vector<std::string> copy = args;
        std::vector<char*> argv{exe.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The private folder goes in first and an inherited TRQEDIT_HOME is skipped, so the child
        // sees a single value. 13 is the length of the name with its equals sign.
        std::vector<std::string> envText{"TRQEDIT_HOME=" + home_.string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TRQEDIT_HOME=", 13) != 0)
                envText.emplace_back(*e);
        // Pointers are collected only once envText has stopped growing; a reallocation would leave
        // them dangling.
        std::vector<char*> envp;
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC empties the file at the start of each run, so r.err holds no text of an earlier
        // one.
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The input is opened anew for each run, so two runs in a row both read it from its first
        // byte.
        posix_spawn_file_actions_addopen(&actions, 0, stdinFrom_.c_str(), O_RDONLY, 0);
        if (!stdoutTo_.empty())
            posix_spawn_file_actions_addopen(&actions, 1, stdoutTo_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return {};
        // A session that does not end by itself is interrupted (after 150 s
        // at the latest, so that a fault cannot stall the suite).
        const auto t0 = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point interruptedAt{};
        int status = 0;
        bool interrupted = false;
        // waitpid returns 0 while the child is still running; WNOHANG leaves the loop free to test
        // the interrupt condition about every 5 ms.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (!interrupted && ((interruptWhen && interruptWhen()) ||
                                 std::chrono::steady_clock::now() - t0 > std::chrono::seconds(150))) {
                ::kill(pid, SIGINT);
                interrupted = true;
                interruptedAt = std::chrono::steady_clock::now();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        TrqRun r;
        // The time stays -1 for a run that ended by itself, so a test can tell whether a signal
        // was sent.
        if (interrupted)
            r.msAfterInterrupt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - interruptedAt)
                                     .count();
        // A program killed by a signal gives 128 plus the signal number, as in a shell: an
        // unhandled SIGINT (2) gives 130, which differs from the 1 expected of an orderly cancel.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        r.err = ss.str();
        return r;
    }

    std::filesystem::path home_;
    std::filesystem::path stdinFrom_ = "/dev/null"; // trq's standard input
    std::filesystem::path stdoutTo_;                // its standard output, when set
};

// One image travels the whole way: it is written, verified, read back and then compared with a
// receiver that differs by one bit, which is erased at last. Each step relies on the EEPROM left
// by the one before.
TEST_F(CliLinkTest, WriteVerifyReadAndExitCodes)
{
    HarnessOptions o;
    Harness h(o); // provides the simulated receiver and loader files
    const std::string dev = h.sim().slavePath();
    const std::string ldr = h.dir().string();
    const auto image = testImage(21);
    const auto src = h.writeFile("src.bin", image);

    TrqRun w = trq({"write", "--port", dev, "--loader-dir", ldr, src.string()});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_NE(w.err.find("Writting finished OK  Time: 0 min"), std::string::npos) << w.err;
    EXPECT_EQ(h.sim().eeprom(), image);

    TrqRun v = trq({"verify", "--port", dev, "--loader-dir", ldr, src.string()});
    EXPECT_EQ(v.exitCode, 0) << v.err;

    const auto out = h.dir() / "out.bin";
    TrqRun r = trq({"read", "--port", dev, "--loader-dir", ldr, "--baud", "57600", out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Baud rate set to 57600"), std::string::npos);
    EXPECT_EQ(Harness::readFile(out), image);

    auto changed = image;
    // Address 100 is 0x64, printed in hex and padded to four places, hence the three spaces before
    // 64 in the message. The XOR changes the byte whatever its value is.
    changed[100] ^= 1;
    h.sim().setEeprom(changed);
    TrqRun d = trq({"verify", "--port", dev, "--loader-dir", ldr, src.string()});
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_NE(d.err.find("EEPROM different at address   64 !!!"), std::string::npos) << d.err;

    TrqRun c = trq({"clear", "--port", dev, "--loader-dir", ldr});
    EXPECT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(h.sim().eeprom(), std::vector<std::uint8_t>(kEepromSize, 0xFF));
}

// With - as the file name the image comes from standard input or goes to standard output, so the
// program's messages must stay on standard error: one stray byte would break the comparison with
// the image.
TEST_F(CliLinkTest, ImagesThroughStandardInputAndOutput)
{
    HarnessOptions o;
    Harness h(o);
    const std::string dev = h.sim().slavePath();
    const std::string ldr = h.dir().string();
    const auto image = testImage(23);
    stdinFrom_ = h.writeFile("piped.bin", image);

    TrqRun w = trq({"write", "--port", dev, "--loader-dir", ldr, "-"});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(h.sim().eeprom(), image);
    TrqRun v = trq({"verify", "--port", dev, "--loader-dir", ldr, "-"});
    EXPECT_EQ(v.exitCode, 0) << v.err;

    stdinFrom_ = "/dev/null";
    // /dev/stdout names the same stream by its path and must give the same bytes. The file is
    // truncated between the rounds, so the second cannot pass on what the first left.
    for (const std::string target : {"-", "/dev/stdout"}) {
        stdoutTo_ = h.dir() / "stdout.bin";
        TrqRun r = trq({"read", "--port", dev, "--loader-dir", ldr, target});
        EXPECT_EQ(r.exitCode, 0) << target << ": " << r.err;
        EXPECT_EQ(Harness::readFile(stdoutTo_), image) << target;
    }

    // A short standard input is refused before the receiver is woken.
    stdoutTo_.clear();
    stdinFrom_ = h.writeFile("short.bin", std::vector<std::uint8_t>(100, 0));
    // 0x11 is neither the byte of the short input (0) nor the erased value 0xFF, so a partial
    // write or an erase would show.
    h.sim().setEeprom(std::vector<std::uint8_t>(kEepromSize, 0x11));
    TrqRun s = trq({"write", "--port", dev, "--loader-dir", ldr, "-"});
    EXPECT_EQ(s.exitCode, 2);
    EXPECT_NE(s.err.find("wrong size: 100 bytes instead of 32768"), std::string::npos) << s.err;
    EXPECT_EQ(h.sim().eeprom(), std::vector<std::uint8_t>(kEepromSize, 0x11));
}

TEST_F(CliLinkTest, PortComesFromTheConfigurationWithoutPortOption)
{
    Harness h;
    const std::string ldr = h.dir().string();
    const auto image = testImage(5);
    h.sim().setEeprom(image);
    const auto src = h.writeFile("src.bin", image);

    // A device beyond COM1..COM5 is kept under Device; Port keeps its meaning.
    std::ofstream(home_ / "trqedit.ini")
        << "[RWopts]\nPort=2\nDelay=1\nDevice=" << h.sim().slavePath() << "\n";
    TrqRun v = trq({"verify", "--loader-dir", ldr, src.string()});
    EXPECT_EQ(v.exitCode, 0) << v.err;
    // Both Port=2 and a Device are configured; this line proves that Device wins.
    EXPECT_NE(v.err.find(h.sim().slavePath() + " opened."), std::string::npos) << v.err;

    // No usable port anywhere: refused before anything is sent.
    std::ofstream(home_ / "trqedit.ini") << "[RWopts]\nPort=9\nDelay=1\n";
    // Replacing the file also dropped the Device line, and Port=9 lies outside COM1..COM5, so no
    // port is left to use.
    TrqRun none = trq({"verify", "--loader-dir", ldr, src.string()});
    EXPECT_EQ(none.exitCode, 2) << none.err;
    EXPECT_NE(none.err.find("no serial port"), std::string::npos) << none.err;
}

TEST_F(CliLinkTest, RefusedInput)
{
    Harness h;
    const std::string dev = h.sim().slavePath();
    EXPECT_EQ(trq({"read", "--port", dev, "--tuner", "TRB2100", "--method", "service", "x.bin"}).exitCode, 2);
    EXPECT_EQ(trq({"clear", "--port", dev, "--method", "service"}).exitCode, 2);
    EXPECT_EQ(trq({"read", "--port", dev, "--baud", "9600", "x.bin"}).exitCode, 2);
    EXPECT_EQ(trq({"write", "--port", dev, (h.dir() / "missing.bin").string()}).exitCode, 2);
}

// An image that fails the image check is written all the same (a raw backup
// goes back as it was read), after the warning the editor asks about; a
// valid one goes without it.
TEST_F(CliLinkTest, WriteWarnsAboutAnInvalidImageAndGoesOn)
{
    Harness h;
    const std::string dev = h.sim().slavePath();
    const std::string ldr = h.dir().string();

    std::vector<std::uint8_t> valid(kEepromSize);
    fillBlankImage(valid);
    writeImageHeader(valid);
    for (int k = 0; k < kDirectoryEntryCount; ++k)
        writeUnusedDirectoryEntry(valid, k);
    // The checksums are computed last, over the finished contents; a byte changed afterwards makes
    // one of them stale, as the broken copy below shows.
    recalculateChecksums(valid);
    ASSERT_TRUE(verifyChecksums(valid).empty());
    const auto good = h.writeFile("good.bin", valid);
    TrqRun w = trq({"write", "--port", dev, "--loader-dir", ldr, good.string()});
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.err.find("not a valid settings image"), std::string::npos) << w.err;
    EXPECT_EQ(h.sim().eeprom(), valid);

    auto broken = valid;
    broken[blockOffset(0) + 100] ^= 0x55;
    const auto problems = verifyChecksums(broken);
    // One changed byte in block 0 must give just one problem. The test stops here otherwise,
    // because problems[0] is used below.
    ASSERT_EQ(problems.size(), 1U);
    const auto bad = h.writeFile("bad.bin", broken);
    TrqRun b = trq({"write", "--port", dev, "--loader-dir", ldr, bad.string()});
    EXPECT_EQ(b.exitCode, 0) << b.err;
    // The description comes from verifyChecksums itself, so the expected text follows its wording:
    // headline, path, empty line, problem.
    const std::string warning =
        "This file is not a valid settings image:\n" + bad.string() + "\n\n" + problems[0].description + "\n";
    const auto at = b.err.find(warning);
    EXPECT_NE(at, std::string::npos) << b.err;
    // Told before the receiver is woken; the write then goes on.
    EXPECT_LT(at, b.err.find("Turn off receiver")) << b.err;
    EXPECT_NE(b.err.find("Writting finished OK"), std::string::npos) << b.err;
    EXPECT_EQ(h.sim().eeprom(), broken);

    // In the configured language, like the link's own texts.
    std::filesystem::create_directories(home_ / "Languages");
    // The language file has CRLF line ends, but the output expected below has plain LF, so the CR
    // must be stripped from the values. Lang names the file without its extension.
    std::ofstream(home_ / "Languages" / "Testowy.ini")
        << "[Eeprom]\r\nBadImage=Zly obraz:\r\nNoSignature=bez sygnatury\r\n";
    std::ofstream(home_ / "trqedit.ini") << "[RWopts]\nDelay=1\n[Language]\nLang=Testowy\n";
    auto unsignedImage = broken;
    unsignedImage[kSignatureOffset] = 'X';
    const auto noSignature = h.writeFile("nosig.bin", unsignedImage);
    TrqRun n = trq({"write", "--port", dev, "--loader-dir", ldr, noSignature.string()});
    EXPECT_EQ(n.exitCode, 0) << n.err;
    EXPECT_NE(n.err.find("Zly obraz:\n" + noSignature.string() + "\n\nbez sygnatury\n"), std::string::npos)
        << n.err;
    EXPECT_EQ(h.sim().eeprom(), unsignedImage);
}

// A source that cannot be an image is refused before the receiver is woken,
// without reading more of it than an image holds: wrong sizes (a huge sparse
// file among them), a device that never ends, a pipe.
TEST_F(CliLinkTest, WriteChecksTheSourceBeforeConnecting)
{
    Harness h;
    const std::string dev = h.sim().slavePath();
    const auto small = h.writeFile("small.bin", std::vector<std::uint8_t>(100));
    // One byte over 32768 tests the upper edge: a reader that simply stopped at the image size
    // would miss the extra byte.
    const auto oneMore = h.writeFile("more.bin", std::vector<std::uint8_t>(kEepromSize + 1));
    const auto huge = h.dir() / "huge.bin";
    std::filesystem::resize_file(h.writeFile("huge.bin", {}), 1ULL << 30);
    const auto fifo = h.dir() / "fifo.bin";
    // Nobody opens the pipe for writing, so a plain open for reading would block until the SIGINT
    // after 150 s, and the run would then fail the checks below.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : std::vector<std::string>{small.string(), oneMore.string(), huge.string(),
                                                            std::string("/dev/zero"), fifo.string()}) {
        for (const char* op : {"write", "verify"}) {
            TrqRun r = trq({op, "--port", dev, "--loader-dir", h.dir().string(), file});
            EXPECT_EQ(r.exitCode, 2) << op << ' ' << file << '\n' << r.err;
            if (std::string(op) == "write") {
                EXPECT_NE(r.err.find("Wrong file!!!"), std::string::npos) << file << '\n' << r.err;
            }
            EXPECT_EQ(r.err.find("Turn off receiver"), std::string::npos) << file << '\n' << r.err;
        }
    }
    // Nothing reached the receiver: it was never woken.
    EXPECT_EQ(h.sim().received(), "");
}

// The port is opened before the user is told to switch the receiver off: a
// port that does not exist fails at once.
TEST_F(CliLinkTest, AWrongPortFailsBeforeTheFirstInstruction)
{
    Harness h;
    const auto src = h.writeFile("src.bin", testImage(2));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"read", "--port", "/dev/ttyNoSuchPort", "--loader-dir", h.dir().string(),
                                   (h.dir() / "out.bin").string()},
          std::vector<std::string>{"write", "--port", "/dev/ttyNoSuchPort", "--loader-dir", h.dir().string(),
                                   src.string()}}) {
        TrqRun r = trq(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The whole output is compared, not searched, so an instruction printed before the error
        // would fail the test. A port that cannot be opened gives 1, not the 2 of refused input.
        EXPECT_EQ(r.err, "Error: Specified device not found (/dev/ttyNoSuchPort).\n") << args[0];
    }
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "out.bin"));
}

TEST_F(CliLinkTest, FailedReadKeepsTheOldFile)
{
    HarnessOptions o;
    o.faults.statusByte = 0x31;
    Harness h(o);
    const auto old = h.writeFile("old.bin", testImage(1));
    TrqRun r = trq({"read", "--port", h.sim().slavePath(), "--loader-dir", h.dir().string(), old.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Reading error: wrong I2C status!!!"), std::string::npos) << r.err;
    // testImage gives the same bytes for the same number, so the file can be compared with a new
    // copy.
    EXPECT_EQ(Harness::readFile(old), testImage(1));
}

// A read that stops short of a whole image, by a fault or an interrupt,
// leaves the folder as it was: the old image untouched, no partial file.
TEST_F(CliLinkTest, ShortReadLeavesTheFolderAsItWas)
{
    for (const bool interrupt : {false, true}) {
        HarnessOptions o;
        if (!interrupt)
            o.faults.stopAfter = 3;
        // Only the interrupted round is paced, which leaves time for the signal. It goes out after
        // 20 * 257 = 5140 bytes; a block takes 257 bytes on the line, so about twenty have been
        // sent.
        o.pace = interrupt;
        Harness h(o);
        const auto old = h.writeFile("old.bin", testImage(1));
        // Interrupted in the middle of the blocks (a paced read takes seconds).
        TrqRun r =
            trq({"read", "--port", h.sim().slavePath(), "--loader-dir", h.dir().string(), old.string()},
                [&] { return interrupt && h.sim().bytesSent() > 20 * 257; });
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // This also catches a faulty round that hung: the 150 s guard would have interrupted it
        // and its time would be 0 or more.
        EXPECT_EQ(r.msAfterInterrupt >= 0, interrupt) << r.err;
        EXPECT_EQ(r.err.find("Reading complete."), std::string::npos) << r.err;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(h.dir()))
            names.push_back(entry.path().filename().string());
        // The order of a directory listing is not defined, so the names are sorted before they are
        // compared with the full list.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"load2100.ldr", "load4200.ldr", "old.bin"})) << interrupt;
        EXPECT_EQ(Harness::readFile(old), testImage(1));
        EXPECT_EQ(r.err.find(".partial"), std::string::npos) << r.err;
    }
}

// A write that fails says that the receiver's settings are incomplete; a
// missing loader is told, with its folder, before the receiver is woken.
TEST_F(CliLinkTest, FailedWriteSaysTheSettingsAreIncomplete)
{
    HarnessOptions o;
    o.faults.refuseAddress = 0x140;
    // Four refusals at address 0x140 (320) are enough to make the write give up part of the way
    // through.
    o.faults.refuseTimes = 4;
    Harness h(o);
    const auto src = h.writeFile("src.bin", testImage(2));
    TrqRun w = trq({"write", "--port", h.sim().slavePath(), "--loader-dir", h.dir().string(), src.string()});
    EXPECT_EQ(w.exitCode, 1) << w.err;
    EXPECT_NE(w.err.find("Writting aborted!!!"), std::string::npos) << w.err;
    EXPECT_NE(w.err.find("The receiver's settings are incomplete! Writing the settings again repairs them."),
              std::string::npos)
        << w.err;

    const auto empty = h.dir() / "empty";
    std::filesystem::create_directory(empty);
    // The failed write above already sent bytes, so the check is that the count does not grow, not
    // that it is zero.
    const auto sentBefore = h.sim().received().size();
    TrqRun m = trq({"write", "--port", h.sim().slavePath(), "--loader-dir", empty.string(), src.string()});
    EXPECT_EQ(m.exitCode, 2) << m.err;
    EXPECT_NE(m.err.find("Loader file not found:"), std::string::npos) << m.err;
    EXPECT_NE(m.err.find((empty / "load4200.ldr").string()), std::string::npos) << m.err;
    EXPECT_EQ(h.sim().received().size(), sentBefore); // never woken
}

TEST_F(CliLinkTest, InterruptEndsTheSessionPromptly)
{
    HarnessOptions o;
    o.faults.silent = true; // the receiver is never switched on
    Harness h(o);
    // Interrupt once the program is waking the receiver (its first spaces
    // have arrived), not at a fixed time that a slow start-up may not reach.
    TrqRun r = trq({"read", "--port", h.sim().slavePath(), "--loader-dir", h.dir().string(),
                    (h.dir() / "x.bin").string()},
                   [&] { return h.sim().received().size() >= 2; });
    // Exit 1 shows that trq handled the signal itself; the default action of SIGINT would give
    // 130.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_GE(r.msAfterInterrupt, 0);
    EXPECT_LT(r.msAfterInterrupt, 5000);
    EXPECT_NE(r.err.find("Cancelled."), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "x.bin"));
}

// The backup before trq write and clear, and the verify after trq write:
// the options of trqedit.ini, the flags that override them, and exit 2 with
// the receiver untouched when the backup cannot be made.
struct CliSafetyCase {
    const char* name;
    const char* op;                 // "write" or "clear"
    std::vector<std::string> flags; // "DIR" stands for a folder of the test, "FILE" for a regular file
    std::string opts;               // section Opts of trqedit.ini
    int storeWrongAddress;          // the receiver stores this byte wrong (-1: none)
    int exitCode;
    enum { None, Home, Dir } backup; // where the backup is expected
    bool changed;                    // the receiver's EEPROM changed
    const char* said;                // a line of the output, "" for none
};

void printTo(const CliSafetyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter interface is added on its own, because TestWithParam would bring in a second
// ::testing::Test base beside the one of CliLinkTest.
class CliSafetyTest : public CliLinkTest, public ::testing::WithParamInterface<CliSafetyCase> {};

TEST_P(CliSafetyTest, BackupAndVerify)
{
    const CliSafetyCase& c = GetParam();
    HarnessOptions o;
    o.faults.storeWrongAddress = c.storeWrongAddress;
    Harness h(o);
    const auto previous = testImage(31);
    h.sim().setEeprom(previous);
    // The case's options follow the [Opts] heading directly, so each of them must bring its own
    // line end.
    std::ofstream(home_ / "trqedit.ini") << "[RWopts]\nDelay=1\n[Opts]\n" << c.opts;
    // The folder is not created here: trq has to make it, with the space in its name. The regular
    // file below cannot serve as a folder and so makes a backup impossible.
    const auto dir = h.dir() / "my backups";
    const auto file = h.writeFile("not a folder", {1});
    std::vector<std::string> args{c.op, "--port", h.sim().slavePath(), "--loader-dir", h.dir().string()};
    // The table of cases cannot know the folders of a running test, so DIR and FILE are replaced
    // by the real paths here.
    for (const std::string& f : c.flags)
        args.push_back(f == "DIR" ? dir.string() : f == "FILE" ? file.string() : f);
    const auto image = testImage(32);
    if (std::string(c.op) == "write")
        args.push_back(h.writeFile("new.bin", image).string());

    const TrqRun r = trq(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // The new image is made from another number than the old one, so a write shows as a change, as
    // does an erase.
    EXPECT_EQ(h.sim().eeprom() != previous, c.changed) << r.err;
    if (*c.said)
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    const auto home = home_ / "Backups";
    for (const auto& folder : {home, dir}) {
        // The conditional picks dir for None too; the second test is what keeps None from
        // expecting a backup there.
        const bool expected =
            folder == (c.backup == CliSafetyCase::Home ? home : dir) && c.backup != CliSafetyCase::None;
        std::vector<std::filesystem::path> files;
        // The folder need not exist. With an error code the iterator becomes the end iterator
        // instead of throwing, and files stays empty.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            files.push_back(e.path());
        if (!expected) {
            EXPECT_TRUE(files.empty()) << folder;
            continue;
        }
        ASSERT_EQ(files.size(), 1u) << folder;
        // The backup holds the contents from before the run, so it must have been read before the
        // write or clear.
        EXPECT_EQ(Harness::readFile(files[0]), previous);
        EXPECT_NE(r.err.find("Backup of the receiver's settings saved in " + files[0].string()),
                  std::string::npos)
            << r.err;
    }
}

// The cases keep only a pointer into this string, so it has to outlive them, as a string at
// namespace scope does.
const std::string kNoBackup =
    "No backup of the receiver's settings could be made: nothing was written to the receiver.";

// The same wrong byte at 0x2345 gives exit 1 when the verify runs and 0 when a flag or the
// configuration turns it off, although the EEPROM is wrong in both. A flag beats the
// configuration: --backup-dir works with Backup=0, and --verify with VerifyWrite=0. Contradictory
// flags end with 2 and nothing written. The lambda makes each name part of a test name, so it must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    flags, CliSafetyTest,
    ::testing::Values(
        CliSafetyCase{"write_default", "write", {}, "", -1, 0, CliSafetyCase::Home, true, "Verify complete."},
        CliSafetyCase{"write_no_backup", "write", {"--no-backup"}, "", -1, 0, CliSafetyCase::None, true, ""},
        CliSafetyCase{
            "write_backup_off_in_ini", "write", {}, "Backup=0\n", -1, 0, CliSafetyCase::None, true, ""},
        CliSafetyCase{"write_backup_dir",
                      "write",
                      {"--backup-dir", "DIR"},
                      "Backup=0\n",
                      -1,
                      0,
                      CliSafetyCase::Dir,
                      true,
                      ""},
        CliSafetyCase{"write_backup_impossible",
                      "write",
                      {"--backup-dir", "FILE"},
                      "",
                      -1,
                      2,
                      CliSafetyCase::None,
                      false,
                      kNoBackup.c_str()},
        CliSafetyCase{"clear_backup_impossible",
                      "clear",
                      {"--backup-dir", "FILE"},
                      "",
                      -1,
                      2,
                      CliSafetyCase::None,
                      false,
                      kNoBackup.c_str()},
        CliSafetyCase{"clear_default", "clear", {}, "", -1, 0, CliSafetyCase::Home, true, "Clear complete."},
        CliSafetyCase{"verify_finds_wrong_byte",
                      "write",
                      {},
                      "",
                      0x2345,
                      1,
                      CliSafetyCase::Home,
                      true,
                      "EEPROM different at address 2345 !!!"},
        CliSafetyCase{"no_verify",
                      "write",
                      {"--no-verify"},
                      "",
                      0x2345,
                      0,
                      CliSafetyCase::Home,
                      true,
                      "Writting finished OK"},
        CliSafetyCase{"verify_off_in_ini",
                      "write",
                      {},
                      "VerifyWrite=0\n",
                      0x2345,
                      0,
                      CliSafetyCase::Home,
                      true,
                      "Writting finished OK"},
        CliSafetyCase{"verify_flag_over_ini",
                      "write",
                      {"--verify"},
                      "VerifyWrite=0\n",
                      0x2345,
                      1,
                      CliSafetyCase::Home,
                      true,
                      "EEPROM different at address 2345 !!!"},
        CliSafetyCase{"no_backup_with_backup_dir",
                      "write",
                      {"--no-backup", "--backup-dir", "DIR"},
                      "",
                      -1,
                      2,
                      CliSafetyCase::None,
                      false,
                      "excludes"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace trq::link::test
