// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/lyngsat_list.h"
#include "gui/common/checkable_rows_model.h"

#include <functional>

namespace trq::gui {

// One list of the Lyngsat import window over its entries: the rows on
// screen of a LyngsatList, eleven columns, captions from the database
// headers. The channel list shows each entry's icon and tick in its first
// column; a tick set here goes straight into the entry. Cells are never
// edited in place: the record editor changes records.
class LyngsatRowsModel : public CheckableRowsModel {
    Q_OBJECT
public:
    LyngsatRowsModel(LyngsatList& list, QObject* parent = nullptr);

    LyngsatList& list() { return list_; }
    const LyngsatList& list() const { return list_; }
    bool isChannels() const { return list_.kind() == LyngsatListKind::Channels; }

    // The list's rows changed (read, filtered, sorted, emptied).
    void rowsReplaced();
    // Entries changed in place (ticks, an edited record): repaint every row
    // and the captions.
    void entriesChanged();
    // The entry a row shows, or -1.
    int entryOfRow(int row) const;

    // Called after the user changed a tick.
    std::function<void()> onTicked;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool hasChecks() const override { return isChannels(); }
    QString cellText(int row, int column) const override;
    int rowImage(int row) const override;
    bool isRowTicked(int row) const override;
    void checkClicked(int row, bool on) override;

private:
    LyngsatList& list_;
};

} // namespace trq::gui
