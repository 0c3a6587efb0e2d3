// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trq {

// The five "View in HEX" options. With an option on, its values are shown as
// exactly four upper-case hexadecimal digits and typed values are read as
// "0x0" followed by the text; with it off, both are decimal.
enum class HexOption { Sid, Tid, Nid, EcmPid, AvPid };

bool hexOptionOn(const config::OptionSet& options, HexOption option);
void setHexOption(config::OptionSet& options, HexOption option, bool on);
// "sid", "tid", "nid", "ecm", "avpid" (also the control names hexServiceId ... and
// the menu names mSid ...); nullopt for anything else.
std::optional<HexOption> hexOptionFromName(std::string_view name);

// A 16-bit value as four hex digits or in decimal.
std::string formatValue(std::uint16_t value, bool hex);
inline std::string formatValue(std::uint16_t value, const config::OptionSet& options, HexOption option)
{
    return formatValue(value, hexOptionOn(options, option));
}

// Reads a typed number: in hex as "0x0" followed by the text (empty is 0, any
// non-hex character fails), in decimal an optional sign and digits. The
// value keeps its low 16 bits. nullopt when the text is not a number.
std::optional<std::uint16_t> readValueText(std::string_view text, bool hex);
inline std::optional<std::uint16_t> readValueText(std::string_view text, const config::OptionSet& options,
                                                  HexOption option)
{
    return readValueText(text, hexOptionOn(options, option));
}

} // namespace trq
