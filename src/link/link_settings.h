// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace trq::link {

// Receiver model (the configuration's Tuner item index).
enum class Tuner : int { TRB2100 = 0, TRQ4200 = 1 };
// Transfer method (the configuration's Method item index).
enum class Method : int { Loader = 0, ServiceMenu = 1 };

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

// The largest pause unit, as the configuration allows it; the engine holds
// any other value to 0..kMaxDelayMs.
inline constexpr int kMaxDelayMs = 999;

struct LinkSettings {
    Tuner tuner = Tuner::TRQ4200;
    Method method = Method::Loader;  // always Loader for the TRB2100
    int baudIndex = 3;               // 0..3, see kSpeedTable
    int delayMs = 2;                 // pause unit of the link
    std::filesystem::path loaderDir; // folder of load2100.ldr / load4200.ldr
    std::string portText = "COM1";   // shown in "COM1 opened."
};

} // namespace trq::link
