// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's message table: 32 texts, entries 0-24 filled from the
// language file (or their English defaults), entries 25-31 empty. Also the
// Read/Write Settings window's link message table (40 texts, 0-37 filled).

#include "config/text_source.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace trq::config {

inline constexpr std::size_t kMessageTableSize = 32;
inline constexpr std::size_t kMessageEntryCount = 25;

// Names of the message-table entries.
enum Message : int {
    kMsgSelected = 0,         // "Selected: "
    kMsgChannels = 1,         // "Channels: "
    kMsgTp = 2,               // "Tp: "
    kMsgChannelsOnTp = 3,     // "Channels on tp"
    kMsgChannel = 4,          // "Channel"
    kMsgNotFound = 5,         // "Search text not found!!!"
    kMsgWrongFile = 6,        // "Wrong file!!!"
    kMsgPosition = 7,         // "Enter position:"
    kMsgWrongValue = 8,       // "Wrong value!!!"
    kMsgQuestion = 9,         // "Question"
    kMsgSaveChanges = 10,     // "Save changes?"
    kMsgNone = 11,            // "None"
    kMsgFileNotExists = 12,   // "File not exists:"
    kMsgDeleteFromMru = 13,   // "Do you want delete it from MRU list?"
    kMsgCrcCalculated = 14,   // "CRC calculated."
    kMsgShowChOnTp = 15,      // "Show channels on tp"
    kMsgTransponder = 16,     // "Transponder "
    kMsgOther = 17,           // "Other"
    kMsgWarning = 18,         // "Warning!"
    kMsgTpWarn1 = 19,         // "There are at least two transponders with the same TID and NID."
    kMsgTpWarn2 = 20,         // "Some channels may not work."
    kMsgContinue = 21,        // "Continue?"
    kMsgMaxChannels = 22,     // "Too many channels on a list. Some of them won't be saved."
    kMsgMaxTransponders = 23, // "Too many transponders on a list. Some of them won't be saved."
    kMsgNotImported = 24,     // "%d channels did not fit in the 999 slots and were not imported."
};

struct MessageEntry {
    std::string_view section;
    std::string_view key;
    std::string_view english;
    std::string_view suffix; // appended when stored: ": ", " " or nothing
};

// Entries 0-24 with their language section, key, English default and suffix.
const std::array<MessageEntry, kMessageEntryCount>& messageEntries();

using MessageTable = std::array<std::string, kMessageTableSize>;

// Sets entries 0-24 from `source` (its text for the entry's section and key,
// or the English default when it has none or `source` is null), each followed
// by its suffix; entries 25-31 become empty.
void fillMessageTable(MessageTable& table, const TextSource* source);
MessageTable filledMessageTable(const TextSource* source);

// The table with every English default (no language file).
const MessageTable& defaultMessageTable();

// Status panels 1, 2 and 3 right after filling: entries 0, 1, 2 followed by "0"
// ("Selected: 0", "Channels: 0", "Tp: 0" in English).
std::array<std::string, 3> statusPanelTexts(const MessageTable& table);

// --- link message table (Read/Write Settings window) -------------------

inline constexpr std::size_t kLinkMessageTableSize = 40;
inline constexpr std::size_t kLinkMessageEntryCount = 38;
inline constexpr std::string_view kLinkMessageSection = "Eeprom";

struct LinkMessageEntry {
    std::string_view key;     // key in section "Eeprom"
    std::string_view english; // may hold a printf-style placeholder
};

const std::array<LinkMessageEntry, kLinkMessageEntryCount>& linkMessageEntries();

using LinkMessageTable = std::array<std::string, kLinkMessageTableSize>;

// Entries 0-37 from section "Eeprom" of `source` or their English defaults;
// entries 38-39 empty.
LinkMessageTable filledLinkMessageTable(const TextSource* source);

// The link's own notes beside the table (section "Eeprom" too): what a
// stopped or failed transfer leaves behind, a file of the wrong size, a
// missing loader file, the backup made before a write or clear.
enum LinkNote : int {
    kNoteIncomplete = 0, // the receiver's settings are incomplete
    kNoteReadCancelled,
    kNoteWriteCancelled,
    kNoteVerifyCancelled,
    kNoteClearCancelled,
    kNoteDataKept,     // followed by a space and the file name
    kNoteWrongSize,    // "%d bytes, not 32768"
    kNoteNoLoader,     // followed by a line break and the file searched for
    kNoteCancelled,    // a connection given up
    kNoteBackupSaved,  // followed by a space and the backup file
    kNoteBackupFailed, // no backup: nothing written
    kNoteBackupKept,   // followed by a line break and the backup file
    kLinkNoteCount
};

const std::array<LinkMessageEntry, kLinkNoteCount>& linkNoteEntries();

using LinkNoteTable = std::array<std::string, kLinkNoteCount>;

// The notes from section "Eeprom" of `source` or their English defaults.
LinkNoteTable filledLinkNotes(const TextSource* source);

} // namespace trq::config

namespace trq::config {

// Fills the placeholders of a message text (the link messages carry "%d",
// "%04X", "%4X") with `values`, in order. Only integer conversions are
// understood: flags "0" and "-", a width, then d, i, u, x or X; "%%" gives
// "%". Any other "%" sequence, or a placeholder without a value left, is
// copied as it stands. Texts come from language files, so they are never
// handed to printf.
std::string formatMessage(std::string_view pattern, std::initializer_list<long long> values);

} // namespace trq::config
