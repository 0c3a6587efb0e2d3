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
#include "gui/config/config_form.h"
#include "gui/editors/base_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/link/ee_form.h"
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

const QString kWindowClass = QStringLiteral("TForm1");

} // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : TForm1(dialogs, std::make_unique<config::SettingsStore>(), parent)
{
}

TForm1::TForm1(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own, QWidget* parent)
    : TForm1(dialogs, *own, parent)
{
    ownSettings_ = std::move(own);
}

TForm1::TForm1(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), settings_(settings)
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(appIcon());
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    document_ = std::make_unique<Document>();
    editor_ = std::make_unique<Editor>(*document_, options_, messages_);
    panelButton_ = InitialPanelButton(messages_);
    createActions();
    createMenus();
    createToolBars();
    createPopupMenus();
    createCentralWidget();
    createPanels();
    createStatusBar();
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
    // The views and models refer to the document: they go before it does.
    delete takeCentralWidget();
    delete slotModel_;
    delete tpModel_;
    slotModel_ = nullptr;
    tpModel_ = nullptr;
}

void TForm1::attachWindows(EditorWindows* windows)
{
    windows_ = windows;
    if (TBaseWindow* base = baseWindow()) {
        base->setDocument(document_.get());
    }
    if (windows_ != nullptr && windows_->EEForm != nullptr) {
        EEFormHost host;
        host.options = [this] { return options_; };
        host.message = [this](int entry) { return message(entry); };
        host.documentFile = [this] { return fileName(); };
        host.documentModified = [this] { return document_->IsModified(); };
        host.saveDocument = [this] { return Save(); };
        host.forgetChanges = [this] { document_->ClearModified(); };
        host.compareWithImage = [this](std::span<const std::uint8_t> image, const QString& name) {
            const bool shown = compareWithImage(image, name);
            // The Read/Write window is modal: the differences window belongs
            // to it while it is open, so that it can be read and scrolled
            // before a write.
            TCompareForm* differences = compareForm();
            if (shown && differences != nullptr && differences->windowHandle() != nullptr &&
                windows_->EEForm->windowHandle() != nullptr) {
                differences->windowHandle()->setTransientParent(windows_->EEForm->windowHandle());
            }
            return shown;
        };
        host.openConfiguration = [this] {
            if (windows_ != nullptr && windows_->ConfigForm != nullptr) {
                dialogs_.execDialog(*windows_->ConfigForm);
            }
        };
        windows_->EEForm->setHost(std::move(host));
    }
}

QString TForm1::message(int entry) const
{
    if (entry < 0 || entry >= static_cast<int>(messages_.size())) {
        return {};
    }
    return fromReceiverText(messages_[static_cast<std::size_t>(entry)]);
}

QString TForm1::appTitle() const
{
    return QStringLiteral("TRQEdit v.1.4");
}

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

    LV1 = new SlotListView(stack);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setViewMode(QListView::ListMode);
    LV1->setFlow(QListView::TopToBottom);
    LV1->setWrapping(true);
    LV1->setResizeMode(QListView::Adjust);
    // Every slot takes one grid cell: the whole list is laid out in one pass.
    LV1->setLayoutMode(QListView::SinglePass);
    LV1->setUniformItemSizes(true);
    LV1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    LV1->setSpacing(0);
    LV1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupMenuAt(LV1, p); });
    connect(LV1, &QAbstractItemView::doubleClicked, this, &TForm1::LV1DblClick);
    connect(LV1, &SlotListView::slotsDropped, this, &TForm1::LV1DragDrop);
    slotModel_ = new SlotListModel(*document_, this);
    LV1->setModel(slotModel_);
    LV1->setItemDelegate(new SlotItemDelegate(LV1));
    connect(LV1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::LV1SelectItem);
    connect(LV1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm1::LV1SelectItem);

    LV2 = new TransponderTableView(stack);
    LV2->setObjectName(QStringLiteral("LV2"));
    LV2->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV2->setWordWrap(false);
    LV2->verticalHeader()->hide();
    LV2->horizontalHeader()->setHighlightSections(false);
    LV2->horizontalHeader()->setSectionsClickable(true);
    LV2->horizontalHeader()->setSortIndicatorShown(true);
    LV2->horizontalHeader()->setStretchLastSection(true);
    LV2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LV2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupMenuAt(LV2, p); });
    // Shift+F10 opens the popup menu at the focused item, as the Menu key does.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(LV1), static_cast<QAbstractItemView*>(LV2)}) {
        auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view, nullptr, nullptr,
                                  Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, view] { popupMenuAt(view, std::nullopt); });
    }
    connect(LV2, &QAbstractItemView::doubleClicked, this, &TForm1::LV2DblClick);
    connect(LV2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm1::LV2SortStart);
    tpModel_ = new TransponderListModel(*document_, this);
    LV2->setModel(tpModel_);
    LV2->setItemDelegate(new TransponderItemDelegate(LV2));
    LV2->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    LV2->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    LV2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    LV2->verticalHeader()->setDefaultSectionSize(LV2->fontMetrics().height() + 6);
    connect(LV2->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::LV2SelectItem);
    connect(LV2->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm1::LV2SelectItem);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    document_->SetChangeListener([this](const DocumentChange& change) { documentChanged(change); });

    stack->addWidget(LV1);
    stack->addWidget(LV2);
    setCentralWidget(stack);
}

