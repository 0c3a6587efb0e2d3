// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/bcd.h"

#include <gtest/gtest.h>

namespace trq {
namespace {

// Checks the conversions between numbers, packed BCD fields and the texts that stand for them, in
// both directions. The tests share no state and can run in any order. Input that cannot be
// converted is expected to give an empty optional, except for a single hex digit, where -1 says
// so. A frequency field has eight digits, the last two after the comma, while a symbol rate field
// has its digits followed by one extra 0.
TEST(Bcd, DecimalAndBcdConversions)
{
    const std::pair<std::uint32_t, std::uint32_t> table[] = {
        {0, 0x0}, {9, 0x9}, {10, 0x10}, {10700, 0x10700}, {27500, 0x27500}, {99999999, 0x99999999}};
    for (auto [dec, bcd] : table) {
        EXPECT_EQ(decimalToBcd(dec), bcd) << dec;
        EXPECT_EQ(bcdToDecimal(bcd), dec) << std::hex << bcd;
    }
    EXPECT_EQ(bcdToDecimal(0x1A), std::nullopt);
    EXPECT_EQ(bcdToDecimal(0xF0000000), std::nullopt);
    EXPECT_EQ(byteToBcd(23), 0x23);
    EXPECT_EQ(byteToBcd(7), 0x07);
}

TEST(Bcd, HexTextReadsLikePrefixedNumber)
{
    // Empty text counts as 0 here, unlike in the decimal reader below. The limit is the value and
    // not the length: nine digits pass when they are leading zeros, but 100000000 needs 33 bits.
    EXPECT_EQ(readHexText(""), 0u);
    EXPECT_EQ(readHexText("1F"), 0x1Fu);
    EXPECT_EQ(readHexText("1f"), 0x1Fu);
    EXPECT_EQ(readHexText("10892"), 0x10892u);
    EXPECT_EQ(readHexText("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_EQ(readHexText("000000001"), 1u);
    EXPECT_EQ(readHexText("100000000"), std::nullopt);
    EXPECT_EQ(readHexText("XYZ"), std::nullopt);
    EXPECT_EQ(readHexText("12 "), std::nullopt);
    EXPECT_EQ(readHexText("-1"), std::nullopt);
}

TEST(Bcd, DecimalText)
{
    EXPECT_EQ(readDecimalText("9750"), 9750);
    EXPECT_EQ(readDecimalText("-5"), -5);
    EXPECT_EQ(readDecimalText("+5"), 5);
    EXPECT_EQ(readDecimalText("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 by itself does not fit an int.
    EXPECT_EQ(readDecimalText("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(readDecimalText("2147483648"), std::nullopt);
    EXPECT_EQ(readDecimalText(""), std::nullopt);
    EXPECT_EQ(readDecimalText("-"), std::nullopt);
    EXPECT_EQ(readDecimalText("12a"), std::nullopt);
    EXPECT_EQ(readDecimalText("1 2"), std::nullopt);
}

TEST(Bcd, FieldTexts)
{
    EXPECT_EQ(frequencyFieldText(0x01070000), "10700,00");
    EXPECT_EQ(frequencyFieldText(0x01178250), "11782,50");
    EXPECT_EQ(frequencyFieldText(0x00950225), "09502,25"); // at least 5 digits before the comma
    // The last digit of the field is dropped, and the rest is padded to five digits.
    EXPECT_EQ(symbolRateFieldText(0x275000), "27500");
    EXPECT_EQ(symbolRateFieldText(0x022000), "02200");
    EXPECT_EQ(hex4(0x1F), "001F");
    EXPECT_EQ(hex4(0xABCD), "ABCD");
}

TEST(Bcd, FrequencyTextCompletion)
{
    const std::pair<const char*, const char*> good[] = {
        {"10700", "10700,00"}, {"10700,", "10700,00"}, {"10700,5", "10700,50"}, {"11778,25", "11778,25"}};
    for (auto [in, out] : good)
        EXPECT_EQ(completeFrequencyText(in), std::optional<std::string>(out)) << in;
    // The text needs exactly five digits, then at most a comma and two more digits; a point is not
    // accepted as the separator.
    for (const char* bad : {"1070", "1070,00", "10700.00", "10700,0x", "10700,001", "1a700", ""})
        EXPECT_EQ(completeFrequencyText(bad), std::nullopt) << bad;
}

TEST(Bcd, FieldsFromTexts)
{
    EXPECT_EQ(frequencyFieldFromText("10700,00"), 0x01070000u);
    EXPECT_EQ(frequencyFieldFromText("12345,67"), 0x1234567u);
    EXPECT_EQ(frequencyFieldFromText("1A700,00"), std::nullopt);
    // Nine digits do not fit the eight BCD places of a 32-bit field.
    EXPECT_EQ(frequencyFieldFromText("123456789"), std::nullopt);
    EXPECT_EQ(symbolRateFieldFromText("27500"), 0x275000u);
    EXPECT_EQ(symbolRateFieldFromText("22000"), 0x220000u);
    EXPECT_EQ(symbolRateFieldFromText("99999"), 0x999990u);
    EXPECT_EQ(symbolRateFieldFromText("100000"), std::nullopt); // six digits do not fit beside the appended 0
    EXPECT_EQ(symbolRateFieldFromText("-2750"), std::nullopt);
    EXPECT_EQ(symbolRateFieldFromText(""), std::nullopt);
    EXPECT_EQ(frequencyFieldFromMHz(10700), 0x01070000u);
    EXPECT_EQ(symbolRateFieldFromKsps(27500), 0x275000u);
}

TEST(Bcd, HexDigitsBothWays)
{
    // The characters '/', ':', '@', 'G' and 'g' stand directly beside the valid ranges in ASCII,
    // so a range check that is off by one shows up here.
    const struct {
        char digit;
        int value;
    } digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                  {'g', -1}, {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {' ', -1}};
    for (const auto& d : digits)
        EXPECT_EQ(hexDigitValue(d.digit), d.value) << d.digit;
    const std::uint8_t bytes[] = {0x00, 0x1F, 0xA0, 0xFF};
    EXPECT_EQ(hexText(bytes), "001FA0FF");
    EXPECT_EQ(hexText({}), "");
}

} // namespace
} // namespace trq
