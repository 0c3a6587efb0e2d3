// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "image/transponder.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace trq {

// Items of the transponder editor's lists.
inline constexpr std::array<std::string_view, 2> kPolItems = {"H", "V"};
inline constexpr std::array<std::string_view, 2> kSrItems = {"22000", "27500"};
inline constexpr std::array<std::string_view, 6> kFecItems = {"1/2", "2/3", "3/4", "5/6", "7/8", "1"};
inline constexpr std::size_t kFreqMaxLength = 8;
inline constexpr std::size_t kSrMaxLength = 5;
inline constexpr std::size_t kTidNidMaxLength = 5;
inline constexpr std::size_t kSatelliteItemCount = 3; // HotBird, Astra, Other

// The transponder editor's fields by control name. Drop-down lists hold an
// item index; the satellite list's items are "HotBird", "Astra" and
// message-table entry 17.
struct TransponderEditorForm {
    std::string caption = "Transponder";
    std::string frequency = "10700,00";
    int polarisationItem = 0; // "H"
    std::string symbolRate = "27500";
    int fecItem = 2; // "3/4"
    std::string tid = "0";
    std::string nid = "0";
    int satelliteItem = 0; // "HotBird"

    // Fields the last validation found wrong (shown yellow).
    bool frequencyWrong = false;
    bool symbolRateWrong = false;
    bool tidWrong = false;
    bool nidWrong = false;

    bool anyWrong() const { return frequencyWrong || symbolRateWrong || tidWrong || nidWrong; }

    // What each control takes from the user, for the window and the field
    // dispatcher alike: edits (and the symbol rate's box) keep their maximum
    // length; a list refuses an item outside it (false, the form unchanged).
    void setFreq(std::string_view text);
    void setSr(std::string_view text);
    void setTid(std::string_view text);
    void setNid(std::string_view text);
    bool setPolItem(int item);
    bool setFecItem(int item);
    bool setSatItem(int item);
};

// The seven control names in their tab order.
inline constexpr std::array<std::string_view, 7> kTransponderEditorFields = {"eFreq", "cPol", "cSr", "cFec",
                                                                             "eTid",  "eNid", "cSat"};

std::array<std::string, kSatelliteItemCount> satelliteItems(const config::MessageTable& messages);

// Opening the editor: every field from `tp`, or the new-transponder texts when null
// (caption "Transponder" then; with a transponder the caller sets it).
void showTransponderEditor(TransponderEditorForm& form, const Transponder* tp,
                           const config::OptionSet& options);

// The text a field shows (lists give their item text); nullopt for an
// unknown control name.
std::optional<std::string> transponderFieldText(const TransponderEditorForm& form, std::string_view field,
                                                const config::MessageTable& messages);
// Types a text into a field, clipped to the field's maximum length. A list
// takes only one of its items (false otherwise, the field unchanged); false
// for an unknown control name.
bool setTransponderFieldText(TransponderEditorForm& form, std::string_view field, std::string_view text,
                             const config::MessageTable& messages);

// Validation on OK and on Enter: tests and marks every field, completes a
// valid short frequency text to 8 characters; true when all pass.
bool validateTransponderEditor(TransponderEditorForm& form, const config::OptionSet& options);

// OK: validates; on success a new transponder with the defaults set from the
// fields, otherwise null (the wrong fields stay marked).
std::unique_ptr<Transponder> transponderFromEditor(TransponderEditorForm& form,
                                                   const config::OptionSet& options);

// Closing: the marks are cleared.
void closeTransponderEditor(TransponderEditorForm& form);

// Satellite code -> list index (318 HotBird 0, 32 Astra 1, other 2) and back
// (2 -> 255).
int satelliteItemIndex(std::uint16_t code);
std::uint16_t satelliteCodeForItem(int index);

} // namespace trq
