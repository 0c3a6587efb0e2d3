// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/charset.h"

#include <array>
#include <cstdint>

namespace trq::config {
namespace {

// Converts text between windows-1250 and UTF-8 through a single table for the codes from 0x80 up.
// Decoding indexes that table and writes the character found as UTF-8 bytes; encoding reads one
// UTF-8 character at a time and searches the same table backwards. The UTF-8 reader also serves
// the well-formedness check, so conversion and check agree on what is ill-formed. No state is kept
// between calls.
constexpr char16_t kUndefined = 0xFFFD;

// Unicode of the codes 0x80-0xFF; the codes below are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Has no four-byte form: its caller passes 16-bit table values, none of them a surrogate, so three
// bytes are enough. U+0160 takes the middle branch and gives C5 A0; U+20AC takes the last and
// gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// One UTF-8 character read from the front of a text.
struct Utf8Step {
    std::size_t length;             // bytes it takes (at least one)
    std::optional<char32_t> scalar; // nothing for an ill-formed sequence
};

// Reads the character at `i`. A lead byte followed by the right number of
// continuation bytes is taken whole (one replacement for an overlong form or
// a surrogate); a stray byte alone; a sequence cut off by the end of the
// text takes the rest of it.
Utf8Step readUtf8(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 1;
    char32_t scalar = 0;
    // C0 and C1 could only start overlong forms of ASCII, and F5 and above would pass U+10FFFF, so
    // none of them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        scalar = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        scalar = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        scalar = lead & 0x07u;
    } else {
        return {1, std::nullopt};
    }
    const std::size_t left = text.size() - i;
    for (std::size_t k = 1; k < length; ++k) {
        if (k == left)
            return {left, std::nullopt};
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Takes the lead byte alone, so the byte that broke the sequence is read again on its own:
        // C4 41 gives '?' and then 'A'.
        if ((next & 0xC0u) != 0x80u)
            return {1, std::nullopt};
        scalar = scalar << 6 | (next & 0x3Fu);
    }
    // The smallest value that needs this length: E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused as one unit of three bytes.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (scalar < least || (scalar >= 0xD800 && scalar <= 0xDFFF) || scalar > 0x10FFFF)
        return {length, std::nullopt};
    return {length, scalar};
}

} // namespace

char16_t cp1250Character(unsigned char code)
{
    return code < 0x80 ? static_cast<char16_t>(code) : kHighHalf[code - 0x80u];
}

std::optional<char> cp1250Code(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    // U+FFFD marks the undefined codes in the table; without this test the search would stop at
    // index 1 and return 0x81.
    if (character == kUndefined)
        return std::nullopt;
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::string cp1250ToUtf8(std::string_view text)
{
    std::string out;
    // Two bytes per code is an estimate; a text with many three-byte characters still grows the
    // string.
    out.reserve(text.size() * 2);
    for (const char c : text)
        appendUtf8(out, cp1250Character(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1250(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = readUtf8(text, i);
        const std::optional<char> code = step.scalar ? cp1250Code(*step.scalar) : std::nullopt;
        out.push_back(code.value_or('?'));
        // The length is at least one and never passes the end of the text, so the loop finishes.
        i += step.length;
    }
    return out;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = readUtf8(text, i);
        if (!step.scalar)
            return false;
        i += step.length;
    }
    return true;
}

} // namespace trq::config
