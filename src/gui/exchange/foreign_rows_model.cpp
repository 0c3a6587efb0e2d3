// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/foreign_rows_model.h"

#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

namespace trq::gui {
namespace {

// Packet rows, and values outside the enumeration, get the no-SID icon.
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

ForeignRowsModel::ForeignRowsModel(QObject* parent) : CheckableRowsModel(parent) {}

// ticked_ is sized from rows_ after the move, so both vectors keep the same length, and old ticks
// do not carry over to new rows.
void ForeignRowsModel::setRows(std::vector<ForeignRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    ticked_.assign(rows_.size(), false);
    tickedCount_ = 0;
    endResetModel();
}

// Rows out of range, such as -1, count as unticked.
bool ForeignRowsModel::isTicked(int row) const
{
    return row >= 0 && row < static_cast<int>(ticked_.size()) && ticked_[static_cast<std::size_t>(row)];
}

// Rows out of range or already in the wanted state are skipped, so duplicates do not upset
// tickedCount_. One signal spans the changes: ticking {5, 2, 9} with 2 already ticked adds 2 to
// the count and reports rows 5 to 9.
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
        emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

int ForeignRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ForeignRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QString ForeignRowsModel::cellText(int row, int /*column*/) const
{
    return fromReceiverText(rows_[static_cast<std::size_t>(row)].caption);
}

int ForeignRowsModel::rowImage(int row) const
{
    return imageFor(rows_[static_cast<std::size_t>(row)].kind);
}

void ForeignRowsModel::checkClicked(int row, bool on)
{
    // Without a handler the click affects its own row alone.
    if (onCheckClicked)
        onCheckClicked(row, on);
    else
        setTicked({row}, on);
}

} // namespace trq::gui
