// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_harness.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <unistd.h>

namespace trq::link::test {
namespace {

// A few S1 records and an S9 end record, CRLF line ends.
const char* kLoader4200 = "S00F000068656C6C6F202020202000003C\r\n"
                          "S11F00007C0802A6900100049421FFF07C6C1B787C8C23783C6000003863000026\r\n"
                          "S11F001C4BFFFFE5398000007D83637880010014382100107C0803A64E800020E9\r\n"
                          "S111003848656C6C6F20776F726C642E0A0042\r\n"
                          "S9030000FC\r\n";

} // namespace

// Checks the condition about every 2 ms until it holds or the limit has passed. The condition is
// asked once more at the deadline, so a change during the last sleep still counts. It runs on the
// calling thread.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The same seed gives the same bytes on every platform, because the standard fixes the output of
// mt19937. Tests can therefore call it again instead of keeping a copy.
std::vector<std::uint8_t> testImage(unsigned seed)
{
    std::vector<std::uint8_t> data(kEepromSize);
    std::mt19937 rng(seed);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    return data;
}

Harness::Harness(HarnessOptions o) : dir_(folder_.path())
{
    if (o.writeLoaders) {
        std::ofstream(dir_ / "load4200.ldr", std::ios::binary) << o.loader4200.value_or(kLoader4200);
        std::vector<std::uint8_t> raw(300);
        // The value wraps at 256, for example i = 37 gives 259, stored as 3.
        for (std::size_t i = 0; i < raw.size(); ++i)
            raw[i] = static_cast<std::uint8_t>(i * 7);
        writeFile("load2100.ldr", raw);
    }
    sim::SimOptions so;
    so.model = o.model;
    so.pace = o.pace;
    so.faults = o.faults;
    sim_ = std::make_unique<sim::ReceiverSim>(so);
    // The simulator runs before the port and the engine are created on its slavePath().
    sim_->start();

    LinkSettings s;
    s.tuner = o.model == sim::Model::TRB2100 ? Tuner::TRB2100 : Tuner::TRQ4200;
    s.method = o.method;
    s.baudIndex = o.baudIndex;
    s.delayMs = o.delayMs;
    s.loaderDir = dir_;
    s.portName = sim_->slavePath();
    LinkCallbacks cb;
    cb.log = [this](const std::string& s) { logs.push_back(s); };
    cb.show = [this](const std::string& s) { shows.push_back(s); };
    cb.messageBox = [this](const MessageBox& b) { boxes.push_back(b.text); };
    cb.progress = [this](int pos, int max) {
        // Recorded before the hook runs, so a hook already finds its own step in progress.
        progress.emplace_back(pos, max);
        if (progressHook)
            progressHook(pos, max);
    };
    port_ = std::make_unique<QtSerialPort>(sim_->slavePath());
    clockPort_ = std::make_unique<ReceiverClockPort>(*port_, *sim_);
    // The engine works on clockPort_, which in turn refers to port_ and sim_. The destructor takes
    // them down in the reverse order.
    engine_ = std::make_unique<LinkEngine>(*clockPort_, s, cb);
    // Kept so that session() can build a LinkSession with the same settings and callbacks as the
    // engine.
    settings_ = s;
    callbacks_ = cb;
    watchdog_ = std::thread([this] {
        std::unique_lock lock(watchMutex_);
        // Cancels a test that hangs for 150 seconds, so it ends with a failure instead of blocking
        // the run. wait_for returns false only if done_ is still unset at the end, and the mutex
        // stays held during the cancel so session() cannot replace session_ meanwhile.
        if (!watchCv_.wait_for(lock, std::chrono::seconds(150), [this] { return done_; })) {
            engine_->cancel();
            if (session_)
                session_->engine().cancel();
        }
    });
}

Harness::~Harness()
{
    {
        // Set under the mutex so the watchdog cannot miss it between testing done_ and going to
        // sleep. It has to be joined before anything below is destroyed, because it uses engine_
        // and session_.
        std::lock_guard lock(watchMutex_);
        done_ = true;
    }
    watchCv_.notify_all();
    watchdog_.join();
    if (session_)
        session_->close();
    session_.reset();
    engine_->close();
    engine_.reset();
    clockPort_.reset();
    port_.reset();
    sim_->stop();
}

LinkSession& Harness::session(TransferSafety safety)
{
    if (safety.backupFolder.empty())
        safety.backupFolder = backupFolder();
    SessionSetup setup;
    setup.settings = settings_;
    setup.safety = std::move(safety);
    // The watchdog reads session_ under this mutex. A second call replaces the session, which
    // leaves a reference returned earlier dangling.
    std::lock_guard lock(watchMutex_);
    session_ = std::make_unique<LinkSession>(*clockPort_, std::move(setup), callbacks_);
    return *session_;
}

bool Harness::logged(const std::string& line) const
{
    return countLogged(line) > 0;
}

int Harness::countLogged(const std::string& line) const
{
    // Counts whole lines that are equal, not lines that contain the text, so a suffix such as "
    // (E02)" must be part of the argument.
    return static_cast<int>(std::count(logs.begin(), logs.end(), line));
}

bool Harness::boxed(const std::string& text) const
{
    return std::find(boxes.begin(), boxes.end(), text) != boxes.end();
}

std::filesystem::path Harness::writeFile(const std::string& name, const std::vector<std::uint8_t>& data) const
{
    // The global writeFile below is called with :: because this member hides it by name.
    const auto path = dir_ / name;
    ::writeFile(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    return path;
}

std::vector<std::uint8_t> Harness::readFile(const std::filesystem::path& file)
{
    const std::string bytes = ::readFile(file);
    // Converts each char to an unsigned byte, so a negative char such as -1 becomes 0xFF.
    return {bytes.begin(), bytes.end()};
}

} // namespace trq::link::test
