// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/caption_table.h"

#include <QString>

class QWidget;

namespace trq::config {
class LanguageTexts;
}

namespace trq::gui {

// Which property of a control a caption sets.
using CaptionRole = config::CaptionRole;

// The windows' view of the caption table (config/caption_table.h): texts as
// QStrings, and applying them to a window's controls by object name.
class Captions {
public:
    Captions() = default;

    QString text(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text) const;
    bool contains(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text) const;
    // The loaded text of a language key that sets no control (a question,
    // a note, a window's list heads and summary lines); its English default
    // when the language has none.
    QString keyText(const QString& section, const QString& key) const;
    void set(const QString& window, const QString& control, const QString& text,
             CaptionRole role = CaptionRole::Text);
    // Puts back every English text.
    void reset();
    // Takes every text of a language (English where it has none).
    void load(const config::LanguageTexts& language);

    // Applies every entry of the window's class to the window and to its
    // children (actions, menus, buttons, labels, group boxes, dock widgets),
    // found by object name.
    void apply(QWidget* window, const QString& windowClass) const;

    // The one table the program uses.
    static Captions& shared();

private:
    config::CaptionTable table_;
};

// Short form for the shared table.
QString caption(const QString& window, const QString& control, CaptionRole role = CaptionRole::Text);
// Short form of Captions::keyText for the shared table.
QString languageText(const QString& section, const QString& key);

} // namespace trq::gui
