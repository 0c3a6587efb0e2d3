// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/editor_apply.h"

namespace trq {

// Links the channel and transponder editor forms to the document: a prepare function fills a form
// from the current entry, and its apply function writes the accepted values back as one undoable
// command. Channel slots are addressed by 1-based number, transponder rows by 0-based index. The
// apply functions return an empty result for an entry out of range.
void prepareEditChannelSlot(const Editor& editor, ChannelEditorForm& form, int n)
{
    const Document& doc = editor.doc();
    const Channel* channel = n >= 1 && n <= doc.slotCount() ? doc.channelAt(n - 1) : nullptr;
    prepareChannelEditor(form, doc, channel, n, editor.options(), editor.messages());
}

EditResult applyEditChannelSlot(Editor& editor, const ChannelEditorForm& form, int n)
{
    Document& doc = editor.doc();
    if (n < 1 || n > doc.slotCount())
        return {};
    editor.beginCommand();
    // Checked before the undo step is opened, so wrong input yields only a message and leaves no
    // empty step.
    if (!wrongChannelFields(form, editor.options()).empty()) {
        editor.addMessage(editor.tableMessage(config::kMsgWrongValue));
        return editor.endCommand();
    }
    const int slot = n - 1;
    editor.beginChannelUndoStep();
    Channel* channel = doc.channelAt(slot);
    if (channel != nullptr) {
        // Copied before the form is written, because the channel is then changed in place.
        editor.recordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<Channel>(*channel));
    } else {
        auto fresh = std::make_unique<Channel>();
        fresh->setNumber(static_cast<std::uint16_t>(n));
        // Taken before ownership moves to the slot, so the fields can still be filled in below.
        channel = fresh.get();
        editor.replaceSlotChannel(slot, std::move(fresh));
        // The null channel records that the slot was empty before.
        editor.recordChannelUndo(UndoKind::ChangedSlot, slot, nullptr);
        editor.updateChannelCount();
    }
    writeChannelFromEditor(*channel, form, editor.options());
    editor.slotChannelEdited(slot);
    editor.showChannelDetails(slot, false);
    return editor.endCommand();
}

void prepareEditTransponderRow(const Editor& editor, TransponderEditorForm& form, int row)
{
    const Document& doc = editor.doc();
    if (row < 0 || row >= doc.transponderCount()) {
        showTransponderEditor(form, nullptr, editor.options());
        return;
    }
    form.caption = editor.messages()[config::kMsgTransponder] + std::to_string(row + 1);
    showTransponderEditor(form, &doc.transponderAt(row), editor.options());
}

EditResult applyEditTransponderRow(Editor& editor, int row, std::unique_ptr<Transponder> transponder)
{
    Document& doc = editor.doc();
    if (!transponder || row < 0 || row >= doc.transponderCount())
        return {};
    editor.beginCommand();
    editor.beginTransponderUndoStep();
    // Needs the old key, so it must run before replaceRow; row itself is excluded.
    editor.recheckDuplicateTransponders(doc.transponderAt(row).key(), row);
    // Excluding row keeps a transponder whose key is unchanged from matching its own old entry.
    transponder->setDuplicate(editor.markDuplicateTransponders(transponder->key(), row));
    std::unique_ptr<Transponder> old = editor.replaceRow(row, std::move(transponder));
    // The replaced object itself moves into the undo record, so no copy is needed.
    editor.recordTransponderUndo(UndoKind::ChangedTransponder, row, std::move(old));
    editor.refreshTransponderItem(row);
    if (editor.currentTransponderIndex() == row)
        editor.showTransponderDetails(row);
    return editor.endCommand();
}

} // namespace trq
