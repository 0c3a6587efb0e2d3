// Menus, tool bars and popup menus of the main window.
#include "gui/common/captions.h"
#include "gui/common/icons.h"
#include "gui/main/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace trq::gui {

namespace {

struct ActionDef {
    const char* name;
    const char* icon;
    QKeySequence shortcut;
};

} // namespace

QAction* TForm1::addAction(const QString& name, const QString& icon, const QKeySequence& shortcut)
{
    auto* a = new QAction(this);
    a->setObjectName(name);
    if (!icon.isEmpty()) {
        a->setIcon(toolIcon(icon));
    }
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
    }
    actions_.insert(name, a);
    return a;
}

QAction* TForm1::action(const QString& name) const
{
    return actions_.value(name, nullptr);
}

QMenu* TForm1::addMenu(QMenu* parent, const QString& name)
{
    QMenu* m = parent != nullptr ? parent->addMenu(QString()) : new QMenu(this);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    return m;
}

void TForm1::createActions()
{
    const ActionDef actionDefs[] = {
        // File
        {"mNew", "new", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mOpen", "open", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mSave", "save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mSaveas", "saveas", {}},
        {"mReadWrite", "readwrite", {}},
        {"mChecksum", "checksum", {}},
        {"mImpTrq", nullptr, {}},
        {"mImpBin", nullptr, {}},
        {"NokiaDVBsettings1", nullptr, {}},
        {"PioneerPATCH1", nullptr, {}},
        {"InternetLyngsat1", nullptr, {}},
        {"LyngsatDatabase1", nullptr, {}},
        {"mExpTxt", nullptr, {}},
        {"mExpTrq", nullptr, {}},
        {"mExit", "exit", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        // Edit
        {"mUndo", "undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"mCopy", "copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mCut", "cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"mPaste", "paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"All1", nullptr, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"AllTV1", nullptr, {}},
        {"Allradio1", nullptr, {}},
        {"Allradiotv1", nullptr, {}},
        {"mdA", nullptr, {}},
        {"mdB", nullptr, {}},
        {"mdC", nullptr, {}},
        {"mdD", nullptr, {}},
        {"HotBird", nullptr, {}},
        {"Astra", nullptr, {}},
        {"mOther", nullptr, {}},
        {"mPinOn", nullptr, {}},
        {"mPinOff", nullptr, {}},
        {"mActiveOn", nullptr, {}},
        {"mActiveOff", nullptr, {}},
        {"mLockOn", nullptr, {}},
        {"mLockOff", nullptr, {}},
        {"ManualAVPID1", nullptr, {}},
        {"AutoAVPID1", nullptr, {}},
        {"mEcmAuto", nullptr, {}},
        {"mEcmManual", nullptr, {}},
        {"mEcmPmt", nullptr, {}},
        {"mEcmCaid", nullptr, {}},
        {"mWithoutTp", nullptr, {}},
        {"mDuplicatedCh", nullptr, {}},
        {"mDuplicated2", nullptr, {}},
        {"mInvertCh", nullptr, {}},
        {"mAllTp", nullptr, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)},
        {"mWithoutCh", nullptr, {}},
        {"mTpHotBird", nullptr, {}},
        {"mTpAstra", nullptr, {}},
        {"mTpOther", nullptr, {}},
        {"mInvertTp", nullptr, {}},
        {"mEdit", "edit", QKeySequence(Qt::Key_Return)},
        {"mInsert", "insert", QKeySequence(Qt::Key_Insert)},
        {"mDelete", "delete", QKeySequence(Qt::Key_Delete)},
        {"mClear", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"mMove", nullptr, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"mFind", "find", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"mFindnext", "findnext", QKeySequence(Qt::Key_F3)},
        // View
        {"mToolBar", nullptr, {}},
        {"mChWindow", nullptr, {}},
        {"mTpWindow", nullptr, {}},
        {"mSid", nullptr, {}},
        {"mTid", nullptr, {}},
        {"mNid", nullptr, {}},
        {"mEcmPid", nullptr, {}},
        {"mAVpid", nullptr, {}},
        {"mConfig", "config", {}},
        {"mBase", "base", {}},
        {"mChList", "chlist", {}},
        {"mTpList", "tplist", {}},
        // Help
        {"mAbout", "about", QKeySequence(Qt::Key_F1)},
        // Tool bar buttons
        {"bNew", "new", {}},
        {"bOpen", "open", {}},
        {"bSave", "save", {}},
        {"bSaveas", "saveas", {}},
        {"bUndo", "undo", {}},
        {"bCut", "cut", {}},
        {"bCopy", "copy", {}},
        {"bPaste", "paste", {}},
        {"bInsert", "insert", {}},
        {"bDelete", "delete", {}},
        {"bFind", "find", {}},
        {"bFindPrev", "findprev", {}},
        {"bFindnext", "findnext", {}},
        {"bBase", "base", {}},
        {"bWrite", "readwrite", {}},
        {"bConfig", "config", {}},
        {"bChList", "chlist", {}},
        {"bTpList", "tplist", {}},
        // Popup menu
        {"pUndo", "undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"pCut", "cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"pCopy", "copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"pPaste", "paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"pEdit", "edit", {}},
        {"pInsert", "insert", QKeySequence(Qt::Key_Insert)},
        {"pDelete", "delete", QKeySequence(Qt::Key_Delete)},
        {"pClear", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {"pMove", nullptr, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"pFind", "find", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"pAll", nullptr, {}},
        {"pAllTV", nullptr, {}},
        {"pAllradio", nullptr, {}},
        {"pAllradioandtv", nullptr, {}},
        {"pdA", nullptr, {}},
        {"pdB", nullptr, {}},
        {"pdC", nullptr, {}},
        {"pdD", nullptr, {}},
        {"HotBird1", nullptr, {}},
        {"Astra2", nullptr, {}},
        {"pOther", nullptr, {}},
        {"pPinOn", nullptr, {}},
        {"pPinOff", nullptr, {}},
        {"pActiveOn", nullptr, {}},
        {"pActiveOff", nullptr, {}},
        {"pLockOn", nullptr, {}},
        {"pLockOff", nullptr, {}},
        {"pAVPIDon", nullptr, {}},
        {"AVPIDoff", nullptr, {}},
        {"pEcmAuto", nullptr, {}},
        {"pEcmManual", nullptr, {}},
        {"pEcmPmt", nullptr, {}},
        {"pEcmCaid", nullptr, {}},
        {"pWithoutTp", nullptr, {}},
        {"pDuplicatedCh", nullptr, {}},
        {"pDuplicated2", nullptr, {}},
        {"pInvertCh", nullptr, {}},
        {"All3", nullptr, {}},
        {"pWithoutCh", nullptr, {}},
        {"HotBird3", nullptr, {}},
        {"Astra3", nullptr, {}},
        {"pOtherTp", nullptr, {}},
        {"pInvertTp", nullptr, {}},
        {"ON3", nullptr, {}},
        {"OFF3", nullptr, {}},
        {"ON1", nullptr, {}},
        {"OFF1", nullptr, {}},
        {"ON2", nullptr, {}},
        {"OFF2", nullptr, {}},
        {"Auto1", nullptr, {}},
        {"Manual1", nullptr, {}},
        {"N1stfromPMT1", nullptr, {}},
        {"Seca1", nullptr, {}},
        {"NagraVision1", nullptr, {}},
        {"Viaccess1", nullptr, {}},
        {"CryptoWorks1", nullptr, {}},
        {"Conax1", nullptr, {}},
        {"Irdeto1", nullptr, {}},
        {"pDiseqcA", nullptr, {}},
        {"pDiseqcB", nullptr, {}},
        {"pDiseqcC", nullptr, {}},
        {"pDiseqcD", nullptr, {}},
        // Panel button menu
        {"pbShow", nullptr, {}},
        {"pbSelect", nullptr, {}},
        {"pbIns", nullptr, {}},
        {"pbEdit", nullptr, {}},
    };
    for (const ActionDef& s : actionDefs) {
        addAction(QLatin1String(s.name), s.icon != nullptr ? QLatin1String(s.icon) : QString(), s.shortcut);
    }

    // Parameters the selection and set commands read from the clicked item.
    const std::pair<const char*, int> tags[] = {
        {"mdA", 0},        {"mdB", 1},        {"mdC", 2},      {"mdD", 3},       {"pdA", 0},
        {"pdB", 1},        {"pdC", 2},        {"pdD", 3},      {"HotBird", 318}, {"Astra", 32},
        {"mOther", 0},     {"HotBird1", 318}, {"Astra2", 32},  {"pOther", 0},    {"ManualAVPID1", 1},
        {"AutoAVPID1", 0}, {"pAVPIDon", 1},   {"AVPIDoff", 0}, {"pDiseqcA", 0},  {"pDiseqcB", 1},
        {"pDiseqcC", 2},   {"pDiseqcD", 3}};
    for (const auto& [name, tag] : tags) {
        action(QLatin1String(name))->setData(tag);
    }
    const std::pair<const char*, const char*> hints[] = {
        {"mPinOn", "on"},      {"mPinOff", "off"},    {"pPinOn", "on"},      {"pPinOff", "off"},
        {"mActiveOn", "on"},   {"mActiveOff", "off"}, {"pActiveOn", "on"},   {"pActiveOff", "off"},
        {"mLockOn", "on"},     {"mLockOff", "off"},   {"pLockOn", "on"},     {"pLockOff", "off"},
        {"mEcmAuto", "0"},     {"mEcmManual", "1"},   {"mEcmPmt", "2"},      {"mEcmCaid", "3"},
        {"pEcmAuto", "0"},     {"pEcmManual", "1"},   {"pEcmPmt", "2"},      {"pEcmCaid", "3"},
        {"Auto1", "0"},        {"Manual1", "1"},      {"N1stfromPMT1", "2"}, {"Seca1", "0"},
        {"NagraVision1", "1"}, {"Viaccess1", "2"},    {"CryptoWorks1", "3"}, {"Conax1", "4"},
        {"Irdeto1", "5"}};
    for (const auto& [name, hint] : hints) {
        action(QLatin1String(name))->setProperty("hint", QLatin1String(hint));
    }

    for (const char* name : {"mToolBar", "mChWindow", "mTpWindow", "mSid", "mTid", "mNid", "mEcmPid",
                             "mAVpid", "mChList", "mTpList", "bChList", "bTpList"}) {
        action(QLatin1String(name))->setCheckable(true);
    }
    action(QStringLiteral("mToolBar"))->setChecked(true);
    action(QStringLiteral("mChWindow"))->setChecked(true);
    action(QStringLiteral("mTpWindow"))->setChecked(true);
}

void TForm1::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (n == nullptr) {
                m->addSeparator();
            } else {
                m->addAction(action(QLatin1String(n)));
            }
        }
    };

    QMenu* file = addMenu(nullptr, QStringLiteral("mFile"));
    bar->addMenu(file);
    add(file, {"mNew", "mOpen", "mSave", "mSaveas", nullptr, "mReadWrite", "mChecksum", nullptr});
    QMenu* imp = addMenu(file, QStringLiteral("mImport"));
    imp->menuAction()->setIcon(toolIcon(QStringLiteral("import")));
    add(imp, {"mImpTrq", "mImpBin", nullptr, "NokiaDVBsettings1", "PioneerPATCH1", nullptr,
              "InternetLyngsat1", "LyngsatDatabase1"});
    QMenu* exp = addMenu(file, QStringLiteral("mExport"));
    exp->menuAction()->setIcon(toolIcon(QStringLiteral("export")));
    add(exp, {"mExpTxt", "mExpTrq"});
    add(file, {nullptr, "mExit"});

    QMenu* edit = addMenu(nullptr, QStringLiteral("Edit1"));
    bar->addMenu(edit);
    add(edit, {"mUndo", nullptr, "mCut", "mCopy", "mPaste", nullptr});
    QMenu* selCh = addMenu(edit, QStringLiteral("mSelectCh"));
    add(selCh, {"All1", "AllTV1", "Allradio1", "Allradiotv1", nullptr});
    QMenu* selDiseqc = addMenu(selCh, QStringLiteral("mSelDiseqc"));
    add(selDiseqc, {"mdA", "mdB", "mdC", "mdD"});
    QMenu* fromSat = addMenu(selCh, QStringLiteral("mFromsat"));
    add(fromSat, {"HotBird", "Astra", "mOther"});
    QMenu* byStatus = addMenu(selCh, QStringLiteral("mByStatus"));
    add(byStatus,
        {"mPinOn", "mPinOff", nullptr, "mActiveOn", "mActiveOff", nullptr, "mLockOn", "mLockOff", nullptr,
         "ManualAVPID1", "AutoAVPID1", nullptr, "mEcmAuto", "mEcmManual", "mEcmPmt", "mEcmCaid"});
    add(selCh, {nullptr, "mWithoutTp", "mDuplicatedCh", "mDuplicated2", nullptr, "mInvertCh"});
    QMenu* selTp = addMenu(edit, QStringLiteral("mSelectTp"));
    add(selTp, {"mAllTp", "mWithoutCh"});
    QMenu* fromSatTp = addMenu(selTp, QStringLiteral("mFromsatTp"));
    add(fromSatTp, {"mTpHotBird", "mTpAstra", "mTpOther"});
    add(selTp, {nullptr, "mInvertTp"});
    add(edit, {nullptr, "mEdit", "mInsert", "mDelete", "mClear", "mMove", nullptr});
    QMenu* swap = addMenu(edit, QStringLiteral("mSwap"));
    // Each item swaps two DiSEqC inputs: bits 4-5 of the tag hold the first
    // input, bits 0-1 the second.
    const char* const inputs = "ABCD";
    for (int x = 0; x < 4; ++x) {
        QMenu* sub = addMenu(swap, QString(QLatin1Char(inputs[x])) + QLatin1Char('1'));
        for (int y = 0; y < 4; ++y) {
            if (y == x) {
                continue;
            }
            const QString name = QStringLiteral("mSwap") + QLatin1Char(inputs[x]) + QLatin1Char(inputs[y]);
            QAction* a = addAction(name);
            a->setText(QString(QLatin1Char(inputs[y])));
            a->setData(16 * x + y);
            sub->addAction(a);
        }
    }
    add(edit, {nullptr, "mFind", "mFindnext"});

    QMenu* view = addMenu(nullptr, QStringLiteral("mView"));
    bar->addMenu(view);
    QMenu* lang = addMenu(view, QStringLiteral("mLang"));
    langGroup_ = new QActionGroup(this);
    langGroup_->setExclusive(true);
    Q_UNUSED(lang);
    add(view, {nullptr, "mToolBar", "mChWindow", "mTpWindow", nullptr});
    QMenu* hex = addMenu(view, QStringLiteral("mViewHex"));
    add(hex, {"mSid", "mTid", "mNid", "mEcmPid", "mAVpid"});
    add(view, {nullptr, "mChList", "mTpList", nullptr, "mConfig", "mBase"});
    connect(view, &QMenu::aboutToShow, this, &TForm1::mViewClick);

    QMenu* help = addMenu(nullptr, QStringLiteral("mHelp"));
    bar->addMenu(help);
    add(help, {"mAbout"});
}

