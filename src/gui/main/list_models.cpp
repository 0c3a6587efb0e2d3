// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/list_models.h"

#include "document/document.h"
#include "document/panel_texts.h"
#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace trq::gui {

namespace {

// Feeds the slot and transponder lists with rows read straight from the Document, and paints the
// slots. The models store only a row count and ask the document again on each data() call, so
// after a document change the count has to be synced and the changed rows refreshed before the
// views show it. For slots, the model hands out an image number and a look value, which the
// delegate turns into cached pixmaps, prepared captions and colours readable on the palette.
// Transponder cells are formatted by one function that sorting uses too, so the order follows the
// displayed text except where raw TID or NID values are compared.
int imageFor(SlotIcon icon)
{
    switch (icon) {
    case SlotIcon::Empty:
        return kImageEmptySlot;
    case SlotIcon::NoSid:
        return kImageNoSid;
    case SlotIcon::Radio:
        return kImageRadio;
    case SlotIcon::Tv:
        return kImageTv;
    }
    // A value outside the four cases falls back to the empty-slot picture, so callers get a usable
    // image number in any case.
    return kImageEmptySlot;
}

} // namespace

// ---------------------------------------------------------------------------

SlotListModel::SlotListModel(const Document& document, QObject* parent)
    : DocumentRowsModel(document.slotCount(), parent), document_(document)
{
}

int SlotListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself an item, and items of this flat list have no children.
    return parent.isValid() ? 0 : rows_;
}

Qt::ItemFlags SlotListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // An invalid index stands for the area outside the items; a drop is allowed there, but
        // there is nothing to drag.
        return Qt::ItemIsDropEnabled;
    }
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QVariant SlotListModel::data(const QModelIndex& index, int role) const
{
    // Between a change of the document and syncRowCount() the two counts can differ. Checking both
    // keeps a view that repaints in between from reading a slot the document no longer has.
    if (!index.isValid() || index.row() >= rows_ || index.row() >= document_.slotCount()) {
        return {};
    }
    const int slot = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return fromReceiverText(document_.slotCaption(slot));
    case Qt::DecorationRole:
        // The ready icon serves callers that use the standard role. SlotItemDelegate::paint() asks
        // for kImageRole instead and keeps its own pixmaps.
        return slotImage(imageFor(document_.slotIconAt(slot)));
    case kImageRole:
        return imageFor(document_.slotIconAt(slot));
    case kLookRole:
        switch (document_.slotIconAt(slot)) {
        case SlotIcon::NoSid:
            return 1;
        case SlotIcon::Empty:
            return 2;
        default:
            return 0;
        }
    default:
        return {};
    }
}

void SlotListModel::reset()
{
    // A reset makes the views drop their selection and current item; syncRowCount() keeps both for
    // the rows that remain.
    resetRows(document_.slotCount());
}

void SlotListModel::syncRowCount()
{
    syncRows(document_.slotCount());
}

void SlotListModel::refreshSlots(int first, int last)
{
    refreshRowRange(first, last);
}

