// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/session.h"

#include "config/language.h"
#include "config/messages.h"
#include "config/paths.h"
#include "link/image_file.h"

namespace trq::link {

std::optional<LinkSettings> settingsFromOptions(const config::OptionSet& options, std::string* error)
{
    auto s = config::linkSettings(options, error);
    if (!s)
        return std::nullopt;
    // The loader is looked for by the tuner in the options, so the options must have been read
    // first. If none is found, the program's folder is used, and checkLoader() can then name the
    // missing file.
    if (const auto loader = config::loaderFilePath(static_cast<int>(s->tuner)))
        s->loaderDir = loader->parent_path();
    else
        s->loaderDir = config::programFolder();
    return s;
}

LinkMessages languageLinkMessages(const std::string& language)
{
    const config::LanguageTexts texts = config::loadLanguage(language);
    const auto table = config::filledLinkMessageTable(&texts);
    LinkMessages messages;
    for (int n = 0; n < kLinkMessageCount; ++n)
        messages.setText(n, table[static_cast<std::size_t>(n)]);
    messages.setNotes(config::filledLinkNotes(&texts));
    return messages;
}

// Gathers what a session needs from the options, loading the language once for all the texts. If
// the link settings are not valid, nothing is returned and `error` is left as config::linkSettings
// set it.
std::optional<SessionSetup> sessionSetup(const config::OptionSet& options, std::string* error)
{
    auto settings = settingsFromOptions(options, error);
    if (!settings)
        return std::nullopt;
    SessionSetup setup;
    setup.settings = std::move(*settings);
    const config::LanguageTexts language = config::loadLanguage(options.languageName);
    const auto table = config::filledLinkMessageTable(&language);
    for (int n = 0; n < kLinkMessageCount; ++n)
        setup.messages.setText(n, table[static_cast<std::size_t>(n)]);
    setup.messages.setNotes(config::filledLinkNotes(&language));
    setup.wrongFileText = config::filledMessageTable(&language)[config::kMsgWrongFile];
    setup.imageCheck = imageCheckTexts(&language);
    setup.safety.backup = options.backupBeforeWrite;
    setup.safety.verifyAfterWrite = options.verifyAfterWrite;
    setup.safety.backupFolder = config::backupsFolder();
    return setup;
}

LinkSession::LinkSession(Port& port, SessionSetup setup, LinkCallbacks callbacks)
    : callbacks_(callbacks),
      engine_(port, std::move(setup.settings), std::move(callbacks), std::move(setup.messages)),
      wrongFileText_(std::move(setup.wrongFileText)), imageCheckTexts_(std::move(setup.imageCheck)),
      safety_(std::move(setup.safety))
{
    // Fills in the folder and the clock for a caller that built its setup without them, since
    // backUpReceiver() uses both without checking.
    if (safety_.backup && safety_.backupFolder.empty())
        safety_.backupFolder = config::backupsFolder();
    if (!safety_.clock)
        safety_.clock = [] { return std::chrono::system_clock::now(); };
    engine_.setWrongFileText(wrongFileText_);
}

LinkSession::~LinkSession() = default;

// The callbacks are optional, so each is tested before it is called.
void LinkSession::report(const MessageBox& box)
{
    if (callbacks_.messageBox)
        callbacks_.messageBox(box);
}

void LinkSession::log(const std::string& line)
{
    if (callbacks_.log)
        callbacks_.log(line);
}

bool LinkSession::ready() const
{
    return engine_.state() == LinkState::LoaderRunning || engine_.state() == LinkState::ServiceMenu;
}

bool LinkSession::checkFile(Operation op, const std::filesystem::path& file)
{
    // Only a write, or a verify with a file given, has a source to check. A verify without one
    // compares with the engine's link file.
    if (op != Operation::Write && !(op == Operation::Verify && !file.empty()))
        return true;
    const ImageFile source = readImageFile(file);
    if (source.ok())
        return true;
    if (callbacks_.log)
        callbacks_.log(imageFileReason(file, source, engine_.messages()));
    // For a verify, a file of the wrong size gets the wrong-file text like a write; other failures
    // to read it are told as no file to compare.
    if (op == Operation::Verify && source.status != ImageFileStatus::WrongSize)
        report(MessageBox{"Can't verify!!!\nNo file to compare.", {}, false});
    else
        report(MessageBox{wrongFileText_, "TRQEdit", true});
    return false;
}

// Looks only at the files on disk, so runOnce() can report a missing loader before it connects to
// the receiver.
bool LinkSession::checkLoader()
{
    const auto missing = missingLoaderFile(engine_.settings());
    if (!missing)
        return true;
    const std::string text = missingLoaderText(*missing, engine_.messages());
    if (callbacks_.log)
        callbacks_.log(text);
    report(MessageBox{text, "Error", true});
    return false;
}

// No value means either no problems or a file that could not be read as an image, so it does not
// prove the file usable; checkFile() tells that.
std::optional<std::string> LinkSession::imageWarning(const std::filesystem::path& file) const
{
    const ImageFile source = readImageFile(file);
    if (!source.ok())
        return std::nullopt;
    const std::vector<std::string> problems = imageProblems(source.data, imageCheckTexts_);
    if (problems.empty())
        return std::nullopt;
    return invalidImageWarning(file.string(), problems, imageCheckTexts_);
}

Outcome LinkSession::connect()
{
    return engine_.connect();
}

CommandResult LinkSession::run(Operation op, const std::filesystem::path& file)
{
    switch (op) {
    case Operation::Read: {
        const CommandResult result = engine_.readCommand(file);
        // What was read is the receiver's content: a write or clear that
        // follows backs it up without reading it again.
        receiverImage_.reset();
        // The image is taken back from the file just written. If that cannot be read,
        // receiverImage_ stays empty and the next backup reads the receiver again.
        if (result.outcome == Outcome::Ok) {
            ImageFile read = readImageFile(file);
            if (read.ok())
                receiverImage_ = std::move(read.data);
        }
        return result;
    }
    case Operation::Write:
        return writeSafely(file);
    case Operation::Verify:
        // An empty path keeps the link file the engine already has, for instance the one of the
        // last write.
        if (!file.empty())
            engine_.setLinkFileName(file);
        return engine_.verifyCommand();
    case Operation::Clear:
        return clearSafely();
    }
    return {};
}

// Gets the image from the last read if it is still held, otherwise from the receiver, and saves
// it. False means that no backup exists; the user has then been told, and the callers do not go on
// to the write or clear.
bool LinkSession::backUpReceiver()
{
    const LinkMessages& messages = engine_.messages();
    std::vector<std::uint8_t> image;
    bool read = false;
    if (receiverImage_) {
        image = *receiverImage_;
        read = true;
    } else {
        read = engine_.readImage(image).outcome == Outcome::Ok;
    }
    if (read) {
        try {
            // If saving throws, lastBackup_ keeps the empty value its callers gave it, and the
            // outer catch leads on to the failure message.
            lastBackup_ = saveBackup(safety_.backupFolder, image, engine_.settings().tuner, safety_.clock());
            receiverImage_ = std::move(image);
            log(messages.note(config::kNoteBackupSaved) + " " + lastBackup_.string());
            // Has its own try block so that trouble with old backups does not turn a saved backup
            // into a failed one and stop the write.
            try {
                pruneBackups(safety_.backupFolder, safety_.backupsKept, lastBackup_);
            } catch (const std::exception& e) {
                log(e.what()); // older backups stay: nothing is lost
            }
            return true;
        } catch (const std::exception& e) {
            log(e.what());
        }
    }
    // Reached when the receiver could not be read as well as when the file could not be saved.
    const std::string text = messages.note(config::kNoteBackupFailed);
    log(text);
    if (callbacks_.show)
        callbacks_.show(text);
    report(MessageBox{text, "Error", true});
    return false;
}

void LinkSession::tellBackupKept(const std::string& firstLine)
{
    // Empty when backups are switched off: there is no file to point the user to.
    if (lastBackup_.empty())
        return;
    const std::string kept = engine_.messages().note(config::kNoteBackupKept) + "\n" + lastBackup_.string();
    log(engine_.messages().note(config::kNoteBackupKept) + " " + lastBackup_.string());
    report(MessageBox{firstLine.empty() ? kept : firstLine + "\n" + kept, {}, true});
}

// Runs in a fixed order: backup, write, then verify if asked for. The backup must come first
// because the write replaces what it is meant to keep. If the write or its check fails, the user
// is told where the backup lies.
CommandResult LinkSession::writeSafely(const std::filesystem::path& file)
{
    // Forgets the backup of an earlier operation, so that a failure now does not name the wrong
    // file.
    lastBackup_.clear();
    // A source the engine refuses, or a receiver not ready, is told by the
    // engine itself: no backup is needed for a write that never starts.
    if (!ready() || !readImageFile(file).ok())
        return engine_.writeCommand(file);
    if (safety_.backup && !backUpReceiver())
        return {Outcome::Refused, 0};
    // From here on the receiver's content is what the write leaves.
    receiverImage_.reset();
    CommandResult result = engine_.writeCommand(file);
    std::string firstLine;
    if (result.outcome == Outcome::Ok && safety_.verifyAfterWrite) {
        // The write's own file: the engine keeps it as the link file.
        const CommandResult verify = engine_.verifyCommand();
        if (verify.outcome != Outcome::Ok) {
            // The check decides the result of the whole command: a write that went through but
            // does not compare equal is reported as failed, and a cancelled check as cancelled.
            result = {verify.outcome == Outcome::Cancelled ? Outcome::Cancelled : Outcome::Failed,
                      verify.code};
            // Only a code of 0 or more that differs from kVerifyEqual is put into the message;
            // otherwise the first line stays empty and the backup text stands alone.
            if (verify.code >= 0 && verify.code != result::kVerifyEqual)
                firstLine = engine_.messages().format(kVerifyErr, {verify.code});
        }
    }
    if (result.outcome != Outcome::Ok && result.outcome != Outcome::Refused)
        tellBackupKept(firstLine);
    return result;
}

CommandResult LinkSession::clearSafely()
{
    lastBackup_.clear();
    // Stricter than ready(): the service menu is not enough for a clear. The engine gets the
    // command without a backup and gives the answer itself.
    if (engine_.state() != LinkState::LoaderRunning)
        return engine_.clearCommand();
    if (safety_.backup && !backUpReceiver())
        return {Outcome::Refused, 0};
    // Dropped before the clear and not after it, since even a clear that fails may have changed
    // the receiver. A later backup then reads it afresh.
    receiverImage_.reset();
    const CommandResult result = engine_.clearCommand();
    if (result.outcome != Outcome::Ok && result.outcome != Outcome::Refused)
        tellBackupKept({});
    return result;
}

void LinkSession::close()
{
    engine_.close();
}

// Does one operation as a whole session: file and loader checks, connect, run, close. The checks
// come first so that a bad file or missing loader is reported without connecting.
CommandResult LinkSession::runOnce(Operation op, const std::filesystem::path& file)
{
    if (!checkFile(op, file))
        return {Outcome::Refused, 0};
    if (!checkLoader())
        return {Outcome::Refused, 0};
    const Outcome connected = connect();
    // A refused connection is returned as Failed, because Refused from this method otherwise means
    // that a check or the operation itself declined.
    CommandResult result{connected == Outcome::Refused ? Outcome::Failed : connected, 0};
    if (connected == Outcome::Ok)
        result = run(op, file);
    // Also called after a connection that failed or was cancelled, not only after a completed
    // operation.
    close();
    return result;
}

} // namespace trq::link
