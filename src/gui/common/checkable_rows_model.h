// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

namespace trq::gui {

// The rows of an import window's list: texts in columns, and in the first
// column a slot icon and a check box (where the list has them). The tick
// state is the subclass's; a click on a check box goes to checkClicked.
// Cells are never edited in place.
class CheckableRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // Whether the rows have a check box and an icon.
    virtual bool hasChecks() const { return true; }
    virtual QString cellText(int row, int column) const = 0;
    // The slot image of the row (see slotImage()).
    virtual int rowImage(int row) const = 0;
    virtual bool isRowTicked(int row) const = 0;
    // The user clicked the row's check box to make it `on`.
    virtual void checkClicked(int row, bool on) = 0;

private:
    bool hasRow(const QModelIndex& index) const;
    bool isCheckCell(const QModelIndex& index) const;
};

} // namespace trq::gui
