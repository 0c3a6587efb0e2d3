// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/edit_result.h"
#include "document/editor.h"

namespace trq {

// Brings one channel or transponder before the user, as a found item is
// (another window points at it, e.g. a row of the differences window): the
// slot (row) becomes the only selected and the focused one, is scrolled into
// view and shown in the panels, and its list gets the keyboard focus. An
// index outside the list does nothing. The caller shows the matching view.
EditResult focusSlot(Editor& editor, int slot);
EditResult focusRow(Editor& editor, int row);

} // namespace trq
