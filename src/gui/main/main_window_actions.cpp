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

// Two constant tables describe the commands and the menu layout, and the methods below turn them
// into Qt objects that are joined by name. createActions makes one QAction per command row and
// stores it in actions_. createMenu and fillMenu then walk the layout rows and take a word that is
// not in actions_ for a submenu, so the actions have to exist first. createMenus has to run before
// createToolBars, which looks up the recent files menu by name. Building also collects entries in
// commandLinks_, which refreshCommandStates later enables, greys or hides according to what the
// editor offers.
std::span<const ActionDef> MainWindow::actionDefs()
{
    using C = EditorCommand;
    using D = DiseqcInput;
    // Only read together with a needed command: createActions copies it into the command link, so
    // on a row without one it has no effect.
    constexpr unsigned kHide = HiddenWhenUnavailable;
    // The fields go by position: name, icon, shortcut, handler, flags, needed command, fixed text;
    // those left out at the end take their defaults. Extra arguments of kHandler are fixed at
    // compile time, so mSwapBD calls swapDiseqcCommand with D::B and D::D. The names are the keys
    // that the menu rows use and must be unique across both tables. The array is static because
    // callers keep spans and references to it after the call.
    static const ActionDef kDefs[] = {
        // File
        {"mNew", "new", Qt::CTRL | Qt::Key_N, kHandler<&MainWindow::newDocumentCommand>},
        {"mOpen", "open", Qt::CTRL | Qt::Key_O, kHandler<&MainWindow::openDocumentCommand>},
        {"mSave", "save", Qt::CTRL | Qt::Key_S, kHandler<&MainWindow::saveCommand>},
        {"mSaveas", "saveas", {}, kHandler<&MainWindow::saveAsCommand>},
        {"mReadWrite", "readwrite", {}, kHandler<&MainWindow::showReadWriteCommand>},
        {"mChecksum", "checksum", {}, kHandler<&MainWindow::recalculateChecksumsCommand>},
        {"mCompare", nullptr, {}, kHandler<&MainWindow::compareWithFileCommand>},
        {"mImpTrq", nullptr, {}, kHandler<&MainWindow::importChannelsCommand>},
        {"mImpBin", nullptr, {}, kHandler<&MainWindow::importImageCommand>},
        {"NokiaDVBsettings1", nullptr, {}, kHandler<&MainWindow::importDvbSettingsCommand>},
        {"PioneerPATCH1", nullptr, {}, kHandler<&MainWindow::importPioneerPatchCommand>},
        {"InternetLyngsat1", nullptr, {}, kHandler<&MainWindow::downloadLyngsatCommand>},
        {"LyngsatDatabase1", nullptr, {}, kHandler<&MainWindow::importLyngsatDatabaseCommand>},
        {"mExpTxt", nullptr, {}, kHandler<&MainWindow::exportTextCommand>},
        {"mExpTrq", nullptr, {}, kHandler<&MainWindow::exportChannelsCommand>},
        {"mExit", "exit", Qt::CTRL | Qt::Key_F4, kHandler<&MainWindow::exitCommand>},
        // Edit
        {"mUndo", "undo", Qt::CTRL | Qt::Key_Z, kHandler<&MainWindow::undoCommand>, 0, C::Undo},
        {"mCopy", "copy", Qt::CTRL | Qt::Key_C, kHandler<&MainWindow::copyCommand>},
        {"mCut", "cut", Qt::CTRL | Qt::Key_X, kHandler<&MainWindow::cutCommand>},
        {"mPaste", "paste", Qt::CTRL | Qt::Key_V, kHandler<&MainWindow::pasteCommand>},
        {"All1", nullptr, Qt::CTRL | Qt::Key_A, kHandler<&MainWindow::selectAllChannelsCommand>},
        {"AllTV1", nullptr, {}, kHandler<&MainWindow::selectTvChannelsCommand>},
        {"Allradio1", nullptr, {}, kHandler<&MainWindow::selectRadioChannelsCommand>},
        {"Allradiotv1", nullptr, {}, kHandler<&MainWindow::selectRadioAndTvChannelsCommand>},
        {"mdA", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::A>},
        {"mdB", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::B>},
        {"mdC", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::C>},
        {"mdD", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::D>},
        {"HotBird", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::HotBird>},
        {"Astra", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::Astra>},
        {"mOther", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::Other>},
        {"mPinOn", nullptr, {}, kHandler<&MainWindow::selectByPinCommand, true>},
        {"mPinOff", nullptr, {}, kHandler<&MainWindow::selectByPinCommand, false>},
        {"mActiveOn", nullptr, {}, kHandler<&MainWindow::selectByActiveCommand, true>},
        {"mActiveOff", nullptr, {}, kHandler<&MainWindow::selectByActiveCommand, false>},
        {"mLockOn", nullptr, {}, kHandler<&MainWindow::selectByLockCommand, true>},
        {"mLockOff", nullptr, {}, kHandler<&MainWindow::selectByLockCommand, false>},
        {"ManualAVPID1", nullptr, {}, kHandler<&MainWindow::selectByAvPidCommand, true>},
        {"AutoAVPID1", nullptr, {}, kHandler<&MainWindow::selectByAvPidCommand, false>},
        {"mEcmAuto", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::Auto>},
        {"mEcmManual", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::Manual>},
        {"mEcmPmt", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::FirstFromPmt>},
        {"mEcmCaid", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::FirstForCaId>},
        {"mWithoutTp", nullptr, {}, kHandler<&MainWindow::selectChannelsWithoutTransponderCommand>},
        {"mDuplicatedCh", nullptr, {}, kHandler<&MainWindow::selectDuplicatedChannelsCommand>},
        {"mDuplicated2", nullptr, {}, kHandler<&MainWindow::selectDuplicatedOnTransponderCommand>},
        {"mInvertCh", nullptr, {}, kHandler<&MainWindow::invertChannelSelectionCommand>},
        {"mAllTp", nullptr, Qt::CTRL | Qt::ALT | Qt::Key_A,
         kHandler<&MainWindow::selectAllTranspondersCommand>},
        {"mWithoutCh", nullptr, {}, kHandler<&MainWindow::selectTranspondersWithoutChannelsCommand>},
        {"mTpHotBird", nullptr, {}, kHandler<&MainWindow::selectHotBirdTranspondersCommand>},
        {"mTpAstra", nullptr, {}, kHandler<&MainWindow::selectAstraTranspondersCommand>},
        {"mTpOther", nullptr, {}, kHandler<&MainWindow::selectOtherTranspondersCommand>},
        {"mInvertTp", nullptr, {}, kHandler<&MainWindow::invertTransponderSelectionCommand>},
        {"mEdit", "edit", Qt::Key_Return, kHandler<&MainWindow::editCommand>, 0, C::Edit},
        {"mInsert", "insert", Qt::Key_Insert, kHandler<&MainWindow::insertCommand>},
        {"mDelete", "delete", Qt::Key_Delete, kHandler<&MainWindow::deleteCommand>},
        {"mClear", nullptr, Qt::CTRL | Qt::Key_Delete, kHandler<&MainWindow::clearCommand>, 0, C::Clear},
        {"mMove", nullptr, Qt::CTRL | Qt::Key_D, kHandler<&MainWindow::moveCommand>, 0, C::Move},
        // Swap DiSEqC: each item swaps the inputs of its menu and its own.
        {"mSwapAB", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::A, D::B>, 0, {}, "B"},
        {"mSwapAC", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::A, D::C>, 0, {}, "C"},
        {"mSwapAD", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::A, D::D>, 0, {}, "D"},
        {"mSwapBA", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::B, D::A>, 0, {}, "A"},
        {"mSwapBC", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::B, D::C>, 0, {}, "C"},
        {"mSwapBD", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::B, D::D>, 0, {}, "D"},
        {"mSwapCA", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::C, D::A>, 0, {}, "A"},
        {"mSwapCB", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::C, D::B>, 0, {}, "B"},
        {"mSwapCD", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::C, D::D>, 0, {}, "D"},
        {"mSwapDA", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::D, D::A>, 0, {}, "A"},
        {"mSwapDB", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::D, D::B>, 0, {}, "B"},
        {"mSwapDC", nullptr, {}, kHandler<&MainWindow::swapDiseqcCommand, D::D, D::C>, 0, {}, "C"},
        {"mFind", "find", Qt::CTRL | Qt::Key_F, kHandler<&MainWindow::findCommand>},
        {"mFindnext", "findnext", Qt::Key_F3, kHandler<&MainWindow::findNextCommand>},
        // View
        {"mToolBar", nullptr, {}, kHandler<&MainWindow::toggleToolBarCommand>, Checked},
        {"mChWindow", nullptr, {}, kHandler<&MainWindow::toggleChannelPanelCommand>, Checked},
        {"mTpWindow", nullptr, {}, kHandler<&MainWindow::toggleTransponderPanelCommand>, Checked},
        {"mSid", nullptr, {}, kHandler<&MainWindow::toggleHexServiceIdCommand>, Checkable},
        {"mTid", nullptr, {}, kHandler<&MainWindow::toggleHexTransportStreamIdCommand>, Checkable},
        {"mNid", nullptr, {}, kHandler<&MainWindow::toggleHexNetworkIdCommand>, Checkable},
        {"mEcmPid", nullptr, {}, kHandler<&MainWindow::toggleHexEcmPidCommand>, Checkable},
        {"mAVpid", nullptr, {}, kHandler<&MainWindow::toggleHexAudioVideoPidsCommand>, Checkable},
        {"mConfig", "config", {}, kHandler<&MainWindow::showConfigurationCommand>},
        {"mBase", "base", {}, kHandler<&MainWindow::showBaseChannelCommand>},
        {"mChList", "chlist", {}, kHandler<&MainWindow::showChannelListCommand>, Checkable},
        {"mTpList", "tplist", {}, kHandler<&MainWindow::showTransponderListCommand>, Checkable},
        // Help
        {"mAbout", "about", Qt::Key_F1, kHandler<&MainWindow::showAboutCommand>},
        // Tool bar buttons
        {"bNew", "new", {}, kHandler<&MainWindow::newDocumentCommand>},
        {"bOpen", "open", {}, kHandler<&MainWindow::openDocumentCommand>},
        {"bSave", "save", {}, kHandler<&MainWindow::saveCommand>},
        {"bSaveas", "saveas", {}, kHandler<&MainWindow::saveAsCommand>},
        {"bUndo", "undo", {}, kHandler<&MainWindow::undoCommand>, 0, C::Undo},
        {"bCut", "cut", {}, kHandler<&MainWindow::cutCommand>},
        {"bCopy", "copy", {}, kHandler<&MainWindow::copyCommand>},
        {"bPaste", "paste", {}, kHandler<&MainWindow::pasteCommand>},
        {"bInsert", "insert", {}, kHandler<&MainWindow::insertCommand>},
        {"bDelete", "delete", {}, kHandler<&MainWindow::deleteCommand>},
        {"bFind", "find", {}, kHandler<&MainWindow::findCommand>},
        {"bFindPrev", "findprev", {}, kHandler<&MainWindow::findPreviousCommand>},
        {"bFindnext", "findnext", {}, kHandler<&MainWindow::findNextDownCommand>},
        {"bBase", "base", {}, kHandler<&MainWindow::showBaseChannelCommand>},
        {"bWrite", "readwrite", {}, kHandler<&MainWindow::showReadWriteCommand>},
        {"bConfig", "config", {}, kHandler<&MainWindow::showConfigurationCommand>},
        {"bChList", "chlist", {}, kHandler<&MainWindow::showChannelListCommand>, Checkable},
        {"bTpList", "tplist", {}, kHandler<&MainWindow::showTransponderListCommand>, Checkable},
        // Popup menu
        {"pUndo", "undo", Qt::CTRL | Qt::Key_Z, kHandler<&MainWindow::undoCommand>, 0, C::Undo},
        {"pCut", "cut", Qt::CTRL | Qt::Key_X, kHandler<&MainWindow::cutCommand>},
        {"pCopy", "copy", Qt::CTRL | Qt::Key_C, kHandler<&MainWindow::copyCommand>},
        {"pPaste", "paste", Qt::CTRL | Qt::Key_V, kHandler<&MainWindow::pasteCommand>},
        {"pEdit", "edit", {}, kHandler<&MainWindow::editCommand>},
        {"pInsert", "insert", Qt::Key_Insert, kHandler<&MainWindow::insertCommand>},
        {"pDelete", "delete", Qt::Key_Delete, kHandler<&MainWindow::deleteCommand>},
        {"pClear", nullptr, Qt::CTRL | Qt::Key_Delete, kHandler<&MainWindow::clearCommand>, kHide, C::Clear},
        {"pMove", nullptr, Qt::CTRL | Qt::Key_D, kHandler<&MainWindow::moveCommand>, 0, C::Move},
        {"pFind", "find", Qt::CTRL | Qt::Key_F, kHandler<&MainWindow::findCommand>},
        {"pAll", nullptr, {}, kHandler<&MainWindow::selectAllChannelsCommand>},
        {"pAllTV", nullptr, {}, kHandler<&MainWindow::selectTvChannelsCommand>},
        {"pAllradio", nullptr, {}, kHandler<&MainWindow::selectRadioChannelsCommand>},
        {"pAllradioandtv", nullptr, {}, kHandler<&MainWindow::selectRadioAndTvChannelsCommand>},
        {"pdA", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::A>},
        {"pdB", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::B>},
        {"pdC", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::C>},
        {"pdD", nullptr, {}, kHandler<&MainWindow::selectByDiseqcCommand, D::D>},
        {"HotBird1", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::HotBird>},
        {"Astra2", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::Astra>},
        {"pOther", nullptr, {}, kHandler<&MainWindow::selectBySatelliteCommand, SatelliteGroup::Other>},
        {"pPinOn", nullptr, {}, kHandler<&MainWindow::selectByPinCommand, true>},
        {"pPinOff", nullptr, {}, kHandler<&MainWindow::selectByPinCommand, false>},
        {"pActiveOn", nullptr, {}, kHandler<&MainWindow::selectByActiveCommand, true>},
        {"pActiveOff", nullptr, {}, kHandler<&MainWindow::selectByActiveCommand, false>},
        {"pLockOn", nullptr, {}, kHandler<&MainWindow::selectByLockCommand, true>},
        {"pLockOff", nullptr, {}, kHandler<&MainWindow::selectByLockCommand, false>},
        {"pAVPIDon", nullptr, {}, kHandler<&MainWindow::selectByAvPidCommand, true>},
        {"AVPIDoff", nullptr, {}, kHandler<&MainWindow::selectByAvPidCommand, false>},
        {"pEcmAuto", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::Auto>},
        {"pEcmManual", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::Manual>},
        {"pEcmPmt", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::FirstFromPmt>},
        {"pEcmCaid", nullptr, {}, kHandler<&MainWindow::selectByEcmModeCommand, EcmMode::FirstForCaId>},
        {"pWithoutTp", nullptr, {}, kHandler<&MainWindow::selectChannelsWithoutTransponderCommand>},
        {"pDuplicatedCh", nullptr, {}, kHandler<&MainWindow::selectDuplicatedChannelsCommand>},
        {"pDuplicated2", nullptr, {}, kHandler<&MainWindow::selectDuplicatedOnTransponderCommand>},
        {"pInvertCh", nullptr, {}, kHandler<&MainWindow::invertChannelSelectionCommand>},
        {"All3", nullptr, {}, kHandler<&MainWindow::selectAllTranspondersCommand>},
        {"pWithoutCh", nullptr, {}, kHandler<&MainWindow::selectTranspondersWithoutChannelsCommand>},
        {"HotBird3", nullptr, {}, kHandler<&MainWindow::selectHotBirdTranspondersCommand>},
        {"Astra3", nullptr, {}, kHandler<&MainWindow::selectAstraTranspondersCommand>},
        {"pOtherTp", nullptr, {}, kHandler<&MainWindow::selectOtherTranspondersCommand>},
        {"pInvertTp", nullptr, {}, kHandler<&MainWindow::invertTransponderSelectionCommand>},
        {"ON3", nullptr, {}, kHandler<&MainWindow::activeOnCommand>},
        {"OFF3", nullptr, {}, kHandler<&MainWindow::activeOffCommand>},
        {"ON1", nullptr, {}, kHandler<&MainWindow::lockOnCommand>},
        {"OFF1", nullptr, {}, kHandler<&MainWindow::lockOffCommand>},
        {"ON2", nullptr, {}, kHandler<&MainWindow::pinOnCommand>},
        {"OFF2", nullptr, {}, kHandler<&MainWindow::pinOffCommand>},
        // The set items offer Auto, Manual and 1st from PMT as ECM modes.
        {"Auto1", nullptr, {}, kHandler<&MainWindow::setEcmModeCommand, EcmMode::Auto>},
        {"Manual1", nullptr, {}, kHandler<&MainWindow::setEcmModeCommand, EcmMode::Manual>},
        {"N1stfromPMT1", nullptr, {}, kHandler<&MainWindow::setEcmModeCommand, EcmMode::FirstFromPmt>},
        {"Seca1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::Seca>},
        {"NagraVision1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::NagraVision>},
        {"Viaccess1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::Viaccess>},
        {"CryptoWorks1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::CryptoWorks>},
        {"Conax1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::Conax>},
        {"Irdeto1", nullptr, {}, kHandler<&MainWindow::setCaSystemCommand, CaSystemId::Irdeto>},
        {"pDiseqcA", nullptr, {}, kHandler<&MainWindow::setDiseqcCommand, D::A>},
        {"pDiseqcB", nullptr, {}, kHandler<&MainWindow::setDiseqcCommand, D::B>},
        {"pDiseqcC", nullptr, {}, kHandler<&MainWindow::setDiseqcCommand, D::C>},
        {"pDiseqcD", nullptr, {}, kHandler<&MainWindow::setDiseqcCommand, D::D>},
        // Panel button menu
        {"pbShow", nullptr, {}, kHandler<&MainWindow::showChannelsOnTransponderCommand>},
        {"pbSelect", nullptr, {}, kHandler<&MainWindow::selectChannelsOnTransponderCommand>},
        {"pbIns", nullptr, {}, kHandler<&MainWindow::insertChannelOnTransponderCommand>},
        {"pbEdit", nullptr, {}, kHandler<&MainWindow::editTransponderCommand>},
    };
    return kDefs;
}

std::span<const MenuDef> MainWindow::menuDefs()
{
    using C = EditorCommand;
    using K = MenuKind;
    // On a menu row this hides the whole submenu, with all its items, instead of greying its
    // entry.
    constexpr unsigned kHide = HiddenWhenUnavailable;
    // The fields are name, kind, items, icon, flags, needed command and a handler run before the
    // menu opens. In the items, | is a separator and any other word names an action or a further
    // menu. A name alone does not show which: in pEcm, Auto1 is an action row, while N1stforCAID1
    // is found only in this table and so opens a submenu of CA systems. Moving a word within its
    // string is enough to move the entry on screen.
    static const MenuDef kDefs[] = {
        {"MainMenu1", K::MenuBar, "mFile Edit1 mView mHelp"},
        {"mFile", K::Menu,
         "mNew mOpen mRecent mSave mSaveas | mReadWrite mChecksum mCompare | mImport mExport | mExit"},
        {"mRecent", K::Menu, "", nullptr, 0, {}, kHandler<&MainWindow::fillRecentFilesMenu>}, // filled when
                                                                                              // opened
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
         kHandler<&MainWindow::viewMenuAboutToShow>},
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
         nullptr, kHide, C::SelectChannels},
        {"pSelDiseqc", K::Menu, "pdA pdB pdC pdD"},
        {"pFromsat", K::Menu, "HotBird1 Astra2 pOther"},
        {"pByStatus", K::Menu,
         "pPinOn pPinOff | pActiveOn pActiveOff | pLockOn pLockOff | pAVPIDon AVPIDoff | "
         "pEcmAuto pEcmManual pEcmPmt pEcmCaid"},
        {"pSelectTp", K::Menu, "All3 pWithoutCh pFromsatTp | pInvertTp", nullptr, kHide,
         C::SelectTransponders},
        {"pFromsatTp", K::Menu, "HotBird3 Astra3 pOtherTp"},
        {"pActive", K::Menu, "ON3 OFF3", nullptr, kHide, C::SetOnChannels},
        {"pLock", K::Menu, "ON1 OFF1", nullptr, kHide, C::SetOnChannels},
        {"pPin", K::Menu, "ON2 OFF2", nullptr, kHide, C::SetOnChannels},
        {"pEcm", K::Menu, "Auto1 Manual1 N1stfromPMT1 N1stforCAID1", nullptr, kHide, C::SetOnChannels},
        {"N1stforCAID1", K::Menu, "Seca1 NagraVision1 Viaccess1 CryptoWorks1 Conax1 Irdeto1"},
        {"pDiseqc", K::Menu, "pDiseqcA pDiseqcB pDiseqcC pDiseqcD", nullptr, kHide, C::SetOnChannels},

        {"pbChOn", K::Popup, "pbShow pbSelect pbIns pbEdit"},
    };
    return kDefs;
}

// Hands both tables and a caption lookup to actionTableProblems and returns its list unchanged. It
// works on the table rows alone and creates no action or menu.
std::vector<std::string> MainWindow::checkActionTable()
{
    // The lookup below holds this table by reference, so it has to live until the check returns;
    // the result is made of strings and does not depend on it.
    const config::CaptionTable captions;
    return actionTableProblems(actionDefs(), menuDefs(),
                               [&captions](std::string_view name, config::CaptionRole role) {
                                   // Captions are looked up under the form name TForm1 for every
                                   // row; only the name and the role vary.
                                   return captions.contains("TForm1", name, role);
                               });
}

// Returns null for an unknown name, and fillMenu relies on that to tell a submenu from an action.
// Once createMenu has run for a menu, its name gives the menu's own action here, so menus and
// commands share one set of names.
QAction* MainWindow::action(const QString& name) const
{
    return actions_.value(name, nullptr);
}

// Run this once, before any menu or tool bar is built. With actions_ still empty, fillMenu would
// take mNew for a submenu and create an empty menu in its place. A second run would add every
// command link again.
void MainWindow::createActions()
{
    for (const ActionDef& def : actionDefs()) {
        const QString name = QLatin1String(def.name);
        // The window owns the action, so menus and tool bars can show it without having to delete
        // it.
        auto* a = new QAction(this);
        a->setObjectName(name);
        if (def.icon != nullptr) {
            a->setIcon(toolIcon(QLatin1String(def.icon)));
        }
        // A row with {} equals a default QKeyCombination and gets no key. The tool bar rows have
        // none: when two active actions in one window share a key, Qt reports it as ambiguous and
        // triggers neither.
        if (def.shortcut != QKeyCombination()) {
            a->setShortcut(QKeySequence(def.shortcut));
        }
        // The Swap DiSEqC rows are the ones with a fixed text, the letter of the second input:
        // mSwapAB sits in menu A1 and reads B. Other actions leave this method without a text.
        if (def.text != nullptr) {
            a->setText(QLatin1String(def.text));
        }
        // Checked implies checkable, so a row needs just one of the two flags. mToolBar has
        // Checked and starts ticked; mSid has Checkable and starts clear.
        a->setCheckable((def.flags & (Checkable | Checked)) != 0);
        a->setChecked((def.flags & Checked) != 0);
        if (def.handler != nullptr) {
            // The handler is copied into the lambda, and the window is both its argument and the
            // context that ends the connection. The checked argument of triggered is dropped, so a
            // toggle command is not told the new state. Qt does not emit triggered from
            // setChecked, so a tick can be brought up to date in code without running the command.
            connect(a, &QAction::triggered, this, [this, run = def.handler] { run(*this); });
        } else {
            // This state lasts only while no command link touches the action: with a needed
            // command and no hide flag, refreshCommandStates would enable it again.
            a->setEnabled(false); // a placeholder
        }
        // Rows without a needed command get no link, so refreshCommandStates leaves them as they
        // are.
        if (def.needs) {
            // The link keeps a plain pointer, so a linked action must not be deleted while the
            // window can still refresh its states. For the same command C::Clear, mClear gets a
            // link that greys and pClear one that hides.
            commandLinks_.push_back({a, *def.needs, (def.flags & HiddenWhenUnavailable) != 0});
        }
        actions_.insert(name, a);
    }
}

// Creates the menu called name and fills it from its row, calling itself through fillMenu for each
// submenu. For Edit1 the path is Edit1, mSwap, A1 and then the action mSwapAB. A name without a
// row gives an empty menu and no error, unlike menuDef.
QMenu* MainWindow::createMenu(const QString& name, QMenu* parent)
{
    // With a parent, addMenu appends the submenu at the current end, so the order of words in the
    // row is the order on screen. Without one, the window owns the menu and the caller has to
    // attach it or pop it up.
    QMenu* m = parent != nullptr ? parent->addMenu(QString()) : new QMenu(this);
    // createToolBars finds mRecent by this object name. The menu's action gets the same name, but
    // a search for QMenu does not match it.
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    // Stored before the menu is filled, so that a later word with this name reuses the same menu.
    // A row that named itself, directly or through a submenu, would then add the existing action
    // and not recurse without end.
    actions_.insert(name, m->menuAction());
    // The loop does not stop at a match, so a second row with the same name would be appended to
    // the same menu and its handler connected as well.
    for (const MenuDef& def : menuDefs()) {
        if (QLatin1String(def.name) != name) {
            continue;
        }
        if (def.icon != nullptr) {
            m->menuAction()->setIcon(toolIcon(QLatin1String(def.icon)));
        }
        // The link goes to the menu's own action, the entry in the parent menu. When pActive is
        // hidden, ON3 and OFF3 go out of reach with it, although they have no link themselves.
        if (def.needs) {
            commandLinks_.push_back({m->menuAction(), *def.needs, (def.flags & HiddenWhenUnavailable) != 0});
        }
        // The handler runs each time the menu is about to open, not once at creation. mRecent
        // depends on it for its entries, and mView keeps its fixed items and also gets a call
        // before it is seen.
        if (def.onShow != nullptr) {
            connect(m, &QMenu::aboutToShow, this, [this, run = def.onShow] { run(*this); });
        }
        fillMenu(m, def);
    }
    return m;
}

// Appends the items of a row in order. Actions are looked up and submenus are created on the spot,
// so by the time this returns the whole tree below the menu is complete.
void MainWindow::fillMenu(QMenu* menu, const MenuDef& def)
{
    for (const std::string_view word : menuItems(def)) {
        // A string_view need not end in a null character, so the length is passed along; without
        // it the conversion could run past mNew into the words that follow it in the row.
        const QString name = QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        if (word == "|") {
            menu->addSeparator();
        } else if (QAction* a = action(name)) {
            menu->addAction(a);
        } else {
            // Any name not known so far counts as a submenu, so a misspelt action name shows up as
            // an empty submenu rather than as an error. The returned pointer is not needed,
            // because createMenu has already appended the menu to its parent.
            createMenu(name, menu);
        }
    }
}

// Finds a row by name and returns a reference into the static table, which stays valid after the
// call. It is meant for names written in the code, where a missing row is a programming error,
// hence the exception and not a null result.
const MenuDef& MainWindow::menuDef(const char* name)
{
    for (const MenuDef& def : menuDefs()) {
        // The string_view makes this compare the characters; two const char pointers would compare
        // addresses.
        if (std::string_view(def.name) == name) {
            return def;
        }
    }
    // The table check makes sure every name the window asks for is there.
    throw std::logic_error(std::string("no menu ") + name);
}

// Builds the menu bar from the MainMenu1 row, with one tree of menus for each word. It needs the
// actions from createActions and has to precede createToolBars.
void MainWindow::createMenus()
{
    langGroup_ = new QActionGroup(this);
    // At most one action in the group can be ticked at a time, so choosing another one clears the
    // previous tick.
    langGroup_->setExclusive(true);
    QMenuBar* bar = menuBar();
    const MenuDef& def = menuDef("MainMenu1");
    bar->setObjectName(QLatin1String(def.name));
    // Every word here becomes a menu and there is no branch for |, so the MainMenu1 row may hold
    // menu names only.
    for (const std::string_view word : menuItems(def)) {
        // The parent is null because a menu bar is not a QMenu. The window owns the new menu, and
        // addMenu on the bar only shows it.
        bar->addMenu(
            createMenu(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())), nullptr));
    }
}

// Fills a tool bar from its row. Every word except | has to name an action that already exists,
// because a tool bar, unlike fillMenu, does not turn unknown words into submenus. An unknown row
// name throws in menuDef.
void MainWindow::fillToolBar(QToolBar* bar, const char* name)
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
        // Qt creates the button when the action is added, so it can be named only now. The button
        // takes the name of its action: the one for bOpen is called bOpen too.
        if (QWidget* w = bar->widgetForAction(a)) {
            w->setObjectName(item);
        }
    }
}

