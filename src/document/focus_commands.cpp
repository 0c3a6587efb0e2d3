// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/focus_commands.h"

namespace trq {

// Makes one slot or transponder row the current item, with the same steps for either list. The
// index is checked before beginCommand, so a bad one opens no command; the selection is then
// rebuilt, focus and scrolling follow, and the details are shown.
EditResult focusSlot(Editor& editor, int slot)
{
    if (slot < 0 || slot >= editor.doc().slotCount())
        return {};
    editor.beginCommand();
    ListSelection& sel = editor.slotSelection();
    sel.clear();
    sel.select(slot);
    sel.setFocused(slot);
    editor.setFocusControl(FocusControl::SlotList);
    editor.scrollToSlot(slot);
    editor.showChannelDetails(slot, true);
    return editor.endCommand();
}

EditResult focusRow(Editor& editor, int row)
{
    if (row < 0 || row >= editor.doc().transponderCount())
        return {};
    editor.beginCommand();
    ListSelection& sel = editor.rowSelection();
    // Clearing first is what leaves this row as the only selected one.
    sel.clear();
    sel.select(row);
    sel.setFocused(row);
    editor.setFocusControl(FocusControl::TransponderList);
    editor.scrollToRow(row);
    editor.showTransponderDetails(row);
    return editor.endCommand();
}

} // namespace trq
