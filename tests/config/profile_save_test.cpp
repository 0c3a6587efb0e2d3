// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/profile.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using trq::config::Profile;
using trq::config::writeFileAtomically;

namespace {

// Checks how a profile reaches the disk, both through Profile::save and through
// writeFileAtomically directly. Each case works in its own temporary folder and then looks at what
// came of the write: the bytes of the file, the number of entries, the link, the permissions or
// the error. A write that fails must return false with an error text and leave what was there
// untouched.
TEST(ProfileSave, MissingFileGivesDefaultsAndIsCreatedBySave)
{
    TempFolder dir;
    Profile p = Profile::fromFile(dir / "trqedit.ini");
    // A missing file counts as an empty profile, not as a failed read, so save may create it.
    EXPECT_FALSE(p.readFailed());
    EXPECT_EQ(p.readInteger("RWopts", "Port", 1), 1);
    p.writeInteger("RWopts", "Port", 2);
    std::string error;
    ASSERT_TRUE(p.save(&error)) << error;
    EXPECT_EQ(readFile(dir / "trqedit.ini"), "[RWopts]\nPort=2\n");
}

TEST(ProfileSave, KeepsUnknownContentAndLeavesNoTemporaryFiles)
{
    TempFolder dir;
    // The \xE9 bytes are not valid UTF-8 here and the last line has no line end; both must come
    // through unchanged.
    const std::string original = "[Other]\r\nkeep=\xE9t\xE9\r\n[RWopts]\r\nPort=1\r\n; tail";
    writeFile(dir / "trqedit.ini", original);
    Profile p = Profile::fromFile(dir / "trqedit.ini");
    p.writeInteger("RWopts", "Port", 5);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(readFile(dir / "trqedit.ini"), "[Other]\r\nkeep=\xE9t\xE9\r\n[RWopts]\r\nPort=5\r\n; tail");
    // One entry in the folder means that no temporary file was left beside the target.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(ProfileSave, FailedRenameLeavesTheTargetAndNoTemporaryFile)
{
    TempFolder dir;
    // A folder in the way of the file: it is not replaced.
    std::filesystem::create_directory(dir / "trqedit.ini");
    writeFile(dir / "trqedit.ini" / "inside", "kept");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "trqedit.ini", "[A]\nx=2\n", &error));
    EXPECT_NE(error.find("Not a regular file"), std::string::npos) << error;
    EXPECT_EQ(readFile(dir / "trqedit.ini" / "inside"), "kept");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(ProfileSave, MissingFolderIsReportedNotThrown)
{
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(writeFileAtomically(dir / "no" / "such" / "trqedit.ini", "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(ProfileSave, ReplacesTheFileALinkPointsToAndKeepsItsPermissions)
{
    TempFolder dir;
    writeFile(dir / "real.ini", "[A]\nx=1\n");
    ::chmod((dir / "real.ini").c_str(), 0600);
    // Writing to the link must change real.ini and leave the link a link; putting a new file in
    // place of trqedit.ini itself would cut the two apart.
    std::filesystem::create_symlink(dir / "real.ini", dir / "trqedit.ini");
    ASSERT_TRUE(writeFileAtomically(dir / "trqedit.ini", "[A]\nx=2\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "trqedit.ini"));
    EXPECT_EQ(readFile(dir / "real.ini"), "[A]\nx=2\n");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "real.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(ProfileSave, UnreadableFileIsNeverOverwritten)
{
    TempFolder dir;
    std::filesystem::create_directory(dir / "trqedit.ini"); // exists, cannot be read as a file
    Profile p = Profile::fromFile(dir / "trqedit.ini");
    EXPECT_TRUE(p.readFailed());
    // The change is accepted in memory, but save refuses after a failed read, because content that
    // could not be read would otherwise be lost.
    p.writeInteger("A", "x", 1);
    std::string error;
    EXPECT_FALSE(p.save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "trqedit.ini"));
}

} // namespace
