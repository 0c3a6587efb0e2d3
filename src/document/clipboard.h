// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Clipboard text blocks for channels and transponders.
//
// A block is plain text, every line ended by CR LF (the last one too):
//   line 1        the marker "TRQEdit_ch" (channels) or "TRQEdit_tp" (transponders)
//   line 2        N, the number of record lines, in decimal
//   lines 3..N+2  one record each: its bytes as upper-case hex digits, two per
//                 byte, high digit first, byte 0 first (68 digits for a 34-byte
//                 channel record, 34 for a 17-byte transponder record; an empty
//                 slot gives 68 zeros)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

inline constexpr std::string_view kChannelClipboardMarker = "TRQEdit_ch";
inline constexpr std::string_view kTransponderClipboardMarker = "TRQEdit_tp";

// Upper-case hex digits of the bytes, two per byte.
std::string hexRecordLine(std::span<const std::uint8_t> record);

// Decodes hex digit pairs (either letter case) into `out`, which is zeroed
// first. Decoding stops at the end of the line, at the first character that
// is not a hex digit, or when `out` is full; bytes not supplied stay 0. A
// lone trailing digit is ignored.
void decodeHexRecordLine(std::string_view line, std::span<std::uint8_t> out);

// Builds a block from the record lines (already hex).
std::string formatClipboardBlock(std::string_view marker, const std::vector<std::string>& recordLines);

// Splits text into lines at CR LF, a lone CR or a lone LF; a line break at
// the very end does not start another line.
std::vector<std::string_view> splitClipboardLines(std::string_view text);

// The record lines of a block with this marker, or none when the text is not
// such a block: it must have more than 2 lines, line 1 equal to the marker
// exactly (letter case counts), line 2 a decimal integer N and exactly N + 2
// lines in all. The views point into `text`.
std::optional<std::vector<std::string_view>> parseClipboardBlock(std::string_view text,
                                                                 std::string_view marker);

} // namespace trq
