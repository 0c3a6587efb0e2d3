// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/edit_result.h"
#include "document/editor.h"
#include "image/channel.h"

#include <array>
#include <string_view>

namespace trq {

enum class DiseqcInput { A = 0, B = 1, C = 2, D = 3 };

// Satellite groups of the "from sat" commands: the transponder's satellite
// code is 318 (HotBird), 32 (Astra) or anything else (Other).
enum class SatelliteGroup { HotBird, Astra, Other };

// The channel's ECM mode byte.
enum class EcmMode {
    Auto = kEcmAuto,
    Manual = kEcmManual,
    FirstFromPmt = kEcmFirstFromPmt,
    FirstForCaId = kEcmFirstForCaId
};

enum class CaSystemId { Seca, NagraVision, Viaccess, CryptoWorks, Conax, Irdeto };

// ---- select channels (channel view) ------------------------------------------------
//
// The select-by-property commands clear the slot list's selection, select
// every slot whose channel matches and focus the first of them; when any
// matched, that slot is scrolled into view and shown in the panels.
// The menus map their items' Tag or Hint to these typed parameters.

EditResult selectAllSlots(Editor& editor);                    // every slot, empty ones too
EditResult selectTvChannels(Editor& editor);                  // TV channels: type byte other than 2
EditResult selectRadioChannels(Editor& editor);               // radio channels: type byte 2
EditResult selectRadioAndTvChannels(Editor& editor);          // every channel, radio and TV
EditResult selectByDiseqc(Editor& editor, DiseqcInput input); // channels on a DiSEqC input
// By satellite: channels whose transponder is in the group. A channel
// without transponder never matches.
EditResult selectFromSat(Editor& editor, SatelliteGroup group);
// The flag set (`on`) or clear.
EditResult selectByPin(Editor& editor, bool on);          // PIN on or off
EditResult selectByActive(Editor& editor, bool on);       // active or not
EditResult selectByLock(Editor& editor, bool on);         // locked or not
EditResult selectByAvPid(Editor& editor, bool manual);    // A/V PIDs manual or automatic
EditResult selectByEcmMode(Editor& editor, EcmMode mode); // by ECM mode
// Without transponder: channels whose key no row has (selection only).
EditResult selectWithoutTp(Editor& editor);
// Duplicated: every pair of channels with equal SID and key.
EditResult selectDuplicated(Editor& editor);
// Duplicated on the transponder: among the channels with the focused channel's key,
// every pair with equal SID.
EditResult selectDuplicatedOnTp(Editor& editor);
// Inverts the slot selection.
EditResult invertSlotSelection(Editor& editor);

// ---- select transponders (transponder view); selection only -------------------------

EditResult selectAllRows(Editor& editor);             // every row
EditResult selectRowsWithoutChannels(Editor& editor); // rows no channel uses
// Rows of the Hot Bird, Astra or other satellites.
EditResult selectRowsFromSat(Editor& editor, SatelliteGroup group);
EditResult invertRowSelection(Editor& editor); // inverts the row selection

// ---- set on the selected channels (one undo step each) ---------------------------------

EditResult setActiveOnSelected(Editor& editor, bool on); // Active on / off
EditResult setLockedOnSelected(Editor& editor, bool on); // Lock on / off
EditResult setPinOnSelected(Editor& editor, bool on);    // PIN on / off
// ECM mode (Auto, Manual or 1st from PMT; 1st for CA ID is set with a
// CA system). Only channels in another mode change: mode := the parameter,
// ECM field := 0.
EditResult setEcmModeOnSelected(Editor& editor, EcmMode mode);
// CA system: mode := 1st for CA ID, CA ID := the system's.
EditResult setCaSystemOnSelected(Editor& editor, CaSystemId system);
EditResult setDiseqcOnSelected(Editor& editor, DiseqcInput input); // DiSEqC input

struct CaSystem {
    std::string_view name; // menu caption
    CaSystemId id;
    std::uint16_t caId;
};
inline constexpr std::array<CaSystem, 6> kCaSystems = {{
    {"Seca", CaSystemId::Seca, 0x0100},
    {"NagraVision", CaSystemId::NagraVision, 0x1800},
    {"Viaccess", CaSystemId::Viaccess, 0x0500},
    {"CryptoWorks", CaSystemId::CryptoWorks, 0x0D00},
    {"Conax", CaSystemId::Conax, 0x0B00},
    {"Irdeto", CaSystemId::Irdeto, 0x0600},
}};
std::uint16_t caIdOf(CaSystemId system);

// ---- swap DiSEqC ------------------------------------------------------------------------

// Swapping two DiSEqC inputs: every channel on input x goes to y and every one on y to x,
// selected or not. No undo step and no modified flag.
EditResult swapDiseqc(Editor& editor, DiseqcInput x, DiseqcInput y);

} // namespace trq
