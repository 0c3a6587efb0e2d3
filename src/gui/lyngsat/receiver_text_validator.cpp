// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/receiver_text_validator.h"

#include "config/charset.h"

namespace trq::gui {

// Goes through the text character by character, converts each one outside ASCII to the receiver's
// set and takes a lone "?" as the sign that it has no place there; the validator turns the first
// such character into a refusal.
QString firstUnstorableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A typed "?" is ASCII and skipped here, so it cannot be mistaken for a failed conversion
        // below.
        if (c.unicode() < 0x80 || c == QChar::ReplacementCharacter)
            continue;
        // A character beyond U+FFFF takes two units, which must be converted together; the loop
        // then steps over the second.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (config::utf8ToCp1250(character.toStdString()) == "?")
            return character;
        i += length - 1;
    }
    return {};
}

ReceiverTextValidator::ReceiverTextValidator(QObject* parent) : QValidator(parent) {}

// An empty text is acceptable, and the position is not needed.
QValidator::State ReceiverTextValidator::validate(QString& input, int&) const
{
    const QString character = firstUnstorableCharacter(input);
    if (character.isEmpty())
        return Acceptable;
    // validate() is const by the interface; telling is no change of state.
    emit const_cast<ReceiverTextValidator*>(this)->refused(character);
    return Invalid;
}

} // namespace trq::gui
