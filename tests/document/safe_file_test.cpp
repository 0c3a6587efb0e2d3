/*
 * Tests writing a file by safe replacement and reading no more than a given number of bytes from
 * one. Each test works in a temporary folder that the fixture creates before it and removes after
 * it. Counting the entries in that folder shows whether a write, successful or failed, left a
 * temporary file behind.
 */
#include "document/safe_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace trq {
namespace {

namespace fs = std::filesystem;

class SafeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name make the folder distinct, so tests running in parallel do
        // not disturb each other.
        dir_ = fs::temp_directory_path() / ("trq_safe_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Content(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts the direct entries, folders included, without going into subfolders.
    std::size_t FileCount() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
    }

    fs::path dir_;
};

const std::vector<std::uint8_t> kData = {'n', 'e', 'w'};

TEST_F(SafeFile, ReplacesContentKeepsModeAndLeavesNoTemporaryFile)
{
    const fs::path target = dir_ / "a.bin";
    // The stream is a temporary that closes at the end of the statement, so the old content is
    // written before the replacement starts.
    std::ofstream(target) << "old content";
    ::chmod(target.c_str(), 0640);
    writeFileSafely(target, kData);
    EXPECT_EQ(Content(target), "new");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask removes the file type bits. Mode 0640 differs from the usual 0644 of a new file, so
    // a replacement that did not copy the mode would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SafeFile, SymbolicLinkKeepsPointingAtTheReplacedFile)
{
    const fs::path real = dir_ / "real.bin";
    const fs::path link = dir_ / "link.bin";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    // Renaming a new file over the link's own path would replace the link and leave the old text
    // in real.bin; both checks below would then fail.
    writeFileSafely(link, kData);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Content(real), "new");
}

TEST_F(SafeFile, FailureLeavesTheTargetUntouched)
{
    EXPECT_THROW(writeFileSafely(dir_ / "missing" / "a.bin", kData), std::system_error);
    // A folder in place of the file cannot be replaced by a file.
    fs::create_directory(dir_ / "taken");
    EXPECT_THROW(writeFileSafely(dir_ / "taken", kData), std::system_error);
    EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
    // Only the folder "taken" remains: the failed writes left no temporary file and did not create
    // "missing".
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(SafeFile, ReadPrefixStopsAtTheLimit)
{
    const fs::path target = dir_ / "a.bin";
    std::ofstream(target) << "0123456789";
    EXPECT_EQ(readFilePrefix(target, 4).size(), 4u);
    // A limit beyond the end is no error and returns the 10 bytes there are, whereas a missing
    // file throws.
    EXPECT_EQ(readFilePrefix(target, 100).size(), 10u);
    EXPECT_THROW(readFilePrefix(dir_ / "none", 4), std::system_error);
}

} // namespace
} // namespace trq
