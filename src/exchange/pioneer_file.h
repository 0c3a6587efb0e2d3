// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Channel list files of Pioneer satellite receivers (PATCH files: *.rcu,
// *.rsc, *.bin), read only. The file is read as whole 64 KB blocks; each
// block has a 68-byte header (table name "TCS", "TPT" or "TSR" with its NUL
// at 32 and again at 48, table length little-endian at 64) and its table
// from offset 68. The last block of a name wins.
//
//   TCS channel record (30 bytes): 0-15 name up to a NUL | 16 bits 3-4
//     DiSEqC | 17 transponder number (1-based, 0 none) | 18-19 SID (0: empty
//     record; FFFF with audio FFFF: a packet entry) | 20-21 video PID
//     (FFFF: radio) | 22-23 audio PID | 24-25 ECM PID (first byte FF: none) |
//     26-29 the transponder's NID-TID key, filled in by the transfer
//   TPT transponder record (12 bytes): 0-3 intermediate frequency in Hz |
//     4-5 TID | 6-7 NID | 9 symbol-rate index | 10 FEC 0-5 | 11 flags
//     (bit 0 high band, bit 1 horizontal, bits 3-4 DiSEqC)
//   TSR symbol-rate table: byte 3 entry count, entry j at 6 + 4j (16 bits,
//     ksymbol/s); missing: a built-in table of 15 rates.

#include "document/foreign_merge.h"
#include "document/user_message.h"
#include "exchange/foreign_rows.h"
#include "image/channel.h"
#include "image/transponder.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace trq {

inline constexpr std::size_t kPioneerBlockSize = 65536;
inline constexpr std::size_t kPioneerHeaderSize = 68;
inline constexpr std::size_t kPioneerChannelSize = 30;
inline constexpr std::size_t kPioneerTransponderSize = 12;

// Error box of a file without a channel or transponder table (caption "Error").
inline constexpr const char* kPioneerTablesMissing = "Can't find channels or transponders!!!";
inline constexpr const char* kPioneerErrorCaption = "Error";

using PioneerChannelRecord = std::array<std::uint8_t, kPioneerChannelSize>;
using PioneerTransponderRecord = std::array<std::uint8_t, kPioneerTransponderSize>;

// The built-in symbol-rate table used when a file has none.
std::span<const std::uint16_t> pioneerDefaultSymbolRates();

struct PioneerListing {
    std::vector<PioneerChannelRecord> channels;         // one per listed row
    std::vector<PioneerTransponderRecord> transponders; // the whole table, as in the file
    std::vector<std::uint16_t> symbolRates;
    std::vector<ForeignRow> rows;
    int channelCount = 0; // ChCount: the rows listed
    // Listed rows whose transponder number lies beyond the transponder table
    // or whose transponder's symbol-rate index lies beyond the symbol-rate
    // table: they are imported without a transponder.
    int rowsWithoutTransponder = 0;
    std::vector<UserMessage> messages;
};

// Lists the channel records of a file's bytes whose SID is not 0. More than
// 524288 bytes list nothing and say nothing; a missing channel or
// transponder table lists nothing and says so.
PioneerListing listPioneerFile(std::span<const std::uint8_t> bytes);

// The text the window shows when rows lose their transponder; empty for 0.
std::string pioneerRowsWithoutTransponderText(int rows);

// The transponder record a channel uses: its number - 1 when that record
// exists and its symbol-rate index is in the table; -1 otherwise.
int pioneerTransponderIndex(const PioneerListing& listing, const PioneerChannelRecord& channel);

// A new channel from a record as the transfer completes it (bytes 26-29 the
// key, little-endian; byte 16 the transponder's flags): ECM PID (mode
// Manual), DiSEqC, name, type, SID (FFFF gives 0), transponder reference.
Channel pioneerChannel(const PioneerChannelRecord& record);

// A new transponder from a record and the symbol rate at its index.
Transponder pioneerTransponder(const PioneerTransponderRecord& record, std::uint16_t symbolRate);

// What OK hands to the document: the ticked rows' channels in file order,
// each with its transponder's key and flags, and the transponders the
// ticked rows use, in table order.
ForeignTransfer pioneerTransfer(const PioneerListing& listing, const std::vector<bool>& ticked);

} // namespace trq
