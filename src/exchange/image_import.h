// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Channels and transponders of another settings image, read for an import.

#include "config/messages.h"
#include "document/list_merge.h"
#include "document/user_message.h"

#include <cstdint>
#include <span>
#include <vector>

namespace trq {

// Fixed texts of the image import.
inline constexpr const char* kImportTpCorrupted = "Tp read ERROR: File corrupted!!!";
inline constexpr const char* kImportChannelsCorrupted = "Channels read ERROR: File corrupted!!!";
inline constexpr const char* kImportWrongFile = "Wrong file!!!";

struct ImageImportResult {
    ImportLists lists;
    std::vector<UserMessage> messages;
};

// Reads the tables of a settings image. The image must be exactly 32768
// bytes (otherwise message "Wrong file!!!" from the table, caption
// "TRQEdit") with the tag "4G" at 268-269 (otherwise the fixed text "Wrong
// file!!!"); then nothing is read.
//
// The 26 directory entries are walked in order and chosen by the low byte
// of their table identifier: 3 is the transponder table, 4 to 15 a channel
// group, anything else is skipped (the table type is not looked at). A chain
// that leaves the block area leaves its table out. Transponder records are
// read from chain offset 19, channel records from 0, each table up to its
// first invalid record. Channels keep the numbers their records hold;
// nothing is placed or checked by number.
ImageImportResult readImageTables(std::span<const std::uint8_t> image,
                                  const config::MessageTable& messages = config::defaultMessageTable());

} // namespace trq
