// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/charset.h"

#include <gtest/gtest.h>

namespace trq::cli {
namespace {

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

} // namespace
} // namespace trq::cli
