// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Channels and transponders taken from foreign receiver files (DVB settings,
// Pioneer PATCH, the Lyngsat database): the transponder merge they share
// and the transfer of the ticked channels, as editor commands.

#include "document/edit_result.h"
#include "image/channel.h"
#include "image/transponder.h"

#include <vector>

namespace trq {

class Editor;

// What an import window's OK hands over.
struct ForeignTransfer {
    std::vector<Channel> channels;         // the ticked rows' channels, in file order
    std::vector<Transponder> transponders; // the new transponders, in the order to merge
};

// Merges new transponders into the transponder list:
//  1. each new transponder, from the last to the first, meets every listed
//     row: with equal NID-TID keys the new one is marked duplicate and then
//     dropped when the frequency fields are equal as well (it is present
//     already; no further rows are compared), otherwise the listed row is
//     marked duplicate too;
//  2. each remaining unmarked new transponder is marked, together with every
//     later new one with its key;
//  3. the list's selection is cleared; when any is left a transponder undo
//     step opens and they are appended in order as selected rows, each
//     recorded as an added transponder with the index of the first.
// Must run inside a command. Returns the number of rows appended.
int mergeNewTransponders(Editor& editor, std::vector<Transponder> transponders);

// How many of `channels` new slots inserted together before the 0-based
// slot `position` stay within the 999 slots (the rest would only be pushed
// off the end of the list again).
int foreignChannelsThatFit(std::size_t channels, int position);

// OK of the foreign import windows, with the 0-based slot `position`
// (0 to 998). With nothing to transfer nothing changes: no undo step, no
// modified mark. Otherwise the slot selection is cleared and a channel undo
// step opens; the channels that fit (foreignChannelsThatFit) go, in order,
// into new selected slots from the position on, each recorded as an
// inserted slot at the position; the transponders are merged (above); the
// list is trimmed back to 999 slots, counted and renumbered; the first new
// slot is focused, scrolled into view and its details shown (with its
// transponder); Undo is enabled. The channels that did not fit are named by
// count in a message (notImportedMessage).
EditResult transferForeignChannels(Editor& editor, const ForeignTransfer& transfer, int position);

} // namespace trq
