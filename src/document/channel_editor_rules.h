// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/document.h"
#include "document/user_message.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

inline constexpr std::array<std::string_view, 2> kChannelTypeItems = {"Radio", "TV"};
inline constexpr std::array<std::string_view, 4> kEcmModeItems = {"Auto Seca/CW", "Manual", "1st from PMT",
                                                                  "1st for CA_ID"};
inline constexpr std::array<std::string_view, 4> kDiseqcItems = {"A", "B", "C", "D"};
inline constexpr std::array<std::string_view, 8> kCaIdItems = {
    "0100 -Seca",  "0500 -Viaccess",    "0600 -Irdeto",    "0900 -VideoGuard",
    "0B00 -Conax", "0D00 -CryptoWorks", "1700 -BetaCrypt", "1800 -NagraVision"};

inline constexpr int kTypeRadioItem = 0;
inline constexpr int kTypeTvItem = 1;

// Maximum lengths of the channel editor's edits.
inline constexpr std::size_t kNameMaxLength = 9;
inline constexpr std::size_t kSidMaxLength = 5;
inline constexpr std::size_t kEcmMaxLength = 5;
inline constexpr std::size_t kCaIdMaxLength = 4;
inline constexpr std::size_t kPidMaxLength = 4;

// The values of the channel editor's controls, with the states its handlers change.
// The dialog is reused: a preparation sets the controls it names and leaves
// the others as the previous use left them.
struct ChannelEditorForm {
    std::string caption = "Channel";
    std::string name;
    std::string sid = "0";
    int typeItem = kTypeTvItem;
    std::string ecm = "0";
    std::string caId = "0100 -Seca";
    int ecmModeItem = 0;
    int diseqcItem = 0;
    std::string audioPid = "0", videoPid = "0", pcrPid = "0";
    // One line per transponder row, and the row keys they stand for (taken
    // when the lines were filled). transponderItem is the selected line, -1 for none.
    std::vector<std::string> transponderLines;
    std::vector<std::uint32_t> transponderKeys;
    int transponderItem = -1;
    bool active = true, locked = false, pin = false, manualAvPid = false;

    // Control states.
    std::string ecmFieldCaption = "ECM PID";
    bool ecmEnabled = false;
    bool ecmVisible = true;
    bool caIdVisible = false;
    bool pidsEnabled = false; // audioPid, videoPid, pcrPid and their labels
    bool trimPending = false; // the CA ID trim is waiting for its timer

    // What each control takes from the user, for the window and the field
    // dispatcher alike. Edits keep their maximum length; a disabled or hidden
    // control and an item outside its list refuse (false, the form
    // unchanged). The handlers that follow an entry (CheckValueField on
    // leaving, changeEcmMode, selectCaIdItem, setManualAvPid) are steps of
    // their own.
    void setName(std::string_view text);
    void setSid(std::string_view text);
    bool setEcm(std::string_view text);      // only while ecm is shown and enabled
    bool setCaId(std::string_view text);     // only while caId is shown
    bool setAudioPid(std::string_view text); // the PIDs only with Manual AV PID
    bool setVideoPid(std::string_view text);
    bool setPcrPid(std::string_view text);
    bool setTypeItem(int item);
    bool setEcmModeItem(int item);
    bool setDiseqcItem(int item);
    bool setTransponderItem(int item); // -1 for none
    void setActive(bool on) { active = on; }
    void setLocked(bool on) { locked = on; }
    void setPin(bool on) { pin = on; }
    void setAvPidBox(bool on) { manualAvPid = on; }
};

// The control names that EnterChannelField knows, in tab order.
inline constexpr std::array<std::string_view, 15> kChannelEditorFields = {
    "EName",   "ESid",  "EType", "cEcmMode", "EEcm",  "cCaId", "cDiseqc", "ETp",
    "EActive", "ELock", "EPin",  "chAVPid",  "eApid", "eVpid", "ePcr"};

// transponderItem's line for a row: position, ". ", frequency, blank, polarisation,
// "  TID: ", TID, "  NID: ", NID (cells as the list shows them).
std::string transponderChoiceLine(const Document& doc, int row, const config::OptionSet& options,
                                  const config::MessageTable& messages);

// Fills transponderItem with a line per transponder row (no selection).
void fillTransponderChoice(ChannelEditorForm& form, const Document& doc, const config::OptionSet& options,
                           const config::MessageTable& messages);

// Preparation by EditChannelSlot for a channel (or none for an empty slot)
// in slot number n.
void prepareChannelEditor(ChannelEditorForm& form, const Document& doc, const Channel* channel, int n,
                          const config::OptionSet& options, const config::MessageTable& messages);

// Leaving ESid or EEcm (by object name): a text that does not read as a number by its hex
// option is refused with "Wrong value!!!" and the field becomes "0".
std::optional<UserMessage> checkValueField(ChannelEditorForm& form, std::string_view field,
                                           const config::OptionSet& options,
                                           const config::MessageTable& messages);

// The user chose another ECM mode in the channel editor.
void changeEcmMode(ChannelEditorForm& form, int mode);
// The user chose a CA ID line: the text takes the line and the
// trim timer starts.
void selectCaIdItem(ChannelEditorForm& form, int item);
// The trim timer fired: a text longer than 4 characters keeps its first 4.
void trimCaId(ChannelEditorForm& form);
// manualAvPid toggled by mouse or space key: the PID edits follow it.
void setManualAvPid(ChannelEditorForm& form, bool on);

// What the user sees in a control (lists: the item text, boxes "1"/"0").
std::optional<std::string> channelFieldText(const ChannelEditorForm& form, std::string_view field);

struct FieldEntry {
    bool accepted = false;              // false: unknown control, disabled control or no such item
    std::string error;                  // why it was not accepted
    std::optional<UserMessage> message; // a message the handlers showed ("Wrong value!!!")
};

// Enters a value into a control the way a user would and runs the handlers
// that follow: edits are clipped to their length and ESid/EEcm checked on
// leaving; lists take an item text or a 0-based index (EType also "Radio"/
// "TV", cDiseqc "A"-"D", ETp the 1-based row position, 0 for none); check
// boxes take 1/0, on/off, true/false; cCaId takes a typed text, or a line of
// its list (which the trim timer then cuts to 4 characters).
FieldEntry enterChannelField(ChannelEditorForm& form, std::string_view field, std::string_view value,
                             const config::OptionSet& options, const config::MessageTable& messages);

// The fields OK refuses: sid and an enabled ecm that do not read as numbers
// by their option, and hex texts (CA ID always, PIDs with the AV PID option)
// that do not read as hex. A decimal ECM PID or PID that is no number is not
// refused: it is stored as 0.
std::vector<std::string> wrongChannelFields(const ChannelEditorForm& form, const config::OptionSet& options);

// Apply steps that write the channel itself (SID, ECM mode and field,
// transponder, type, status flags, AV PIDs, DiSEqC, name). The form must have
// passed WrongChannelFields.
void writeChannelFromEditor(Channel& channel, const ChannelEditorForm& form,
                            const config::OptionSet& options);

// Closing: the focus returns to the name (nothing to keep headless) and the
// trim timer stops.
void closeChannelEditor(ChannelEditorForm& form);

} // namespace trq
