// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/language.h"

#include "config/charset.h"
#include "config/paths.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace trq::config {

namespace fs = std::filesystem;

namespace {

// Finds language files in folders, reads them and hands out their texts in the character set the
// caller asks for. Loading goes from a name to a path, from there to the raw bytes, and then to a
// parsed profile with a flag for its encoding; the text getters convert when that flag differs
// from what they return. Listing and lookup both ignore case, so a listed name can be passed back
// to load its file. Failures to find or open a file end in an object without a name, which stands
// for the built-in English texts.
bool lessIgnoringCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

bool hasIniExtension(const std::string& fileName)
{
    // Asking for more than four characters refuses a file called just ".ini", so the name left
    // after cutting the extension is never empty.
    return fileName.size() > 4 && sameName(std::string_view(fileName).substr(fileName.size() - 4), ".ini");
}

} // namespace

LanguageTexts LanguageTexts::fromText(std::string_view bytes, std::string name)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    bool utf8 = bytes.substr(0, kBom.size()) == kBom;
    if (utf8) {
        // The mark must go before parsing, or its three bytes would stand in front of the first
        // line's text.
        bytes.remove_prefix(kBom.size());
    } else {
        // Editors save UTF-8 without a mark. A file of plain ASCII reads the
        // same either way; one whose other bytes are not all well-formed
        // UTF-8 is the receiver's 8-bit set, as the files have always been.
        const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(),
                                             [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        // In windows-1250 an accented letter is one high byte, usually next to ASCII: C8 followed
        // by "esky" lacks a continuation byte, so the check fails and the file stays 8-bit.
        utf8 = beyondAscii && isValidUtf8(bytes);
    }
    // loaded() looks at the name alone, so an empty name here makes the result count as the
    // built-in English texts.
    return LanguageTexts(Profile::fromText(bytes), std::move(name), utf8);
}

std::optional<std::string> LanguageTexts::text(std::string_view section, std::string_view key) const
{
    std::optional<std::string> t = file_.value(section, key);
    if (t && utf8_)
        return utf8ToCp1250(*t);
    return t;
}

std::optional<std::string> LanguageTexts::utf8Text(std::string_view section, std::string_view key) const
{
    std::optional<std::string> t = file_.value(section, key);
    if (t && !utf8_)
        return cp1250ToUtf8(*t);
    return t;
}

std::string LanguageTexts::caption(std::string_view section, std::string_view key,
                                   std::string_view fallback) const
{
    // Tests whether the key is present, not whether it has text: a key with an empty value returns
    // "" and the English default is not consulted.
    if (auto t = text(section, key))
        return *t;
    if (auto e = englishText(section, key))
        return std::string(*e);
    return std::string(fallback);
}

