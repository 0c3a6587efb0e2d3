// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/language.h"
#include "config/messages.h"

#include <gtest/gtest.h>
#include <map>

using namespace trq::config;

namespace {

// Checks the tables of user-visible texts: how they are filled from a text source, what they fall
// back to and how numbers are put into them. This class is such a source, a map from section and
// key to a text, with nullopt for a missing key. The tests hand it to the fill functions and
// compare the slots; the defaults are also compared with englishText, so the tables and the
// language keys stay in step.
class MapSource : public TextSource {
public:
    std::map<std::pair<std::string, std::string>, std::string> texts;
    std::optional<std::string> text(std::string_view section, std::string_view key) const override
    {
        auto it = texts.find({std::string(section), std::string(key)});
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
};

TEST(MessageTable, EnglishDefaultsWithTheirStoredForms)
{
    const MessageTable& t = defaultMessageTable();
    EXPECT_EQ(t[kMsgSelected], "Selected: ");
    EXPECT_EQ(t[kMsgChannels], "Channels: ");
    EXPECT_EQ(t[kMsgTp], "Tp: ");
    EXPECT_EQ(t[kMsgChannelsOnTp], "Channels on tp");
    EXPECT_EQ(t[kMsgTransponder], "Transponder "); // one trailing space
    EXPECT_EQ(t[kMsgDeleteFromMru], "Do you want delete it from MRU list?");
    EXPECT_EQ(t[kMsgMaxTransponders], "Too many transponders on a list. Some of them won't be saved.");
    for (std::size_t i = 0; i < kMessageEntryCount; ++i)
        EXPECT_FALSE(t[i].empty()) << i;
    // Slots past the last entry exist but hold empty text.
    for (std::size_t i = kMessageEntryCount; i < kMessageTableSize; ++i)
        EXPECT_TRUE(t[i].empty()) << i;
    // A panel text is a table text with 0 appended, so the space at the end of "Channels: " is
    // what separates the two.
    EXPECT_EQ(statusPanelTexts(t), (std::array<std::string, 3>{"Selected: 0", "Channels: 0", "Tp: 0"}));
}

TEST(MessageTable, EveryEntryIsALanguageKeyWithTheSameDefault)
{
    for (const MessageEntry& e : messageEntries())
        EXPECT_EQ(englishText(e.section, e.key), e.english) << e.section << "/" << e.key;
}

TEST(MessageTable, SourceTextsWinEvenWhenEmptyAndKeepTheSuffix)
{
    MapSource source;
    // The source gives the bare word and the table adds the entry's suffix, so Kanaly becomes
    // "Kanaly: ".
    source.texts[{"Global", "Channels"}] = "Kanaly";
    source.texts[{"Global", "Transponder"}] = "Transponder";
    source.texts[{"Dialogs", "WrongV"}] = "";
    MessageTable t;
    // Stale text put in beforehand shows that filling also clears slots without an entry, such as
    // 31.
    t.fill("stale");
    fillMessageTable(t, &source);
    EXPECT_EQ(t[kMsgChannels], "Kanaly: ");
    EXPECT_EQ(t[kMsgTransponder], "Transponder ");
    EXPECT_EQ(t[kMsgWrongValue], "");
    EXPECT_EQ(t[kMsgQuestion], "Question"); // missing key: default
    EXPECT_EQ(t[31], "");
    EXPECT_EQ(statusPanelTexts(t)[1], "Kanaly: 0");
}

TEST(LinkMessageTable, DefaultsAndTranslations)
{
    MapSource source;
    source.texts[{"Eeprom", "Connected"}] = "Verbunden.";
    // The same key in another section must not be taken for the link table's text.
    source.texts[{"Global", "Connected"}] = "wrong section";
    LinkMessageTable t = filledLinkMessageTable(&source);
    EXPECT_EQ(t[0], "Turn off receiver by unplugging from main power.");
    EXPECT_EQ(t[3], "Verbunden.");
    EXPECT_EQ(t[14], t[30]); // same text, separate keys
    EXPECT_EQ(t[37], "EEPROM different at address %4X !!!");
    EXPECT_EQ(t[38], "");
    EXPECT_EQ(t[39], "");
    for (const LinkMessageEntry& e : linkMessageEntries())
        EXPECT_EQ(englishText(kLinkMessageSection, e.key), e.english) << e.key;
}

struct FormatCase {
    const char* pattern;
    std::initializer_list<long long> values;
    const char* expected;
};

TEST(FormatMessage, FillsIntegerPlaceholdersOnly)
{
    // Values go to the placeholders from left to right. A width counts the sign, so %05d turns -42
    // into -0042, and %u shows -1 as a 32-bit number, 4294967295. With one value for "%d %d" the
    // second placeholder stays as text.
    const FormatCase cases[] = {
        {"Loader length: %d bytes", {1234}, "Loader length: 1234 bytes"},
        {"Reading error at address: %04X bytes: %d. Trying again.",
         {0x1A, 5},
         "Reading error at address: 001A bytes: 5. Trying again."},
        {"EEPROM different at address %4X !!!", {0x7F}, "EEPROM different at address   7F !!!"},
        {"%x|%-4d|%05d|%u", {255, 7, -42, -1}, "ff|7   |-0042|4294967295"},
        {"100%% %s %n %d", {}, "100% %s %n %d"}, // unknown or unfilled: kept as text
        {"%d %d", {1}, "1 %d"},
        {"trailing %", {1}, "trailing %"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatMessage(c.pattern, c.values), c.expected) << c.pattern;
}

} // namespace
