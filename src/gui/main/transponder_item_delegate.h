// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/prepared_texts.h"

#include <QStyledItemDelegate>

namespace trq::gui {

// Draws the transponder list's cells as the style's item view does (panel
// with the row's background, text in the cell's font, colour and
// alignment, focus frame), with each text's layout prepared once: the list
// repaints every visible cell after most commands. A text wider than its
// cell is left to the style, which elides it.
class TransponderItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    mutable PreparedTexts texts_{8192};
};

} // namespace trq::gui
