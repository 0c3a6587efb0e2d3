/*
 * Builds the editor's main window around one Document: a slot list and a transponder table in a
 * stack, two detail docks, a status bar and the commands that act on them. The constructor creates
 * actions and widgets first, and FormCreate then connects handlers, loads the options and sets the
 * starting state. Selections lead to the detail panels, while changes in the document come back
 * through a listener. Options, recent files and window placement are kept in one configuration
 * file. On the way out FormDestroy cuts the listener before the views, the models and lastly the
 * document go.
 */
#include "gui/main_window.h"

#include "config/language.h"
#include "config/paths.h"
#include "config/profile.h"
#include "gui/captions.h"
#include "gui/dialogs.h"
#include "gui/editor_windows.h"
#include "document/document.h"
#include "gui/base_window.h"
#include "gui/icons.h"
#include "gui/list_models.h"
#include "gui/panels.h"
#include "gui/status_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace trq::gui {

namespace {

// Key of this window's entries in the shared caption table. fillMessageTable stores under it and
// ApplyCaptions reads with it, so both must use the same one.
const QString kWindowClass = QStringLiteral("TForm1");

QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(appIcon());
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    // Must exist before createCentralWidget, whose models take a reference to it and which
    // registers the change listener on it.
    document_ = std::make_unique<Document>();
    createActions();
    createMenus();
    createToolBars();
    createPopupMenus();
    createCentralWidget();
    createPanels();
    createStatusBar();
    // Comes last because it looks up actions by name, writes to the status panels and calls
    // ApplyCaptions, which uses the transponder panel.
    FormCreate();
}

TForm1::~TForm1()
{
    // Sets closing_ and removes the listener first, so that neither document changes nor selection
    // signals reach the panels during the teardown.
    FormDestroy();
    // The views and models refer to the document: they go before it does.
    delete takeCentralWidget();
    // The models are children of this window. Left to QObject they would be deleted only after the
    // members, and so after the document they refer to.
    delete slotModel_;
    delete tpModel_;
    slotModel_ = nullptr;
    tpModel_ = nullptr;
}

void TForm1::attachWindows(EditorWindows* windows)
{
    windows_ = windows;
    if (TBaseWindow* base = baseWindow()) {
        // The base window receives a pointer into the document, so it must not use the settings
        // once document_ has been destroyed.
        base->setSettings(&document_->Settings());
    }
}

QString TForm1::configFile()
{
    return QString::fromStdString(config::configFilePath().string());
}

QString TForm1::message(int entry) const
{
    // An entry outside the table gives an empty string, so a short or unfilled table shows blank
    // texts instead of being read past its end.
    if (entry < 0 || entry >= static_cast<int>(messages_.size())) {
        return {};
    }
    return fromStd(messages_[static_cast<std::size_t>(entry)]);
}

QString TForm1::appTitle() const
{
    return QStringLiteral("TRQEdit v.1.4");
}

