// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/options.h"
#include "document/edit_result.h"
#include "document/editor.h"
#include "document/hex_format.h"
#include "document/panel_texts.h"

#include <string>
#include <vector>

namespace trq {

// What the channel panel shows for the editor's state: the slot of the last
// showChannelDetails (the "_" texts for an empty slot), with its transponder
// number ("None" when the key matches no row), or without lookup the current
// transponder index + 1 (empty for none).
ChannelPanelTexts channelPanelTextsOf(const Editor& editor);
// What the transponder panel shows: the current transponder index's row.
TransponderPanelTexts transponderPanelTextsOf(const Editor& editor);
// The panel channel list's lines (number, " - ", name).
std::vector<std::string> panelChannelLines(const Editor& editor);

// The channel panel's three check boxes.
enum class PanelCheckBox { Active, Locked, Pin };

// The channel panel's Active, Lock or PIN box was clicked and toggled to
// `checked`: nothing when the current channel number's slot is empty;
// otherwise one undo step with a copy of the channel, then the field := box.
EditResult panelCheckBoxClicked(Editor& editor, PanelCheckBox box, bool checked);

// A View in HEX item (SID, TID, NID, ECM PID, A/V PIDs): sets the option (the caller stores the options
// in the configuration file); TID and NID rewrite every row's cells; then the
// focused slot is shown again with its transponder. `options` must be the
// option set the editor reads.
EditResult setHexView(Editor& editor, config::OptionSet& options, HexOption option, bool on);

} // namespace trq
