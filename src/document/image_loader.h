// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "document/document.h"
#include "document/user_message.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace trq {

enum class LoadStatus {
    Loaded,         // the document now holds the image
    WrongFile,      // missing, unreadable or not 32768 bytes: nothing changed
    WrongSignature, // bytes 268-269 are not "4G": nothing changed
};

struct LoadResult {
    LoadStatus status = LoadStatus::WrongFile;
    // What the load shows the user, in order: "Wrong file!!!" (caption
    // "TRQEdit" for a file of the wrong length), "Channel read ERROR!!!" for
    // each channel group with a record numbered 0, and so on.
    std::vector<UserMessage> messages;

    bool loaded() const { return status == LoadStatus::Loaded; }
};

// LoadSettingsImage: replaces the document's channels, transponders and
// system settings with those of a settings image and resets its state.
//
// The image must be exactly 32768 bytes with the signature "4G" at 268-269.
// Both lists are emptied, then every directory entry is decoded in order by
// its table type: channel groups place each record in the slot its number
// names (a later record for the same number replaces the earlier one; numbers
// above 999 are dropped; a record numbered 0 ends its group with "Channel read
// ERROR!!!"); the transponder table (identifier low byte 3) appends rows and
// marks duplicates; the system settings table fills the settings. Chains that
// leave the block area are skipped without a message. Block 0's first 50
// bytes become the base channel record. Checksums are not verified.
//
// On success the file name becomes `path` and both modified flags are
// cleared. A refused image (wrong length or signature) leaves the document
// exactly as it was: its lists and its modified flags, so unsaved edits stay
// marked as unsaved.
//
// The caller asks the unsaved-changes question before, and clears the undo
// history, focuses slot 1 and updates title and recent files after a load.
LoadResult loadSettingsImage(Document& doc, std::span<const std::uint8_t> image, const std::string& path,
                             const config::MessageTable& messages = config::defaultMessageTable());

// Reads the file (at most 32769 bytes are read) and loads it as above.
LoadResult loadSettingsImageFile(Document& doc, const std::filesystem::path& path,
                                 const config::MessageTable& messages = config::defaultMessageTable());

// The two table decoders, exposed for the image import (which reads another
// image's channels and transponders the same way).

// Channel group decoder: decodes records at 0, 34, 68 ... into their slots
// and returns how many slots it newly filled. `fault` is set when a record
// numbered 0 ended the group.
int decodeChannelGroup(Document& doc, std::span<const std::uint8_t> chainData, bool& fault);

// Transponder table decoder: records from chain offset 19 on, appended as
// rows with their duplicate marks, until the first invalid record.
void decodeTransponderTable(Document& doc, std::span<const std::uint8_t> chainData);

} // namespace trq
