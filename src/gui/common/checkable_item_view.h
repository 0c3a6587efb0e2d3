// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace trq::gui {

// What the import windows' lists (a plain list, a table) share: rows with a
// check box in their first column, a focused row that the find commands
// move, and Space on the focused row as a click on its check box (see
// spacePressed).
template <class View> class CheckableItemView : public View {
public:
    using View::View;

    // Where the check box of a row is drawn, in viewport coordinates.
    QRect checkBoxRect(int row) const
    {
        const QModelIndex index = this->model() != nullptr ? this->model()->index(row, 0) : QModelIndex();
        if (!index.isValid())
            return {};
        QStyleOptionViewItem option;
        this->initViewItemOption(&option);
        option.rect = this->visualRect(index);
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                           QStyleOptionViewItem::HasDecoration;
        return this->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    }
    // The focused row, or -1.
    int focusedRow() const
    {
        const QModelIndex current = this->currentIndex();
        return current.isValid() ? current.row() : -1;
    }
    // Makes `row` the focused and only selected row and scrolls to it.
    void focusRow(int row)
    {
        const QModelIndex index = this->model()->index(row, 0);
        this->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        this->scrollTo(index);
    }

protected:
    // The row whose check box is at `pos` (viewport coordinates), or -1.
    int checkBoxAt(const QPoint& pos) const
    {
        const QModelIndex index = this->indexAt(pos);
        return index.isValid() && checkBoxRect(index.row()).contains(pos) ? index.row() : -1;
    }
    // Space without modifiers on the focused row: returns whether the list
    // took it as a click on the row's check box.
    virtual bool spacePressed(int row) = 0;

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && focusedRow() >= 0 &&
            spacePressed(focusedRow())) {
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }
};

} // namespace trq::gui
