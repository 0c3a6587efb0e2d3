// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trq {

// BCD number fields hold one decimal digit per nibble, so the field printed in
// hexadecimal reads as the decimal number. Texts typed by the user are turned
// into such fields by reading their decimal digits as hexadecimal.

// The value of a hexadecimal digit (either case), or -1.
int hexDigitValue(char c);

// Bytes as upper-case hexadecimal digits, two a byte: {0x1F, 0xA0} -> "1FA0".
std::string hexText(std::span<const std::uint8_t> bytes);

// Reads `text` the way the editor reads hexadecimal input: as the number
// "0x0" followed by the text. An empty text is 0; any character that is not a
// hexadecimal digit, or a value wider than 32 bits, gives nullopt.
std::optional<std::uint32_t> readHexText(std::string_view text);

// Reads a decimal integer: an optional sign followed by at least one digit,
// within the signed 32-bit range; anything else gives nullopt.
std::optional<std::int32_t> readDecimalText(std::string_view text);

// Decimal value -> BCD (10700 -> 0x10700). Digits beyond the eighth are dropped.
std::uint32_t decimalToBcd(std::uint32_t value);

// BCD -> decimal value (0x10700 -> 10700); nullopt when a nibble is above 9.
std::optional<std::uint32_t> bcdToDecimal(std::uint32_t bcd);

// Two-digit BCD byte for 0-99 (23 -> 0x23).
std::uint8_t byteToBcd(unsigned value);

// Transponder frequency field (8 BCD digits, units of 10 kHz) shown as
// at least 5 hex digits, ",", 2 hex digits (list and editor form):
// 0x01070000 -> "10700,00", 0x00950000 -> "09500,00".
std::string frequencyFieldText(std::uint32_t field);

// Transponder symbol-rate field (6 BCD digits, units of 100 symbol/s) shown
// as the field shifted right by 4 bits, at least 5 hex digits: 0x275000 -> "27500".
std::string symbolRateFieldText(std::uint32_t field);

// Checks a frequency text of the transponder editor: 5 to 8 characters,
// characters 1-5 decimal digits, then a comma, then decimal digits. A valid
// shorter text is completed to 8 characters ("10700" -> "10700,00",
// "10700," -> "10700,00", "10700,5" -> "10700,50"); nullopt when invalid.
std::optional<std::string> completeFrequencyText(std::string_view text);

// Frequency text "10700,00" (comma removed, read as hexadecimal) -> 0x01070000.
// nullopt when the text (without its comma) is not plain decimal digits or
// would not fit 8 digits.
std::optional<std::uint32_t> frequencyFieldFromText(std::string_view text);

// Symbol-rate text read as hexadecimal and shifted left by 4 bits: "27500" ->
// 0x275000. nullopt unless the text is plain decimal digits whose value fits
// five digits (the field holds 6 BCD digits, the last being the appended 0).
std::optional<std::uint32_t> symbolRateFieldFromText(std::string_view text);

// Frequency in whole MHz -> frequency field (digits read as hex, shifted left
// by 8 bits): 10700 -> 0x01070000.
std::uint32_t frequencyFieldFromMHz(std::uint32_t mhz);

// Symbol rate in ksymbol/s -> symbol-rate field: 27500 -> 0x275000.
std::uint32_t symbolRateFieldFromKsps(std::uint32_t ksps);

// A 16-bit value as exactly 4 upper-case hexadecimal digits ("001F").
std::string hex4(std::uint16_t value);

} // namespace trq
