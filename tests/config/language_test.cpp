// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/charset.h"
#include "config/language.h"
#include "config/messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <set>

using namespace trq::config;

namespace {

TEST(LanguageKeys, FourteenSectionsWithTheirKeyCounts)
{
    const std::pair<const char*, std::size_t> counts[] = {
        {"Global", 10}, {"Dialogs", 14}, {"ChTpWnd", 15}, {"Menu", 64},   {"TpGrid", 9},
        {"Config", 21}, {"Find", 9},     {"Eeprom", 67},  {"ChEdit", 8},  {"Export", 5},
        {"Import", 13}, {"BaseCh", 19},  {"Lyngsat", 7},  {"Compare", 17}};
    std::size_t total = 0;
    for (auto [section, n] : counts) {
        EXPECT_EQ(languageKeys(section).size(), n) << section;
        total += n;
    }
    EXPECT_EQ(languageKeys().size(), total);
    EXPECT_EQ(total, 278u);

    std::set<std::pair<std::string, std::string>> seen;
    for (const LanguageKey& k : languageKeys())
        EXPECT_TRUE(seen.insert({std::string(k.section), std::string(k.key)}).second)
            << k.section << "/" << k.key;
}

TEST(LanguageKeys, DefaultsAndTargetsThatDifferFromTheKeyName)
{
    EXPECT_EQ(englishText("Config", "chWarn"), "Show warnings");
    EXPECT_EQ(englishText("Menu", "ExpTrq"), "Binary fie TRQ"); // spelt so
    EXPECT_EQ(englishText("Menu", "Insert"), "Insert/Add");
    EXPECT_EQ(englishText("config", "CHWARN"), "Show warnings");
    EXPECT_FALSE(englishText("Config", "cfgEcmPid")); // no key: keeps "ECM PID"

    auto target = [](std::string_view s, std::string_view k) {
        for (const LanguageKey& key : languageKeys(s))
            if (key.key == k)
                return std::string(key.window) + "." + std::string(key.target);
        return std::string("?");
    };
    EXPECT_EQ(target("Menu", "New"), "TForm1.mNew");
    EXPECT_EQ(target("Menu", "SwapDi"), "TForm1.mSwap");
    EXPECT_EQ(target("Menu", "Pin"), "TForm1.pPin");
    EXPECT_EQ(target("Menu", "Position"), ".");
    EXPECT_EQ(target("ChTpWnd", "lLocked"), "TForm1.lLock");
    EXPECT_EQ(target("TpGrid", "Sat"), "TForm1.LV2.7");
    EXPECT_EQ(target("Find", "grOptions"), "TFindForm.OptionsGroup");
    EXPECT_EQ(target("Eeprom", "bClear"), "TEEForm.pClear");
    EXPECT_EQ(target("Eeprom", "RW"), "TEEForm.EEForm");
    EXPECT_EQ(target("Import", "lChecked"), "TImpDVB.lCheck");
    EXPECT_EQ(target("Import", "rNon"), "TFImport.rNone");
    EXPECT_EQ(target("BaseCh", "eLine"), "TBaseWindow.lLine");
    EXPECT_EQ(target("Global", "bApply"), "TFLyngEdit.bApply");
}

class LanguageFolder : public ::testing::Test {
protected:
    TempFolder dir;
    std::filesystem::path langs = dir / "Languages";
    void SetUp() override
    {
        std::filesystem::create_directory(langs);
        writeFile(langs / "Polski.ini",
                  "[Global]\r\nChannels=Kana\xB3y\r\nSelected=\r\n[Config]\r\nchWarn=Ostrze\xBF"
                  "enia\r\n");
        writeFile(langs / "deutsch.INI", "[Dialogs]\nQuestion=Frage\n");
        writeFile(langs / "English.ini", "");
        writeFile(langs / "readme.txt", "not a language");
        writeFile(langs / ".ini", "no name");
        std::filesystem::create_directory(langs / "Old.ini");
    }
};

TEST_F(LanguageFolder, ListsIniFilesByNameIgnoringCase)
{
    EXPECT_EQ(listLanguages(langs), (std::vector<std::string>{"deutsch", "English", "Polski"}));
    EXPECT_TRUE(listLanguages(dir / "missing").empty());
}

TEST_F(LanguageFolder, LoadsTextsAndFallsBackToEnglish)
{
    LanguageTexts pl = loadLanguage(langs, "Polski");
    EXPECT_TRUE(pl.loaded());
    EXPECT_EQ(pl.caption("Global", "Channels"), "Kana\xB3y");
    EXPECT_EQ(pl.caption("Global", "Selected"), ""); // present and empty wins
    EXPECT_EQ(pl.caption("config", "chwarn"), "Ostrze\xBF"
                                              "enia");
    EXPECT_EQ(pl.caption("Config", "chSave"), "Save invalid base channel params");
    EXPECT_EQ(pl.caption("Config", "cfgAVpid", "AV PID"), "AV PID");

    MessageTable t = filledMessageTable(&pl);
    EXPECT_EQ(t[kMsgChannels], "Kana\xB3y: ");
    EXPECT_EQ(t[kMsgSelected], ": ");
    EXPECT_EQ(statusPanelTexts(t)[1], "Kana\xB3y: 0");

    LanguageTexts de = loadLanguage(langs, "Deutsch"); // finds deutsch.INI
    EXPECT_EQ(filledMessageTable(&de)[kMsgQuestion], "Frage");
}

// The user's own language files and the shipped ones are offered together;
// a file of the user's wins over a shipped one of the same name.
TEST_F(LanguageFolder, UsersAndShippedFoldersAreMerged)
{
    const auto user = dir / "user";
    std::filesystem::create_directory(user);
    writeFile(user / "POLSKI.ini", "[Dialogs]\nQuestion=Pytanie\n");
    writeFile(user / "Czech.ini", "[Dialogs]\nQuestion=Ot\xE1zka\n");
    const std::vector<std::filesystem::path> folders{user, langs};
    EXPECT_EQ(listLanguagesIn(folders), (std::vector<std::string>{"Czech", "deutsch", "English", "POLSKI"}));
    const LanguageTexts pl = loadLanguageFrom(folders, "Polski"); // the user's POLSKI.ini
    EXPECT_EQ(filledMessageTable(&pl)[kMsgQuestion], "Pytanie");
    const LanguageTexts de = loadLanguageFrom(folders, "deutsch"); // the shipped one
    EXPECT_EQ(filledMessageTable(&de)[kMsgQuestion], "Frage");
    EXPECT_FALSE(loadLanguageFrom(folders, "Klingon").loaded());
    EXPECT_FALSE(loadLanguageFrom({}, "Polski").loaded());
}

TEST_F(LanguageFolder, EmptyMissingOrUnsafeNamesGiveEnglish)
{
    writeFile(dir / "evil.ini", "[Dialogs]\nQuestion=pwned\n");
    for (const char* name : {"", "Klingon", "../evil", "..", "Languages/../../evil", "a\\b", "C:x"}) {
        LanguageTexts t = loadLanguage(langs, name);
        EXPECT_FALSE(t.loaded()) << name;
        EXPECT_EQ(t.caption("Dialogs", "Question"), "Question") << name;
        EXPECT_EQ(filledMessageTable(&t), defaultMessageTable()) << name;
    }
    EXPECT_FALSE(languageFilePath(langs, "Old")); // a folder, not a file
}

// How a language file's bytes are read: a byte order mark, or bytes above
// 0x7F that are all well-formed UTF-8, mean UTF-8; anything else is the
// receiver's windows-1250. Every case shows "Kanał" (or its nearest) on the
// channel panel.
TEST(LanguageEncoding, Utf8WithOrWithoutMarkElseWindows1250)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool utf8;
        std::string caption; // UTF-8, as the windows show it
        std::string stored;  // windows-1250, as the message table holds it
    };
    const Case cases[] = {
        {"UTF-8 without a mark", "[Global]\r\nChannel=Kana\xC5\x82\r\n", true, "Kana\xC5\x82", "Kana\xB3"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF[Global]\nChannel=Kana\xC5\x82\n", true, "Kana\xC5\x82",
         "Kana\xB3"},
        {"windows-1250", "[Global]\r\nChannel=Kana\xB3\r\n", false, "Kana\xC5\x82", "Kana\xB3"},
        // "ł" and "ć" in windows-1250 never make a UTF-8 sequence.
        {"windows-1250, no sequence at all",
         "[Global]\nChannel=Kana\xB3\n[Dialogs]\nSaveChange=Zapisa\xE6?\n", false, "Kana\xC5\x82",
         "Kana\xB3"},
        // One line in windows-1250 makes the whole file windows-1250, even
        // though another line is well-formed UTF-8.
        {"UTF-8 and one windows-1250 line", "[Global]\nChannel=Kana\xB3\nTp=\xC5\x82\n", false,
         "Kana\xC5\x82", "Kana\xB3"},
        // A lead byte cut off by the end of the file is no UTF-8.
        {"truncated sequence", "[Global]\nChannel=Kana\xC5", false, "Kana\xC4\xB9", "Kana\xC5"},
        {"plain ASCII", "[Global]\nChannel=Kanal\n", false, "Kanal", "Kanal"},
    };
    for (const Case& c : cases) {
        const LanguageTexts texts = LanguageTexts::fromText(c.bytes, "Test");
        EXPECT_EQ(texts.utf8(), c.utf8) << c.what;
        EXPECT_EQ(texts.utf8Text("Global", "Channel"), c.caption) << c.what;
        EXPECT_EQ(texts.caption("Global", "Channel"), c.stored) << c.what;
    }
}

