// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trq::gui {

// Channel names are 8-bit codes of the receiver's character set,
// windows-1250 (Central European); these convert through its one table in
// config/charset.h.
QString fromReceiverText(std::string_view bytes);
// Texts of the link: its messages come in the language file's 8-bit set,
// file names and the system's reasons in UTF-8. Text that is valid UTF-8 is
// read as such, anything else as the receiver's set.
QString fromLinkText(std::string_view bytes);
// Characters the set cannot hold become '?'.
std::string toReceiverText(const QString& text);

} // namespace trq::gui
