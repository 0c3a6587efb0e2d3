// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A receiver on the far side of a pseudo-terminal: plays the TRQ4200's or the
// TRB2100's part of every link exchange (boot monitor, command mode, menu
// mode, loader upload and the loader's and service menu's block protocols)
// on a 32 KB EEPROM, with optional faults and optional pacing of both
// directions at the line rate of the current speed.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace trq::sim {

enum class Model { TRB2100, TRQ4200 };

// Fault injection. An address selects a block (loader read: block * 256;
// loader write: the frame's address; service menu: the command's address);
// "times" is how often the fault happens there before the block goes right.
struct Faults {
    bool silent = false;                         // never answers anything (stays "off")
    bool lowercaseReady = false;                 // boot prompt "ready>"
    bool noStatus = false;                       // loader read: no status byte
    int statusByte = '0';                        // loader read: the status byte sent
    int corruptAddress = -1, corruptTimes = 0;   // loader read frame with a wrong check byte
    int shortAddress = -1, shortTimes = 0;       // read frame / dump cut short
    int refuseAddress = -1, refuseTimes = 0;     // loader write: answer "1"
    int ignoreAddress = -1, ignoreTimes = 0;     // no answer at all to the block
    int wrongEndAddress = -1, wrongEndTimes = 0; // service menu: end "FFFF @"
    int stopAfter = -1;                          // goes silent after this many blocks/frames/clear bytes
    bool noOk = false;                           // the uploaded loader does not say "OK"
    int speedEcho = -1;                          // TRB2100 loader: byte echoed to the speed code
    bool shortMenu = false, noPhil = false;      // TRB2100 menu answer faults
    bool flood = false;                          // TRQ4200: from "9002" on, junk at full speed for ever
    int vanishAfter = -1;                        // the device is gone after this many blocks/frames
    int storeWrongAddress = -1;                  // a write stores this byte with its lowest bit flipped
};

struct SimOptions {
    Model model = Model::TRQ4200;
    bool pace = false;   // take and give bytes at the current line rate
    int bootDelayMs = 0; // how long after the first space the boot prompt comes
    Faults faults;
};

class ReceiverSim {
public:
    explicit ReceiverSim(SimOptions options);
    ~ReceiverSim();
    ReceiverSim(const ReceiverSim&) = delete;
    ReceiverSim& operator=(const ReceiverSim&) = delete;

    // The device path the host opens (the pseudo-terminal's slave side).
    const std::string& slavePath() const { return slavePath_; }

    void start();
    void stop();

    std::vector<std::uint8_t> eeprom() const;
    void setEeprom(std::span<const std::uint8_t> data);
    // Called (on the simulator's thread) after a write or clear completes.
    void setOnEepromChanged(std::function<void()> fn) { onChanged_ = std::move(fn); }

    // Every byte the host has sent so far.
    std::string received() const;
    int baud() const { return baud_.load(); }
    // Loader bytes taken by the TRB2100 download, S-records by the TRQ4200.
    int loaderBytes() const { return loaderBytes_.load(); }
    // Bytes put on the line so far by the receiver.
    long long bytesSent() const { return bytesSent_.load(); }
    // Bytes taken from the line so far (the size of received()).
    long long bytesReceived() const { return bytesReceived_.load(); }
    // True while the receiver acts on what it has taken; false while it
    // waits for the host, for the line or does nothing at all.
    bool working() const { return !waiting_.load(); }

private:
    struct Stopped {};
    void run();
    void powerCycle();
    void commandMode();
    void menuMode();
    bool uploadRecords();
    void loaderMode();
    void loaderRead();
    void loaderWrite();
    void loaderClear();
    void serviceDump(int address);
    void serviceStore(int address);
    void endCommand(int address);
    [[noreturn]] void silence();
    [[noreturn]] void flood();
    [[noreturn]] void vanish();
    bool fault(int& address, int& times, int at);
    void countBlock();
    void storeWrong(int address, int length); // with mutex_ held

    // I/O
    void pump();
    int getByte();
    std::string readLine(bool echo);
    // lineBaud: the speed the bytes go out at (0: the current one).
    void put(std::string_view bytes, int lineBaud = 0);
    void putByte(std::uint8_t b, int lineBaud = 0);
    void setBaud(int baud);

    SimOptions opt_;
    Faults f_;
    int master_ = -1;
    int slaveKeep_ = -1;
    std::string slavePath_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> baud_{19200};
    std::atomic<int> loaderBytes_{0};
    std::atomic<long long> bytesSent_{0};
    std::atomic<long long> bytesReceived_{0};
    std::atomic<bool> waiting_{true};
    int blocks_ = 0;

    mutable std::mutex mutex_;
    std::vector<std::uint8_t> eeprom_;
    std::string received_;
    std::function<void()> onChanged_;

    struct InByte {
        std::uint8_t b;
        std::int64_t dueUs;
    };
    std::deque<InByte> in_;
    std::int64_t lastInUs_ = 0;
    std::int64_t outFreeUs_ = 0;
};

} // namespace trq::sim
