// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/charset.h"

#include <cctype>
#include <gtest/gtest.h>

namespace trq::config {
namespace {

// Checks the conversions between windows-1250 and UTF-8 in both directions, by fixed examples, by
// a round trip over all 256 byte values, and by a table of well-formed and ill-formed UTF-8. What
// cannot be converted is replaced, not dropped: U+FFFD on the way to UTF-8, "?" on the way back.
TEST(Charset, Windows1250ToUtf8)
{
    EXPECT_EQ(cp1250ToUtf8("TVP"), "TVP");
    EXPECT_EQ(cp1250ToUtf8("\xA3\xF3\x64\x9F"), "\xC5\x81\xC3\xB3\x64\xC5\xBA"); // "Łódź"
    EXPECT_EQ(cp1250ToUtf8("\x8A\x80"), "\xC5\xA0\xE2\x82\xAC");                 // "Š€"
    EXPECT_EQ(cp1250ToUtf8(std::string("a\x81z")), "a\xEF\xBF\xBDz");            // undefined code
}

TEST(Charset, Utf8ToWindows1250ReplacesWhatItCannotHold)
{
    EXPECT_EQ(utf8ToCp1250("\xC5\x81\xC3\xB3\x64\xC5\xBA"), "\xA3\xF3\x64\x9F");
    EXPECT_EQ(utf8ToCp1250("a\xE6\x97\xA5z"), "a?z"); // a CJK character
    EXPECT_EQ(utf8ToCp1250("a\xFFz"), "a?z");         // not UTF-8
    EXPECT_EQ(utf8ToCp1250("ab\xC5"), "ab?");         // cut sequence at the end
}

// The five byte values to which windows-1250 assigns no character; the loop below expects a
// replacement for them instead of a round trip.
constexpr std::string_view kUndefinedCodes = "\x81\x83\x88\x90\x98";

TEST(Charset, EveryDefinedCodeComesBackByteForByte)
{
    for (int value = 0; value < 256; ++value) {
        // Built with a length of 1 so that value 0 gives a string holding one NUL byte, not an
        // empty one.
        const std::string code(1, static_cast<char>(value));
        SCOPED_TRACE(value);
        if (kUndefinedCodes.find(code[0]) != std::string_view::npos) {
            EXPECT_EQ(cp1250ToUtf8(code), "\xEF\xBF\xBD");
            // The single-character functions must agree with the string ones: the character given
            // for an undefined code has no way back to a code.
            EXPECT_EQ(cp1250Code(cp1250Character(static_cast<unsigned char>(value))), std::nullopt);
            continue;
        }
        EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(code)), code);
        EXPECT_EQ(cp1250Code(cp1250Character(static_cast<unsigned char>(value))), code[0]);
    }
}

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::string cp1250; // what utf8ToCp1250 makes of it
    // Independent of the "?" in the result: a four-byte character is valid UTF-8 and still becomes
    // "?", as windows-1250 has no code for it.
    bool valid;
};

class CharsetUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CharsetUtf8, OneReplacementPerIllFormedSequence)
{
    EXPECT_EQ(utf8ToCp1250(GetParam().utf8), GetParam().cp1250);
    EXPECT_EQ(isValidUtf8(GetParam().utf8), GetParam().valid);
}

// The number of "?" matters. \xE0\x80\xAF gives one for three bytes, but \xC0\xAF gives two.
// \xE6\x97 gives two before a "z", which is kept, and one at the end of the text.
INSTANTIATE_TEST_SUITE_P(Cases, CharsetUtf8,
                         ::testing::Values(Utf8Case{"ascii", "TVP 1", "TVP 1", true},
                                           Utf8Case{"polish",
                                                    "\xC5\x81\xC3\xB3"
                                                    "d\xC5\xBA",
                                                    "\xA3\xF3\x64\x9F", true},
                                           Utf8Case{"four bytes", "a\xF0\x9F\x93\xBAz", "a?z", true},
                                           Utf8Case{"replacement character", "\xEF\xBF\xBD", "?", true},
                                           Utf8Case{"overlong slash", "a\xC0\xAFz", "a??z", false},
                                           Utf8Case{"overlong three bytes", "a\xE0\x80\xAFz", "a?z", false},
                                           Utf8Case{"surrogate", "a\xED\xA0\x80z", "a?z", false},
                                           Utf8Case{"above U+10FFFF", "a\xF4\x90\x80\x80z", "a?z", false},
                                           Utf8Case{"stray continuation", "a\x80z", "a?z", false},
                                           Utf8Case{"lead without continuation", "a\xE6\x97z", "a??z", false},
                                           Utf8Case{"cut at the end", "ab\xE6\x97", "ab?", false}),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique: "above U+10FFFF" becomes "above_U_10FFFF", so
                             // two cases must not differ in punctuation alone.
                             std::string name = info.param.what;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
} // namespace trq::config
