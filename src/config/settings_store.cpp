// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/settings_store.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace trq::config {

SettingsStore::SettingsStore(const std::filesystem::path& file)
    : profile_(Profile::fromFile(file)), options_(loadOptionSet(profile_)),
      placement_(loadWindowPlacement(profile_)), recent_(loadRecentFiles(profile_)),
      satellites_(LyngsatSatelliteList::fromProfile(profile_))
{
}

SettingsStore::SettingsStore() : inMemory_(true) {}

bool SettingsStore::save(std::string* error)
{
    if (!profile_.modified() || inMemory_)
        return true;
    if (!profile_.save(error))
        return false;
    profile_.setUnmodified();
    return true;
}

bool SettingsStore::setOptions(const OptionSet& options, std::string* error)
{
    // The profile is checked and written first: a refused Delay leaves both
    // the file and the option set as they were.
    if (!saveOptionSet(profile_, options, error))
        return false;
    const bool changed = !(options == options_);
    options_ = options;
    const bool written = save(error);
    if (changed)
        notify(SettingsPart::Options);
    return written;
}

void SettingsStore::setPlacement(const WindowPlacement& placement)
{
    saveWindowPlacement(profile_, placement);
    const bool changed = !(placement == placement_);
    placement_ = placement;
    if (changed)
        notify(SettingsPart::Placement);
}

void SettingsStore::setRecentFiles(const RecentFiles& files)
{
    saveRecentFiles(profile_, files);
    const bool changed = files.entries() != recent_.entries();
    recent_ = files;
    if (changed)
        notify(SettingsPart::RecentFiles);
}

void SettingsStore::setRecentFilesMergingStored(const RecentFiles& files)
{
    RecentFiles merged = files;
    std::error_code ec;
    if (!inMemory_ && std::filesystem::is_regular_file(path(), ec)) {
        // Another editor may have stored its list since this one read the
        // file: its entries follow this one's, except those removed here.
        merged = files.mergedWith(loadRecentFiles(Profile::fromFile(path())));
    }
    setRecentFiles(merged);
}

bool SettingsStore::setLyngsatSatellites(const LyngsatSatelliteList& list, std::string* error)
{
    list.writeTo(profile_);
    const bool written = save(error);
    // The store keeps the list as the file does: nothing ticked.
    satellites_ = LyngsatSatelliteList::fromProfile(profile_);
    notify(SettingsPart::LyngsatSatellites);
    return written;
}

bool SettingsStore::changeExportChoices(const std::function<void(Profile&)>& write, std::string* error)
{
    write(profile_);
    const bool written = save(error);
    notify(SettingsPart::ExportChoices);
    return written;
}

int SettingsStore::addListener(Listener listener)
{
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void SettingsStore::removeListener(int id)
{
    listeners_.erase(id);
}

void SettingsStore::notify(SettingsPart part)
{
    // A listener may add or remove listeners: call a copy.
    std::vector<Listener> calls;
    calls.reserve(listeners_.size());
    for (const auto& [id, listener] : listeners_)
        calls.push_back(listener);
    for (const Listener& listener : calls)
        listener(part);
}

} // namespace trq::config
