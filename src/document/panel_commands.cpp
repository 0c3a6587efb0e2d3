// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_commands.h"

#include <memory>

namespace trq {

ChannelPanelTexts ChannelPanelTextsOf(const Editor& editor)
{
    const Document& doc = editor.Doc();
    const int slot = editor.ChannelPanelSlot();
    const TChannel* channel = slot >= 0 && slot < doc.SlotCount() ? doc.ChannelAt(slot) : nullptr;
    if (channel == nullptr)
        return EmptySlotPanelTexts(editor.CurrentChannelNumber());
    std::string tp;
    if (editor.ChannelPanelWithTransponder()) {
        const int row = doc.FindTransponderRow(channel->Key());
        tp = row < 0 ? editor.Messages()[config::kMsgNone] : std::to_string(row + 1);
    } else if (editor.CurrentTransponderIndex() >= 0) {
        tp = std::to_string(editor.CurrentTransponderIndex() + 1);
    }
    return ChannelPanelTextsFor(*channel, std::move(tp), editor.Options());
}

TransponderPanelTexts TransponderPanelTextsOf(const Editor& editor)
{
    return TransponderPanelTextsFor(editor.Doc(), editor.CurrentTransponderIndex(), editor.Options(),
                                    editor.Messages());
}

std::vector<std::string> PanelChannelLines(const Editor& editor)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(editor.PanelChannelSlots().size());
    for (int line = 0; line < count; ++line)
        lines.push_back(editor.PanelChannelText(line));
    return lines;
}

EditResult PanelCheckBoxClicked(Editor& editor, PanelCheckBox box, bool checked)
{
    const int number = editor.CurrentChannelNumber();
    Document& doc = editor.Doc();
    if (number <= 0 || number > doc.SlotCount())
        return {};
    const int slot = number - 1;
    TChannel* channel = doc.ChannelAt(slot);
    if (channel == nullptr)
        return {};
    editor.BeginCommand();
    editor.BeginChannelUndoStep();
    editor.RecordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<TChannel>(*channel));
    switch (box) {
    case PanelCheckBox::Active:
        channel->SetActive(checked);
        break;
    case PanelCheckBox::Locked:
        channel->SetLocked(checked);
        break;
    case PanelCheckBox::Pin:
        channel->SetPin(checked);
        break;
    }
    editor.SlotChannelEdited(slot);
    return editor.EndCommand();
}

EditResult SetHexView(Editor& editor, config::OptionSet& options, HexOption option, bool on)
{
    editor.BeginCommand();
    SetHexOption(options, option, on);
    if (option == HexOption::Tid || option == HexOption::Nid)
        for (int row = 0; row < editor.Doc().TransponderCount(); ++row)
            editor.RefreshTransponderItem(row);
    const int focused = editor.SlotSelection().Focused();
    if (focused >= 0)
        editor.ShowChannelDetails(focused, true);
    return editor.EndCommand();
}

} // namespace trq
