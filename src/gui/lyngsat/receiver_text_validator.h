// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>
#include <functional>

namespace trq::gui {

// Refuses a text with a character that the receiver's character set
// (windows-1250) cannot hold: typing or pasting it has no effect, and
// `refused` is told which character it was. The replacement character of a
// byte the set leaves undefined, as read from a file, is let through.
class ReceiverTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit ReceiverTextValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

signals:
    void refused(const QString& character);
};

// The first character of `text` the receiver's set cannot hold (one or two
// UTF-16 units), or an empty text.
QString firstUnstorableCharacter(const QString& text);

} // namespace trq::gui
