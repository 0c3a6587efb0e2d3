// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"

#include <string>

namespace trq {

// The transponder panel's action button (bChOnTp) and the menu it takes its
// action from (pbChOn): Show, Select, Insert channel or Edit. Choosing an
// item performs it and makes the button take that item's caption and
// action, except that with "Auto show channels on tp" on, Show leaves the
// button as it is (Show then runs after every transponder shown).
enum class PanelAction { Show, Select, InsertChannel, Edit };

struct PanelButton {
    PanelAction action = PanelAction::Show;
    std::string caption; // empty until Reset
};

// Item captions: Show is message-table entry 15; Select, Insert and Edit
// take the captions of the menu items `mSelectCh`, `mInsert` and `mEdit`.
std::string panelActionCaption(PanelAction action, const config::MessageTable& messages);

// The button at start: Show with message-table entry 15.
PanelButton initialPanelButton(const config::MessageTable& messages);

// A menu item was chosen: the button's new state (the caller then performs
// the action).
PanelButton choosePanelButtonAction(const PanelButton& button, PanelAction action, bool autoShow,
                                    const config::MessageTable& messages);

} // namespace trq
