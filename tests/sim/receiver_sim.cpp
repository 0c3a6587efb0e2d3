// SPDX-License-Identifier: GPL-3.0-or-later
#include "receiver_sim.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace trq::sim {
namespace {

// 32768 bytes. It must stay a power of two, because serviceDump wraps addresses with kSize - 1.
constexpr int kSize = 0x8000;

// The steady clock keeps due times valid when the system time is changed during a run.
std::int64_t nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepUs(std::int64_t us)
{
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
}

int hexValue(const std::string& s)
{
    return static_cast<int>(std::strtoul(s.c_str(), nullptr, 16));
}

// 0 means that the byte is no speed code; loaderMode then handles it as a command. None of the
// codes equals R, W, C or 0.
int speedForCode(int code)
{
    switch (code) {
    case 0x58:
        return 19200;
    case 0x2C:
        return 38400;
    case 0x1D:
        return 57600;
    case 0x0F:
        return 115200;
    default:
        return 0;
    }
}

} // namespace

// The EEPROM starts erased, all 0xFF. The master is made non-blocking at the end, which pump
// relies on: it reads until nothing is left and must then return.
ReceiverSim::ReceiverSim(SimOptions options) : opt_(options), f_(options.faults), eeprom_(kSize, 0xFF)
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("cannot create a pseudo-terminal");
    const char* name = ::ptsname(master_);
    if (!name)
        throw std::runtime_error("no slave name");
    // ptsname returns static storage, so the name is copied.
    slavePath_ = name;
    // Keep one slave descriptor open so that the master stays usable while
    // the host closes and reopens the port; make the line raw from the start.
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slaveKeep_ >= 0) {
        termios t{};
        if (::tcgetattr(slaveKeep_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slaveKeep_, TCSANOW, &t);
        }
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

ReceiverSim::~ReceiverSim()
{
    // The thread uses both descriptors and may close them itself in vanish, so it has to be joined
    // before they are looked at.
    stop();
    if (slaveKeep_ >= 0)
        ::close(slaveKeep_);
    if (master_ >= 0)
        ::close(master_);
}

void ReceiverSim::start()
{
    // Cleared before the thread exists, or a restarted simulator would throw Stopped at its first
    // getByte. A thread still running must be stopped first: assigning over a joinable std::thread
    // ends the program.
    stop_ = false;
    thread_ = std::thread([this] { run(); });
}

void ReceiverSim::stop()
{
    // The flag comes before the join, since the receiver loops end only by seeing it. Their waits
    // are short, so the join is too. A second call finds nothing to join.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::vector<std::uint8_t> ReceiverSim::eeprom() const
{
    // Returns a copy made under the lock, because the receiver thread may be storing a block
    // meanwhile.
    std::lock_guard lock(mutex_);
    return eeprom_;
}

void ReceiverSim::setEeprom(std::span<const std::uint8_t> data)
{
    std::lock_guard lock(mutex_);
    // Short data leaves 0xFF behind it, and data beyond kSize is cut off.
    std::fill(eeprom_.begin(), eeprom_.end(), 0xFF);
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), kSize), eeprom_.begin());
}

std::string ReceiverSim::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

// ---------------------------------------------------------------- I/O

void ReceiverSim::pump()
{
    std::uint8_t buf[1024];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            return;
        const std::int64_t now = nowUs();
        // Ten bits cross the line for each byte, start and stop bit included: 520 us at 19200, 86
        // us at 115200. Without pacing the bytes are due at once.
        const std::int64_t byteUs = opt_.pace ? 10'000'000 / baud_.load() : 0;
        std::lock_guard lock(mutex_);
        // Three bytes read together at 19200 after a quiet line become due at now, now + 520 and
        // now + 1040 us.
        for (ssize_t i = 0; i < n; ++i) {
            // A byte is there once it has crossed the line.
            lastInUs_ = std::max(lastInUs_ + byteUs, now);
            in_.push_back({buf[i], lastInUs_});
            received_.push_back(static_cast<char>(buf[i]));
        }
        // Work in hand from the moment the bytes are taken.
        waiting_ = false;
        bytesReceived_ += n;
    }
}

