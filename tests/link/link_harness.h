// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A link engine on a real pseudo-terminal with the simulated receiver on the
// other side, and the made-up loader files it needs.

#include "link/engine.h"
#include "link/qt_serial_port.h"
#include "link/session.h"
#include "receiver_clock_port.h"
#include "receiver_sim.h"
#include "support/temp_folder.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trq::link::test {

struct HarnessOptions {
    sim::Model model = sim::Model::TRQ4200;
    Method method = Method::Loader;
    sim::Faults faults;
    bool pace = false;
    int delayMs = 1;
    int baudIndex = 3;
    bool writeLoaders = true;
    std::optional<std::string> loader4200; // none: a small S-record file
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    sim::ReceiverSim& sim() { return *sim_; }
    LinkEngine& engine() { return *engine_; }
    // A whole session (as the front ends run it) on the same port, with the
    // harness's settings and reporting and `safety`; its backups go to
    // dir()/"Backups" unless `safety` names a folder. Use it or engine(),
    // not both.
    LinkSession& session(TransferSafety safety);
    std::filesystem::path backupFolder() const { return dir_ / "Backups"; }
    const std::filesystem::path& dir() const { return dir_; }

    // Everything the engine reported.
    std::vector<std::string> logs, shows, boxes;
    std::vector<std::pair<int, int>> progress;
    // Called with each progress report, on the link's thread.
    std::function<void(int, int)> progressHook;

    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    bool boxed(const std::string& text) const;

    std::filesystem::path writeFile(const std::string& name, const std::vector<std::uint8_t>& data) const;
    static std::vector<std::uint8_t> readFile(const std::filesystem::path& file);

private:
    TempFolder folder_;
    const std::filesystem::path& dir_;
    std::unique_ptr<sim::ReceiverSim> sim_;
    std::unique_ptr<QtSerialPort> port_;
    std::unique_ptr<ReceiverClockPort> clockPort_;
    std::unique_ptr<LinkEngine> engine_;
    LinkSettings settings_;
    LinkCallbacks callbacks_;
    std::unique_ptr<LinkSession> session_;
    std::thread watchdog_; // cancels a session that hangs, so a fault cannot stall the suite
    std::mutex watchMutex_;
    std::condition_variable watchCv_;
    bool done_ = false;
};

// How long a test waits for the other side to catch up before it gives up:
// far beyond anything a loaded or sanitized build needs, and only reached
// when the awaited state never comes.
inline constexpr std::chrono::milliseconds kSettleLimit{30000};

// Polls `condition` until it holds or `limit` has passed; returns its last value.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kSettleLimit);

// A 32768-byte pattern with every byte value present.
std::vector<std::uint8_t> testImage(unsigned seed);

} // namespace trq::link::test