// Valid indexes are 0 to 3; others give null, which the caller has to check.
StatusPanel* TForm1::statusPanel(int index) const
{
    return index >= 0 && index < 4 ? panels_[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Construction

void TForm1::createCentralWidget()
{
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("ListStack"));

    LV1 = new QListView(stack);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setViewMode(QListView::ListMode);
    LV1->setFlow(QListView::TopToBottom);
    // Slots run down a column and continue in the next one, so the list grows sideways.
    LV1->setWrapping(true);
    LV1->setResizeMode(QListView::Adjust);
    // Items are laid out 200 at a time with event handling in between, so a long list does not
    // block the window.
    LV1->setLayoutMode(QListView::Batched);
    LV1->setBatchSize(200);
    LV1->setUniformItemSizes(false);
    LV1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV1->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    LV1->setSpacing(0);
    LV1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports viewport coordinates, hence the mapping through the viewport and not
    // through the view.
    connect(LV1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(LV1->viewport()->mapToGlobal(p)); });
    connect(LV1, &QAbstractItemView::doubleClicked, this, &TForm1::LV1DblClick);
    slotModel_ = new SlotListModel(*document_, this);
    // setModel gives the view a new selection model, so the connections to selectionModel() below
    // have to follow it. Setting another model later would lose them.
    LV1->setModel(slotModel_);
    LV1->setItemDelegate(new SlotItemDelegate(LV1));
    connect(LV1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm1::LV1SelectItem);
    connect(LV1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The current index is invalid when the list has no current slot, for instance
                // after a model reset; the panel then keeps what it shows.
                if (!closing_ && current.isValid()) {
                    ShowChannelDetails(current.row(), true);
                }
            });

    LV2 = new QTableView(stack);
    LV2->setObjectName(QStringLiteral("LV2"));
    LV2->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV2->setShowGrid(true);
    LV2->setWordWrap(false);
    LV2->verticalHeader()->hide();
    LV2->horizontalHeader()->setHighlightSections(false);
    LV2->horizontalHeader()->setSectionsClickable(true);
    LV2->horizontalHeader()->setSortIndicatorShown(true);
    LV2->horizontalHeader()->setStretchLastSection(true);
    LV2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(LV2->viewport()->mapToGlobal(p)); });
    connect(LV2, &QAbstractItemView::doubleClicked, this, &TForm1::LV2DblClick);
    connect(LV2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm1::LV2SortStart);
    tpModel_ = new TransponderListModel(*document_, this);
    LV2->setModel(tpModel_);
    // Sets only the arrow in the header. The view's own sorting is not switched on; clicks on a
    // section go to LV2SortStart.
    LV2->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    LV2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    LV2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, so none is measured by its content: a font 14 pixels high
    // gives rows of 20.
    LV2->verticalHeader()->setDefaultSectionSize(LV2->fontMetrics().height() + 6);
    connect(LV2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm1::LV2SelectItem);
    connect(LV2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!closing_ && current.isValid()) {
                    ShowTransponderDetails(current.row());
                }
            });
    // Registered once both models exist. The lambda holds this window's pointer, which is why
    // FormDestroy has to clear it.
    document_->SetChangeListener([this](const DocumentChange& change) { documentChanged(change); });

    stack->addWidget(LV1);
    stack->addWidget(LV2);
    setCentralWidget(stack);
}

void TForm1::createPanels()
{
    ChWindow = new PanelDock(QStringLiteral("ChWindow"), this);
    chPanel_ = new ChannelPanel(ChWindow);
    ChWindow->setWidget(chPanel_);
    addDockWidget(Qt::LeftDockWidgetArea, ChWindow);

    TpWindow = new PanelDock(QStringLiteral("TpWindow"), this);
    tpPanel_ = new TransponderPanel(TpWindow);
    TpWindow->setWidget(tpPanel_);
    addDockWidget(Qt::LeftDockWidgetArea, TpWindow);
    splitDockWidget(ChWindow, TpWindow, Qt::Vertical);
    // The channel panel keeps the height of its content; the transponder
    // panel's channel list takes what is left.
    chPanel_->setMinimumHeight(chPanel_->sizeHint().height());
    chPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The two docks are stacked in one column, so the width of 230 given to the first applies to
    // both.
    resizeDocks({ChWindow}, {230}, Qt::Horizontal);

    connect(ChWindow, &PanelDock::closed, this, &TForm1::ChWindowClose);
    connect(TpWindow, &PanelDock::closed, this, &TForm1::TpWindowClose);
    connect(chPanel_->FlatPanel2, &ValueArea::doubleClicked, this, &TForm1::FlatPanel2DblClick);
    connect(tpPanel_->FlatPanel6, &ValueArea::doubleClicked, this, &TForm1::FlatPanel6DblClick);
    connect(chPanel_->ChActive, &QCheckBox::clicked, this, &TForm1::ChActiveMouseUp);
    connect(chPanel_->ChLock, &QCheckBox::clicked, this, &TForm1::ChLockMouseUp);
    connect(chPanel_->ChPin, &QCheckBox::clicked, this, &TForm1::ChPinMouseUp);
    connect(tpPanel_->bChOnTp, &QPushButton::clicked, this, [this] {
        // The button repeats the action last chosen from its menu.
        const QString chosen = tpPanel_->bChOnTp->property("action").toString();
        // The property holds an action's object name. It is empty until one has been chosen, and
        // pbShow stands in.
        QAction* a = action(chosen.isEmpty() ? QStringLiteral("pbShow") : chosen);
        // A button click is not blocked by a disabled action, so its state is checked here.
        if (a != nullptr && a->isEnabled()) {
            a->trigger();
        }
    });
    // Connected to the press and not the click, so the menu opens as soon as the mouse goes down.
    connect(tpPanel_->SpeedButton1, &QToolButton::pressed, this, &TForm1::SpeedButton1MouseDown);
    connect(tpPanel_->TpChList, &QListWidget::itemPressed, this, &TForm1::TpChListMouseDown);
    // The filter lets the window see the list's focus changes and key releases without a subclass
    // of its own.
    tpPanel_->TpChList->installEventFilter(this);
}

