// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The link's settings (one definition, in config/link_settings.h) and the
// speed codes of the protocol.

#include "config/link_settings.h"

#include <array>

namespace trq::link {

using config::LinkSettings;
using config::Method;
using config::Tuner;

struct SpeedEntry {
    int baud;
    const char* commandCode;  // sent in the TRQ4200 command mode
    unsigned char loaderCode; // sent to the TRB2100 loader
    const char* text;         // the configuration's baud text
};

// Indexed by the configuration's BaudRate item index.
inline constexpr std::array<SpeedEntry, 4> kSpeedTable{{
    {19200, "58", 0x58, "19200"},
    {38400, "2c", 0x2C, "38400"},
    {57600, "1D", 0x1D, "57600"},
    {115200, "f", 0x0F, "115200"},
}};

} // namespace trq::link