void TForm1::createPanels()
{
    // Each panel scrolls within its dock when the window is too low for it,
    // so that the docks always lie within the window.
    auto scrolled = [](QWidget* panel, QSizePolicy::Policy vertical) {
        auto* area = new QScrollArea;
        area->setObjectName(panel->objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        area->setWidget(panel);
        area->setSizePolicy(QSizePolicy::Preferred, vertical);
        return area;
    };
    ChWindow = new PanelDock(QStringLiteral("ChWindow"), this);
    chPanel_ = new ChannelPanel;
    // The channel panel keeps the height of its content; the transponder
    // panel's channel list takes what is left.
    chPanel_->setMinimumHeight(chPanel_->sizeHint().height());
    chPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ChWindow->setWidget(scrolled(chPanel_, QSizePolicy::Preferred));
    addDockWidget(Qt::LeftDockWidgetArea, ChWindow);

    TpWindow = new PanelDock(QStringLiteral("TpWindow"), this);
    tpPanel_ = new TransponderPanel;
    TpWindow->setWidget(scrolled(tpPanel_, QSizePolicy::Expanding));
    addDockWidget(Qt::LeftDockWidgetArea, TpWindow);
    splitDockWidget(ChWindow, TpWindow, Qt::Vertical);
    resizeDocks({ChWindow}, {230}, Qt::Horizontal);

    connect(ChWindow, &PanelDock::closed, this, &TForm1::ChWindowClose);
    connect(TpWindow, &PanelDock::closed, this, &TForm1::TpWindowClose);
    connect(chPanel_->FlatPanel2, &ValueArea::doubleClicked, this, &TForm1::FlatPanel2DblClick);
    connect(tpPanel_->FlatPanel6, &ValueArea::doubleClicked, this, &TForm1::FlatPanel6DblClick);
    connect(chPanel_->ChActive, &QCheckBox::clicked, this, &TForm1::ChActiveMouseUp);
    connect(chPanel_->ChLock, &QCheckBox::clicked, this, &TForm1::ChLockMouseUp);
    connect(chPanel_->ChPin, &QCheckBox::clicked, this, &TForm1::ChPinMouseUp);
    connect(tpPanel_->bChOnTp, &QPushButton::clicked, this, &TForm1::bChOnTpClick);
    connect(tpPanel_->SpeedButton1, &QToolButton::pressed, this, &TForm1::SpeedButton1MouseDown);
    connect(tpPanel_->TpChList, &QListWidget::itemPressed, this, &TForm1::TpChListMouseDown);
    connect(tpPanel_->TpChList, &QListWidget::itemDoubleClicked, this, &TForm1::mEditClick);
    tpPanel_->TpChList->installEventFilter(this);
}

void TForm1::createStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new StatusPanel(QStringLiteral("StatusPanel%1").arg(i), bar);
        if (i == 0) {
            bar->addWidget(panels_[i], 1);
        } else {
            panels_[i]->setFitToText(true);
            bar->addPermanentWidget(panels_[i]);
        }
    }
}

