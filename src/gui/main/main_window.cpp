// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/main_window.h"

#include "config/language.h"
#include "config/settings_store.h"
#include "document/document.h"
#include "document/hex_format.h"
#include "document/panel_commands.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/qt_translation.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/compare/compare_window.h"
#include "gui/config/configuration_window.h"
#include "gui/editors/base_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/link/read_write_window.h"
#include "gui/main/list_models.h"
#include "gui/main/panels.h"
#include "gui/main/slot_list_view.h"
#include "gui/main/status_bar.h"
#include "gui/main/transponder_item_delegate.h"
#include "gui/main/transponder_table_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace trq::gui {

namespace {

// Builds the editor's main window and connects its lists, panels, menus and settings to one
// Document and one Editor. Many user actions run an Editor command through runCommand, while a
// listener set on the document reports its changes. View options go another way: a menu command
// changes the settings store, whose announcement reaches settingsChanged(), and only there does
// the window's own copy follow. A language change reloads the caption and message tables first and
// then rewrites every text built from them. Construction order matters, since later steps look up
// actions, models and panels made earlier, and teardown has to detach the listeners and delete the
// views and models before the document goes.
const QString kWindowClass = QStringLiteral("TForm1");

} // namespace

// Creates a settings store for this window alone and passes its ownership on to the next
// constructor.
MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : MainWindow(dialogs, std::make_unique<config::SettingsStore>(), parent)
{
}

MainWindow::MainWindow(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own, QWidget* parent)
    : MainWindow(dialogs, *own, parent)
{
    // The delegated constructor has already bound settings_ to the store. Moving the pointer does
    // not move the store itself, so that reference stays valid.
    ownSettings_ = std::move(own);
}

MainWindow::MainWindow(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), settings_(settings)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(appIcon());
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    // The document comes before the editor and the models that refer to it. createWindow() comes
    // last because it uses the actions, panels, models and status bar made by the steps before it.
    document_ = std::make_unique<Document>();
    editor_ = std::make_unique<Editor>(*document_, options_, messages_);
    panelButton_ = initialPanelButton(messages_);
    createActions();
    createMenus();
    createToolBars();
    createPopupMenus();
    createCentralWidget();
    createPanels();
    createStatusBar();
    createWindow();
}

MainWindow::~MainWindow()
{
    // Runs first, so that the listeners are gone before the deletions below and no callback
    // reaches a half-destroyed window.
    storeOnDestroy();
    // The views and models refer to the document: they go before it does.
    delete takeCentralWidget();
    // The models are children of the window and would otherwise be deleted by QObject's
    // destructor, after the member document_ is already gone. Deleting them here also takes them
    // out of the parent's list, so they are not deleted twice.
    delete slotModel_;
    delete tpModel_;
    slotModel_ = nullptr;
    tpModel_ = nullptr;
}

// Connects the separately owned tool windows to this one. The callbacks given to the Read/Write
// window capture `this` and read options, file name and modified state when called, so they see
// current values, but this window has to outlive their use.
void MainWindow::attachWindows(EditorWindows* windows)
{
    windows_ = windows;
    if (BaseChannelWindow* base = baseWindow()) {
        base->setDocument(document_.get());
    }
    if (windows_ != nullptr && windows_->readWriteWindow != nullptr) {
        ReadWriteHost host;
        host.options = [this] { return options_; };
        host.message = [this](int entry) { return message(entry); };
        host.documentFile = [this] { return fileName(); };
        host.documentModified = [this] { return document_->isModified(); };
        host.saveDocument = [this] { return save(); };
        host.forgetChanges = [this] { document_->clearModified(); };
        host.compareWithImage = [this](std::span<const std::uint8_t> image, const QString& name) {
            const bool shown = compareWithImage(image, name);
            // The Read/Write window is modal: the differences window belongs
            // to it while it is open, so that it can be read and scrolled
            // before a write.
            CompareWindow* differences = compareForm();
            // A native window handle exists only once a window has been created on the platform,
            // so both are tested before one is made the parent of the other.
            if (shown && differences != nullptr && differences->windowHandle() != nullptr &&
                windows_->readWriteWindow->windowHandle() != nullptr) {
                differences->windowHandle()->setTransientParent(windows_->readWriteWindow->windowHandle());
            }
            return shown;
        };
        host.openConfiguration = [this] {
            // Tested at call time as well, since windows_ may have been replaced or set to null
            // after the host was handed over.
            if (windows_ != nullptr && windows_->configurationWindow != nullptr) {
                dialogs_.execDialog(*windows_->configurationWindow);
            }
        };
        windows_->readWriteWindow->setHost(std::move(host));
    }
}

