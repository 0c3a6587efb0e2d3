// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/window_state.h"

#include <gtest/gtest.h>

using namespace trq::config;

namespace {

// These tests pin how window placement and the recent files list are read from and written to a
// Profile, using INI text held in memory and no file on disk. The list keeps the newest entry
// first, without repeats and with ten at most, and it remembers its own removals for use when
// merging.
TEST(WindowPlacement, DefaultsAndRoundTrip)
{
    EXPECT_EQ(loadWindowPlacement(Profile{}), (WindowPlacement{3, 50, 725, 562}));
    Profile p = Profile::fromText("[MainForm]\nTop=10\nLeft=x\nHeight=600\n");
    // Each key falls back by itself: "x" is not a number, so Left becomes 50, and the absent Width
    // becomes 725.
    EXPECT_EQ(loadWindowPlacement(p), (WindowPlacement{10, 50, 725, 600}));
    saveWindowPlacement(p, WindowPlacement{-4, 20, 800, 480});
    EXPECT_EQ(loadWindowPlacement(p), (WindowPlacement{-4, 20, 800, 480}));
}

TEST(RecentFiles, AddMovesOrInsertsAtTheTopAndKeepsTen)
{
    RecentFiles r;
    for (int i = 1; i <= 11; ++i)
        r.add("/sat/" + std::to_string(i) + ".bin");
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r.newest(), "/sat/11.bin");
    EXPECT_EQ(r.entries().back(), "/sat/2.bin"); // 1 dropped
    // The path is already listed, so it moves to the top and nothing drops off.
    r.add("/sat/5.bin");
    EXPECT_EQ(r.size(), 10u);
    EXPECT_EQ(r.entries()[0], "/sat/5.bin");
    EXPECT_EQ(r.entries()[1], "/sat/11.bin");
    EXPECT_TRUE(r.remove("/sat/5.bin"));
    EXPECT_FALSE(r.remove("/sat/5.bin"));
    EXPECT_EQ(r.size(), 9u);
    r.add("");
    EXPECT_EQ(r.size(), 9u);
}

// Two editors open: the one that stores last keeps its own entries first and
// the other's after them, except those it removed itself.
TEST(RecentFiles, MergingKeepsTheOtherEditorsEntries)
{
    RecentFiles own({"/a.bin", "/shared.bin", "/gone.bin"});
    own.add("/new.bin");
    EXPECT_TRUE(own.remove("/gone.bin"));
    const RecentFiles stored({"/other1.bin", "/shared.bin", "/gone.bin", "/other2.bin"});
    // Own entries come first, then the stored ones not yet present. "/shared.bin" appears once,
    // and "/gone.bin" stays out because this list removed it.
    EXPECT_EQ(own.mergedWith(stored).entries(),
              (std::vector<std::string>{"/new.bin", "/a.bin", "/shared.bin", "/other1.bin", "/other2.bin"}));

    // Added again after removal: kept.
    own.add("/gone.bin");
    EXPECT_EQ(own.mergedWith(stored).newest(), "/gone.bin");
    EXPECT_EQ(own.mergedWith(stored).size(), 6u);

    // Never more than ten, own entries first.
    std::vector<std::string> many;
    for (int i = 0; i < 10; ++i)
        many.push_back("/s" + std::to_string(i));
    const RecentFiles merged = RecentFiles({"/mine.bin"}).mergedWith(RecentFiles(many));
    EXPECT_EQ(merged.size(), 10u);
    EXPECT_EQ(merged.entries().front(), "/mine.bin");
    // One own entry leaves room for nine stored ones, /s0 to /s8, so /s9 is cut.
    EXPECT_EQ(merged.entries().back(), "/s8");
    EXPECT_TRUE(RecentFiles().mergedWith(RecentFiles()).empty());
}

TEST(RecentFiles, LoadSkipsMissingAndEmptyKeys)
{
    Profile p = Profile::fromText("[MRU]\nMRU1=/a.bin\nMRU2=\nMRU4=/b.bin\nMRU11=/c.bin\nmru3=/d.bin\n");
    RecentFiles r = loadRecentFiles(p);
    // Order follows the key number, not the place in the text: 1, 3, 4. Key names match in either
    // case, the empty MRU2 is skipped, and MRU11 lies beyond the ten.
    EXPECT_EQ(r.entries(), (std::vector<std::string>{"/a.bin", "/d.bin", "/b.bin"}));
    EXPECT_TRUE(loadRecentFiles(Profile{}).empty());
}

TEST(RecentFiles, SaveWritesOneKeyPerEntryAndDeletesTheRest)
{
    Profile p = Profile::fromText("[MRU]\nMRU1=/old1\nMRU2=/old2\nMRU3=/old3\n[Opts]\nWarning=0\n");
    RecentFiles r;
    r.add("/z.bin");
    r.add("/y.bin");
    saveRecentFiles(p, r);
    // Two entries replace three, so MRU3 must go, or the old path would return on the next load.
    EXPECT_EQ(p.toText(), "[MRU]\nMRU1=/y.bin\nMRU2=/z.bin\n[Opts]\nWarning=0\n");
    EXPECT_EQ(loadRecentFiles(p).entries(), r.entries());
}

} // namespace
