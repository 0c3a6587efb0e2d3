// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_commands.h"

#include <memory>

namespace trq {

// Turns the editor's state into the texts of the channel and transponder panels, and carries
// clicks in them back as editor commands. The text functions take the editor as const and build
// their strings anew on each call. The other two put their changes between beginCommand and
// endCommand and return the result of the latter.
ChannelPanelTexts channelPanelTextsOf(const Editor& editor)
{
    const Document& doc = editor.doc();
    const int slot = editor.channelPanelSlot();
    const Channel* channel = slot >= 0 && slot < doc.slotCount() ? doc.channelAt(slot) : nullptr;
    if (channel == nullptr)
        return emptySlotPanelTexts(editor.currentChannelNumber());
    std::string tp;
    if (editor.channelPanelWithTransponder()) {
        // Rows count from 0 but are shown from 1. A channel whose transponder is not in the list
        // gets the "none" message instead.
        const int row = doc.findTransponderRow(channel->key());
        tp = row < 0 ? editor.messages()[config::kMsgNone] : std::to_string(row + 1);
    } else if (editor.currentTransponderIndex() >= 0) {
        tp = std::to_string(editor.currentTransponderIndex() + 1);
    }
    return channelPanelTextsFor(*channel, std::move(tp), editor.options());
}

TransponderPanelTexts transponderPanelTextsOf(const Editor& editor)
{
    return transponderPanelTextsFor(editor.doc(), editor.currentTransponderIndex(), editor.options(),
                                    editor.messages());
}

std::vector<std::string> panelChannelLines(const Editor& editor)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(editor.panelChannelSlots().size());
    for (int line = 0; line < count; ++line)
        lines.push_back(editor.panelChannelText(line));
    return lines;
}

EditResult panelCheckBoxClicked(Editor& editor, PanelCheckBox box, bool checked)
{
    const int number = editor.currentChannelNumber();
    Document& doc = editor.doc();
    // Checked before beginCommand, so a click without a channel opens neither a command nor an
    // undo step.
    if (number <= 0 || number > doc.slotCount())
        return {};
    const int slot = number - 1;
    Channel* channel = doc.channelAt(slot);
    if (channel == nullptr)
        return {};
    editor.beginCommand();
    editor.beginChannelUndoStep();
    // The copy has to be taken before the switch changes the channel, or undo would bring back the
    // new state.
    editor.recordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<Channel>(*channel));
    switch (box) {
    case PanelCheckBox::Active:
        channel->setActive(checked);
        break;
    case PanelCheckBox::Locked:
        channel->setLocked(checked);
        break;
    case PanelCheckBox::Pin:
        channel->setPin(checked);
        break;
    }
    editor.slotChannelEdited(slot);
    return editor.endCommand();
}

EditResult setHexView(Editor& editor, config::OptionSet& options, HexOption option, bool on)
{
    editor.beginCommand();
    // Set before the refreshes below, so that they run with the new option in place.
    setHexOption(options, option, on);
    if (option == HexOption::Tid || option == HexOption::Nid)
        for (int row = 0; row < editor.doc().transponderCount(); ++row)
            editor.refreshTransponderItem(row);
    // Without a focused slot this is -1 and the channel details are left alone.
    const int focused = editor.slotSelection().focused();
    if (focused >= 0)
        editor.showChannelDetails(focused, true);
    return editor.endCommand();
}

} // namespace trq
