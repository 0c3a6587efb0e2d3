// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_button.h"

namespace trq {

// Gives the button its action and matching caption, building a new state on each choice and
// leaving the one passed in unchanged.
std::string panelActionCaption(PanelAction action, const config::MessageTable& messages)
{
    switch (action) {
    case PanelAction::Show:
        return messages[config::kMsgShowChOnTp];
    case PanelAction::Select:
        return "Select channels";
    case PanelAction::InsertChannel:
        return "Insert";
    case PanelAction::Edit:
        return "Edit";
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

PanelButton initialPanelButton(const config::MessageTable& messages)
{
    return {PanelAction::Show, panelActionCaption(PanelAction::Show, messages)};
}

PanelButton choosePanelButtonAction(const PanelButton& button, PanelAction action, bool autoShow,
                                    const config::MessageTable& messages)
{
    // A button set to Edit, for example, stays on Edit when Show is picked in this mode.
    if (action == PanelAction::Show && autoShow)
        return button;
    return {action, panelActionCaption(action, messages)};
}

} // namespace trq
