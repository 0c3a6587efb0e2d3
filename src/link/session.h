// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One receiver session as both front-ends run it: the link settings and texts
// taken from the option set and the language in use, the source file checked
// before the receiver is woken, then connect, the operations, the goodbye
// bytes and closing the port. Plain C++ and blocking: the command-line tool
// runs it on its own thread, the editor's window on a worker thread.

#include "config/options.h"
#include "link/engine.h"
#include "link/image_check.h"
#include "link/receiver_backup.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trq::link {

enum class Operation { Read, Write, Verify, Clear };

// What keeps a write or a clear from losing the receiver's settings.
struct TransferSafety {
    // Before a write or a clear the receiver's EEPROM is saved in
    // `backupFolder` (the image read earlier in the connection, else read
    // first); nothing is written when that fails.
    bool backup = true;
    std::filesystem::path backupFolder; // empty: the program's Backups folder
    int backupsKept = kBackupsKept;
    // After a write that succeeded the EEPROM is read back and compared
    // with the file written, as Verify does.
    bool verifyAfterWrite = true;
    // The time a backup is named after (the system clock when not set).
    std::function<std::chrono::system_clock::time_point()> clock;
};

// Everything a session needs besides its port and its callbacks.
struct SessionSetup {
    LinkSettings settings;
    LinkMessages messages;
    std::string wrongFileText = "Wrong file!!!"; // message-table entry 6
    ImageCheckTexts imageCheck;                  // the warning about an invalid image
    TransferSafety safety;
};

// The link settings of an option set: port, speed, delay, model and method;
// the loader files from the program's resource folders. None, with the
// reason in `error`, when the options name no port, speed or model or the
// Delay text is not a whole number.
std::optional<LinkSettings> settingsFromOptions(const config::OptionSet& options,
                                                std::string* error = nullptr);

// The link messages of a language (English when it has no language file).
LinkMessages languageLinkMessages(const std::string& language);

// The settings above with the link messages and the "Wrong file!!!" text of
// the option set's language (English when it has no language file), and the
// backup and verify options (the program's Backups folder).
std::optional<SessionSetup> sessionSetup(const config::OptionSet& options, std::string* error = nullptr);

class LinkSession {
public:
    LinkSession(Port& port, SessionSetup setup, LinkCallbacks callbacks = {});
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    LinkEngine& engine() { return engine_; }

    // What can be refused without the receiver: a Write source or a Verify
    // file that is not a regular file of exactly 32768 bytes. Reported as the
    // operation itself would report it (message box, log line); nothing is
    // sent. True when the operation may go on.
    bool checkFile(Operation op, const std::filesystem::path& file);
    // The loader file the connection needs, when it is missing: told (log
    // line and message box naming it with its folder) before the receiver
    // is woken. True when the connection may go on.
    bool checkLoader();
    // The warning about a Write source that is a whole image but not a valid
    // settings image (no signature, a checksum that does not match); none
    // when it is valid or cannot be read (checkFile tells that). Only a
    // warning: the source may still be written.
    std::optional<std::string> imageWarning(const std::filesystem::path& file) const;

    Outcome connect();
    // One operation on the connected receiver. Verify compares with `file`
    // when it is given, else with the file of the last read or write. A
    // write or a clear first backs up the receiver (when the setup asks
    // for it): when no backup can be made, nothing is written and the
    // outcome is Refused. A write is then verified (when asked for); a
    // difference makes it Failed. After a write or clear that did not
    // succeed, a message names the backup.
    CommandResult run(Operation op, const std::filesystem::path& file = {});
    // The backup made for the last write or clear; empty when none was.
    const std::filesystem::path& lastBackup() const { return lastBackup_; }
    // Goodbye bytes (when the boot monitor was reached) and the port closed.
    void close();

    // A whole session: the file and the loader checked, connect, the
    // operation, close.
    // A connection that fails counts as a failed operation.
    CommandResult runOnce(Operation op, const std::filesystem::path& file);

private:
    void report(const MessageBox& box);
    void log(const std::string& line);
    bool ready() const;
    // Saves the receiver's current EEPROM as a backup; false (told) when it
    // cannot be read or saved.
    bool backUpReceiver();
    CommandResult writeSafely(const std::filesystem::path& file);
    CommandResult clearSafely();
    // After a write or clear that did not succeed: the backup named.
    void tellBackupKept(const std::string& firstLine);

    LinkCallbacks callbacks_;
    LinkEngine engine_;
    std::string wrongFileText_;
    ImageCheckTexts imageCheckTexts_;
    TransferSafety safety_;
    // The receiver's EEPROM as last read in this connection; none when a
    // write or clear may have changed it since.
    std::optional<std::vector<std::uint8_t>> receiverImage_;
    std::filesystem::path lastBackup_;
};

} // namespace trq::link
