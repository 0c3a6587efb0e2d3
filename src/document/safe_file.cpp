/*
 * Replaces a file as a whole and reads a limited number of bytes from the start of one. Writing
 * goes to a temporary file beside the target, which is flushed, closed and then renamed over it,
 * so the target's name leads to either the old content or the complete new content. A guard object
 * removes the temporary file when a step before the rename throws. Failed system calls are
 * reported as std::system_error.
 */
#include "document/safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace trq {
namespace {

[[noreturn]] void throwErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Closes a descriptor and removes the temporary file unless released.
class TempFile {
public:
    TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Still uncommitted means the rename did not happen, so the partial file is removed on
        // every early exit.
        if (!committed_)
            ::unlink(path_.c_str());
    }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // Closes explicitly because the destructor ignores close errors. The member is reset first, so
    // the destructor does not close the same number again when this throws.
    void closeFile()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            throwErrno("close " + path_);
    }
    void commit() { committed_ = true; }

private:
    int fd_;
    std::string path_;
    bool committed_ = false;
};

void writeAll(int fd, std::span<const std::uint8_t> bytes, const std::string& name)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno("write " + name);
        }
        // A write may take only part of the data: of 1000 bytes it may accept 600, and the next
        // round offers the remaining 400.
        done += static_cast<std::size_t>(n);
    }
}

std::filesystem::path resolveTarget(const std::filesystem::path& target)
{
    std::error_code ec;
    // A rename onto a symbolic link would replace the link itself, so the file it leads to becomes
    // the target. If it cannot be resolved, the path is used as given.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) {
        const auto real = std::filesystem::weakly_canonical(target, ec);
        if (!ec)
            return real;
    }
    return target;
}

} // namespace

void writeFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path target = resolveTarget(requested);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    // The temporary file shares the target's folder because rename cannot move a file across file
    // systems.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throwErrno("create temporary file in " + folder.string());
    TempFile temp(fd, pattern);

    // Keep the permissions of the file being replaced; a new file gets the
    // usual permissions for new files (mkstemp creates 0600).
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (::fchmod(temp.fd(), old.st_mode & 07777) != 0)
            throwErrno("chmod " + temp.path());
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(temp.fd(), 0666 & ~mask) != 0)
            throwErrno("chmod " + temp.path());
    }

    writeAll(temp.fd(), bytes, temp.path());
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(temp.fd()) != 0)
        throwErrno("fsync " + temp.path());
    temp.closeFile();
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        throwErrno("rename to " + target.string());
    temp.commit();

    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is not reported, as the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

std::vector<std::uint8_t> readFilePrefix(const std::filesystem::path& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwErrno("open " + path.string());
    std::vector<std::uint8_t> data(limit);
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::read(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            throw std::system_error(err, std::generic_category(), "read " + path.string());
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts the buffer to what was read: with a limit of 512 and a file of 100 bytes, the result
    // has 100.
    data.resize(done);
    return data;
}

} // namespace trq
