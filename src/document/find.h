// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/document.h"
#include "document/user_message.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace trq {

// The find window's fields; they keep their values from one search to the next.
struct FindOptions {
    std::string text;           // the text to find (8-bit codes, as the lists hold them)
    bool caseSensitive = false; // chCase
    bool wholeWords = false;    // chWhole
    bool topToBottom = true;    // rTop (false: rBottom)
};

// Word characters for "Whole words only": ASCII digits and letters.
bool isFindWordChar(char c);

// Upper-cases one 8-bit code as the Central European (windows-1250) locale
// does: ASCII a-z and the accented small letters; other codes are unchanged.
char upperCaseCp1250(char c);
std::string upperCaseCp1250(std::string_view text);

// Whether a row text contains the search text under the options.
bool rowTextMatches(std::string_view rowText, const FindOptions& options);

// Row text of a slot: its caption and a line feed.
std::string slotRowText(const Document& doc, int slot);
// Row text of a transponder row: the caption and the seven cells, each
// followed by a line feed, as the list shows them.
std::string transponderRowText(const Document& doc, int row, const config::OptionSet& options,
                               const config::MessageTable& messages);

// The scan of FindInList over `rowCount` rows: forward from `start` while
// below the row count, or backward from `start` down to 0 (no rows tested
// when start is negative). Returns the first matching row or -1. An empty
// search text gives -1 at once.
int scanRows(int start, int rowCount, bool forward, const FindOptions& options,
             const std::function<std::string(int)>& rowText);

// Outcome of one find command over a list.
struct FindResult {
    bool searched = false;              // false: empty text, nothing happened (selection untouched)
    int row = -1;                       // the found row, or -1
    std::optional<UserMessage> message; // "Search text not found!!!" (caption "Info")
};

// FindInList for a list given as row count and row texts: with a non-empty
// text the caller clears the list's selection; a found row is to be
// selected, focused and scrolled into view.
FindResult findInRows(int start, int rowCount, bool forward, const FindOptions& options,
                      const std::function<std::string(int)>& rowText, const config::MessageTable& messages);

// Start row and direction of the three main-window commands, from the
// focused row (-1 when none) of a list with `rowCount` rows.
enum class FindCommand {
    Find,         // Find: from the top or the bottom by the window's direction
    FindNext,     // Find next (F3): next in the window's direction
    FindNextDown, // the tool bar's Find next: next downwards
    FindPrevious, // Find previous: previous upwards
};
struct FindStart {
    int start;
    bool forward;
};
FindStart findStartFor(FindCommand command, const FindOptions& options, int focusedRow, int rowCount);

} // namespace trq