QString MainWindow::message(int entry) const
{
    // An entry outside the table gives an empty text instead of reading past its end.
    if (entry < 0 || entry >= static_cast<int>(messages_.size())) {
        return {};
    }
    return fromReceiverText(messages_[static_cast<std::size_t>(entry)]);
}

QString MainWindow::appTitle() const
{
    return QStringLiteral("TRQEdit v.1.4");
}

StatusPanel* MainWindow::statusPanel(int index) const
{
    // Valid indices are 0 to 3; others give a null pointer that the caller has to check for.
    return index >= 0 && index < 4 ? panels_[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Construction

void MainWindow::createCentralWidget()
{
    auto* stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("ListStack"));

    slotView_ = new SlotListView(stack);
    slotView_->setObjectName(QStringLiteral("LV1"));
    slotView_->setViewMode(QListView::ListMode);
    slotView_->setFlow(QListView::TopToBottom);
    // With the top-to-bottom flow, wrapping fills one column and continues in the next, so the
    // list grows sideways. The Adjust mode lays the columns out again when the view is resized.
    slotView_->setWrapping(true);
    slotView_->setResizeMode(QListView::Adjust);
    // Every slot takes one grid cell: the whole list is laid out in one pass.
    slotView_->setLayoutMode(QListView::SinglePass);
    slotView_->setUniformItemSizes(true);
    slotView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    slotView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slotView_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    slotView_->setSpacing(0);
    slotView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(slotView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupMenuAt(slotView_, p); });
    connect(slotView_, &QAbstractItemView::doubleClicked, this, &MainWindow::slotDoubleClicked);
    connect(slotView_, &SlotListView::slotsDropped, this, &MainWindow::dropOnSlot);
    slotModel_ = new SlotListModel(*document_, this);
    // Setting the model gives the view a new selection model, so the connections to
    // selectionModel() have to come after this line.
    slotView_->setModel(slotModel_);
    slotView_->setItemDelegate(new SlotItemDelegate(slotView_));
    connect(slotView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::slotSelectionChanged);
    // The focused slot can move without the selection changing, for example with Ctrl and an arrow
    // key, so both signals lead to the same handler.
    connect(slotView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainWindow::slotSelectionChanged);

    transponderView_ = new TransponderTableView(stack);
    transponderView_->setObjectName(QStringLiteral("LV2"));
    transponderView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    transponderView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    transponderView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    transponderView_->setWordWrap(false);
    transponderView_->verticalHeader()->hide();
    transponderView_->horizontalHeader()->setHighlightSections(false);
    transponderView_->horizontalHeader()->setSectionsClickable(true);
    transponderView_->horizontalHeader()->setSortIndicatorShown(true);
    transponderView_->horizontalHeader()->setStretchLastSection(true);
    transponderView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(transponderView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupMenuAt(transponderView_, p); });
    // Shift+F10 opens the popup menu at the focused item, as the Menu key does.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(slotView_), static_cast<QAbstractItemView*>(transponderView_)}) {
        // The shortcut acts only while its own view or a child of it has the focus. With a
        // window-wide context, the two equal key sequences would be ambiguous and neither would
        // fire.
        auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view, nullptr, nullptr,
                                  Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, view] { popupMenuAt(view, std::nullopt); });
    }
    connect(transponderView_, &QAbstractItemView::doubleClicked, this, &MainWindow::transponderDoubleClicked);
    connect(transponderView_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MainWindow::sortTransponders);
    tpModel_ = new TransponderListModel(*document_, this);
    // As with the slot list, the selection model connected to below exists only after this call.
    transponderView_->setModel(tpModel_);
    transponderView_->setItemDelegate(new TransponderItemDelegate(transponderView_));
    // Marks the list as ordered by position. This only sets the arrow: sorting is connected to
    // sectionClicked, which is not emitted here.
    transponderView_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    transponderView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    transponderView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font with 6 pixels to spare, so a font 15 pixels high gives rows
    // of 21.
    transponderView_->verticalHeader()->setDefaultSectionSize(transponderView_->fontMetrics().height() + 6);
    connect(transponderView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::transponderSelectionChanged);
    connect(transponderView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MainWindow::transponderSelectionChanged);
    // This signal comes from the application and covers focus changes in its other windows too.
    // storeOnDestroy() disconnects it before the views are deleted.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    // Installed only when both models exist, and removed again in storeOnDestroy() before they are
    // deleted.
    document_->setChangeListener([this](const DocumentChange& change) { documentChanged(change); });

    stack->addWidget(slotView_);
    stack->addWidget(transponderView_);
    setCentralWidget(stack);
}

