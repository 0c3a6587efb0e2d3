// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace trq::config {
class LanguageTexts;
}

namespace trq::gui {

// The library's own texts (the buttons of message boxes, the open and save
// dialogs) in the program's language: Qt's translation "qtbase_<locale>.qm"
// from Qt's translations folder, when one is installed (Debian's
// qt6-translations-l10n). Without one, or for English, they stay English.

// The locale code a language's library texts follow: config::languageLocale,
// else the locale whose own or English language name the language carries
// ("Français", "French"); "" when none is known.
QString qtLocaleFor(const config::LanguageTexts& language);

// Installs the translation for `locale` ("pl", "pt_BR") in place of the one
// installed before; English, an empty code or a locale without an installed
// translation removes it. Returns whether a translation is installed now.
bool installQtTranslation(const QString& locale);

// The same for a language.
bool installQtTranslation(const config::LanguageTexts& language);

} // namespace trq::gui
