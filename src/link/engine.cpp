// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/engine.h"

#include "fileio/safe_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace trq::link {
namespace {

constexpr int kWakeIntervalMs = 230;
constexpr int kPollSliceMs = 5;
constexpr std::uint8_t kLF = 0x0A, kCR = 0x0D;

// Adds `more` to the text seen so far and tells whether `marker` is in it.
// Only the end that may still begin the marker is kept, so a receiver that
// sends a lot costs no more than one that sends little.
bool seenMarker(std::string& seen, std::string_view more, std::string_view marker)
{
    seen.append(more);
    if (seen.find(marker) != std::string::npos)
        return true;
    if (seen.size() >= marker.size())
        seen.erase(0, seen.size() - (marker.size() - 1));
    return false;
}

} // namespace

LinkEngine::LinkEngine(Port& port, LinkSettings settings, LinkCallbacks callbacks, LinkMessages messages)
    : port_(port), settings_(std::move(settings)), cb_(std::move(callbacks)), messages_(std::move(messages))
{
    // The TRB2100 has no service menu: the loader is its only method.
    if (settings_.tuner == Tuner::TRB2100)
        settings_.method = Method::Loader;
    settings_.baudIndex = std::clamp(settings_.baudIndex, 0, static_cast<int>(kSpeedTable.size()) - 1);
    // Every pause is a small multiple of the unit: holding it to the range
    // the configuration allows keeps them finite and their products in range.
    settings_.delayMs = std::clamp(settings_.delayMs, config::kDelayMin, config::kDelayMax);
}

LinkEngine::~LinkEngine() = default;

// ---------------------------------------------------------------- helpers

void LinkEngine::checkCancel() const
{
    if (cancel_.load())
        throw LinkCancelled{};
}

void LinkEngine::checkPort() const
{
    if (port_.failed())
        throw LinkPortError("The port " + settings_.portName + " stopped working: " + port_.errorText());
}