void MainWindow::createPanels()
{
    // Each panel scrolls within its dock when the window is too low for it,
    // so that the docks always lie within the window.
    auto scrolled = [](QWidget* panel, QSizePolicy::Policy vertical) {
        auto* area = new QScrollArea;
        // The name is derived from the panel's, so the two areas can be told apart by object name.
        area->setObjectName(panel->objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        // There is no sideways scrolling, so anything too wide would be cut off; fitToCaptions()
        // therefore keeps the area wide enough for its panel.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The panel grows and shrinks with the area, down to its minimum size; below that the area
        // scrolls.
        area->setWidgetResizable(true);
        area->setWidget(panel);
        area->setSizePolicy(QSizePolicy::Preferred, vertical);
        return area;
    };
    channelDock_ = new PanelDock(QStringLiteral("ChWindow"), this);
    chPanel_ = new ChannelPanel;
    // The channel panel keeps the height of its content; the transponder
    // panel's channel list takes what is left.
    chPanel_->setMinimumHeight(chPanel_->sizeHint().height());
    chPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    channelDock_->setWidget(scrolled(chPanel_, QSizePolicy::Preferred));
    addDockWidget(Qt::LeftDockWidgetArea, channelDock_);

    transponderDock_ = new PanelDock(QStringLiteral("TpWindow"), this);
    tpPanel_ = new TransponderPanel;
    transponderDock_->setWidget(scrolled(tpPanel_, QSizePolicy::Expanding));
    addDockWidget(Qt::LeftDockWidgetArea, transponderDock_);
    // Puts the transponder dock below the channel dock. Both share one column, so setting the
    // width of the channel dock to 230 on the next line sets it for both.
    splitDockWidget(channelDock_, transponderDock_, Qt::Vertical);
    resizeDocks({channelDock_}, {230}, Qt::Horizontal);

    connect(channelDock_, &PanelDock::closed, this, &MainWindow::channelPanelClosed);
    connect(transponderDock_, &PanelDock::closed, this, &MainWindow::transponderPanelClosed);
    connect(chPanel_->channelValues_, &ValueArea::doubleClicked, this,
            &MainWindow::channelPanelDoubleClicked);
    connect(tpPanel_->transponderValues_, &ValueArea::doubleClicked, this,
            &MainWindow::transponderPanelDoubleClicked);
    connect(chPanel_->activeBox_, &QCheckBox::clicked, this, &MainWindow::panelActiveClicked);
    connect(chPanel_->lockedBox_, &QCheckBox::clicked, this, &MainWindow::panelLockClicked);
    connect(chPanel_->pinBox_, &QCheckBox::clicked, this, &MainWindow::panelPinClicked);
    connect(tpPanel_->actionButton_, &QPushButton::clicked, this, &MainWindow::repeatPanelActionCommand);
    // Connected to the press, not the click, so the menu opens as soon as the mouse button goes
    // down. openPanelActionMenu() then has to release the button itself.
    connect(tpPanel_->actionMenuButton_, &QToolButton::pressed, this, &MainWindow::openPanelActionMenu);
    connect(tpPanel_->channelList_, &QListWidget::itemPressed, this, &MainWindow::panelChannelChosen);
    connect(tpPanel_->channelList_, &QListWidget::itemDoubleClicked, this, &MainWindow::editCommand);
    // Arrow keys and focus changes of the list have no signal connected here; eventFilter() picks
    // them up.
    tpPanel_->channelList_->installEventFilter(this);
}

void MainWindow::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new StatusPanel(QStringLiteral("StatusPanel%1").arg(i), bar);
        // The first panel takes the spare width. The other three are permanent widgets at the
        // right end, each sized to its text, so temporary messages do not cover them.
        if (i == 0) {
            bar->addWidget(panels_[i], 1);
        } else {
            panels_[i]->setFitToText(true);
            bar->addPermanentWidget(panels_[i]);
        }
    }
}

