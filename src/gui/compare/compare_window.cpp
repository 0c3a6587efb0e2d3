// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/compare/compare_window.h"

#include "gui/common/captions.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace trq::gui {
namespace {

// Shows the differences between two settings documents as a grouped tree and asks, through
// signals, for an activated row to be shown elsewhere. showComparison() stores both sides and
// their compared result, fill() rebuilds the tree from that state, and refresh() compares again
// when the window is activated. The free functions turn fields and values into display texts. Rows
// carry their kind and an index as item data, which differenceActivated() reads back. Document A
// is merely pointed to, while B is owned by the window.
const QString kClass = QStringLiteral("TCompareForm");

// What a row stands for (item data).
enum RowKind { GroupRow = 0, ChannelRow, TransponderRow, SettingsRow };
// Both roles are stored on column 0, so they must be read from column 0 whichever column was
// clicked.
constexpr int kKindRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;

// A text of the window's own language keys.
QString text(const char* key)
{
    return Captions::shared().keyText(QStringLiteral("Compare"), QLatin1String(key));
}

// A caption of another window as a field name: without its access key and
// its closing colon.
QString fieldCaption(const char* window, const char* control)
{
    // A caption such as "S&ID:" comes out as "SID", ready for change() and the summaries to add
    // their own colon.
    QString t = caption(QLatin1String(window), QLatin1String(control));
    t.remove(QLatin1Char('&'));
    if (t.endsWith(QLatin1Char(':'))) {
        t.chop(1);
    }
    return t.trimmed();
}

QString channelFieldCaption(ChannelField field)
{
    // The captions are borrowed from the channel editor and the main window, so a field has the
    // same name here as there, in the current language. A value that matches no case gives an
    // empty text.
    switch (field) {
    case kChannelName:
        return fieldCaption("TEditCh", "lName");
    case kChannelSid:
        return fieldCaption("TEditCh", "lSid");
    case kChannelTransponder:
        return fieldCaption("TForm1", "TpWindow");
    case kChannelFrequency:
        return fieldCaption("TForm1", "LV2.1");
    case kChannelType:
        return fieldCaption("TEditCh", "lType");
    case kChannelActive:
        return fieldCaption("TEditCh", "EActive");
    case kChannelLocked:
        return fieldCaption("TEditCh", "ELock");
    case kChannelPin:
        return fieldCaption("TEditCh", "EPin");
    case kChannelEcmMode:
        return fieldCaption("TEditCh", "Label2");
    case kChannelEcmPid:
        return fieldCaption("TEditCh", "Label1");
    case kChannelManualPids:
        return fieldCaption("TEditCh", "chAVPid");
    case kChannelPids:
        return fieldCaption("TForm1", "mAVpid");
    case kChannelDiseqc:
        return fieldCaption("TEditCh", "Label6");
    }
    return {};
}

QString transponderFieldCaption(TransponderField field)
{
    // The transponder list's columns 1-7 in the order of the fields.
    int column = 1;
    // Counts how far the field's single bit lies from bit 0: for the value 4 the bit goes 1, 2, 4
    // and the column ends at 3, giving "LV2.3". The limit of 8 ends the loop for a value that is
    // none of the first seven bits.
    for (unsigned bit = 1; bit != field && column < 8; bit <<= 1) {
        ++column;
    }
    return fieldCaption("TForm1", qPrintable(QStringLiteral("LV2.%1").arg(column)));
}

QString settingsFieldCaption(SettingsField field)
{
    // Indexed by the numeric value of SettingsField, so the order here must follow the
    // enumeration. A field added there needs its control's name at the same position; a missing
    // entry at the end would be a null pointer.
    static const char* const kFieldControls[kSettingsFieldCount] = {
        "lFreq",  "lPol", "lFec",  "lSr",     "chShared", "chPolar", "chDual", "lLow",  "lHigh", "lMenu",
        "lAudio", "lTxt", "lSubt", "chPLock", "lPinMode", "lFormat", "lLine",  "lLast", "lTime", "lRemod"};
    const QString name = fieldCaption("TBaseWindow", kFieldControls[static_cast<int>(field)]);
    // Relies on the base channel's fields standing first in the enumeration, up to BaseSymbolRate.
    // They get the group's caption in front, as their names alone would not tell what they belong
    // to.
    if (field <= SettingsField::BaseSymbolRate) {
        return fieldCaption("TBaseWindow", "grBase") + QStringLiteral(": ") + name;
    }
    return name;
}

// A value as the listing shows it: switches in the language, names in the
// receiver's character set.
QString valueText(const std::string& value)
{
    if (value == "on") {
        return text("On");
    }
    if (value == "off") {
        return text("Off");
    }
    // A dash keeps both sides of an arrow visible: a value that went from empty to 5 reads "- →
    // 5".
    if (value.empty()) {
        return QStringLiteral("-");
    }
    return fromReceiverText(value);
}

QString change(const QString& field, const std::string& a, const std::string& b)
{
    return field + QStringLiteral(": ") + valueText(a) + QStringLiteral(" \u2192 ") + valueText(b);
}

QString number(int index)
{
    // Slots and rows count from 0 in the documents and from 1 on the screen, so slot 0 is shown as
    // "1".
    return QString::number(index + 1);
}

QString numbers(int a, int b)
{
    // Equal positions give one number, different ones both: slots 4 and 4 read "5", slots 4 and 9
    // read "5 → 10".
    return a == b ? number(a) : number(a) + QStringLiteral(" \u2192 ") + number(b);
}

QString channelName(const Document& doc, int slot)
{
    // channelAt() can return null, in which case the name is left empty instead of being read
    // through the pointer.
    const Channel* ch = doc.channelAt(slot);
    return ch != nullptr ? fromReceiverText(ch->name()) : QString();
}

// "SID: 100, Transponder: 1-2, Frequency: 10700,00"
QString channelSummary(const Document& doc, int slot)
{
    QStringList parts;
    for (const ChannelField f : {kChannelSid, kChannelTransponder, kChannelFrequency}) {
        parts << channelFieldCaption(f) + QStringLiteral(": ") + valueText(channelFieldText(doc, slot, f));
    }
    return parts.join(QStringLiteral(", "));
}

QString transponderName(const Transponder& tp)
{
    // The frequency is part of the name and stands in the name column, so transponderSummary()
    // leaves it out.
    return QString::fromStdString(tp.freqText() + " " + tp.polLetter());
}

QString transponderSummary(const Transponder& tp)
{
    QStringList parts;
    for (const TransponderField f :
         {kTransponderSymbolRate, kTransponderFec, kTransponderTid, kTransponderNid, kTransponderSatellite}) {
        parts << transponderFieldCaption(f) + QStringLiteral(": ") + valueText(transponderFieldText(tp, f));
    }
    return parts.join(QStringLiteral(", "));
}

QTreeWidgetItem* addRow(QTreeWidgetItem* group, RowKind kind, int index, const QString& no,
                        const QString& name, const QString& what)
{
    // Constructing the item with its group as parent appends it there and hands it to the tree,
    // which deletes it on clear().
    auto* item = new QTreeWidgetItem(group, QStringList{no, name, what});
    item->setData(0, kKindRole, kind);
    item->setData(0, kIndexRole, index);
    // fill() limits the width of the name column, and a list of changes can be longer than the
    // window is wide; the tooltips give the full texts.
    item->setToolTip(1, name);
    item->setToolTip(2, what);
    return item;
}

} // namespace

