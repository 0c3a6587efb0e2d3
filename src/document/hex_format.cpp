// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/hex_format.h"

#include "image/bcd.h"

namespace trq {

// Maps the hexadecimal display options to their fields and names, and converts 16-bit values to
// and from text in the chosen base. hexOptionOn and setHexOption must pair each option with the
// same field, so a new option needs a case in both, and a name in hexOptionFromName if it is to be
// found by name. The conversions take a plain flag and do not look at the options themselves.
bool hexOptionOn(const config::OptionSet& options, HexOption option)
{
    switch (option) {
    case HexOption::Sid:
        return options.hexServiceId;
    case HexOption::Tid:
        return options.hexTransportStreamId;
    case HexOption::Nid:
        return options.hexNetworkId;
    case HexOption::EcmPid:
        return options.hexEcmPid;
    case HexOption::AvPid:
        return options.hexAudioVideoPids;
    }
    return false;
}

void setHexOption(config::OptionSet& options, HexOption option, bool on)
{
    switch (option) {
    case HexOption::Sid:
        options.hexServiceId = on;
        break;
    case HexOption::Tid:
        options.hexTransportStreamId = on;
        break;
    case HexOption::Nid:
        options.hexNetworkId = on;
        break;
    case HexOption::EcmPid:
        options.hexEcmPid = on;
        break;
    case HexOption::AvPid:
        options.hexAudioVideoPids = on;
        break;
    }
}

std::optional<HexOption> hexOptionFromName(std::string_view name)
{
    // The comparison is exact, including upper and lower case.
    if (name == "sid" || name == "cfgSid" || name == "mSid")
        return HexOption::Sid;
    if (name == "tid" || name == "cfgTid" || name == "mTid")
        return HexOption::Tid;
    if (name == "nid" || name == "cfgNid" || name == "mNid")
        return HexOption::Nid;
    if (name == "ecm" || name == "cfgEcmPid" || name == "mEcmPid")
        return HexOption::EcmPid;
    if (name == "avpid" || name == "cfgAVpid" || name == "mAVpid")
        return HexOption::AvPid;
    return std::nullopt;
}

std::string formatValue(std::uint16_t value, bool hex)
{
    return hex ? hex4(value) : std::to_string(value);
}

std::optional<std::uint16_t> readValueText(std::string_view text, bool hex)
{
    if (hex) {
        const auto v = readHexText(text);
        if (!v)
            return std::nullopt;
        // Longer input is cut, not refused: "12345" gives 0x2345.
        return static_cast<std::uint16_t>(*v & 0xFFFF);
    }
    const auto v = readDecimalText(text);
    if (!v)
        return std::nullopt;
    // Going through an unsigned type makes negative input wrap in a defined way: "-1" gives 65535,
    // and "65537" gives 1.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(*v) & 0xFFFF);
}

} // namespace trq