void MainWindow::createWindow()
{
    connect(langGroup_, &QActionGroup::triggered, this, &MainWindow::chooseLanguageCommand);
    // Find next and Find previous wait for the first Find.
    action(QStringLiteral("bFindnext"))->setEnabled(false);
    action(QStringLiteral("bFindPrev"))->setEnabled(false);

    // Options and recent files as the settings store read them.
    options_ = settings_.options();
    recent_ = settings_.recentFiles();
    // The returned handle is kept because storeOnDestroy() needs it to remove the listener, which
    // captures `this`.
    settingsListener_ = settings_.addListener([this](config::SettingsPart part) { settingsChanged(part); });
    action(QStringLiteral("mSid"))->setChecked(options_.hexServiceId);
    action(QStringLiteral("mTid"))->setChecked(options_.hexTransportStreamId);
    action(QStringLiteral("mNid"))->setChecked(options_.hexNetworkId);
    action(QStringLiteral("mEcmPid"))->setChecked(options_.hexEcmPid);
    action(QStringLiteral("mAVpid"))->setChecked(options_.hexAudioVideoPids);

    // Language menu: one radio item per language file.
    QMenu* lang = findChild<QMenu*>(QStringLiteral("mLang"));
    for (const std::string& name : config::listLanguages()) {
        QAction* a = lang->addAction(fromStd(name));
        a->setObjectName(QStringLiteral("mLang_") + fromStd(name));
        a->setCheckable(true);
        langGroup_->addAction(a);
    }
    // With no language files found, the empty submenu is greyed out.
    lang->menuAction()->setEnabled(!langGroup_->actions().isEmpty());

    // Loads the texts into the tables, so it has to come before the captions, title and counts
    // that follow.
    fillMessageTable();
    applyCaptions();
    setTitle(TitleKind::Plain);
    setFileName(QString());
    switchView(true);
    updateChannelCount();
    updateTransponderCount();
    fitSlotColumns();
    // Set before the placement is restored, because restorePlacement() uses minimumSize() as the
    // lower limit for the size.
    setMinimumSize(400, 400);
    // Placed before the window exists on the screen, so that the window
    // system puts the frame where it was.
    restorePlacement();
}

// Detaches the window from everything that could call back into it and then saves the settings.
// The closing_ flag makes a repeated call do nothing, so the settings are not written a second
// time from here.
void MainWindow::storeOnDestroy()
{
    if (closing_) {
        return;
    }
    closing_ = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // An empty function takes the place of the listener, so changes to the document no longer
    // reach the views that are about to be deleted.
    document_->setChangeListener({});
    settings_.removeListener(settingsListener_);
    settings_.setRecentFilesMergingStored(recent_);
    // The window takes back the list the store holds after the call, so both agree before saving.
    recent_ = settings_.recentFiles();
    settings_.save();
}

void MainWindow::fillMessageTable()
{
    applyLanguage(config::loadLanguage(options_.languageName));
}

void MainWindow::applyLanguage(const config::LanguageTexts& texts)
{
    // Qt's own texts (standard buttons, file dialogs) follow the language.
    installQtTranslation(texts);
    // The caption table and messages_ are filled before applyCaptions(), which reads both; calling
    // it earlier would show the previous language.
    Captions::shared().load(texts);
    config::fillMessageTable(messages_, &texts);
    const auto status = config::statusPanelTexts(messages_);
    for (int i = 0; i < 3; ++i) {
        // The three language-dependent texts go to panels 1 to 3. Panel 0 is left alone.
        panels_[i + 1]->setText(fromReceiverText(status[static_cast<std::size_t>(i)]));
    }
    applyCaptions();
    // No other windows are known while the constructor runs; they are reached only after
    // attachWindows().
    if (windows_ != nullptr) {
        windows_->applyCaptions();
    }
}

void MainWindow::applyCaptions()
{
    Captions::shared().apply(this, kWindowClass);
    // Runs after the captions are applied, because new menu titles come without the access keys
    // added for the old ones.
    giveMenuAccessKeys();
    // The caption is worked out again from the stored action, so the button keeps its function and
    // only changes language.
    panelButton_.caption = panelActionCaption(panelButton_.action, messages_);
    showPanelButtonCaption();
    // Without the models there are no lists or counts to bring up to date, so this part is
    // skipped.
    if (tpModel_ != nullptr) {
        refreshLists();
        // The panel heads show the focused channel and transponder, not the
        // caption they start with.
        updateChannelCount();
        updateTransponderCount();
        updateSelectedCount();
        refreshChannelPanel();
        refreshTransponderPanel();
    }
    // Comes last, since the widths are measured from the texts that have just been set.
    fitToCaptions();
}

// Takes over a new option set as one editor command, so that everything refreshed here comes back
// in a single result from endCommand().
void MainWindow::applyOptions(const config::OptionSet& options, bool refreshTransponders)
{
    runCommand([this, &options, refreshTransponders] {
        editor_->beginCommand();
        // Has to come before the refreshes, which show their values according to the options now
        // in force.
        options_ = options;
        if (refreshTransponders) {
            for (int row = 0; row < document_->transponderCount(); ++row) {
                editor_->refreshTransponderItem(row);
            }
        }
        const int focused = editor_->slotSelection().focused();
        // A negative index means that no slot is focused, so there are no channel details to show
        // again.
        if (focused >= 0) {
            editor_->showChannelDetails(focused, true);
        }
        applyTextOptions();
        return editor_->endCommand();
    });
}