namespace {

// Undoes the sRGB gamma of each channel, then weights the channels by how bright the eye sees
// them. The weights add up to 1, so black gives 0 and white gives 1; #D00000 gives about 0.134.
double relativeLuminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double luminanceContrast(const QColor& a, const QColor& b);

// `wanted` when readable on `background`, else the first mix of it with
// `text` (in steps of 1/32) that is.
QColor computeReadableColor(const QColor& wanted, const QColor& background, const QColor& text)
{
    constexpr double kMinimumContrast = 4.5;
    constexpr int kSteps = 32;
    // Step 0 is the wanted colour itself, so a colour that is already readable comes back
    // unchanged. The last mix tried is 31/32 of the way to `text`.
    for (int step = 0; step < kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        const QColor mixed =
            QColor::fromRgbF(static_cast<float>(wanted.redF() + (text.redF() - wanted.redF()) * t),
                             static_cast<float>(wanted.greenF() + (text.greenF() - wanted.greenF()) * t),
                             static_cast<float>(wanted.blueF() + (text.blueF() - wanted.blueF()) * t));
        // Example: grey 128 on white reaches only about 3.9. With black text, steps 1 and 2 still
        // fall short and step 3 (128 * 29/32 = 116) passes.
        if (luminanceContrast(mixed, background) >= kMinimumContrast) {
            return mixed;
        }
    }
    // The text colour is the last resort and is returned without a contrast check, so a palette
    // with a weak Text colour can still give less than 4.5.
    return text;
}

QColor readableColor(const QColor& wanted, const QColor& background, const QColor& text)
{
    // Asked for every slot painted, with the same few palettes: the last
    // answers are kept (the user-interface thread alone paints).
    struct Answer {
        QRgb wanted, background, text;
        QColor colour;
    };
    static std::array<Answer, 4> answers{};
    static std::size_t next = 0;
    for (const Answer& a : answers) {
        // Entries not filled yet hold an invalid colour. Without the validity test, a request
        // whose three values are all 0 would match such an entry.
        if (a.colour.isValid() && a.wanted == wanted.rgba() && a.background == background.rgba() &&
            a.text == text.rgba()) {
            return a.colour;
        }
    }
    const QColor colour = computeReadableColor(wanted, background, text);
    answers[next] = {wanted.rgba(), background.rgba(), text.rgba(), colour};
    // The slots are overwritten in turn (0, 1, 2, 3, 0), so the oldest answer goes first. A
    // changed palette needs no clearing, because its colours are part of the comparison.
    next = (next + 1) % answers.size();
    return colour;
}

double luminanceContrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. The 0.05 keeps black from causing a division by zero: white on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    return luminanceContrast(a, b);
}

QColor noSidCaptionColor(const QPalette& palette, QPalette::ColorGroup group)
{
    // On a white Base this red has a contrast of about 5.7 and is used as it is; on a dark Base it
    // is mixed towards Text.
    return readableColor(QColor(0xD0, 0x00, 0x00), palette.color(group, QPalette::Base),
                         palette.color(group, QPalette::Text));
}

QColor emptySlotCaptionColor(const QPalette& palette, QPalette::ColorGroup group)
{
    // This grey falls short even on a white Base, so with black text it comes out slightly darker,
    // near #747474.
    return readableColor(QColor(128, 128, 128), palette.color(group, QPalette::Base),
                         palette.color(group, QPalette::Text));
}

// Applies the slot colours and underline for the base delegate's own work, such as measuring an
// item. paint() does not call this and repeats the same conditions, so a change to how a look is
// drawn has to be made in both places.
void SlotItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call fills in the font and palette from the model, so it has to run before they are
    // adjusted.
    QStyledItemDelegate::initStyleOption(option, index);
    const int look = index.data(SlotListModel::kLookRole).toInt();
    const bool selected = (option->state & QStyle::State_Selected) != 0;
    const bool focused = (option->state & QStyle::State_HasFocus) != 0;
    if (look == 1 && !selected) {
        option->palette.setColor(QPalette::Text, noSidCaptionColor(option->palette));
        option->font.setUnderline(true);
    } else if (look == 2 && !selected && !focused) {
        option->palette.setColor(QPalette::Text, emptySlotCaptionColor(option->palette));
    }
}

void SlotItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // The list repaints hundreds of slots after most commands: only the two
    // values a slot's picture depends on are asked of the model, and the
    // icons and caption layouts are prepared once.
    const QString caption = index.data(Qt::DisplayRole).toString();
    const int image = index.data(SlotListModel::kImageRole).toInt();
    const int look = index.data(SlotListModel::kLookRole).toInt();

    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    // Only two colour groups are used: slots in an inactive window are drawn with the Normal
    // colours.
    const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;

    // Pen, font and clip are changed below. The restore() at the end keeps them from leaking into
    // the next item the view paints with this painter.
    painter->save();
    // Other slots get no panel and keep the background the view has already painted.
    if (selected || (option.state & QStyle::State_MouseOver) != 0) {
        QStyleOptionViewItem panel = option;
        panel.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        panel.text = caption;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
    }
    if (focused) {
        drawItemFocusFrame(painter, option, style, group, selected);
    }
    // The same horizontal margin as Qt's common style uses. With a margin of 3 and 16-pixel icons,
    // the icon starts 3 pixels into the item and the text at 3 + 16 + 6 = 25.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect inner = option.rect.adjusted(margin, 0, -margin, 0);
    const QSize iconSize = option.decorationSize;
    const QRect iconRect(inner.left(), inner.top() + (inner.height() - iconSize.height()) / 2,
                         iconSize.width(), iconSize.height());
    // Disabled wins over selected, so a selected slot in a disabled list still gets the greyed
    // icon.
    const QIcon::Mode mode = !enabled ? QIcon::Disabled : (selected ? QIcon::Selected : QIcon::Normal);
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    // The key holds everything the pixmap depends on. The pixel ratio is part of it, so a window
    // moved to a screen with another scaling gets newly rendered icons instead of stretched ones.
    const IconKey iconKey{image, static_cast<int>(mode), iconSize, ratio};
    auto icon = icons_.find(iconKey);
    if (icon == icons_.end()) {
        icon = icons_.emplace(iconKey, slotImage(image).pixmap(iconSize, ratio, mode)).first;
    }
    style->drawItemPixmap(painter, iconRect, Qt::AlignCenter, icon->second);

    QColor pen = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QFont font = option.font;
    // Selected slots keep HighlightedText, since the look colours are checked against Base and not
    // against the highlight.
    if (look == 1 && !selected) {
        pen = noSidCaptionColor(option.palette, group);
        font.setUnderline(true);
    } else if (look == 2 && !selected && !focused) {
        pen = emptySlotCaptionColor(option.palette, group);
    }
    // One prepared layout per caption and look (the no-SID look underlines).
    const QStaticText& prepared = texts_.get(caption, font, font.underline());
    painter->setPen(pen);
    painter->setFont(font);
    const QRect textRect = inner.adjusted(iconSize.width() + 2 * margin, 0, 0, 0);
    // Only a caption wider than its space needs clipping. IntersectClip narrows the clip already
    // set, so nothing is drawn outside the area the view is repainting.
    if (prepared.size().width() > textRect.width()) {
        painter->setClipRect(textRect, Qt::IntersectClip);
    }
    const int textTop = textRect.top() + (textRect.height() - qRound(prepared.size().height())) / 2;
    painter->drawStaticText(textRect.left(), textTop, prepared);
    if (font.underline()) {
        // Prepared texts leave out the font's decorations.
        const QFontMetrics fm(font);
        // The line is placed below the baseline from the font's metrics, and is at least 1 pixel
        // thick so that it does not vanish with small fonts.
        painter->fillRect(QRect(textRect.left(), textTop + fm.ascent() + fm.underlinePos(),
                                qRound(prepared.size().width()), std::max(1, fm.lineWidth())),
                          pen);
    }

    painter->restore();
}

// ---------------------------------------------------------------------------

QString transponderCell(const Transponder& tp, int column, const TransponderTextOptions& options)
{
    // Cell columns count from 1, because column 0 is the row position. Column 5, the TID, becomes
    // cell value 4; column 0 and anything past the last cell give an empty text.
    if (column < 1 || column > static_cast<int>(std::tuple_size_v<TransponderCells>)) {
        return {};
    }
    return fromReceiverText(
        transponderCellText(tp, static_cast<TransponderCell>(column - 1), options.options, options.messages));
}

TransponderListModel::TransponderListModel(const Document& document, QObject* parent)
    : DocumentRowsModel(document.transponderCount(), parent), document_(document)
{
    // Titles used until setHeaders() replaces them, in the same order as the cells. There have to
    // be as many as columnCount() reports; headerData() leaves sections beyond the list blank.
    headers_ = {QStringLiteral("Tp."), QStringLiteral("Frequency"), QStringLiteral("Polarisation"),
                QStringLiteral("SR"),  QStringLiteral("FEC"),       QStringLiteral("TID"),
                QStringLiteral("NID"), QStringLiteral("Satellite")};
}

int TransponderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TransponderListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 8;
}

QVariant TransponderListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.row() >= document_.transponderCount()) {
        return {};
    }
    const Transponder& tp = document_.transponderAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The position is the row number counted from 1 and is not stored in the transponder, so
        // it changes when rows are reordered.
        return column == 0 ? QString::number(index.row() + 1) : transponderCell(tp, column, options_);
    case Qt::TextAlignmentRole:
        switch (column) {
        case 0:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case 1:
        case 3:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignCenter);
        }
    case Qt::BackgroundRole:
        if (tp.duplicate()) {
            return QBrush(QColor(0xFF, 0xFF, 0x00));
        }
        return {};
    case Qt::ForegroundRole:
        if (tp.duplicate()) {
            // Black is set explicitly because the yellow background does not follow the palette:
            // the light text of a dark theme would be hard to read on it. Columns 5 and 6 are TID
            // and NID.
            return QBrush(column == 5 || column == 6 ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::black));
        }
        return {};
    case Qt::FontRole:
        if (tp.duplicate() && (column == 5 || column == 6)) {
            QFont f = QApplication::font();
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant TransponderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return headers_[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(section == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                : Qt::AlignCenter | Qt::AlignVCenter);
    }
    return {};
}

void TransponderListModel::setTextOptions(const TransponderTextOptions& options)
{
    // The options have to be stored before the refresh, since data() formats the cells with them.
    // With no rows the range is 0 to -1, which refreshRowRange() turns into no signal at all.
    options_ = options;
    refreshRows(0, rows_ - 1);
}

void TransponderListModel::setHeaders(const QStringList& titles)
{
    headers_ = titles;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TransponderListModel::reset()
{
    resetRows(document_.transponderCount());
}

void TransponderListModel::syncRowCount()
{
    syncRows(document_.transponderCount());
}

void TransponderListModel::refreshRows(int first, int last)
{
    refreshRowRange(first, last);
}

// ---------------------------------------------------------------------------

namespace {

// The list's automatic comparison: both texts numbers → by value, otherwise
// as text.
int compareTexts(const QString& a, const QString& b)
{
    // Both texts have to be numbers: "9" sorts before "10" by value, but "10" against "A" is
    // compared as text in the user's locale.
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(a, b);
}

} // namespace

// Sorts row indices and leaves the document untouched: entry k of the result is the present row
// that belongs at position k. The caller has to apply the order itself.
std::vector<int> sortedTransponderOrder(const Document& document, int column, bool ascending,
                                        const TransponderTextOptions& options)
{
    std::vector<int> order(static_cast<std::size_t>(document.transponderCount()));
    std::iota(order.begin(), order.end(), 0);
    // In decimal display TID and NID are compared by their stored values; in hex display they go
    // through the text comparison like the other columns.
    const bool numeric = (column == 5 && !options.options.hexTransportStreamId) ||
                         (column == 6 && !options.options.hexNetworkId);
    // Each text is formatted once here, because the sort compares the same row many times.
    std::vector<QString> texts(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        texts[i] = transponderCell(document.transponderAt(static_cast<int>(i)), column, options);
    }
    auto less = [&](int a, int b) {
        int c = 0;
        if (numeric) {
            const Transponder& x = document.transponderAt(a);
            const Transponder& y = document.transponderAt(b);
            const int vx = column == 5 ? x.tid() : x.nid();
            const int vy = column == 5 ? y.tid() : y.nid();
            c = vx < vy ? -1 : (vx > vy ? 1 : 0);
        } else {
            c = compareTexts(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
        }
        // Descending turns the comparison round instead of reversing the result, so equal rows
        // keep their order in both directions. Values 5, 7, 5 give rows 0, 2, 1 ascending and 1,
        // 0, 2 descending.
        return ascending ? c < 0 : c > 0;
    };
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

} // namespace trq::gui
