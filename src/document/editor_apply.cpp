// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/editor_apply.h"

namespace trq {

void PrepareEditChannelSlot(const Editor& editor, ChannelEditorForm& form, int n)
{
    const Document& doc = editor.Doc();
    const TChannel* channel = n >= 1 && n <= doc.SlotCount() ? doc.ChannelAt(n - 1) : nullptr;
    PrepareChannelEditor(form, doc, channel, n, editor.Options(), editor.Messages());
}

EditResult ApplyEditChannelSlot(Editor& editor, const ChannelEditorForm& form, int n)
{
    Document& doc = editor.Doc();
    if (n < 1 || n > doc.SlotCount())
        return {};
    editor.BeginCommand();
    if (!WrongChannelFields(form, editor.Options()).empty()) {
        editor.AddMessage(editor.TableMessage(config::kMsgWrongValue));
        return editor.EndCommand();
    }
    const int slot = n - 1;
    editor.BeginChannelUndoStep();
    TChannel* channel = doc.ChannelAt(slot);
    if (channel != nullptr) {
        editor.RecordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<TChannel>(*channel));
    } else {
        auto fresh = std::make_unique<TChannel>();
        fresh->SetNumber(static_cast<std::uint16_t>(n));
        channel = fresh.get();
        editor.ReplaceSlotChannel(slot, std::move(fresh));
        editor.RecordChannelUndo(UndoKind::ChangedSlot, slot, nullptr);
        editor.UpdateChannelCount();
    }
    WriteChannelFromEditor(*channel, form, editor.Options());
    editor.SlotChannelEdited(slot);
    editor.ShowChannelDetails(slot, false);
    return editor.EndCommand();
}

void PrepareEditTransponderRow(const Editor& editor, TransponderEditorForm& form, int row)
{
    const Document& doc = editor.Doc();
    if (row < 0 || row >= doc.TransponderCount()) {
        ShowTransponderEditor(form, nullptr, editor.Options());
        return;
    }
    form.caption = editor.Messages()[config::kMsgTransponder] + std::to_string(row + 1);
    ShowTransponderEditor(form, &doc.TransponderAt(row), editor.Options());
}

EditResult ApplyEditTransponderRow(Editor& editor, int row, std::unique_ptr<TTrq_tp> transponder)
{
    Document& doc = editor.Doc();
    if (!transponder || row < 0 || row >= doc.TransponderCount())
        return {};
    editor.BeginCommand();
    editor.BeginTransponderUndoStep();
    editor.RecheckDuplicateTransponders(doc.TransponderAt(row).Key(), row);
    transponder->SetDuplicate(editor.MarkDuplicateTransponders(transponder->Key(), row));
    std::unique_ptr<TTrq_tp> old = editor.ReplaceRow(row, std::move(transponder));
    editor.RecordTransponderUndo(UndoKind::ChangedTransponder, row, std::move(old));
    editor.RefreshTransponderItem(row);
    if (editor.CurrentTransponderIndex() == row)
        editor.ShowTransponderDetails(row);
    return editor.EndCommand();
}

} // namespace trq
