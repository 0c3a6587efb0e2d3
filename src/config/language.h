// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Language files: "Languages/<name>.ini", in the profile form, one section
// per window and one key per control; texts are taken literally. Every key
// has a built-in English default, so the program is complete without any
// language file. A key present with an empty value gives an empty text.

#include "config/profile.h"
#include "config/text_source.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq::config {

// One text that a language file can replace.
struct LanguageKey {
    std::string_view section;
    std::string_view key;
    std::string_view english;
    // The window class and the control whose text the key sets: the control's
    // object name, the window's object name for its own caption, "LV2.n" for
    // column n of the main window's transponder list. Both are empty when the
    // text only feeds a message table (and the derived captions built from it).
    std::string_view window;
    std::string_view target;
    // The caption the window is designed with, where it differs from the
    // English default (the loaded text wins); empty otherwise.
    std::string_view design = {};
};

// The fourteen sections, in the order they are applied.
inline constexpr std::string_view kLanguageSections[] = {"Global", "Dialogs", "ChTpWnd", "Menu",   "TpGrid",
                                                         "Config", "Find",    "Eeprom",  "ChEdit", "Export",
                                                         "Import", "BaseCh",  "Lyngsat", "Compare"};

// Every language key with its English default (278 keys), section by section
// in the order above, keys in their listed order.
std::span<const LanguageKey> languageKeys();
// The keys of one section.
std::vector<LanguageKey> languageKeys(std::string_view section);
// The English default of a key, or none for a key that is not a language key.
std::optional<std::string_view> englishText(std::string_view section, std::string_view key);

// A language file holding every key with its English default, section by
// section (CRLF line ends, as the files are shipped): the template that
// translations start from.
std::string languageTemplate();

// Texts of one loaded language file. An empty object (no file) gives every
// English default.
//
// Language files are UTF-8 or 8-bit text in the receiver's character set
// (windows-1250), like channel names: a file that starts with a UTF-8 byte
// order mark is UTF-8, and so is one that holds bytes above 0x7F which are
// all well-formed UTF-8; any other file is windows-1250. text() and caption() give the receiver's character
// set (what the message tables hold, next to channel names); utf8Text() gives
// UTF-8 (what the window captions show).
class LanguageTexts : public TextSource {
public:
    LanguageTexts() = default;
    explicit LanguageTexts(Profile file, std::string name = {}, bool utf8 = false)
        : file_(std::move(file)), name_(std::move(name)), utf8_(utf8)
    {
    }
    // Parses the bytes of a language file (the text is parsed once).
    static LanguageTexts fromText(std::string_view bytes, std::string name);

    // The language's name ("" for the built-in English texts).
    const std::string& name() const { return name_; }
    // True when a language file was read.
    bool loaded() const { return !name_.empty(); }
    // True when the file is read as UTF-8 (see above).
    bool utf8() const { return utf8_; }

    // The file's text for a section and key, or none when it has none.
    std::optional<std::string> text(std::string_view section, std::string_view key) const override;
    // The same in UTF-8.
    std::optional<std::string> utf8Text(std::string_view section, std::string_view key) const;
    // The file's text, else the key's English default, else `fallback`.
    std::string caption(std::string_view section, std::string_view key, std::string_view fallback = {}) const;

private:
    Profile file_;
    std::string name_;
    bool utf8_ = false;
};

// The locale a language's texts are in, as a code of a language and an
// optional country ("pl", "de", "pt_BR"): the file's Global/Locale key when
// it holds such a code, else the code of a well-known language name (the
// file's name: "Polski" is "pl", "English" "en", "Magyar" "hu"), else "" (not
// known; the built-in English texts give "en"). The program's own library
// texts (standard buttons, file dialogs) follow it.
std::string languageLocale(const LanguageTexts& language);

// Names of the language files ("*.ini", matched without regard to case,
// name without its last four characters) in `folder`, sorted by name without
// regard to case. No folder: an empty list.
std::vector<std::string> listLanguages(const std::filesystem::path& folder);
// The names found in any of `folders` (a name is listed once), sorted the
// same way.
std::vector<std::string> listLanguagesIn(const std::vector<std::filesystem::path>& folders);
// The same for languagesFolders(): the user's and the shipped language files.
std::vector<std::string> listLanguages();

// True when `name` can name a language file: not empty, no path separator,
// no drive colon, not "." or "..", no control character.
bool isValidLanguageName(std::string_view name);

// The file of language `name` in `folder` (name + ".ini"; an exact match
// first, else name and extension matched without regard to case), or none when the name is not valid or no
// such file exists.
std::optional<std::filesystem::path> languageFilePath(const std::filesystem::path& folder,
                                                      std::string_view name);

// Loads language `name` from `folder` (or from the first of `folders`, or of
// languagesFolders(), that has it). An empty or invalid name or a missing
// file gives the English texts.
LanguageTexts loadLanguage(const std::filesystem::path& folder, std::string_view name);
LanguageTexts loadLanguageFrom(const std::vector<std::filesystem::path>& folders, std::string_view name);
LanguageTexts loadLanguage(std::string_view name);

// Index of `name` in `languages` compared without regard to case, or -1.
int findLanguage(const std::vector<std::string>& languages, std::string_view name);

// A menu caption without its first "&" (the hot-key mark), as the language
// menu items are looked up.
std::string stripHotkeyMark(std::string_view caption);

} // namespace trq::config
