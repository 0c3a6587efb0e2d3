// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The link's port as the tests give it to the engine: the pseudo-terminal
// with the simulated receiver behind it, and a clock that stands still while
// the receiver has work in hand (bytes sent to it that it has not taken yet,
// or an answer it is still preparing). The engine's time-outs then measure
// how long the receiver said nothing while it had nothing to do, as on a
// real line; a loaded machine that holds up the simulator's thread cannot
// make it look silent. A receiver that waits or stays silent lets the clock
// run at the real rate, so time-outs that are meant to happen take their
// real time.

#include "link/port.h"
#include "receiver_sim.h"

namespace trq::link::test {

class ReceiverClockPort : public Port {
public:
    ReceiverClockPort(Port& inner, const sim::ReceiverSim& sim) : inner_(inner), sim_(sim) {}

    bool open() override { return inner_.open(); }
    bool isOpen() const override { return inner_.isOpen(); }
    void close() override { inner_.close(); }
    std::string errorText() const override { return inner_.errorText(); }
    bool failed() const override { return inner_.failed(); }
    bool setBaudRate(int baud) override { return inner_.setBaudRate(baud); }
    bool setCtsFlow(bool on) override { return inner_.setCtsFlow(on); }
    bool write(std::span<const std::uint8_t> bytes) override;
    std::size_t read(std::uint8_t* buffer, std::size_t max) override { return inner_.read(buffer, max); }
    std::size_t inQueue() override { return inner_.inQueue(); }
    std::size_t outQueue() override { return inner_.outQueue(); }
    void purgeInput() override { inner_.purgeInput(); }
    void purgeOutput() override { inner_.purgeOutput(); }
    void waitForInput(int ms) override { inner_.waitForInput(ms); }
    void sleepMs(int ms) override { inner_.sleepMs(ms); }

    std::int64_t nowMs() const override;

private:
    bool receiverBusy() const;

    Port& inner_;
    const sim::ReceiverSim& sim_;
    long long written_ = 0; // bytes handed to the line by the engine
    // The clock: the real time less the time the receiver was busy. Only the
    // engine's thread reads it.
    mutable std::int64_t lastRealMs_ = -1;
    mutable std::int64_t heldMs_ = 0;
};

} // namespace trq::link::test
