// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Settings files of Nokia DVB receivers (*.dvb), read only: 64-byte entries
// from offset 0, no header, big-endian numbers:
//
//   4-5 SID | 8-9 transponder frequency in MHz (byte 8 = 0: a packet entry,
//   which heads the channels after it and has no transponder) |
//   10-11 symbol rate in ksymbol/s | 12 FEC code | 13 compared only |
//   14 polarisation (0 H, 1 V) | 27 service type (1 TV, 2 radio) |
//   30-31 TID | 32-55 name up to the first NUL | 62-63 NID

#include "document/foreign_merge.h"
#include "exchange/foreign_rows.h"
#include "image/channel.h"
#include "image/transponder.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace trq {

inline constexpr std::size_t kDvbEntrySize = 64;
inline constexpr std::size_t kDvbNameOffset = 32;
inline constexpr std::size_t kDvbNameSize = 24;

using DvbEntry = std::array<std::uint8_t, kDvbEntrySize>;
// The bytes 8-14, 30-31 and 62-63 of an entry: what tells its transponder.
using DvbTransponderBytes = std::array<std::uint8_t, 11>;

struct DvbListing {
    // One entry per listed row. A last entry cut short is listed when its
    // name field begins inside the file; its missing bytes read as 0.
    std::vector<DvbEntry> entries;
    std::vector<ForeignRow> rows;
    int channelCount = 0; // ChCount: whole entries in the file
};

// Lists the entries of a file's bytes; more than 524288 bytes list nothing.
DvbListing listDvbFile(std::span<const std::uint8_t> bytes);

// A new channel from an entry: name (first 9 bytes up to a NUL), radio for
// type 2 and TV otherwise, SID, and the NID-TID key as transponder reference.
Channel dvbChannel(const DvbEntry& entry);

DvbTransponderBytes dvbTransponderBytesOf(const DvbEntry& entry);

// A new transponder from those 11 bytes: frequency and symbol rate as
// decimal digits read as BCD, the FEC table, polarisation byte 14 | 8,
// NID and TID, satellite code 318 when the NID's low byte is 0x3E.
Transponder dvbTransponder(const DvbTransponderBytes& bytes);

// What OK hands to the document: the ticked rows' channels in file order,
// and their transponders collected from the last ticked row to the first,
// each distinct 11-byte group once, packet entries skipped.
ForeignTransfer dvbTransfer(const DvbListing& listing, const std::vector<bool>& ticked);

} // namespace trq
