// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/filter_header.h"

#include "gui/common/icons.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace trq::gui {

// Extends a table header with a strip below the captions that holds one filter edit and one button
// per column. The cells are indexed by logical column: a change of the column count rebuilds them,
// while resizing, moving or scrolling sections only places them again. sizeHint reserves the strip
// and paintSection keeps the captions out of it, both by barHeight, which is 0 while the bar is
// off. The button, or Enter in the edit, ends in filterButtonClicked; applying the filter is left
// to the receiver.
FilterHeader::FilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeCells);
    connect(this, &QHeaderView::sectionCountChanged, this, &FilterHeader::rebuildCells);
}

int FilterHeader::barHeight() const
{
    if (!barVisible_)
        return 0;
    // A throwaway edit tells the height that the current style and font ask for; a hint of 22
    // pixels gives a bar of 24.
    return QLineEdit().sizeHint().height() + 2;
}

QSize FilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + barHeight());
    return size;
}

void FilterHeader::setFilterBarVisible(bool on)
{
    if (barVisible_ == on)
        return;
    barVisible_ = on;
    // Cells that already match the column count are kept, and with them the texts typed into them.
    if (on && cells_.size() != count())
        rebuildCells();
    for (const Cell& cell : cells_)
        cell.box->setVisible(on);
    // The table lays its viewport out again below the new height.
    updateGeometry();
    // updateGeometries is a protected slot of the view, so it is called by name through the
    // meta-object.
    if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget()))
        QMetaObject::invokeMethod(view, "updateGeometries");
    placeCells();
    viewport()->update();
}

QLineEdit* FilterHeader::filterEdit(int column) const
{
    return column >= 0 && column < cells_.size() ? cells_[column].edit : nullptr;
}

QToolButton* FilterHeader::filterButton(int column) const
{
    return column >= 0 && column < cells_.size() ? cells_[column].button : nullptr;
}

void FilterHeader::clearFilterTexts()
{
    for (const Cell& cell : cells_)
        cell.edit->clear();
}

bool FilterHeader::eventFilter(QObject* watched, QEvent* event)
{
    // Esc abandons the text of the edit; it must not reach the window,
    // where it would close it.
    const bool overriding = event->type() == QEvent::ShortcutOverride;
    if ((overriding || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            if (!overriding)
                edit->clear();
            event->accept();
            // Accepting the override makes Qt deliver Esc as an ordinary key press instead of a
            // shortcut; that second event clears the edit and stops here.
            return !overriding;
        }
    }
    return QHeaderView::eventFilter(watched, event);
}

void FilterHeader::rebuildCells()
{
    // Deleting a box deletes its edit and button too, as they are its children, so typed texts are
    // lost in a rebuild.
    for (const Cell& cell : cells_)
        delete cell.box;
    cells_.clear();
    for (int column = 0; column < count(); ++column) {
        // Children of the header, not of its viewport: the viewport's own
        // scrolling would move them a second time.
        auto* box = new QWidget(this);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("filterEdit%1").arg(column));
        edit->setClearButtonEnabled(false);
        edit->installEventFilter(this);
        auto* button = new QToolButton(box);
        button->setObjectName(QStringLiteral("filterButton%1").arg(column));
        button->setIcon(toolIcon(QStringLiteral("find")));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(1, 0, 1, 1);
        row->setSpacing(1);
        row->addWidget(edit, 1);
        row->addWidget(button);
        // The column is fixed when the cell is built, but the text is read at the moment of the
        // press.
        const auto press = [this, column, edit] { emit filterButtonClicked(column, edit->text()); };
        connect(button, &QToolButton::clicked, this, press);
        connect(edit, &QLineEdit::returnPressed, this, press);
        box->setVisible(barVisible_);
        cells_.append({box, edit, button});
    }
    placeCells();
}

void FilterHeader::placeCells()
{
    if (!barVisible_)
        return;
    const int bar = barHeight();
    const int top = height() - bar;
    for (int column = 0; column < cells_.size(); ++column) {
        const Cell& cell = cells_[column];
        if (isSectionHidden(column)) {
            cell.box->hide();
            continue;
        }
        // Section positions count from the viewport and already include the scroll offset; the
        // viewport's own x turns them into header coordinates.
        cell.box->setGeometry(viewport()->x() + sectionViewportPosition(column), top, sectionSize(column),
                              bar);
        cell.box->show();
        cell.box->raise();
    }
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -barHeight()), logicalIndex);
}

void FilterHeader::updateGeometries()
{
    QHeaderView::updateGeometries();
    placeCells();
}

void FilterHeader::showEvent(QShowEvent* event)
{
    QHeaderView::showEvent(event);
    if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget())) {
        // Cells follow the header when the list scrolls sideways.
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterHeader::placeCells,
                Qt::UniqueConnection);
    }
    placeCells();
}

} // namespace trq::gui
