// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QPalette>
#include <QStaticText>
#include <QString>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

namespace trq::gui {

// Text layouts prepared once for the item delegates: the lists repaint the
// same texts after every command. One layout per text and look (`marked`:
// the delegate's second font, underlined or bold); when more than `limit`
// texts are kept the cache starts again.
class PreparedTexts {
public:
    explicit PreparedTexts(qsizetype limit) : limit_(limit) {}

    // The layout of `text` in `font`, prepared on its first use. Valid until
    // the next call.
    const QStaticText& get(const QString& text, const QFont& font, bool marked);

private:
    QHash<QString, QStaticText> texts_;
    qsizetype limit_;
};

// Draws the keyboard focus frame of an item as the style's item views do.
void drawItemFocusFrame(QPainter* painter, const QStyleOptionViewItem& option, const QStyle* style,
                        QPalette::ColorGroup group, bool selected);

} // namespace trq::gui