// Brings the window in line after the store's options change, whether through the menu here or
// from elsewhere. Changes to other parts of the settings are ignored.
void MainWindow::settingsChanged(config::SettingsPart part)
{
    if (part != config::SettingsPart::Options) {
        return;
    }
    const config::OptionSet& now = settings_.options();
    // The transponder cells show TID, NID and ECM PID in hex or not.
    const bool refresh = now.hexTransportStreamId != options_.hexTransportStreamId ||
                         now.hexNetworkId != options_.hexNetworkId || now.hexEcmPid != options_.hexEcmPid;
    const std::pair<const char*, bool> hex[] = {{"mSid", now.hexServiceId},
                                                {"mTid", now.hexTransportStreamId},
                                                {"mNid", now.hexNetworkId},
                                                {"mEcmPid", now.hexEcmPid},
                                                {"mAVpid", now.hexAudioVideoPids}};
    for (const auto& [item, on] : hex) {
        action(QLatin1String(item))->setChecked(on);
    }
    applyOptions(now, refresh);
}

ConfigurationWindow* MainWindow::configForm() const
{
    // Null until attachWindows() has supplied the windows, or when there is no configuration
    // window among them; callers have to check.
    return windows_ != nullptr ? windows_->configurationWindow.get() : nullptr;
}

void MainWindow::showConfigurationCommand()
{
    if (ConfigurationWindow* form = configForm()) {
        form->exec();
    }
}

void MainWindow::firstShow()
{
    // The configured language, as the configuration window lists it.
    QString language = fromStd(options_.languageName);
    if (ConfigurationWindow* form = configForm()) {
        language = form->chosenLanguage();
        form->loadLanguage(language);
    }
    for (QAction* a : langGroup_->actions()) {
        // An action's text can contain an "&" marking its access key, so it is stripped before the
        // comparison. setChecked() does not emit triggered, so ticking the item here does not
        // choose the language again.
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == language.toStdString());
    }
    // The channel panel shows all its rows when the window is high enough;
    // the transponder panel takes the rest.
    const int channelPanel = channelDock_->sizeHint().height() - channelDock_->widget()->sizeHint().height() +
                             chPanel_->sizeHint().height();
    // At least 1 is passed for the second dock, because the difference is zero or negative when
    // the window is lower than the channel panel.
    resizeDocks({channelDock_, transponderDock_}, {channelPanel, std::max(height() - channelPanel, 1)},
                Qt::Vertical);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Show events also come when the window reappears after being hidden. The flag keeps those
    // from undoing the user's dock sizes and language tick.
    if (!shownOnce_) {
        shownOnce_ = true;
        firstShow();
    }
    QMainWindow::showEvent(event);
}

// ---------------------------------------------------------------------------
// Placement

QMargins MainWindow::frameAllowance() const
{
    // The frame's thickness on each side is the distance between the outer and inner rectangles.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
               frame.bottom() - client.bottom());
    // Until the window system has added a frame, both rectangles are equal and all margins are 0.
    // The estimate is at least 4 for the border and 24 for the title, which makes 28 at the top.
    if (m.isNull()) {
        // Not on the screen yet: allow for a usual title bar and border.
        const int border = std::max(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this), 4);
        const int title = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 24);
        m = QMargins(border, title + border, border, border);
    }
    return m;
}