void TForm1::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new StatusPanel(QStringLiteral("StatusPanel%1").arg(i), bar);
        // Panel 0 takes the free width. Panels 1 to 3 are permanent, 110 pixels wide and at the
        // right end, where temporary messages don't hide them.
        if (i == 0) {
            bar->addWidget(panels_[i], 1);
        } else {
            panels_[i]->setFixedWidth(110);
            bar->addPermanentWidget(panels_[i]);
        }
    }
}

void TForm1::FormCreate()
{
    // Handlers of the commands.
    const std::pair<const char*, void (TForm1::*)()> clicks[] = {
        {"bNew", &TForm1::bNewClick},         {"mNew", &TForm1::bNewClick},
        {"bOpen", &TForm1::bOpenClick},       {"mOpen", &TForm1::bOpenClick},
        {"bSave", &TForm1::bSaveClick},       {"mSave", &TForm1::bSaveClick},
        {"bSaveas", &TForm1::bSaveasClick},   {"mSaveas", &TForm1::bSaveasClick},
        {"mChecksum", &TForm1::mChecksumClick}, {"mExit", &TForm1::mExitClick},
        {"bChList", &TForm1::bChListClick},   {"mChList", &TForm1::bChListClick},
        {"bTpList", &TForm1::bTpListClick},   {"mTpList", &TForm1::bTpListClick},
        {"mToolBar", &TForm1::mToolBarClick}, {"mChWindow", &TForm1::mChWindowClick},
        {"mTpWindow", &TForm1::mTpWindowClick}, {"mSid", &TForm1::mSidClick},
        {"mTid", &TForm1::mTidClick},         {"mNid", &TForm1::mNidClick},
        {"mEcmPid", &TForm1::mEcmPidClick},   {"mAVpid", &TForm1::mAVpidClick},
        {"bBase", &TForm1::bBaseClick},       {"mBase", &TForm1::bBaseClick},
        {"mAbout", &TForm1::mAboutClick},     {"pbShow", &TForm1::pbShowClick},
    };
    // A tool button and its menu item are separate actions sharing one handler. The names must
    // match existing actions: connecting from a null sender only logs a warning and leaves the
    // command without effect.
    for (const auto& [name, handler] : clicks) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    }
    connect(langGroup_, &QActionGroup::triggered, this, &TForm1::mLangClick);
    // Choosing an action from the panel button's menu makes it the button's.
    for (const char* name : {"pbShow", "pbSelect", "pbIns", "pbEdit"}) {
        QAction* a = action(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, a] {
            // With chAuto on, choosing pbShow leaves the button's action as it was; the other
            // three always take it over.
            if (a->objectName() != QLatin1String("pbShow") || !options_.chAuto) {
                tpPanel_->bChOnTp->setProperty("action", a->objectName());
                tpPanel_->bChOnTp->setText(a->text());
            }
        });
    }

    // Commands listed in awaiting_ start disabled, and setCommandEnabled refuses to enable them
    // later.
    for (const QString& name : awaiting_) {
        if (QAction* a = action(name)) {
            a->setEnabled(false);
        }
    }

    // Options and recent files from trqedit.ini.
    const config::Profile profile = config::Profile::fromFile(config::configFilePath());
    // Loaded before the menu marks and the message table, which both depend on these options.
    options_ = config::loadOptionSet(profile);
    recent_ = config::loadRecentFiles(profile);
    // setChecked does not emit triggered, so the handlers connected above don't run and the loaded
    // options are not flipped.
    action(QStringLiteral("mSid"))->setChecked(options_.cfgSid);
    action(QStringLiteral("mTid"))->setChecked(options_.cfgTid);
    action(QStringLiteral("mNid"))->setChecked(options_.cfgNid);
    action(QStringLiteral("mEcmPid"))->setChecked(options_.cfgEcmPid);
    action(QStringLiteral("mAVpid"))->setChecked(options_.cfgAVpid);

    // Language menu: one radio item per language file.
    QMenu* lang = findChild<QMenu*>(QStringLiteral("mLang"));
    // Each item's text is the language's name, which FormShow and mLangClick later compare with
    // the configured one.
    for (const std::string& name : config::listLanguages()) {
        QAction* a = lang->addAction(fromStd(name));
        a->setObjectName(QStringLiteral("mLang_") + fromStd(name));
        a->setCheckable(true);
        langGroup_->addAction(a);
    }
    lang->menuAction()->setEnabled(!langGroup_->actions().isEmpty());

    // The order matters: this fills the shared caption table that ApplyCaptions then applies to
    // the window.
    fillMessageTable();
    ApplyCaptions();
    setTitle(TitleKind::Plain);
    setFileName(QString());
    // Sets the command states and the status picture for the channel view, which is the one shown
    // at start.
    switchView(true);
    EnableUndo(false);
    UpdateChannelCount();
    UpdateTransponderCount();
    fitSlotColumns();
    setFocusedSlot(0);
    ShowChannelDetails(0, true);
    setMinimumSize(400, 400);
    // Only a starting size; the first show replaces it with the stored placement.
    resize(725, 562);
}

