#include "config/window_state.h"

namespace trq::config {
WindowPlacement loadWindowPlacement(const Profile&) { return {}; }
void saveWindowPlacement(Profile&, const WindowPlacement&) {}
RecentFiles::RecentFiles(std::vector<std::string> e) : entries_(std::move(e)) {}
void RecentFiles::add(std::string_view) {}
bool RecentFiles::remove(std::string_view) { return false; }
std::string RecentFiles::newest() const { return entries_.empty() ? std::string() : entries_.front(); }
RecentFiles loadRecentFiles(const Profile&) { return {}; }
void saveRecentFiles(Profile&, const RecentFiles&) {}
} // namespace trq::config
