// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/caption_table.h"
#include "config/language.h"
#include "config/messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

using namespace trq::config;

namespace {

// Checks how a language file's texts reach the captions and hints of the windows: first over the
// target lists and the English defaults, then over files written to a temporary folder, and last
// over the shipped language files. allTexts flattens a table into one map keyed "window.control",
// with "#hint" added for hints, so that two tables can be compared whole. In the fixture tests,
// bytes become a file, the file becomes LanguageTexts, and these fill a CaptionTable, whose texts
// are UTF-8, or a message table, whose texts are windows-1250.
std::map<std::string, std::string> allTexts(const CaptionTable& table)
{
    std::map<std::string, std::string> out;
    for (const CaptionTarget& t : captionTargets())
        out[std::string(t.window) + "." + std::string(t.control) +
            (t.role == CaptionRole::Hint ? "#hint" : "")] = table.text(t.window, t.control, t.role);
    return out;
}

// A target is window, control and role together, so the caption and the hint of one control count
// as two targets.
bool isTarget(const CaptionTarget& t)
{
    for (const CaptionTarget& x : captionTargets())
        if (x.window == t.window && x.control == t.control && x.role == t.role)
            return true;
    return false;
}

TEST(CaptionTable, EveryDerivedTextHasASourceAndNoTargetIsListedTwice)
{
    std::set<std::string> seen;
    for (const CaptionTarget& t : captionTargets()) {
        const std::string name = std::string(t.window) + "." + std::string(t.control) +
                                 (t.role == CaptionRole::Hint ? "#hint" : "");
        // insert() returns false in `second` for a name already in the set. Without this check a
        // double entry would go unnoticed in allTexts, where the later text overwrites the earlier
        // one under the same name.
        EXPECT_TRUE(seen.insert(name).second) << name << " is set by two entries";
    }
    for (const DerivedCaption& d : derivedCaptions()) {
        // An empty source section means the text is taken from another control, which must then be
        // a target itself. Otherwise section and key name a language key, which must have an
        // English text.
        if (d.sourceSection.empty())
            EXPECT_TRUE(isTarget(d.source)) << d.target.window << "." << d.target.control;
        else
            EXPECT_TRUE(englishText(d.sourceSection, d.sourceKey))
                << d.sourceSection << "/" << d.sourceKey << " is no language key";
    }
    CaptionTable table;
    for (const auto& [name, text] : allTexts(table))
        EXPECT_FALSE(text.empty()) << name << " has no English text";
}

TEST(CaptionTable, EnglishDefaultsWinOverTheDesignedCaptions)
{
    CaptionTable table;
    EXPECT_EQ(table.text("TConfigForm", "chWarn"), "Show warnings");
    EXPECT_EQ(table.text("TConfigForm", "chAuto"), "Auto show channels on tp");
    EXPECT_EQ(table.text("TForm1", "mInsert"), "Insert/Add");
    EXPECT_EQ(table.text("TForm1", "pbIns"), "Insert/Add");
    EXPECT_EQ(table.text("TForm1", "bInsert", CaptionRole::Hint), "Insert/Add");
    EXPECT_EQ(table.text("TForm1", "mExpTrq"), "Binary fie TRQ");
    EXPECT_EQ(table.text("TConfigForm", "cfgEcmPid"), "ECM PID"); // no key: as designed
    EXPECT_EQ(table.text("TTpForm", "lFreq"), "Frequency");       // the transponder list's column
    EXPECT_EQ(table.text("TBaseWindow", "BaseWindow"), "Base channel properties");
    EXPECT_EQ(table.text("TBaseWindow", "grBase"), "Base channel properties");
    EXPECT_EQ(table.text("TForm1", "bConfig", CaptionRole::Hint), "Configuration");
    std::size_t designed = 0;
    for (const LanguageKey& k : languageKeys())
        designed += k.design.empty() ? 0 : 1;
    EXPECT_EQ(designed, 8u); // the ninth, rDontCh, is designed with the same text
}

// `dir` has to stay declared before `langs`: members are initialised in that order, and `langs` is
// built from `dir`.
class LanguageLoad : public ::testing::Test {
protected:
    TempFolder dir;
    std::filesystem::path langs = dir / "Languages";
    void SetUp() override { std::filesystem::create_directory(langs); }
    // Takes the language name without ".ini" and writes the bytes as given, so a test controls
    // line ends, byte order mark and encoding.
    LanguageTexts load(const std::string& name, const std::string& bytes)
    {
        writeFile(langs / (name + ".ini"), bytes);
        return loadLanguage(langs, name);
    }
};

TEST_F(LanguageLoad, GlobalChannelsReachesEveryDerivedTargetInOneLoad)
{
    // \xB3 is "ł" in windows-1250. Standing alone it is no UTF-8 sequence, so the file is read as
    // windows-1250 and the captions come out with \xC5\x82.
    LanguageTexts texts = load("Polski", "[Global]\r\nChannels=Kana\xB3y\r\n");
    CaptionTable table;
    table.load(texts);
    const std::string word = "Kana\xC5\x82y"; // UTF-8 in the windows
    EXPECT_EQ(table.text("TForm1", "bChList"), word);
    EXPECT_EQ(table.text("TFExport", "grCh"), word);
    EXPECT_EQ(table.text("TFImport", "lCh"), word);
    EXPECT_EQ(table.text("TFImport", "grCh"), word);
    EXPECT_EQ(table.text("TFLyngsat", "bCh"), word);
    for (const char* window : {"TImpDVB", "TImpPion", "TFLyngsat"})
        EXPECT_EQ(table.text(window, "lCh"), word + ":") << window;
    // The message table and the status bar keep the receiver's character set.
    const MessageTable messages = filledMessageTable(&texts);
    EXPECT_EQ(messages[kMsgChannels], "Kana\xB3y: ");
    EXPECT_EQ(statusPanelTexts(messages)[1], "Kana\xB3y: 0");
    // Everything else stays English.
    EXPECT_EQ(table.text("TForm1", "bTpList"), "Transponders");
    EXPECT_EQ(messages[kMsgTp], "Tp: ");
}

TEST_F(LanguageLoad, MissingKeysFallBackToEnglishAndAnEmptyValueWins)
{
    CaptionTable table;
    // "File=" is present but empty and so blanks the menu caption, while Open is absent from the
    // file and keeps its English text. The one Save key sets both the menu item and the button's
    // hint.
    table.load(load("Part", "[Menu]\nFile=\nSave=Zapisz\n[Config]\nchWarn=\n"));
    EXPECT_EQ(table.text("TForm1", "mFile"), "");
    EXPECT_EQ(table.text("TForm1", "mSave"), "Zapisz");
    EXPECT_EQ(table.text("TForm1", "bSave", CaptionRole::Hint), "Zapisz");
    EXPECT_EQ(table.text("TConfigForm", "chWarn"), "");
    EXPECT_EQ(table.text("TForm1", "mOpen"), "Open");
    EXPECT_EQ(table.text("TConfigForm", "chSave"), "Save invalid base channel params");
}

TEST_F(LanguageLoad, SwitchingBackAndForthLeavesNothingOfTheOtherLanguage)
{
    const CaptionTable english;
    LanguageTexts polish =
        loadLanguage(std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages", "Polski");
    // Has to stop the test here: texts that failed to load fall back to English, and the
    // comparisons below would then pass without any switch of language.
    ASSERT_TRUE(polish.loaded());
    CaptionTable table;
    table.load(polish);
    CaptionTable polishOnly;
    polishOnly.load(polish);
    // Default-constructed texts stand for built-in English. Loading them must overwrite all that
    // Polish had set, hence the comparison with a table that never loaded a language; polishOnly
    // serves the same purpose for the way back.
    table.load(LanguageTexts());
    EXPECT_EQ(allTexts(table), allTexts(english));
    table.load(polish);
    EXPECT_EQ(allTexts(table), allTexts(polishOnly));
}

TEST_F(LanguageLoad, ByteOrderMarkMeansUtf8)
{
    // "Łódź": UTF-8 in the file, windows-1250 in the message table.
    LanguageTexts texts = load("Utf", "\xEF\xBB\xBF[Global]\nChannel=\xC5\x81\xC3\xB3\x64\xC5\xBA\n"
                                      "Tp=\xE6\x97\xA5\n");
    EXPECT_TRUE(texts.utf8());
    CaptionTable table;
    table.load(texts);
    EXPECT_EQ(table.text("TForm1", "ChWindow"), "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    // The "d" is written \x64 because a hex escape takes in all hex digits that follow: \xF3d
    // would be read as one number too large for a char.
    EXPECT_EQ(filledMessageTable(&texts)[kMsgChannel], "\xA3\xF3\x64\x9F");
    EXPECT_EQ(filledMessageTable(&texts)[kMsgTp], "?: "); // no such character in the set
    // Without the mark the same bytes are windows-1250.
    LanguageTexts plain = load("Plain", "[Global]\nChannel=\xA3\xF3\x64\x9F\n");
    // \xA3 cannot begin a UTF-8 sequence, so this file counts as windows-1250, yet it must give
    // the same caption as the marked file above.
    EXPECT_FALSE(plain.utf8());
    table.load(plain);
    EXPECT_EQ(table.text("TForm1", "ChWindow"), "\xC5\x81\xC3\xB3\x64\xC5\xBA");
}

TEST(ShippedLanguages, EnglishEqualsTheBuiltInTextsAndTheTranslationIsComplete)
{
    const std::filesystem::path folder = std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages";
    EXPECT_EQ(readFile(folder / "English.ini"), languageTemplate());

    LanguageTexts polish = loadLanguage(folder, "Polski");
    ASSERT_TRUE(polish.loaded());
    // Matches a percent sign, an optional run of digits and minus signs, and one letter: "%d",
    // "%-5s" or "%04X".
    const std::regex placeholder("%[-0-9]*[a-zA-Z]");
    auto placeholders = [&](const std::string& s) {
        std::vector<std::string> out;
        // A default-constructed iterator marks the end. The matches are copied out as strings, so
        // the result stays valid after the argument, a temporary in one of the calls below, is
        // gone.
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator();
             ++it)
            out.push_back(it->str());
        return out;
    };
    std::size_t translated = 0;
    for (const LanguageKey& k : languageKeys()) {
        const auto text = polish.text(k.section, k.key);
        // Asserted rather than expected, since the lines below dereference the optional.
        ASSERT_TRUE(text) << k.section << "/" << k.key << " is missing";
        EXPECT_FALSE(text->empty()) << k.section << "/" << k.key;
        // The formatter fills the same values in the same order.
        EXPECT_EQ(placeholders(*text), placeholders(std::string(k.english))) << k.section << "/" << k.key;
        translated += *text != k.english ? 1 : 0;
    }
    // A lower bound, not the full number of keys, because a translation may rightly equal the
    // English word.
    EXPECT_GT(translated, 180u);
    const LinkMessageTable link = filledLinkMessageTable(&polish);
    // Fills the two values in order: 0x1A0 appears as four hex digits, "01A0", and 16 as decimal.
    // The result stays in windows-1250, where \xB3\xB9 is "łą" and \xF3 is "ó".
    EXPECT_EQ(formatMessage(link[13], {0x1A0, 16}),
              "B\xB3\xB9\x64 odczytu pod adresem: 01A0 bajt\xF3w: 16. Ponowna pr\xF3\x62\x61.");
}

} // namespace