// Blocks until a byte is due. A stop leaves by the Stopped exception, which unwinds whatever
// protocol step was waiting; callers therefore need no check of their own.
int ReceiverSim::getByte()
{
    for (;;) {
        if (stop_)
            throw Stopped{};
        pump();
        if (!in_.empty()) {
            const std::int64_t wait = in_.front().dueUs - nowUs();
            if (wait <= 0) {
                const int b = in_.front().b;
                in_.pop_front();
                waiting_ = false;
                return b;
            }
            waiting_ = true; // the byte is still on the line
            // Sleeps at most 2 ms at a time, so that a stop is noticed and new bytes get a timely
            // arrival stamp.
            sleepUs(std::min<std::int64_t>(wait, 2000));
            continue;
        }
        waiting_ = true;
        pollfd p{master_, POLLIN, 0};
        ::poll(&p, 1, 20);
        // On a hangup or error poll returns at once; the sleep keeps this loop from spinning.
        if (p.revents & (POLLHUP | POLLERR))
            sleepUs(5000);
    }
}

std::string ReceiverSim::readLine(bool echo)
{
    std::string line;
    for (;;) {
        const int b = getByte();
        if (echo)
            putByte(static_cast<std::uint8_t>(b));
        // Either character ends the line, so CR LF gives the line and then an empty one. With echo
        // on, the terminator has already been sent back.
        if (b == '\n' || b == '\r')
            return line;
        line.push_back(static_cast<char>(b));
    }
}

