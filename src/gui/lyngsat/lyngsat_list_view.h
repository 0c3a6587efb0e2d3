// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/checkable_item_view.h"

#include <QList>
#include <QTableView>

namespace trq::gui {

class FilterHeader;
class LyngsatRowsModel;

// A list of the Lyngsat import window: one line per row, whole rows
// selected, a header that sorts by the clicked column (ascending, then
// descending on a second click) and carries the filter bar. Space ticks or
// unticks the focused row of the channel list; Tab leaves the list for the
// next control. Each fill sizes the columns to their captions and texts and
// gives the room left in a wider list to the text columns, until the user
// sizes a column by hand.
class LyngsatListView : public CheckableItemView<QTableView> {
    Q_OBJECT
public:
    explicit LyngsatListView(QWidget* parent = nullptr);

    void setRowsModel(LyngsatRowsModel* model);
    LyngsatRowsModel* rowsModel() const { return model_; }
    FilterHeader* filterHeader() const { return header_; }
    // The rows are in load order again: no column shows a sort order.
    void forgetSortOrder();

    // Sizes the columns to what the list holds now (see above).
    void fitColumns();

signals:
    // A mouse button went down over `row` (-1: over no row).
    void rowPressed(int row);
    // The user clicked a column caption: sort by it.
    void sortRequested(int column, bool ascending);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool spacePressed(int row) override;
    bool viewportEvent(QEvent* event) override;

private:
    void headerClicked(int column);
    // Gives the columns their fitted widths and shares the room left over
    // among the text columns.
    void shareRoom();

    FilterHeader* header_;
    LyngsatRowsModel* model_ = nullptr;
    int sortColumn_ = -1;
    bool ascending_ = true;
    QList<int> fittedWidths_; // per column, empty before the first fill
    bool sizedByHand_ = false;
    bool sizing_ = false;
};

} // namespace trq::gui
