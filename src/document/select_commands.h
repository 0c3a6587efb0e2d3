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

EditResult SelectAllSlots(Editor& editor);                    // All1Click: every slot, empty ones too
EditResult SelectTvChannels(Editor& editor);                  // AllTV1Click: type byte other than 2
EditResult SelectRadioChannels(Editor& editor);               // Allradio1Click: type byte 2
EditResult SelectRadioAndTvChannels(Editor& editor);          // Allradiotv1Click: every channel
EditResult SelectByDiseqc(Editor& editor, DiseqcInput input); // pdAClick
// HotBirdClick: channels whose transponder is in the group. A channel
// without transponder never matches.
EditResult SelectFromSat(Editor& editor, SatelliteGroup group);
// The flag set (`on`) or clear.
EditResult SelectByPin(Editor& editor, bool on);          // mPinOnClick
EditResult SelectByActive(Editor& editor, bool on);       // mActiveOnClick
EditResult SelectByLock(Editor& editor, bool on);         // mLockOnClick
EditResult SelectByAvPid(Editor& editor, bool manual);    // pAVPIDonClick
EditResult SelectByEcmMode(Editor& editor, EcmMode mode); // mEcmAutoClick
// mWithoutTpClick: channels whose key no row has (selection only).
EditResult SelectWithoutTp(Editor& editor);
// pDuplicatedChClick: every pair of channels with equal SID and key.
EditResult SelectDuplicated(Editor& editor);
// mDuplicated2Click: among the channels with the focused channel's key,
// every pair with equal SID.
EditResult SelectDuplicatedOnTp(Editor& editor);
// mInvertChClick.
EditResult InvertSlotSelection(Editor& editor);

// ---- select transponders (transponder view); selection only -------------------------

EditResult SelectAllRows(Editor& editor);             // mAllTpClick
EditResult SelectRowsWithoutChannels(Editor& editor); // mWithoutChClick
// mTpHotBirdClick, mTpAstraClick, mTpOtherClick.
EditResult SelectRowsFromSat(Editor& editor, SatelliteGroup group);
EditResult InvertRowSelection(Editor& editor); // mInvertTpClick

// ---- set on the selected channels (one undo step each) ---------------------------------

EditResult SetActiveOnSelected(Editor& editor, bool on); // ON3Click / OFF3Click
EditResult SetLockedOnSelected(Editor& editor, bool on); // ON1Click / OFF1Click
EditResult SetPinOnSelected(Editor& editor, bool on);    // ON2Click / OFF2Click
// Auto1Click (Auto, Manual or 1st from PMT; 1st for CA ID is set with a
// CA system). Only channels in another mode change: mode := the parameter,
// ECM field := 0.
EditResult SetEcmModeOnSelected(Editor& editor, EcmMode mode);
// Seca1Click: mode := 1st for CA ID, CA ID := the system's.
EditResult SetCaSystemOnSelected(Editor& editor, CaSystemId system);
EditResult SetDiseqcOnSelected(Editor& editor, DiseqcInput input); // pDiseqcAClick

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
std::uint16_t CaIdOf(CaSystemId system);

// ---- swap DiSEqC ------------------------------------------------------------------------

// mAtoBClick: every channel on input x goes to y and every one on y to x,
// selected or not. No undo step and no modified flag.
EditResult SwapDiseqc(Editor& editor, DiseqcInput x, DiseqcInput y);

} // namespace trq
