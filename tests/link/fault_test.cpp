// SPDX-License-Identifier: GPL-3.0-or-later
// Each fault of the simulated receiver leads to the result, log lines and
// messages of the link protocol.

#include "link_harness.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

namespace trq::link::test {
namespace {

// Runs the link engine against a simulated receiver that has been told to misbehave, and checks
// the result code, the log lines, the shown messages and the files left on disk. A test fills a
// sim::Faults, which withFaults hands to a Harness; the simulator takes it when the Harness is
// built, so the faults must be complete by then. The test then connects, since the commands under
// test need a live link, and runs a command. The engine's callbacks collect into the harness
// vectors logs, shows, boxes and progress, which the expectations read afterwards.
std::string readErr(int address, int bytes)
{
    return LinkMessages().format(kReadErr1, {address, bytes});
}

// Fields not set here, such as pace and baud index, keep the defaults of HarnessOptions.
HarnessOptions withFaults(sim::Faults f, Method method = Method::Loader,
                          sim::Model model = sim::Model::TRQ4200)
{
    HarnessOptions o;
    o.faults = f;
    o.method = method;
    o.model = model;
    return o;
}

// --- loader read --------------------------------------------------------

TEST(LoaderReadFaults, BadStatusEndsAtOnceAndKeepsTheOldFile)
{
    sim::Faults f;
    // The status byte is logged as bare hex digits, so 0x31 must appear as "Status: 31".
    f.statusByte = 0x31;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const auto old = testImage(3);
    // The target exists before the read, so the test can tell an untouched file from one that was
    // replaced or emptied.
    const auto target = h.writeFile("old.bin", old);
    const CommandResult r = h.engine().readCommand(target);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.code, result::kReadBadStatus);
    EXPECT_TRUE(h.logged("Status: 31"));
    EXPECT_EQ(h.shows.back(), "Reading error: wrong I2C status!!!");
    EXPECT_EQ(Harness::readFile(target), old); // never replaced by a failed read
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "old.bin.partial"));
}

TEST(LoaderReadFaults, MissingStatus)
{
    sim::Faults f;
    f.noStatus = true;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    EXPECT_EQ(h.engine().readCommand(h.dir() / "x.bin").code, result::kReadBadStatus);
    EXPECT_TRUE(h.logged("No I2C read Status."));
    // Verify needs a file to compare with. The failed read must not have registered x.bin as that
    // file, so verify refuses with a message box.
    EXPECT_EQ(h.engine().verifyCommand().outcome, Outcome::Refused); // the read made no file
    EXPECT_TRUE(h.boxed("Can't verify!!!\nNo file to compare."));
}

TEST(LoaderReadFaults, ThreeBadChecksAreRetriedTheFourthEndsTheRead)
{
    // Three bad checks use up the retries and the next answer is good, so the read succeeds. A
    // fourth ends the read. Both runs log exactly three lines, because the failure that ends the
    // read adds no retry line.
    for (int times : {3, 4}) {
        sim::Faults f;
        f.corruptAddress = 0x300;
        f.corruptTimes = times;
        Harness h(withFaults(f));
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        h.sim().setEeprom(testImage(5));
        const auto target = h.dir() / "r.bin";
        const CommandResult r = h.engine().readCommand(target);
        EXPECT_EQ(h.countLogged(readErr(0x300, 0) + " (E02)"), 3) << times;
        if (times == 3) {
            EXPECT_EQ(r.outcome, Outcome::Ok);
            EXPECT_EQ(Harness::readFile(target), testImage(5));
        } else {
            EXPECT_EQ(r.code, result::kReadBadFrame);
            EXPECT_EQ(h.shows.back(), "Reading error: wrong ACK or no ACK!!!");
            EXPECT_FALSE(std::filesystem::exists(target));
            // The blocks before the failing one are not left behind.
            EXPECT_FALSE(std::filesystem::exists(h.dir() / "r.bin.partial"));
        }
    }
}

