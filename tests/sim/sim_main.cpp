// SPDX-License-Identifier: GPL-3.0-or-later
// trq_receiver_sim: a simulated TRQ4200/TRB2100 on a pseudo-terminal.
// Prints the device path to open, then serves until SIGINT/SIGTERM.

#include "receiver_sim.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

namespace {
// Runs a simulated receiver as a program of its own, set up from the command line. The options
// fill a SimOptions, from which main() builds the simulator; an EEPROM image, when one is named,
// is loaded and the change callback set before start(). The main thread then only prints the
// device path and polls g_quit, which the signal handler sets. Once it is set, main() stops the
// simulator and saves the image a last time.
std::atomic<bool> g_quit{false};
// Does no more than store the flag, since little else is allowed in a signal handler; the loop in
// main() sees it at its next poll, about 50 ms later at most.
void onSignal(int)
{
    g_quit = true;
}

// Writes to a side file and renames it over the target, so a reader of the image never meets a
// half-written one. The inner block ends the stream's life, and so flushes it, before the rename.
bool saveFile(const std::string& path, const std::vector<std::uint8_t>& data)
{
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Simulated TRQ4200/TRB2100 receiver on a pseudo-terminal"};
    std::string model = "TRQ4200", eepromFile;
    trq::sim::SimOptions o;
    // Options bound to f write straight into o.faults, so o must be parsed in full before the
    // simulator is built from it.
    trq::sim::Faults& f = o.faults;
    app.add_option("--model", model, "TRQ4200 or TRB2100")->check(CLI::IsMember({"TRQ4200", "TRB2100"}));
    app.add_flag("--pace", o.pace, "give and take bytes at the line rate of the current speed");
    app.add_option("--boot-delay", o.bootDelayMs, "ms from the first space to the boot prompt");
    app.add_option("--eeprom", eepromFile,
                   "EEPROM image: loaded at start, saved after writes/clears and at exit");
    app.add_flag("--silent", f.silent, "never answer");
    app.add_flag("--lowercase-ready", f.lowercaseReady, "boot prompt in lower case");
    app.add_flag("--no-status", f.noStatus, "loader read: no status byte");
    app.add_option("--status", f.statusByte, "loader read: status byte value");
    app.add_option("--corrupt", f.corruptAddress, "loader read: address of a frame with a wrong check");
    // Belongs with --corrupt and stays 0 unless given: --corrupt 512 --corrupt-times 2 asks for
    // two bad frames at block 2 (512 / 256).
    app.add_option("--corrupt-times", f.corruptTimes);
    app.add_option("--short", f.shortAddress, "address of a frame/dump cut short");
    app.add_option("--short-times", f.shortTimes);
    app.add_option("--refuse", f.refuseAddress, "loader write: address of a refused frame");
    app.add_option("--refuse-times", f.refuseTimes);
    app.add_option("--ignore", f.ignoreAddress, "address of a block left unanswered");
    app.add_option("--ignore-times", f.ignoreTimes);
    app.add_option("--wrong-end", f.wrongEndAddress, "service menu: address answered with a wrong end");
    app.add_option("--wrong-end-times", f.wrongEndTimes);
    app.add_option("--stop-after", f.stopAfter, "go silent after this many blocks");
    app.add_option("--store-wrong", f.storeWrongAddress, "writes store the byte at this address wrong");
    app.add_flag("--no-ok", f.noOk, "the loader never says OK");
    app.add_option("--speed-echo", f.speedEcho, "TRB2100: byte echoed to the speed code");
    app.add_flag("--short-menu", f.shortMenu);
    app.add_flag("--no-phil", f.noPhil);
    CLI11_PARSE(app, argc, argv);
    // IsMember has let only two names through, so whatever is not TRB2100 is TRQ4200.
    o.model = model == "TRB2100" ? trq::sim::Model::TRB2100 : trq::sim::Model::TRQ4200;

    trq::sim::ReceiverSim sim(o);
    if (!eepromFile.empty()) {
        std::ifstream in(eepromFile, std::ios::binary);
        // An image that cannot be opened is no error: the simulator keeps the contents it was
        // built with, and a later save creates the file.
        if (in) {
            std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
            sim.setEeprom(data);
        }
        sim.setOnEepromChanged([&] { saveFile(eepromFile, sim.eeprom()); });
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    sim.start();
    // std::endl flushes, so a program reading the path through a pipe gets it at once.
    std::cout << sim.slavePath() << std::endl;
    while (!g_quit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must come before the last save, because the callback writes the same files from the
    // simulator's thread.
    sim.stop();
    if (!eepromFile.empty() && !saveFile(eepromFile, sim.eeprom())) {
        std::cerr << "cannot save " << eepromFile << '\n';
        return 1;
    }
    return 0;
}
