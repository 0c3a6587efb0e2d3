// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QListView>

class QTimer;

namespace trq::gui {

// The channel slot list: a list-style view whose selected slots can be
// dragged to another place of the same list. The drag shows the single-item
// or the multi-item cursor; while the pointer is near the left or right
// edge the list scrolls sideways; a drop on a slot reports that slot. The
// focused slot is always scrolled into view.
class SlotListView : public QListView {
    Q_OBJECT
public:
    explicit SlotListView(QWidget* parent = nullptr);

    // MIME type of a drag of slots; the data names the list it came from.
    static QString mimeType();
    // The drag data this list accepts (for a drag started by it).
    QByteArray dragToken() const;

    // Edge zone and scroll step of the auto-scroll, in pixels; pause
    // between two steps, in milliseconds.
    static constexpr int kEdgeZone = 20;
    static constexpr int kScrollStep = 50;
    static constexpr int kScrollPause = 50;

    // The drag picture for `count` selected slots.
    static QPixmap dragCursor(int count);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // LV1DragDrop: the dragged slots were dropped on `slot`.
    void slotsDropped(int slot);

protected:
    // A range selection (Shift with the mouse or the arrow keys) takes the
    // slots from the anchor to the current slot in list order.
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool ownDrag(const QMimeData* data) const;
    // Scrolls one step when `x` lies in an edge zone and the pause since
    // the last step has passed; true when it scrolled.
    bool edgeScroll(int x);

    QTimer* edgeTimer_;
    QElapsedTimer lastScroll_;
    int edgeX_ = -1;
};

} // namespace trq::gui
