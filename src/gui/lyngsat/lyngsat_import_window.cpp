// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/lyngsat_import_window.h"

#include "config/paths.h"
#include "document/editor.h"
#include "document/find.h"
#include "exchange/file_formats.h"
#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_transfer.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/import_window_parts.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/editors/find_window.h"
#include "gui/editors/list_find.h"
#include "gui/lyngsat/busy_call.h"
#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_list_view.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/lyngsat_rows_model.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <numeric>

namespace trq::gui {
namespace {

// Shows a Lyngsat database as a channel list and a transponder list, where the user ticks,
// filters, sorts, searches and edits entries, saves them to a file or transfers them into the open
// document. Both lists live in db_, and after a change there the row models are told by
// rowsReplaced or entriesChanged. attach hands over the editor and the helper windows; run then
// prepares the window and shows it. Pressing a row fills targets_, which the record editor works
// on. OK, a confirmed Cancel or hiding the window empties everything again.
QAction* menuItem(QMenu* menu, QWidget* list, const QString& name, const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(QString());
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // The shortcut works while its list (or its filter bar) has the focus.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget shortcut is looked up through the widgets that hold the action, so being in the
    // menu alone would not make the key work in the list.
    list->addAction(item);
    return item;
}

QString textOf(const UserMessage& m)
{
    return fromLinkText(m.text);
}

// Texts in the order of the user's locale ("Česká" beside "Ceska", not
// after "Zero"), without regard to case.
std::vector<int> localeRanks(const std::vector<std::string>& texts)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each text is turned into a sort key once, so the many comparisons of the sort need not
    // collate the strings again.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts)
        keys.push_back(collator.sortKey(fromReceiverText(text)));
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return keys[std::size_t(a)].compare(keys[std::size_t(b)]) < 0;
    });
    // order holds text indexes in sorted order; this loop turns it round into one rank per text.
    // Equal texts share a rank and no rank is skipped: "b", "a", "b" gives the order 1, 0, 2 and
    // the ranks 1, 0, 1.
    std::vector<int> ranks(texts.size(), 0);
    int rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && keys[std::size_t(order[i - 1])].compare(keys[std::size_t(order[i])]) != 0)
            ++rank;
        ranks[std::size_t(order[i])] = rank;
    }
    return ranks;
}

} // namespace