TEST(LanguageEncoding, WellFormedUtf8)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", true}, // Łódź
        {"\xE6\x97\xA5", true},                 // three bytes
        {"\xF0\x9F\x93\xA1", true},             // four bytes
        {"\xEF\xBF\xBF", true},                 // U+FFFF
        {"\xF4\x8F\xBF\xBF", true},             // U+10FFFF, the last
        {"\xB3", false},                        // a continuation byte alone
        {"\xC5", false},                        // cut off
        {"\xE6\x97", false},                    // cut off
        {"\xC0\xAF", false},                    // overlong "/"
        {"\xE0\x80\xAF", false},                // overlong
        {"\xF0\x80\x80\xAF", false},            // overlong
        {"\xED\xA0\x80", false},                // a surrogate
        {"\xF4\x90\x80\x80", false},            // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xC5 ", false}, // lead without its continuation
        {"\xFF", false},
    };
    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ(isValidUtf8(bytes), valid) << testing::PrintToString(bytes);
}

// The locale of a language, which picks the library's own translation: the
// file's Locale key, else the language's well-known name.
TEST(LanguageLocale, KeyFirstThenTheName)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string locale;
    };
    const Case cases[] = {
        {"Polski", "[Global]\nChannel=Kana\xB3\n", "pl"},
        {"polski", "", "pl"},
        {"English", "[Global]\nLocale=\n", "en"},
        {"Magyar", "", "hu"},
        {"\xC4\x8C"
         "e\xC5\xA1tina",
         "", "cs"},
        {"Cesky", "", "cs"},
        {"Slovensky", "", "sk"},
        {"Deutsch", "", "de"},
        {"Mine", "[Global]\r\nLocale=de\r\n", "de"},
        {"Mine", "[Global]\nLocale= pt-BR \n", "pt_BR"},
        {"Polski", "[Global]\nLocale=cs\n", "cs"},          // the key wins over the name
        {"Polski", "[Global]\nLocale=../../x\n", "pl"},     // no locale code: the name
        {"Polski", "[Global]\nLocale=polish lang\n", "pl"}, // no locale code: the name
        {"Klingon", "", ""},                                // not known
        {"Klingon", "[Global]\nLocale=x\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageLocale(LanguageTexts::fromText(c.bytes, c.name)), c.locale)
            << c.name << ": " << c.bytes;
    EXPECT_EQ(languageLocale(LanguageTexts()), "en"); // the built-in texts
    const std::filesystem::path shipped = std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages";
    EXPECT_EQ(languageLocale(loadLanguage(shipped, "Polski")), "pl");
    EXPECT_EQ(languageLocale(loadLanguage(shipped, "English")), "en");
}

TEST(LanguageHelpers, FindIgnoringCaseAndStripHotkeyMark)
{
    std::vector<std::string> langs = {"English", "Polski"};
    EXPECT_EQ(findLanguage(langs, "polski"), 1);
    EXPECT_EQ(findLanguage(langs, "ENGLISH"), 0);
    EXPECT_EQ(findLanguage(langs, "Pol"), -1);
    EXPECT_EQ(findLanguage(langs, ""), -1);
    EXPECT_EQ(stripHotkeyMark("&Polski"), "Polski");
    EXPECT_EQ(stripHotkeyMark("Po&l&ski"), "Pol&ski");
    EXPECT_EQ(stripHotkeyMark("English"), "English");
}

} // namespace
