// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/checkable_item_view.h"

#include <QListView>

namespace trq::gui {

// The list of an import window: a plain list of captions with check boxes.
// A click on a row's check box, or Space on the focused row, reports
// checkClicked and leaves the selection alone (so "all selected" can act on
// the rows selected before the click); clicks elsewhere select as usual.
class ForeignRowsView : public CheckableItemView<QListView> {
    Q_OBJECT
public:
    explicit ForeignRowsView(QWidget* parent = nullptr);

signals:
    void checkClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool spacePressed(int row) override;

private:
    int pressedBox_ = -1;
};

} // namespace trq::gui
