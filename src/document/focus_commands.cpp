// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/focus_commands.h"

namespace trq {

EditResult FocusSlot(Editor& editor, int slot)
{
    if (slot < 0 || slot >= editor.Doc().SlotCount())
        return {};
    editor.BeginCommand();
    ListSelection& sel = editor.SlotSelection();
    sel.Clear();
    sel.Select(slot);
    sel.SetFocused(slot);
    editor.SetFocusControl(FocusControl::SlotList);
    editor.ScrollToSlot(slot);
    editor.ShowChannelDetails(slot, true);
    return editor.EndCommand();
}

EditResult FocusRow(Editor& editor, int row)
{
    if (row < 0 || row >= editor.Doc().TransponderCount())
        return {};
    editor.BeginCommand();
    ListSelection& sel = editor.RowSelection();
    sel.Clear();
    sel.Select(row);
    sel.SetFocused(row);
    editor.SetFocusControl(FocusControl::TransponderList);
    editor.ScrollToRow(row);
    editor.ShowTransponderDetails(row);
    return editor.EndCommand();
}

} // namespace trq
