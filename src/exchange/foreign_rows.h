// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the DVB and Pioneer PATCH import windows share: the listed rows, the
// file read with its size limit, the check modes of the list, the checked
// count with its warning and refusal, and the "Insert before" rules.

#include "document/user_message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// Both foreign files are taken only up to this size; a longer file lists
// nothing and says nothing.
inline constexpr std::size_t kForeignFileLimit = 524288;

// Row icon: the slot icons of the main window.
enum class ForeignRowKind { Tv, Radio, Packet };

struct ForeignRow {
    ForeignRowKind kind = ForeignRowKind::Tv;
    std::string caption; // the name as stored (8-bit codes, up to the first NUL)
};

// "tv", "radio" or "packet".
std::string_view foreignRowKindName(ForeignRowKind kind);

struct ForeignFileRead {
    std::vector<std::uint8_t> bytes; // empty for a file over the limit
    std::vector<UserMessage> messages;
    bool tooLong = false; // the file is longer than the limit: nothing is listed, nothing said
};

// Reads a foreign file: a file that does not exist or cannot be read gives
// no bytes and the system's reason; a file longer than the limit gives no
// bytes and no message.
ForeignFileRead readForeignFile(const std::filesystem::path& path);

// The check modes chosen in the list's popup menu.
enum class CheckMode {
    OnSelect,    // pAuto "on select": a click ticks its row; selecting a row ticks it
    AllPackets,  // pPackets "all packets" (the start choice)
    AllSelected, // pSel "all selected"
};

// The rows whose check box takes the new state when the check box of `row`
// is clicked: that row; in "all packets" mode, when it is a packet row, every
// row after it up to the next packet row; in "all selected" mode every
// selected row. Sorted, each once.
std::vector<int> rowsFollowingCheck(CheckMode mode, std::span<const ForeignRow> rows, int row,
                                    std::span<const int> selectedRows);

// The checked count: n ticked rows and the document's channel count c. When
// c + n is above the slot count the refusal picture shows and OK is
// disabled; otherwise OK is enabled and the warning picture shows when
// c + n is above the channel capacity.
struct CheckedCount {
    int ticked = 0;
    bool warning = false; // Image1
    bool refusal = false; // Image2
    bool okEnabled = true;
};
CheckedCount countChecked(int ticked, int channelCount);

// The 0-based slot the ticked rows go before, from the "Insert before" text.
// DVB: the number minus 1, 0 when the text is not a number or the result is
// below 0 or above 998. PATCH: the same with an empty text taken as 1.
int dvbInsertPosition(std::string_view text);
int pioneerInsertPosition(std::string_view text);

// Big-endian and little-endian reads of bytes the caller has checked.
inline std::uint16_t be16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t be32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[1] << 8 | p[0]);
}

// Bytes up to the first NUL (or all of them).
std::string nulEndedText(std::span<const std::uint8_t> field);

} // namespace trq
