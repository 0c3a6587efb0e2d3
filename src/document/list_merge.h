// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Merging channels and transponders that come from elsewhere (the clipboard,
// an exchange file, another settings image, the foreign formats) into the
// document's lists. Every source hands over the same plain lists; the editor
// commands that take them are declared in editor.h (mergeChannelSlots,
// MergeTransponderRows, trimSlots, mergeImport).

#include "image/channel.h"
#include "image/transponder.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace trq {

class Document;

// What an import read: channels (each with the number its source gave it)
// and transponders, in the source's order.
struct ImportLists {
    std::vector<Channel> channels;
    std::vector<Transponder> transponders;
};

// Where new slots go.
struct SlotPlacement {
    enum class Mode {
        Before,     // together, in list order, before the slot at `index`
        OwnNumbers, // each before the slot at its number - 1; 0 or past the end: appended
    };
    Mode mode = Mode::Before;
    int index = 0;              // Before: 0-based start index (a negative one counts as 0)
    bool select = false;        // the new slots join the selection
    bool stopAtListEnd = false; // insert nothing at index 999 or later (it would be trimmed off at once)
};

// Where new rows go and how they are marked.
struct RowPlacement {
    int index = -1;              // first row of the block; -1: after the last row
    bool select = false;         // the new rows join the selection, the first one is focused
    bool markDuplicates = false; // each new row gets its duplicate mark (and marks its twins)
};

// How an import treats each list.
enum class ImportChoice {
    All,          // everything read
    NoDuplicates, // channels: not one whose SID and transponder reference both equal
                  // those of a channel in the list; transponders: not one whose
                  // NID-TID key a row of the list has
    None,         // nothing
};

struct ImportMergeOptions {
    ImportChoice channels = ImportChoice::All;
    ImportChoice transponders = ImportChoice::NoDuplicates;
    // Channels go before this 0-based slot index (negative: 0), unless
    // withNumbers places each at its own number.
    int beforeIndex = 0;
    bool withNumbers = false;
};

// The duplicate filters: drop every imported channel whose (SID, transponder
// reference) pair equals that of a channel in the document's slot list, and
// every imported transponder whose NID-TID key a row of the document has.
// Imported items are not compared with one another.
void dropDuplicateChannels(std::vector<Channel>& channels, const Document& doc);
void dropDuplicateTransponders(std::vector<Transponder>& transponders, const Document& doc);

// The "Before channel" text: a whole decimal number with an optional sign
// and blanks around it. Large values are capped (any value past the list
// behaves the same). None for anything else.
std::optional<int> parseInsertBefore(std::string_view text);

} // namespace trq
