/*
 * Collects the letters that a window's labels and buttons already mark, then marks a free letter
 * in each unmarked caption. The set of used letters links the two passes, so no letter is handed
 * out twice. A new mark is written into the caption itself, so a later call finds it there and
 * keeps it.
 */
#include "gui/lyngsat/access_keys.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

namespace trq::gui {
namespace {

// The letter a caption marks with "&" ("&&" is a plain "&"), or none.
QChar markedLetter(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    // key() drops the Alt that mnemonic() adds; lower case matches the form in which free letters
    // are sought.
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

void giveButtonAccessKeys(QWidget* window)
{
    QList<QAbstractButton*> buttons;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        buttons << b;
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
        if (showsText(b))
            buttons << b;
    }
    QSet<QChar> used;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (const QChar c = markedLetter(label->text()); !c.isNull())
            used.insert(c);
    }
    QList<QAbstractButton*> unmarked;
    // Checkboxes and icon-only tool buttons get no key here, but their marks still count as taken.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (const QChar c = markedLetter(b->text()); !c.isNull())
            used.insert(c);
    }
    for (QAbstractButton* b : buttons) {
        if (markedLetter(b->text()).isNull())
            unmarked << b;
    }
    for (QAbstractButton* b : unmarked) {
        QString text = b->text();
        // A caption whose letters and digits are all taken stays unmarked.
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i).toLower();
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                text.replace(QLatin1Char('&'), QStringLiteral("&&"));
                // Every "&" before the letter was doubled.
                const int shift = static_cast<int>(b->text().left(i).count(QLatin1Char('&')));
                // For "A & B" with "a" taken, i is 4 and shift 1, which gives "A && &B".
                b->setText(text.insert(i + shift, QLatin1Char('&')));
                break;
            }
        }
    }
}

} // namespace trq::gui
