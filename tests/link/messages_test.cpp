// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/messages.h"

#include <gtest/gtest.h>

namespace trq::link {
namespace {

// `text` and `linkMessageKey` treat an id with no entry differently. Id 38 gives an empty text but
// makes the key lookup throw.
TEST(LinkMessages, DefaultsAndKeys)
{
    const LinkMessages m;
    EXPECT_EQ(linkMessageKey(0), "EEtext1");
    EXPECT_EQ(m.text(kVerifyErr), "EEPROM different at address %4X !!!");
    EXPECT_EQ(linkMessageKey(kVerifyErr), "VerifyErr");
    EXPECT_EQ(linkMessageKey(kVerifytart), "Verifytart");
    // Two keys share one English text.
    EXPECT_EQ(m.text(kReadErr2), m.text(kReadErr3));
    EXPECT_EQ(m.text(38), "");
    EXPECT_THROW(linkMessageKey(38), std::out_of_range);
}

struct FormatCase {
    const char* format;
    // An initializer_list does not own its values. They live as long as the `cases` array here, so
    // a FormatCase copied out of it must not outlive it.
    std::initializer_list<long long> args;
    const char* expected;
};

TEST(LinkMessages, FormatFillsOnlyKnownConversions)
{
    const FormatCase cases[] = {
        {"Reading error at address: %04X bytes: %d. Trying again.",
         {0x300, 120},
         "Reading error at address: 0300 bytes: 120. Trying again."},
        {"EEPROM different at address %4X !!!", {0}, "EEPROM different at address    0 !!!"},
        {"EEPROM different at address %4X !!!", {0x7FFF}, "EEPROM different at address 7FFF !!!"},
        {"Loader length: %d bytes", {0}, "Loader length: 0 bytes"},
        {"%x%%", {255}, "ff%"},
        // A translated text with conversions it was not given stays harmless.
        {"%s %n %d %d", {5}, "%s %n 5 %d"},
        {"100%", {}, "100%"},
    };
    // Conversions that are not filled use up no argument: in "%s %n %d %d" with {5}, the 5 goes to
    // the first %d and the second stays as text.
    for (const auto& c : cases)
        EXPECT_EQ(formatMessage(c.format, c.args), c.expected) << c.format;
}

} // namespace
} // namespace trq::link
