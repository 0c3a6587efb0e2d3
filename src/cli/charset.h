// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace trq::cli {

// Channel names are stored as 8-bit codes of the receiver's character set,
// windows-1250 (Central European). These convert between it and UTF-8.

// Every byte converts; the few codes windows-1250 leaves undefined (0x81,
// 0x83, 0x88, 0x90, 0x98) become U+FFFD.
std::string cp1250ToUtf8(std::string_view text);

// Characters windows-1250 cannot hold become '?'. Invalid UTF-8 sequences
// become '?' too.
std::string utf8ToCp1250(std::string_view text);

} // namespace trq::cli
