// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The link's port on Qt SerialPort. Create, use and destroy it on one thread
// (the link's worker thread); it needs no running event loop there, only the
// blocking waits of QSerialPort.

#include "link/port.h"

#include <memory>
#include <string>
#include <vector>

class QSerialPort;

namespace trq::link {

// "COM1".."COM5" (any case) map to the platform's first serial ports
// (Linux: /dev/ttyS0../dev/ttyS4); anything else is taken as a device path.
std::string portDeviceForName(const std::string& name);

struct DetectedPort {
    std::string device; // what portDeviceForName accepts
    std::string description;
};
std::vector<DetectedPort> detectedPorts();

// The detected devices that none of `names` (COM1.. or device paths) already
// means, each once, in the order found: the port list shows every device once.
std::vector<std::string> devicesBesides(const std::vector<std::string>& names,
                                        const std::vector<DetectedPort>& detected);

// The text of a port that could not be opened: `reason` is the system's. A
// refused permission on Linux says how a user gets access to serial devices.
std::string portOpenFailureText(const std::string& device, bool permissionDenied, int error,
                                const std::string& reason);

class QtSerialPort : public Port {
public:
    explicit QtSerialPort(std::string name);
    ~QtSerialPort() override;

    bool open() override;
    bool isOpen() const override;
    void close() override;
    std::string errorText() const override { return error_; }
    bool failed() const override { return failed_; }

    bool setBaudRate(int baud) override;
    bool setCtsFlow(bool on) override;

    bool write(std::span<const std::uint8_t> bytes) override;
    std::size_t read(std::uint8_t* buffer, std::size_t max) override;
    std::size_t inQueue() override;
    std::size_t outQueue() override;
    void purgeInput() override;
    void purgeOutput() override;
    void waitForInput(int ms) override;

    const std::string& device() const { return device_; }

private:
    void pull(); // moves whatever the driver holds into Qt's buffer, without waiting
    void setError(const std::string& what);
    void noteFailure(); // records a port that has failed for good

    std::string name_;
    std::string device_;
    std::unique_ptr<QSerialPort> port_;
    std::string error_;
    bool pseudoTerminal_ = false; // Unix98 pty slave (a simulator or a bridge)
    bool failed_ = false;
};

} // namespace trq::link