void MainWindow::restorePlacement()
{
    // Top and Left place the window's frame, Width and Height its client
    // area: the same geometry storePlacement writes.
    const config::WindowPlacement p = settings_.placement();
    // The client area is at least 400 by 400 whatever was stored. A stored 300 by 900 becomes 400
    // by 900, and with margins of 4, 28, 4 and 4 the frame is 408 by 932.
    QRect frame(p.left, p.top, std::max(p.width, 400), std::max(p.height, 400));
    const QMargins margins = frameAllowance();
    frame = frame.marginsAdded(margins);
    // Adding margins moves the corner outwards, so the frame is put back at its stored position.
    frame.moveTopLeft(QPoint(p.left, p.top));
    // The whole window on one screen: the one it was on, else the primary.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    // screenAt() gives null for a point on no screen. The centre can lie off all screens while the
    // top left corner is still on one, so the corner is tried before falling back to the primary
    // screen.
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(frame.topLeft());
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // Shrinking comes first, since a frame larger than the screen could not be moved inside
        // it.
        frame.setSize(frame.size().boundedTo(area.size()));
        // Pulls the right and bottom edges in, then the left and top ones. On a screen from 0 to
        // 1919, a frame 1000 wide at 1500 ends at 2499, so it moves left to 920.
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveBottom(std::min(frame.bottom(), area.bottom()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    // resize() takes the client size, so the margins come off again, while move() takes the
    // position of the frame. On a very small screen the minimum size wins over fitting.
    resize(frame.marginsRemoved(margins).size().expandedTo(minimumSize()));
    move(frame.topLeft());
}

void MainWindow::storePlacement()
{
    config::WindowPlacement p;
    const QRect frame = frameGeometry();
    // Position from the frame but size from the client area, because restorePlacement() reads them
    // that way. Storing the frame's size instead would make the window grow by its margins at each
    // start.
    p.top = frame.top();
    p.left = frame.left();
    p.width = width();
    p.height = height();
    settings_.setPlacement(p);
    settings_.setRecentFilesMergingStored(recent_);
    recent_ = settings_.recentFiles();
    settings_.save();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The width decides whether both tool bars fit on one row, so it is checked after every
    // resize.
    fitToolBars();
}

void MainWindow::fitToCaptions()
{
    // A panel never scrolls sideways: its dock is kept as wide as its
    // captions need, the vertical scroll bar included.
    for (QDockWidget* dock :
         {static_cast<QDockWidget*>(channelDock_), static_cast<QDockWidget*>(transponderDock_)}) {
        // The docks do not exist yet when captions are applied early in construction; a null dock,
        // or one without a scroll area, is skipped.
        auto* area = dock != nullptr ? qobject_cast<QScrollArea*>(dock->widget()) : nullptr;
        if (area == nullptr || area->widget() == nullptr) {
            continue;
        }
        // Room for the scroll bar is included even while it is hidden, so its appearance does not
        // cover part of the panel. A panel needing 200 with a 16-pixel bar and no frame gives 216.
        area->setMinimumWidth(area->widget()->minimumSizeHint().width() +
                              area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth());
    }
    fitToolBars();
}

// Puts the view tool bar on a row of its own when both bars do not fit side by side, and takes the
// break away once they do. toolBarsWrapped_ records whether the present break was made here.
void MainWindow::fitToolBars()
{
    // A break that exists while toolBarsWrapped_ is false was not made by this method, so it is
    // left as it is.
    if (viewToolBar_ == nullptr || commandToolBar_ == nullptr ||
        (toolBarBreak(viewToolBar_) && !toolBarsWrapped_)) {
        return;
    }
    // Only two docked bars in the top area compete for the same row. isHidden() is used because
    // isVisible() is also false while the main window itself is not shown yet.
    const bool sideBySide = !viewToolBar_->isHidden() && !commandToolBar_->isHidden() &&
                            !viewToolBar_->isFloating() && !commandToolBar_->isFloating() &&
                            toolBarArea(viewToolBar_) == Qt::TopToolBarArea &&
                            toolBarArea(commandToolBar_) == Qt::TopToolBarArea;
    // Size hints are compared, not current widths, which would already be squeezed. Hints of 500
    // and 400 need 900, so a window 800 wide wraps and one 900 wide does not.
    const bool wrap =
        sideBySide && viewToolBar_->sizeHint().width() + commandToolBar_->sizeHint().width() > width();
    // Changing the break lays the window out again, so nothing is done unless the answer differs
    // from the present state.
    if (wrap == toolBarsWrapped_) {
        return;
    }
    toolBarsWrapped_ = wrap;
    if (wrap) {
        insertToolBarBreak(viewToolBar_);
    } else {
        removeToolBarBreak(viewToolBar_);
    }
}

// ---------------------------------------------------------------------------
// Document identity

void MainWindow::setTitle(TitleKind kind, const QString& path)
{
    // An empty path gives an empty name, which does not matter for the plain title, as it does not
    // use one.
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
    case TitleKind::Plain:
        setWindowTitle(QStringLiteral("TRQEdit - Settings Editor v.1.4"));
        break;
    case TitleKind::Opened:
        setWindowTitle(QStringLiteral("TRQEdit - Settings Editor v.1.4   [") + name + QLatin1Char(']'));
        break;
    case TitleKind::SavedAs:
        setWindowTitle(QStringLiteral("TRQ4200 Settings Editor v.1.4   [") + name + QLatin1Char(']'));
        break;
    }
}

// ---------------------------------------------------------------------------
// View

bool MainWindow::channelViewShown() const
{
    return editor_->view() == ListView::Channels;
}

bool MainWindow::offered(EditorCommand command) const
{
    return editor_->availability(command).offered;
}

void MainWindow::switchView(bool channels)
{
    // The menu items and tool bar buttons are separate actions, so all four ticks are set here.
    action(QStringLiteral("mChList"))->setChecked(channels);
    action(QStringLiteral("mTpList"))->setChecked(!channels);
    action(QStringLiteral("bChList"))->setChecked(channels);
    action(QStringLiteral("bTpList"))->setChecked(!channels);
    panels_[1]->setImage(channels ? 1 : 4);

    // The cast relies on createCentralWidget(), which makes a QStackedWidget the central widget.
    auto* stack = static_cast<QStackedWidget*>(centralWidget());
    stack->setCurrentWidget(channels ? static_cast<QWidget*>(slotView_)
                                     : static_cast<QWidget*>(transponderView_));
    if (channels) {
        runCommand([this] { return editor_->showChannelView(); });
    } else {
        // The panel channel list keeps the focus it has.
        const bool keep = tpPanel_->channelList_->hasFocus();
        runCommand([this, keep] {
            EditResult r = editor_->showTransponderView();
            if (keep) {
                // The second result is merged into the first, so runCommand() handles both changes
                // together.
                r.merge(editor_->setFocusControl(FocusControl::PanelChannelList));
            }
            return r;
        });
    }
    showFocusControl();
}

void MainWindow::showChannelListCommand()
{
    switchView(true);
}

void MainWindow::showTransponderListCommand()
{
    switchView(false);
}

void MainWindow::toggleToolBarCommand()
{
    commandToolBar_->setVisible(!commandToolBar_->isVisible());
    action(QStringLiteral("mToolBar"))->setChecked(commandToolBar_->isVisible());
    // Hiding or showing a bar changes how much has to fit on the top row.
    fitToolBars();
}

void MainWindow::viewMenuAboutToShow()
{
    // Qt's own context menu can hide the tool bar as well, so the tick is corrected each time the
    // menu opens.
    action(QStringLiteral("mToolBar"))->setChecked(!commandToolBar_->isHidden());
}

void MainWindow::toggleChannelPanelCommand()
{
    channelDock_->setVisible(!channelDock_->isVisible());
    action(QStringLiteral("mChWindow"))->setChecked(channelDock_->isVisible());
}

void MainWindow::toggleTransponderPanelCommand()
{
    transponderDock_->setVisible(!transponderDock_->isVisible());
    action(QStringLiteral("mTpWindow"))->setChecked(transponderDock_->isVisible());
}

void MainWindow::channelPanelClosed()
{
    // The dock can close without the menu command, so the tick follows its closed signal.
    action(QStringLiteral("mChWindow"))->setChecked(false);
}

void MainWindow::transponderPanelClosed()
{
    action(QStringLiteral("mTpWindow"))->setChecked(false);
}

void MainWindow::toggleHexOption(int option, const QString& item)
{
    // The option changes in the store and is saved at once; the store's
    // announcement ticks the item (and the configuration window's box) and
    // refreshes the lists.
    const auto which = static_cast<HexOption>(option);
    // Starts from a copy of the store's options, so that everything except the one switch is
    // written back as it is stored.
    config::OptionSet changed = settings_.options();
    const bool on = !hexOptionOn(changed, which);
    setHexOption(changed, which, on);
    std::string error;
    if (!settings_.setOptions(changed, &error)) {
        dialogs_.error(this, QStringLiteral("Error"), fromStd(error));
    }
    // The tick is taken from options_ and not from `on`. If the change did not go through, the
    // item returns to the state the window really uses, whatever the click did to it.
    action(item)->setChecked(hexOptionOn(options_, which));
}

void MainWindow::toggleHexServiceIdCommand()
{
    toggleHexOption(static_cast<int>(HexOption::Sid), QStringLiteral("mSid"));
}

void MainWindow::toggleHexTransportStreamIdCommand()
{
    toggleHexOption(static_cast<int>(HexOption::Tid), QStringLiteral("mTid"));
}

void MainWindow::toggleHexNetworkIdCommand()
{
    toggleHexOption(static_cast<int>(HexOption::Nid), QStringLiteral("mNid"));
}

void MainWindow::toggleHexEcmPidCommand()
{
    toggleHexOption(static_cast<int>(HexOption::EcmPid), QStringLiteral("mEcmPid"));
}

void MainWindow::toggleHexAudioVideoPidsCommand()
{
    toggleHexOption(static_cast<int>(HexOption::AvPid), QStringLiteral("mAVpid"));
}

void MainWindow::chooseLanguageCommand(QAction* item)
{
    // The language submenu's own entry names no language, so it is ignored along with a null item.
    if (item == nullptr || item == action(QStringLiteral("mLang"))) {
        return;
    }
    const QString name = fromStd(config::stripHotkeyMark(item->text().toStdString()));
    ConfigurationWindow* form = configForm();
    if (form != nullptr && form->chooseLanguage(name)) {
        item->setChecked(true);
        return;
    }
    // Not a listed language: the menu keeps showing the one in use.
    const QString current = form != nullptr ? form->chosenLanguage() : fromStd(options_.languageName);
    // Clicking has already moved the tick to the refused item, so every item is compared with the
    // language in use. setChecked() does not emit triggered, so this method is not entered again.
    for (QAction* a : langGroup_->actions()) {
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == current.toStdString());
    }
}