void TForm1::createToolBars()
{
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, ToolBar2);
    for (const char* n : std::initializer_list<const char*>{
             "bNew",  "bOpen",     "bSave",     "bSaveas", nullptr,   "bUndo",   nullptr,
             "bCut",  "bCopy",     "bPaste",    nullptr,   "bInsert", "bDelete", nullptr,
             "bFind", "bFindPrev", "bFindnext", nullptr,   "bBase",   "bWrite",  "bConfig"}) {
        if (n == nullptr) {
            ToolBar2->addSeparator();
            continue;
        }
        QAction* a = action(QLatin1String(n));
        ToolBar2->addAction(a);
        if (QWidget* w = ToolBar2->widgetForAction(a)) {
            w->setObjectName(QLatin1String(n));
        }
    }
    // The Open button drops down the recent files.
    MRUList = new QMenu(this);
    MRUList->setObjectName(QStringLiteral("MRUList"));
    MRUList->setSeparatorsCollapsible(false);
    openButton_ = qobject_cast<QToolButton*>(ToolBar2->widgetForAction(action(QStringLiteral("bOpen"))));
    if (openButton_ != nullptr) {
        openButton_->setMenu(MRUList);
        openButton_->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(MRUList, &QMenu::aboutToShow, this, &TForm1::MRUListPopup);
    connect(MRUList, &QMenu::triggered, this, &TForm1::file_1Click);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    for (const char* n : {"bChList", "bTpList"}) {
        QAction* a = action(QLatin1String(n));
        ToolBar1->addAction(a);
        if (QWidget* w = ToolBar1->widgetForAction(a)) {
            w->setObjectName(QLatin1String(n));
        }
    }
    // The tool bar toggles through the View menu; its own context menu
    // entry would bypass the menu's check.
    ToolBar2->toggleViewAction()->setVisible(false);
    ToolBar1->toggleViewAction()->setVisible(false);
}

