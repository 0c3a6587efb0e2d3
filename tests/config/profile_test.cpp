// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/profile.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using trq::config::parseProfileInteger;
using trq::config::Profile;

namespace {

// Checks the reading and editing of profile text in memory. A profile keeps the whole text, looks
// up sections and keys without regard to case, and changes single lines, so comments, odd lines
// and line ends survive. This sample gathers the awkward forms: lines before the first header,
// Port three times under two headers of the same section, blanks around names and values, quotes,
// empty values and a line without an equals sign. Several writing tests parse the resulting text
// afresh, which must give the same answers.
const char* const kSample = "; written by hand\r\n"
                            "stray=before any section\r\n"
                            "[RWopts]\r\n"
                            "  Port = 3 \r\n"
                            "baudrate=1\r\n"
                            "Delay=abc\r\n"
                            "port=5\r\n"
                            "no equals sign here\r\n"
                            "\r\n"
                            "[ Hex ]\r\n"
                            "SID=1\r\n"
                            "TID=-7\r\n"
                            "NID=true\r\n"
                            "ECM=\r\n"
                            "#AVPid=1\r\n"
                            "[Language]\r\n"
                            "Lang=\"  Deutsch \"\r\n"
                            "Quote='x\"\r\n"
                            "Empty=\r\n"
                            "[rwopts]\r\n"
                            "Tuner=0\r\n"
                            "Port=4\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsValuesAsTheWindowsReaderDoes)
{
    Profile p = Profile::fromText(kSample);
    const ReadCase& c = GetParam();
    EXPECT_EQ(p.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"RWopts", "Port", "3"}, // blanks around key and value ignored
                      ReadCase{"rwOPTS", "PORT", "3"}, // names without regard to case; first duplicate wins
                      ReadCase{"RWopts", "BaudRate", "1"},
                      ReadCase{"Hex", "SID", "1"},            // "[ Hex ]" names section Hex
                      ReadCase{"Hex", "ECM", ""},             // present but empty
                      ReadCase{"Hex", "AVPid", std::nullopt}, // commented out
                      ReadCase{"Hex", "#AVPid", std::nullopt},
                      ReadCase{"Language", "Lang", "  Deutsch "}, // one pair of quotes removed, inside kept
                      ReadCase{"Language", "Quote", "'x\""},      // unmatched quotes stay
                      ReadCase{"RWopts", "Tuner", "0"},           // a repeated section adds its keys
                      ReadCase{"RWopts", "no equals sign here", std::nullopt},
                      ReadCase{"Missing", "Port", std::nullopt},
                      ReadCase{"", "stray", std::nullopt})); // lines before any section belong to none

TEST(ProfileReadTyped, IntegersAndBooleansFallBackLikeTheProfileApi)
{
    Profile p = Profile::fromText(kSample);
    EXPECT_EQ(p.readInteger("RWopts", "Port", 9), 3);
    EXPECT_EQ(p.readInteger("RWopts", "Delay", 2), 2); // not a number
    EXPECT_EQ(p.readInteger("RWopts", "Missing", 42), 42);
    EXPECT_EQ(p.readInteger("Hex", "TID", 0), -7);
    EXPECT_TRUE(p.readBool("Hex", "SID", false));
    EXPECT_TRUE(p.readBool("Hex", "TID", false)); // any non-zero integer is on
    EXPECT_TRUE(p.readBool("Hex", "NID", true));  // "true" is no integer: default
    EXPECT_FALSE(p.readBool("Hex", "NID", false));
    EXPECT_TRUE(p.readBool("Hex", "ECM", true)); // empty: default
    // A present but empty value is a value for readString; the default is for a missing key.
    // readBool differs, as ECM shows above.
    EXPECT_EQ(p.readString("Language", "Empty", "dflt"), "");
    EXPECT_EQ(p.readString("Language", "Nothing", "dflt"), "dflt");
}

