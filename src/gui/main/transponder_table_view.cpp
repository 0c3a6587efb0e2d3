// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/transponder_table_view.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace trq::gui {

TransponderTableView::TransponderTableView(QWidget* parent) : QTableView(parent)
{
    // With the built-in grid off, the base class paints cells only and paintEvent adds the lines.
    setShowGrid(false);
}

void TransponderTableView::paintEvent(QPaintEvent* event)
{
    // Cells first: their backgrounds would otherwise paint over the lines.
    QTableView::paintEvent(event);

    QHeaderView* rows = verticalHeader();
    QHeaderView* columns = horizontalHeader();
    if (model() == nullptr || rows->count() == 0 || columns->count() == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style hint hands the colour over as an integer, which is read back as an RGB value.
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    // The area the rows and columns cover.
    const int x = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    // The last pixel row of the last table row: with a total height of 500 scrolled by 100 it is
    // 399. Lines stop there and leave the empty space below blank.
    const int y = rows->length() - rows->offset() - 1;

    QPainter painter(viewport());
    // Each dirty rectangle is handled by itself and cut to the covered area, so only lines within
    // the repainted part are filled.
    for (QRect dirty : event->region()) {
        dirty.setBottom(std::min(dirty.bottom(), y));
        if (rightToLeft) {
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - x));
        } else {
            dirty.setRight(std::min(dirty.right(), x));
        }
        if (dirty.isEmpty()) {
            continue;
        }
        int top = rows->visualIndexAt(dirty.top());
        int bottom = rows->visualIndexAt(dirty.bottom());
        // visualIndexAt gives -1 for a position outside the sections; the range then falls back to
        // the first or last one.
        if (top < 0) {
            top = 0;
        }
        if (bottom < 0) {
            bottom = rows->count() - 1;
        }
        for (int visual = top; visual <= bottom; ++visual) {
            // The loop runs in screen order, while hidden state, position and size are asked for
            // by logical index. The two differ once sections have been moved.
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row)) {
                continue;
            }
            // A row at 20 with a height of 18 gets its line at 37, its last pixel row.
            const int lineY = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), lineY, dirty.width(), 1), colour);
        }
        // In a right-to-left layout the lower visual index lies on the right, so the edges swap to
        // keep the loop ascending.
        int left = columns->visualIndexAt(rightToLeft ? dirty.right() : dirty.left());
        int right = columns->visualIndexAt(rightToLeft ? dirty.left() : dirty.right());
        if (left < 0) {
            left = 0;
        }
        if (right < 0) {
            right = columns->count() - 1;
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column)) {
                continue;
            }
            // The line closes the cell on its far side: the left edge in a right-to-left layout,
            // the last pixel column otherwise.
            int lineX = columnViewportPosition(column);
            if (!rightToLeft) {
                lineX += columnWidth(column) - 1;
            }
            painter.fillRect(QRect(lineX, dirty.top(), 1, dirty.height()), colour);
        }
    }
}

} // namespace trq::gui
