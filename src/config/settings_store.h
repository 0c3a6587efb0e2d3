// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one owner of trqedit.ini while the program runs.
//
// The store reads the file once, when it is made, and holds what the
// windows use of it: the option set, the main window's placement, the
// recent files, the export choices and the Lyngsat satellite list. Windows
// read the store and ask it to change; the store writes the file through the
// safe writer, keeping every byte it does not own (unknown sections and keys,
// comments, line ends), and tells its listeners which part changed.
//
// The option set, the export choices and the satellite list are written at
// once, as the windows confirm them; the placement and the recent files are
// kept until save() (the program's end).

#include "config/lyngsat_satellites.h"
#include "config/options.h"
#include "config/profile.h"
#include "config/window_state.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace trq::config {

// The parts of the settings, as bits: a listener receives those that changed.
enum class SettingsPart : std::uint8_t {
    Options = 1,
    Placement = 2,
    RecentFiles = 4,
    ExportChoices = 8,
    LyngsatSatellites = 16,
};

class SettingsStore {
public:
    using Listener = std::function<void(SettingsPart)>;

    // Reads `file` (a missing file gives every default; see Profile::fromFile
    // for one that cannot be read: it is never overwritten).
    explicit SettingsStore(const std::filesystem::path& file);
    // Settings kept in memory only (no file): every change is taken, nothing
    // is written.
    SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& path() const { return profile_.path(); }

    const OptionSet& options() const { return options_; }
    const WindowPlacement& placement() const { return placement_; }
    const RecentFiles& recentFiles() const { return recent_; }
    // As stored: every entry unticked.
    const LyngsatSatelliteList& lyngsatSatellites() const { return satellites_; }
    // The file's contents as the store holds them, for the readers of
    // sections kept by other parts of the program (the export choices).
    const Profile& contents() const { return profile_; }

    // Makes `options` the option set and writes it. A Delay that is not a
    // whole number from 0 to 999 changes nothing (false, reason in `error`).
    // When only the file cannot be written the option set still changes:
    // false, with the reason in `error`.
    bool setOptions(const OptionSet& options, std::string* error = nullptr);
    // Kept until save().
    void setPlacement(const WindowPlacement& placement);
    void setRecentFiles(const RecentFiles& files);
    // As setRecentFiles, merged first with the list another editor may have
    // stored in the file since this store read it (the one read of the file
    // after the start, made when the program ends).
    void setRecentFilesMergingStored(const RecentFiles& files);
    // Rewrites the section and writes the file (the ticks are not kept).
    bool setLyngsatSatellites(const LyngsatSatelliteList& list, std::string* error = nullptr);
    // Lets `write` change the export choices' keys, then writes the file.
    bool changeExportChoices(const std::function<void(Profile&)>& write, std::string* error = nullptr);

    // True when a change has not been written yet.
    bool unsaved() const { return profile_.modified(); }
    // Writes the file when a change has not been written yet (a file whose
    // text is as it was read is not touched); true when nothing was left to
    // write or the write succeeded.
    bool save(std::string* error = nullptr);

    // Listeners are called after a change took effect, with the part that
    // changed (never for a change that leaves the part as it was).
    int addListener(Listener listener);
    void removeListener(int id);

private:
    void notify(SettingsPart part);

    Profile profile_;
    bool inMemory_ = false;
    OptionSet options_;
    WindowPlacement placement_;
    RecentFiles recent_;
    LyngsatSatelliteList satellites_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

} // namespace trq::config
