// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/slot_list_view.h"

#include "gui/common/icons.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace trq::gui {

SlotListView::SlotListView(QWidget* parent) : QListView(parent), edgeTimer_(new QTimer(this))
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    edgeTimer_->setInterval(kScrollPause);
    // A resting pointer may send no further move events, so the timer repeats the step with the
    // last known x. It ends once the pointer has left the zone or the bar can go no further.
    connect(edgeTimer_, &QTimer::timeout, this, [this] {
        if (edgeX_ < 0 || !edgeScroll(edgeX_)) {
            edgeTimer_->stop();
        }
    });
}

QString SlotListView::mimeType()
{
    return QStringLiteral("application/x-trqedit-slots");
}

// The token is this widget's address in hex, so it differs between two lists alive in the same
// program and ownDrag can turn the other one's slots away.
QByteArray SlotListView::dragToken() const
{
    return QByteArray::number(reinterpret_cast<quintptr>(this), 16);
}

bool SlotListView::ownDrag(const QMimeData* data) const
{
    return data != nullptr && data->hasFormat(mimeType()) && data->data(mimeType()) == dragToken();
}

QPixmap SlotListView::dragCursor(int count)
{
    const QPixmap item = slotImage(kImageTv).pixmap(16, 16);
    if (count < 2) {
        return item;
    }
    // Several slots: the picture stacked three times.
    QPixmap stack(24, 24);
    stack.fill(Qt::transparent);
    QPainter p(&stack);
    // Painted from the back, at (8, 8), to the front, at (0, 0). The last 16-pixel picture ends at
    // 8 + 16 = 24, which is the size of the stack.
    for (int i = 2; i >= 0; --i) {
        p.drawPixmap(i * 4, i * 4, item);
    }
    return stack;
}

void SlotListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QListView::scrollTo(index, hint);
    if (hint != EnsureVisible || !index.isValid()) {
        return;
    }
    // The whole slot in view: the list view can stop a pixel short at the
    // last column.
    const QRect item = visualRect(index);
    const QRect area = viewport()->rect();
    QScrollBar* bar = horizontalScrollBar();
    // An item wider than the viewport stays where the base class put it, as it can't fit at both
    // edges. Otherwise the bar moves by the overhang: a right edge at 310 in an area ending at 299
    // adds 11.
    if (item.width() <= area.width()) {
        if (item.right() > area.right()) {
            bar->setValue(bar->value() + item.right() - area.right());
        } else if (item.left() < area.left()) {
            bar->setValue(bar->value() - (area.left() - item.left()));
        }
    }
}

void SlotListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex current = currentIndex();
    // Commands without the Current flag are no anchor-to-current range, so they keep the base
    // class's rectangle selection.
    if (!command.testFlag(QItemSelectionModel::Current) || !current.isValid() || model() == nullptr) {
        QListView::setSelection(rect, command);
        return;
    }
    // The rectangle runs from the anchor to the current slot: the anchor is
    // at the corner across from the current slot's centre.
    const QPoint centre = visualRect(current).center();
    // On each axis the side that is not the current slot's centre belongs to the anchor: with the
    // centre at x 40 and a rectangle from 40 to 120, the anchor lies at 120.
    const QPoint anchorPoint(centre.x() == rect.left() ? rect.right() : rect.left(),
                             centre.y() == rect.top() ? rect.bottom() : rect.top());
    QModelIndex anchor = indexAt(anchorPoint);
    // An anchor point over empty space shrinks the range to the current slot.
    if (!anchor.isValid()) {
        anchor = current;
    }
    // Rows are compared, not positions, so a range from row 10 to row 45 takes all 36 slots even
    // when it crosses several wrapped columns.
    const int first = std::min(anchor.row(), current.row());
    const int last = std::max(anchor.row(), current.row());
    selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 0)), command);
}

void SlotListView::startDrag(Qt::DropActions)
{
    const int count = static_cast<int>(selectionModel()->selectedIndexes().size());
    if (count == 0) {
        return;
    }
    auto* data = new QMimeData;
    // Only the token travels with the drag. The slots themselves stay in the selection, and the
    // drop reports just its target row.
    data->setData(mimeType(), dragToken());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap cursor = dragCursor(count);
    drag->setPixmap(cursor);
    // A negative hot spot puts the picture 8 pixels to the right of and below the pointer, leaving
    // the slot under it visible.
    drag->setHotSpot(QPoint(-8, -8));
    // Returns when the drag has ended, so the reset below also covers a cancelled drag or one
    // released outside the list.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    edgeTimer_->stop();
    edgeX_ = -1;
}

void SlotListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (ownDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool SlotListView::edgeScroll(int x)
{
    const int width = viewport()->width();
    int step = 0;
    // With a viewport 400 wide, x above 380 scrolls right and x below 20 scrolls left. In a very
    // narrow view where the zones overlap, the right one wins.
    if (x > width - kEdgeZone) {
        step = kScrollStep;
    } else if (x < kEdgeZone) {
        step = -kScrollStep;
    }
    if (step == 0) {
        return false;
    }
    // Pointer moves and the timer share this clock, so a burst of move events can't scroll faster
    // than one step per pause.
    if (lastScroll_.isValid() && lastScroll_.elapsed() < kScrollPause) {
        return true; // still in the zone; the next step comes after the pause
    }
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    bar->setValue(before + step);
    viewport()->update();
    lastScroll_.start();
    // The bar clamps its value, so at either end nothing changes and the result is false, which
    // stops the timer.
    return bar->value() != before;
}

void SlotListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!ownDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    // Every place of the list accepts the drop.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    edgeX_ = event->position().toPoint().x();
    // A running timer is left alone, because starting it again would put off its next timeout with
    // every move.
    if (edgeScroll(edgeX_) && !edgeTimer_->isActive()) {
        edgeTimer_->start();
    }
}

void SlotListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    edgeTimer_->stop();
    edgeX_ = -1;
    QListView::dragLeaveEvent(event);
}

void SlotListView::dropEvent(QDropEvent* event)
{
    edgeTimer_->stop();
    edgeX_ = -1;
    if (!ownDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction); // the list moves the slots itself
    event->accept();
    // The base class is not called, so the view makes no change to the model here. A drop on empty
    // space is accepted but emits nothing.
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid()) {
        emit slotsDropped(target.row());
    }
}

} // namespace trq::gui