void ReceiverSim::put(std::string_view bytes, int lineBaud)
{
    std::size_t done = 0;
    // A given lineBaud overrides the current speed, which lets an answer leave at the old speed
    // after the new one is recorded.
    const std::int64_t byteUs = opt_.pace ? 10'000'000 / (lineBaud > 0 ? lineBaud : baud_.load()) : 0;
    while (done < bytes.size()) {
        if (stop_)
            throw Stopped{};
        std::size_t chunk = bytes.size() - done;
        // The line starts sending when it is free and then sends without gaps:
        // a chunk written late moves the schedule of the next ones by nothing.
        std::int64_t due = 0;
        if (opt_.pace) {
            // Small chunks keep the pacing fine: 8 bytes take about 0.7 ms at 115200.
            chunk = std::min<std::size_t>(chunk, 8);
            due = std::max(outFreeUs_, nowUs());
            if (nowUs() < due)
                waiting_ = true; // for the line
            while (nowUs() < due) {
                pump();
                sleepUs(std::min<std::int64_t>(due - nowUs(), 500));
            }
        }
        const ssize_t n = ::write(master_, bytes.data() + done, chunk);
        if (n > 0) {
            waiting_ = false;
            done += static_cast<std::size_t>(n);
            bytesSent_ += n;
            if (opt_.pace)
                outFreeUs_ = due + n * byteUs;
        } else {
            // The host is not reading. Its own bytes are still taken here, so that the two sides
            // cannot block each other with full buffers.
            pump();
            waiting_ = true; // for the host to read
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
}

void ReceiverSim::putByte(std::uint8_t b, int lineBaud)
{
    put(std::string_view(reinterpret_cast<const char*>(&b), 1), lineBaud);
}

void ReceiverSim::setBaud(int baud)
{
    // 0 stands for an unknown code and leaves the speed as it was; it also must never become the
    // divisor in pump and put.
    if (baud > 0)
        baud_ = baud;
}

void ReceiverSim::silence()
{
    // Input is still consumed, so the host can go on writing but gets no answer. Only Stopped ends
    // the loop.
    for (;;)
        getByte();
}

void ReceiverSim::flood()
{
    // Nothing the host waits for ("*", "m... ", "OK", "@") is ever in it. The
    // receiver counts as waiting: it has no answer in hand.
    const std::string junk(256, 'U');
    for (;;) {
        if (stop_)
            throw Stopped{};
        pump();
        waiting_ = true;
        const ssize_t n = ::write(master_, junk.data(), junk.size());
        if (n > 0) {
            bytesSent_ += n;
        } else {
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }
}

void ReceiverSim::vanish()
{
    // The cable is pulled: the host's side of the line fails from now on.
    ::close(master_);
    // Marks the descriptor as closed for the destructor. From here on getByte and put cannot be
    // used, hence the separate wait loop.
    master_ = -1;
    if (slaveKeep_ >= 0) {
        ::close(slaveKeep_);
        slaveKeep_ = -1;
    }
    waiting_ = true;
    for (;;) {
        if (stop_)
            throw Stopped{};
        sleepUs(5000);
    }
}

// Works on the caller's counters: with address 0x100 and times 2, the first two visits to that
// block fail and the third succeeds.
bool ReceiverSim::fault(int& address, int& times, int at)
{
    if (address != at || times <= 0)
        return false;
    --times;
    return true;
}

// Called before a block is sent or stored. With stopAfter 3, blocks 0 to 2 pass and the fourth
// call never returns; a negative limit turns the fault off. vanish and silence leave only through
// Stopped.
void ReceiverSim::countBlock()
{
    const int done = blocks_++;
    if (f_.vanishAfter >= 0 && done >= f_.vanishAfter)
        vanish();
    if (f_.stopAfter >= 0 && done >= f_.stopAfter)
        silence();
}

// ---------------------------------------------------------------- receiver

void ReceiverSim::run()
{
    // A return from powerCycle is a restart of the receiver. Stopped, thrown from any depth, ends
    // the thread here.
    try {
        for (;;)
            powerCycle();
    } catch (const Stopped&) {
    }
}

void ReceiverSim::powerCycle()
{
    // Each restart falls back to the power-up speed, whatever the last session had set.
    baud_ = 19200;
    if (f_.silent)
        silence();
    while (getByte() != ' ') {
    }
    if (opt_.bootDelayMs > 0) {
        // The first space starts the delay; those arriving earlier than its end are swallowed. A
        // host that sends a single space would never see the prompt.
        const std::int64_t on = nowUs() + opt_.bootDelayMs * 1000LL;
        for (;;) {
            if (getByte() == ' ' && nowUs() >= on)
                break;
        }
    }
    put(f_.lowercaseReady ? "\r\nboot monitor\r\nready>" : "\r\nBoot monitor\r\nREADY>");
    for (;;) {
        const int b = getByte();
        // The digit counts only for the matching model; other bytes are dropped without an answer.
        // Returning from the chosen mode ends this power cycle.
        if (b == '0' && opt_.model == Model::TRQ4200) {
            while (getByte() != '\r') {
            }
            commandMode();
            return;
        }
        if (b == '1' && opt_.model == Model::TRB2100) {
            while (getByte() != '\r') {
            }
            menuMode();
            return;
        }
    }
}

void ReceiverSim::endCommand(int address)
{
    // Commands without a block address pass -1, which keeps them from using up the wrong-end
    // fault.
    if (address >= 0 && fault(f_.wrongEndAddress, f_.wrongEndTimes, address))
        put("\r\n>FFFF @\r\n");
    else
        put("\r\n>0000 @\r\n"); // exactly 8 bytes after ">"
}

void ReceiverSim::commandMode()
{
    put("\r\n@ ");
    for (;;) {
        const std::string line = readLine(true);
        // Also reached by the LF of a CR LF pair, which then costs an extra prompt.
        if (line.empty()) {
            put("\r\n@ ");
        } else if (line == "0") {
            return; // leaves command mode: the receiver starts normally
        } else if (line == "4105") {
            readLine(true);
            endCommand(-1);
        } else if (line == "2904") {
            // Four argument lines follow and only the last one, the speed code, is used. Codes are
            // compared as text, so the case matters: "2c" but "1D".
            std::string code;
            for (int i = 0; i < 4; ++i)
                code = readLine(true);
            int speed = 0;
            if (code == "58")
                speed = 19200;
            else if (code == "2c")
                speed = 38400;
            else if (code == "1D")
                speed = 57600;
            else if (code == "f")
                speed = 115200;
            // The answer goes out at the old speed; the new one is recorded
            // before it, so that it is in force once the answer is seen.
            const int oldBaud = baud_.load();
            setBaud(speed);
            put("\r\n>0000 @\r\n", oldBaud);
        } else if (line == "9002") {
            if (f_.flood)
                flood();
            // When the loader ends, this returns to powerCycle and on to a restart, not to the
            // command prompt.
            if (uploadRecords()) {
                loaderMode();
                return;
            }
        } else if (line == "2403") {
            const int address = hexValue(readLine(true));
            // The second argument is read only to keep it from being taken for the next command.
            readLine(true);
            serviceDump(address);
        } else if (line == "2402") {
            const int address = hexValue(readLine(true));
            readLine(true);
            serviceStore(address);
        } else {
            endCommand(-1);
        }
    }
}

// The TRQ4200 loader arrives as S-records; "*" acknowledges each one, the
// end record (S7/S8/S9) is followed by "m... ", and a CR starts the loader.
bool ReceiverSim::uploadRecords()
{
    auto hex2 = [this] {
        // Braced initialisers are evaluated left to right, so the first byte read is the high
        // digit.
        const char s[3] = {static_cast<char>(getByte()), static_cast<char>(getByte()), 0};
        return static_cast<int>(std::strtoul(s, nullptr, 16));
    };
    for (;;) {
        if (getByte() != 'S')
            continue;
        const int type = getByte();
        const int count = hex2();
        // The count covers the bytes after itself, two hex digits each. They are skipped without
        // checking address or checksum.
        for (int i = 0; i < 2 * count; ++i)
            getByte();
        // The 4 is for S, the type and two count digits: a count of 0x13 gives 4 + 38 = 42
        // characters.
        loaderBytes_ += 4 + 2 * count;
        put("*");
        if (type == '7' || type == '8' || type == '9')
            break;
    }
    put("\r\nm... ");
    while (getByte() != '\r') {
    }
    if (!f_.noOk)
        put("\r\nOK\r\n");
    return true;
}

void ReceiverSim::menuMode()
{
    if (f_.shortMenu)
        put("\r\nPHILIPS menu\r\n");
    else if (f_.noPhil)
        put("\r\nBoot menu\r\n1 Info\r\n2 Test\r\n4 Download a test function\r\n");
    else
        put("\r\nPHILIPS DVB boot menu\r\n1 Info\r\n2 Test\r\n4 Download a test function\r\n");
    for (;;) {
        const std::string line = readLine(false);
        if (line == "4")
            break;
    }
    put("\r\nDownload a test function\r\nSize [bytes] ");
    // Only digits are kept and only LF ends the size, so the CR before it does no harm. No digits
    // means size 0.
    std::string digits;
    for (;;) {
        const int b = getByte();
        if (b == '\n')
            break;
        if (b >= '0' && b <= '9')
            digits.push_back(static_cast<char>(b));
    }
    const int size = digits.empty() ? 0 : std::atoi(digits.c_str());
    for (int i = 0; i < size; ++i) {
        // Received bytes go back one by one, so the host can compare the echo with what it sent.
        putByte(static_cast<std::uint8_t>(getByte())); // echo
        ++loaderBytes_;
    }
    while (getByte() != '\r') {
    }
    if (!f_.noOk)
        put("OK\r\n");
    loaderMode();
}

void ReceiverSim::loaderMode()
{
    for (;;) {
        const int b = getByte();
        if (opt_.model == Model::TRB2100 && speedForCode(b) != 0) {
            // The echo still goes out at the old speed, but the new one is
            // recorded first: whoever has seen the echo also sees the speed.
            const int echo = f_.speedEcho >= 0 ? f_.speedEcho : b;
            const int oldBaud = baud_.load();
            // A wrong echo leaves the speed unchanged, as if the code had not been understood.
            if (echo == b)
                setBaud(speedForCode(b));
            putByte(static_cast<std::uint8_t>(echo), oldBaud);
            continue;
        }
        switch (b) {
        case 'R':
            loaderRead();
            break;
        case 'W':
            loaderWrite();
            break;
        case 'C':
            loaderClear();
            break;
        case '0':
            return; // the loader ends; the receiver restarts
        default:
            break;
        }
    }
}

// Sends a status byte and then block 0 unasked. After each frame the host names the block it
// wants, so asking for the same number again is the retry.
void ReceiverSim::loaderRead()
{
    if (f_.noStatus)
        return;
    putByte(static_cast<std::uint8_t>(f_.statusByte));
    if (f_.statusByte != '0')
        return;
    int block = 0;
    for (;;) {
        countBlock();
        std::string frame(257, '\0');
        {
            std::lock_guard lock(mutex_);
            std::uint8_t x = 0;
            for (int i = 0; i < 256; ++i) {
                frame[static_cast<std::size_t>(i)] =
                    static_cast<char>(eeprom_[static_cast<std::size_t>(block * 256 + i)]);
                x ^= eeprom_[static_cast<std::size_t>(block * 256 + i)];
            }
            frame[256] = static_cast<char>(x);
        }
        // A short frame has no checksum and nothing follows it, so the host has to time out. XOR
        // with a nonzero value makes the checksum wrong for certain.
        if (fault(f_.shortAddress, f_.shortTimes, block * 256))
            frame.resize(120);
        else if (fault(f_.corruptAddress, f_.corruptTimes, block * 256))
            frame[256] = static_cast<char>(frame[256] ^ 0x5A);
        put(frame);
        const int request = getByte();
        // 128 blocks of 256 bytes make up the EEPROM, so 0 to 127 are block numbers and anything
        // higher ends the read.
        if (request >= 128)
            return;
        block = request;
    }
}

void ReceiverSim::loaderWrite()
{
    for (;;) {
        // Two address bytes, high first, then 64 data bytes and the XOR of those 66. There is no
        // start mark: after a lost byte the frames stay out of step.
        std::uint8_t frame[67];
        for (auto& b : frame)
            b = static_cast<std::uint8_t>(getByte());
        const int address = (frame[0] << 8) | frame[1];
        std::uint8_t x = 0;
        for (int i = 0; i < 66; ++i)
            x ^= frame[i];
        // The whole frame has been taken but gets no answer, so the host sees a timeout and the
        // next frame still starts cleanly.
        if (fault(f_.ignoreAddress, f_.ignoreTimes, address))
            continue;
        // Checked before anything is stored. An aligned address below kSize also guarantees that
        // the 64 bytes fit.
        if (fault(f_.refuseAddress, f_.refuseTimes, address) || x != frame[66] || address >= kSize ||
            address % 64 != 0) {
            put("1");
            continue;
        }
        countBlock();
        {
            std::lock_guard lock(mutex_);
            std::copy_n(frame + 2, 64, eeprom_.begin() + address);
            storeWrong(address, 64);
        }
        put("0");
        // Only storing the last block, 0x7FC0, leaves write mode, so blocks sent again before it
        // are accepted in any order.
        if (address == kSize - 64) {
            getByte(); // 0xED ends the write
            // The lock is already released, so the callback can call eeprom().
            if (onChanged_)
                onChanged_();
            return;
        }
    }
}

void ReceiverSim::loaderClear()
{
    // 512 steps of 64 bytes cover the 32768; each sends one dot for the host to count.
    for (int i = 0; i < 512; ++i) {
        countBlock();
        {
            std::lock_guard lock(mutex_);
            std::fill_n(eeprom_.begin() + i * 64, 64, 0xFF);
        }
        put(".");
    }
    if (onChanged_)
        onChanged_();
}

// Every byte becomes four characters, a separator of two and two hex digits, so a full dump is 128
// * 4 = 512 characters.
void ReceiverSim::serviceDump(int address)
{
    if (fault(f_.ignoreAddress, f_.ignoreTimes, address))
        return;
    countBlock();
    std::string text;
    text.reserve(520);
    {
        std::lock_guard lock(mutex_);
        for (int k = 0; k < 128; ++k) {
            char group[8];
            // The mask wraps a dump that runs past the end: 0x7FF0 + 0x10 gives 0.
            std::snprintf(group, sizeof group, "%s%02x", k % 8 == 0 ? "\r\n" : "  ",
                          eeprom_[static_cast<std::size_t>((address + k) & (kSize - 1))]);
            text += group;
        }
    }
    if (fault(f_.shortAddress, f_.shortTimes, address))
        text.resize(300);
    put(text);
    // A shortened dump also lacks the end of command.
    if (text.size() == 512)
        endCommand(address);
}

void ReceiverSim::serviceStore(int address)
{
    std::uint8_t data[128];
    // All 128 lines are read before any fault applies; otherwise the remaining ones would be taken
    // for commands.
    for (auto& b : data)
        b = static_cast<std::uint8_t>(std::strtoul(readLine(true).c_str(), nullptr, 16) & 0xFF);
    if (fault(f_.ignoreAddress, f_.ignoreTimes, address))
        return;
    countBlock();
    // A block that does not fit is not stored, yet the command still ends normally.
    if (address >= 0 && address + 128 <= kSize) {
        std::lock_guard lock(mutex_);
        std::copy_n(data, 128, eeprom_.begin() + address);
        storeWrong(address, 128);
    }
    endCommand(address);
    // The block at 0x7F80 is taken as the end of a whole write, as this mode has no end mark.
    if (address == kSize - 128 && onChanged_)
        onChanged_();
}

void ReceiverSim::storeWrong(int address, int length)
{
    // The block is acknowledged as stored; one of its bytes is not what came.
    const int wrong = f_.storeWrongAddress;
    // The caller holds the mutex. Address 0x4321 is hit by the loader block at 0x4300 (up to
    // 0x433F). Each store of that block flips the bit anew in fresh data, so writing again does
    // not cure it.
    if (wrong >= address && wrong < address + length)
        eeprom_[static_cast<std::size_t>(wrong)] ^= 0x01;
}

} // namespace trq::sim
