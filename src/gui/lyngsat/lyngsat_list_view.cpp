// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/lyngsat_list_view.h"

#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_rows_model.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace trq::gui {

LyngsatListView::LyngsatListView(QWidget* parent) : CheckableItemView(parent), header_(new FilterHeader(this))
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
    // Tab moves on to the next control; the arrow keys move in the list.
    setTabKeyNavigation(false);
    // Fixed row heights: thousands of rows lay out at once.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(false);
    header_->setDefaultSectionSize(90);
    header_->setSortIndicatorShown(false);
    connect(header_, &QHeaderView::sectionClicked, this, &LyngsatListView::headerClicked);
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        if (!sizing_)
            sizedByHand_ = true;
    });
}

namespace {

// Rows measured for the column widths: enough to see the long texts of a
// satellite, few enough to stay quick with thousands of rows.
constexpr int kMeasuredRows = 500;
// No column starts wider than this; the user can widen it.
constexpr int kWidestFittedColumn = 400;
// A text column gives up room to a narrow list down to this width.
constexpr int kNarrowestTextColumn = 120;

// How much of the room left over a column takes: the text columns share it,
// the full name most; numbers, codes and short names keep their width.
int roomShare(bool channels, int column)
{
    if (channels) {
        switch (column) {
        case kChFullName:
            return 4;
        case kChDescription:
            return 3;
        case kChEncryption:
        case kChPack:
        case kChAudio:
            return 1;
        default:
            return 0;
        }
    }
    switch (column) {
    case kTpProvider:
        return 3;
    case kTpTpText:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void LyngsatListView::fitColumns()
{
    if (model() == nullptr)
        return;
    const int columns = model()->columnCount();
    const int rows = std::min(model()->rowCount(), kMeasuredRows);
    const QFontMetrics captionMetrics(header_->font());
    fittedWidths_.clear();
    for (int column = 0; column < columns; ++column) {
        const QString caption = model()->headerData(column, Qt::Horizontal).toString();
        // The caption, with room for the sort indicator.
        int width = captionMetrics.horizontalAdvance(caption) + 28;
        for (int row = 0; row < rows; ++row)
            width = std::max(width, sizeHintForIndex(model()->index(row, column)).width() + 8);
        fittedWidths_ << std::min(width, kWidestFittedColumn);
    }
    sizedByHand_ = false;
    shareRoom();
}

void LyngsatListView::shareRoom()
{
    if (fittedWidths_.size() != model()->columnCount())
        return;
    const bool channels = model_ != nullptr && model_->isChannels();
    int fitted = 0;
    int shares = 0;
    for (int column = 0; column < fittedWidths_.size(); ++column) {
        fitted += fittedWidths_[column];
        shares += roomShare(channels, column);
    }
    const int room = viewport()->width() - fitted;
    // A list narrower than its texts takes the width from the text columns,
    // down to kNarrowestTextColumn each, before it scrolls sideways.
    int spare = 0;
    for (int column = 0; column < fittedWidths_.size(); ++column) {
        if (roomShare(channels, column) > 0)
            spare += std::max(0, fittedWidths_[column] - kNarrowestTextColumn);
    }
    const int taken = room < 0 ? std::min(-room, spare) : 0;
    sizing_ = true;
    int given = 0;
    int lastShared = -1;
    for (int column = 0; column < fittedWidths_.size(); ++column) {
        int width = fittedWidths_[column];
        if (roomShare(channels, column) > 0) {
            lastShared = column;
            if (room > 0) {
                const int share = room * roomShare(channels, column) / shares;
                given += share;
                width += share;
            } else if (taken > 0) {
                width -= taken * std::max(0, width - kNarrowestTextColumn) / spare;
            }
        }
        header_->resizeSection(column, width);
    }
    // What the division left goes to the last text column: the columns fill
    // the list exactly.
    if (lastShared >= 0 && room > given)
        header_->resizeSection(lastShared, header_->sectionSize(lastShared) + room - given);
    sizing_ = false;
}

bool LyngsatListView::viewportEvent(QEvent* event)
{
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize && !sizedByHand_)
        shareRoom();
    return handled;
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

void LyngsatListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    emit rowPressed(index.isValid() ? index.row() : -1);
    QTableView::mousePressEvent(event);
}

bool LyngsatListView::spacePressed(int row)
{
    // Only the channel list has check boxes.
    if (model_ == nullptr || !model_->isChannels())
        return false;
    const QModelIndex box = model_->index(row, 0);
    const bool ticked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model_->setData(box, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}

} // namespace trq::gui
