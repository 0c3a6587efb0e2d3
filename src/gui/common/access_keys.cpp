#include "gui/common/access_keys.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSet>

namespace trq::gui {
namespace {

// The letter a caption marks with "&" ("&&" is a plain ampersand), or none.
QChar markedKey(const QString& text)
{
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty())
        return {};
    return QChar(key[0].key()).toLower();
}

} // namespace

void giveButtonAccessKeys(QWidget* window)
{
    QSet<QChar> used;
    auto note = [&used](const QString& text) {
        const QChar c = markedKey(text);
        if (!c.isNull())
            used.insert(c);
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        note(b->text());
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->buddy() != nullptr)
            note(l->text());
    }
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        note(g->title());

    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        QString text = b->text();
        if (text.isEmpty() || !markedKey(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i).toLower();
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                b->setText(text.insert(i, QLatin1Char('&')));
                break;
            }
        }
    }
}

} // namespace trq::gui