TEST(LoaderReadFaults, ShortFrameTimesOutAndIsRequestedAgain)
{
    sim::Faults f;
    f.shortAddress = 0x300;
    // One time-out plus two bad checks make three failures at 0x300, the most a block may have. If
    // each kind had its own counter this test would still pass; it is the ThreeBadChecks test that
    // pins the limit.
    f.shortTimes = 1;
    f.corruptAddress = 0x300; // a time-out and a bad check share the retry counter
    f.corruptTimes = 2;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const CommandResult r = h.engine().readCommand(h.dir() / "r.bin");
    EXPECT_EQ(r.outcome, Outcome::Ok);
    // The time-out line reports how many bytes of the short frame had arrived, here 120, and lacks
    // the " (E02)" that marks a bad check.
    EXPECT_TRUE(h.logged(readErr(0x300, 120)));
    EXPECT_EQ(h.countLogged(readErr(0x300, 0) + " (E02)"), 2);
}

TEST(LoaderReadFaults, ReceiverStoppingMidTransferEndsWithTimeoutResult)
{
    sim::Faults f;
    f.stopAfter = 2; // two frames, then silence
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const CommandResult r = h.engine().readCommand(h.dir() / "r.bin");
    EXPECT_EQ(r.code, result::kReadTimeout);
    // Two frames of 0x100 bytes arrived, so the block at 0x200 is the one that stays silent. It is
    // logged three times with 0 bytes before the read gives up.
    EXPECT_EQ(h.countLogged(readErr(0x200, 0)), 3);
    EXPECT_EQ(h.shows.back(), "Reading error: wrong ACK or no ACK!!!");
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "r.bin.partial"));
}

// --- loader write and verify ------------------------------------------------

TEST(LoaderWriteFaults, RefusedBlockIsResentUnchanged)
{
    // As with reading, three failures are survived and the fourth aborts, with three retry lines
    // in both runs.
    for (int times : {3, 4}) {
        sim::Faults f;
        f.refuseAddress = 0x140;
        f.refuseTimes = times;
        Harness h(withFaults(f));
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        const auto image = testImage(9);
        const CommandResult w = h.engine().writeCommand(h.writeFile("w.bin", image));
        // The trailing " =" belongs to a refused block. A block that gets no answer is logged
        // without it, as the next test shows, and countLogged compares whole lines.
        EXPECT_EQ(h.countLogged("Writting error at address 0140. Trying again. ="), 3) << times;
        if (times == 3) {
            EXPECT_EQ(w.outcome, Outcome::Ok);
            EXPECT_EQ(h.sim().eeprom(), image);
            // The last frame is followed by the single end byte 0xED.
            waitUntil([&] { return static_cast<std::uint8_t>(h.sim().received().back()) == 0xED; });
            // The wait only gives the byte time to reach the simulator after writeCommand has
            // returned. Its result is ignored, so this line decides whether the test passes.
            EXPECT_EQ(static_cast<std::uint8_t>(h.sim().received().back()), 0xED);
        } else {
            EXPECT_EQ(w.code, result::kWriteAborted);
            EXPECT_EQ(h.logs.back(), "Writting aborted!!!");
            const auto e = h.sim().eeprom();
            // Everything below the refused address was written before the abort, while the byte at
            // 0x140 still reads 0xFF.
            EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0x140, e.begin()));
            EXPECT_EQ(e[0x140], 0xFF);
            // After an aborted write the receiver holds part of the image, so the engine must not
            // offer a verify.
            EXPECT_FALSE(h.engine().verifyEnabled());
        }
    }
}

TEST(LoaderWriteFaults, UnansweredBlockTimesOutAndIsResent)
{
    sim::Faults f;
    f.ignoreAddress = 0x40;
    f.ignoreTimes = 1;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const auto image = testImage(11);
    EXPECT_EQ(h.engine().writeCommand(h.writeFile("w.bin", image)).outcome, Outcome::Ok);
    EXPECT_EQ(h.countLogged("Writting error at address 0040. Trying again."), 1);
    EXPECT_EQ(h.sim().eeprom(), image);
}

