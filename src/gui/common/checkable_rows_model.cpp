// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/checkable_rows_model.h"

#include "gui/common/icons.h"

namespace trq::gui {

// Answers a view's requests for data, edits and flags, with the texts, images and ticks supplied
// by a subclass through virtual methods. Two small tests guard the answers: whether the row still
// exists and whether the cell is the one with the check box. A click goes out through checkClicked
// and the new state comes back through isRowTicked, so no tick is kept here.
bool CheckableRowsModel::hasRow(const QModelIndex& index) const
{
    return index.isValid() && index.row() < rowCount();
}

bool CheckableRowsModel::isCheckCell(const QModelIndex& index) const
{
    return index.column() == 0 && hasChecks();
}

QVariant CheckableRowsModel::data(const QModelIndex& index, int role) const
{
    if (!hasRow(index))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::DecorationRole:
        if (isCheckCell(index))
            return slotImage(rowImage(index.row()));
        return {};
    case Qt::CheckStateRole:
        if (isCheckCell(index))
            return isRowTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool CheckableRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !hasRow(index) || !isCheckCell(index))
        return false;
    // No dataChanged is emitted here: the subclass has to signal the rows its checkClicked
    // changes. True means only that the click was passed on.
    checkClicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckableRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isCheckCell(index))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

} // namespace trq::gui
