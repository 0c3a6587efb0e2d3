// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the receiver link needs from the option set: the one description of
// a link's settings, derived by config::linkSettings() (options.h) and used
// by the link engine (src/link).

#include <filesystem>
#include <string>

namespace trq::config {

// Receiver model (the configuration's Tuner item index).
enum class Tuner : int { TRB2100 = 0, TRQ4200 = 1 };
// Transfer method (the configuration's Method item index).
enum class Method : int { Loader = 0, ServiceMenu = 1 };

// The pause unit the link accepts, in milliseconds (also --delay's range);
// any other value is brought into this range.
inline constexpr int kDelayMin = 0;
inline constexpr int kDelayMax = 999;

struct LinkSettings {
    int portNumber = 1;            // 1..5 (COM1..COM5), 0 for a device path
    std::string portName = "COM1"; // "COM1".."COM5" or the device path, shown in "COM1 opened."
    int baudIndex = 3;             // index into kBaudRates, also the speed-code index
    int baudRate = 115200;         // bits per second after the connection is made
    int delayMs = 2;               // pause unit in milliseconds, never negative
    Tuner tuner = Tuner::TRQ4200;
    Method method = Method::Loader;  // always Loader for the TRB2100
    std::filesystem::path loaderDir; // folder of load2100.ldr / load4200.ldr
};

// The model's name as the configuration lists it: "TRB2100" or "TRQ4200".
inline const char* tunerName(Tuner tuner)
{
    return tuner == Tuner::TRB2100 ? "TRB2100" : "TRQ4200";
}

} // namespace trq::config
