// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/lyngsat_rows_model.h"

#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

namespace trq::gui {
namespace {

// Feeds a table view straight from a LyngsatList and keeps no copy of it. A row on screen is
// turned into an entry number by rowEntry, and the text, image and tick are then read from that
// entry at the moment the view asks. The model does not notice changes made to the list from
// outside, so whoever makes them calls rowsReplaced when the set or order of rows changed, or
// entriesChanged when only the contents did.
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
    : CheckableRowsModel(parent), list_(list)
{
}

void LyngsatRowsModel::rowsReplaced()
{
    // The list has already changed by now, so the reset serves to make the views drop their old
    // indexes and read everything again.
    beginResetModel();
    endResetModel();
}

void LyngsatRowsModel::entriesChanged()
{
    // An empty list has no last row: index(-1, ...) would be invalid, so only the captions are
    // announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int LyngsatRowsModel::entryOfRow(int row) const
{
    return row >= 0 && row < list_.rowCount() ? list_.rowEntry(row) : -1;
}

int LyngsatRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : list_.rowCount();
}

int LyngsatRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLyngsatColumns;
}

QVariant LyngsatRowsModel::data(const QModelIndex& index, int role) const
{
    // A cell too narrow for its text shows it whole in its tip.
    return CheckableRowsModel::data(index, role == Qt::ToolTipRole ? Qt::DisplayRole : role);
}

QString LyngsatRowsModel::cellText(int row, int column) const
{
    return fromReceiverText(list_.entry(list_.rowEntry(row)).text(column));
}

int LyngsatRowsModel::rowImage(int row) const
{
    return imageFor(list_.entry(list_.rowEntry(row)).icon);
}

bool LyngsatRowsModel::isRowTicked(int row) const
{
    return list_.entry(list_.rowEntry(row)).ticked;
}

void LyngsatRowsModel::checkClicked(int row, bool on)
{
    // The entry is changed before the signal, because views answer dataChanged by reading the tick
    // back through isRowTicked.
    list_.setTicked(list_.rowEntry(row), on);
    const QModelIndex box = index(row, 0);
    emit dataChanged(box, box, {Qt::CheckStateRole});
    if (onTicked)
        onTicked();
}

QVariant LyngsatRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range check also protects the captions lookup below, which uses the section as its
    // index.
    if (orientation != Qt::Horizontal || section < 0 || section >= kLyngsatColumns || role != Qt::DisplayRole)
        return CheckableRowsModel::headerData(section, orientation, role);
    return fromReceiverText(list_.captions()[static_cast<std::size_t>(section)]);
}

} // namespace trq::gui
