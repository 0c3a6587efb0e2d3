// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "document/image_loader.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

namespace trq::cli {

// JSON of one channel: slot (1-based), name (UTF-8), key fields, flags and
// the 34-byte record as held in memory (68 hex digits).
nlohmann::json channelToJson(int slotIndex, const Channel& channel);

// JSON of one transponder row: row (1-based), display fields, duplicate mark
// and the 17-byte record (34 hex digits).
nlohmann::json transponderToJson(int rowIndex, const Transponder& tp);

// JSON of the system settings: the general settings, the base channel and
// antenna fields, and the 132-byte base channel block buffer.
nlohmann::json settingsToJson(const SystemSettings& settings);

// The whole document: "channels" (filled slots in slot order),
// "transponders", "base_channel_block", "settings", "channel_count",
// and "messages" (the texts of `load`, in order).
nlohmann::json documentToJson(const Document& doc, const LoadResult& load);

} // namespace trq::cli
