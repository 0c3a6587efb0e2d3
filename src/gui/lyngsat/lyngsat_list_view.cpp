#include "gui/lyngsat/lyngsat_list_view.h"

#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_rows_model.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace trq::gui {

LyngsatListView::LyngsatListView(QWidget* parent) : QTableView(parent), header_(new FilterHeader(this))
{
    setHorizontalHeader(header_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed row heights: thousands of rows lay out at once.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(true);
    header_->setDefaultSectionSize(90);
    header_->setSortIndicatorShown(false);
    connect(header_, &QHeaderView::sectionClicked, this, &LyngsatListView::headerClicked);
}

void LyngsatListView::setRowsModel(LyngsatRowsModel* model)
{
    model_ = model;
    setModel(model);
}

void LyngsatListView::forgetSortOrder()
{
    sortColumn_ = -1;
    ascending_ = true;
    header_->setSortIndicatorShown(false);
}

void LyngsatListView::headerClicked(int column)
{
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(column, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    emit sortRequested(column, ascending_);
}

QRect LyngsatListView::checkBoxRect(int row) const
{
    const QModelIndex index = model() != nullptr ? model()->index(row, 0) : QModelIndex();
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                       QStyleOptionViewItem::HasDecoration;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

int LyngsatListView::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void LyngsatListView::focusRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void LyngsatListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    emit rowPressed(index.isValid() ? index.row() : -1);
    QTableView::mousePressEvent(event);
}

void LyngsatListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && model_ != nullptr &&
        model_->isChannels() && focusedRow() >= 0) {
        const QModelIndex box = model_->index(focusedRow(), 0);
        const bool ticked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model_->setData(box, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace trq::gui
