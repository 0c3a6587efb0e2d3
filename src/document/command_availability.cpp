// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/command_availability.h"

#include "document/editor.h"

namespace trq {

CommandAvailability Editor::availability(EditorCommand command) const
{
    // A command of one list's view; `acts` adds what it needs beyond that.
    auto ofView = [this](ListView view, bool acts) {
        const bool offered = view_ == view;
        return CommandAvailability{offered, offered && acts, view};
    };
    switch (command) {
    case EditorCommand::SelectChannels:
    case EditorCommand::SetOnChannels:
    case EditorCommand::Clear:
    case EditorCommand::Drop:
        return ofView(ListView::Channels, true);
    case EditorCommand::Move:
        return ofView(ListView::Channels, canMove());
    case EditorCommand::SelectTransponders:
        return ofView(ListView::Transponders, true);
    case EditorCommand::Edit: {
        // The transponder view edits channels only from the panel channel list.
        const bool offered = view_ == ListView::Channels || focus_ == FocusControl::PanelChannelList;
        return CommandAvailability{offered, offered, std::nullopt};
    }
    case EditorCommand::InsertChannelOnTransponder:
        return CommandAvailability{true, canInsertChannelOnTransponder(), std::nullopt};
    case EditorCommand::Undo:
        return CommandAvailability{undoEnabled_, undoEnabled_, std::nullopt};
    }
    return CommandAvailability{};
}

} // namespace trq
