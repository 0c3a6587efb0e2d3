// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exchange file (*.trq): channels and transponders moved between
// settings images. A flat big-endian file:
//
//   0        format letter 'P' (0x50)
//   1-2      channel count C
//   3-4      transponder count T
//   5        C channel records of 34 bytes (the record as the list holds it,
//            with group byte 1 and the 0-based position in the file as its
//            sequence field)
//   5+34C    T transponder records of 17 bytes
//
// Nothing follows the last record. The older layout with the letter 'T'
// (0x54) has 23-byte channel and 15-byte transponder records in another
// field order; it is read, never written.

#include "document/list_merge.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trq {

inline constexpr std::uint8_t kExchangeLetter = 'P';
inline constexpr std::uint8_t kOldExchangeLetter = 'T';
inline constexpr std::size_t kExchangeHeaderSize = 5;
inline constexpr std::size_t kOldChannelRecordSize = 23;
inline constexpr std::size_t kOldTransponderRecordSize = 15;
// The largest file the header can describe; reading never needs more.
inline constexpr std::size_t kMaxExchangeFileSize =
    kExchangeHeaderSize + 0xFFFF * (kChannelRecordSize + kTransponderRecordSize);

// Builds an exchange file from the channels and transponders in the order
// given. Each channel's group byte is set to 1 and its sequence field to its
// position in the file, in the channel itself too. At most 65535 of each are
// written (the counts are 16-bit).
std::vector<std::uint8_t> buildExchangeFile(std::span<Channel* const> channels,
                                            std::span<const Transponder* const> transponders);

enum class ExchangeReadStatus {
    Read,      // every record the header counts was read
    WrongFile, // shorter than 5 bytes or an unknown letter: nothing read
    Truncated, // the file ends before the counted records: the whole ones were read
};

struct ExchangeReadResult {
    ExchangeReadStatus status = ExchangeReadStatus::WrongFile;
    ImportLists lists;
};

// Reads both layouts. A 'P' record that the decoder finds invalid gives a
// channel or transponder with the record defaults, still listed. Channels
// keep the numbers the file gives them.
ExchangeReadResult readExchangeFile(std::span<const std::uint8_t> bytes);

} // namespace trq
