// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>
#include <vector>

namespace trq::gui::test {

// The rows a list shows selected, in order, each once.
inline std::vector<int> selectedRows(const QAbstractItemView* view)
{
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace trq::gui::test
