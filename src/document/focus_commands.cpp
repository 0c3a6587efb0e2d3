// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/focus_commands.h"

namespace trq {

EditResult focusSlot(Editor& editor, int slot)
{
    if (slot < 0 || slot >= editor.doc().slotCount())
        return {};
    editor.beginCommand();
    ListSelection& sel = editor.SlotSelection();
    sel.Clear();
    sel.Select(slot);
    sel.setFocused(slot);
    editor.setFocusControl(FocusControl::SlotList);
    editor.scrollToSlot(slot);
    editor.showChannelDetails(slot, true);
    return editor.endCommand();
}

EditResult focusRow(Editor& editor, int row)
{
    if (row < 0 || row >= editor.doc().TransponderCount())
        return {};
    editor.beginCommand();
    ListSelection& sel = editor.RowSelection();
    sel.Clear();
    sel.Select(row);
    sel.setFocused(row);
    editor.setFocusControl(FocusControl::TransponderList);
    editor.scrollToRow(row);
    editor.showTransponderDetails(row);
    return editor.endCommand();
}

} // namespace trq