CompareWindow::CompareWindow(QWidget* parent)
    : KeptDialog(kClass, QStringLiteral("CompareForm"), parent,
                 Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    // Undoes the modal setting of the KeptDialog constructor, so that the main window can be
    // edited while the differences stay open.
    setModal(false);
    filesLabel_ = namedLabel(QStringLiteral("lFiles"), this);
    filesLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summaryLabel_ = namedLabel(QStringLiteral("lSummary"), this);
    differenceList_ = new QTreeWidget(this);
    differenceList_->setObjectName(QStringLiteral("LVDiff"));
    differenceList_->setColumnCount(3);
    differenceList_->setRootIsDecorated(true);
    differenceList_->setUniformRowHeights(true);
    differenceList_->setAlternatingRowColors(true);
    differenceList_->header()->setStretchLastSection(true);
    closeButton_ = namedButton(QStringLiteral("bClose"), this);
    // Push buttons in a dialog are auto-default otherwise, and Enter on a row would then press
    // Close as well as activate the row.
    closeButton_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filesLabel_);
    layout->addWidget(summaryLabel_);
    layout->addWidget(differenceList_, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(differenceList_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { differenceActivated(item); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    // The base constructor set captions before these controls existed. This call reaches the
    // override and gives the labels, the button and the column headings their texts; with no
    // documents yet, fill() leaves the list empty.
    applyCaptions();
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    if (differenceList_ == nullptr) {
        return; // called by the base class before the controls exist
    }
    differenceList_->setHeaderLabels({text("ColNumber"), text("ColName"), text("ColChange")});
    // Group titles, field names and switch values are translated when the rows are built, so a
    // change of language needs new rows. The stored result is reused without comparing again.
    fill();
}

void CompareWindow::showComparison(const Document& a, std::unique_ptr<Document> b, const QString& nameA,
                                   const QString& nameB)
{
    a_ = &a;
    // The previous B is deleted here. Rows hold just numbers, no pointers into it, but result_
    // must be computed anew before fill(), because its slots and rows index the documents.
    b_ = std::move(b);
    nameA_ = nameA;
    nameB_ = nameB;
    result_ = compareSettings(*a_, *b_);
    fill();
    // After the first successful look at the owner, the window stays where the user has put it.
    if (!placed_) {
        placeBesideOwner();
    }
    show();
    raise();
    activateWindow();
    differenceList_->setFocus();
}

void CompareWindow::placeBesideOwner()
{
    // Beside the main window where the screen has room, so that a row shown
    // there is not hidden under this window.
    QWidget* owner = parentWidget();
    // Returns before placed_ is set, so the next comparison tries again once the main window is
    // visible.
    if (owner == nullptr || !owner->isVisible() || owner->screen() == nullptr) {
        return;
    }
    placed_ = true;
    const QRect screen = owner->screen()->availableGeometry();
    const QRect frame = owner->frameGeometry();
    // With the screen's right edge at 1919 and the main window's at 1199, 712 pixels remain and
    // the width is 640. With the main window's at 1599, 312 remain and the window takes 312,
    // provided its minimum is no larger. If the minimum does not fit either, the test below fails
    // and the position is left to the system.
    const int width = std::max(minimumSizeHint().width(), std::min(640, screen.right() - frame.right() - 8));
    if (frame.right() + 8 + width <= screen.right()) {
        setGeometry(frame.right() + 8, frame.top() + 30, width,
                    std::min(frame.height(), screen.height() - 60));
    }
}

void CompareWindow::refresh()
{
    // The window can be activated before showComparison() has supplied two documents.
    if (a_ == nullptr || b_ == nullptr) {
        return;
    }
    SettingsComparison now = compareSettings(*a_, *b_);
    // An equal result leaves the tree alone, so that merely switching between the windows keeps
    // the scroll position and the groups the user has collapsed.
    if (now == result_) {
        return;
    }
    result_ = std::move(now);
    fill();
}

bool CompareWindow::event(QEvent* e)
{
    // The event is observed and still passed on to the base class. Handling it here rather than in
    // a timer or a signal of the document means that edits in the main window cost no comparison
    // until the user comes back.
    if (e->type() == QEvent::WindowActivate) {
        refresh();
    }
    return KeptDialog::event(e);
}

void CompareWindow::fill()
{
    // The current row is kept by its group and texts.
    QStringList current;
    // Collects the path from the group down to the row, one step for each level, such as "Moved
    // (2)" and a tab, then "5", a tab and the name. This has to happen before clear(), which
    // deletes the items.
    if (QTreeWidgetItem* item = differenceList_->currentItem()) {
        for (QTreeWidgetItem* i = item; i != nullptr; i = i->parent()) {
            current.prepend(i->text(0) + QLatin1Char('\t') + i->text(1));
        }
    }
    differenceList_->clear();
    if (a_ == nullptr || b_ == nullptr) {
        filesLabel_->clear();
        summaryLabel_->clear();
        return;
    }
    const Document& a = *a_;
    const Document& b = *b_;
    filesLabel_->setText(QStringLiteral("A: %1\nB: %2").arg(nameA_, nameB_));
    const std::size_t count = result_.differenceCount();
    // The language's text marks the place of the number with %d, so the number can stand anywhere
    // in the sentence.
    summaryLabel_->setText(count == 0 ? text("Equal")
                                      : text("Count").replace(QLatin1String("%d"), QString::number(count)));

    // Makes a bold heading such as "Moved (2)", or returns null for an empty section, so that the
    // callers skip both the heading and its rows.
    auto group = [this](const char* key, std::size_t size) -> QTreeWidgetItem* {
        if (size == 0) {
            return nullptr;
        }
        auto* item = new QTreeWidgetItem(differenceList_,
                                         QStringList{QStringLiteral("%1 (%2)").arg(text(key)).arg(size)});
        item->setData(0, kKindRole, GroupRow);
        // Works only on an item that is already in a tree; the constructor above has put it there.
        item->setFirstColumnSpanned(true);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        return item;
    };

    if (QTreeWidgetItem* g = group("ChOnlyA", result_.channelsOnlyInA.size())) {
        for (const int slot : result_.channelsOnlyInA) {
            addRow(g, ChannelRow, slot, number(slot), channelName(a, slot), channelSummary(a, slot));
        }
    }
    if (QTreeWidgetItem* g = group("ChOnlyB", result_.channelsOnlyInB.size())) {
        for (const int slot : result_.channelsOnlyInB) {
            // The index is B's slot number; activating the row asks for the slot of that number in
            // A.
            addRow(g, ChannelRow, slot, number(slot), channelName(b, slot), channelSummary(b, slot));
        }
    }
    if (QTreeWidgetItem* g = group("ChMoved", result_.movedChannels.size())) {
        for (const ChannelPair& p : result_.movedChannels) {
            // The number column already tells the whole difference, for example "5 → 10", so the
            // last column stays empty.
            addRow(g, ChannelRow, p.slotA, numbers(p.slotA, p.slotB), channelName(a, p.slotA), QString());
        }
    }
    if (QTreeWidgetItem* g = group("ChChanged", result_.changedChannels.size())) {
        for (const ChannelPair& p : result_.changedChannels) {
            QStringList what;
            // Both sides are read at their own slot, since a changed channel may also sit
            // elsewhere in B; the number column then shows both positions. Several fields are
            // joined in one row, as in "SID: 100 → 200; PIN: Off → On".
            for (const ChannelField f : channelFields(p.fields)) {
                what << change(channelFieldCaption(f), channelFieldText(a, p.slotA, f),
                               channelFieldText(b, p.slotB, f));
            }
            addRow(g, ChannelRow, p.slotA, numbers(p.slotA, p.slotB), channelName(a, p.slotA),
                   what.join(QStringLiteral("; ")));
        }
    }
    if (QTreeWidgetItem* g = group("TpOnlyA", result_.transpondersOnlyInA.size())) {
        for (const int row : result_.transpondersOnlyInA) {
            const Transponder& tp = a.transponderAt(row);
            addRow(g, TransponderRow, row, number(row), transponderName(tp), transponderSummary(tp));
        }
    }
    if (QTreeWidgetItem* g = group("TpOnlyB", result_.transpondersOnlyInB.size())) {
        for (const int row : result_.transpondersOnlyInB) {
            const Transponder& tp = b.transponderAt(row);
            // A row of B means nothing in A, so -1 is stored and differenceActivated() emits no
            // signal for it.
            addRow(g, TransponderRow, -1, number(row), transponderName(tp), transponderSummary(tp));
        }
    }
    if (QTreeWidgetItem* g = group("TpChanged", result_.changedTransponders.size())) {
        for (const TransponderPair& p : result_.changedTransponders) {
            QStringList what;
            for (const TransponderField f : transponderFields(p.fields)) {
                // rowA and rowB can differ, so one row number must not be used for both documents.
                what << change(transponderFieldCaption(f), transponderFieldText(a.transponderAt(p.rowA), f),
                               transponderFieldText(b.transponderAt(p.rowB), f));
            }
            addRow(g, TransponderRow, p.rowA, numbers(p.rowA, p.rowB),
                   transponderName(a.transponderAt(p.rowA)), what.join(QStringLiteral("; ")));
        }
    }
    if (QTreeWidgetItem* g = group("Settings", result_.changedSettings.size())) {
        for (const SettingsField f : result_.changedSettings) {
            // Settings have no slot or row: the number stays empty, and the index is not used when
            // the row is activated.
            addRow(g, SettingsRow, -1, QString(), settingsFieldCaption(f),
                   valueText(settingsFieldText(a.settings(), f)) + QStringLiteral(" \u2192 ") +
                       valueText(settingsFieldText(b.settings(), f)));
        }
    }
    // Must come before the columns are sized, because rows inside collapsed groups are not
    // measured.
    differenceList_->expandAll();
    differenceList_->resizeColumnToContents(0);
    differenceList_->resizeColumnToContents(1);
    // Long names (a settings field with its group) leave room for what changed.
    differenceList_->setColumnWidth(
        1, std::min(differenceList_->columnWidth(1), differenceList_->fontMetrics().averageCharWidth() * 24));

    // Back to the row that was current, else the first difference.
    QTreeWidgetItem* target = nullptr;
    if (!current.isEmpty()) {
        QTreeWidgetItem* parent = differenceList_->invisibleRootItem();
        // Follows the saved path level by level and takes the first child with the same texts. The
        // walk stops at the first step that is gone, so a row that vanished from a group that is
        // still found leaves the group's heading current.
        for (const QString& step : current) {
            QTreeWidgetItem* found = nullptr;
            for (int i = 0; i < parent->childCount() && found == nullptr; ++i) {
                QTreeWidgetItem* c = parent->child(i);
                if (c->text(0) + QLatin1Char('\t') + c->text(1) == step) {
                    found = c;
                }
            }
            if (found == nullptr) {
                break;
            }
            target = found;
            parent = found;
        }
    }
    if (target == nullptr && differenceList_->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = differenceList_->topLevelItem(0);
        // Prefers the first row inside the first group, since activating a heading does nothing.
        target = first->childCount() > 0 ? first->child(0) : first;
    }
    if (target != nullptr) {
        differenceList_->setCurrentItem(target);
    }
}

void CompareWindow::differenceActivated(QTreeWidgetItem* item)
{
    if (item == nullptr) {
        return;
    }
    const int index = item->data(0, kIndexRole).toInt();
    // Headings carry GroupRow, which is 0 and also what toInt() gives for missing data; both end
    // in the default branch without a signal.
    switch (item->data(0, kKindRole).toInt()) {
    case ChannelRow:
        emit showSlot(index);
        break;
    case TransponderRow:
        if (index >= 0) {
            emit showRow(index);
        }
        break;
    case SettingsRow:
        emit showSettings();
        break;
    default:
        break;
    }
}

} // namespace trq::gui
