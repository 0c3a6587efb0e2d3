// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver_clock_port.h"

namespace trq::link::test {

bool ReceiverClockPort::write(std::span<const std::uint8_t> bytes)
{
    // Counted before they go, so that they are owed to the receiver from the
    // moment they may reach it.
    written_ += static_cast<long long>(bytes.size());
    return inner_.write(bytes);
}

bool ReceiverClockPort::receiverBusy() const
{
    return sim_.bytesReceived() < written_ || sim_.working();
}

std::int64_t ReceiverClockPort::nowMs() const
{
    const std::int64_t real = inner_.nowMs();
    if (lastRealMs_ >= 0 && receiverBusy())
        heldMs_ += real - lastRealMs_;
    lastRealMs_ = real;
    return real - heldMs_;
}

} // namespace trq::link::test