TEST(ProfileReadTyped, ListsSectionsKeysAndEntriesInFileOrder)
{
    Profile p = Profile::fromText(kSample);
    EXPECT_EQ(p.sections(), (std::vector<std::string>{"RWopts", "Hex", "Language"}));
    // Duplicates are listed once, in their first spelling, but sectionEntries below returns all
    // six lines with an equals sign: Port, baudrate, Delay, port, Tuner, Port.
    EXPECT_EQ(p.keys("rwopts"), (std::vector<std::string>{"Port", "baudrate", "Delay", "Tuner"}));
    auto entries = p.sectionEntries("RWopts");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[3], (Profile::Entry{"port", "5"}));
    EXPECT_EQ(entries[5], (Profile::Entry{"Port", "4"}));
    EXPECT_TRUE(p.hasSection("LANGUAGE"));
    EXPECT_FALSE(p.hasSection("Opts"));
}

struct IntCase {
    const char* text;
    std::optional<int> expected;
};

class ProfileInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInteger, Parses)
{
    EXPECT_EQ(parseProfileInteger(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Decimal numbers must fit a signed 32-bit int. Hexadecimal ones, after 0x, x or $, may fill 32
// bits, so 0xFFFFFFFF becomes -1 and 0x100000000 is refused. Leading spaces are skipped, but a
// trailing space or a leading tab makes the text unreadable.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileInteger,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"115200", 115200}, IntCase{"  12", 12},
                                           IntCase{"+5", 5}, IntCase{"-2147483648", INT32_MIN},
                                           IntCase{"2147483647", INT32_MAX},
                                           IntCase{"2147483648", std::nullopt}, IntCase{"0x1F", 31},
                                           IntCase{"$ff", 255}, IntCase{"x10", 16}, IntCase{"0xFFFFFFFF", -1},
                                           IntCase{"0x100000000", std::nullopt}, IntCase{"", std::nullopt},
                                           IntCase{"-", std::nullopt}, IntCase{"0x", std::nullopt},
                                           IntCase{"12 ", std::nullopt}, IntCase{"1.5", std::nullopt},
                                           IntCase{"abc", std::nullopt}, IntCase{"\t3", std::nullopt}));

TEST(ProfileWrite, ReplacesOnlyTheFirstMatchingLineAndKeepsEverythingElse)
{
    Profile p = Profile::fromText(kSample);
    EXPECT_EQ(p.toText(), kSample); // unchanged text round trips byte for byte
    EXPECT_FALSE(p.modified());

    p.writeInteger("rwopts", "PORT", 2);
    std::string expected = kSample;
    // The line's 11 characters shrink to 9: the text up to the equals sign stays, the new value
    // follows it directly and the blanks around the old value go. The later duplicates port=5 and
    // Port=4 stay as they are.
    expected.replace(expected.find("  Port = 3 "), 11, "  Port =2");
    EXPECT_EQ(p.toText(), expected);
    EXPECT_TRUE(p.modified());
    EXPECT_EQ(p.readInteger("RWopts", "Port", 0), 2);
}

TEST(ProfileWrite, AddsKeysToTheSectionAndNewSectionsAtTheEnd)
{
    // z goes below x=1, above the blank line and the comment that lead to [B]. The last line has
    // no line end and must get one before off=0 can follow. C already exists by then, so off is
    // inserted above it.
    Profile p = Profile::fromText("[A]\nx=1\n\n; about B\n[B]\ny=2");
    p.writeString("a", "z", "3");
    p.writeBool("C", "on", true);
    p.writeBool("B", "off", false);
    EXPECT_EQ(p.toText(), "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\noff=0\n\n[C]\non=1\n");
}

TEST(ProfileWrite, NewFileUsesTheLineEndsOfTheFileOrLf)
{
    Profile empty;
    empty.writeString("S", "k", "v");
    EXPECT_EQ(empty.toText(), "[S]\nk=v\n");

    Profile crlf = Profile::fromText("[S]\r\nk=v\r\n");
    crlf.writeString("T", "k", "w");
    EXPECT_EQ(crlf.toText(), "[S]\r\nk=v\r\n\r\n[T]\r\nk=w\r\n");
}

TEST(ProfileWrite, ValuesReadBackExactly)
{
    // The reader strips outer blanks and one pair of quotes, so padded and quoted values come back
    // whole only if the writer protects them.
    const std::string values[] = {"",         "plain", "  padded  ",         "\"quoted\"",
                                  "'single'", "a=b;c", "\xE4\xF6\xFC bytes", "C:\\sat\\a b.bin"};
    Profile p;
    for (const std::string& v : values) {
        p.writeString("S", "k", v);
        Profile reread = Profile::fromText(p.toText());
        EXPECT_EQ(reread.value("S", "k"), v);
    }
}

TEST(ProfileWrite, LineBreaksInAValueCannotStartNewLines)
{
    Profile p;
    // Each CR or LF turns into one blank, so CR LF leaves two. Written as they are, they would
    // read back as a new [Opts] section that switches warnings off.
    p.writeString("MRU", "MRU1", "/tmp/a\n[Opts]\r\nWarning=0");
    Profile reread = Profile::fromText(p.toText());
    EXPECT_FALSE(reread.hasSection("Opts"));
    EXPECT_EQ(reread.value("MRU", "MRU1"), "/tmp/a [Opts]  Warning=0");
}

TEST(ProfileWrite, DeleteKeyAndEraseSectionRemoveEveryCopy)
{
    Profile p = Profile::fromText(kSample);
    // All three Port lines have to go: removing the first alone would bring the duplicate port=5
    // to light as the new value.
    p.deleteKey("RWopts", "port");
    EXPECT_FALSE(p.hasKey("RWopts", "Port"));
    EXPECT_EQ(p.value("RWopts", "Tuner"), "0");

    p.eraseSection("RWOPTS");
    EXPECT_FALSE(p.hasSection("RWopts"));
    EXPECT_EQ(p.sections(), (std::vector<std::string>{"Hex", "Language"}));
    EXPECT_EQ(p.value("Hex", "SID"), "1");
    EXPECT_NE(p.toText().find("; written by hand\r\nstray=before any section\r\n[ Hex ]"), std::string::npos);
}

TEST(ProfileWrite, ALastLineEndingInALoneCrKeepsItWhenKeysAreAdded)
{
    // A lone CR at the end is part of the value, not a line end. An LF put straight after it would
    // make CR LF, and the value would lose its CR on the next read. The third text has no header,
    // so its line belongs to no section.
    for (const char* text : {"[S]\nA=x\r", "[S]\r\nA=x\r", "A=x\r"}) {
        Profile p = Profile::fromText(text);
        p.writeString("S", "B", "1");
        p.writeString("T", "C", "2");
        const std::string out = p.toText();
        EXPECT_EQ(out.rfind(text, 0), 0u) << "bytes of the untouched lines changed: " << out;
        Profile reread = Profile::fromText(out);
        EXPECT_EQ(reread.toText(), out);
        if (std::string(text).front() == '[')
            EXPECT_EQ(reread.value("S", "A"), "x\r");
        EXPECT_EQ(reread.value("S", "B"), "1");
        EXPECT_EQ(reread.value("T", "C"), "2");
    }
}

TEST(ProfileWrite, ReadsAfterManyWritesMatchAFreshReadOfTheText)
{
    // Keys added to sections in the middle, at the end and in new sections
    // move the lines below them; every read must still find its line.
    Profile p = Profile::fromText(kSample);
    const char* sections[] = {"RWopts", "Hex", "Language", "rwopts", "New", "Other"};
    for (int round = 0; round < 40; ++round) {
        const char* section = sections[round % 6];
        const std::string key = "K" + std::to_string(round % 13);
        p.writeString(section, key, "v" + std::to_string(round));
        // The key is often absent from Hex, and deleting it must then change nothing. Round 31
        // writes K5 into Hex and deletes it at once; round 38 deletes the K12 written in round 25.
        if (round % 7 == 3)
            p.deleteKey("Hex", "K" + std::to_string(round % 13));
        // The fresh parse is the reference: a line position left stale by an insertion or deletion
        // would show as a different answer.
        Profile fresh = Profile::fromText(p.toText());
        for (const char* s : sections) {
            for (int k = 0; k < 13; ++k) {
                const std::string name = "K" + std::to_string(k);
                ASSERT_EQ(p.value(s, name), fresh.value(s, name))
                    << "round " << round << " " << s << "/" << name;
            }
            ASSERT_EQ(p.sectionEntries(s), fresh.sectionEntries(s)) << "round " << round << " " << s;
        }
        ASSERT_EQ(p.value("RWopts", "Port"), fresh.value("RWopts", "Port"));
        ASSERT_EQ(p.sections(), fresh.sections());
    }
    // Round 39 writes to rwopts (39 % 6 = 3) under K0 (39 % 13 = 0) and replaces the v0 of round
    // 0.
    EXPECT_EQ(p.value("RWopts", "K0"), "v39");
}

} // namespace