void MainWindow::openPanelActionMenu()
{
    // The menu opens at the panel's left edge, just below the button row.
    const QPoint below = tpPanel_->mapToGlobal(QPoint(0, tpPanel_->actionButton_->geometry().bottom() + 1));
    // The open menu takes the mouse, so the button may not see its release and would stay drawn as
    // pressed.
    tpPanel_->actionMenuButton_->setDown(false);
    panelActionMenu_->popup(below);
}

// Watches the panel's channel list without consuming anything: each event is passed on, so the
// list still handles its keys and focus as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tpPanel_->channelList_) {
        switch (event->type()) {
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // itemPressed covers choosing with the mouse; this covers moving with the arrow keys.
            // The release is used because the list has moved its current item by then.
            if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
                panelChannelKeyReleased();
            }
            break;
        }
        case QEvent::FocusIn:
            panelChannelListEntered();
            break;
        case QEvent::FocusOut:
            panelChannelListLeft();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::panelChannelKeyReleased()
{
    panelChannelChosen();
}

void MainWindow::panelChannelListEntered()
{
    // The panel list counts as the focused control only in the transponder view; in the channel
    // view, entering or leaving it changes nothing in the editor.
    if (!channelViewShown()) {
        runCommand([this] { return editor_->setFocusControl(FocusControl::PanelChannelList); });
    }
}

