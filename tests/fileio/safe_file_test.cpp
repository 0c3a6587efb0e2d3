// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileio/safe_file.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trq {
namespace {

namespace fs = std::filesystem;

class SafeFile : public ::testing::Test {
protected:
    std::size_t fileCount() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
    }

    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.path();
};

const std::vector<std::uint8_t> kData = {'n', 'e', 'w'};

TEST_F(SafeFile, ReplacesContentKeepsModeAndLeavesNoTemporaryFile)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "old content";
    ::chmod(target.c_str(), 0640);
    writeFileSafely(target, kData);
    EXPECT_EQ(readFile(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(SafeFile, SymbolicLinkKeepsPointingAtTheReplacedFile)
{
    const fs::path real = dir_ / "real.bin";
    const fs::path link = dir_ / "link.bin";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    writeFileSafely(link, kData);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
}

TEST_F(SafeFile, FailureLeavesTheTargetUntouched)
{
    EXPECT_THROW(writeFileSafely(dir_ / "missing" / "a.bin", kData), std::system_error);
    // A folder in place of the file cannot be replaced by a file.
    fs::create_directory(dir_ / "taken");
    EXPECT_THROW(writeFileSafely(dir_ / "taken", kData), std::system_error);
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(SafeFile, ReadPrefixStopsAtTheLimit)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "0123456789";
    EXPECT_EQ(readFilePrefix(target, 4).size(), 4u);
    EXPECT_EQ(readFilePrefix(target, 100).size(), 10u);
    EXPECT_THROW(readFilePrefix(dir_ / "none", 4), std::system_error);
}

// A target that is not a regular file, or a link to anything but one, is
// refused and left as it was.
TEST_F(SafeFile, RefusesTargetsThatAreNotRegularFiles)
{
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir_ / "folder");
    fs::create_symlink(dir_ / "missing", dir_ / "dangling");
    fs::create_symlink(dir_ / "loop2", dir_ / "loop1");
    fs::create_symlink(dir_ / "loop1", dir_ / "loop2");
    fs::create_symlink(fifo, dir_ / "to-fifo");
    fs::create_symlink("/dev/null", dir_ / "to-null");
    fs::create_symlink(dir_ / "folder", dir_ / "to-folder");

    struct Case {
        const char* name;
        std::error_code reason;
    };
    const Case cases[] = {
        {"fifo", FileRefusal::NotRegularFile},
        {"folder", FileRefusal::NotRegularFile},
        {"dangling", FileRefusal::DanglingLink},
        {"loop1", std::make_error_code(std::errc::too_many_symbolic_link_levels)},
        {"to-fifo", FileRefusal::NotRegularFile},
        {"to-null", FileRefusal::NotRegularFile},
        {"to-folder", FileRefusal::NotRegularFile},
    };
    for (const Case& c : cases) {
        try {
            writeFileSafely(dir_ / c.name, kData);
            ADD_FAILURE() << c.name << " was written";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), c.reason) << c.name << ": " << e.what();
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    for (const char* link : {"dangling", "loop1", "loop2", "to-fifo", "to-null", "to-folder"})
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(fileCount(), 8u); // nothing left behind
}

// One rule for every writer: a file without any write permission is not
// replaced, even by a user the system would let rename over it.
TEST_F(SafeFile, RefusesReadOnlyTargets)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0444);
    fs::create_symlink(target, dir_ / "link.bin");
    for (const fs::path& p : {target, dir_ / "link.bin"}) {
        try {
            writeFileSafely(p, kData);
            ADD_FAILURE() << p << " was written";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), FileRefusal::ReadOnly) << e.what();
        }
    }
    EXPECT_EQ(readFile(target), "old");
}

TEST_F(SafeFile, NewFileFollowsTheUmask)
{
    const mode_t old = ::umask(027);
    writeFileSafely(dir_ / "new.bin", kData);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "new.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(dir_ / "new.bin"), "new");
}

// A save killed while writing (here by the file size limit's signal) leaves
// neither a changed target nor a temporary file behind.
TEST_F(SafeFile, KilledSaveLeavesNothingBehind)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "old";
    const std::vector<std::uint8_t> big(256 * 1024, 0x55);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        try {
            writeFileSafely(target, big);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(fileCount(), 1u);
}

