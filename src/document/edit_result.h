// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document_change.h"
#include "document/user_message.h"

#include <vector>

namespace trq {

// What one editing command did, so that a window can follow without
// recomputing: the document change (slots and rows to redraw, counts,
// duplicate marks, modified flags), which parts of the editing state moved,
// rows to scroll into view and the messages to show, in order.
//
// The new selection, focus, panel state and undo state themselves are read
// from the Editor afterwards.
struct EditResult {
    enum Flag : unsigned {
        None = 0,
        SlotSelection = 1u << 0,     // the slot list's selection changed
        SlotFocus = 1u << 1,         // the focused slot changed
        RowSelection = 1u << 2,      // the transponder list's selection changed
        RowFocus = 1u << 3,          // the focused row changed
        ChannelPanel = 1u << 4,      // ShowChannelDetails ran: refresh the channel panel
        TransponderPanel = 1u << 5,  // ShowTransponderDetails ran: refresh the transponder panel
        PanelChannelList = 1u << 6,  // the panel channel list's lines or selected line changed
        UndoEnabled = 1u << 7,       // the Undo controls' enabled state changed
        View = 1u << 8,              // the shown list changed (channel view / transponder view)
        FocusControl = 1u << 9,      // the control with the keyboard focus changed
        SlotCaptions = 1u << 10,     // RenumberSlots ran: rewrite slot captions from firstSlot
        RowCaptions = 1u << 11,      // RenumberTransponders ran: rewrite row captions
        ChannelCount = 1u << 12,     // UpdateChannelCount ran: refresh status panel 2
        TransponderCount = 1u << 13, // UpdateTransponderCount ran: refresh status panel 3
    };

    // True when the command changed the lists or opened an undo step (it
    // "did something"); false for commands that were refused or had nothing
    // to act on.
    bool performed = false;
    unsigned flags = None;
    DocumentChange change;
    // Item to scroll into view, -1 for none.
    int scrollToSlot = -1;
    int scrollToRow = -1;
    std::vector<UserMessage> messages;

    bool has(Flag f) const { return (flags & f) != 0; }

    void merge(const EditResult& other)
    {
        performed = performed || other.performed;
        flags |= other.flags;
        change.merge(other.change);
        if (other.scrollToSlot >= 0)
            scrollToSlot = other.scrollToSlot;
        if (other.scrollToRow >= 0)
            scrollToRow = other.scrollToRow;
        messages.insert(messages.end(), other.messages.begin(), other.messages.end());
    }
};

} // namespace trq
