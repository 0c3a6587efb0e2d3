// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/channel_editor_rules.h"
#include "document/edit_result.h"
#include "document/editor.h"
#include "document/transponder_editor_rules.h"

#include <memory>

namespace trq {

// EditChannelSlot, preparation: fills the channel editor for slot number n
// (1-999) with its channel or the empty-slot texts.
void prepareEditChannelSlot(const Editor& editor, ChannelEditorForm& form, int n);

// EditChannelSlot after OK. Fields that OK refuses (WrongChannelFields) give
// "Wrong value!!!" and change nothing. Otherwise one undo step: an existing
// channel is recorded as it was and changed in place; an empty slot gets a
// new channel (channel count + 1) recorded as a changed slot that was
// empty. The slot caption follows the stored name, the icon the SID and
// type, and the channel panel shows the channel without transponder lookup.
EditResult applyEditChannelSlot(Editor& editor, const ChannelEditorForm& form, int n);

// EditTransponderRow, preparation: the form shows the row's transponder
// with caption message-table entry 16 and the row position.
void prepareEditTransponderRow(const Editor& editor, TransponderEditorForm& form, int row);

// EditTransponderRow with the editor's result: one undo step that holds the
// replaced transponder; duplicate marks follow the old and the new key; the
// transponder panel is refreshed when it shows this row. A null result (Cancel)
// changes nothing.
EditResult applyEditTransponderRow(Editor& editor, int row, std::unique_ptr<Transponder> transponder);

} // namespace trq