// Builds and connects every widget once; no database is read here, so the counts start at 0 and
// 0/0. The captions come last, when the buttons they belong to exist.
LyngsatImportWindow::LyngsatImportWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFLyngsat"), QStringLiteral("FLyngsat"), parent), dialogs_(dialogs),
      channels_(new LyngsatRowsModel(db_.channels, this)),
      transponders_(new LyngsatRowsModel(db_.transponders, this))
{
    setSizeGripEnabled(true);
    setMinimumSize(720, 100);
    resize(900, 540);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // Top panel.
    channelListButton_ = namedToolButton(QStringLiteral("bCh"), QString(), this);
    transponderListButton_ = namedToolButton(QStringLiteral("bTp"), QString(), this);
    // The two buttons form one switch: being auto-exclusive under the same parent, checking one
    // releases the other. visibleList reads from them which list is in front.
    for (QToolButton* b : {channelListButton_, transponderListButton_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    channelListButton_->setChecked(true);
    channelFilterBox_ = new QCheckBox(this);
    channelFilterBox_->setObjectName(QStringLiteral("chFilter"));
    transponderFilterBox_ = new QCheckBox(this);
    transponderFilterBox_->setObjectName(QStringLiteral("cFilter2"));
    // The channel list opens first, so the transponders' box starts hidden; switchView swaps the
    // two boxes later.
    transponderFilterBox_->hide();
    const FindButtons findButtons =
        makeFindButtons(this, "bPrev", "bNext", [this](FindCommand command) { find(command); });
    findPreviousButton_ = findButtons.previous;
    findButton_ = findButtons.find;
    findNextButton_ = findButtons.next;
    insertPositionLabel_ = namedLabel(QStringLiteral("lIns"), this);
    insertPositionEdit_ = insertPositionEdit(this, insertPositionLabel_);

    // The two lists.
    listStack_ = new QStackedWidget(this);
    listStack_->setObjectName(QStringLiteral("Lists"));
    channelList_ = new LyngsatListView(listStack_);
    channelList_->setObjectName(QStringLiteral("LV4"));
    channelList_->setRowsModel(channels_);
    transponderList_ = new LyngsatListView(listStack_);
    transponderList_->setObjectName(QStringLiteral("LV5"));
    transponderList_->setRowsModel(transponders_);
    listStack_->addWidget(channelList_);
    listStack_->addWidget(transponderList_);

    // Bottom panel.
    const CheckPictures pictures = checkPictures(this);
    warningPicture_ = pictures.warning;
    refusalPicture_ = pictures.refusal;
    checkedLabel_ = namedLabel(QStringLiteral("lCheck"), this);
    checkedCount_ = namedLabel(QStringLiteral("sCount"), this);
    channelCountLabel_ = namedLabel(QStringLiteral("lCh"), this);
    channelCount_ = namedLabel(QStringLiteral("Label2"), this);
    transponderCountLabel_ = namedLabel(QStringLiteral("lTp"), this);
    transponderCount_ = namedLabel(QStringLiteral("tpCount"), this);
    QFont bold = checkedCount_->font();
    bold.setBold(true);
    for (QLabel* count : {checkedCount_, channelCount_, transponderCount_})
        count->setFont(bold);
    checkedCount_->setText(QStringLiteral("0"));
    channelCount_->setText(QStringLiteral("0/0"));
    transponderCount_->setText(QStringLiteral("0/0"));
    saveButton_ = new QPushButton(this);
    saveButton_->setObjectName(QStringLiteral("bSave"));
    saveButton_->setIcon(toolIcon(QStringLiteral("save")));
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    // Enter in the filter edits filters; it never closes the window.
    for (QPushButton* b : {saveButton_, okButton_, cancelButton_})
        b->setAutoDefault(false);

    // Popup menus with their shortcuts.
    channelMenu_ = new QMenu(this);
    channelMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    channelFilterAction_ =
        menuItem(channelMenu_, channelList_, QStringLiteral("pFilter"), QKeySequence(Qt::Key_F4));
    channelFilterAction_->setCheckable(true);
    channelMenu_->addSeparator();
    channelFindAction_ =
        menuItem(channelMenu_, channelList_, QStringLiteral("Find1"), QKeySequence(Qt::CTRL | Qt::Key_F));
    channelFindNextAction_ =
        menuItem(channelMenu_, channelList_, QStringLiteral("Findnext1"), QKeySequence(Qt::Key_F3));
    channelFindPreviousAction_ =
        menuItem(channelMenu_, channelList_, QStringLiteral("Findprevious1"), QKeySequence(Qt::Key_F2));
    channelMenu_->addSeparator();
    checkAllAction_ =
        menuItem(channelMenu_, channelList_, QStringLiteral("Checkall1"), QKeySequence(Qt::CTRL | Qt::Key_A));
    uncheckAllVisibleAction_ = menuItem(channelMenu_, channelList_, QStringLiteral("Uncheckallvisible1"),
                                        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    transponderMenu_ = new QMenu(this);
    transponderMenu_->setObjectName(QStringLiteral("PopupMenu2"));
    // The keys repeat those of the channel menu without a clash, because each action answers only
    // while the focus is inside its own list.
    transponderFilterAction_ =
        menuItem(transponderMenu_, transponderList_, QStringLiteral("pFilter2"), QKeySequence(Qt::Key_F4));
    transponderFilterAction_->setCheckable(true);
    transponderMenu_->addSeparator();
    transponderFindAction_ = menuItem(transponderMenu_, transponderList_, QStringLiteral("Find2"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F));
    transponderFindNextAction_ =
        menuItem(transponderMenu_, transponderList_, QStringLiteral("Findnext2"), QKeySequence(Qt::Key_F3));
    transponderFindPreviousAction_ = menuItem(transponderMenu_, transponderList_,
                                              QStringLiteral("Findprevious2"), QKeySequence(Qt::Key_F2));

    auto* top = new QHBoxLayout;
    top->addWidget(channelListButton_);
    top->addWidget(transponderListButton_);
    top->addSpacing(12);
    top->addWidget(channelFilterBox_);
    top->addWidget(transponderFilterBox_);
    top->addSpacing(12);
    top->addWidget(findPreviousButton_);
    top->addWidget(findButton_);
    top->addWidget(findNextButton_);
    top->addStretch(1);
    top->addWidget(insertPositionLabel_);
    top->addWidget(insertPositionEdit_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(warningPicture_);
    bottom->addWidget(refusalPicture_);
    bottom->addWidget(checkedLabel_);
    bottom->addWidget(checkedCount_);
    bottom->addSpacing(16);
    bottom->addWidget(channelCountLabel_);
    bottom->addWidget(channelCount_);
    bottom->addSpacing(16);
    bottom->addWidget(transponderCountLabel_);
    bottom->addWidget(transponderCount_);
    bottom->addStretch(1);
    bottom->addWidget(saveButton_);
    bottom->addSpacing(12);
    bottom->addWidget(okButton_);
    bottom->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(listStack_, 1);
    main->addLayout(bottom);

    connect(channelListButton_, &QToolButton::clicked, this, &LyngsatImportWindow::showChannelList);
    connect(transponderListButton_, &QToolButton::clicked, this, &LyngsatImportWindow::showTransponderList);
    // The check boxes hold the filter state. toggled also fires when the menu action flips a box,
    // while the actions are connected by triggered, which setChecked does not emit; so box and
    // action can follow each other without calling in circles.
    connect(channelFilterBox_, &QCheckBox::toggled, this, &LyngsatImportWindow::channelFilterBoxClicked);
    connect(transponderFilterBox_, &QCheckBox::toggled, this,
            &LyngsatImportWindow::transponderFilterBoxClicked);
    connect(channelFilterAction_, &QAction::triggered, this,
            &LyngsatImportWindow::channelFilterActionTriggered);
    connect(transponderFilterAction_, &QAction::triggered, this,
            &LyngsatImportWindow::transponderFilterActionTriggered);
    connect(channelList_->filterHeader(), &FilterHeader::filterButtonClicked, this,
            &LyngsatImportWindow::channelFilterButtonClicked);
    connect(transponderList_->filterHeader(), &FilterHeader::filterButtonClicked, this,
            &LyngsatImportWindow::transponderFilterButtonClicked);
    connect(channelList_, &LyngsatListView::sortRequested, this,
            [this](int column, bool ascending) { sortList(LyngsatListKind::Channels, column, ascending); });
    connect(transponderList_, &LyngsatListView::sortRequested, this, [this](int column, bool ascending) {
        sortList(LyngsatListKind::Transponders, column, ascending);
    });
    // Double clicks build on these presses: the press stores the record in targets_, and the
    // double click opens what is stored there.
    connect(channelList_, &LyngsatListView::rowPressed, this, &LyngsatImportWindow::channelListPressed);
    connect(transponderList_, &LyngsatListView::rowPressed, this,
            &LyngsatImportWindow::transponderListPressed);
    connect(channelList_, &QAbstractItemView::doubleClicked, this,
            &LyngsatImportWindow::channelListDoubleClicked);
    connect(transponderList_, &QAbstractItemView::doubleClicked, this,
            &LyngsatImportWindow::transponderListDoubleClicked);
    // For a scroll area the position comes in viewport coordinates, so the viewport and not the
    // list has to map it to the screen.
    connect(channelList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { channelMenu_->popup(channelList_->viewport()->mapToGlobal(at)); });
    connect(transponderList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        transponderMenu_->popup(transponderList_->viewport()->mapToGlobal(at));
    });
    // The count is taken from the channels alone, so only their model reports ticks.
    channels_->onTicked = [this] { recount(); };
    connect(checkAllAction_, &QAction::triggered, this, &LyngsatImportWindow::checkAllClicked);
    connect(uncheckAllVisibleAction_, &QAction::triggered, this,
            &LyngsatImportWindow::uncheckAllVisibleClicked);
    // The loop variable hides the member function of the same name, so the lambda has to reach it
    // through this.
    for (QAction* find : {channelFindAction_, transponderFindAction_})
        connect(find, &QAction::triggered, this, [this] { this->find(FindCommand::Find); });
    for (QAction* next : {channelFindNextAction_, transponderFindNextAction_})
        connect(next, &QAction::triggered, this, [this] { find(FindCommand::FindNextDown); });
    for (QAction* previous : {channelFindPreviousAction_, transponderFindPreviousAction_})
        connect(previous, &QAction::triggered, this, [this] { find(FindCommand::FindPrevious); });
    connect(saveButton_, &QPushButton::clicked, this, &LyngsatImportWindow::saveDatabase);
    connect(okButton_, &QPushButton::clicked, this, &LyngsatImportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &LyngsatImportWindow::cancelClicked);
    applyCaptions();
}

LyngsatImportWindow::~LyngsatImportWindow() = default;

void LyngsatImportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

// Hands over what the window works with but does not own. The window also works without an editor:
// the document then counts as empty and the default message table is used.
void LyngsatImportWindow::attach(Editor* editor, FindWindow* findWindow, LyngsatRecordWindow* recordEditor,
                                 CommandRunner run)
{
    editor_ = editor;
    findWindow_ = findWindow;
    // Attaching the record editor that is already held adds no second connection; otherwise one
    // apply would run recordsApplied twice.
    if (recordEditor_ != recordEditor && recordEditor != nullptr)
        connect(recordEditor, &LyngsatRecordWindow::applied, this, &LyngsatImportWindow::recordsApplied);
    recordEditor_ = recordEditor;
    run_ = std::move(run);
}

// Drops the read data together with what depends on it: targets_ refers to entries of db_, and
// recordsChanged_ would make reject ask about edits that are gone. The models are told after db_
// is empty. The filter check boxes stay as they are, since prepareToShow takes the filter state of
// the next use from them.
void LyngsatImportWindow::clearLists()
{
    db_.clear();
    targets_ = {};
    recordsChanged_ = false;
    channels_->rowsReplaced();
    transponders_->rowsReplaced();
    channelList_->filterHeader()->clearFilterTexts();
    transponderList_->filterHeader()->clearFilterTexts();
    showCounts();
}

// The database must be in db_ before this call, because prepareToShow builds the rows from what it
// finds there. The result is that of the dialog.
int LyngsatImportWindow::run()
{
    prepareToShow();
    placeOverParent();
    return dialogs_.execDialog(*this);
}

void LyngsatImportWindow::placeOverParent()
{
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr || !owner->isVisible())
        return;
    // Each use opens centred over the main window, wherever that has gone
    // since, and on the main window's screen.
    QRect frame(QPoint(), size());
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        // The left edge is kept between the screen's left edge and the last place where the window
        // still fits: on a screen from 0 to 1919 a window 900 wide gets 0 to 1019. The inner max
        // is for a window wider than the screen: at 2000 the upper limit would be -81, below the
        // lower one, which std::clamp does not allow; it becomes 0 and the window starts at the
        // left edge.
        frame.moveLeft(
            std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width())));
        // The same rule downwards; a window too high for the screen keeps its top edge in view.
        frame.moveTop(
            std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
    }
    move(frame.topLeft());
}

