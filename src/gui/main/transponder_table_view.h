// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace trq::gui {

// The transponder list's table. Its grid lines are filled as one-pixel
// rectangles after the cells are drawn: the table's own grid strokes every
// line pixel by pixel, which took a third of each repaint of the list.
// The lines lie where the table draws them (the last pixel row and column
// of each cell, over the rows and columns there are).
class TransponderTableView : public QTableView {
    Q_OBJECT
public:
    explicit TransponderTableView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace trq::gui
