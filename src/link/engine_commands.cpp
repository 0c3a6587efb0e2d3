// The user-level commands: read into a file, write a file, verify against
// the link file, clear. Each reports its start, result and elapsed time the
// way the Read/Write Settings window shows them.

#include "link/engine.h"
#include "link/image_file.h"

#include <fstream>
#include <system_error>

namespace trq::link {
namespace {

std::filesystem::path partialPath(const std::filesystem::path& file)
{
    std::filesystem::path p = file;
    p += ".partial";
    return p;
}

} // namespace

CommandResult LinkEngine::readCommand(const std::filesystem::path& file)
{
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    linkFile_ = file;

    // The blocks go to NAME.partial as they arrive; only a complete read
    // replaces NAME, so a failed read never destroys an existing image.
    const std::filesystem::path partial = partialPath(file);
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
        messageBox("Cannot create file " + partial.string(), "Error", true);
        return {Outcome::Refused, 0};
    }
    std::size_t received = 0;
    const BlockSink sink = [&](std::span<const std::uint8_t> block) {
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        out.flush();
        received += block.size();
        return static_cast<bool>(out);
    };

    progressStep_ = 1;
    setProgress(0, kEepromSize);
    show(msg(kReadStart) + "  " + msg(kPleaseWait));
    log(msg(kReadStart));
    const std::int64_t start = port_.nowMs();

    CommandResult res{Outcome::Failed, result::kReadTimeout};
    try {
        res.code = settings_.method != Method::Loader ? readWithServiceMenu(sink) : readWithLoader(sink);
        res.outcome = res.code == result::kReadOk ? Outcome::Ok : Outcome::Failed;
    } catch (const LinkCancelled&) {
        res.outcome = Outcome::Cancelled;
    } catch (const LinkPortError& e) {
        log(e.what());
    }
    out.close();

    std::error_code ec;
    if (res.outcome == Outcome::Ok && received == static_cast<std::size_t>(kEepromSize) && !out.fail()) {
        std::filesystem::rename(partial, file, ec);
        if (ec) {
            const std::string text = "Cannot replace " + file.string() + ": " + ec.message();
            log(text);
            show(text);
            return {Outcome::Failed, res.code};
        }
        show(msg(kReadEnd));
        log(elapsedText(kReadEnd, start));
        verifyEnabled_ = true;
        return res;
    }
    if (res.outcome == Outcome::Ok)
        res = {Outcome::Failed, result::kReadTimeout}; // could not store every block

    switch (res.code) {
    case result::kReadBadStatus:
        show(msg(kReadErr4));
        log(msg(kReadErr4));
        break;
    case result::kReadTimeout:
        show(msg(kReadErr3));
        log(msg(kReadErr3));
        break;
    case result::kReadBadFrame:
        show(msg(kReadErr2));
        log(msg(kReadErr2));
        break;
    default:
        break;
    }
    if (res.outcome == Outcome::Cancelled)
        log("Reading cancelled.");
    if (received == 0) {
        std::filesystem::remove(partial, ec);
    } else {
        log("Partial data (" + std::to_string(received) + " bytes) kept in " + partial.string());
    }
    return res;
}

CommandResult LinkEngine::writeCommand(const std::filesystem::path& file)
{
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    linkFile_ = file;
    const ImageFile source = readImageFile(file);
    if (!source.ok()) {
        log(source.reason);
        messageBox(wrongFileText_, "TRQEdit", true);
        return {Outcome::Refused, 0};
    }
    const std::vector<std::uint8_t>& image = source.data;
    progressStep_ = 1;
    setProgress(0, kEepromSize);
    show(msg(kWrStart) + "  " + msg(kPleaseWait));
    log(msg(kWrStart));
    const std::int64_t start = port_.nowMs();

    CommandResult res{Outcome::Failed, result::kWriteAborted};
    try {
        res.code = settings_.method != Method::Loader ? writeWithServiceMenu(image) : writeWithLoader(image);
        res.outcome = res.code == result::kWriteOk ? Outcome::Ok : Outcome::Failed;
    } catch (const LinkCancelled&) {
        res.outcome = Outcome::Cancelled;
        log("Writing cancelled.");
    } catch (const LinkPortError& e) {
        log(e.what());
    }
    if (res.outcome == Outcome::Ok) {
        show(msg(kWrOk));
        log(elapsedText(kWrOk, start));
        verifyEnabled_ = true;
    } else if (res.outcome == Outcome::Failed) {
        show(msg(kWrErr2));
        log(msg(kWrErr2));
    }
    return res;
}

CommandResult LinkEngine::verifyCommand()
{
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    const ImageFile source = linkFile_.empty() ? ImageFile{} : readImageFile(linkFile_);
    if (source.status == ImageFileStatus::Missing || source.status == ImageFileStatus::NotRegular ||
        source.status == ImageFileStatus::Unreadable) {
        messageBox("Can't verify!!!\nNo file to compare.");
        return {Outcome::Refused, 0};
    }
    if (!source.ok()) {
        // Only a whole image can be compared with the whole EEPROM.
        log(source.reason);
        messageBox(wrongFileText_, "TRQEdit", true);
        return {Outcome::Refused, 0};
    }
    const std::vector<std::uint8_t>& image = source.data;
    progressStep_ = 1;
    setProgress(0, kEepromSize);
    show(msg(kVerifytart) + " " + msg(kPleaseWait));
    log(msg(kVerifytart));

    CommandResult res{Outcome::Failed, result::kVerifyTimeout};
    try {
        res.code =
            settings_.method != Method::Loader ? verifyWithServiceMenu(image) : verifyWithLoader(image);
    } catch (const LinkCancelled&) {
        log("Verify cancelled.");
        return {Outcome::Cancelled, 0};
    } catch (const LinkPortError& e) {
        log(e.what());
    }
    std::string text;
    switch (res.code) {
    case result::kVerifyBadFrame:
        text = msg(kReadErr2);
        break;
    case result::kVerifyTimeout:
        text = msg(kReadErr3);
        break;
    case result::kVerifyBadStatus:
        text = msg(kReadErr4);
        break;
    case result::kVerifyEqual:
        text = msg(kVerifyEnd);
        break;
    default:
        text = messages_.format(kVerifyErr, {res.code});
        break;
    }
    show(text);
    log(text);
    res.outcome = res.code == result::kVerifyEqual ? Outcome::Ok : Outcome::Failed;
    return res;
}

CommandResult LinkEngine::clearCommand()
{
    if (state_ != LinkState::LoaderRunning)
        return {Outcome::Refused, 0};
    verifyEnabled_ = false;
    progressStep_ = 64;
    setProgress(0, kEepromSize);
    show(msg(kClearStart) + " " + msg(kPleaseWait));
    log(msg(kClearStart));
    bool ok = false;
    try {
        ok = clearWithLoader();
    } catch (const LinkCancelled&) {
        log("Clear cancelled.");
        return {Outcome::Cancelled, 0};
    } catch (const LinkPortError& e) {
        log(e.what());
    }
    const std::string text = msg(ok ? kClearEnd : kClearErr);
    show(text);
    log(text);
    return {ok ? Outcome::Ok : Outcome::Failed, ok ? 0 : 1};
}

} // namespace trq::link
