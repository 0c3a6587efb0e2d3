// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_button.h"

namespace trq {

std::string PanelActionCaption(PanelAction action, const config::MessageTable& messages)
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
    return {};
}

PanelButton InitialPanelButton(const config::MessageTable& messages)
{
    return {PanelAction::Show, PanelActionCaption(PanelAction::Show, messages)};
}

PanelButton ChoosePanelAction(const PanelButton& button, PanelAction action, bool autoShow,
                              const config::MessageTable& messages)
{
    if (action == PanelAction::Show && autoShow)
        return button;
    return {action, PanelActionCaption(action, messages)};
}

} // namespace trq