TEST(LoaderWriteFaults, WrongSizedFileIsRefusedBeforeSending)
{
    Harness h;
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    // Whatever connecting sent is already in this count, so an equal size at the end means the
    // refused writes sent nothing.
    const auto before = h.sim().received().size();
    // One byte less and one byte more than the 32768 bytes of a whole image.
    for (std::size_t size : {32767u, 32769u}) {
        const CommandResult w =
            h.engine().writeCommand(h.writeFile("bad.bin", std::vector<std::uint8_t>(size)));
        EXPECT_EQ(w.outcome, Outcome::Refused);
        EXPECT_TRUE(h.boxed("Wrong file!!!"));
    }
    EXPECT_EQ(h.sim().received().size(), before);
}

TEST(LoaderVerifyFaults, LastByteAndRetriesWithoutLogLines)
{
    sim::Faults f;
    // 0x7F00 starts the last block of 0x100 bytes, the one that also holds the changed byte at
    // 0x7FFF. The three bad checks are therefore retried before the difference can be found.
    f.corruptAddress = 0x7F00;
    f.corruptTimes = 3;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    auto image = testImage(1);
    h.sim().setEeprom(image);
    image[0x7FFF] ^= 1;
    h.engine().setLinkFileName(h.writeFile("v.bin", image));
    const CommandResult v = h.engine().verifyCommand();
    // For a difference the result code is the address itself, here 0x7FFF.
    EXPECT_EQ(v.code, 0x7FFF);
    EXPECT_EQ(h.logs.back(), "EEPROM different at address 7FFF !!!");
    // Verify retries bad checks silently, unlike a read, which logs each retry.
    for (const auto& l : h.logs)
        EXPECT_EQ(l.find("(E02)"), std::string::npos) << l;
}

TEST(LoaderVerifyFaults, FourBadChecksGiveMinusThree)
{
    sim::Faults f;
    f.corruptAddress = 0;
    f.corruptTimes = 4;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    // The file is a copy of the simulated EEPROM, so a difference in content cannot be what makes
    // the verify fail.
    h.engine().setLinkFileName(h.writeFile("v.bin", h.sim().eeprom()));
    EXPECT_EQ(h.engine().verifyCommand().code, result::kVerifyBadFrame);
    EXPECT_EQ(h.shows.back(), "Reading error: wrong ACK or no ACK!!!");
}

TEST(LoaderClearFaults, SilenceAfterSomeBytes)
{
    sim::Faults f;
    // For a clear, each unit of stopAfter stands for 64 bytes of progress, so ten of them leave
    // the last report at 640 of kEepromSize.
    f.stopAfter = 10;
    Harness h(withFaults(f));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const CommandResult c = h.engine().clearCommand();
    EXPECT_EQ(c.outcome, Outcome::Failed);
    EXPECT_EQ(h.logs.back(), "Clear error!!!");
    EXPECT_EQ(h.progress.back(), std::make_pair(10 * 64, kEepromSize));
}

// --- service menu -------------------------------------------------------------

TEST(ServiceFaults, WrongEndOfDumpEndsTheReadAfterThatBlock)
{
    sim::Faults f;
    f.wrongEndAddress = 0x100;
    // A single wrong ending is enough: the service menu read does not ask for the block again,
    // whereas the loader read repeats a block whose check is bad.
    f.wrongEndTimes = 1;
    Harness h(withFaults(f, Method::ServiceMenu));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    h.sim().setEeprom(testImage(2));
    const CommandResult r = h.engine().readCommand(h.dir() / "s.bin");
    EXPECT_EQ(r.code, result::kReadBadFrame);
    EXPECT_EQ(h.shows.back(), "Reading error: wrong ACK or no ACK!!!");
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "s.bin.partial"));
}

