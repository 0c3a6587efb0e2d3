// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/lyngsat_satellites.h"

#include <algorithm>

namespace trq::config {
namespace {

bool isAcceptedName(std::string_view name)
{
    // Also true for an empty name, which is why add() tests for that separately.
    return std::none_of(name.begin(), name.end(), isRefusedSatelliteNameChar);
}

// Line breaks would end the profile line early.
bool isOneLine(std::string_view text)
{
    return text.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace

bool isRefusedSatelliteNameChar(char c)
{
    return c == ',' || c == '\\' || c == ':' || c == '/' || c == '\r' || c == '\n' || c == '\0';
}

LyngsatSatelliteList LyngsatSatelliteList::fromProfile(const Profile& profile)
{
    LyngsatSatelliteList list;
    // Only the value of each line is kept. The keys are dropped, and writeTo() numbers the entries
    // afresh from 0.
    for (const Profile::Entry& line : profile.sectionEntries(kLyngsatSection)) {
        if (list.count() >= kMaxLyngsatSatellites)
            break;
        list.entries_.push_back({line.second, false});
    }
    return list;
}

std::string LyngsatSatelliteList::name(int i) const
{
    const std::string& text = entry(i);
    const std::size_t comma = text.find(',');
    return comma == std::string::npos ? std::string() : text.substr(0, comma);
}

std::string LyngsatSatelliteList::address(int i) const
{
    const std::string& text = entry(i);
    const std::size_t comma = text.find(',');
    // Later commas stay in the address: "A,b,c" gives the name "A" and the address "b,c".
    return comma == std::string::npos ? std::string() : text.substr(comma + 1);
}

bool LyngsatSatelliteList::add(std::string_view name, std::string_view address)
{
    // Refusing a comma in the name is what lets name() and address() split the joined text at its
    // first comma.
    if (count() >= kMaxLyngsatSatellites || name.empty() || address.size() <= 3 || !isAcceptedName(name) ||
        !isOneLine(address))
        return false;
    entries_.push_back({std::string(name) + ',' + std::string(address), true});
    return true;
}

bool LyngsatSatelliteList::change(int i, std::string_view name, std::string_view address)
{
    if (i < 0 || i >= count() || !isAcceptedName(name) || !isOneLine(address))
        return false;
    // Only the text is replaced, so the satellite keeps its tick.
    entries_[static_cast<std::size_t>(i)].text = std::string(name) + ',' + std::string(address);
    return true;
}

void LyngsatSatelliteList::remove(std::vector<int> positions)
{
    // Sorted and without duplicates, the positions can be erased from the highest down, so that no
    // erase shifts one still to come. {3,1,3} becomes {1,3}; 3 goes first, then 1.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it >= 0 && *it < count())
            entries_.erase(entries_.begin() + *it);
    }
}

std::uint16_t LyngsatSatelliteList::mask() const
{
    std::uint16_t mask = 0;
    for (int i = 0; i < count() && i < kMaxLyngsatSatellites; ++i) {
        // Ticks at positions 0 and 2 give 1 + 4 = 5.
        if (ticked(i))
            mask = static_cast<std::uint16_t>(mask | 1u << i);
    }
    return mask;
}

std::vector<std::string> LyngsatSatelliteList::tickedNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < count(); ++i) {
        if (ticked(i))
            names.push_back(name(i));
    }
    return names;
}

void LyngsatSatelliteList::writeTo(Profile& profile) const
{
    // Erased first, because a list that has become shorter would otherwise leave its old
    // higher-numbered keys behind.
    profile.eraseSection(kLyngsatSection);
    for (int i = 0; i < count(); ++i)
        profile.writeString(kLyngsatSection, std::string(kLyngsatKeyPrefix) + std::to_string(i), entry(i));
}

} // namespace trq::config
