// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// OK of the Lyngsat import window: the ticked channel entries become new
// slots before the "Insert before" position and the transponders they name
// are merged into the transponder list, as the other foreign imports do.

#include "document/edit_result.h"
#include "document/editor.h"
#include "document/foreign_merge.h"
#include "document/user_message.h"
#include "exchange/lyngsat_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// Why a transfer cannot be made; entries are numbered from 1 in load order.
struct LyngsatTransferProblems {
    std::vector<int> channelsWithoutTp; // ticked channels whose "Tp." names no transponder
    std::vector<int> badFrequency;      // used transponders whose "Frequency" is not 1-6 digits
    std::vector<int> badSymbolRate;     // used transponders whose "SR" is not 1-5 digits
    bool empty() const { return channelsWithoutTp.empty() && badFrequency.empty() && badSymbolRate.empty(); }
    // The complaint shown (caption "Error"), naming the records.
    UserMessage message() const;
};

struct LyngsatTransferPlan {
    ForeignTransfer transfer; // channels in load order, transponders by first use from the end
    int position = 0;         // 0-based slot
    LyngsatTransferProblems problems;
};

// The new transponder made from a transponder entry: polarisation from the
// first letter of "Pol." (H horizontal, anything else vertical, empty keeps
// the default), TID and NID as whole numbers (0 when not a number from 0 to
// 65535), symbol rate and frequency from their decimal digits as BCD, FEC
// from its text.
Transponder lyngsatTransponder(const LyngsatEntry& entry);

// The position "Insert before" gives: the number minus 1 (an empty text
// counts as 1), 0 when that is below 1 or above 998.
int lyngsatInsertPosition(std::string_view insertBefore);

// Builds the transfer of the ticked entries (filtered out or not). With any
// problem the plan's transfer is empty.
LyngsatTransferPlan planLyngsatTransfer(const LyngsatDatabase& db, std::string_view insertBefore);

// OK: when the plan has no problem, transfers it (one command with undo,
// even with nothing ticked) and returns the result; otherwise changes
// nothing and returns none (the window shows problems.message() and stays
// open).
std::optional<EditResult> runLyngsatTransfer(Editor& editor, const LyngsatTransferPlan& plan);

} // namespace trq
