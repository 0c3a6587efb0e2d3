// SPDX-License-Identifier: GPL-3.0-or-later
// The user-level commands: read into a file, write a file, verify against
// the link file, clear. Each reports its start, result and elapsed time the
// way the Read/Write Settings window shows them.

#include "link/engine.h"
#include "link/image_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace trq::link {
namespace {

// The file that receives the blocks of a read, beside the image it is to
// become: "NAME.partial", or "NAME.partial.1", ".2" ... when that name is
// taken. The name is always new (an existing file or link is never opened,
// so a link planted there cannot redirect the data).
class PartialFile {
public:
    explicit PartialFile(const std::filesystem::path& file)
    {
        for (int n = 0; n < 1000 && fd_ < 0; ++n) {
            path_ = file;
            path_ += n == 0 ? std::string(".partial") : ".partial." + std::to_string(n);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            error_ = std::strerror(errno);
    }
    ~PartialFile() { closeFile(); }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

    bool write(std::span<const std::uint8_t> bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = std::strerror(n < 0 ? errno : ENOSPC);
                return false;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }
    // Flushed to the disk and closed; false (with error()) when that fails.
    bool finish()
    {
        const bool ok = ::fsync(fd_) == 0;
        if (!ok)
            error_ = std::strerror(errno);
        return closeFile() && ok;
    }

private:
    bool closeFile()
    {
        if (fd_ < 0)
            return true;
        const bool ok = ::close(fd_) == 0;
        if (!ok)
            error_ = std::strerror(errno);
        fd_ = -1;
        return ok;
    }

    std::filesystem::path path_;
    int fd_ = -1;
    std::string error_;
};

// Why a read may not put its image at `file`, or nothing when it may. A link
// is followed to the file it names (that file is replaced); an existing
// target must be a regular file the user may write.
std::optional<std::string> refuseReadTarget(std::filesystem::path& file)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::canonical(file, ec);
        if (ec)
            return "a link to nothing usable (" + ec.message() + ")";
        file = target;
        if (::stat(file.c_str(), &st) != 0)
            return std::string(std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    if (::access(file.c_str(), W_OK) != 0)
        return std::string(std::strerror(errno));
    return std::nullopt;
}

} // namespace

void LinkEngine::portFailed(const LinkPortError& error)
{
    // Nothing more can go over this port: only closing is left.
    log(error.what());
    show(error.what());
    state_ = LinkState::Stopped;
}

CommandResult LinkEngine::readCommand(const std::filesystem::path& file)
{
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    std::filesystem::path target = file;
    if (const auto why = refuseReadTarget(target)) {
        messageBox("Cannot create file " + file.string() + ": " + *why, "Error", true);
        return {Outcome::Refused, 0};
    }
    linkFile_ = file;

    // The blocks go to a new partial file beside the target as they arrive;
    // only a complete read replaces the target, so a failed read never
    // destroys an existing image.
    PartialFile out(target);
    if (!out.isOpen()) {
        messageBox("Cannot create file " + out.path().string() + ": " + out.error(), "Error", true);
        return {Outcome::Refused, 0};
    }
    const std::filesystem::path partial = out.path();
    // Whatever ends the read short of a whole image, the partial file goes:
    // a stopped or failed read leaves the folder as it was.
    struct DropUnlessKept {
        const std::filesystem::path& file;
        bool keep = false;
        ~DropUnlessKept()
        {
            if (!keep) {
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
        }
    } drop{partial};
    std::size_t received = 0;
    bool stored = true;
    const BlockSink sink = [&](std::span<const std::uint8_t> block) {
        stored = out.write(block);
        if (stored)
            received += block.size();
        return stored;
    };

    const std::int64_t start = beginTransfer(kReadStart, "  ", 1);

    CommandResult res{Outcome::Failed, result::kReadTimeout};
    std::string failure; // the port's or the file's own reason, told instead of the protocol's
    try {
        res = readEeprom(sink);
    } catch (const LinkPortError& e) {
        if (stored) {
            portFailed(e);
            return res;
        }
        failure = "Cannot write " + partial.string() + ": " + out.error();
    }
    const bool complete = res.outcome == Outcome::Ok && received == static_cast<std::size_t>(kEepromSize);
    if (!out.finish() && failure.empty())
        failure = "Cannot write " + partial.string() + ": " + out.error();

    std::error_code ec;
    if (complete && failure.empty()) {
        std::filesystem::rename(partial, target, ec);
        if (ec) {
            // A whole image that could not take the target's place is the
            // receiver's content: it is kept, and said where.
            drop.keep = true;
            const std::string text = "Cannot replace " + target.string() + ": " + ec.message();
            log(text);
            show(text);
            log(note(config::kNoteDataKept) + " " + partial.string());
            return {Outcome::Failed, res.code};
        }
        show(msg(kReadEnd));
        log(elapsedText(kReadEnd, start));
        verifyEnabled_ = true;
        return res;
    }
    return readFailed(res, failure);
}

CommandResult LinkEngine::readEeprom(const BlockSink& sink)
{
    CommandResult res{Outcome::Failed, result::kReadTimeout};
    try {
        res.code = settings_.method != Method::Loader ? readWithServiceMenu(sink) : readWithLoader(sink);
        res.outcome = res.code == result::kReadOk ? Outcome::Ok : Outcome::Failed;
    } catch (const LinkCancelled&) {
        res.outcome = Outcome::Cancelled;
    }
    return res;
}

CommandResult LinkEngine::readFailed(CommandResult res, const std::string& failure)
{
    if (res.outcome == Outcome::Ok)
        res = {Outcome::Failed, result::kReadTimeout}; // fewer blocks than a whole image arrived or were kept

    if (!failure.empty()) {
        show(failure);
        log(failure);
    } else {
        reportReadFailure(res);
    }
    if (res.outcome == Outcome::Cancelled)
        log(note(config::kNoteReadCancelled));
    return res;
}

void LinkEngine::reportReadFailure(const CommandResult& res)
{
    if (res.outcome != Outcome::Failed)
        return;
    int text = -1;
    switch (res.code) {
    case result::kReadBadStatus:
        text = kReadErr4;
        break;
    case result::kReadTimeout:
        text = kReadErr3;
        break;
    case result::kReadBadFrame:
        text = kReadErr2;
        break;
    default:
        return;
    }
    show(msg(text));
    log(msg(text));
}

CommandResult LinkEngine::readImage(std::vector<std::uint8_t>& image)
{
    image.clear();
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    image.reserve(kEepromSize);
    const BlockSink sink = [&](std::span<const std::uint8_t> block) {
        if (image.size() + block.size() > static_cast<std::size_t>(kEepromSize))
            return false;
        image.insert(image.end(), block.begin(), block.end());
        return true;
    };
    const std::int64_t start = beginTransfer(kReadStart, "  ", 1);
    CommandResult res{Outcome::Failed, result::kReadTimeout};
    try {
        res = readEeprom(sink);
    } catch (const LinkPortError& e) {
        portFailed(e);
        image.clear();
        return res;
    }
    if (res.outcome == Outcome::Ok && image.size() == static_cast<std::size_t>(kEepromSize)) {
        show(msg(kReadEnd));
        log(elapsedText(kReadEnd, start));
        return res;
    }
    image.clear();
    return readFailed(res, {});
}

std::int64_t LinkEngine::beginTransfer(int startMessage, const char* separator, int progressStep)
{
    progressStep_ = progressStep;
    setProgress(0, kEepromSize);
    show(msg(startMessage) + separator + msg(kPleaseWait));
    log(msg(startMessage));
    return port_.nowMs();
}

std::optional<std::vector<std::uint8_t>> LinkEngine::openImageTransfer(const std::filesystem::path& file,
                                                                       ImageTransfer kind)
{
    const ImageFile source =
        kind == ImageTransfer::Verify && file.empty() ? ImageFile{} : readImageFile(file);
    const bool noFile = source.status == ImageFileStatus::Missing ||
                        source.status == ImageFileStatus::NotRegular ||
                        source.status == ImageFileStatus::Unreadable;
    if (kind == ImageTransfer::Verify && (file.empty() || noFile)) {
        messageBox("Can't verify!!!\nNo file to compare.");
        return std::nullopt;
    }
    if (!source.ok()) {
        // Only a whole image can go into, or be compared with, the whole EEPROM.
        log(imageFileReason(file, source, messages_));
        messageBox(wrongFileText_, "TRQEdit", true);
        return std::nullopt;
    }
    if (kind == ImageTransfer::Write)
        beginTransfer(kWrStart, "  ", 1);
    else
        beginTransfer(kVerifytart, " ", 1);
    return source.data;
}

CommandResult LinkEngine::writeCommand(const std::filesystem::path& file)
{
    if (state_ != LinkState::LoaderRunning && state_ != LinkState::ServiceMenu)
        return {Outcome::Refused, 0};
    linkFile_ = file;
    const auto source = openImageTransfer(file, ImageTransfer::Write);
    if (!source)
        return {Outcome::Refused, 0};
    const std::vector<std::uint8_t>& image = *source;
    const std::int64_t start = port_.nowMs();

    CommandResult res{Outcome::Failed, result::kWriteAborted};
    try {
        res.code = settings_.method != Method::Loader ? writeWithServiceMenu(image) : writeWithLoader(image);
        res.outcome = res.code == result::kWriteOk ? Outcome::Ok : Outcome::Failed;
    } catch (const LinkCancelled&) {
        res.outcome = Outcome::Cancelled;
        log(note(config::kNoteWriteCancelled));
    } catch (const LinkPortError& e) {
        portFailed(e);
        return res;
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
    const auto source = openImageTransfer(linkFile_, ImageTransfer::Verify);
    if (!source)
        return {Outcome::Refused, 0};
    const std::vector<std::uint8_t>& image = *source;

    CommandResult res{Outcome::Failed, result::kVerifyTimeout};
    try {
        res.code =
            settings_.method != Method::Loader ? verifyWithServiceMenu(image) : verifyWithLoader(image);
    } catch (const LinkCancelled&) {
        log(note(config::kNoteVerifyCancelled));
        return {Outcome::Cancelled, 0};
    } catch (const LinkPortError& e) {
        portFailed(e);
        return res;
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
    beginTransfer(kClearStart, " ", 64);
    bool ok = false;
    try {
        ok = clearWithLoader();
    } catch (const LinkCancelled&) {
        log(note(config::kNoteClearCancelled));
        return {Outcome::Cancelled, 0};
    } catch (const LinkPortError& e) {
        portFailed(e);
        return {Outcome::Failed, 1};
    }
    const std::string text = msg(ok ? kClearEnd : kClearErr);
    show(text);
    log(text);
    return {ok ? Outcome::Ok : Outcome::Failed, ok ? 0 : 1};
}

} // namespace trq::link
