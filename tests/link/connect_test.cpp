// SPDX-License-Identifier: GPL-3.0-or-later
// Connection sequences, their failure stops, the goodbye bytes and
// cancellation, against the simulated receiver.

#include "link_harness.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace trq::link::test {
namespace {

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What the receiver has taken once it ends with `suffix` (or all it has
// taken when that never happens).
std::string waitForSent(Harness& h, const std::string& suffix)
{
    waitUntil([&] { return endsWith(h.sim().received(), suffix); });
    return h.sim().received();
}

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A cancelled wait ends within a few of its polling rounds; the bound leaves
// room for a loaded or sanitized build.
constexpr std::int64_t kPromptMs = 2000;

TEST(Connect, Trq4200LoaderSequence)
{
    Harness h;
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const auto loader = Harness::readFile(h.dir() / "load4200.ldr");
    const std::vector<std::string> expected = {h.sim().slavePath() + " opened.",
                                               "Command mode enabled.",
                                               "LED display text set.",
                                               "Baud rate set to 115200",
                                               "Sending loader file...",
                                               "Loader length: " + std::to_string(loader.size()) + " bytes",
                                               "Loader sent OK",
                                               "Loader works OK."};
    EXPECT_EQ(h.logs, expected);
    EXPECT_EQ(h.shows.front(), "Turn on receiver.");
    EXPECT_EQ(h.shows.back(), "Loader works OK.");
    const std::string sent = h.sim().received();
    const auto start = sent.find_first_not_of(' ');
    ASSERT_NE(start, std::string::npos);
    EXPECT_GT(start, 0u); // woken by spaces
    // Command mode, LED text, speed switch, loader start, then the loader
    // lines without their LF (the CR of a CRLF line goes out), then the CR
    // that starts the loader.
    std::string lines;
    for (auto b : loader)
        if (b != '\n')
            lines.push_back(static_cast<char>(b));
    EXPECT_EQ(sent.substr(start, 41 + lines.size() + 1),
              "0\r4105\nEd1t\n2904\n2\nbff42002\n1\nf\n\n9002\n" + lines + "\r");
}

TEST(Connect, Trb2100MenuSequenceAndSpeedSwitch)
{
    HarnessOptions o;
    o.model = sim::Model::TRB2100;
    o.baudIndex = 2;
    Harness h(o);
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    EXPECT_EQ(h.logs[1], "Menu mode enabled.");
    EXPECT_EQ(h.logs.back(), "Baud rate set to 57600.");
    EXPECT_EQ(h.sim().baud(), 57600);
    EXPECT_EQ(h.sim().loaderBytes(), 300);
    const std::string sent = h.sim().received();
    EXPECT_NE(sent.find("1\r4\n300\n"), std::string::npos);
    EXPECT_EQ(static_cast<std::uint8_t>(waitForSent(h, "\x1D").back()), 0x1D);
}

TEST(Connect, LowerCaseReadyAlsoWakes)
{
    sim::Faults f;
    f.lowercaseReady = true;
    HarnessOptions o;
    o.faults = f;
    o.method = Method::ServiceMenu;
    Harness h(o);
    EXPECT_EQ(h.engine().connect(), Outcome::Ok);
    EXPECT_EQ(h.engine().state(), LinkState::ServiceMenu);
}

struct StopCase {
    const char* name;
    sim::Model model;
    std::function<void(HarnessOptions&)> setup;
    std::string logged; // empty: none expected
    std::string shown;
    std::string boxed;
};

void printTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConnectStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(ConnectStops, ReportsAndStops)
{
    const StopCase& c = GetParam();
    HarnessOptions o;
    o.model = c.model;
    c.setup(o);
    Harness h(o);
    EXPECT_EQ(h.engine().connect(), Outcome::Failed);
    EXPECT_EQ(h.engine().state(), LinkState::Stopped);
    if (!c.logged.empty()) {
        EXPECT_TRUE(h.logged(c.logged)) << c.logged;
    }
    if (!c.shown.empty()) {
        ASSERT_FALSE(h.shows.empty());
        EXPECT_EQ(h.shows.back(), c.shown);
    }
    if (!c.boxed.empty()) {
        EXPECT_TRUE(h.boxed(c.boxed)) << c.boxed;
    }
    // Nothing can be transferred in this state.
    EXPECT_EQ(h.engine().readCommand(h.dir() / "x.bin").outcome, Outcome::Refused);
}

INSTANTIATE_TEST_SUITE_P(
    link, ConnectStops,
    ::testing::Values(
        StopCase{"NoOk", sim::Model::TRQ4200, [](HarnessOptions& o) { o.faults.noOk = true; },
                 "Loader doesn't work correctly. Reset tuner!!!",
                 "Loader doesn't work correctly. Reset tuner!!!", ""},
        StopCase{"EmptyLoader", sim::Model::TRQ4200, [](HarnessOptions& o) { o.loader4200 = ""; },
                 "Loader length: 0 bytes", "", "Error: Loader not send!!!"},
        StopCase{"MissingLoader4200", sim::Model::TRQ4200, [](HarnessOptions& o) { o.writeLoaders = false; },
                 "", "Connection failed!!!", ""},
        StopCase{"MissingLoader2100", sim::Model::TRB2100, [](HarnessOptions& o) { o.writeLoaders = false; },
                 "", "Connection failed!!!", ""},
        StopCase{"ShortMenu", sim::Model::TRB2100, [](HarnessOptions& o) { o.faults.shortMenu = true; },
                 "ERROR: Menu mode not enabled!", "Connection failed!!!", ""},
        StopCase{"NoPhil", sim::Model::TRB2100, [](HarnessOptions& o) { o.faults.noPhil = true; },
                 "Menu mode enabled.", "Connection failed!!!", ""},
        StopCase{"Trb2100NoOk", sim::Model::TRB2100, [](HarnessOptions& o) { o.faults.noOk = true; },
                 "Loader doesn't work correctly. Reset tuner!!!", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing loader file stops the connection before the receiver is asked
// to take a loader: one message, the cause, naming the file with its folder.
TEST(Connect, MissingLoaderIsOneMessageNamingItsFolder)
{
    for (const sim::Model model : {sim::Model::TRQ4200, sim::Model::TRB2100}) {
        HarnessOptions o;
        o.model = model;
        o.writeLoaders = false;
        Harness h(o);
        EXPECT_EQ(h.engine().connect(), Outcome::Failed);
        const std::string name = model == sim::Model::TRB2100 ? "load2100.ldr" : "load4200.ldr";
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes.front(), "Loader file not found:\n" + (h.dir() / name).string());
        EXPECT_TRUE(h.logged(h.boxes.front()));
        EXPECT_EQ(h.shows.back(), "Connection failed!!!");
        const std::string sent = h.sim().received();
        EXPECT_EQ(sent.find("9002"), std::string::npos);
        EXPECT_EQ(sent.find("4\n"), std::string::npos);
    }
}

TEST(Connect, Trb2100SpeedCodeNotEchoed)
{
    for (int echo : {0x31, 0x80}) {
        HarnessOptions o;
        o.model = sim::Model::TRB2100;
        o.faults.speedEcho = echo;
        Harness h(o);
        EXPECT_EQ(h.engine().connect(), Outcome::Ok); // connected at the old speed
        EXPECT_TRUE(h.boxed(echo == 0x31 ? "Wrong answer!!! (0x31)" : "Wrong answer!!! (0xFFFFFF80)"));
        EXPECT_EQ(h.sim().baud(), 19200);
        EXPECT_EQ(h.engine().state(), LinkState::LoaderRunning);
    }
}

struct GoodbyeCase {
    sim::Model model;
    Method method;
    std::string bytes;
};

TEST(Connect, GoodbyeBytesDependOnModelAndMethod)
{
    for (const GoodbyeCase& c : {GoodbyeCase{sim::Model::TRQ4200, Method::Loader, "00\r0\n"},
                                 GoodbyeCase{sim::Model::TRQ4200, Method::ServiceMenu, "0\r0\n"},
                                 GoodbyeCase{sim::Model::TRB2100, Method::Loader, "0\r\r0\r0\n"}}) {
        HarnessOptions o;
        o.model = c.model;
        o.method = c.method;
        Harness h(o);
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        const auto before = h.sim().received().size();
        h.engine().close();
        EXPECT_EQ(h.engine().state(), LinkState::Closed);
        const std::string sent = waitForSent(h, c.bytes);
        EXPECT_EQ(sent.substr(before), c.bytes);
    }
}

TEST(Cancel, WakeUpEndsPromptlyAndCloseSendsNothingMore)
{
    HarnessOptions o;
    o.faults.silent = true;
    Harness h(o);
    // Cancel once a few spaces have gone out; measure from the cancel.
    std::atomic<std::int64_t> cancelledAt{0};
    std::thread canceller([&] {
        waitUntil([&] { return h.sim().received().size() >= 2; });
        cancelledAt = nowMs();
        h.engine().cancel();
    });
    EXPECT_EQ(h.engine().connect(), Outcome::Cancelled);
    const std::int64_t returnedAt = nowMs();
    canceller.join();
    EXPECT_LT(returnedAt - cancelledAt.load(), kPromptMs);
    h.engine().close();
    const std::string sent = h.sim().received();
    EXPECT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.find_first_not_of(' '), std::string::npos);
    // Nothing but spaces arrives later either (close sends no goodbye).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(h.sim().received().find_first_not_of(' '), std::string::npos);
}

TEST(Cancel, ReadEndsPromptlyLeavesNoPartialAndSaysGoodbye)
{
    HarnessOptions o;
    o.pace = true; // a read then takes about 3 s
    Harness h(o);
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    // The receiver sends the second block only when the first has been
    // stored and requested again: cancel once it has started on it.
    const long long before = h.sim().bytesSent();
    std::atomic<std::int64_t> cancelledAt{0};
    std::thread canceller([&] {
        waitUntil([&] { return h.sim().bytesSent() > before + 1 + 257; });
        cancelledAt = nowMs();
        h.engine().cancel();
    });
    const CommandResult r = h.engine().readCommand(h.dir() / "c.bin");
    const std::int64_t returnedAt = nowMs();
    canceller.join();
    EXPECT_EQ(r.outcome, Outcome::Cancelled);
    EXPECT_LT(returnedAt - cancelledAt.load(), kPromptMs);
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "c.bin"));
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "c.bin.partial"));
    EXPECT_TRUE(h.logged("Reading cancelled."));
    h.engine().close();
    EXPECT_TRUE(endsWith(waitForSent(h, "00\r0\n"), "00\r0\n"));
}

} // namespace
} // namespace trq::link::test

