// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/lyngsat_satellites.h"

#include <algorithm>

namespace trq::config {
namespace {

bool IsAcceptedName(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), IsRefusedSatelliteNameChar);
}

// Line breaks would end the profile line early.
bool IsOneLine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

bool IsRefusedSatelliteNameChar(char c)
{
    return c == ',' || c == '\\' || c == ':' || c == '/' || c == '\r' || c == '\n' || c == '\0';
}

LyngsatSatelliteList LyngsatSatelliteList::FromProfile(const Profile& profile)
{
    LyngsatSatelliteList list;
    for (const Profile::Entry& line : profile.sectionEntries(kLyngsatSection)) {
        if (list.Count() >= kMaxLyngsatSatellites)
            break;
        list.entries_.push_back({line.second, false});
    }
    return list;
}

std::string LyngsatSatelliteList::Name(int i) const
{
    const std::string& text = Entry(i);
    const std::size_t comma = text.find(',');
    return comma == std::string::npos ? std::string() : text.substr(0, comma);
}

std::string LyngsatSatelliteList::Address(int i) const
{
    const std::string& text = Entry(i);
    const std::size_t comma = text.find(',');
    return comma == std::string::npos ? std::string() : text.substr(comma + 1);
}

bool LyngsatSatelliteList::Add(std::string_view name, std::string_view address)
{
    if (Count() >= kMaxLyngsatSatellites || name.empty() || address.size() <= 3 || !IsAcceptedName(name) ||
        !IsOneLine(address))
        return false;
    entries_.push_back({std::string(name) + ',' + std::string(address), true});
    return true;
}

bool LyngsatSatelliteList::Change(int i, std::string_view name, std::string_view address)
{
    if (i < 0 || i >= Count() || !IsAcceptedName(name) || !IsOneLine(address))
        return false;
    entries_[static_cast<std::size_t>(i)].text = std::string(name) + ',' + std::string(address);
    return true;
}

void LyngsatSatelliteList::Remove(std::vector<int> positions)
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it >= 0 && *it < Count())
            entries_.erase(entries_.begin() + *it);
    }
}

std::uint16_t LyngsatSatelliteList::Mask() const
{
    std::uint16_t mask = 0;
    for (int i = 0; i < Count() && i < kMaxLyngsatSatellites; ++i) {
        if (Ticked(i))
            mask = static_cast<std::uint16_t>(mask | 1u << i);
    }
    return mask;
}

std::vector<std::string> LyngsatSatelliteList::TickedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < Count(); ++i) {
        if (Ticked(i))
            names.push_back(Name(i));
    }
    return names;
}

void LyngsatSatelliteList::WriteTo(Profile& profile) const
{
    profile.eraseSection(kLyngsatSection);
    for (int i = 0; i < Count(); ++i)
        profile.writeString(kLyngsatSection, std::string(kLyngsatKeyPrefix) + std::to_string(i), Entry(i));
}

} // namespace trq::config
