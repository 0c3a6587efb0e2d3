// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/qt_serial_port.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace trq::link {

// Only a four-character name is tested for a COM port, so "COM10" or "COM6" comes back unchanged
// and is used as a device path.
std::string portDeviceForName(const std::string& name)
{
    if (name.size() == 4) {
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (upper.rfind("COM", 0) == 0 && upper[3] >= '1' && upper[3] <= '5') {
#ifdef Q_OS_WIN
            return upper;
#else
            // The digit is shifted down by one character because COM numbers start at 1 and ttyS
            // numbers at 0: "com3" becomes "COM3", '3' - 1 is '2', and the result is "/dev/ttyS2".
            return "/dev/ttyS" + std::string(1, static_cast<char>(upper[3] - 1));
#endif
        }
    }
    return name;
}

std::vector<DetectedPort> detectedPorts()
{
    std::vector<DetectedPort> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        out.push_back({info.systemLocation().toStdString(), info.description().toStdString()});
    return out;
}

std::vector<std::string> devicesBesides(const std::vector<std::string>& names,
                                        const std::vector<DetectedPort>& detected)
{
    // Starts with the names translated to devices, so that "COM1" and "/dev/ttyS0" count as the
    // same port on Linux. Reported devices are added as well, which drops a second detection of
    // the same device. The comparison is by exact text.
    std::vector<std::string> known;
    for (const std::string& name : names)
        known.push_back(portDeviceForName(name));
    std::vector<std::string> out;
    for (const DetectedPort& port : detected) {
        if (std::find(known.begin(), known.end(), port.device) != known.end())
            continue;
        known.push_back(port.device);
        out.push_back(port.device);
    }
    return out;
}

std::string portOpenFailureText(const std::string& device, bool permissionDenied, int error,
                                const std::string& reason)
{
    std::string text =
        "Can't open specified device " + device + " (Error " + std::to_string(error) + ", " + reason + ")";
#if defined(Q_OS_LINUX)
    if (permissionDenied)
        text += "\nTo use serial ports, the user must be in the \"dialout\" group "
                "(sudo adduser $USER dialout, then log in again).";
#else
    (void)permissionDenied;
#endif
    return text;
}

// device_ is computed from name_, not from the moved parameter, so name_ must stay declared before
// device_: members are initialised in the order of their declaration.
QtSerialPort::QtSerialPort(std::string name) : name_(std::move(name)), device_(portDeviceForName(name_)) {}

QtSerialPort::~QtSerialPort()
{
    close();
}

// Qt's reason is added only while a port object exists. After close() or a failed open() the text
// is `what` alone.
void QtSerialPort::setError(const std::string& what)
{
    error_ = what;
    if (port_)
        error_ += " (" + port_->errorString().toStdString() + ")";
}

// Keeps the first permanent failure: once failed_ is set, later calls return at once and cannot
// replace the reason, until open() clears the flag. A timeout or another error not listed below
// counts as a failure only if Qt has closed the port.
void QtSerialPort::noteFailure()
{
    if (!port_ || failed_)
        return;
    // A device that is gone or gives I/O errors does not come back on this
    // handle (Qt may even have closed it already): the system's reason is
    // kept for the user.
    switch (port_->error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        failed_ = true;
        error_ = port_->errorString().toStdString();
#ifdef Q_OS_UNIX
        // Qt's text may carry a later call's error number: ask the device
        // itself (nothing more is read from this port anyway).
        if (port_->isOpen()) {
            std::uint8_t b = 0;
            // EAGAIN (nothing waiting) and EINTR (interrupted) say nothing about the device, so
            // Qt's text stays in those cases. A result of 0 is end of file, which a terminal gives
            // after a hang-up.
            const ssize_t n = ::read(static_cast<int>(port_->handle()), &b, 1);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                error_ = std::strerror(errno);
            else if (n == 0)
                error_ = "the line was hung up";
        }
        // Looks up the path and not the open handle, because the handle can outlive the device
        // node when an adapter is unplugged.
        if (struct stat st{}; ::stat(device_.c_str(), &st) != 0 && errno == ENOENT)
            error_ += " (" + device_ + " is gone)";
#endif
        break;
    default:
        if (!port_->isOpen()) {
            failed_ = true;
            error_ = "the port was closed";
        }
        break;
    }
}

// On a port that is already open this changes nothing, so a speed or flow control set since then
// stays in force. Otherwise a new QSerialPort is built, with its settings made before it opens.
bool QtSerialPort::open()
{
    if (isOpen())
        return true;
    failed_ = false;
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(device_));
    port_->setBaudRate(19200);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::HardwareControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        // The error text has to be built before port_ is reset below, since both the error code
        // and the system's reason come from that object.
        if (port_->error() == QSerialPort::DeviceNotFoundError)
            error_ = "Specified device not found (" + device_ + ").";
        else
            error_ =
                portOpenFailureText(device_, port_->error() == QSerialPort::PermissionError,
                                    static_cast<int>(port_->error()), port_->errorString().toStdString());
        port_.reset();
        return false;
    }
#if defined(Q_OS_LINUX)
    struct stat st {};
    // Found anew at each open, because purgeOutput() must not flush a pseudo-terminal. The device
    // number is looked at only if fstat succeeded and the handle is a character device; major 136,
    // for example, sets the flag, while 4 does not.
    pseudoTerminal_ = ::fstat(static_cast<int>(port_->handle()), &st) == 0 && S_ISCHR(st.st_mode) &&
                      major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
