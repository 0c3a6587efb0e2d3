// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/find_commands.h"

namespace trq {

// Runs a find command on the list of the current view and shows the outcome through the editor.
// The view picks the selection, the row count and the callback that supplies row texts;
// findStartFor and findInRows then do the search. All changes lie between beginCommand and
// endCommand, whose result is returned, while an empty search text returns before the command
// begins.
EditResult runFind(Editor& editor, FindCommand command, const FindOptions& options)
{
    if (options.text.empty())
        return {};
    const bool channels = editor.view() == ListView::Channels;
    const Document& doc = editor.doc();
    editor.beginCommand();
    ListSelection& sel = channels ? editor.slotSelection() : editor.rowSelection();
    const int rowCount = channels ? doc.slotCount() : doc.transponderCount();
    // The start is worked out before the selection is cleared, because it depends on the focused
    // row.
    const FindStart start = findStartFor(command, options, sel.focused(), rowCount);
    sel.clear();
    editor.setFocusControl(channels ? FocusControl::SlotList : FocusControl::TransponderList);
    std::function<std::string(int)> rowText;
    if (channels)
        rowText = [&doc](int i) { return slotRowText(doc, i); };
    else
        rowText = [&](int i) { return transponderRowText(doc, i, editor.options(), editor.messages()); };
    const FindResult found =
        findInRows(start.start, rowCount, start.forward, options, rowText, editor.messages());
    if (found.row >= 0) {
        sel.select(found.row);
        sel.setFocused(found.row);
        if (channels) {
            editor.scrollToSlot(found.row);
            editor.showChannelDetails(found.row, true);
        } else {
            editor.scrollToRow(found.row);
            editor.showTransponderDetails(found.row);
        }
    } else if (found.message) {
        editor.addMessage(*found.message);
    }
    return editor.endCommand();
}

EditResult confirmFind(Editor& editor, FindState& state, FindOptions fields)
{
    // The search uses the stored copy, since the fields have been moved from. They are kept even
    // when the text is empty and runFind does nothing.
    state.options = std::move(fields);
    state.buttonsEnabled = true;
    return runFind(editor, FindCommand::Find, state.options);
}

} // namespace trq
