// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text export (*.txt): a readable list of channels and transponders, one
// line per item made of the pieces chosen in the export window's "TXT
// Format" group. Every line ends with CR LF; names are written as the
// records hold their 8-bit codes.

#include "config/profile.h"
#include "document/document.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// The sixteen pieces, in the order they appear on a line.
enum TextColumn : int {
    kColChNumber,
    kColChName,
    kColChType,
    kColChSid,
    kColChTid,
    kColChNid,
    kColChPin,
    kColChLock,
    kColTpNumber,
    kColTpFreq,
    kColTpPol,
    kColTpFec,
    kColTpSr,
    kColTpTid,
    kColTpNid,
    kColTpSat,
    kTextColumnCount
};

struct TextColumnInfo {
    std::string_view key; // key in section "ExportTXT" of trqedit.ini
    std::string_view box; // the export window's check box
    bool defaultOn;
};

inline constexpr std::string_view kTextExportSection = "ExportTXT";

const std::array<TextColumnInfo, kTextColumnCount>& textColumnTable();

using TextColumns = std::array<bool, kTextColumnCount>;

// Number, name and type of a channel; number, frequency and polarisation of
// a transponder.
TextColumns defaultTextColumns();
// The boxes from section "ExportTXT" (a missing or unreadable key: its default).
TextColumns loadTextColumns(const config::Profile& profile);
// Writes all sixteen keys.
void saveTextColumns(config::Profile& profile, const TextColumns& columns);
// A comma-separated list of keys ("chNumber,chName,tpFreq"; letter case does
// not count): exactly those pieces. None, with a reason, for an unknown key.
std::optional<TextColumns> parseTextColumns(std::string_view keys, std::string* error = nullptr);

// The lines of one channel (its slot index) and one transponder (its
// 1-based position in the export), without the line end.
std::string channelTextLine(const Channel& channel, int slot, const TextColumns& columns);
std::string transponderTextLine(const Transponder& transponder, int position, const TextColumns& columns);

// The whole file: "[CHANNELS]" and a line per slot when any slot is given;
// then, when any row is given, an empty line, "[TRANSPONDERS]" and a line per
// row, numbered from 1 in the order given. Slots without a channel are skipped.
std::string buildTextExport(const Document& doc, const std::vector<int>& slotIndexes,
                            const std::vector<int>& rows, const TextColumns& columns);

} // namespace trq