void TForm1::createPopupMenus()
{
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (n == nullptr) {
                m->addSeparator();
            } else {
                m->addAction(action(QLatin1String(n)));
            }
        }
    };
    PopupMenu1 = addMenu(nullptr, QStringLiteral("PopupMenu1"));
    add(PopupMenu1, {"pUndo", nullptr, "pCut", "pCopy", "pPaste", nullptr, "pEdit", "pInsert", "pDelete",
                     "pClear", "pMove", nullptr});
    QMenu* selCh = addMenu(PopupMenu1, QStringLiteral("pSelectCh"));
    add(selCh, {"pAll", "pAllTV", "pAllradio", "pAllradioandtv", nullptr});
    QMenu* selDiseqc = addMenu(selCh, QStringLiteral("pSelDiseqc"));
    add(selDiseqc, {"pdA", "pdB", "pdC", "pdD"});
    QMenu* fromSat = addMenu(selCh, QStringLiteral("pFromsat"));
    add(fromSat, {"HotBird1", "Astra2", "pOther"});
    QMenu* byStatus = addMenu(selCh, QStringLiteral("pByStatus"));
    add(byStatus,
        {"pPinOn", "pPinOff", nullptr, "pActiveOn", "pActiveOff", nullptr, "pLockOn", "pLockOff", nullptr,
         "pAVPIDon", "AVPIDoff", nullptr, "pEcmAuto", "pEcmManual", "pEcmPmt", "pEcmCaid"});
    add(selCh, {nullptr, "pWithoutTp", "pDuplicatedCh", "pDuplicated2", nullptr, "pInvertCh"});
    QMenu* selTp = addMenu(PopupMenu1, QStringLiteral("pSelectTp"));
    add(selTp, {"All3", "pWithoutCh"});
    QMenu* fromSatTp = addMenu(selTp, QStringLiteral("pFromsatTp"));
    add(fromSatTp, {"HotBird3", "Astra3", "pOtherTp"});
    add(selTp, {nullptr, "pInvertTp"});
    PopupMenu1->addSeparator();
    QMenu* active = addMenu(PopupMenu1, QStringLiteral("pActive"));
    add(active, {"ON3", "OFF3"});
    QMenu* lock = addMenu(PopupMenu1, QStringLiteral("pLock"));
    add(lock, {"ON1", "OFF1"});
    QMenu* pin = addMenu(PopupMenu1, QStringLiteral("pPin"));
    add(pin, {"ON2", "OFF2"});
    QMenu* ecm = addMenu(PopupMenu1, QStringLiteral("pEcm"));
    add(ecm, {"Auto1", "Manual1", "N1stfromPMT1"});
    QMenu* caid = addMenu(ecm, QStringLiteral("N1stforCAID1"));
    add(caid, {"Seca1", "NagraVision1", "Viaccess1", "CryptoWorks1", "Conax1", "Irdeto1"});
    QMenu* diseqc = addMenu(PopupMenu1, QStringLiteral("pDiseqc"));
    add(diseqc, {"pDiseqcA", "pDiseqcB", "pDiseqcC", "pDiseqcD"});
    add(PopupMenu1, {nullptr, "pFind"});

    pbChOn = addMenu(nullptr, QStringLiteral("pbChOn"));
    add(pbChOn, {"pbShow", "pbSelect", "pbIns", "pbEdit"});
}

} // namespace trq::gui