void MainWindow::panelChannelListLeft()
{
    if (!channelViewShown()) {
        syncFocusControl();
    }
}

void MainWindow::exitCommand()
{
    // Goes through close() so that the window's close event is handled just as when the user
    // closes the window, and can still refuse.
    close();
}

// Opens the shared list menu for either view. `point` is in the viewport's coordinates when the
// mouse asked for the menu, and empty when the keyboard did.
void MainWindow::popupMenuAt(QAbstractItemView* view, std::optional<QPoint> point)
{
    // From the keyboard: just below the focused item, or at the list's
    // corner when nothing is focused.
    QPoint at = point.value_or(QPoint(0, 0));
    if (!point) {
        const QRect item = view->visualRect(view->currentIndex());
        // With no current item the rectangle is invalid, and an item scrolled out of sight would
        // put the menu away from the list; both cases keep the corner.
        if (item.isValid() && view->viewport()->rect().intersects(item)) {
            at = QPoint(item.left() + item.height() / 2, item.bottom());
        }
    }
    listPopupMenu_->popup(view->viewport()->mapToGlobal(at));
}

void MainWindow::giveMenuAccessKeys()
{
    // Every menu of the menu bar opens with Alt and a letter: the one its
    // caption marks with "&", else the first letter of its caption that no
    // other menu uses.
    QSet<QChar> used;
    QList<QMenu*> unmarked;
    for (QAction* a : menuBar()->actions()) {
        QMenu* menu = a->menu();
        if (menu == nullptr) {
            continue;
        }
        // For a title such as "&File" this gives Alt+F. Marked menus are all collected before any
        // letter is handed out, so an unmarked menu cannot take a letter that a later one has
        // marked.
        const QKeySequence key = QKeySequence::mnemonic(menu->title());
        if (key.isEmpty()) {
            unmarked << menu;
        } else {
            used.insert(QChar(key[0].key()).toLower());
        }
    }
    for (QMenu* menu : unmarked) {
        QString title = menu->title();
        for (int i = 0; i < title.size(); ++i) {
            const QChar c = title.at(i).toLower();
            // Letters are compared in lower case. If "f" is taken, "Format" gets its "o" and
            // becomes "F&ormat"; a title with no free letter stays without an access key.
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                menu->setTitle(title.insert(i, QLatin1Char('&')));
                // Inserting the mark has changed `title`, so the search has to stop here.
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Drag and drop of a file from a file manager

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Just one local file is accepted, since the window holds one document. Without the acceptance
    // here, Qt would not deliver the drop.
    if (urls.size() == 1 && urls.constFirst().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    // The path is copied into the queued call because the event's data is not available after this
    // handler returns. With `this` as context, the call is discarded if the window is destroyed
    // first.
    const QString path = urls.constFirst().toLocalFile();
    // Opened once the drop has finished, so that the source is not kept
    // waiting while questions are asked.
    QMetaObject::invokeMethod(
        this, [this, path] { loadSettingsImage(path); }, Qt::QueuedConnection);
}

} // namespace trq::gui
