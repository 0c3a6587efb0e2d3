// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/find_commands.h"

namespace trq {

EditResult RunFind(Editor& editor, FindCommand command, const FindOptions& options)
{
    if (options.text.empty())
        return {};
    const bool channels = editor.View() == ListView::Channels;
    const Document& doc = editor.Doc();
    editor.BeginCommand();
    ListSelection& sel = channels ? editor.SlotSelection() : editor.RowSelection();
    const int rowCount = channels ? doc.SlotCount() : doc.TransponderCount();
    const FindStart start = FindStartFor(command, options, sel.Focused(), rowCount);
    sel.Clear();
    editor.SetFocusControl(channels ? FocusControl::SlotList : FocusControl::TransponderList);
    std::function<std::string(int)> rowText;
    if (channels)
        rowText = [&doc](int i) { return SlotRowText(doc, i); };
    else
        rowText = [&](int i) { return TransponderRowText(doc, i, editor.Options(), editor.Messages()); };
    const FindResult found =
        FindInRows(start.start, rowCount, start.forward, options, rowText, editor.Messages());
    if (found.row >= 0) {
        sel.Select(found.row);
        sel.SetFocused(found.row);
        if (channels) {
            editor.ScrollToSlot(found.row);
            editor.ShowChannelDetails(found.row, true);
        } else {
            editor.ScrollToRow(found.row);
            editor.ShowTransponderDetails(found.row);
        }
    } else if (found.message) {
        editor.AddMessage(*found.message);
    }
    return editor.EndCommand();
}

EditResult ConfirmFind(Editor& editor, FindState& state, FindOptions fields)
{
    state.options = std::move(fields);
    state.buttonsEnabled = true;
    return RunFind(editor, FindCommand::Find, state.options);
}

} // namespace trq
