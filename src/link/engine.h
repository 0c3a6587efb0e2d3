// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The receiver link: wakes the receiver's boot monitor, enters command mode
// (TRQ4200) or menu mode (TRB2100), raises the line speed, uploads and checks
// the loader, and runs the block protocols that read, write, verify and clear
// the 32 KB EEPROM, either through the loader or through the TRQ4200's
// service (command) menu.
//
// The engine is plain C++ and blocking: run it on a worker thread. Every wait
// is bounded by its own time-out and also ends when cancel() is called (from
// any thread or a signal handler). Log lines, the instruction/result text,
// progress and message boxes are reported through callbacks, which run on the
// engine's thread.

#include "link/link_settings.h"
#include "link/messages.h"
#include "link/port.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace trq::link {

inline constexpr int kEepromSize = 0x8000;

struct MessageBox {
    std::string text;
    std::string caption; // empty: the application's own caption
    bool error = false;  // error icon
};

struct LinkCallbacks {
    std::function<void(const std::string&)> log;  // one line added to the log
    std::function<void(const std::string&)> show; // the one-line instruction/result text
    std::function<void(int position, int maximum)> progress;
    std::function<void(const MessageBox&)> messageBox;
};

// Where a connection attempt ended.
enum class LinkState {
    Closed,        // port not open
    Waking,        // sending spaces, waiting for "READY>"
    Stopped,       // a step after "READY>" failed; only closing is left
    LoaderRunning, // loader uploaded and answering: read, write, verify, clear
    ServiceMenu,   // TRQ4200 command mode: read, write, verify
};

// Outcome of a whole command (read, write, verify, clear, connect).
enum class Outcome {
    Ok,        // done
    Failed,    // ran and failed (the result code tells how)
    Refused,   // not started: bad file, wrong state
    Cancelled, // cancel() ended it
};

// Protocol results (see the block protocols in engine_transfer.cpp).
namespace result {
inline constexpr int kReadOk = 0, kReadBadStatus = 1, kReadTimeout = 2, kReadBadFrame = 3;
inline constexpr int kWriteOk = 0, kWriteAborted = 1;
inline constexpr int kVerifyEqual = 0x8000, kVerifyBadStatus = -1, kVerifyTimeout = -2, kVerifyBadFrame = -3;
inline constexpr int kPromptOk = 0, kPromptTimeout = 1, kPromptWrong = 2;
} // namespace result

struct CommandResult {
    Outcome outcome = Outcome::Refused;
    int code = 0; // the protocol's result (read 0-3, write 0-1, verify as above)
};

// Thrown inside the engine when cancel() ends a wait; caught by every public
// command.
struct LinkCancelled {};
// Thrown when the port fails (device gone, write refused).
struct LinkPortError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The loader file a connection with `settings` uploads, when that file is
// missing or no regular file; none when it is there or none is needed (the
// TRQ4200's service menu).
std::optional<std::filesystem::path> missingLoaderFile(const LinkSettings& settings);
// The message that names it with its folder: note "NoLoader", a line break,
// the whole path.
std::string missingLoaderText(const std::filesystem::path& file, const LinkMessages& messages);

// Receives the blocks of a read in address order; false = cannot store them.
using BlockSink = std::function<bool(std::span<const std::uint8_t>)>;

class LinkEngine {
public:
    LinkEngine(Port& port, LinkSettings settings, LinkCallbacks callbacks = {}, LinkMessages messages = {});
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // --- cancellation (thread- and signal-safe) ---
    // cancel() ends the running wait and stays in force (every later wait
    // ends at once) until clearCancel(). In close() a cancel only ends the
    // pauses between the goodbye bytes.
    void cancel() { cancel_.store(true); }
    void clearCancel() { cancel_.store(false); }
    bool cancelRequested() const { return cancel_.load(); }
    std::atomic<bool>& cancelFlag() { return cancel_; }

    const LinkSettings& settings() const { return settings_; }
    const LinkMessages& messages() const { return messages_; }
    LinkState state() const { return state_; }
    bool verifyEnabled() const { return verifyEnabled_; }
    const std::filesystem::path& linkFileName() const { return linkFile_; }
    void setLinkFileName(std::filesystem::path file) { linkFile_ = std::move(file); }
    // Message-table entry 6 ("Wrong file!!!"), used when a source file is refused.
    void setWrongFileText(std::string text) { wrongFileText_ = std::move(text); }

    // Opens the port (unless open), sends spaces every 230 ms until "READY>"
    // (any case) arrives, then brings the receiver into the state its model
    // and method need. Ok when the link is ready for transfers.
    Outcome connect();

    // Read the whole EEPROM into `file`; write `file` into it; compare it with
    // the link file; clear it (loader only).
    CommandResult readCommand(const std::filesystem::path& file);
    CommandResult writeCommand(const std::filesystem::path& file);
    CommandResult verifyCommand();
    CommandResult clearCommand();
    // Reads the whole EEPROM into `image`, with the progress and the log and
    // result lines of a read (the link file stays as it is). `image` is
    // empty unless the outcome is Ok.
    CommandResult readImage(std::vector<std::uint8_t>& image);

    // Opens the port (unless open) and takes the receiver as ready for
    // transfers without any connection step, as when its loader (or its
    // command mode) still runs from an earlier session. Ok when the port is
    // open.
    Outcome assumeConnected();

