// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/window_state.h"

#include <algorithm>

namespace trq::config {

namespace {
// Keeps two pieces of window state in a Profile: four integers for the main window's placement,
// and a list of paths held one per numbered key. Loaded paths pass through the RecentFiles
// constructor, which enforces the size limit and drops repeats, so a hand-edited list is cleaned
// on reading. Besides its entries a RecentFiles remembers what was removed from it; mergedWith
// uses that memory to combine a freshly loaded list with the one in use before it is saved.
constexpr std::string_view kMainForm = "MainForm";
constexpr std::string_view kMru = "MRU";

std::string mruKey(std::size_t position)
{
    return "MRU" + std::to_string(position);
}
} // namespace

WindowPlacement loadWindowPlacement(const Profile& profile)
{
    // A default-constructed placement supplies the fallbacks, so a profile without "Width" yields
    // 725.
    WindowPlacement d;
    WindowPlacement p;
    p.top = profile.readInteger(kMainForm, "Top", d.top);
    p.left = profile.readInteger(kMainForm, "Left", d.left);
    p.width = profile.readInteger(kMainForm, "Width", d.width);
    p.height = profile.readInteger(kMainForm, "Height", d.height);
    return p;
}

void saveWindowPlacement(Profile& profile, const WindowPlacement& p)
{
    profile.writeInteger(kMainForm, "Top", p.top);
    profile.writeInteger(kMainForm, "Left", p.left);
    profile.writeInteger(kMainForm, "Width", p.width);
    profile.writeInteger(kMainForm, "Height", p.height);
}

RecentFiles::RecentFiles(std::vector<std::string> entries)
{
    // The first occurrence wins, so {"a", "", "b", "a"} becomes {"a", "b"}.
    for (std::string& e : entries) {
        if (entries_.size() == kMaxEntries)
            break;
        if (e.empty() || std::find(entries_.begin(), entries_.end(), e) != entries_.end())
            continue;
        entries_.push_back(std::move(e));
    }
}

void RecentFiles::add(std::string_view path)
{
    if (path.empty())
        return;
    remove(path);
    // Has to follow remove(), which has just recorded a listed path as removed; left there, a
    // later merge would drop that path from the stored list.
    std::erase(removed_, path);
    entries_.insert(entries_.begin(), std::string(path));
    if (entries_.size() > kMaxEntries)
        entries_.resize(kMaxEntries);
}

bool RecentFiles::remove(std::string_view path)
{
    auto it = std::find(entries_.begin(), entries_.end(), path);
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    if (std::find(removed_.begin(), removed_.end(), path) == removed_.end())
        removed_.emplace_back(path);
    return true;
}

RecentFiles RecentFiles::mergedWith(const RecentFiles& stored) const
{
    std::vector<std::string> entries = entries_;
    for (const std::string& e : stored.entries_)
        if (std::find(removed_.begin(), removed_.end(), e) == removed_.end())
            entries.push_back(e);
    // The constructor drops repeats and cuts at ten from the front, so own entries win: eight own
    // and five new stored ones keep the first two stored.
    RecentFiles merged(std::move(entries));
    merged.removed_ = removed_;
    return merged;
}

std::string RecentFiles::newest() const
{
    return entries_.empty() ? std::string() : entries_.front();
}

RecentFiles loadRecentFiles(const Profile& profile)
{
    std::vector<std::string> entries;
    for (std::size_t i = 1; i <= RecentFiles::kMaxEntries; ++i) {
        std::string v = profile.readString(kMru, mruKey(i));
        if (!v.empty())
            entries.push_back(std::move(v));
    }
    return RecentFiles(std::move(entries));
}

void saveRecentFiles(Profile& profile, const RecentFiles& files)
{
    const auto& entries = files.entries();
    // Visits all ten slots, because a key left over from a longer list would come back on the next
    // load.
    for (std::size_t i = 0; i < RecentFiles::kMaxEntries; ++i) {
        if (i < entries.size())
            profile.writeString(kMru, mruKey(i + 1), entries[i]);
        else
            profile.deleteKey(kMru, mruKey(i + 1));
    }
}

} // namespace trq::config
