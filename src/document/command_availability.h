// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What can be done now: the editing commands whose use depends on the shown
// list, the selection, the keyboard focus or the undo state. The main
// window enables, disables, shows and hides its items by this answer and the
// batch tool refuses a command by it; commands not named here can always be
// used.

#include <optional>

namespace trq {

enum class ListView;

enum class EditorCommand {
    SelectChannels,             // the channel selections (menu "Select channels")
    SetOnChannels,              // Active, Lock, PIN, ECM, CAID and DiSEqC on the selected channels
    SelectTransponders,         // the transponder selections (menu "Select Tp")
    Edit,                       // the Edit menu item: a channel, or a panel list line
    Clear,                      // empty the selected slots in place
    Move,                       // move the selected slots to a typed position
    Drop,                       // drop the selected slots before another slot
    InsertChannelOnTransponder, // a new channel on the transponder the panel shows
    Undo,                       // undo the last step of the list Undo acts on
};

struct CommandAvailability {
    // The command is offered: its items are enabled (or shown) and the batch
    // tool accepts it.
    bool offered = true;
    // Running it now does something: it is offered and what it needs is there
    // (Move needs a selected slot, Insert channel on transponder a
    // transponder in the panel, Undo an open step).
    bool acts = true;
    // The list whose view offers the command, when it depends on the shown
    // list.
    std::optional<ListView> view;

    friend bool operator==(const CommandAvailability&, const CommandAvailability&) = default;
};

} // namespace trq
