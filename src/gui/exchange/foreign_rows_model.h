// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/foreign_rows.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

namespace trq::gui {

// The rows of a foreign import list with their check boxes: one caption and
// slot icon per row, the tick state kept here. A click on a check box does
// not tick by itself: it is handed to `onCheckClicked` (the window's check
// mode decides which rows follow).
class ForeignRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ForeignRowsModel(QObject* parent = nullptr);

    void setRows(std::vector<ForeignRow> rows);
    void clear() { setRows({}); }
    const std::vector<ForeignRow>& rows() const { return rows_; }
    const std::vector<bool>& ticked() const { return ticked_; }
    int tickedCount() const { return tickedCount_; }
    bool isTicked(int row) const;
    void setTicked(const std::vector<int>& rows, bool on);

    std::function<void(int row, bool on)> onCheckClicked;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<ForeignRow> rows_;
    std::vector<bool> ticked_;
    int tickedCount_ = 0;
};

} // namespace trq::gui