TEST(ServiceFaults, UnansweredDumpIsRetriedWithLogLine)
{
    sim::Faults f;
    f.ignoreAddress = 0x80;
    f.ignoreTimes = 1;
    Harness h(withFaults(f, Method::ServiceMenu));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    h.engine().setLinkFileName(h.writeFile("v.bin", h.sim().eeprom()));
    EXPECT_EQ(h.engine().verifyCommand().code, result::kVerifyEqual);
    // Guards the index below, since size() - 2 would wrap around with fewer than two lines.
    ASSERT_GE(h.logs.size(), 2u);
    // The last line is logged after the retry, so the retry is the one before it. rfind with
    // position 0 tests for a prefix, which leaves the byte count open.
    EXPECT_EQ(h.logs[h.logs.size() - 2].rfind("Reading error at address: 0080 bytes: ", 0), 0u);
}

TEST(ServiceFaults, WriteRetriesWrongEndWithoutResetButTimeoutWithReset)
{
    struct Case {
        // True makes the simulator ignore the block, so the write times out; false makes it answer
        // with a wrong ending. Both happen once, at 0x7F80, the start of the last 0x80 bytes.
        bool timeout;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        sim::Faults f;
        (c.timeout ? f.ignoreAddress : f.wrongEndAddress) = 0x7F80;
        (c.timeout ? f.ignoreTimes : f.wrongEndTimes) = 1;
        Harness h(withFaults(f, Method::ServiceMenu));
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        auto image = testImage(4);
        // These five bytes cover the number format checked below: no leading zero (0x0A is sent as
        // "A", 0x00 as "0"), and values from 0x80 up are sign-extended to 32 bits (0xFF becomes
        // "FFFFFFFF", 0x80 becomes "FFFFFF80"), while 0x7F stays "7F".
        image[0] = 0x0A;
        image[1] = 0x00;
        image[2] = 0xFF;
        image[3] = 0x80;
        image[4] = 0x7F;
        EXPECT_EQ(h.engine().writeCommand(h.writeFile("w.bin", image)).outcome, Outcome::Ok);
        EXPECT_EQ(h.sim().eeprom(), image);
        EXPECT_EQ(h.countLogged("Writting error at address 7F80. Trying again."), 1);
        const std::string sent = h.sim().received();
        EXPECT_NE(sent.find("2402\n00\n80\nA\n0\nFFFFFFFF\nFFFFFF80\n7F\n"), std::string::npos);
        // The address is sent as a 0 followed by its hex digits without padding, so address 0
        // gives "00" and 0x7F80 gives "07F80". The count 80 is hex too, 128 bytes.
        EXPECT_NE(sent.find("2402\n07F80\n80\n"), std::string::npos);
        // The sequence "\n\r\n\r" is the reset. It must be sent after the time-out and must be
        // absent after a wrong ending.
        EXPECT_EQ(sent.find("\n\r\n\r") != std::string::npos, c.timeout);
    }
}

TEST(ServiceFaults, WriteAbortsAfterFourFailures)
{
    sim::Faults f;
    f.wrongEndAddress = 0;
    // Four failures at the first block exhaust the retries: three are logged as retries, the
    // fourth ends in the abort line.
    f.wrongEndTimes = 4;
    Harness h(withFaults(f, Method::ServiceMenu));
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const CommandResult w = h.engine().writeCommand(h.writeFile("w.bin", testImage(6)));
    EXPECT_EQ(w.code, result::kWriteAborted);
    EXPECT_EQ(h.countLogged("Writting error at address 0000. Trying again."), 3);
    EXPECT_EQ(h.logs.back(), "Writting aborted!!!");
}

// --- the port itself --------------------------------------------------------