// A write that fails (here the file size limit, as a full disk would) names
// the system's reason and leaves the target alone.
// A save killed between naming its temporary file and renaming it leaves
// that name; the next save of the same target removes it once it is stale,
// and nothing else.
TEST_F(SafeFile, NextSaveRemovesStaleTemporaryFilesOfItsTarget)
{
    const fs::path target = dir_ / "target.bin";
    std::ofstream(target) << "old";
    const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(kStaleTemporarySeconds + 30);
    auto make = [&](const std::string& name, bool stale) {
        std::ofstream(dir_ / name) << "left";
        if (stale)
            fs::last_write_time(dir_ / name, old);
        return dir_ / name;
    };
    const fs::path staleOne = make(".target.bin.a1b2c3d4", true);
    const fs::path staleTwo = make(".target.bin.zzzz0000", true);
    const std::vector<fs::path> kept = {
        make(".target.bin.fresh123", false), // a save running now
        make(".target.bin.ABCDEFGH", true),  // not a name the writer gives
        make(".target.bin.abc", true),       make(".target.bin.abcdefghi", true),
        make(".other.bin.a1b2c3d4", true), // another target's
        make("target.bin.a1b2c3d4", true),
    };
    fs::create_directory(dir_ / ".target.bin.dir00000");
    fs::create_symlink(kept[1], dir_ / ".target.bin.link0000");

    writeFileSafely(target, kData);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(fs::exists(staleOne));
    EXPECT_FALSE(fs::exists(staleTwo));
    for (const fs::path& p : kept)
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_directory(dir_ / ".target.bin.dir00000"));
    EXPECT_TRUE(fs::is_symlink(dir_ / ".target.bin.link0000"));
}

TEST_F(SafeFile, FailedWriteCarriesTheSystemReason)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "old";
    const std::vector<std::uint8_t> big(256 * 1024, 0x55);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{64 * 1024, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::error_code reason;
    try {
        writeFileSafely(target, big);
    } catch (const std::system_error& e) {
        reason = e.code();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(reason, std::make_error_code(std::errc::file_too_large));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(fileCount(), 1u);
}

// Readers check the kind of file before opening it: a FIFO without a writer
// or a device is refused at once instead of blocking or reading forever.
TEST_F(SafeFile, ReadersRefuseSpecialFilesWithoutOpeningThem)
{
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_symlink(fifo, dir_ / "to-fifo");
    for (const fs::path& p : {fifo, dir_ / "to-fifo", fs::path("/dev/zero"), dir_}) {
        EXPECT_THROW(readFilePrefix(p, 10), std::system_error) << p;
        try {
            readWholeFile(p, 10);
            ADD_FAILURE() << p << " was read";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), FileRefusal::NotRegularFile) << p;
        }
    }
}

TEST_F(SafeFile, WholeFileReaderRefusesFilesLargerThanTheLimit)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "0123456789";
    EXPECT_EQ(readWholeFile(target, 10).size(), 10u);
    fs::resize_file(target, std::uintmax_t{1} << 32); // sparse: 4 GiB, never read
    try {
        readWholeFile(target, 10);
        ADD_FAILURE() << "read";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::make_error_code(std::errc::file_too_large));
    }
}

// A pipe holding `bytes` with its writing end closed: what standard input is
// when a script pipes an image into trq.
struct FilledPipe {
    explicit FilledPipe(std::size_t bytes)
    {
        EXPECT_EQ(::pipe(ends), 0);
        const std::string data(bytes, 'x');
        EXPECT_EQ(::write(ends[1], data.data(), data.size()), static_cast<ssize_t>(data.size()));
        ::close(ends[1]);
    }
    ~FilledPipe() { ::close(ends[0]); }
    int ends[2] = {-1, -1};
};

TEST_F(SafeFile, DescriptorReaderStopsAtTheLimitOrTheEnd)
{
    const struct {
        std::size_t inPipe, limit, read;
    } cases[] = {{10, 4, 4}, {4, 10, 4}, {0, 10, 0}, {40000, 32769, 32769}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inPipe);
        const FilledPipe pipe(c.inPipe);
        EXPECT_EQ(readDescriptor(pipe.ends[0], c.limit, "standard input").size(), c.read);
        // The descriptor stays open.
        EXPECT_NE(::fcntl(pipe.ends[0], F_GETFD), -1);
    }
}

TEST_F(SafeFile, DescriptorReaderNamesWhatFailed)
{
    try {
        readDescriptor(-1, 10, "standard input");
        FAIL() << "read from no descriptor";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::bad_file_descriptor);
        EXPECT_NE(std::string(e.what()).find("standard input"), std::string::npos);
    }
}

} // namespace
} // namespace trq