// Puts the window into its opening state for the lists just read. The filter switches are set in
// db_ before the models are told, so the rows are fetched with the right state.
void LyngsatImportWindow::prepareToShow()
{
    // The filter check boxes keep their state from the last use; the
    // freshly read lists follow them.
    db_.channels.setFilterOn(channelFilterBox_->isChecked());
    db_.transponders.setFilterOn(transponderFilterBox_->isChecked());
    channelList_->forgetSortOrder();
    transponderList_->forgetSortOrder();
    channels_->rowsReplaced();
    transponders_->rowsReplaced();
    targets_ = {};
    recordsChanged_ = false;
    showCounts();
    // The count is taken anew at each opening, as the document's number of channels may have
    // changed since the last use.
    recount();
    for (LyngsatListView* list : {channelList_, transponderList_}) {
        // Every row is listed: no filter text of the last use stays.
        list->filterHeader()->clearFilterTexts();
        list->fitColumns();
        // An empty list has no row 0 that could become the current one.
        if (list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
        list->scrollToTop();
    }
    visibleList()->setFocus();
}

LyngsatListView* LyngsatImportWindow::visibleList() const
{
    return transponderListButton_->isChecked() ? transponderList_ : channelList_;
}

LyngsatRowsModel* LyngsatImportWindow::model(LyngsatListKind kind) const
{
    return kind == LyngsatListKind::Channels ? channels_ : transponders_;
}

void LyngsatImportWindow::switchView(bool channels)
{
    // Qt refuses to release the checked button of an auto-exclusive group. When this line asks for
    // that, nothing happens yet, and the next line does the switch by checking the other button.
    channelListButton_->setChecked(channels);
    transponderListButton_->setChecked(!channels);
    channelFilterBox_->setVisible(channels);
    transponderFilterBox_->setVisible(!channels);
    listStack_->setCurrentWidget(channels ? static_cast<QWidget*>(channelList_) : transponderList_);
    // visibleList goes by the buttons set above, so the focus lands in the list just brought
    // forward. The menu shortcuts need it there.
    visibleList()->setFocus();
}

void LyngsatImportWindow::showChannelList()
{
    switchView(true);
}

void LyngsatImportWindow::showTransponderList()
{
    switchView(false);
}

void LyngsatImportWindow::channelFilterBoxClicked()
{
    channelFilterAction_->setChecked(channelFilterBox_->isChecked());
    filterSwitched(LyngsatListKind::Channels, channelFilterBox_->isChecked());
}

void LyngsatImportWindow::transponderFilterBoxClicked()
{
    transponderFilterAction_->setChecked(transponderFilterBox_->isChecked());
    filterSwitched(LyngsatListKind::Transponders, transponderFilterBox_->isChecked());
}

// Menu and F4 only flip the check box; its toggled signal then does the work, so both ways of
// switching run through filterSwitched.
void LyngsatImportWindow::channelFilterActionTriggered()
{
    channelFilterBox_->toggle();
}

void LyngsatImportWindow::transponderFilterActionTriggered()
{
    transponderFilterBox_->toggle();
}

// Shows or hides the filter bar and brings the rows back when the filter goes off. Switching on
// leaves the rows as they are until a filter button is pressed.
void LyngsatImportWindow::filterSwitched(LyngsatListKind kind, bool on)
{
    LyngsatList& list = db_.list(kind);
    LyngsatListView* view = kind == LyngsatListKind::Channels ? channelList_ : transponderList_;
    // This has to be read before setFilterOn, while the row count still tells whether a filter
    // left rows out. With 40 of 500 entries listed, switching off sets it; with 500 of 500 it
    // stays false.
    const bool rebuilt = !on && list.rowCount() < list.entryCount();
    list.setFilterOn(on);
    view->filterHeader()->setFilterBarVisible(on);
    // Switched off, the list shows every row: the texts no longer apply.
    if (!on)
        view->filterHeader()->clearFilterTexts();
    // Only when rows come back is the sort order forgotten and the model reset; a list that was
    // complete keeps its order and its selection.
    if (rebuilt) {
        view->forgetSortOrder();
        model(kind)->rowsReplaced();
    }
    showCounts();
}

void LyngsatImportWindow::channelFilterButtonClicked(int column, const QString& text)
{
    filterPressed(LyngsatListKind::Channels, column, text);
}

void LyngsatImportWindow::transponderFilterButtonClicked(int column, const QString& text)
{
    filterPressed(LyngsatListKind::Transponders, column, text);
}

void LyngsatImportWindow::filterPressed(LyngsatListKind kind, int column, const QString& text)
{
    LyngsatList& list = db_.list(kind);
    if (!list.filterOn())
        return;
    // The model is told of new rows only for a result above 0, while the counts are written in
    // either case.
    if (list.applyFilter(column, toReceiverText(text)) > 0)
        model(kind)->rowsReplaced();
    showCounts();
}

// Row numbers change with the sort and entry numbers do not, so the focus is carried over as an
// entry. If entry 7 stands in row 2 before and in row 30 after, row 30 gets the focus. Without a
// focused entry, or when the entry has no row, no focus is set.
void LyngsatImportWindow::sortList(LyngsatListKind kind, int column, bool ascending)
{
    LyngsatListView* view = kind == LyngsatListKind::Channels ? channelList_ : transponderList_;
    LyngsatRowsModel* rows = model(kind);
    // The focused record stays focused wherever the sort puts it.
    const int focusedEntry = rows->entryOfRow(view->focusedRow());
    // localeRanks is handed in so that texts sort by the rules of the user's locale and not by
    // their bytes.
    db_.list(kind).sortBy(column, ascending, localeRanks);
    rows->rowsReplaced();
    const int row = focusedEntry >= 0 ? db_.list(kind).rowOfEntry(focusedEntry) : -1;
    if (row >= 0)
        view->focusRow(row);
}

void LyngsatImportWindow::showCounts()
{
    channelCount_->setText(QString::fromStdString(db_.channels.countText()));
    transponderCount_->setText(QString::fromStdString(db_.transponders.countText()));
}

void LyngsatImportWindow::recount()
{
    // Without an editor the document counts as having no channels.
    const int channels = editor_ != nullptr ? editor_->doc().channelCount() : 0;
    // The ticked channels are judged together with those already in the document; the outcome
    // decides which of the two pictures appears.
    const LyngsatCheckedCount count = countLyngsatChecked(db_.channels.tickedCount(), channels);
    checkedCount_->setText(QString::number(count.ticked));
    warningPicture_->setVisible(count.warning);
    refusalPicture_->setVisible(count.tooMany);
}

void LyngsatImportWindow::checkAllClicked()
{
    // The ticks are set in db_ and not through the model, so the view and the count are refreshed
    // by hand. The set of rows stays the same, which is why entriesChanged is enough here.
    db_.channels.tickVisible(true);
    channels_->entriesChanged();
    recount();
}

void LyngsatImportWindow::uncheckAllVisibleClicked()
{
    db_.channels.tickVisible(false);
    channels_->entriesChanged();
    recount();
}

// Sorting and filtering move rows, so the row is turned into its entry first. A press that hits no
// entry empties targets_, which keeps a following double click from opening the record of an
// earlier press.
void LyngsatImportWindow::channelListPressed(int row)
{
    const int entry = channels_->entryOfRow(row);
    targets_ = entry >= 0 ? lyngsatTargetsOfChannel(db_, entry) : LyngsatTargets{};
}

void LyngsatImportWindow::transponderListPressed(int row)
{
    const int entry = transponders_->entryOfRow(row);
    targets_ = entry >= 0 ? lyngsatTargetsOfTransponder(db_, entry) : LyngsatTargets{};
}

void LyngsatImportWindow::channelListDoubleClicked()
{
    recount();
    openRecordEditor();
}

void LyngsatImportWindow::transponderListDoubleClicked()
{
    openRecordEditor();
}

void LyngsatImportWindow::openRecordEditor()
{
    // The record editor needs a transponder to work on, also when a channel was pressed; targets
    // without one open nothing.
    if (recordEditor_ == nullptr || !targets_.transponder)
        return;
    // Each apply while the record editor runs arrives in recordsApplied, which marks the database
    // as changed and redraws the rows. The refresh below brings the rows up to date once more
    // after it returns.
    recordEditor_->run(db_, targets_);
    refreshRows();
}

void LyngsatImportWindow::recordsApplied()
{
    // From here on reject asks before it throws the edits away; a successful save or clearLists
    // takes the mark back.
    recordsChanged_ = true;
    refreshRows();
}

void LyngsatImportWindow::refreshRows()
{
    channels_->entriesChanged();
    transponders_->entriesChanged();
}

void LyngsatImportWindow::find(FindCommand command)
{
    LyngsatListView* view = visibleList();
    const LyngsatList& rows = view == channelList_ ? db_.channels : db_.transponders;
    // The search goes by rows and not by entries, so entries that a filter leaves out of the list
    // are not found.
    const SearchedList list{view, [&rows](int row) { return rows.rowText(row); },
                            [view](int row) { view->focusRow(row); }};
    findInList(command, list, findWindow_,
               editor_ != nullptr ? editor_->messages() : config::defaultMessageTable(), dialogs_, this);
}

void LyngsatImportWindow::saveDatabase()
{
    FileDialogRequest request = saveFileRequest(FileFormatId::LyngsatDatabase); // SaveCSV
    request.fileName = QStringLiteral("channels");
    request.confirmOverwrite = true;
    const QString folder = QString::fromStdString(lyngsatDatabaseFolder(config::dataFolder()).string());
    // The database folder is offered only if it exists; otherwise the request keeps its own
    // directory.
    if (QDir(folder).exists())
        request.directory = folder;
    const auto path = dialogs_.saveFile(this, request);
    if (!path)
        return;
    try {
        // The busy cursor lives inside the try block, so it is gone before the handler opens the
        // error box.
        BusyCursor busy;
        fileFormatOf(FileFormatId::LyngsatDatabase).saveLyngsat(db_, toPath(*path));
        // Reached only when the save did not throw: after a failed save the edits still count as
        // unsaved, and reject asks about them.
        recordsChanged_ = false;
    } catch (const std::exception& e) {
        dialogs_.error(this, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
    }
}

// Plans the whole transfer first and touches the document only if the plan has no problems.
// Otherwise the complaint is shown and the window stays open with its ticks and edits, so the user
// can correct them and press OK again.
void LyngsatImportWindow::okClicked()
{
    const LyngsatTransferPlan plan = planLyngsatTransfer(db_, toReceiverText(insertPositionEdit_->text()));
    if (!plan.problems.empty()) {
        const UserMessage m = plan.problems.message();
        // A message without a caption of its own is shown under the window's title.
        dialogs_.error(this, m.caption.empty() ? windowTitle() : fromLinkText(m.caption),
                       transferComplaint(plan.problems));
        return;
    }
    if (editor_ != nullptr && run_) {
        BusyCursor busy;
        // The command refers to the local plan, so run_ has to finish it before returning and must
        // not keep it for later. A transfer without a result is passed on as an empty EditResult.
        run_([this, &plan] {
            const std::optional<EditResult> result = runLyngsatTransfer(*editor_, plan);
            return result ? *result : EditResult{};
        });
    }
    // This comes after the transfer, which is done with the entries by then. It also drops the
    // mark for unsaved edits, so OK closes without the question that reject would ask.
    clearLists();
    accept();
}

// Builds the text in two parts: first the channels without a transponder, listed by name, then the
// remaining problems in the words of their own message. Either part may be absent.
QString LyngsatImportWindow::transferComplaint(const LyngsatTransferProblems& problems) const
{
    // At most this many channels are named; the rest are counted.
    constexpr std::size_t kNamed = 20;
    QStringList lines;
    const std::vector<int>& lost = problems.channelsWithoutTp;
    if (!lost.empty()) {
        lines << caption(className(), QStringLiteral("NoTp"));
        const auto& captions = db_.channels.captions();
        // With 25 such channels the first 20 get a line each and one closing line counts the other
        // 5; with 20 or fewer there is no closing line.
        for (std::size_t i = 0; i < lost.size() && i < kNamed; ++i) {
            // The plan numbers the entries from 1 in load order.
            const LyngsatEntry& entry = db_.channels.entry(lost[i] - 1);
            // A line gives the channel's full name and, in brackets, the caption of the
            // transponder column with the value the entry has there.
            lines << QStringLiteral("%1 (%2: %3)")
                         .arg(fromReceiverText(entry.cell(kChFullName)), fromReceiverText(captions[kChTp]),
                              fromReceiverText(entry.cell(kChTp)));
        }
        if (lost.size() > kNamed)
            lines << caption(className(), QStringLiteral("NoTpMore")).arg(lost.size() - kNamed);
    }
    // Works on a copy without the channels listed above, so that message() speaks only of what is
    // left.
    LyngsatTransferProblems transponders = problems;
    transponders.channelsWithoutTp.clear();
    if (!transponders.empty()) {
        // The transponders are named by their Idx, as their list shows them.
        QStringList more = textOf(transponders.message()).split(QLatin1Char('\n'));
        if (!lines.isEmpty())
            more.removeFirst(); // "Nothing transferred." is said already
        lines << more;
    }
    return lines.join(QLatin1Char('\n'));
}

void LyngsatImportWindow::cancelClicked()
{
    reject();
}

// Besides the Cancel button, Esc and the close button of the title bar end here too, as QDialog
// turns both into reject. With edits not saved the user is asked first, and any answer but Yes
// leaves the window open with everything in place.
void LyngsatImportWindow::reject()
{
    if (recordsChanged_) {
        const config::MessageTable& messages =
            editor_ != nullptr ? editor_->messages() : config::defaultMessageTable();
        if (dialogs_.message(this, fromReceiverText(messages[config::kMsgQuestion]),
                             caption(className(), QStringLiteral("EditsLost")), DialogIcon::Question,
                             DialogButtons::YesNo) != DialogAnswer::Yes)
            return;
    }
    clearLists();
    KeptDialog::reject();
}

// After OK or Cancel the lists are empty already; clearing here covers a window that is hidden in
// another way.
void LyngsatImportWindow::hideEvent(QHideEvent* event)
{
    // What was read belongs to this use of the window only.
    clearLists();
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
