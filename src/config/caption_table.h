// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every visible text of the program's windows in one table: the captions of
// menus, menu items, buttons, labels, group boxes and windows, and the hints
// of tool buttons. A text is addressed by the window's class name and the
// control's object name (the window's own caption by the window's object
// name; column n of the main window's transponder list by "LV2.n").
//
// Three kinds of texts make the table:
//   - the targets of the language keys (languageKeys(), language.h), set by
//     each language load;
//   - fixed texts that no language key reaches: they stay as designed;
//   - derived texts that follow another text of the same load: a caption of
//     the table, or a language key's text with a suffix ("Channels" + ":").
// The table holds every window of the program, also those whose texts no
// window shows yet, so that each window only has to read its captions here.
//
// Texts are UTF-8.

#include "config/language.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trq::config {

enum class CaptionRole { Text, Hint };

struct CaptionTarget {
    std::string_view window;
    std::string_view control;
    CaptionRole role = CaptionRole::Text;
};

// A text no language key reaches.
struct FixedCaption {
    CaptionTarget target;
    std::string_view english;
};

// A text that follows another one: the caption `source` when `sourceSection`
// is empty, else the text of that language key followed by `suffix`.
struct DerivedCaption {
    CaptionTarget target;
    CaptionTarget source = {};
    std::string_view sourceSection = {};
    std::string_view sourceKey = {};
    std::string_view suffix = {};
};

std::span<const FixedCaption> fixedCaptions();
std::span<const DerivedCaption> derivedCaptions();

// Every target of the table (language-key targets, fixed and derived texts).
std::vector<CaptionTarget> captionTargets();

class CaptionTable {
public:
    // Every English text.
    CaptionTable();

    // Puts back every English text.
    void reset();
    // Sets every language key's target (and so every derived text) from the
    // language: the file's text, else the English default. A present key with
    // an empty value gives an empty text.
    void load(const LanguageTexts& language);

    // The text of a target ("" when the table has none).
    std::string text(std::string_view window, std::string_view control,
                     CaptionRole role = CaptionRole::Text) const;
    bool contains(std::string_view window, std::string_view control,
                  CaptionRole role = CaptionRole::Text) const;
    // Replaces one stored text (derived texts follow their source).
    void set(std::string_view window, std::string_view control, std::string text,
             CaptionRole role = CaptionRole::Text);
    // The loaded text of a language key, in UTF-8 (the English default when
    // it is not a key of the loaded file).
    std::string keyText(std::string_view section, std::string_view key) const;

private:
    std::unordered_map<std::string, std::string> texts_; // target -> text
    std::unordered_map<std::string, std::string> keys_;  // "section/key" -> text
};

} // namespace trq::config