void LinkEngine::send(std::string_view text)
{
    sendBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void LinkEngine::sendByte(std::uint8_t b)
{
    sendBytes({&b, 1});
}

void LinkEngine::sendBytes(std::span<const std::uint8_t> bytes)
{
    if (!port_.write(bytes)) {
        checkPort();
        throw LinkPortError("Write to the port failed: " + port_.errorText());
    }
}

void LinkEngine::pause(int ms)
{
    const std::int64_t end = port_.nowMs() + ms;
    for (;;) {
        checkCancel();
        checkPort();
        const std::int64_t left = end - port_.nowMs();
        if (left <= 0)
            return;
        port_.sleepMs(static_cast<int>(std::min<std::int64_t>(left, 20)));
    }
}

void LinkEngine::armTimeout(int ms)
{
    deadline_ = port_.nowMs() + ms;
    lateBytes_ = -1;
}

bool LinkEngine::timedOut() const
{
    return port_.nowMs() >= deadline_;
}

void LinkEngine::idleWait()
{
    checkCancel();
    checkPort();
    const std::int64_t left = deadline_ - port_.nowMs();
    port_.waitForInput(static_cast<int>(std::clamp<std::int64_t>(left, 1, kPollSliceMs)));
}

int LinkEngine::readByte()
{
    for (;;) {
        checkCancel();
        std::uint8_t b = 0;
        if (timedOut()) {
            // Past the deadline only the bytes that had come by then are
            // still taken: a late look must not miss an answer that is
            // there, and a receiver that keeps sending must not hold the
            // wait open.
            if (lateBytes_ < 0)
                lateBytes_ = static_cast<std::int64_t>(port_.inQueue());
            if (lateBytes_ == 0 || port_.read(&b, 1) != 1)
                return -1;
            --lateBytes_;
            return b;
        }
        if (port_.read(&b, 1) == 1)
            return b;
        idleWait();
    }
}

bool LinkEngine::waitQueued(std::size_t count)
{
    for (;;) {
        if (port_.inQueue() >= count)
            return true;
        if (timedOut())
            return false;
        idleWait();
    }
}

std::string LinkEngine::takeAll()
{
    // What is there now, not what keeps coming: a receiver that never stops
    // sending cannot keep this loop going.
    std::size_t left = port_.inQueue();
    std::string text;
    std::uint8_t buf[512];
    while (left > 0) {
        const std::size_t n = port_.read(buf, std::min(left, sizeof buf));
        if (n == 0)
            break;
        text.append(reinterpret_cast<const char*>(buf), n);
        left -= n;
    }
    return text;
}

void LinkEngine::discardInput()
{
    (void)takeAll();
}

void LinkEngine::purgeBoth()
{
    // Purging the output must not discard bytes that were meant to go, such
    // as the end byte of the previous transfer: let them leave first
    // (bounded, the receiver may be holding CTS off).
    for (int i = 0; i < 500 && port_.outQueue() > 0; ++i) {
        checkCancel();
        port_.sleepMs(1);
    }
    port_.purgeInput();
    port_.purgeOutput();
}

void LinkEngine::waitOutputEmpty()
{
    while (port_.outQueue() > 0) {
        checkCancel();
        checkPort();
        port_.sleepMs(1);
    }
}

void LinkEngine::log(const std::string& line)
{
    if (cb_.log)
        cb_.log(line);
}

void LinkEngine::show(const std::string& text)
{
    if (cb_.show)
        cb_.show(text);
}

void LinkEngine::messageBox(const std::string& text, const std::string& caption, bool error)
{
    if (cb_.messageBox)
        cb_.messageBox(MessageBox{text, caption, error});
}

void LinkEngine::setProgress(int position, int maximum)
{
    progressPos_ = position;
    progressMax_ = maximum;
    if (cb_.progress)
        cb_.progress(progressPos_, progressMax_);
}

void LinkEngine::stepProgress()
{
    setProgress(std::min(progressPos_ + progressStep_, progressMax_), progressMax_);
}

std::string LinkEngine::elapsedText(int messageIndex, std::int64_t startMs) const
{
    const std::int64_t ms = std::max<std::int64_t>(0, port_.nowMs() - startMs);
    return msg(messageIndex) + "  " + msg(kTime) + ": " + std::to_string(ms / 60000) + " min " +
           std::to_string((ms % 60000) / 1000) + " s.";
}

// ---------------------------------------------------------------- WaitForPrompt

int LinkEngine::waitForPrompt(int mode)
{
    armTimeout(500);
    if (mode == 0) {
        for (;;) {
            const int b = readByte();
            if (b < 0)
                return result::kPromptTimeout;
            if (b == '@')
                return result::kPromptOk;
        }
    }
    for (;;) {
        const int b = readByte();
        if (b < 0)
            return result::kPromptTimeout;
        if (b == '>')
            break;
    }
    if (!waitQueued(8))
        return result::kPromptTimeout;
    const std::string text = takeAll();
    return text.find("0000 @") != std::string::npos ? result::kPromptOk : result::kPromptWrong;
}

// ---------------------------------------------------------------- connection

Outcome LinkEngine::connect()
{
    try {
        if (!port_.isOpen()) {
            if (!port_.open()) {
                const std::string text = port_.errorText();
                messageBox(text, "Error", true);
                state_ = LinkState::Closed;
                return Outcome::Failed;
            }
        }
        log(settings_.portName + " " + msg(kOpen));
        state_ = LinkState::Waking;
        bootReached_ = false;
        show(msg(kEEtext2));

        // Wake-up: one space every 230 ms; the received bytes are watched for
        // "READY>" in any case and consumed.
        std::string tail;
        std::int64_t nextSpace = port_.nowMs() + kWakeIntervalMs;
        bool ready = false;
        while (!ready) {
            checkCancel();
            checkPort();
            // At most what is there now: a receiver that never stops sending
            // cannot hold up the spaces or a cancel.
            std::uint8_t b = 0;
            for (std::size_t n = port_.inQueue(); !ready && n > 0 && port_.read(&b, 1) == 1; --n) {
                tail.push_back(static_cast<char>(std::tolower(b)));
                if (tail.size() > 6)
                    tail.erase(0, tail.size() - 6);
                ready = tail == "ready>";
            }
            if (ready)
                break;
            const std::int64_t now = port_.nowMs();
            if (now >= nextSpace) {
                sendByte(0x20);
                nextSpace += kWakeIntervalMs;
                if (nextSpace <= now)
                    nextSpace = now + kWakeIntervalMs;
                continue;
            }
            port_.waitForInput(static_cast<int>(std::min<std::int64_t>(nextSpace - now, 20)));
        }
        bootReached_ = true;
        return enterBootMonitor() ? Outcome::Ok : Outcome::Failed;
    } catch (const LinkCancelled&) {
        log(note(config::kNoteCancelled));
        if (state_ == LinkState::Waking)
            state_ = bootReached_ ? LinkState::Stopped : LinkState::Waking;
        else if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
            state_ = LinkState::Stopped;
        return Outcome::Cancelled;
    } catch (const LinkPortError& e) {
        log(e.what());
        show(e.what());
        state_ = LinkState::Stopped;
        return Outcome::Failed;
    }
}

bool LinkEngine::enterBootMonitor()
{
    state_ = LinkState::Stopped; // until a ready state is reached
    pause(5);
    // A loader that is not there stops the connection before the receiver
    // is asked for anything: one message, naming the file and its folder.
    if (const auto missing = missingLoaderFile(settings_))
        return reportMissingLoader(*missing);
    if (settings_.tuner == Tuner::TRQ4200) {
        if (!enterCommandMode())
            return false;
    } else if (!enterMenuMode()) {
        return false;
    }
    show(msg(kConnected));
    if (settings_.tuner == Tuner::TRB2100)
        return startLoaderMenuMode();
    if (settings_.method == Method::Loader)
        return startLoaderCommandMode();
    state_ = LinkState::ServiceMenu;
    return true;
}

bool LinkEngine::enterCommandMode()
{
    send("0");
    pause(2);
    sendByte(kCR);
    if (waitForPrompt(0) != result::kPromptOk) {
        show(msg(kCmdErr));
        log(msg(kCmdErr));
        return false;
    }
    log(msg(kCommandM));

    send("4105\n");
    pause(2);
    send("Ed1t\n");
    if (waitForPrompt(1) != result::kPromptOk) {
        log(msg(kLEDErr));
        show(msg(kLEDErr));
        return false;
    }
    log(msg(kLEDset));

    const SpeedEntry& speed = kSpeedTable[static_cast<std::size_t>(settings_.baudIndex)];
    for (const char* line : {"2904\n", "2\n", "bff42002\n", "1\n"}) {
        send(line);
        pause(2);
    }
    send(std::string(speed.commandCode) + "\n");
    pause(20);
    if (!port_.setBaudRate(speed.baud))
        throw LinkPortError("Cannot set the port speed: " + port_.errorText());
    port_.purgeInput();
    sendByte(kLF);
    if (waitForPrompt(0) != result::kPromptOk) {
        show(msg(kNoAnswer));
        return false;
    }
    log(msg(kBaudRate) + " " + speed.text);
    return true;
}

bool LinkEngine::enterMenuMode()
{
    send("1");
    pause(1);
    sendByte(kCR);
    for (int polls = 0; polls < 800 && port_.inQueue() < 35; ++polls) {
        checkCancel();
        port_.sleepMs(1);
    }
    if (port_.inQueue() < 30) {
        log(msg(kMenuErr));
        show(msg(kConnectfail));
        return false;
    }
    log(msg(kMenuM));
    if (takeAll().find("PHIL") == std::string::npos) {
        show(msg(kConnectfail));
        return false;
    }
    return true;
}

bool LinkEngine::startLoaderCommandMode()
{
    send("9002\n");
    pause(10);
    discardInput();
    if (!uploadLoaderLines(settings_.loaderDir / "load4200.ldr"))
        return false;

    armTimeout(1500);
    std::string seen;
    for (;;) {
        const int b = readByte();
        if (b < 0) {
            show(msg(kConnectfail));
            messageBox(msg(kNotSent));
            return false;
        }
        const char c = static_cast<char>(b);
        if (seenMarker(seen, std::string_view(&c, 1), "m... "))
            break;
    }
    port_.setCtsFlow(false);
    port_.purgeOutput();
    pause(30 * settings_.delayMs);
    sendByte(kCR);
    pause(settings_.delayMs);
    return checkLoader();
}

bool LinkEngine::startLoaderMenuMode()
{
    port_.setCtsFlow(true);
    pause(150);
    discardInput();
    send("4\n");

    armTimeout(2000);
    std::string seen;
    for (;;) {
        // Look at what has come before deciding on a time-out: a thread that
        // was held up must not miss an answer that is already there.
        if (seenMarker(seen, takeAll(), "] "))
            break;
        if (timedOut()) {
            const std::string box = "Timeout: Can't enter to Download a test function!";
            show(msg(kConnectfail));
            messageBox(box);
            return false;
        }
        idleWait();
    }

    const std::filesystem::path file = settings_.loaderDir / "load2100.ldr";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream probe(file, std::ios::binary);
    if (ec || size == 0 || !probe) {
        if (ec || !probe)
            return reportMissingLoader(file);
        const std::string box = "Loader (load2100.ldr) not found!!!";
        messageBox(box);
        show(msg(kConnectfail));
        return false;
    }
    probe.close();
    send(std::to_string(size));
    pause(1);
    sendByte(kLF);
    pause(10);
    discardInput();
    if (!uploadLoaderRaw(file))
        return false;

    discardInput();
    port_.purgeInput();
    waitOutputEmpty();
    pause(50);
    waitOutputEmpty();
    pause(20);
    port_.setCtsFlow(false);
    pause(50);
    sendByte(kCR);
    return checkLoader();
}

namespace {

// Loader programs are a few kilobytes; anything near this size is no loader.
constexpr std::size_t kLoaderMaxSize = 16 * 1024 * 1024;

bool loadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& data)
{
    try {
        data = readWholeFile(file, kLoaderMaxSize);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

std::optional<std::filesystem::path> missingLoaderFile(const LinkSettings& settings)
{
    if (settings.tuner == Tuner::TRQ4200 && settings.method != Method::Loader)
        return std::nullopt;
    std::filesystem::path file =
        settings.loaderDir / (settings.tuner == Tuner::TRB2100 ? "load2100.ldr" : "load4200.ldr");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}

std::string missingLoaderText(const std::filesystem::path& file, const LinkMessages& messages)
{
    std::error_code ec;
    std::filesystem::path whole = std::filesystem::absolute(file, ec);
    return messages.note(config::kNoteNoLoader) + "\n" + (ec ? file : whole).string();
}

bool LinkEngine::reportMissingLoader(const std::filesystem::path& file)
{
    const std::string text = missingLoaderText(file, messages_);
    log(text);
    show(msg(kConnectfail));
    messageBox(text, "Error", true);
    return false;
}

bool LinkEngine::uploadLoaderRaw(const std::filesystem::path& file)
{
    std::vector<std::uint8_t> data;
    if (!std::filesystem::is_regular_file(file) || !loadFile(file, data))
        return reportMissingLoader(file);
    port_.purgeInput();
    const int size = static_cast<int>(data.size());
    log(msg(kSending));
    show(msg(kSending) + msg(kPleaseWait));
    log(messages_.format(kLdrLen, {size}));
    setProgress(0, size);
    for (int i = 0; i < size; ++i) {
        checkCancel();
        sendByte(data[static_cast<std::size_t>(i)]);
        std::uint8_t echo = 0;
        (void)port_.read(&echo, 1);
        if (i % 32 == 0)
            setProgress(i, size);
    }
    setProgress(size, size);
    log(msg(kSent));
    return true;
}

bool LinkEngine::uploadLoaderLines(const std::filesystem::path& file)
{
    std::vector<std::uint8_t> data;
    if (!std::filesystem::is_regular_file(file) || !loadFile(file, data))
        return reportMissingLoader(file);
    discardInput();
    const int size = static_cast<int>(data.size());
    log(msg(kSending));
    show(msg(kSending) + msg(kPleaseWait));
    log(messages_.format(kLdrLen, {size}));
    setProgress(0, size);
    // The bytes of a line go out together; the LF is not sent: the loader
    // answers "*" for every line it has taken, and we wait for it (at most
    // 200 ms, a missing "*" is not an error).
    std::size_t lineStart = 0;
    for (int i = 0; i < size; ++i) {
        if (data[static_cast<std::size_t>(i)] != kLF)
            continue;
        sendBytes(std::span(data).subspan(lineStart, static_cast<std::size_t>(i) - lineStart));
        lineStart = static_cast<std::size_t>(i) + 1;
        armTimeout(200);
        for (;;) {
            const int b = readByte();
            if (b < 0 || b == '*')
                break;
        }
        setProgress(i, size);
    }
    if (lineStart < data.size())
        sendBytes(std::span(data).subspan(lineStart));
    setProgress(size, size);
    log(msg(kSent));
    return true;
}

bool LinkEngine::checkLoader()
{
    armTimeout(2000);
    std::string seen;
    for (;;) {
        if (seenMarker(seen, takeAll(), "OK"))
            break;
        if (timedOut()) {
            show(msg(kNotWork));
            log(msg(kNotWork));
            return false;
        }
        pause(1);
    }
    log(msg(kWorkOK));
    show(msg(kWorkOK));
    state_ = LinkState::LoaderRunning;
    pause(10);
    discardInput();
    purgeBoth();
    if (settings_.tuner == Tuner::TRB2100)
        switchLoaderSpeed();
    return true;
}

void LinkEngine::switchLoaderSpeed()
{
    const SpeedEntry& speed = kSpeedTable[static_cast<std::size_t>(settings_.baudIndex)];
    sendByte(speed.loaderCode);
    armTimeout(500);
    const int b = readByte();
    if (b == speed.loaderCode) {
        if (!port_.setBaudRate(speed.baud))
            throw LinkPortError("Cannot set the port speed: " + port_.errorText());
        log(msg(kBaudRate) + " " + speed.text + ".");
    } else if (b >= 0) {
        // The byte is shown as a signed char would be: 0x80 and above
        // sign-extended to eight digits.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%02X",
                      static_cast<unsigned>(static_cast<int>(static_cast<signed char>(b))));
        const std::string box = msg(kWrongAnswer) + " (0x" + hex + ")";
        messageBox(box);
    } else {
        messageBox(msg(kNoAnswer), "Error", true);
    }
}

// ---------------------------------------------------------------- closing

void LinkEngine::close()
{
    // A cancel given before closing does not shorten the goodbye; one given
    // while it runs ends its pauses, and the bytes left go out at once.
    const bool cancelledBefore = cancel_.exchange(false);
    if (port_.isOpen() && bootReached_ && !port_.failed()) {
        // Leave the receiver's mode. These few bytes are always sent, even
        // after a cancel: short pauses, no waits for answers.
        const int d = settings_.delayMs;
        auto put = [this](std::string_view s) {
            (void)port_.write({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
        };
        auto rest = [this](int ms) {
            const std::int64_t end = port_.nowMs() + ms;
            while (!cancel_.load()) {
                const std::int64_t left = end - port_.nowMs();
                if (left <= 0)
                    return;
                port_.sleepMs(static_cast<int>(std::min<std::int64_t>(left, 20)));
            }
        };
        // Bytes already handed to the port (such as the request that ends a
        // read) must reach the receiver before the output queue is purged.
        for (int i = 0; i < 500 && port_.outQueue() > 0; ++i)
            port_.sleepMs(1);
        port_.purgeInput();
        port_.purgeOutput();
        if (settings_.method == Method::Loader) {
            put("0");
            rest(5 * d);
        }
        if (settings_.tuner == Tuner::TRB2100) {
            put("\r");
            rest(10 * d);
            put("\r");
            rest(100 * d);
        }
        put("0\r");
        rest(d);
        put("0");
        rest(d);
        put("\n");
        rest(d);
        // Let the bytes leave before the port goes away (bounded).
        for (int i = 0; i < 500 && port_.outQueue() > 0; ++i)
            port_.sleepMs(1);
    }
    if (cancelledBefore)
        cancel_.store(true);
    bootReached_ = false;
    verifyEnabled_ = false;
    if (port_.isOpen())
        port_.close();
    state_ = LinkState::Closed;
}

// ---------------------------------------------------------------- no connection steps

Outcome LinkEngine::assumeConnected()
{
    if (!port_.isOpen() && !port_.open()) {
        messageBox(port_.errorText(), "Error", true);
        state_ = LinkState::Closed;
        return Outcome::Failed;
    }
    log(settings_.portName + " " + msg(kOpen));
    if (!port_.setBaudRate(kSpeedTable[static_cast<std::size_t>(settings_.baudIndex)].baud))
        log("Cannot set the port speed: " + port_.errorText());
    if (settings_.method == Method::Loader)
        port_.setCtsFlow(false); // as once the loader runs
    bootReached_ = true;
    state_ = settings_.method == Method::Loader ? LinkState::LoaderRunning : LinkState::ServiceMenu;
    return Outcome::Ok;
}

} // namespace trq::link
