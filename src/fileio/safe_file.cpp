// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileio/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace trq {
namespace {

class RefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "trq-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileRefusal>(value)) {
        case FileRefusal::NotRegularFile:
            return "Not a regular file";
        case FileRefusal::DanglingLink:
            return "Symbolic link to a file that does not exist";
        case FileRefusal::ReadOnly:
            return "The file is read-only";
        }
        return "Unknown refusal";
    }
};

[[noreturn]] void throwCode(std::error_code code, const std::filesystem::path& file)
{
    throw std::system_error(code, file.string());
}

[[noreturn]] void throwErrno(const std::filesystem::path& file)
{
    throwCode(std::error_code(errno, std::generic_category()), file);
}

std::error_code errnoCode(int value)
{
    return {value, std::generic_category()};
}

// An open descriptor, closed on scope exit; a named temporary file is removed
// unless it was given the target's name.
class TempFile {
public:
    TempFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }
    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    void renamed() { name_.clear(); }
    void close(const std::filesystem::path& target)
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throwErrno(target);
    }

private:
    int fd_;
    std::string name_;
};

std::string temporaryName(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = kDigits[random() % (sizeof kDigits - 1)];
    return (folder / ("." + target.filename().string() + "." + suffix)).string();
}

// True for a name this writer gives a temporary file of `target`: "." and
// the target's name, ".", and eight of the characters temporaryName uses.
bool isTemporaryName(const std::string& name, const std::string& targetName)
{
    const std::string prefix = "." + targetName + ".";
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// A save killed between naming its temporary file and renaming it over the
// target leaves that name behind. The next save of the same target removes
// such files: regular files of this user, named by this writer's pattern,
// unchanged for longer than any save takes (a running save's file is younger).
void removeStaleTemporaries(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    const std::string targetName = target.filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec)
        return;
    const std::time_t now = std::time(nullptr);
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryName(name, targetName))
            continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (now - st.st_mtime > kStaleTemporarySeconds)
            ::unlink(entry.path().c_str());
    }
}

// Opens the temporary file in `folder`: unnamed (O_TMPFILE) where the file
// system supports it, otherwise a new exclusive name.
TempFile openTemporary(const std::filesystem::path& folder, const std::filesystem::path& target)
{
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        return TempFile(fd, {});
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        throwErrno(target);
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(folder, target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TempFile(fd, std::move(name));
        if (errno != EEXIST)
            throwErrno(target);
    }
    throwCode(errnoCode(EEXIST), target);
}

// Gives an unnamed temporary file a name in `folder`: the target's own when
// it does not exist yet, otherwise a fresh one that is then renamed over it.
bool linkUnnamed(TempFile& temp, const std::filesystem::path& folder, const std::filesystem::path& target,
                 bool targetExists)
{
    const std::string procPath = "/proc/self/fd/" + std::to_string(temp.fd());
    if (!targetExists) {
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true; // done: the file has its final name
        if (errno != EEXIST)
            throwErrno(target);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryName(folder, target);
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp.setName(std::move(name));
            return false;
        }
        if (errno != EEXIST)
            throwErrno(target);
    }
    throwCode(errnoCode(EEXIST), target);
}

// The kind check before opening a file for reading.
void checkReadable(const std::filesystem::path& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
                throwCode(FileRefusal::DanglingLink, path);
        }
        throwErrno(path);
    }
    if (!S_ISREG(st.st_mode))
        throwCode(FileRefusal::NotRegularFile, path);
}

// Opens a regular file for reading without ever waiting on it; the kind is
// checked again on the open descriptor in case the name changed meanwhile.
int openForReading(const std::filesystem::path& path)
{
    struct stat st {};
    checkReadable(path, st);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throwErrno(path);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throwCode(FileRefusal::NotRegularFile, path);
    }
    return fd;
}

// Closes a descriptor when it goes out of scope.
class DescriptorCloser {
public:
    explicit DescriptorCloser(int fd) : fd_(fd) {}
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;
    ~DescriptorCloser() { ::close(fd_); }

private:
    int fd_;
};

} // namespace

const std::error_category& fileRefusalCategory()
{
    static const RefusalCategory kCategory;
    return kCategory;
}

std::error_code make_error_code(FileRefusal refusal)
{
    return {static_cast<int>(refusal), fileRefusalCategory()};
}

std::filesystem::path checkWritableTarget(const std::filesystem::path& requested)
{
    if (requested.empty())
        throwCode(errnoCode(ENOENT), requested);
    struct stat st {};
    if (::lstat(requested.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return requested; // a new file
        throwErrno(requested);
    }
    std::filesystem::path target = requested;
    if (S_ISLNK(st.st_mode)) {
        if (::stat(requested.c_str(), &st) != 0) {
            if (errno == ENOENT)
                throwCode(FileRefusal::DanglingLink, requested);
            throwErrno(requested);
        }
        std::error_code ec;
        target = std::filesystem::canonical(requested, ec);
        if (ec)
            throwCode(ec, requested);
    }
    if (!S_ISREG(st.st_mode))
        throwCode(FileRefusal::NotRegularFile, requested);
    if ((st.st_mode & 0222) == 0)
        throwCode(FileRefusal::ReadOnly, requested);
    if (::access(target.c_str(), W_OK) != 0)
        throwErrno(requested);
    return target;
}

void writeFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path target = checkWritableTarget(requested);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    removeStaleTemporaries(folder, target);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    TempFile temp = openTemporary(folder, target);
    // An existing file keeps its permission bits; a new one has what the
    // umask leaves of 0666 from its creation.
    if (exists && ::fchmod(temp.fd(), old.st_mode & 07777) != 0)
        throwErrno(target);
    writeDescriptor(temp.fd(), bytes, target);
    if (::fsync(temp.fd()) != 0)
        throwErrno(target);

    bool inPlace = false;
    if (temp.name().empty())
        inPlace = linkUnnamed(temp, folder, target, exists);
    if (!inPlace) {
        if (::rename(temp.name().c_str(), target.c_str()) != 0)
            throwErrno(target);
        temp.renamed();
    }
    temp.close(target);

    // Make the new name itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void writeFileSafely(const std::filesystem::path& target, std::string_view bytes)
{
    writeFileSafely(target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void writeDescriptor(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& name)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(name);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::vector<std::uint8_t> readDescriptor(int fd, std::size_t limit, const std::filesystem::path& name)
{
    std::vector<std::uint8_t> data;
    std::size_t done = 0;
    while (done < limit) {
        const std::size_t chunk = std::min<std::size_t>(limit - done, 1 << 16);
        data.resize(done + chunk);
        const ssize_t n = ::read(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno(name);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    data.resize(done);
    return data;
}

std::vector<std::uint8_t> readFilePrefix(const std::filesystem::path& path, std::size_t limit)
{
    const int fd = openForReading(path);
    const DescriptorCloser closer(fd);
    return readDescriptor(fd, limit, path);
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maxSize)
{
    const int fd = openForReading(path);
    const DescriptorCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) > maxSize)
        throwCode(errnoCode(EFBIG), path);
    // One byte more than allowed tells a file that grew since.
    std::vector<std::uint8_t> data = readDescriptor(fd, maxSize + 1, path);
    if (data.size() > maxSize)
        throwCode(errnoCode(EFBIG), path);
    return data;
}

} // namespace trq
