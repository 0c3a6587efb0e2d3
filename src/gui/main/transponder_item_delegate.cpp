// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/transponder_item_delegate.h"

#include "gui/common/prepared_texts.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QStyle>

namespace trq::gui {

void TransponderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant fontData = index.data(Qt::FontRole);
    // The cell's font may set only some attributes, such as bold. resolve() takes the others from
    // the view's font, so the size and family still match the rest of the row.
    const QFont font = fontData.isValid() ? qvariant_cast<QFont>(fontData).resolve(option.font) : option.font;

    // One prepared layout per text and font (the duplicates' TID and NID
    // are bold).
    const QStaticText& prepared = texts_.get(text, font, font.bold());

    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The text is inset on both sides by the style's focus margin plus one pixel. A margin of 2 in
    // a cell 100 wide leaves 94 for the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    const QSizeF size = prepared.size();
    // Decided before the painter is touched, so the base class starts from an unchanged state and
    // draws the whole cell, panel and focus included.
    if (size.width() > textRect.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
    const QVariant background = index.data(Qt::BackgroundRole);

    painter->save();
    // A plain cell needs no panel. One is drawn only for a selection, a background from the model
    // or the hover look.
    if (selected || background.isValid() || (option.state & QStyle::State_MouseOver) != 0) {
        QStyleOptionViewItem panel = option;
        // The panel gets the same text and font as the cell, for styles that consult them when
        // drawing the primitive.
        panel.features |= QStyleOptionViewItem::HasDisplay;
        panel.text = text;
        panel.font = font;
        if (background.isValid()) {
            panel.backgroundBrush = qvariant_cast<QBrush>(background);
        }
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    }

    QColor pen = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The model's colour applies only to unselected cells; a selected one keeps the highlight
    // colour, to stay readable on the highlight.
    if (!selected) {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (foreground.isValid()) {
            pen = qvariant_cast<QBrush>(foreground).color();
        }
    }
    const QVariant alignData = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment align =
        alignData.isValid() ? Qt::Alignment(alignData.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
    // With 100 pixels of room and a text 60 wide, right alignment starts 40 pixels in and centring
    // 20. The vertical flags are not read: y centres the text in every case.
    qreal x = textRect.left();
    if ((align & Qt::AlignRight) != 0) {
        x = textRect.left() + textRect.width() - size.width();
    } else if ((align & Qt::AlignHCenter) != 0) {
        x = textRect.left() + (textRect.width() - size.width()) / 2;
    }
    const qreal y = textRect.top() + (textRect.height() - size.height()) / 2;
    painter->setPen(pen);
    painter->setFont(font);
    painter->drawStaticText(QPointF(x, y), prepared);

    // Drawn last, so that the panel and the text can't cover the frame.
    if ((option.state & QStyle::State_HasFocus) != 0) {
        drawItemFocusFrame(painter, option, style, group, selected);
    }
    painter->restore();
}

} // namespace trq::gui
