#pragma once

#include "document/edit_result.h"
#include "document/editor.h"

#include <array>
#include <string_view>

namespace trq {

// ---- select channels (channel view) ------------------------------------------------
//
// The select-by-property commands clear the slot list's selection, select
// every slot whose channel matches and focus the first of them; when any
// matched, that slot is scrolled into view and shown in the panels.
// Parameters are those the menu items carry in their Tag or Hint.

EditResult SelectAllSlots(Editor& editor);           // All1Click: every slot, empty ones too
EditResult SelectTvChannels(Editor& editor);         // AllTV1Click: type byte other than 2
EditResult SelectRadioChannels(Editor& editor);      // Allradio1Click: type byte 2
EditResult SelectRadioAndTvChannels(Editor& editor); // Allradiotv1Click: every channel
EditResult SelectByDiseqc(Editor& editor, int tag);  // pdAClick: Tag 0-3 (lowest 2 bits)
// HotBirdClick: Tag 318 or 32 selects channels whose transponder has that
// satellite code; any other tag those whose transponder has neither. A
// channel without transponder never matches.
EditResult SelectFromSat(Editor& editor, int tag);
// Hint "on" selects the flag set, any other hint the flag clear.
EditResult SelectByPin(Editor& editor, std::string_view hint);    // mPinOnClick
EditResult SelectByActive(Editor& editor, std::string_view hint); // mActiveOnClick
EditResult SelectByLock(Editor& editor, std::string_view hint);   // mLockOnClick
EditResult SelectByAvPid(Editor& editor, int tag);                // pAVPIDonClick: Tag 1 manual, 0 auto
// mEcmAutoClick: the hint's first character "0"-"3" (anything else: 0).
EditResult SelectByEcmMode(Editor& editor, std::string_view hint);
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
// mTpHotBirdClick (318), mTpAstraClick (32), mTpOtherClick (any other code:
// rows whose code is neither).
EditResult SelectRowsFromSat(Editor& editor, int code);
EditResult InvertRowSelection(Editor& editor); // mInvertTpClick

// ---- set on the selected channels (one undo step each) ---------------------------------

EditResult SetActiveOnSelected(Editor& editor, bool on); // ON3Click / OFF3Click
EditResult SetLockedOnSelected(Editor& editor, bool on); // ON1Click / OFF1Click
EditResult SetPinOnSelected(Editor& editor, bool on);    // ON2Click / OFF2Click
// Auto1Click: hint "1" Manual, "2" 1st from PMT, anything else Auto. Only
// channels in another mode change: mode := the parameter, ECM field := 0.
EditResult SetEcmModeOnSelected(Editor& editor, std::string_view hint);
// Seca1Click: hint "0"-"5": Seca, NagraVision, Viaccess, CryptoWorks, Conax,
// Irdeto; mode := 1st for CA ID, CA ID := the system's.
EditResult SetCaSystemOnSelected(Editor& editor, std::string_view hint);
EditResult SetDiseqcOnSelected(Editor& editor, int tag); // pDiseqcAClick: Tag 0-3

struct CaSystem {
    std::string_view name; // menu caption
    std::string_view hint;
    std::uint16_t caId;
};
inline constexpr std::array<CaSystem, 6> kCaSystems = {{
    {"Seca", "0", 0x0100},
    {"NagraVision", "1", 0x1800},
    {"Viaccess", "2", 0x0500},
    {"CryptoWorks", "3", 0x0D00},
    {"Conax", "4", 0x0B00},
    {"Irdeto", "5", 0x0600},
}};
// CA ID for a hint; 0x0100 (Seca) for any hint not listed.
std::uint16_t CaIdForHint(std::string_view hint);

// ---- swap DiSEqC ------------------------------------------------------------------------

// Tag of a swap menu item: bits 4-5 the first input, bits 0-1 the second.
constexpr int SwapDiseqcTag(int x, int y)
{
    return (x & 3) << 4 | (y & 3);
}
// mAtoBClick: every channel on input X goes to Y and every one on Y to X,
// selected or not. No undo step and no modified flag.
EditResult SwapDiseqc(Editor& editor, int tag);

} // namespace trq
