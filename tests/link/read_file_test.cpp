// SPDX-License-Identifier: GPL-3.0-or-later
// Where a read puts its data: a new partial file beside the target, never a
// name that already exists, and the target only once the read is complete.

#include "link_harness.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace trq::link::test {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, PlantedPartialLinkIsNeverFollowed)
{
    Harness h;
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    h.sim().setEeprom(testImage(21));
    const auto victim = h.writeFile("victim.txt", {'k', 'e', 'e', 'p'});
    // The link has the name the partial file would normally take. Opening that name for writing
    // would go through the link and overwrite victim.txt.
    fs::create_symlink(victim, h.dir() / "r.bin.partial");
    const CommandResult r = h.engine().readCommand(h.dir() / "r.bin");
    EXPECT_EQ(r.outcome, Outcome::Ok);
    EXPECT_EQ(Harness::readFile(victim), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    // symlink_status does not follow links, so this also fails if the planted link itself had been
    // moved onto r.bin.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(h.dir() / "r.bin")));
    EXPECT_EQ(Harness::readFile(h.dir() / "r.bin"), testImage(21));
    EXPECT_TRUE(fs::is_symlink(h.dir() / "r.bin.partial")); // left as it was
}

TEST(ReadFile, LeftoverPartialIsKeptAndTheNewOneRemoved)
{
    sim::Faults f;
    // The fault makes the receiver go silent during the read, which then ends with kReadTimeout
    // and must leave no target file.
    f.stopAfter = 2;
    HarnessOptions o;
    o.faults = f;
    Harness h(o);
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    const std::vector<std::uint8_t> old{1, 2, 3};
    h.writeFile("r.bin.partial", old);
    const CommandResult r = h.engine().readCommand(h.dir() / "r.bin");
    EXPECT_EQ(r.code, result::kReadTimeout);
    EXPECT_EQ(Harness::readFile(h.dir() / "r.bin.partial"), old);
    // The old partial holds the plain name, so the numbered one is checked too: a failed read must
    // not leave another file behind.
    EXPECT_FALSE(fs::exists(h.dir() / "r.bin.partial.1"));
    EXPECT_FALSE(fs::exists(h.dir() / "r.bin"));
}

TEST(ReadFile, LinkedTargetReplacesTheFileItNames)
{
    Harness h;
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    h.sim().setEeprom(testImage(22));
    fs::create_directory(h.dir() / "images");
    const auto real = h.writeFile("images/real.bin", testImage(1));
    // The link and its file are in different folders. Renaming the finished read onto link.bin
    // would turn the link into a plain file and leave real.bin with its old data.
    fs::create_symlink(real, h.dir() / "link.bin");
    EXPECT_EQ(h.engine().readCommand(h.dir() / "link.bin").outcome, Outcome::Ok);
    EXPECT_TRUE(fs::is_symlink(h.dir() / "link.bin"));
    EXPECT_EQ(Harness::readFile(real), testImage(22));
    EXPECT_FALSE(fs::exists(h.dir() / "images/real.bin.partial"));
}

TEST(ReadFile, TargetThatIsNoRegularFileIsRefusedBeforeTheTransfer)
{
    Harness h;
    ASSERT_EQ(h.engine().connect(), Outcome::Ok);
    // Opening a FIFO for writing normally blocks until something reads it, so the kind of target
    // has to be checked before any open.
    ASSERT_EQ(::mkfifo((h.dir() / "fifo").c_str(), 0600), 0);
    fs::create_directory(h.dir() / "folder");
    fs::create_symlink(h.dir() / "missing" / "x.bin", h.dir() / "dangling");
    fs::create_symlink(h.dir() / "fifo", h.dir() / "to-fifo");
    // Taken after connecting, so an equal count at the end shows that no refused read sent the
    // receiver anything.
    const auto before = h.sim().received().size();
    for (const char* name : {"fifo", "folder", "dangling", "to-fifo"}) {
        const CommandResult r = h.engine().readCommand(h.dir() / name);
        EXPECT_EQ(r.outcome, Outcome::Refused) << name;
        ASSERT_FALSE(h.boxes.empty());
        // rfind with position 0 tests for a prefix. The reason after the colon may differ, but the
        // path is the one asked for, even for a link.
        EXPECT_EQ(h.boxes.back().rfind("Cannot create file " + (h.dir() / name).string() + ": ", 0), 0u)
            << h.boxes.back();
    }
    EXPECT_EQ(h.sim().received().size(), before);
    EXPECT_EQ(fs::status(h.dir() / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(h.dir() / "folder"));
    EXPECT_FALSE(fs::exists(h.dir() / "missing"));
}

} // namespace
} // namespace trq::link::test
