#include "config/language.h"
#include "config/messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <set>

using namespace trq::config;

namespace {

TEST(LanguageKeys, TwelveSectionsWithTheirKeyCounts)
{
    const std::pair<const char*, std::size_t> counts[] = {
        {"Global", 9}, {"Dialogs", 13}, {"ChTpWnd", 15}, {"Menu", 63},  {"TpGrid", 9},  {"Config", 18},
        {"Find", 9},   {"Eeprom", 46},  {"ChEdit", 8},   {"Export", 5}, {"Import", 12}, {"BaseCh", 19}};
    std::size_t total = 0;
    for (auto [section, n] : counts) {
        EXPECT_EQ(languageKeys(section).size(), n) << section;
        total += n;
    }
    EXPECT_EQ(languageKeys().size(), total);
    EXPECT_EQ(total, 226u);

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
        writeBytes(langs / "Polski.ini",
                   "[Global]\r\nChannels=Kana\xB3y\r\nSelected=\r\n[Config]\r\nchWarn=Ostrze\xBF"
                   "enia\r\n");
        writeBytes(langs / "deutsch.INI", "[Dialogs]\nQuestion=Frage\n");
        writeBytes(langs / "English.ini", "");
        writeBytes(langs / "readme.txt", "not a language");
        writeBytes(langs / ".ini", "no name");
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
    writeBytes(user / "POLSKI.ini", "[Dialogs]\nQuestion=Pytanie\n");
    writeBytes(user / "Czech.ini", "[Dialogs]\nQuestion=Ot\xE1zka\n");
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
    writeBytes(dir / "evil.ini", "[Dialogs]\nQuestion=pwned\n");
    for (const char* name : {"", "Klingon", "../evil", "..", "Languages/../../evil", "a\\b", "C:x"}) {
        LanguageTexts t = loadLanguage(langs, name);
        EXPECT_FALSE(t.loaded()) << name;
        EXPECT_EQ(t.caption("Dialogs", "Question"), "Question") << name;
        EXPECT_EQ(filledMessageTable(&t), defaultMessageTable()) << name;
    }
    EXPECT_FALSE(languageFilePath(langs, "Old")); // a folder, not a file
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
