// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/foreign_rows_model.h"

#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

namespace trq::gui {
namespace {

int imageFor(ForeignRowKind kind)
{
    switch (kind) {
    case ForeignRowKind::Tv:
        return kImageTv;
    case ForeignRowKind::Radio:
        return kImageRadio;
    case ForeignRowKind::Packet:
        break;
    }
    return kImageNoSid;
}

} // namespace

ForeignRowsModel::ForeignRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ForeignRowsModel::setRows(std::vector<ForeignRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    ticked_.assign(rows_.size(), false);
    tickedCount_ = 0;
    endResetModel();
}

bool ForeignRowsModel::isTicked(int row) const
{
    return row >= 0 && row < static_cast<int>(ticked_.size()) && ticked_[static_cast<std::size_t>(row)];
}

void ForeignRowsModel::setTicked(const std::vector<int>& rows, bool on)
{
    int first = -1;
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= static_cast<int>(ticked_.size()) ||
            ticked_[static_cast<std::size_t>(row)] == on)
            continue;
        ticked_[static_cast<std::size_t>(row)] = on;
        tickedCount_ += on ? 1 : -1;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last), {Qt::CheckStateRole});
}

int ForeignRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ForeignRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    const ForeignRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return fromReceiverText(row.caption);
    case Qt::DecorationRole:
        return slotImage(imageFor(row.kind));
    case Qt::CheckStateRole:
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool ForeignRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    const bool on = value.toInt() == Qt::Checked;
    if (onCheckClicked)
        onCheckClicked(index.row(), on);
    else
        setTicked({index.row()}, on);
    return true;
}

Qt::ItemFlags ForeignRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

} // namespace trq::gui