#endif
    // DTR on. A pseudo-terminal or some adapters have no modem-control lines;
    // that is harmless for this link.
    if (!port_->setDataTerminalReady(true))
        port_->clearError();
    return true;
}

bool QtSerialPort::isOpen() const
{
    return port_ && port_->isOpen();
}

// Gives output still in Qt's buffer up to 200 ms to leave before closing. It does nothing without
// a port object, so it may be called twice. error_ and failed_ are left alone, so the reason can
// still be read afterwards.
void QtSerialPort::close()
{
    if (!port_)
        return;
    if (port_->isOpen()) {
        port_->waitForBytesWritten(200);
        port_->close();
    }
    port_.reset();
}

bool QtSerialPort::setBaudRate(int baud)
{
    // isOpen() comes first because port_ is null before open() and after close().
    if (!isOpen() || !port_->setBaudRate(baud)) {
        setError("Cannot set " + std::to_string(baud) + " baud");
        return false;
    }
    return true;
}

bool QtSerialPort::setCtsFlow(bool on)
{
    if (!isOpen() || !port_->setFlowControl(on ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl)) {
        setError("Cannot change the flow control");
        return false;
    }
    return true;
}

bool QtSerialPort::write(std::span<const std::uint8_t> bytes)
{
    if (!isOpen()) {
        error_ = "port not open";
        return false;
    }
    // Qt's write only queues the bytes in its own buffer; taking fewer than asked is a failure.
    // noteFailure() runs before setError() so that the system's reason for a lost device is not
    // overwritten by the general text.
    if (port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        noteFailure();
        if (!failed_)
            setError("write failed");
        return false;
    }
    // Hand everything to the driver before returning; a driver that takes
    // nothing for 5 s counts as a failed port.
    int idle = 0;
    // Without an event loop the bytes move only inside these waits. Each round waits up to 10 ms,
    // and any progress sets the count back to 0, so a slow line does not time out as long as bytes
    // keep moving. 500 rounds without progress are about 5 s; the next one gives up.
    while (port_->bytesToWrite() > 0) {
        const qint64 before = port_->bytesToWrite();
        port_->waitForBytesWritten(10);
        if (port_->bytesToWrite() < before)
            idle = 0;
        else if (++idle > 500) {
            setError("write timed out");
            return false;
        }
        // A timeout is normal for such a short wait and is let through. Any other error ends the
        // write, even one left by an earlier call, which is why open() clears the error of a
        // refused DTR.
        if (port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError) {
            noteFailure();
            if (!failed_)
                setError("write failed");
            return false;
        }
    }
    return true;
}

// The wait of 0 ms makes Qt fetch what the driver holds. When nothing was there it leaves a
// timeout error, which is cleared so that noteFailure() sees only real trouble.
void QtSerialPort::pull()
{
    if (isOpen())
        port_->waitForReadyRead(0);
    if (port_ && port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
    noteFailure();
}

std::size_t QtSerialPort::read(std::uint8_t* buffer, std::size_t max)
{
    if (!isOpen() || max == 0)
        return 0;
    // The driver is asked only if Qt's buffer cannot fill the request by itself.
    if (port_->bytesAvailable() < static_cast<qint64>(max))
        pull();
    const qint64 n = port_->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(max));
    // Qt's -1 for an error becomes 0, the same as no data; failed() tells a lost port from a quiet
    // one.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t QtSerialPort::inQueue()
{
    if (!isOpen())
        return 0;
    pull();
    return static_cast<std::size_t>(port_->bytesAvailable());
}

// Adds what Qt still buffers to what the driver has not sent: 3 bytes in Qt and 12 in the driver
// give 15. Where the driver cannot be asked, only Qt's share is counted.
std::size_t QtSerialPort::outQueue()
{
    if (!isOpen())
        return 0;
    std::size_t n = static_cast<std::size_t>(port_->bytesToWrite());
#if defined(Q_OS_UNIX) && defined(TIOCOUTQ)
    int driver = 0;
    if (::ioctl(static_cast<int>(port_->handle()), TIOCOUTQ, &driver) == 0 && driver > 0)
        n += static_cast<std::size_t>(driver);
#endif
    return n;
}

void QtSerialPort::purgeInput()
{
    if (!isOpen())
        return;
    // Bytes can sit in the driver and in Qt's buffer. Both are emptied here, or the next read()
    // would return old input.
    pull();
    port_->clear(QSerialPort::Input);
    port_->readAll();
}

void QtSerialPort::purgeOutput()
{
    if (!isOpen())
        return;
    // A pseudo-terminal has no transmit queue: a flush there discards bytes
    // already handed to the peer that it has not read yet. write() leaves
    // nothing in Qt's own buffer, so there is nothing else to purge.
    if (pseudoTerminal_)
        return;
    port_->clear(QSerialPort::Output);
}

void QtSerialPort::waitForInput(int ms)
{
    if (!isOpen()) {
        // Sleeps the time out on a closed port, so that a caller polling in a loop does not spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    port_->waitForReadyRead(ms);
    if (port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
    noteFailure();
}

} // namespace trq::link