void TForm1::FormCreate()
{
    connect(langGroup_, &QActionGroup::triggered, this, &TForm1::mLangClick);
    // Find next and Find previous wait for the first Find.
    action(QStringLiteral("bFindnext"))->setEnabled(false);
    action(QStringLiteral("bFindPrev"))->setEnabled(false);

    // Options and recent files as the settings store read them.
    options_ = settings_.options();
    recent_ = settings_.recentFiles();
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
    lang->menuAction()->setEnabled(!langGroup_->actions().isEmpty());

    fillMessageTable();
    ApplyCaptions();
    setTitle(TitleKind::Plain);
    setFileName(QString());
    switchView(true);
    UpdateChannelCount();
    UpdateTransponderCount();
    fitSlotColumns();
    setMinimumSize(400, 400);
    // Placed before the window exists on the screen, so that the window
    // system puts the frame where it was.
    restorePlacement();
}

void TForm1::FormDestroy()
{
    if (closing_) {
        return;
    }
    closing_ = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    document_->SetChangeListener({});
    settings_.removeListener(settingsListener_);
    settings_.setRecentFilesMergingStored(recent_);
    recent_ = settings_.recentFiles();
    settings_.save();
}

void TForm1::fillMessageTable()
{
    ApplyLanguage(config::loadLanguage(options_.languageName));
}

void TForm1::ApplyLanguage(const config::LanguageTexts& texts)
{
    // Qt's own texts (standard buttons, file dialogs) follow the language.
    installQtTranslation(texts);
    Captions::shared().load(texts);
    config::fillMessageTable(messages_, &texts);
    const auto status = config::statusPanelTexts(messages_);
    for (int i = 0; i < 3; ++i) {
        panels_[i + 1]->setText(fromReceiverText(status[static_cast<std::size_t>(i)]));
    }
    ApplyCaptions();
    if (windows_ != nullptr) {
        windows_->ApplyCaptions();
    }
}

void TForm1::ApplyCaptions()
{
    Captions::shared().apply(this, kWindowClass);
    giveMenuAccessKeys();
    panelButton_.caption = PanelActionCaption(panelButton_.action, messages_);
    showPanelButtonCaption();
    if (tpModel_ != nullptr) {
        RefreshLists();
        // The panel heads show the focused channel and transponder, not the
        // caption they start with.
        UpdateChannelCount();
        UpdateTransponderCount();
        UpdateSelectedCount();
        refreshChannelPanel();
        refreshTransponderPanel();
    }
    fitToCaptions();
}

void TForm1::applyOptions(const config::OptionSet& options, bool refreshTransponders)
{
    runCommand([this, &options, refreshTransponders] {
        editor_->BeginCommand();
        options_ = options;
        if (refreshTransponders) {
            for (int row = 0; row < document_->TransponderCount(); ++row) {
                editor_->RefreshTransponderItem(row);
            }
        }
        const int focused = editor_->SlotSelection().Focused();
        if (focused >= 0) {
            editor_->ShowChannelDetails(focused, true);
        }
        applyTextOptions();
        return editor_->EndCommand();
    });
}

void TForm1::settingsChanged(config::SettingsPart part)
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

TConfigForm* TForm1::configForm() const
{
    return windows_ != nullptr ? windows_->ConfigForm.get() : nullptr;
}

void TForm1::bConfigClick()
{
    if (TConfigForm* form = configForm()) {
        form->exec();
    }
}

void TForm1::FormShow()
{
    // The configured language, as the configuration window lists it.
    QString language = fromStd(options_.languageName);
    if (TConfigForm* form = configForm()) {
        language = form->chosenLanguage();
        form->LoadLanguage(language);
    }
    for (QAction* a : langGroup_->actions()) {
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == language.toStdString());
    }
    // The channel panel shows all its rows when the window is high enough;
    // the transponder panel takes the rest.
    const int channelPanel = ChWindow->sizeHint().height() - ChWindow->widget()->sizeHint().height() +
                             chPanel_->sizeHint().height();
    resizeDocks({ChWindow, TpWindow}, {channelPanel, std::max(height() - channelPanel, 1)}, Qt::Vertical);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

// ---------------------------------------------------------------------------
// Placement

QMargins TForm1::frameAllowance() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
               frame.bottom() - client.bottom());
    if (m.isNull()) {
        // Not on the screen yet: allow for a usual title bar and border.
        const int border = std::max(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this), 4);
        const int title = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 24);
        m = QMargins(border, title + border, border, border);
    }
    return m;
}

