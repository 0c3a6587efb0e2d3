// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/foreign_rows.h"
#include "gui/common/checkable_rows_model.h"

#include <functional>
#include <vector>

namespace trq::gui {

// The rows of a foreign import list with their check boxes: one caption and
// slot icon per row, the tick state kept here. A click on a check box does
// not tick by itself: it is handed to `onCheckClicked` (the window's check
// mode decides which rows follow).
class ForeignRowsModel : public CheckableRowsModel {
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
    int columnCount(const QModelIndex& parent = {}) const override;

protected:
    QString cellText(int row, int column) const override;
    int rowImage(int row) const override;
    bool isRowTicked(int row) const override { return isTicked(row); }
    void checkClicked(int row, bool on) override;

private:
    std::vector<ForeignRow> rows_;
    std::vector<bool> ticked_;
    int tickedCount_ = 0;
};

} // namespace trq::gui
