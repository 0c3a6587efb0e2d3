// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The satellites of the Lyngsat download, kept in section "LyngSat" of
// trqedit.ini as "SatelliteN=NAME,ADDRESS" (N from 0). The name is also the
// name of the satellite's database folder; the address is only stored, for
// the download library. At most 16 satellites are kept; the download mask
// has bit i set for a ticked satellite at position i.

#include "config/profile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trq::config {

inline constexpr std::string_view kLyngsatSection = "LyngSat";
inline constexpr std::string_view kLyngsatKeyPrefix = "Satellite";
inline constexpr int kMaxLyngsatSatellites = 16;

// Characters the satellite name refuses: "," (ends the name in the entry),
// "\", ":" and "/" (the name is a folder name).
bool isRefusedSatelliteNameChar(char c);

class LyngsatSatelliteList {
public:
    // FormShow: every line of the section in file order, whatever its key,
    // the first 16 kept; each entry is the text after the line's first "=".
    // All unticked.
    static LyngsatSatelliteList fromProfile(const Profile& profile);

    int count() const { return static_cast<int>(entries_.size()); }
    // "NAME,ADDRESS" as stored.
    const std::string& entry(int i) const { return entries_[static_cast<std::size_t>(i)].text; }
    // The text before the first comma (empty for an entry without a comma).
    std::string name(int i) const;
    // The text after the first comma (empty without one).
    std::string address(int i) const;

    bool ticked(int i) const { return entries_[static_cast<std::size_t>(i)].ticked; }
    void setTicked(int i, bool on) { entries_[static_cast<std::size_t>(i)].ticked = on; }

    // bAdd: appends a ticked satellite when fewer than 16 are listed, the
    // name is not empty and holds no refused character, and the address is
    // longer than 3 characters; otherwise nothing is added (false).
    bool add(std::string_view name, std::string_view address);
    // Double click: replaces the entry (no length check). A name holding a
    // refused character is refused (false).
    bool change(int i, std::string_view name, std::string_view address);
    // bDel: removes the given positions (any order, each once).
    void remove(std::vector<int> positions);

    // Bit i set for every ticked satellite at position i.
    std::uint16_t mask() const;
    // Names of the ticked satellites, in list order.
    std::vector<std::string> tickedNames() const;

    // OK: erases the section and writes the entries as Satellite0,
    // Satellite1, ... in list order.
    void writeTo(Profile& profile) const;

private:
    struct Item {
        std::string text;
        bool ticked = false;
    };
    std::vector<Item> entries_;
};

} // namespace trq::config