// A device that goes away in the middle of a transfer is told as such, with
// the system's reason, instead of retries and protocol errors; the link
// stops and only closing is left.
TEST(PortFaults, VanishedDeviceIsToldAndStopsTheLink)
{
    for (const bool write : {false, true}) {
        sim::Faults f;
        f.vanishAfter = 3;
        Harness h(withFaults(f));
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        const CommandResult r = write ? h.engine().writeCommand(h.writeFile("w.bin", testImage(8)))
                                      : h.engine().readCommand(h.dir() / "r.bin");
        EXPECT_EQ(r.outcome, Outcome::Failed) << write;
        ASSERT_FALSE(h.shows.empty());
        const std::string told = "The port " + h.sim().slavePath() + " stopped working: ";
        EXPECT_EQ(h.shows.back().rfind(told, 0), 0u) << h.shows.back();
        // A message longer than the fixed text must carry a reason after it. The wording comes
        // from the system, so it is not compared.
        EXPECT_GT(h.shows.back().size(), told.size()) << "no reason given";
        EXPECT_EQ(h.logs.back(), h.shows.back());
        for (const auto& line : h.logs) {
            EXPECT_EQ(line.find("Trying again"), std::string::npos) << line;
            EXPECT_EQ(line.find("Reading error"), std::string::npos) << line;
        }
        EXPECT_EQ(h.engine().state(), LinkState::Stopped);
        // A stopped link refuses further commands at once.
        EXPECT_EQ(h.engine().readCommand(h.dir() / "again.bin").outcome, Outcome::Refused);
        EXPECT_FALSE(std::filesystem::exists(h.dir() / "r.bin.partial"));
    }
}

// A read that ends short of a whole image, however it ends, leaves the
// folder exactly as it was: the old image untouched, no partial file.
struct ShortReadCase {
    const char* name;
    Method method;
    // Sets only the fields its case needs on a fresh Faults, so nothing carries over from one case
    // to the next.
    std::function<void(sim::Faults&)> fault;
    // When true, a second thread cancels the read while it is running.
    bool cancel = false;
};

TEST(ShortRead, LeavesTheFolderAsItWas)
{
    const ShortReadCase cases[] = {
        {"bad check", Method::Loader, [](sim::Faults& f) { f.corruptAddress = 0x300, f.corruptTimes = 4; }},
        {"receiver stops", Method::Loader, [](sim::Faults& f) { f.stopAfter = 2; }},
        {"bad status", Method::Loader, [](sim::Faults& f) { f.statusByte = 0x31; }},
        {"port vanishes", Method::Loader, [](sim::Faults& f) { f.vanishAfter = 3; }},
        {"wrong prompt", Method::ServiceMenu,
         [](sim::Faults& f) { f.wrongEndAddress = 0x100, f.wrongEndTimes = 1; }},
        {"cancelled", Method::Loader, [](sim::Faults& f) { f.stopAfter = 4; }, true},
    };
    for (const ShortReadCase& c : cases) {
        sim::Faults f;
        c.fault(f);
        Harness h(withFaults(f, c.method));
        ASSERT_EQ(h.engine().connect(), Outcome::Ok) << c.name;
        const auto old = testImage(30);
        const auto target = h.writeFile("old.bin", old);
        std::thread canceller;
        if (c.cancel) {
            canceller = std::thread([&] {
                // Waits for more than 771 bytes so the cancel lands in a running transfer. The
                // simulator goes silent after four frames, so the read cannot complete before the
                // cancel comes.
                waitUntil([&] { return h.sim().bytesSent() > 3 * 257; });
                h.engine().cancel();
            });
        }
        const CommandResult r = h.engine().readCommand(target);
        // Only the cancelled case started a thread. It uses h by reference and must have ended
        // before h is destroyed; destroying a joinable std::thread would also terminate the
        // program.
        if (canceller.joinable())
            canceller.join();
        EXPECT_NE(r.outcome, Outcome::Ok) << c.name;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(h.dir()))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before comparing. The
        // two .ldr files are put there by the Harness itself; a leftover partial file would show
        // up as a fourth name.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"load2100.ldr", "load4200.ldr", "old.bin"})) << c.name;
        EXPECT_EQ(Harness::readFile(target), old) << c.name;
        for (const auto& line : h.logs)
            EXPECT_EQ(line.find(".partial"), std::string::npos) << c.name << ": " << line;
    }
}

} // namespace
} // namespace trq::link::test
