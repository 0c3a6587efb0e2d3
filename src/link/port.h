// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The serial port as the receiver link needs it. Reads never wait; the only
// blocking calls are write (until the driver has taken the bytes),
// waitForInput (bounded by its argument) and sleepMs.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <thread>

namespace trq::link {

class Port {
public:
    virtual ~Port() = default;

    // Opens the device: 8 data bits, no parity, 1 stop bit, CTS output flow
    // control, 19200 baud. False with errorText() set when it cannot be opened.
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual std::string errorText() const = 0;
    // True once the open port has failed for good (the device is gone or
    // gives I/O errors); errorText() then holds the system's reason.
    virtual bool failed() const { return false; }

    // Speed and CTS output flow control of the open port, effective at once.
    virtual bool setBaudRate(int baud) = 0;
    virtual bool setCtsFlow(bool on) = 0;

    // Sends bytes; returns when the driver has taken them (false on failure).
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    // Takes up to `max` queued bytes without waiting.
    virtual std::size_t read(std::uint8_t* buffer, std::size_t max) = 0;
    // Bytes waiting in the input queue / not yet sent from the output queue.
    virtual std::size_t inQueue() = 0;
    virtual std::size_t outQueue() = 0;
    virtual void purgeInput() = 0;
    virtual void purgeOutput() = 0;

    // Blocks at most `ms` milliseconds or until more input may be available.
    virtual void waitForInput(int ms) { sleepMs(ms); }

    // Millisecond clock and sleeping (overridable for tests).
    virtual std::int64_t nowMs() const
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    virtual void sleepMs(int ms)
    {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

} // namespace trq::link
