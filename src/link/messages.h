// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the Read/Write Settings link: 38 entries (indexes 0-37) with
// their language-file keys in section "Eeprom" and their English defaults.
// Entries 5, 13, 16 and 37 are format strings; they are filled by
// formatMessage, which understands only the conversions these texts use
// (%d, %X/%x with optional zero flag and width, %%). Any other "%" sequence is
// copied as it stands, so a translated text can never read arguments that were
// not passed.

#include "config/messages.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace trq::link {

inline constexpr int kLinkMessageCount = static_cast<int>(config::kLinkMessageEntryCount);
// The table keeps 40 slots; the last two are never filled.
inline constexpr int kLinkMessageSlots = static_cast<int>(config::kLinkMessageTableSize);

// Indexes of the link message table, named for their keys.
enum LinkMessage : int {
    kEEtext1 = 0,
    kEEtext2,
    kConnectfail,
    kConnected,
    kSending,
    kLdrLen,
    kSent,
    kNotSent,
    kNotWork,
    kNoAnswer,
    kWrongAnswer,
    kReadStart,
    kReadEnd,
    kReadErr1,
    kReadErr2,
    kWrStart,
    kWrErr1,
    kWrErr2,
    kWrOk,
    kTime,
    kBaudRate,
    kOpen,
    kPleaseWait,
    kCommandM,
    kMenuM,
    kCmdErr,
    kMenuErr,
    kLEDset,
    kLEDErr,
    kWorkOK,
    kReadErr3,
    kReadErr4,
    kClearStart,
    kClearEnd,
    kClearErr,
    kVerifytart,
    kVerifyEnd,
    kVerifyErr,
};

// Language key (section "Eeprom") and English default of entry n (0-37).
std::string_view linkMessageKey(int n);
std::string_view linkMessageDefault(int n);

// printf-like filling restricted to integer conversions (see
// config::formatMessage); a conversion without an argument left is copied
// literally.
using config::formatMessage;

class LinkMessages {
public:
    // Every entry holds its English default.
    LinkMessages();

    const std::string& text(int n) const;
    void setText(int n, std::string text);
    // Entry n filled with the arguments (see formatMessage).
    std::string format(int n, std::initializer_list<long long> args) const;

    // The notes beside the table (config::LinkNote), English by default.
    const std::string& note(config::LinkNote n) const;
    void setNote(config::LinkNote n, std::string text);
    // Every note from a language's table.
    void setNotes(const config::LinkNoteTable& notes) { notes_ = notes; }

private:
    std::array<std::string, kLinkMessageSlots> texts_{};
    config::LinkNoteTable notes_{};
};

} // namespace trq::link
