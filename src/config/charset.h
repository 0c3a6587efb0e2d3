// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trq::config {

// Channel names and language texts are 8-bit codes of the receiver's
// character set, windows-1250 (Central European). This is the one table of
// that set; the programs convert through it, a code at a time or between
// the set and UTF-8.

// The character of one code. The few codes windows-1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) become U+FFFD.
char16_t cp1250Character(unsigned char code);
// The code of a character, or nothing when the set cannot hold it.
std::optional<char> cp1250Code(char32_t character);

// Every byte converts (see cp1250Character).
std::string cp1250ToUtf8(std::string_view text);

// Characters windows-1250 cannot hold become '?'. Invalid UTF-8 sequences
// become '?' too.
std::string utf8ToCp1250(std::string_view text);

// 'A'-'Z' to 'a'-'z'; every other byte as it is (ini keys and file names
// compare without case this way, whatever the locale).
char lowerAscii(char c);

// True when `text` is well-formed UTF-8: no stray continuation byte, no
// truncated or overlong sequence, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace trq::config
