// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/foreign_rows_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace trq::gui {

ForeignRowsView::ForeignRowsView(QWidget* parent) : CheckableItemView(parent) {}

void ForeignRowsView::mousePressEvent(QMouseEvent* event)
{
    const int row = event->button() == Qt::LeftButton ? checkBoxAt(event->position().toPoint()) : -1;
    if (row < 0) {
        pressedBox_ = -1;
        QListView::mousePressEvent(event);
        return;
    }
    pressedBox_ = row;
    // The row gets the focus; the selection stays as it is.
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    event->accept();
}

void ForeignRowsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedBox_ < 0) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const int row = pressedBox_;
    pressedBox_ = -1;
    event->accept();
    if (checkBoxAt(event->position().toPoint()) == row)
        emit checkClicked(row);
}

void ForeignRowsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on a check box is a second click, not a double click.
    if (event->button() == Qt::LeftButton && checkBoxAt(event->position().toPoint()) >= 0) {
        mousePressEvent(event);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

bool ForeignRowsView::spacePressed(int row)
{
    emit checkClicked(row);
    return true;
}

} // namespace trq::gui