void TForm1::FormDestroy()
{
    // Makes a second call harmless, so the recent files are not written twice.
    if (closing_) {
        return;
    }
    closing_ = true;
    document_->SetChangeListener({});
    // The file is read again, so the profile includes entries that storePlacement or
    // toggleHexOption have written since the start. It is saved only if the recent files changed
    // something.
    config::Profile profile = config::Profile::fromFile(config::configFilePath());
    config::saveRecentFiles(profile, recent_);
    if (profile.modified()) {
        profile.save();
    }
}

void TForm1::fillMessageTable()
{
    const config::LanguageTexts texts = config::loadLanguage(options_.cfgLanguage);
    config::fillMessageTable(messages_, &texts);
    Captions& table = Captions::shared();
    // These two captions come from the message table, so they have to be set again whenever that
    // table is refilled.
    table.set(kWindowClass, QStringLiteral("Other"), message(config::kMsgOther));
    table.set(kWindowClass, QStringLiteral("pbShow"), message(config::kMsgShowChOnTp));
    const auto status = config::statusPanelTexts(messages_);
    for (int i = 0; i < 3; ++i) {
        // The three texts go to panels 1 to 3; panel 0 is left as it is.
        panels_[i + 1]->setText(fromStd(status[static_cast<std::size_t>(i)]));
    }
}

void TForm1::ApplyCaptions()
{
    Captions::shared().apply(this, kWindowClass);
    // The button repeats the caption of its chosen action, so it is set after the actions have
    // received theirs.
    const QString chosen = tpPanel_->bChOnTp->property("action").toString();
    QAction* a = action(chosen.isEmpty() ? QStringLiteral("pbShow") : chosen);
    tpPanel_->bChOnTp->setText(a->text());
    if (tpModel_ != nullptr) {
        RefreshLists();
    }
}

void TForm1::FormShow()
{
    // Tick the language in use.
    for (QAction* a : langGroup_->actions()) {
        // The item's text may contain a hotkey mark, so it is stripped before the comparison with
        // the plain name in the options.
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == options_.cfgLanguage);
    }
    restorePlacement();
}

void TForm1::showEvent(QShowEvent* event)
{
    // Show events come again each time the window reappears. Without the flag, hiding and showing
    // it would throw it back to the stored place.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

// ---------------------------------------------------------------------------
// Placement

void TForm1::restorePlacement()
{
    const config::Profile profile = config::Profile::fromFile(config::configFilePath());
    const config::WindowPlacement p = config::loadWindowPlacement(profile);
    // A stored size below the window's minimum is raised: 300 by 700 becomes 400 by 700.
    QRect wanted(p.left, p.top, std::max(p.width, 400), std::max(p.height, 400));
    // Keep the window reachable when the stored place lies off every screen.
    const QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
        // With no screen at all the stored position is used unchanged.
        if (screen != nullptr) {
            wanted.moveTopLeft(screen->availableGeometry().topLeft());
        }
    }
    move(wanted.topLeft());
    resize(wanted.size());
}

void TForm1::storePlacement()
{
    config::Profile profile = config::Profile::fromFile(config::configFilePath());
    config::WindowPlacement p;
    // The position is that of the frame but the size is without it, matching move() and resize()
    // in restorePlacement. Mixing them up would shift or grow the window with each store and
    // restore.
    const QRect frame = frameGeometry();
    p.top = frame.top();
    p.left = frame.left();
    p.width = width();
    p.height = height();
    config::saveWindowPlacement(profile, p);
    config::saveRecentFiles(profile, recent_);
    profile.save();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

// ---------------------------------------------------------------------------
// Document identity

void TForm1::setTitle(TitleKind kind, const QString& path)
{
    // Titles show the file name without its folder. The plain title needs no path and ignores
    // this.
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
    case TitleKind::Plain: setWindowTitle(QStringLiteral("TRQEdit - Settings Editor v.1.4")); break;
    case TitleKind::Opened:
        setWindowTitle(QStringLiteral("TRQEdit - Settings Editor v.1.4   [") + name +
                       QLatin1Char(']'));
        break;
    case TitleKind::SavedAs:
        setWindowTitle(QStringLiteral("TRQ4200 Settings Editor v.1.4   [") + name +
                       QLatin1Char(']'));
        break;
    }
}

