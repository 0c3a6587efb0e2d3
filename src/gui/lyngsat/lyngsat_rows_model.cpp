// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/lyngsat_rows_model.h"

#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

namespace trq::gui {
namespace {

int imageFor(LyngsatIcon icon)
{
    switch (icon) {
    case LyngsatIcon::Radio:
        return kImageRadio;
    case LyngsatIcon::Tv:
        return kImageTv;
    case LyngsatIcon::NoSid:
        break;
    }
    return kImageNoSid;
}

} // namespace

LyngsatRowsModel::LyngsatRowsModel(LyngsatList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list)
{
}

void LyngsatRowsModel::rowsReplaced()
{
    beginResetModel();
    endResetModel();
}

void LyngsatRowsModel::entriesChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int LyngsatRowsModel::entryOfRow(int row) const
{
    return row >= 0 && row < list_.RowCount() ? list_.RowEntry(row) : -1;
}

int LyngsatRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.RowCount();
}

int LyngsatRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLyngsatColumns;
}

QVariant LyngsatRowsModel::data(const QModelIndex& index, int role) const
{
    const int entry = index.isValid() ? entryOfRow(index.row()) : -1;
    if (entry < 0)
        return {};
    const LyngsatEntry& e = list_.Entry(entry);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return fromReceiverText(e.Text(index.column()));
    case Qt::DecorationRole:
        if (index.column() == 0 && isChannels())
            return slotImage(imageFor(e.icon));
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0 && isChannels())
            return e.ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

QVariant LyngsatRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kLyngsatColumns || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return fromReceiverText(list_.Captions()[static_cast<std::size_t>(section)]);
}

bool LyngsatRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int entry = index.isValid() ? entryOfRow(index.row()) : -1;
    if (role != Qt::CheckStateRole || entry < 0 || index.column() != 0 || !isChannels())
        return false;
    list_.SetTicked(entry, value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (onTicked)
        onTicked();
    return true;
}

Qt::ItemFlags LyngsatRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && isChannels())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

} // namespace trq::gui