void TForm1::restorePlacement()
{
    // Top and Left place the window's frame, Width and Height its client
    // area: the same geometry storePlacement writes.
    const config::WindowPlacement p = settings_.placement();
    QRect frame(p.left, p.top, std::max(p.width, 400), std::max(p.height, 400));
    const QMargins margins = frameAllowance();
    frame = frame.marginsAdded(margins);
    frame.moveTopLeft(QPoint(p.left, p.top));
    // The whole window on one screen: the one it was on, else the primary.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(frame.topLeft());
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        frame.setSize(frame.size().boundedTo(area.size()));
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveBottom(std::min(frame.bottom(), area.bottom()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    resize(frame.marginsRemoved(margins).size().expandedTo(minimumSize()));
    move(frame.topLeft());
}

void TForm1::storePlacement()
{
    config::WindowPlacement p;
    const QRect frame = frameGeometry();
    p.top = frame.top();
    p.left = frame.left();
    p.width = width();
    p.height = height();
    settings_.setPlacement(p);
    settings_.setRecentFilesMergingStored(recent_);
    recent_ = settings_.recentFiles();
    settings_.save();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToolBars();
}

void TForm1::fitToCaptions()
{
    // A panel never scrolls sideways: its dock is kept as wide as its
    // captions need, the vertical scroll bar included.
    for (QDockWidget* dock : {static_cast<QDockWidget*>(ChWindow), static_cast<QDockWidget*>(TpWindow)}) {
        auto* area = dock != nullptr ? qobject_cast<QScrollArea*>(dock->widget()) : nullptr;
        if (area == nullptr || area->widget() == nullptr) {
            continue;
        }
        area->setMinimumWidth(area->widget()->minimumSizeHint().width() +
                              area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth());
    }
    fitToolBars();
}

void TForm1::fitToolBars()
{
    if (ToolBar1 == nullptr || ToolBar2 == nullptr || (toolBarBreak(ToolBar1) && !toolBarsWrapped_)) {
        return;
    }
    const bool sideBySide = !ToolBar1->isHidden() && !ToolBar2->isHidden() && !ToolBar1->isFloating() &&
                            !ToolBar2->isFloating() && toolBarArea(ToolBar1) == Qt::TopToolBarArea &&
                            toolBarArea(ToolBar2) == Qt::TopToolBarArea;
    const bool wrap = sideBySide && ToolBar1->sizeHint().width() + ToolBar2->sizeHint().width() > width();
    if (wrap == toolBarsWrapped_) {
        return;
    }
    toolBarsWrapped_ = wrap;
    if (wrap) {
        insertToolBarBreak(ToolBar1);
    } else {
        removeToolBarBreak(ToolBar1);
    }
}

// ---------------------------------------------------------------------------
// Document identity

void TForm1::setTitle(TitleKind kind, const QString& path)
{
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

bool TForm1::channelViewShown() const
{
    return editor_->View() == ListView::Channels;
}

bool TForm1::offered(EditorCommand command) const
{
    return editor_->Availability(command).offered;
}

void TForm1::switchView(bool channels)
{
    action(QStringLiteral("mChList"))->setChecked(channels);
    action(QStringLiteral("mTpList"))->setChecked(!channels);
    action(QStringLiteral("bChList"))->setChecked(channels);
    action(QStringLiteral("bTpList"))->setChecked(!channels);
    panels_[1]->setImage(channels ? 1 : 4);

    auto* stack = static_cast<QStackedWidget*>(centralWidget());
    stack->setCurrentWidget(channels ? static_cast<QWidget*>(LV1) : static_cast<QWidget*>(LV2));
    if (channels) {
        runCommand([this] { return editor_->ShowChannelView(); });
    } else {
        // The panel channel list keeps the focus it has.
        const bool keep = tpPanel_->TpChList->hasFocus();
        runCommand([this, keep] {
            EditResult r = editor_->ShowTransponderView();
            if (keep) {
                r.Merge(editor_->SetFocusControl(FocusControl::PanelChannelList));
            }
            return r;
        });
    }
    showFocusControl();
}

void TForm1::bChListClick()
{
    switchView(true);
}

void TForm1::bTpListClick()
{
    switchView(false);
}

void TForm1::mToolBarClick()
{
    ToolBar2->setVisible(!ToolBar2->isVisible());
    action(QStringLiteral("mToolBar"))->setChecked(ToolBar2->isVisible());
    fitToolBars();
}

void TForm1::mViewClick()
{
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
    action(QStringLiteral("mChWindow"))->setChecked(false);
}

void TForm1::TpWindowClose()
{
    action(QStringLiteral("mTpWindow"))->setChecked(false);
}

void TForm1::toggleHexOption(int option, const QString& item)
{
    // The option changes in the store and is saved at once; the store's
    // announcement ticks the item (and the configuration window's box) and
    // refreshes the lists.
    const auto which = static_cast<HexOption>(option);
    config::OptionSet changed = settings_.options();
    const bool on = !HexOptionOn(changed, which);
    SetHexOption(changed, which, on);
    std::string error;
    if (!settings_.setOptions(changed, &error)) {
        dialogs_.error(this, QStringLiteral("Error"), fromStd(error));
    }
    action(item)->setChecked(HexOptionOn(options_, which));
}

void TForm1::mSidClick()
{
    toggleHexOption(static_cast<int>(HexOption::Sid), QStringLiteral("mSid"));
}

void TForm1::mTidClick()
{
    toggleHexOption(static_cast<int>(HexOption::Tid), QStringLiteral("mTid"));
}

void TForm1::mNidClick()
{
    toggleHexOption(static_cast<int>(HexOption::Nid), QStringLiteral("mNid"));
}

void TForm1::mEcmPidClick()
{
    toggleHexOption(static_cast<int>(HexOption::EcmPid), QStringLiteral("mEcmPid"));
}

void TForm1::mAVpidClick()
{
    toggleHexOption(static_cast<int>(HexOption::AvPid), QStringLiteral("mAVpid"));
}

void TForm1::mLangClick(QAction* item)
{
    if (item == nullptr || item == action(QStringLiteral("mLang"))) {
        return;
    }
    const QString name = fromStd(config::stripHotkeyMark(item->text().toStdString()));
    TConfigForm* form = configForm();
    if (form != nullptr && form->chooseLanguage(name)) {
        item->setChecked(true);
        return;
    }
    // Not a listed language: the menu keeps showing the one in use.
    const QString current = form != nullptr ? form->chosenLanguage() : fromStd(options_.languageName);
    for (QAction* a : langGroup_->actions()) {
        a->setChecked(config::stripHotkeyMark(a->text().toStdString()) == current.toStdString());
    }
}

void TForm1::SpeedButton1MouseDown()
{
    // The menu opens at the panel's left edge, just below the button row.
    const QPoint below = tpPanel_->mapToGlobal(QPoint(0, tpPanel_->bChOnTp->geometry().bottom() + 1));
    tpPanel_->SpeedButton1->setDown(false);
    pbChOn->popup(below);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tpPanel_->TpChList) {
        switch (event->type()) {
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
                TpChListKeyUp();
            }
            break;
        }
        case QEvent::FocusIn:
            TpChListEnter();
            break;
        case QEvent::FocusOut:
            TpChListExit();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::TpChListKeyUp()
{
    TpChListMouseDown();
}

void TForm1::TpChListEnter()
{
    if (!channelViewShown()) {
        runCommand([this] { return editor_->SetFocusControl(FocusControl::PanelChannelList); });
    }
}

void TForm1::TpChListExit()
{
    if (!channelViewShown()) {
        syncFocusControl();
    }
}

void TForm1::mExitClick()
{
    close();
}

void TForm1::popupMenuAt(QAbstractItemView* view, std::optional<QPoint> point)
{
    // From the keyboard: just below the focused item, or at the list's
    // corner when nothing is focused.
    QPoint at = point.value_or(QPoint(0, 0));
    if (!point) {
        const QRect item = view->visualRect(view->currentIndex());
        if (item.isValid() && view->viewport()->rect().intersects(item)) {
            at = QPoint(item.left() + item.height() / 2, item.bottom());
        }
    }
    PopupMenu1->popup(view->viewport()->mapToGlobal(at));
}

void TForm1::giveMenuAccessKeys()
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
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used.insert(c);
                menu->setTitle(title.insert(i, QLatin1Char('&')));
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Drag and drop of a file from a file manager

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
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
    const QString path = urls.constFirst().toLocalFile();
    // Opened once the drop has finished, so that the source is not kept
    // waiting while questions are asked.
    QMetaObject::invokeMethod(
        this, [this, path] { LoadSettingsImage(path); }, Qt::QueuedConnection);
}

} // namespace trq::gui
