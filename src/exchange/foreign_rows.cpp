// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/foreign_rows.h"

#include "document/document.h"
#include "document/list_merge.h"
#include "document/safe_file.h"
#include "image/layout.h"

#include <algorithm>
#include <system_error>

namespace trq {

std::string_view foreignRowKindName(ForeignRowKind kind)
{
    switch (kind) {
    case ForeignRowKind::Tv:
        return "tv";
    case ForeignRowKind::Radio:
        return "radio";
    case ForeignRowKind::Packet:
        break;
    }
    // Reached by Packet through its break, and by a value outside the enumeration, so the function
    // returns a name on every path.
    return "packet";
}

ForeignFileRead readForeignFile(const std::filesystem::path& path)
{
    ForeignFileRead read;
    try {
        // One byte past the limit tells a longer file.
        read.bytes = readFilePrefix(path, kForeignFileLimit + 1);
    } catch (const std::system_error& e) {
        read.messages.push_back(fixedMessage(e.what()));
        return read;
    }
    // A file of exactly 524288 bytes is kept; a longer one yields 524289 bytes and is dropped. The
    // flag lets the caller tell it from a file that really is empty.
    if (read.bytes.size() > kForeignFileLimit) {
        read.bytes.clear();
        read.tooLong = true;
    }
    return read;
}

std::vector<int> rowsFollowingCheck(CheckMode mode, std::span<const ForeignRow> rows, int row,
                                    std::span<const int> selectedRows)
{
    const int count = static_cast<int>(rows.size());
    std::vector<int> affected;
    // A click outside the list affects no row, and the indexing below relies on this check.
    if (row < 0 || row >= count)
        return affected;
    affected.push_back(row);
    // With rows packet, tv, radio, packet, tv, a click on row 0 gives 0, 1, 2. A click on row 1
    // gives only 1, as it is not a packet row.
    if (mode == CheckMode::AllPackets && rows[static_cast<std::size_t>(row)].kind == ForeignRowKind::Packet) {
        for (int i = row + 1; i < count && rows[static_cast<std::size_t>(i)].kind != ForeignRowKind::Packet;
             ++i)
            affected.push_back(i);
    } else if (mode == CheckMode::AllSelected) {
        for (const int i : selectedRows) {
            if (i >= 0 && i < count)
                affected.push_back(i);
        }
        // The clicked row may also be among the selected ones, and std::unique drops only
        // neighbouring equals, so the sort must come first. Clicking 5 with 2, 5, 9 selected turns
        // 5, 2, 5, 9 into 2, 5, 9.
        std::sort(affected.begin(), affected.end());
        affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
    }
    return affected;
}

CheckedCount countChecked(int ticked, int channelCount)
{
    CheckedCount count;
    count.ticked = ticked;
    const int total = channelCount + ticked;
    // Exactly kSlotCount channels are still accepted. The warning is set only in the other branch,
    // so warning and refusal are never both true.
    if (total > kSlotCount) {
        count.refusal = true;
        count.okEnabled = false;
    } else {
        count.warning = total > kChannelCapacity;
    }
    return count;
}

namespace {

// Turns a 1-based number into a slot index, with everything out of range falling back to the first
// slot instead of the nearest one: 1 gives 0, 999 gives 998, but 1000 and 0 both give 0.
int positionFromNumber(std::optional<int> number)
{
    if (!number)
        return 0;
    const int position = *number - 1;
    return position < 0 || position > kSlotCount - 1 ? 0 : position;
}

} // namespace

int dvbInsertPosition(std::string_view text)
{
    return positionFromNumber(parseInsertBefore(text));
}

int pioneerInsertPosition(std::string_view text)
{
    // An empty text is answered here without asking the parser: it counts as 1 and so gives slot
    // 0.
    return positionFromNumber(text.empty() ? std::optional<int>(1) : parseInsertBefore(text));
}

// Copies the bytes, so the result does not depend on the field's buffer. Without a NUL, find
// returns the end and the whole field is taken.
std::string nulEndedText(std::span<const std::uint8_t> field)
{
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

} // namespace trq
