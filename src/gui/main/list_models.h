// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "gui/common/prepared_texts.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace trq {
class Document;
class Transponder;
} // namespace trq

namespace trq::gui {

// A model over rows that live in the document: it keeps how many rows the
// views know of, and after each change brings them to the document's count
// by appending or removing rows at the end.
template <class Model> class DocumentRowsModel : public Model {
public:
    explicit DocumentRowsModel(int rows, QObject* parent = nullptr) : Model(parent), rows_(rows) {}

protected:
    void resetRows(int count)
    {
        this->beginResetModel();
        rows_ = count;
        this->endResetModel();
    }
    void syncRows(int count)
    {
        if (count > rows_) {
            this->beginInsertRows(QModelIndex(), rows_, count - 1);
            rows_ = count;
            this->endInsertRows();
        } else if (count < rows_) {
            this->beginRemoveRows(QModelIndex(), count, rows_ - 1);
            rows_ = count;
            this->endRemoveRows();
        }
    }

    // Repaints the rows from `first` to `last` (clipped to the rows known).
    void refreshRowRange(int first, int last)
    {
        first = std::max(first, 0);
        last = std::min(last, rows_ - 1);
        // A list model hides its column count; every model answers as an item model.
        const QAbstractItemModel& model = *this;
        if (first <= last)
            emit this->dataChanged(model.index(first, 0), model.index(last, model.columnCount() - 1));
    }

    // The rows the views know of; follows the document after each change.
    int rows_ = 0;
};

// The channel slot list over the document: one item per slot, captioned by
// its position (and channel name), with the slot icon.
class SlotListModel : public DocumentRowsModel<QAbstractListModel> {
    Q_OBJECT
public:
    explicit SlotListModel(const Document& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Slots can be dragged and dropped on (the list moves them itself).
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Role telling how a slot is drawn: 0 normal, 1 no SID, 2 empty.
    static constexpr int kLookRole = Qt::UserRole + 1;
    // Role giving the number of the slot's image (see slotImage()).
    static constexpr int kImageRole = Qt::UserRole + 2;

    void reset();
    // Brings the number of items to the document's slot count, appending or
    // removing items at the end.
    void syncRowCount();
    void refreshSlots(int first, int last);

private:
    const Document& document_;
};

// The caption colours of the slot list, from the list's palette: the no-SID
// red (#D00000) and the empty-slot grey (#808080) where they reach a contrast
// of 4.5:1 with the palette's Base colour, otherwise moved towards its Text
// colour until they do (lighter on a dark theme).
QColor noSidCaptionColor(const QPalette& palette, QPalette::ColorGroup group = QPalette::Normal);
QColor emptySlotCaptionColor(const QPalette& palette, QPalette::ColorGroup group = QPalette::Normal);
// The WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// Draws no-SID slots red and underlined and empty slots grey, unless the
// slot is selected (or focused, for empty slots).
class SlotItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the slot as the style's item view does (panel, icon, caption,
    // focus frame), with each caption's text layout prepared once: the list
    // repaints hundreds of slots after every command.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct IconKey {
        int image;
        int mode;
        QSize size;
        qreal ratio;
        bool operator<(const IconKey& o) const
        {
            return std::make_tuple(image, mode, size.width(), size.height(), ratio) <
                   std::make_tuple(o.image, o.mode, o.size.width(), o.size.height(), o.ratio);
        }
    };
    mutable PreparedTexts texts_{4096};
    mutable std::map<IconKey, QPixmap> icons_;
};

// What the transponder cells depend on besides the record: the View in HEX
// options (TID, NID) and the message table (the "Other" satellite).
struct TransponderTextOptions {
    config::OptionSet options;
    config::MessageTable messages = config::defaultMessageTable();
};

// The seven cell texts of a transponder (columns 1-7), as the document
// formats them.
QString transponderCell(const Transponder& tp, int column, const TransponderTextOptions& options);

// The transponder list over the document: a row per transponder, column 0
// the row position, columns 1-7 the cell texts. Duplicates are drawn with a
// yellow background and bold red TID and NID.
class TransponderListModel : public DocumentRowsModel<QAbstractTableModel> {
    Q_OBJECT
public:
    explicit TransponderListModel(const Document& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setTextOptions(const TransponderTextOptions& options);
    const TransponderTextOptions& textOptions() const { return options_; }
    // Column titles (from the caption table).
    void setHeaders(const QStringList& titles);

    void reset();
    // Brings the number of rows to the document's row count, appending or
    // removing rows at the end.
    void syncRowCount();
    void refreshRows(int first, int last);

private:
    const Document& document_;
    TransponderTextOptions options_;
    QStringList headers_;
};

// The order of the rows after sorting by `column` (1-7) in the given
// direction: the list's automatic comparison (numbers as numbers when both
// texts are numbers, otherwise text), or a numeric one for TID and NID while
// they are shown in decimal. Equal rows keep their order.
std::vector<int> sortedTransponderOrder(const Document& document, int column, bool ascending,
                                        const TransponderTextOptions& options);

} // namespace trq::gui
