// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/prepared_texts.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QTransform>

namespace trq::gui {

// Keeps laid-out texts so that repainting a list need not lay them out again, and draws the focus
// frame of an item. The font is not part of the cache key, so one object must be used with one
// font per look.
const QStaticText& PreparedTexts::get(const QString& text, const QFont& font, bool marked)
{
    const QString key = marked ? text + QStringLiteral("\x1f") : text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        // With a limit of 100 the cache grows to 101 texts; the next new one empties it and
        // becomes its only entry.
        if (texts_.size() > limit_)
            texts_.clear();
        QStaticText prepared(text);
        // Otherwise Qt would guess the format and could treat a text with tags as rich text.
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        prepared.prepare(QTransform(), font);
        it = texts_.insert(key, prepared);
    }
    return *it;
}

void drawItemFocusFrame(QPainter* painter, const QStyleOptionViewItem& option, const QStyle* style,
                        QPalette::ColorGroup group, bool selected)
{
    QStyleOptionFocusRect frame;
    // Copies only the common part, such as rectangle, state and palette; the frame keeps its own
    // option type.
    frame.QStyleOption::operator=(option);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    frame.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, option.widget);
}

} // namespace trq::gui