    // Takes the receiver out of its mode when the boot monitor was reached,
    // then closes the port. The goodbye bytes always go (it is what
    // cancelling leads to); a cancel given while they go ends their pauses.
    void close();

    // --- protocol steps, public for the window and the tests ---
    int waitForPrompt(int mode);
    // One pass over the EEPROM into `sink` by the connection's method; a
    // port error is the caller's to report (it knows whether its sink failed).
    CommandResult readEeprom(const BlockSink& sink);
    // Reports a read that ended short of a whole image (`failure`, when set,
    // is told instead of the protocol's message) and returns its result.
    CommandResult readFailed(CommandResult res, const std::string& failure);
    int readWithLoader(const BlockSink& sink);
    int readWithServiceMenu(const BlockSink& sink);
    int writeWithLoader(std::span<const std::uint8_t> image);
    int writeWithServiceMenu(std::span<const std::uint8_t> image);
    int verifyWithLoader(std::span<const std::uint8_t> image);
    int verifyWithServiceMenu(std::span<const std::uint8_t> image);
    bool clearWithLoader(); // false: a byte did not come in time

private:
    // One service-menu dump request: the 128 bytes at `address` decoded into
    // `data` (Received), or no whole answer in time (Retry, logged and
    // counted in `retries`), or the fourth failure in a row (GaveUp).
    enum class ServiceDump { Received, Retry, GaveUp };
    ServiceDump requestServiceDump(int address, int& retries, std::uint8_t* data);

    // The loader's block loop shared by read and verify: "R", its status, then
    // the 128 frames of 256 bytes with their XOR, each good frame handed to
    // `onFrame` (block number, data), which returns a result to stop with or
    // nothing to go on. `codes` gives the operation's own result codes.
    struct LoaderReadCodes {
        int badStatus, timeout, badFrame, done;
        bool logRetries;
    };
    using LoaderFrame = std::function<std::optional<int>(int, std::span<const std::uint8_t>)>;
    int loaderBlockLoop(const LoaderReadCodes& codes, const LoaderFrame& onFrame);

    // The service menu's dump loop shared by read and verify: the 256 dumps
    // of 128 bytes, each handed to `onBlock` (address, data) before the
    // prompt that ends it is awaited; `onBlock` returns a result to stop
    // with or nothing to go on.
    struct ServiceReadCodes {
        int timeout, badFrame, done;
    };
    int serviceBlockLoop(const ServiceReadCodes& codes, const LoaderFrame& onBlock);

    // The opening of a transfer: the progress reset, the start told (the
    // message, `separator`, "Please wait."); the start time returned.
    std::int64_t beginTransfer(int startMessage, const char* separator, int progressStep);
    // The opening steps a write and a verify share: the image file read and
    // checked (refused and told when it is not a whole image; for a verify,
    // "no file to compare" when there is none), then beginTransfer. The
    // image, or none when refused.
    enum class ImageTransfer { Write, Verify };
    std::optional<std::vector<std::uint8_t>> openImageTransfer(const std::filesystem::path& file,
                                                               ImageTransfer kind);
    // The result line of a failed read (none for other outcomes).
    void reportReadFailure(const CommandResult& res);

    // connection steps
    bool enterBootMonitor();
    bool enterCommandMode();
    bool enterMenuMode();
    bool startLoaderCommandMode();
    bool startLoaderMenuMode();
    bool reportMissingLoader(const std::filesystem::path& file);
    bool uploadLoaderRaw(const std::filesystem::path& file);
    bool uploadLoaderLines(const std::filesystem::path& file);
    bool checkLoader();
    void switchLoaderSpeed();

    // port helpers (throw LinkCancelled / LinkPortError)
    void send(std::string_view text);
    void sendByte(std::uint8_t b);
    void sendBytes(std::span<const std::uint8_t> bytes);
    void pause(int ms);
    void checkCancel() const;
    void checkPort() const; // throws LinkPortError once the port has failed
    void armTimeout(int ms);
    bool timedOut() const;
    void idleWait();                    // one short wait for input, bounded by the time-out
    int readByte();                     // one byte before the time-out, or -1
    bool waitQueued(std::size_t count); // false on time-out
    std::string takeAll();
    void discardInput();
    void purgeBoth(); // after the bytes already written have left
    void waitOutputEmpty();

    // reporting
    void portFailed(const LinkPortError& error); // tells why and stops the link
    void log(const std::string& line);
    void show(const std::string& text);
    void messageBox(const std::string& text, const std::string& caption = {}, bool error = false);
    void setProgress(int position, int maximum);
    void stepProgress();
    std::string elapsedText(int messageIndex, std::int64_t startMs) const;
    std::string msg(int n) const { return messages_.text(n); }
    std::string note(config::LinkNote n) const { return messages_.note(n); }

    Port& port_;
    LinkSettings settings_;
    LinkCallbacks cb_;
    LinkMessages messages_;
    std::atomic<bool> cancel_{false};
    LinkState state_ = LinkState::Closed;
    bool bootReached_ = false; // wake-up timer stopped: goodbye bytes are due
    bool verifyEnabled_ = false;
    std::filesystem::path linkFile_;
    std::string wrongFileText_ = "Wrong file!!!";
    std::int64_t deadline_ = 0;
    std::int64_t lateBytes_ = -1; // bytes still taken after the deadline (-1: not counted yet)
    int progressMax_ = 0, progressPos_ = 0, progressStep_ = 1;
};

} // namespace trq::link
