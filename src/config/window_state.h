// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's placement (section "MainForm") and the recent-files list
// (section "MRU") of trqedit.ini.

#include "config/profile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trq::config {

struct WindowPlacement {
    int top = 3;
    int left = 50;
    int width = 725;
    int height = 562;
    bool operator==(const WindowPlacement&) const = default;
};

// Keys Top, Left, Width, Height; a missing or unreadable one gives its default.
WindowPlacement loadWindowPlacement(const Profile& profile);
void saveWindowPlacement(Profile& profile, const WindowPlacement& placement);

// At most ten full paths, newest first.
class RecentFiles {
public:
    static constexpr std::size_t kMaxEntries = 10;

    RecentFiles() = default;
    explicit RecentFiles(std::vector<std::string> entries); // trimmed to ten, empties and repeats dropped

    // Puts `path` at the top: moves it there when listed, else inserts it and
    // drops the oldest beyond ten. An empty path is ignored.
    void add(std::string_view path);
    // Removes `path` if listed; true when it was.
    bool remove(std::string_view path);
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // The newest entry, or "" when empty.
    std::string newest() const;
    const std::vector<std::string>& entries() const { return entries_; }

    // What to store when another editor may have stored its list meanwhile:
    // this list's entries first, then those of `stored` that this one neither
    // holds nor removed since, ten at most.
    RecentFiles mergedWith(const RecentFiles& stored) const;

private:
    std::vector<std::string> entries_;
    std::vector<std::string> removed_; // removed by remove() and not added since
};

// Reads MRU1 ... MRU10 in order, skipping missing and empty ones.
RecentFiles loadRecentFiles(const Profile& profile);
// Writes MRU1 ... MRUn for the n entries and deletes MRUn+1 ... MRU10.
void saveRecentFiles(Profile& profile, const RecentFiles& files);

} // namespace trq::config
