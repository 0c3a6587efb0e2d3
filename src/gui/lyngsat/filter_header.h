// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;
class QToolButton;

namespace trq::gui {

// A list header with a filter bar: when the bar is on, every column shows an
// edit and a filter button under its caption. Pressing a button (or Enter
// in its edit) reports the column and the edit's text; the header itself
// filters nothing. Esc in an edit empties that edit only. Clicking a caption
// still sorts.
class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    void setFilterBarVisible(bool on);
    bool filterBarVisible() const { return barVisible_; }

    // The edit and the button under a column (nullptr beyond the columns).
    QLineEdit* filterEdit(int column) const;
    QToolButton* filterButton(int column) const;
    // Empties every edit (the list shows every row again).
    void clearFilterTexts();

    QSize sizeHint() const override;

signals:
    void filterButtonClicked(int column, const QString& text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        QWidget* box;
        QLineEdit* edit;
        QToolButton* button;
    };
    int barHeight() const;
    void rebuildCells();
    void placeCells();

    QList<Cell> cells_;
    bool barVisible_ = false;
};

} // namespace trq::gui
