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

#include <filesystem>
#include <optional>
#include <string>

namespace trq::link {

enum class Operation { Read, Write, Verify, Clear };

// Everything a session needs besides its port and its callbacks.
struct SessionSetup {
    LinkSettings settings;
    LinkMessages messages;
    std::string wrongFileText = "Wrong file!!!"; // message-table entry 6
    ImageCheckTexts imageCheck;                  // the warning about an invalid image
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
// the option set's language (English when it has no language file).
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
    // when it is given, else with the file of the last read or write.
    CommandResult run(Operation op, const std::filesystem::path& file = {});
    // Goodbye bytes (when the boot monitor was reached) and the port closed.
    void close();

    // A whole session: the file and the loader checked, connect, the
    // operation, close.
    // A connection that fails counts as a failed operation.
    CommandResult runOnce(Operation op, const std::filesystem::path& file);

private:
    void report(const MessageBox& box);

    LinkCallbacks callbacks_;
    LinkEngine engine_;
    std::string wrongFileText_;
    ImageCheckTexts imageCheckTexts_;
};

} // namespace trq::link