// Builds both tool bars and connects the two lists of recent files. The actions and the main menu
// have to exist already: the first fill the bars, and the second holds the mRecent menu looked up
// below.
void MainWindow::createToolBars()
{
    commandToolBar_ = new QToolBar(this);
    commandToolBar_->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, commandToolBar_);
    // This has to come before openButton_ is looked up, since the bar has no button for bOpen
    // until the action is added.
    fillToolBar(commandToolBar_, "ToolBar2");
    // The Open button drops down the recent files.
    recentFilesPopup_ = new QMenu(this);
    recentFilesPopup_->setObjectName(QStringLiteral("MRUList"));
    // By default Qt hides separators at either end of a menu and merges neighbouring ones; with
    // this off, each one added stays visible.
    recentFilesPopup_->setSeparatorsCollapsible(false);
    // The result is null if the bar has no widget for the action or the widget is not a
    // QToolButton, which is why openButton_ is tested before use.
    openButton_ =
        qobject_cast<QToolButton*>(commandToolBar_->widgetForAction(action(QStringLiteral("bOpen"))));
    if (openButton_ != nullptr) {
        openButton_->setMenu(recentFilesPopup_);
        // In this mode the arrow opens the menu while the rest of the button still triggers bOpen.
        openButton_->setPopupMode(QToolButton::MenuButtonPopup);
    }
    connect(recentFilesPopup_, &QMenu::aboutToShow, this, &MainWindow::showRecentFilesPopup);
    // The popup and the File menu's list end in the same slot, which receives the chosen action. A
    // new place for recent files needs this connection too.
    connect(recentFilesPopup_, &QMenu::triggered, this, &MainWindow::openRecentFile);
    // The search goes through nested children, so it finds mRecent inside the File menu, but only
    // after createMenus. Were it missing, its entries would stay unconnected without an error. The
    // connection is on mRecent and not on mFile, because a Qt menu also emits triggered for
    // actions chosen in its submenus and mFile would report mNew and mOpen as well.
    if (auto* recent = findChild<QMenu*>(QStringLiteral("mRecent"))) {
        connect(recent, &QMenu::triggered, this, &MainWindow::openRecentFile);
    }

    viewToolBar_ = new QToolBar(this);
    viewToolBar_->setIconSize(QSize(16, 16));
    viewToolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Added to the same area after the command bar, so it follows that bar in the initial layout.
    addToolBar(Qt::TopToolBarArea, viewToolBar_);
    fillToolBar(viewToolBar_, "ToolBar1");
    // The tool bar toggles through the View menu; its own context menu
    // entry would bypass the menu's check.
    commandToolBar_->toggleViewAction()->setVisible(false);
    viewToolBar_->toggleViewAction()->setVisible(false);
}

// Builds the two context menus as separate trees owned by the window and attached to no bar. They
// need the actions from createActions, and their linked entries join commandLinks_, so build them
// before the states are refreshed.
void MainWindow::createPopupMenus()
{
    listPopupMenu_ = createMenu(QStringLiteral("PopupMenu1"), nullptr);
    panelActionMenu_ = createMenu(QStringLiteral("pbChOn"), nullptr);
}

// Asks the editor about each linked command and updates its entry. Call it after a change that can
// affect what the editor offers, since nothing in this method watches for one. editor_ has to be
// set by then, and entries without a link keep their state.
void MainWindow::refreshCommandStates()
{
    for (const CommandLink& link : commandLinks_) {
        const bool on = editor_->availability(link.command).offered;
        // A link changes either visibility or the enabled state, never both. If the editor does
        // not offer C::Clear, mClear stays in the Edit menu greyed out, while pClear disappears
        // from the popup menu.
        if (link.hide) {
            link.action->setVisible(on);
        } else {
            link.action->setEnabled(on);
        }
    }
}

} // namespace trq::gui
