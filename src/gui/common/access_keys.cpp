// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/access_keys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QToolButton>
#include <QVariant>

namespace trq::gui {

namespace {

constexpr char kGivenText[] = "trqAccessKeyText"; // the caption as this helper left it
constexpr char kGivenAt[] = "trqAccessKeyAt";     // where it put its "&" (-1: none)

// Where a caption's own access-key mark stands: a single "&" before a
// character ("&&" is an ampersand); -1 when it has none.
int markAt(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

// The letter a caption marks with "&", or none.
QChar markedLetter(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    return QChar(key[0].key()).toLower();
}

bool showsText(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return false;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->toolButtonStyle() != Qt::ToolButtonIconOnly;
    return qobject_cast<const QPushButton*>(button) != nullptr;
}

} // namespace

void assignAccessKeys(const QList<QAbstractButton*>& buttons, const QSet<QChar>& reserved)
{
    // The captions as their windows set them, without the letters given here.
    QList<QString> texts;
    for (QAbstractButton* b : buttons) {
        QString t = b->text();
        const int given = b->property(kGivenAt).toInt();
        if (b->property(kGivenText).toString() == t && given >= 0 && given < t.size())
            t.remove(given, 1);
        texts << t;
    }
    QSet<QChar> used = reserved;
    QList<int> unmarked;
    for (int n = 0; n < buttons.size(); ++n) {
        QString& t = texts[n];
        const int at = markAt(t);
        if (at >= 0 && !used.contains(t.at(at + 1).toLower())) {
            used.insert(t.at(at + 1).toLower());
            buttons[n]->setProperty(kGivenAt, -1);
            buttons[n]->setText(t);
            buttons[n]->setProperty(kGivenText, t);
            continue;
        }
        if (at >= 0)
            t.remove(at, 1); // taken by an earlier button
        unmarked << n;
    }
    for (int n : unmarked) {
        QString t = texts[n];
        int given = -1;
        for (int i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i).toLower();
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                t.insert(i, QLatin1Char('&'));
                given = i;
                break;
            }
        }
        buttons[n]->setText(t);
        buttons[n]->setProperty(kGivenAt, given);
        buttons[n]->setProperty(kGivenText, t);
    }
}

void giveButtonAccessKeys(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    QSet<QChar> reserved;
    auto reserve = [&reserved](const QString& text) {
        if (const QChar c = markedLetter(text); !c.isNull())
            reserved.insert(c);
    };
    // Push buttons choose first, then the tool buttons that show a text.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (showsText(b) && qobject_cast<QPushButton*>(b) != nullptr)
            buttons << b;
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!showsText(b))
            reserve(b->text());
        else if (qobject_cast<QPushButton*>(b) == nullptr)
            buttons << b;
    }
    for (const QLabel* label : window->findChildren<QLabel*>())
        reserve(label->text());
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        reserve(group->title());
    assignAccessKeys(buttons, reserved);
}

} // namespace trq::gui