// ---------------------------------------------------------------------------
// View

void TForm1::setCommandEnabled(const QString& name, bool on)
{
    // Unknown names are ignored. A name in awaiting_ stays disabled even when `on` is true, so
    // callers need not know which commands those are.
    if (QAction* a = action(name)) {
        a->setEnabled(on && !awaiting_.contains(name));
    }
}

void TForm1::setCommandVisible(const QString& name, bool on)
{
    if (QAction* a = action(name)) {
        a->setVisible(on);
    }
}

void TForm1::switchView(bool channels)
{
    // Set before anything moves the focus: the setFocus call below can take it from TpChList, and
    // TpChListExit then reads this flag. Were it still false, mEdit would end up disabled in the
    // channel view.
    channelView_ = channels;
    setCommandEnabled(QStringLiteral("mSelectCh"), channels);
    setCommandEnabled(QStringLiteral("mSelectTp"), !channels);
    action(QStringLiteral("mChList"))->setChecked(channels);
    action(QStringLiteral("mTpList"))->setChecked(!channels);
    action(QStringLiteral("bChList"))->setChecked(channels);
    action(QStringLiteral("bTpList"))->setChecked(!channels);
    const bool panelListFocused = tpPanel_->TpChList->hasFocus();
    // In the transponder view mEdit is available only while the panel's channel list has the
    // focus; TpChListEnter and TpChListExit follow later changes.
    setCommandEnabled(QStringLiteral("mEdit"), channels || panelListFocused);
    setCommandEnabled(QStringLiteral("mClear"), channels);
    setCommandEnabled(QStringLiteral("mMove"), channels);
    // Only ever made visible here; on the way to the transponder view pEdit keeps its state.
    if (channels) {
        setCommandVisible(QStringLiteral("pEdit"), true);
    }
    setCommandVisible(QStringLiteral("pClear"), channels);
    setCommandEnabled(QStringLiteral("pMove"), channels);
    for (const char* name : {"pPin", "pEcm", "pActive", "pLock", "pDiseqc"}) {
        setCommandVisible(QLatin1String(name), channels);
    }
    setCommandVisible(QStringLiteral("pSelectCh"), channels);
    setCommandVisible(QStringLiteral("pSelectTp"), !channels);
    panels_[1]->setImage(channels ? 1 : 4);

    // The cast relies on createCentralWidget having installed a QStackedWidget.
    auto* stack = static_cast<QStackedWidget*>(centralWidget());
    if (channels) {
        stack->setCurrentWidget(LV1);
        LV1->setFocus();
    } else {
        stack->setCurrentWidget(LV2);
        LV2->setFocus();
    }
}

void TForm1::bChListClick()
{
    switchView(true);
    // Brings the panels and counts in line with the slot list's selection, which may differ from
    // what the other view last showed.
    if (slotModel_ != nullptr) {
        LV1SelectItem();
    }
}

void TForm1::bTpListClick()
{
    switchView(false);
    if (tpModel_ != nullptr) {
        UpdateSelectedCount();
    }
}

void TForm1::mToolBarClick()
{
    ToolBar2->setVisible(!ToolBar2->isVisible());
    // The mark is read back from the tool bar, so it shows the real state whatever the click did
    // to a checkable action.
    action(QStringLiteral("mToolBar"))->setChecked(ToolBar2->isVisible());
}

void TForm1::mViewClick()
{
    // isHidden() is true only for a tool bar hidden on its own account, whereas isVisible() would
    // also be false while the whole window is not shown.
    action(QStringLiteral("mToolBar"))->setChecked(!ToolBar2->isHidden());
}

void TForm1::mChWindowClick()
{
    ChWindow->setVisible(!ChWindow->isVisible());
    action(QStringLiteral("mChWindow"))->setChecked(ChWindow->isVisible());
}

void TForm1::mTpWindowClick()
{
    TpWindow->setVisible(!TpWindow->isVisible());
    action(QStringLiteral("mTpWindow"))->setChecked(TpWindow->isVisible());
}