namespace {

// A language code of two or three letters, then optionally "_" or "-" and
// a country or script of letters and digits.
bool isLocaleCode(std::string_view code)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    std::size_t i = 0;
    while (i < code.size() && letter(code[i]))
        ++i;
    // Counts the leading letters: "pt_BR" stops at 2 and goes on, while "Polish" reaches 6 and is
    // refused.
    if (i < 2 || i > 3)
        return false;
    if (i == code.size())
        return true;
    if (code[i] != '_' && code[i] != '-')
        return false;
    const std::string_view rest = code.substr(i + 1);
    // "pl_" fails on the empty rest, and a second separator, as in "sr_Latn_RS", fails the
    // character test.
    return !rest.empty() && rest.size() <= 8 &&
           std::all_of(rest.begin(), rest.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Language names a file is likely to carry, in the language itself (with
// and without its accents) and in English. UTF-8, as file names are.
struct KnownLanguage {
    std::string_view name;
    std::string_view locale;
};
// Some literals are split because a hex escape swallows following hex digits: in "\x8Cesky" the
// "e" would join the escape. "\x8Dina" needs no split, as "i" is no hex digit.
constexpr KnownLanguage kKnownLanguages[] = {
    {"English", "en"},
    {"Polski", "pl"},
    {"Polish", "pl"},
    {"\xC4\x8C"
     "esky",
     "cs"},
    {"Cesky", "cs"},
    {"\xC4\x8C"
     "e\xC5\xA1tina",
     "cs"},
    {"Cestina", "cs"},
    {"Czech", "cs"},
    {"Slovensky", "sk"},
    {"Sloven\xC4\x8Dina", "sk"},
    {"Slovencina", "sk"},
    {"Slovak", "sk"},
    {"Magyar", "hu"},
    {"Hungarian", "hu"},
    {"Deutsch", "de"},
    {"German", "de"},
};

} // namespace

// An explicit Locale key comes before the name, and a malformed one falls through to the name
// table instead of failing. "pt-BR" is returned as "pt_BR".
std::string languageLocale(const LanguageTexts& language)
{
    if (!language.loaded())
        return "en";
    if (auto key = language.utf8Text("Global", "Locale")) {
        std::string code(trimBlanks(*key));
        if (isLocaleCode(code)) {
            std::replace(code.begin(), code.end(), '-', '_');
            return code;
        }
    }
    for (const KnownLanguage& known : kKnownLanguages)
        if (sameName(known.name, language.name()))
            return std::string(known.locale);
    return {};
}

std::vector<std::string> listLanguages(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code keeps a failed type query from ending the loop, which stops on
        // `ec`.
        std::error_code typeEc;
        if (it->is_directory(typeEc))
            continue;
        std::string fileName = it->path().filename().string();
        if (!hasIniExtension(fileName))
            continue;
        names.push_back(fileName.substr(0, fileName.size() - 4));
    }
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::vector<std::string> listLanguagesIn(const std::vector<fs::path>& folders)
{
    std::vector<std::string> names;
    for (const fs::path& folder : folders) {
        for (std::string& name : listLanguages(folder)) {
            // Earlier folders win: a name already taken keeps its first spelling, matching the
            // folder order in which loadLanguageFrom() searches.
            if (findLanguage(names, name) < 0)
                names.push_back(std::move(name));
        }
    }
    // Each folder's list is sorted, but joined lists are not: "Deutsch", "Polski" followed by
    // "Cesky" needs sorting again.
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

std::vector<std::string> listLanguages()
{
    return listLanguagesIn(languagesFolders());
}

// The name is joined to a folder path, so it must stay a single path component.
bool isValidLanguageName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Where char is signed, bytes above 0x7F are negative and would pass for control
        // characters, refusing names with UTF-8 accents.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

std::optional<fs::path> languageFilePath(const fs::path& folder, std::string_view name)
{
    if (!isValidLanguageName(name))
        return std::nullopt;
    std::error_code ec;
    fs::path exact = folder / (std::string(name) + ".ini");
    if (fs::is_regular_file(exact, ec))
        return exact;
    // Names and extensions are matched without regard to case, as on the
    // system the language files come from ("polski" finds "Polski.INI").
    if (!fs::is_directory(folder, ec))
        return std::nullopt;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        if (!hasIniExtension(fileName))
            continue;
        if (!sameName(std::string_view(fileName).substr(0, fileName.size() - 4), name))
            continue;
        std::error_code typeEc;
        // A directory with a matching name is passed over and the search goes on. If several files
        // differ only in case, the first in directory order is taken.
        if (it->is_regular_file(typeEc))
            return it->path();
    }
    return std::nullopt;
}

LanguageTexts loadLanguage(const fs::path& folder, std::string_view name)
{
    auto file = languageFilePath(folder, name);
    if (!file)
        return LanguageTexts();
    // Binary mode hands the parser the bytes unchanged, line ends included, which the encoding
    // test also relies on.
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return LanguageTexts();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return LanguageTexts();
    // Keeps the name as requested, not as the file spells it: "polski" stays "polski" even when
    // "Polski.INI" was read.
    return LanguageTexts::fromText(bytes.view(), std::string(name));
}

LanguageTexts loadLanguageFrom(const std::vector<fs::path>& folders, std::string_view name)
{
    for (const fs::path& folder : folders) {
        // The first folder that has the file decides; later folders are not tried, even if that
        // file cannot be opened.
        if (languageFilePath(folder, name))
            return loadLanguage(folder, name);
    }
    return LanguageTexts();
}

LanguageTexts loadLanguage(std::string_view name)
{
    return loadLanguageFrom(languagesFolders(), name);
}

int findLanguage(const std::vector<std::string>& languages, std::string_view name)
{
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (sameName(languages[i], name))
            return static_cast<int>(i);
    return -1;
}

std::string stripHotkeyMark(std::string_view caption)
{
    std::string s(caption);
    // Removes one mark at most: "&Polski" becomes "Polski", and "A&&B" becomes "A&B".
    if (auto pos = s.find('&'); pos != std::string::npos)
        s.erase(pos, 1);
    return s;
}

} // namespace trq::config
