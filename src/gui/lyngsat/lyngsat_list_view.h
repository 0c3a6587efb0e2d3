#pragma once

#include <QTableView>

namespace trq::gui {

class FilterHeader;
class LyngsatRowsModel;

// A list of the Lyngsat import window: one line per row, whole rows
// selected, a header that sorts by the clicked column (ascending, then
// descending on a second click) and carries the filter bar. Space ticks or
// unticks the focused row of the channel list.
class LyngsatListView : public QTableView {
    Q_OBJECT
public:
    explicit LyngsatListView(QWidget* parent = nullptr);

    void setRowsModel(LyngsatRowsModel* model);
    LyngsatRowsModel* rowsModel() const { return model_; }
    FilterHeader* filterHeader() const { return header_; }
    // The rows are in load order again: no column shows a sort order.
    void forgetSortOrder();

    // Where the check box of a row is drawn, in viewport coordinates.
    QRect checkBoxRect(int row) const;
    // The focused row, or -1.
    int focusedRow() const;
    // Makes `row` the focused and only selected row and scrolls to it.
    void focusRow(int row);

signals:
    // A mouse button went down over `row` (-1: over no row).
    void rowPressed(int row);
    // The user clicked a column caption: sort by it.
    void sortRequested(int column, bool ascending);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void headerClicked(int column);

    FilterHeader* header_;
    LyngsatRowsModel* model_ = nullptr;
    int sortColumn_ = -1;
    bool ascending_ = true;
};

} // namespace trq::gui