namespace trq::link::test {
namespace {

// The request that ends a verify must not be lost to the goodbye's purge,
// or the receiver would still be sending blocks when the next session wakes it.
TEST(Connect, NextSessionAfterVerifyWakesTheReceiver)
{
    Harness h;
    for (int session = 0; session < 2; ++session) {
        ASSERT_EQ(h.engine().connect(), Outcome::Ok) << session;
        h.engine().setLinkFileName(h.writeFile("v.bin", h.sim().eeprom()));
        EXPECT_EQ(h.engine().verifyCommand().code, result::kVerifyEqual);
        h.engine().close();
    }
}

} // namespace
} // namespace trq::link::test

#include "link/worker.h"

namespace trq::link::test {
namespace {

// A whole session on a worker thread: the port is created there, and the
// calling thread runs no event loop while it waits.
TEST(Worker, RunsASessionOnItsOwnThread)
{
    sim::SimOptions so;
    sim::ReceiverSim sim(so);
    sim.start();
    const auto image = testImage(12);
    sim.setEeprom(image);
    const auto dir = std::filesystem::temp_directory_path() / ("trq_worker_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "load4200.ldr") << "S9030000FC\r\n";
    Outcome connected = Outcome::Refused;
    CommandResult read;
    std::vector<std::string> logs;
    LinkWorker worker;
    ASSERT_TRUE(worker.start([&] {
        QtSerialPort serial(sim.slavePath());
        ReceiverClockPort port(serial, sim);
        LinkSettings s;
        s.delayMs = 1;
        s.loaderDir = dir;
        LinkCallbacks cb;
        cb.log = [&](const std::string& l) { logs.push_back(l); };
        LinkEngine engine(port, s, cb);
        connected = engine.connect();
        if (connected == Outcome::Ok)
            read = engine.readCommand(dir / "w.bin");
        engine.close();
    }));
    EXPECT_FALSE(worker.start([] {})); // one job at a time
    ASSERT_TRUE(worker.wait(60000));
    EXPECT_EQ(connected, Outcome::Ok);
    EXPECT_EQ(read.outcome, Outcome::Ok);
    EXPECT_EQ(Harness::readFile(dir / "w.bin"), image);
    std::filesystem::remove_all(dir);
    sim.stop();
}

} // namespace
} // namespace trq::link::test

#include <limits>

namespace trq::link::test {
namespace {

// A receiver that sends junk without end after the speed switch cannot hold
// a wait open: the waits for the loader's answers end by their time-outs,
// or at once by a cancel.
TEST(Flood, WaitsEndByTimeoutOrCancel)
{
    for (const bool cancel : {false, true}) {
        HarnessOptions o;
        o.faults.flood = true;
        Harness h(o);
        std::thread canceller;
        if (cancel) {
            canceller = std::thread([&] {
                waitUntil([&] { return h.sim().bytesSent() > 100000; });
                h.engine().cancel();
            });
        }
        const Outcome outcome = h.engine().connect();
        if (canceller.joinable())
            canceller.join();
        EXPECT_GT(h.sim().bytesSent(), 100000) << "the flood never started";
        if (cancel) {
            EXPECT_EQ(outcome, Outcome::Cancelled);
        } else {
            EXPECT_EQ(outcome, Outcome::Failed);
            EXPECT_TRUE(h.boxed("Error: Loader not send!!!"));
        }
    }
}

struct GoodbyeCancelCase {
    sim::Model model;
    Method method;
    std::string first; // the bytes before the first pause
    std::string bytes; // the whole goodbye
};

// With the largest pause unit the goodbye takes about two minutes on a
// TRB2100; a cancel while it goes ends the pauses, and the bytes left still
// go out. An unusable unit is held to the largest one.
TEST(Cancel, GoodbyePausesEndByCancel)
{
    for (const GoodbyeCancelCase& c :
         {GoodbyeCancelCase{sim::Model::TRQ4200, Method::ServiceMenu, "0\r", "0\r0\n"},
          GoodbyeCancelCase{sim::Model::TRB2100, Method::Loader, "0", "0\r\r0\r0\n"}}) {
        HarnessOptions o;
        o.model = c.model;
        o.method = c.method;
        o.delayMs = std::numeric_limits<int>::max();
        Harness h(o);
        EXPECT_EQ(h.engine().settings().delayMs, config::kDelayMax);
        ASSERT_EQ(h.engine().connect(), Outcome::Ok);
        const auto before = h.sim().received().size();
        std::thread canceller([&] {
            waitUntil([&] { return h.sim().received().size() >= before + c.first.size(); });
            h.engine().cancel();
        });
        h.engine().close();
        canceller.join();
        EXPECT_EQ(waitForSent(h, c.bytes).substr(before), c.bytes);
        EXPECT_EQ(h.engine().state(), LinkState::Closed);
    }
}

} // namespace
} // namespace trq::link::test
