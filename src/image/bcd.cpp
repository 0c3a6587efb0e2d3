// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/bcd.h"

#include <cstdio>

namespace trq {

namespace {

// Converts between displayed or typed digits, plain integers and fields that keep one decimal
// digit per nibble. The field readers check the characters with allDigits, then let readHexText
// put each digit in its own nibble, so the text 27500 becomes 0x27500 without decimal arithmetic.
// Integer input gets the same layout by repeated division in decimalToBcd. Rejected text comes
// back as nullopt, and no function keeps state between calls.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True for an empty text, so callers that need at least one digit must test for that themselves.
bool allDigits(std::string_view s)
{
    for (char c : s)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace

int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string hexText(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 0x0F]);
    }
    return text;
}

std::optional<std::uint32_t> readHexText(std::string_view text)
{
    std::uint64_t v = 0;
    for (char c : text) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        // The range test after each digit keeps v within 32 bits before the next shift, so the
        // 64-bit value cannot overflow however long the text is. Leading zeros do no harm.
        v = v << 4 | static_cast<std::uint64_t>(d);
        if (v > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

std::optional<std::int32_t> readDecimalText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A lone sign has become an empty text by now and fails here, as does a second sign.
    if (text.empty() || !allDigits(text))
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        // Lets the magnitude 2147483648 through because -2147483648 is valid; the same magnitude
        // without a minus is refused once the sign has been applied.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::uint32_t decimalToBcd(std::uint32_t value)
{
    std::uint32_t out = 0;
    // Takes the lowest digit first: 10700 puts 7 at shift 8 and 1 at shift 16, giving 0x10700.
    for (int shift = 0; shift < 32 && value != 0; shift += 4) {
        out |= (value % 10) << shift;
        value /= 10;
    }
    return out;
}

std::optional<std::uint32_t> bcdToDecimal(std::uint32_t bcd)
{
    std::uint32_t out = 0;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const std::uint32_t d = (bcd >> shift) & 0xF;
        if (d > 9)
            return std::nullopt;
        out = out * 10 + d;
    }
    return out;
}

std::uint8_t byteToBcd(unsigned value)
{
    // The remainder on the tens drops any hundreds, so 123 gives 0x23.
    return static_cast<std::uint8_t>(((value / 10) % 10) << 4 | (value % 10));
}

std::string frequencyFieldText(std::uint32_t field)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%05X,%02X", static_cast<unsigned>(field >> 8),
                  static_cast<unsigned>(field & 0xFF));
    return buf;
}

std::string symbolRateFieldText(std::uint32_t field)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%05X", static_cast<unsigned>(field >> 4));
    return buf;
}

std::optional<std::string> completeFrequencyText(std::string_view text)
{
    if (text.size() < 5 || text.size() > 8 || !allDigits(text.substr(0, 5)))
        return std::nullopt;
    if (text.size() >= 6 && text[5] != ',')
        return std::nullopt;
    if (text.size() >= 7 && !allDigits(text.substr(6)))
        return std::nullopt;
    std::string out(text);
    if (out.size() == 5)
        out += ",00";
    else if (out.size() == 6)
        out += "00";
    else if (out.size() == 7)
        out += "0";
    return out;
}

// Expects the form completed by completeFrequencyText: a bare "10700" is accepted too, but gives
// 0x00010700 instead of 0x01070000.
std::optional<std::uint32_t> frequencyFieldFromText(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    if (digits.empty() || digits.size() > 8 || !allDigits(digits))
        return std::nullopt;
    return readHexText(digits);
}

std::optional<std::uint32_t> symbolRateFieldFromText(std::string_view text)
{
    if (text.empty() || !allDigits(text))
        return std::nullopt;
    const auto v = readHexText(text);
    // The limit is on the value, not the length, so "0027500" passes while "100000" fails.
    if (!v || *v > 0xFFFFF)
        return std::nullopt;
    return *v << 4;
}

std::uint32_t frequencyFieldFromMHz(std::uint32_t mhz)
{
    // The shift leaves room for six digits; a seventh is lost at the top, so 1234567 gives
    // 0x23456700.
    return decimalToBcd(mhz) << 8;
}

std::uint32_t symbolRateFieldFromKsps(std::uint32_t ksps)
{
    return decimalToBcd(ksps) << 4;
}

std::string hex4(std::uint16_t value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(value));
    return buf;
}

} // namespace trq
