// SPDX-License-Identifier: GPL-3.0-or-later
// Menus, tool bars and popup menus of the main window, built from one table
// of its commands.
#include "document/select_commands.h"
#include "gui/common/icons.h"
#include "gui/main/action_table.h"
#include "gui/main/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

namespace trq::gui {

std::span<const ActionDef> TForm1::actionDefs()
{
    using C = EditorCommand;
    using D = DiseqcInput;
    constexpr unsigned hide = HiddenWhenUnavailable;
    static const ActionDef defs[] = {
        // File
        {"mNew", "new", Qt::CTRL | Qt::Key_N, handler<&TForm1::bNewClick>},
        {"mOpen", "open", Qt::CTRL | Qt::Key_O, handler<&TForm1::bOpenClick>},
        {"mSave", "save", Qt::CTRL | Qt::Key_S, handler<&TForm1::bSaveClick>},
        {"mSaveas", "saveas", {}, handler<&TForm1::bSaveasClick>},
        {"mReadWrite", "readwrite", {}, handler<&TForm1::bWriteClick>},
        {"mChecksum", "checksum", {}, handler<&TForm1::mChecksumClick>},
        {"mCompare", nullptr, {}, handler<&TForm1::mCompareClick>},
        {"mImpTrq", nullptr, {}, handler<&TForm1::mImpTrqClick>},
        {"mImpBin", nullptr, {}, handler<&TForm1::mImpBinClick>},
        {"NokiaDVBsettings1", nullptr, {}, handler<&TForm1::NokiaDVBsettings1Click>},
        {"PioneerPATCH1", nullptr, {}, handler<&TForm1::PioneerPATCH1Click>},
        {"InternetLyngsat1", nullptr, {}, handler<&TForm1::InternetLyngsat1Click>},
        {"LyngsatDatabase1", nullptr, {}, handler<&TForm1::LyngsatDatabase1Click>},
        {"mExpTxt", nullptr, {}, handler<&TForm1::mExpTxtClick>},
        {"mExpTrq", nullptr, {}, handler<&TForm1::mExpTrqClick>},
        {"mExit", "exit", Qt::CTRL | Qt::Key_F4, handler<&TForm1::mExitClick>},
        // Edit
        {"mUndo", "undo", Qt::CTRL | Qt::Key_Z, handler<&TForm1::bUndoClick>, 0, C::Undo},
        {"mCopy", "copy", Qt::CTRL | Qt::Key_C, handler<&TForm1::bCopyClick>},
        {"mCut", "cut", Qt::CTRL | Qt::Key_X, handler<&TForm1::bCutClick>},
        {"mPaste", "paste", Qt::CTRL | Qt::Key_V, handler<&TForm1::bPasteClick>},
        {"All1", nullptr, Qt::CTRL | Qt::Key_A, handler<&TForm1::All1Click>},
        {"AllTV1", nullptr, {}, handler<&TForm1::AllTV1Click>},
        {"Allradio1", nullptr, {}, handler<&TForm1::Allradio1Click>},
        {"Allradiotv1", nullptr, {}, handler<&TForm1::Allradiotv1Click>},
        {"mdA", nullptr, {}, handler<&TForm1::pdAClick, D::A>},
        {"mdB", nullptr, {}, handler<&TForm1::pdAClick, D::B>},
        {"mdC", nullptr, {}, handler<&TForm1::pdAClick, D::C>},
        {"mdD", nullptr, {}, handler<&TForm1::pdAClick, D::D>},
        {"HotBird", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::HotBird>},
        {"Astra", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::Astra>},
        {"mOther", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::Other>},
        {"mPinOn", nullptr, {}, handler<&TForm1::mPinOnClick, true>},
        {"mPinOff", nullptr, {}, handler<&TForm1::mPinOnClick, false>},
        {"mActiveOn", nullptr, {}, handler<&TForm1::mActiveOnClick, true>},
        {"mActiveOff", nullptr, {}, handler<&TForm1::mActiveOnClick, false>},
        {"mLockOn", nullptr, {}, handler<&TForm1::mLockOnClick, true>},
        {"mLockOff", nullptr, {}, handler<&TForm1::mLockOnClick, false>},
        {"ManualAVPID1", nullptr, {}, handler<&TForm1::pAVPIDonClick, true>},
        {"AutoAVPID1", nullptr, {}, handler<&TForm1::pAVPIDonClick, false>},
        {"mEcmAuto", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::Auto>},
        {"mEcmManual", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::Manual>},
        {"mEcmPmt", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::FirstFromPmt>},
        {"mEcmCaid", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::FirstForCaId>},
        {"mWithoutTp", nullptr, {}, handler<&TForm1::mWithoutTpClick>},
        {"mDuplicatedCh", nullptr, {}, handler<&TForm1::pDuplicatedChClick>},
        {"mDuplicated2", nullptr, {}, handler<&TForm1::mDuplicated2Click>},
        {"mInvertCh", nullptr, {}, handler<&TForm1::mInvertChClick>},
        {"mAllTp", nullptr, Qt::CTRL | Qt::ALT | Qt::Key_A, handler<&TForm1::mAllTpClick>},
        {"mWithoutCh", nullptr, {}, handler<&TForm1::mWithoutChClick>},
        {"mTpHotBird", nullptr, {}, handler<&TForm1::mTpHotBirdClick>},
        {"mTpAstra", nullptr, {}, handler<&TForm1::mTpAstraClick>},
        {"mTpOther", nullptr, {}, handler<&TForm1::mTpOtherClick>},
        {"mInvertTp", nullptr, {}, handler<&TForm1::mInvertTpClick>},
        {"mEdit", "edit", Qt::Key_Return, handler<&TForm1::mEditClick>, 0, C::Edit},
        {"mInsert", "insert", Qt::Key_Insert, handler<&TForm1::bInsertClick>},
        {"mDelete", "delete", Qt::Key_Delete, handler<&TForm1::bDeleteClick>},
        {"mClear", nullptr, Qt::CTRL | Qt::Key_Delete, handler<&TForm1::mClearClick>, 0, C::Clear},
        {"mMove", nullptr, Qt::CTRL | Qt::Key_D, handler<&TForm1::mMoveClick>, 0, C::Move},
        // Swap DiSEqC: each item swaps the inputs of its menu and its own.
        {"mSwapAB", nullptr, {}, handler<&TForm1::mAtoBClick, D::A, D::B>, 0, {}, "B"},
        {"mSwapAC", nullptr, {}, handler<&TForm1::mAtoBClick, D::A, D::C>, 0, {}, "C"},
        {"mSwapAD", nullptr, {}, handler<&TForm1::mAtoBClick, D::A, D::D>, 0, {}, "D"},
        {"mSwapBA", nullptr, {}, handler<&TForm1::mAtoBClick, D::B, D::A>, 0, {}, "A"},
        {"mSwapBC", nullptr, {}, handler<&TForm1::mAtoBClick, D::B, D::C>, 0, {}, "C"},
        {"mSwapBD", nullptr, {}, handler<&TForm1::mAtoBClick, D::B, D::D>, 0, {}, "D"},
        {"mSwapCA", nullptr, {}, handler<&TForm1::mAtoBClick, D::C, D::A>, 0, {}, "A"},
        {"mSwapCB", nullptr, {}, handler<&TForm1::mAtoBClick, D::C, D::B>, 0, {}, "B"},
        {"mSwapCD", nullptr, {}, handler<&TForm1::mAtoBClick, D::C, D::D>, 0, {}, "D"},
        {"mSwapDA", nullptr, {}, handler<&TForm1::mAtoBClick, D::D, D::A>, 0, {}, "A"},
        {"mSwapDB", nullptr, {}, handler<&TForm1::mAtoBClick, D::D, D::B>, 0, {}, "B"},
        {"mSwapDC", nullptr, {}, handler<&TForm1::mAtoBClick, D::D, D::C>, 0, {}, "C"},
        {"mFind", "find", Qt::CTRL | Qt::Key_F, handler<&TForm1::bFindClick>},
        {"mFindnext", "findnext", Qt::Key_F3, handler<&TForm1::mFindnextClick>},
        // View
        {"mToolBar", nullptr, {}, handler<&TForm1::mToolBarClick>, Checked},
        {"mChWindow", nullptr, {}, handler<&TForm1::mChWindowClick>, Checked},
        {"mTpWindow", nullptr, {}, handler<&TForm1::mTpWindowClick>, Checked},
        {"mSid", nullptr, {}, handler<&TForm1::mSidClick>, Checkable},
        {"mTid", nullptr, {}, handler<&TForm1::mTidClick>, Checkable},
        {"mNid", nullptr, {}, handler<&TForm1::mNidClick>, Checkable},
        {"mEcmPid", nullptr, {}, handler<&TForm1::mEcmPidClick>, Checkable},
        {"mAVpid", nullptr, {}, handler<&TForm1::mAVpidClick>, Checkable},
        {"mConfig", "config", {}, handler<&TForm1::bConfigClick>},
        {"mBase", "base", {}, handler<&TForm1::bBaseClick>},
        {"mChList", "chlist", {}, handler<&TForm1::bChListClick>, Checkable},
        {"mTpList", "tplist", {}, handler<&TForm1::bTpListClick>, Checkable},
        // Help
        {"mAbout", "about", Qt::Key_F1, handler<&TForm1::mAboutClick>},
        // Tool bar buttons
        {"bNew", "new", {}, handler<&TForm1::bNewClick>},
        {"bOpen", "open", {}, handler<&TForm1::bOpenClick>},
        {"bSave", "save", {}, handler<&TForm1::bSaveClick>},
        {"bSaveas", "saveas", {}, handler<&TForm1::bSaveasClick>},
        {"bUndo", "undo", {}, handler<&TForm1::bUndoClick>, 0, C::Undo},
        {"bCut", "cut", {}, handler<&TForm1::bCutClick>},
        {"bCopy", "copy", {}, handler<&TForm1::bCopyClick>},
        {"bPaste", "paste", {}, handler<&TForm1::bPasteClick>},
        {"bInsert", "insert", {}, handler<&TForm1::bInsertClick>},
        {"bDelete", "delete", {}, handler<&TForm1::bDeleteClick>},
        {"bFind", "find", {}, handler<&TForm1::bFindClick>},
        {"bFindPrev", "findprev", {}, handler<&TForm1::bFindPrevClick>},
        {"bFindnext", "findnext", {}, handler<&TForm1::bFindnextClick>},
        {"bBase", "base", {}, handler<&TForm1::bBaseClick>},
        {"bWrite", "readwrite", {}, handler<&TForm1::bWriteClick>},
        {"bConfig", "config", {}, handler<&TForm1::bConfigClick>},
        {"bChList", "chlist", {}, handler<&TForm1::bChListClick>, Checkable},
        {"bTpList", "tplist", {}, handler<&TForm1::bTpListClick>, Checkable},
        // Popup menu
        {"pUndo", "undo", Qt::CTRL | Qt::Key_Z, handler<&TForm1::bUndoClick>, 0, C::Undo},
        {"pCut", "cut", Qt::CTRL | Qt::Key_X, handler<&TForm1::bCutClick>},
        {"pCopy", "copy", Qt::CTRL | Qt::Key_C, handler<&TForm1::bCopyClick>},
        {"pPaste", "paste", Qt::CTRL | Qt::Key_V, handler<&TForm1::bPasteClick>},
        {"pEdit", "edit", {}, handler<&TForm1::mEditClick>},
        {"pInsert", "insert", Qt::Key_Insert, handler<&TForm1::bInsertClick>},
        {"pDelete", "delete", Qt::Key_Delete, handler<&TForm1::bDeleteClick>},
        {"pClear", nullptr, Qt::CTRL | Qt::Key_Delete, handler<&TForm1::mClearClick>, hide, C::Clear},
        {"pMove", nullptr, Qt::CTRL | Qt::Key_D, handler<&TForm1::mMoveClick>, 0, C::Move},
        {"pFind", "find", Qt::CTRL | Qt::Key_F, handler<&TForm1::bFindClick>},
        {"pAll", nullptr, {}, handler<&TForm1::All1Click>},
        {"pAllTV", nullptr, {}, handler<&TForm1::AllTV1Click>},
        {"pAllradio", nullptr, {}, handler<&TForm1::Allradio1Click>},
        {"pAllradioandtv", nullptr, {}, handler<&TForm1::Allradiotv1Click>},
        {"pdA", nullptr, {}, handler<&TForm1::pdAClick, D::A>},
        {"pdB", nullptr, {}, handler<&TForm1::pdAClick, D::B>},
        {"pdC", nullptr, {}, handler<&TForm1::pdAClick, D::C>},
        {"pdD", nullptr, {}, handler<&TForm1::pdAClick, D::D>},
        {"HotBird1", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::HotBird>},
        {"Astra2", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::Astra>},
        {"pOther", nullptr, {}, handler<&TForm1::HotBirdClick, SatelliteGroup::Other>},
        {"pPinOn", nullptr, {}, handler<&TForm1::mPinOnClick, true>},
        {"pPinOff", nullptr, {}, handler<&TForm1::mPinOnClick, false>},
        {"pActiveOn", nullptr, {}, handler<&TForm1::mActiveOnClick, true>},
        {"pActiveOff", nullptr, {}, handler<&TForm1::mActiveOnClick, false>},
        {"pLockOn", nullptr, {}, handler<&TForm1::mLockOnClick, true>},
        {"pLockOff", nullptr, {}, handler<&TForm1::mLockOnClick, false>},
        {"pAVPIDon", nullptr, {}, handler<&TForm1::pAVPIDonClick, true>},
        {"AVPIDoff", nullptr, {}, handler<&TForm1::pAVPIDonClick, false>},
        {"pEcmAuto", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::Auto>},
        {"pEcmManual", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::Manual>},
        {"pEcmPmt", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::FirstFromPmt>},
        {"pEcmCaid", nullptr, {}, handler<&TForm1::mEcmAutoClick, EcmMode::FirstForCaId>},
        {"pWithoutTp", nullptr, {}, handler<&TForm1::mWithoutTpClick>},
        {"pDuplicatedCh", nullptr, {}, handler<&TForm1::pDuplicatedChClick>},
        {"pDuplicated2", nullptr, {}, handler<&TForm1::mDuplicated2Click>},
        {"pInvertCh", nullptr, {}, handler<&TForm1::mInvertChClick>},
        {"All3", nullptr, {}, handler<&TForm1::mAllTpClick>},
        {"pWithoutCh", nullptr, {}, handler<&TForm1::mWithoutChClick>},
        {"HotBird3", nullptr, {}, handler<&TForm1::mTpHotBirdClick>},
        {"Astra3", nullptr, {}, handler<&TForm1::mTpAstraClick>},
        {"pOtherTp", nullptr, {}, handler<&TForm1::mTpOtherClick>},
        {"pInvertTp", nullptr, {}, handler<&TForm1::mInvertTpClick>},
        {"ON3", nullptr, {}, handler<&TForm1::ON3Click>},
        {"OFF3", nullptr, {}, handler<&TForm1::OFF3Click>},
        {"ON1", nullptr, {}, handler<&TForm1::ON1Click>},
        {"OFF1", nullptr, {}, handler<&TForm1::OFF1Click>},
        {"ON2", nullptr, {}, handler<&TForm1::ON2Click>},
        {"OFF2", nullptr, {}, handler<&TForm1::OFF2Click>},
        // The set items offer Auto, Manual and 1st from PMT as ECM modes.
        {"Auto1", nullptr, {}, handler<&TForm1::Auto1Click, EcmMode::Auto>},
        {"Manual1", nullptr, {}, handler<&TForm1::Auto1Click, EcmMode::Manual>},
        {"N1stfromPMT1", nullptr, {}, handler<&TForm1::Auto1Click, EcmMode::FirstFromPmt>},
        {"Seca1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::Seca>},
        {"NagraVision1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::NagraVision>},
        {"Viaccess1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::Viaccess>},
        {"CryptoWorks1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::CryptoWorks>},
        {"Conax1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::Conax>},
        {"Irdeto1", nullptr, {}, handler<&TForm1::Seca1Click, CaSystemId::Irdeto>},
        {"pDiseqcA", nullptr, {}, handler<&TForm1::pDiseqcAClick, D::A>},
        {"pDiseqcB", nullptr, {}, handler<&TForm1::pDiseqcAClick, D::B>},
        {"pDiseqcC", nullptr, {}, handler<&TForm1::pDiseqcAClick, D::C>},
        {"pDiseqcD", nullptr, {}, handler<&TForm1::pDiseqcAClick, D::D>},
        // Panel button menu
        {"pbShow", nullptr, {}, handler<&TForm1::pbShowClick>},
        {"pbSelect", nullptr, {}, handler<&TForm1::pbSelectClick>},
        {"pbIns", nullptr, {}, handler<&TForm1::pbInsClick>},
        {"pbEdit", nullptr, {}, handler<&TForm1::pbEditClick>},
    };
    return defs;
}

std::span<const MenuDef> TForm1::menuDefs()
{
    using C = EditorCommand;
    using K = MenuKind;
    constexpr unsigned hide = HiddenWhenUnavailable;
    static const MenuDef defs[] = {
        {"MainMenu1", K::MenuBar, "mFile Edit1 mView mHelp"},
        {"mFile", K::Menu,
         "mNew mOpen mRecent mSave mSaveas | mReadWrite mChecksum mCompare | mImport mExport | mExit"},
        {"mRecent", K::Menu, "", nullptr, 0, {}, handler<&TForm1::mRecentPopup>}, // filled when opened
        {"mImport", K::Menu,
         "mImpTrq mImpBin | NokiaDVBsettings1 PioneerPATCH1 | InternetLyngsat1 LyngsatDatabase1", "import"},
        {"mExport", K::Menu, "mExpTxt mExpTrq", "export"},
        {"Edit1", K::Menu,
         "mUndo | mCut mCopy mPaste | mSelectCh mSelectTp | mEdit mInsert mDelete mClear mMove | mSwap | "
         "mFind mFindnext"},
        {"mSelectCh", K::Menu,
         "All1 AllTV1 Allradio1 Allradiotv1 | mSelDiseqc mFromsat mByStatus | "
         "mWithoutTp mDuplicatedCh mDuplicated2 | mInvertCh",
         nullptr, 0, C::SelectChannels},
        {"mSelDiseqc", K::Menu, "mdA mdB mdC mdD"},
        {"mFromsat", K::Menu, "HotBird Astra mOther"},
        {"mByStatus", K::Menu,
         "mPinOn mPinOff | mActiveOn mActiveOff | mLockOn mLockOff | ManualAVPID1 AutoAVPID1 | "
         "mEcmAuto mEcmManual mEcmPmt mEcmCaid"},
        {"mSelectTp", K::Menu, "mAllTp mWithoutCh mFromsatTp | mInvertTp", nullptr, 0, C::SelectTransponders},
        {"mFromsatTp", K::Menu, "mTpHotBird mTpAstra mTpOther"},
        {"mSwap", K::Menu, "A1 B1 C1 D1"},
        {"A1", K::Menu, "mSwapAB mSwapAC mSwapAD"},
        {"B1", K::Menu, "mSwapBA mSwapBC mSwapBD"},
        {"C1", K::Menu, "mSwapCA mSwapCB mSwapCD"},
        {"D1", K::Menu, "mSwapDA mSwapDB mSwapDC"},
        {"mView",
         K::Menu,
         "mLang | mToolBar mChWindow mTpWindow | mViewHex | mChList mTpList | mConfig mBase",
         nullptr,
         0,
         {},
         handler<&TForm1::mViewClick>},
        {"mLang", K::Menu, ""}, // one item per language file, added when the window is created
        {"mViewHex", K::Menu, "mSid mTid mNid mEcmPid mAVpid"},
        {"mHelp", K::Menu, "mAbout"},

        {"ToolBar2", K::ToolBar,
         "bNew bOpen bSave bSaveas | bUndo | bCut bCopy bPaste | bInsert bDelete | bFind bFindPrev bFindnext "
         "| "
         "bBase bWrite bConfig"},
        {"ToolBar1", K::ToolBar, "bChList bTpList"},

        {"PopupMenu1", K::Popup,
         "pUndo | pCut pCopy pPaste | pEdit pInsert pDelete pClear pMove | pSelectCh pSelectTp | "
         "pActive pLock pPin pEcm pDiseqc | pFind"},
        {"pSelectCh", K::Menu,
         "pAll pAllTV pAllradio pAllradioandtv | pSelDiseqc pFromsat pByStatus | "
         "pWithoutTp pDuplicatedCh pDuplicated2 | pInvertCh",
         nullptr, hide, C::SelectChannels},
        {"pSelDiseqc", K::Menu, "pdA pdB pdC pdD"},
        {"pFromsat", K::Menu, "HotBird1 Astra2 pOther"},
        {"pByStatus", K::Menu,
         "pPinOn pPinOff | pActiveOn pActiveOff | pLockOn pLockOff | pAVPIDon AVPIDoff | "
         "pEcmAuto pEcmManual pEcmPmt pEcmCaid"},
        {"pSelectTp", K::Menu, "All3 pWithoutCh pFromsatTp | pInvertTp", nullptr, hide,
         C::SelectTransponders},
        {"pFromsatTp", K::Menu, "HotBird3 Astra3 pOtherTp"},
        {"pActive", K::Menu, "ON3 OFF3", nullptr, hide, C::SetOnChannels},
        {"pLock", K::Menu, "ON1 OFF1", nullptr, hide, C::SetOnChannels},
        {"pPin", K::Menu, "ON2 OFF2", nullptr, hide, C::SetOnChannels},
        {"pEcm", K::Menu, "Auto1 Manual1 N1stfromPMT1 N1stforCAID1", nullptr, hide, C::SetOnChannels},
        {"N1stforCAID1", K::Menu, "Seca1 NagraVision1 Viaccess1 CryptoWorks1 Conax1 Irdeto1"},
        {"pDiseqc", K::Menu, "pDiseqcA pDiseqcB pDiseqcC pDiseqcD", nullptr, hide, C::SetOnChannels},

        {"pbChOn", K::Popup, "pbShow pbSelect pbIns pbEdit"},
    };
    return defs;
}

std::vector<std::string> TForm1::checkActionTable()
{
    const config::CaptionTable captions;
    return CheckActionTable(actionDefs(), menuDefs(),
                            [&captions](std::string_view name, config::CaptionRole role) {
                                return captions.contains("TForm1", name, role);
                            });
}

QAction* TForm1::action(const QString& name) const
{
    return actions_.value(name, nullptr);
}

void TForm1::createActions()
{
    for (const ActionDef& def : actionDefs()) {
        const QString name = QLatin1String(def.name);
        auto* a = new QAction(this);
        a->setObjectName(name);
        if (def.icon != nullptr) {
            a->setIcon(toolIcon(QLatin1String(def.icon)));
        }
        if (def.shortcut != QKeyCombination()) {
            a->setShortcut(QKeySequence(def.shortcut));
        }
        if (def.text != nullptr) {
            a->setText(QLatin1String(def.text));
        }
        a->setCheckable((def.flags & (Checkable | Checked)) != 0);
        a->setChecked((def.flags & Checked) != 0);
        if (def.handler != nullptr) {
            connect(a, &QAction::triggered, this, [this, run = def.handler] { run(*this); });
        } else {
            a->setEnabled(false); // a placeholder
        }
        if (def.needs) {
            commandLinks_.push_back({a, *def.needs, (def.flags & HiddenWhenUnavailable) != 0});
        }
        actions_.insert(name, a);
    }
}

QMenu* TForm1::createMenu(const QString& name, QMenu* parent)
{
    QMenu* m = parent != nullptr ? parent->addMenu(QString()) : new QMenu(this);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    for (const MenuDef& def : menuDefs()) {
        if (QLatin1String(def.name) != name) {
            continue;
        }
        if (def.icon != nullptr) {
            m->menuAction()->setIcon(toolIcon(QLatin1String(def.icon)));
        }
        if (def.needs) {
            commandLinks_.push_back({m->menuAction(), *def.needs, (def.flags & HiddenWhenUnavailable) != 0});
        }
        if (def.onShow != nullptr) {
            connect(m, &QMenu::aboutToShow, this, [this, run = def.onShow] { run(*this); });
        }
        fillMenu(m, def);
    }
    return m;
}

void TForm1::fillMenu(QMenu* menu, const MenuDef& def)
{
    for (const std::string_view word : menuItems(def)) {
        const QString name = QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        if (word == "|") {
            menu->addSeparator();
        } else if (QAction* a = action(name)) {
            menu->addAction(a);
        } else {
            createMenu(name, menu);
        }
    }
}

const MenuDef& TForm1::menuDef(const char* name)
{
    for (const MenuDef& def : menuDefs()) {
        if (std::string_view(def.name) == name) {
            return def;
        }
    }
    // The table check makes sure every name the window asks for is there.
    throw std::logic_error(std::string("no menu ") + name);
}

void TForm1::createMenus()
{
    langGroup_ = new QActionGroup(this);
    langGroup_->setExclusive(true);
    QMenuBar* bar = menuBar();
    const MenuDef& def = menuDef("MainMenu1");
    bar->setObjectName(QLatin1String(def.name));
    for (const std::string_view word : menuItems(def)) {
        bar->addMenu(
            createMenu(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())), nullptr));
    }
}

void TForm1::fillToolBar(QToolBar* bar, const char* name)
{
    const MenuDef& def = menuDef(name);
    bar->setObjectName(QLatin1String(def.name));
    for (const std::string_view word : menuItems(def)) {
        if (word == "|") {
            bar->addSeparator();
            continue;
        }
        const QString item = QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        QAction* a = action(item);
        bar->addAction(a);
        if (QWidget* w = bar->widgetForAction(a)) {
            w->setObjectName(item);
        }
    }
}

void TForm1::createToolBars()
{
    ToolBar2 = new QToolBar(this);
    ToolBar2->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, ToolBar2);
    fillToolBar(ToolBar2, "ToolBar2");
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
    if (auto* recent = findChild<QMenu*>(QStringLiteral("mRecent"))) {
        connect(recent, &QMenu::triggered, this, &TForm1::file_1Click);
    }

    ToolBar1 = new QToolBar(this);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    fillToolBar(ToolBar1, "ToolBar1");
    // The tool bar toggles through the View menu; its own context menu
    // entry would bypass the menu's check.
    ToolBar2->toggleViewAction()->setVisible(false);
    ToolBar1->toggleViewAction()->setVisible(false);
}

void TForm1::createPopupMenus()
{
    PopupMenu1 = createMenu(QStringLiteral("PopupMenu1"), nullptr);
    pbChOn = createMenu(QStringLiteral("pbChOn"), nullptr);
}

void TForm1::refreshCommandStates()
{
    for (const CommandLink& link : commandLinks_) {
        const bool on = editor_->Availability(link.command).offered;
        if (link.hide) {
            link.action->setVisible(on);
        } else {
            link.action->setEnabled(on);
        }
    }
}

} // namespace trq::gui
