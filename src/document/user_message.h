// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"

#include <string>

namespace trq {

// A message an operation would show the user, as data: the text (already
// taken from the message table when it comes from there), the message-table
// entry it came from (-1 for the few fixed English texts) and the caption of
// its box (empty: the application title).
struct UserMessage {
    int entry = -1;
    std::string text;
    std::string caption;

    friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

// The application title, the caption of plain message boxes.
inline constexpr const char* kApplicationTitle = "TRQEdit v.1.4";

// Fixed texts of the image loader.
inline constexpr const char* kChannelReadError = "Channel read ERROR!!!";
inline constexpr const char* kTpReadError = "Tp read ERROR!!!";
inline constexpr const char* kSettingsReadError = "ERROR: Can't read settings!!!";

inline UserMessage tableMessage(const config::MessageTable& table, int entry, std::string caption = {})
{
    return UserMessage{entry, table[static_cast<std::size_t>(entry)], std::move(caption)};
}

inline UserMessage fixedMessage(std::string text, std::string caption = {})
{
    return UserMessage{-1, std::move(text), std::move(caption)};
}

// After an import whose channels did not all fit in the 999 slots: how many
// were left out.
inline UserMessage notImportedMessage(const config::MessageTable& table, int channels)
{
    return UserMessage{
        config::kMsgNotImported,
        config::formatMessage(table[static_cast<std::size_t>(config::kMsgNotImported)], {channels}),
        {}};
}

} // namespace trq
