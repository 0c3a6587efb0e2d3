// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/edit_result.h"
#include "document/editor.h"
#include "document/find.h"

namespace trq {

// The main window's find commands over the shown list (the slot list in the
// channel view, the transponder list otherwise). With a non-empty search
// text the list's selection is cleared and the list gets the focus; a found
// row is selected, focused, scrolled into view and shown in the panels;
// nothing found adds "Search text not found!!!" (caption "Info").
EditResult runFind(Editor& editor, FindCommand command, const FindOptions& options);

// The state the main window keeps for find: the find window's fields and
// whether the Find next / Find previous tool buttons are enabled (after the
// first confirmed Find).
struct FindState {
    FindOptions options;
    bool buttonsEnabled = false;
};

// Find, after the find window closed with its Find button: takes the window's
// fields, enables the buttons and runs Find.
EditResult confirmFind(Editor& editor, FindState& state, FindOptions fields);

} // namespace trq