void TForm1::ChWindowClose()
{
    // Closing the dock by its own button bypasses mChWindowClick, so the menu mark has to be
    // cleared here.
    action(QStringLiteral("mChWindow"))->setChecked(false);
}

void TForm1::TpWindowClose()
{
    action(QStringLiteral("mTpWindow"))->setChecked(false);
}

// The member pointer selects which flag to flip, so the five commands share one path: flip, update
// the mark, save the whole option set. If saving fails the error is shown, but the new value stays
// in effect for this session.
void TForm1::toggleHexOption(bool config::OptionSet::*option, const QString& item)
{
    options_.*option = !(options_.*option);
    action(item)->setChecked(options_.*option);
    std::string error;
    if (!config::saveOptionSet(config::configFilePath(), options_, &error)) {
        dialogs_.error(this, QStringLiteral("Error"), fromStd(error));
    }
}

void TForm1::mSidClick()
{
    toggleHexOption(&config::OptionSet::cfgSid, QStringLiteral("mSid"));
    ShowChannelDetails(focusedSlot(), true);
}

void TForm1::mTidClick()
{
    toggleHexOption(&config::OptionSet::cfgTid, QStringLiteral("mTid"));
    // Unlike the SID and PID options, this one and mNid also refresh the lists and not just the
    // detail panel.
    RefreshLists();
    ShowChannelDetails(focusedSlot(), true);
}

void TForm1::mNidClick()
{
    toggleHexOption(&config::OptionSet::cfgNid, QStringLiteral("mNid"));
    RefreshLists();
    ShowChannelDetails(focusedSlot(), true);
}

void TForm1::mEcmPidClick()
{
    toggleHexOption(&config::OptionSet::cfgEcmPid, QStringLiteral("mEcmPid"));
    ShowChannelDetails(focusedSlot(), true);
}

void TForm1::mAVpidClick()
{
    toggleHexOption(&config::OptionSet::cfgAVpid, QStringLiteral("mAVpid"));
    ShowChannelDetails(focusedSlot(), true);
}

void TForm1::mLangClick(QAction* item)
{
    // Applying another language file is the language loader's work; the
    // menu keeps showing the language in use until then.
    for (QAction* a : langGroup_->actions()) {
        // The click has already moved the tick to the chosen item, so it is set again from the
        // option, which has not changed.
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == options_.cfgLanguage);
    }
    Q_UNUSED(item);
}

void TForm1::SpeedButton1MouseDown()
{
    // The menu opens at the panel's left edge, just below the button row.
    const QPoint below = tpPanel_->mapToGlobal(
        QPoint(0, tpPanel_->bChOnTp->geometry().bottom() + 1));
    // The popup takes over the mouse, and the button might miss its release and stay drawn as
    // pressed.
    tpPanel_->SpeedButton1->setDown(false);
    pbChOn->popup(below);
}

// Only observes: every event goes on to the base class, so the list still handles its keys and
// focus itself.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tpPanel_->TpChList) {
        switch (event->type()) {
        // Acts on the release because the list moves its current item on the press; by now the new
        // item is current.
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right ||
                key == Qt::Key_Down) {
                TpChListKeyUp();
            }
            break;
        }
        case QEvent::FocusIn: TpChListEnter(); break;
        case QEvent::FocusOut: TpChListExit(); break;
        default: break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::TpChListKeyUp()
{
    // Moving with the arrow keys has the same effect as pressing the mouse on the item.
    TpChListMouseDown();
}

void TForm1::TpChListEnter()
{
    // In the channel view switchView has already enabled mEdit for the slot list, so the focus of
    // this list changes nothing there.
    if (!channelView_) {
        setCommandEnabled(QStringLiteral("mEdit"), true);
    }
}

void TForm1::TpChListExit()
{
    if (!channelView_) {
        setCommandEnabled(QStringLiteral("mEdit"), false);
    }
}

void TForm1::mExitClick()
{
    // Goes through the normal close event, just as the window's own close button does.
    close();
}

// ---------------------------------------------------------------------------
// Drag and drop of a file from a file manager

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Exactly one local file is accepted. Several files, or a URL that is not a local file, leave
    // the event unaccepted.
    if (urls.size() == 1 && urls.constFirst().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // The queued call captures a copy of the path, since the event and its data are gone by the
    // time it runs.
    const QString path = urls.constFirst().toLocalFile();
    // Opened once the drop has finished, so that the source is not kept
    // waiting while questions are asked.
    QMetaObject::invokeMethod(this, [this, path] { LoadSettingsImage(path); }, Qt::QueuedConnection);
}

} // namespace trq::gui
