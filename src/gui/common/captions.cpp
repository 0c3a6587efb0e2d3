#include "gui/common/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <utility>

namespace trq::gui {

namespace {

struct Entry {
    const char* window;
    const char* control;
    const char* text;
    CaptionRole role = CaptionRole::Text;
};

// The English texts, as the windows show them without a language file.
const Entry kEnglish[] = {
    // Main window: File menu
    {"TForm1", "mFile", "File"},
    {"TForm1", "mNew", "New"},
    {"TForm1", "mOpen", "Open"},
    {"TForm1", "mSave", "Save"},
    {"TForm1", "mSaveas", "Save as..."},
    {"TForm1", "mReadWrite", "Read/Write eeprom"},
    {"TForm1", "mChecksum", "Calculate checksum"},
    {"TForm1", "mImport", "Import from..."},
    {"TForm1", "mImpTrq", "Binary file TRQ"},
    {"TForm1", "mImpBin", "Binary file BIN"},
    {"TForm1", "NokiaDVBsettings1", "Nokia setting DVB"},
    {"TForm1", "PioneerPATCH1", "Pioneer PATCH"},
    {"TForm1", "InternetLyngsat1", "www.lyngsat.com (Internet)"},
    {"TForm1", "LyngsatDatabase1", "Lyngsat Database"},
    {"TForm1", "mExport", "Export to..."},
    {"TForm1", "mExpTxt", "Text file TXT"},
    {"TForm1", "mExpTrq", "Binary fie TRQ"},
    {"TForm1", "mExit", "Exit"},
    // Edit menu
    {"TForm1", "Edit1", "Edit"},
    {"TForm1", "mUndo", "Undo"},
    {"TForm1", "mCopy", "Copy"},
    {"TForm1", "mCut", "Cut"},
    {"TForm1", "mPaste", "Paste"},
    {"TForm1", "mSelectCh", "Select channels"},
    {"TForm1", "All1", "All"},
    {"TForm1", "AllTV1", "TV"},
    {"TForm1", "Allradio1", "Radio"},
    {"TForm1", "Allradiotv1", "Radio and Tv"},
    {"TForm1", "mSelDiseqc", "DiSEqC"},
    {"TForm1", "mdA", "A"},
    {"TForm1", "mdB", "B"},
    {"TForm1", "mdC", "C"},
    {"TForm1", "mdD", "D"},
    {"TForm1", "mFromsat", "From sat"},
    {"TForm1", "HotBird", "HotBird"},
    {"TForm1", "Astra", "Astra"},
    {"TForm1", "mByStatus", "By status"},
    {"TForm1", "mPinOn", "Pin on"},
    {"TForm1", "mPinOff", "Pin off"},
    {"TForm1", "mLockOn", "Lock on"},
    {"TForm1", "mLockOff", "Lock off"},
    {"TForm1", "mActiveOn", "Active on"},
    {"TForm1", "mActiveOff", "Active off"},
    {"TForm1", "ManualAVPID1", "Manual AV PID"},
    {"TForm1", "AutoAVPID1", "Auto AV PID"},
    {"TForm1", "mEcmAuto", "Auto"},
    {"TForm1", "mEcmManual", "Manual"},
    {"TForm1", "mEcmPmt", "1st from PMT"},
    {"TForm1", "mEcmCaid", "1st for CA ID"},
    {"TForm1", "mWithoutTp", "Without tp"},
    {"TForm1", "mDuplicatedCh", "Duplicated"},
    {"TForm1", "mDuplicated2", "Duplicated on tp"},
    {"TForm1", "mInvertCh", "Invert selection"},
    {"TForm1", "mSelectTp", "Select Tp"},
    {"TForm1", "mWithoutCh", "Without channels"},
    {"TForm1", "mTpHotBird", "HotBird"},
    {"TForm1", "mTpAstra", "Astra"},
    {"TForm1", "mEdit", "Edit"},
    {"TForm1", "mInsert", "Insert"},
    {"TForm1", "bInsert", "Insert/Add", CaptionRole::Hint},
    {"TForm1", "mDelete", "Delete"},
    {"TForm1", "mClear", "Clear"},
    {"TForm1", "mMove", "Move to..."},
    {"TForm1", "mSwap", "Swap DiSEqC"},
    {"TForm1", "A1", "A <=>"},
    {"TForm1", "B1", "B <=>"},
    {"TForm1", "C1", "C <=>"},
    {"TForm1", "D1", "D <=>"},
    {"TForm1", "mFind", "Find"},
    {"TForm1", "mFindnext", "Find next"},
    // View and Help menus
    {"TForm1", "mView", "View"},
    {"TForm1", "mLang", "Language"},
    {"TForm1", "mToolBar", "Tool Bar"},
    {"TForm1", "mChWindow", "Channel window"},
    {"TForm1", "mTpWindow", "Transponder window"},
    {"TForm1", "mViewHex", "View in HEX"},
    {"TForm1", "mSid", "SID"},
    {"TForm1", "mTid", "TID"},
    {"TForm1", "mNid", "NID"},
    {"TForm1", "mEcmPid", "ECM PID"},
    {"TForm1", "mAVpid", "AV PID"},
    {"TForm1", "mConfig", "Configuration"},
    {"TForm1", "mBase", "Base channel properties"},
    {"TForm1", "mChList", "Channels list"},
    {"TForm1", "mTpList", "Transponders list"},
    {"TForm1", "mHelp", "Help"},
    {"TForm1", "mAbout", "About TRQEdit"},
    // Popup menu items with texts of their own
    {"TForm1", "pActive", "Active"},
    {"TForm1", "ON3", "ON"},
    {"TForm1", "OFF3", "OFF"},
    {"TForm1", "pLock", "Locked"},
    {"TForm1", "ON1", "ON"},
    {"TForm1", "OFF1", "OFF"},
    {"TForm1", "pPin", "PIN"},
    {"TForm1", "ON2", "ON"},
    {"TForm1", "OFF2", "OFF"},
    {"TForm1", "pEcm", "ECM PID"},
    {"TForm1", "Auto1", "Auto"},
    {"TForm1", "Manual1", "Manual"},
    {"TForm1", "N1stfromPMT1", "1st from PMT"},
    {"TForm1", "N1stforCAID1", "1st for CA ID"},
    {"TForm1", "Seca1", "Seca"},
    {"TForm1", "NagraVision1", "NagraVision"},
    {"TForm1", "Viaccess1", "Viaccess"},
    {"TForm1", "CryptoWorks1", "CryptoWorks"},
    {"TForm1", "Conax1", "Conax"},
    {"TForm1", "Irdeto1", "Irdeto"},
    {"TForm1", "pDiseqc", "DiSEqC"},
    {"TForm1", "pDiseqcA", "A"},
    {"TForm1", "pDiseqcB", "B"},
    {"TForm1", "pDiseqcC", "C"},
    {"TForm1", "pDiseqcD", "D"},
    {"TForm1", "pSelDiseqc", "DiSEqC"},
    {"TForm1", "pdA", "A"},
    {"TForm1", "pdB", "B"},
    {"TForm1", "pdC", "C"},
    {"TForm1", "pdD", "D"},
    {"TForm1", "HotBird1", "HotBird"},
    {"TForm1", "Astra2", "Astra"},
    {"TForm1", "HotBird3", "HotBird"},
    {"TForm1", "Astra3", "Astra"},
    {"TForm1", "pAVPIDon", "Manual AV PID"},
    {"TForm1", "AVPIDoff", "Auto AV PID"},
    {"TForm1", "pEcmAuto", "Auto"},
    {"TForm1", "pEcmManual", "Manual"},
    {"TForm1", "pEcmPmt", "1st from PMT"},
    {"TForm1", "pEcmCaid", "1st for CA ID"},
    // Tool bars
    {"TForm1", "ToolBar2", "ToolBar"},
    {"TForm1", "ToolBar1", "Channels/Tp"},
    {"TForm1", "bFindPrev", "Find previous", CaptionRole::Hint},
    {"TForm1", "bChList", "Channels"},
    {"TForm1", "bTpList", "Transponders"},
    // Panels
    {"TForm1", "ChWindow", "Channel"},
    {"TForm1", "lType", "Type:"},
    {"TForm1", "lSid", "SID:"},
    {"TForm1", "lEcm", "ECM PID:"},
    {"TForm1", "Label1", "A/V/Pcr PID:"},
    {"TForm1", "lActive", "Active:"},
    {"TForm1", "lLock", "Locked:"},
    {"TForm1", "lPin", "PIN:"},
    {"TForm1", "lDiseqc", "DiSEqC:"},
    {"TForm1", "lTp", "Tp:"},
    {"TForm1", "TpWindow", "Transponder"},
    {"TForm1", "lFreq", "Frequency:"},
    {"TForm1", "lPol", "Polarisation:"},
    {"TForm1", "lSr", "SR:"},
    {"TForm1", "lFec", "FEC:"},
    {"TForm1", "lTid", "TID:"},
    {"TForm1", "lNid", "NID:"},
    {"TForm1", "lSat", "Sat:"},
    {"TForm1", "pbShow", "Show channels on tp"},
    {"TForm1", "SpeedButton1", "Panel button action", CaptionRole::Hint},
    // Transponder list column titles
    {"TForm1", "LV2.0", "Tp."},
    {"TForm1", "LV2.1", "Frequency"},
    {"TForm1", "LV2.2", "Polarisation"},
    {"TForm1", "LV2.3", "SR"},
    {"TForm1", "LV2.4", "FEC"},
    {"TForm1", "LV2.5", "TID"},
    {"TForm1", "LV2.6", "NID"},
    {"TForm1", "LV2.7", "Satellite"},
    // Texts shared with the message table
    {"TForm1", "Other", "Other"},

    // Base channel properties window
    {"TBaseWindow", "BaseWindow", "Base channel properties"},
    {"TBaseWindow", "lFreq", "Frequency"},
    {"TBaseWindow", "lPol", "Polarisation"},
    {"TBaseWindow", "lFec", "FEC"},
    {"TBaseWindow", "lSr", "SR"},
    {"TBaseWindow", "grAnt", "Antenna config"},
    {"TBaseWindow", "chShared", "Shared dish"},
    {"TBaseWindow", "chPolar", "Polarisation control"},
    {"TBaseWindow", "chDual", "Dual oscillator"},
    {"TBaseWindow", "lLow", "LNB Low"},
    {"TBaseWindow", "lHigh", "LNB High"},
    {"TBaseWindow", "grLang", "Language"},
    {"TBaseWindow", "lMenu", "Menu"},
    {"TBaseWindow", "lAudio", "Audio"},
    {"TBaseWindow", "lTxt", "Teletext"},
    {"TBaseWindow", "lSubt", "Subtitles"},
    {"TBaseWindow", "grGeneral", "General settings"},
    {"TBaseWindow", "chPLock", "Front panel lock"},
    {"TBaseWindow", "lPinMode", "PIN code mode"},
    {"TBaseWindow", "lFormat", "Screen format"},
    {"TBaseWindow", "lLine", "E-line duration"},
    {"TBaseWindow", "lLast", "Last seen channel"},
    {"TBaseWindow", "lTime", "Time zone"},
    {"TBaseWindow", "lRemod", "Remodulator"},

    // Captions of the other windows
    {"TForm2", "Form2", "About TRQEdit"},
    {"TConfigForm", "ConfigForm", "Configuration"},
    {"TEEForm", "EEForm", "Read/Write Settings"},
    {"TEditCh", "EditCh", "Channel"},
    {"TFindForm", "FindForm", "Find"},
    {"TFExport", "FExport", "Export"},
    {"TFImport", "FImport", "Import"},
    {"TImpDVB", "ImpDVB", "Import DVB"},
    {"TTpForm", "TpForm", "Transponder"},
    {"TFLyngsat", "FLyngsat", "Import - Lyngsat"},
    {"TImpLyngSel", "ImpLyngSel", "Select sat - LyngSat"},
    {"TFNew", "FNew", "Import - Lyngsat"},
    {"TImpPion", "ImpPion", "Import Pioneer PATCH"},
    {"TFLyngEdit", "FLyngEdit", "Lyngsat Edit"},

    // Channel editor
    {"TEditCh", "grParam", "Parameters"},
    {"TEditCh", "grStat", "Status"},
    {"TEditCh", "lName", "Name"},
    {"TEditCh", "lSid", "SID"},
    {"TEditCh", "lType", "Type"},
    {"TEditCh", "Label1", "ECM PID"},
    {"TEditCh", "Label2", "ECM PID Mode"},
    {"TEditCh", "Label6", "DiSEqC"},
    {"TEditCh", "lApid", "APID"},
    {"TEditCh", "lVpid", "VPID"},
    {"TEditCh", "lPcr", "PCR PID"},
    {"TEditCh", "lTp", "Transponder"},
    {"TEditCh", "EActive", "Active"},
    {"TEditCh", "ELock", "Locked"},
    {"TEditCh", "EPin", "PIN"},
    {"TEditCh", "chAVPid", "Manual AV PID"},
    // Transponder editor
    {"TTpForm", "lFreq", "Freq"},
    {"TTpForm", "lPol", "Pol"},
    {"TTpForm", "lSr", "SR"},
    {"TTpForm", "lFec", "FEC"},
    {"TTpForm", "lTid", "TID"},
    {"TTpForm", "lNid", "NID"},
    {"TTpForm", "lSat", "Sat"},
    // Find window
    {"TFindForm", "lText", "Text to find:"},
    {"TFindForm", "OptionsGroup", "Options"},
    {"TFindForm", "chCase", "Case sensitive"},
    {"TFindForm", "chWhole", "Whole words only"},
    {"TFindForm", "DirectionGroup", "Direction"},
    {"TFindForm", "rTop", "Top to bottom"},
    {"TFindForm", "rBottom", "Bottom to top"},

    // DVB and Pioneer PATCH import windows
    {"TForm1", "ImportDialog", "Import from"},
    {"TImpDVB", "ImpDVB", "Import DVB"},
    {"TImpDVB", "lCh", "Channels:"},
    {"TImpDVB", "lCheck", "Checked:"},
    {"TImpDVB", "lIns", "Insert before:"},
    {"TImpDVB", "pTitle", "Check"},
    {"TImpDVB", "pAuto", "on select"},
    {"TImpDVB", "pPackets", "all packets"},
    {"TImpDVB", "pSel", "all selected"},
    {"TImpPion", "ImpPion", "Import Pioneer PATCH"},
    {"TImpPion", "lCh", "Channels:"},

    // Buttons every dialog shares
    {"Global", "bOk", "OK"},
    {"Global", "bCancel", "Cancel"},
};

struct Derived {
    const char* window;
    const char* control;
    CaptionRole role;
    const char* sourceWindow;
    const char* sourceControl;
};

// Texts that always follow another text: popup items repeat their main-menu
// item, tool buttons take the menu item's text as hint, and so on.
const Derived kDerived[] = {
    {"TForm1", "pEdit", CaptionRole::Text, "TForm1", "mEdit"},
    {"TImpPion", "lIns", CaptionRole::Text, "TImpDVB", "lIns"},
    {"TImpPion", "lCheck", CaptionRole::Text, "TImpDVB", "lCheck"},
    {"TImpPion", "pTitle", CaptionRole::Text, "TImpDVB", "pTitle"},
    {"TImpPion", "pAuto", CaptionRole::Text, "TImpDVB", "pAuto"},
    {"TImpPion", "pSel", CaptionRole::Text, "TImpDVB", "pSel"},
    {"TImpPion", "pPackets", CaptionRole::Text, "TImpDVB", "pPackets"},
    {"TForm1", "pUndo", CaptionRole::Text, "TForm1", "mUndo"},
    {"TForm1", "pCopy", CaptionRole::Text, "TForm1", "mCopy"},
    {"TForm1", "pCut", CaptionRole::Text, "TForm1", "mCut"},
    {"TForm1", "pPaste", CaptionRole::Text, "TForm1", "mPaste"},
    {"TForm1", "pSelectCh", CaptionRole::Text, "TForm1", "mSelectCh"},
    {"TForm1", "pAll", CaptionRole::Text, "TForm1", "All1"},
    {"TForm1", "mAllTp", CaptionRole::Text, "TForm1", "pAll"},
    {"TForm1", "All3", CaptionRole::Text, "TForm1", "pAll"},
    {"TForm1", "pAllTV", CaptionRole::Text, "TForm1", "AllTV1"},
    {"TForm1", "pAllradio", CaptionRole::Text, "TForm1", "Allradio1"},
    {"TForm1", "pAllradioandtv", CaptionRole::Text, "TForm1", "Allradiotv1"},
    {"TForm1", "mFromsatTp", CaptionRole::Text, "TForm1", "mFromsat"},
    {"TForm1", "pFromsat", CaptionRole::Text, "TForm1", "mFromsat"},
    {"TForm1", "pFromsatTp", CaptionRole::Text, "TForm1", "mFromsat"},
    {"TForm1", "pByStatus", CaptionRole::Text, "TForm1", "mByStatus"},
    {"TForm1", "pPinOn", CaptionRole::Text, "TForm1", "mPinOn"},
    {"TForm1", "pPinOff", CaptionRole::Text, "TForm1", "mPinOff"},
    {"TForm1", "pLockOn", CaptionRole::Text, "TForm1", "mLockOn"},
    {"TForm1", "pLockOff", CaptionRole::Text, "TForm1", "mLockOff"},
    {"TForm1", "pActiveOn", CaptionRole::Text, "TForm1", "mActiveOn"},
    {"TForm1", "pActiveOff", CaptionRole::Text, "TForm1", "mActiveOff"},
    {"TForm1", "pWithoutTp", CaptionRole::Text, "TForm1", "mWithoutTp"},
    {"TForm1", "pDuplicatedCh", CaptionRole::Text, "TForm1", "mDuplicatedCh"},
    {"TForm1", "pDuplicated2", CaptionRole::Text, "TForm1", "mDuplicated2"},
    {"TForm1", "pInvertCh", CaptionRole::Text, "TForm1", "mInvertCh"},
    {"TForm1", "mInvertTp", CaptionRole::Text, "TForm1", "mInvertCh"},
    {"TForm1", "pInvertTp", CaptionRole::Text, "TForm1", "mInvertCh"},
    {"TForm1", "pSelectTp", CaptionRole::Text, "TForm1", "mSelectTp"},
    {"TForm1", "pWithoutCh", CaptionRole::Text, "TForm1", "mWithoutCh"},
    {"TForm1", "pMove", CaptionRole::Text, "TForm1", "mMove"},
    {"TForm1", "pInsert", CaptionRole::Text, "TForm1", "mInsert"},
    {"TForm1", "pDelete", CaptionRole::Text, "TForm1", "mDelete"},
    {"TForm1", "pClear", CaptionRole::Text, "TForm1", "mClear"},
    {"TForm1", "pFind", CaptionRole::Text, "TForm1", "mFind"},
    {"TForm1", "pbSelect", CaptionRole::Text, "TForm1", "mSelectCh"},
    {"TForm1", "pbEdit", CaptionRole::Text, "TForm1", "mEdit"},
    {"TForm1", "pbIns", CaptionRole::Text, "TForm1", "mInsert"},
    {"TForm1", "mOther", CaptionRole::Text, "TForm1", "Other"},
    {"TForm1", "mTpOther", CaptionRole::Text, "TForm1", "Other"},
    {"TForm1", "pOther", CaptionRole::Text, "TForm1", "Other"},
    {"TForm1", "pOtherTp", CaptionRole::Text, "TForm1", "Other"},
    {"TForm1", "bNew", CaptionRole::Hint, "TForm1", "mNew"},
    {"TForm1", "bOpen", CaptionRole::Hint, "TForm1", "mOpen"},
    {"TForm1", "bSave", CaptionRole::Hint, "TForm1", "mSave"},
    {"TForm1", "bSaveas", CaptionRole::Hint, "TForm1", "mSaveas"},
    {"TForm1", "bUndo", CaptionRole::Hint, "TForm1", "mUndo"},
    {"TForm1", "bCopy", CaptionRole::Hint, "TForm1", "mCopy"},
    {"TForm1", "bCut", CaptionRole::Hint, "TForm1", "mCut"},
    {"TForm1", "bPaste", CaptionRole::Hint, "TForm1", "mPaste"},
    {"TForm1", "bDelete", CaptionRole::Hint, "TForm1", "mDelete"},
    {"TForm1", "bFind", CaptionRole::Hint, "TForm1", "mFind"},
    {"TForm1", "bFindnext", CaptionRole::Hint, "TForm1", "mFindnext"},
    {"TForm1", "bBase", CaptionRole::Hint, "TForm1", "mBase"},
    {"TForm1", "bChList", CaptionRole::Hint, "TForm1", "mChList"},
    {"TForm1", "bTpList", CaptionRole::Hint, "TForm1", "mTpList"},
    {"TForm1", "bWrite", CaptionRole::Hint, "TForm1", "mReadWrite"},
    {"TForm1", "bConfig", CaptionRole::Hint, "TConfigForm", "ConfigForm"},
    {"TBaseWindow", "grBase", CaptionRole::Text, "TBaseWindow", "BaseWindow"},
    {"TBaseWindow", "BaseWindow", CaptionRole::Text, "TForm1", "mBase"},
};

const Derived* findDerived(const QString& window, const QString& control, CaptionRole role)
{
    for (const Derived& d : kDerived) {
        if (d.role == role && window == QLatin1String(d.window) && control == QLatin1String(d.control)) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace

Captions::Captions()
{
    reset();
}

QString Captions::key(const QString& window, const QString& control, CaptionRole role)
{
    return window + QLatin1Char('.') + control +
           (role == CaptionRole::Hint ? QStringLiteral("#hint") : QString());
}

void Captions::reset()
{
    texts_.clear();
    for (const Entry& e : kEnglish) {
        texts_.insert(key(QLatin1String(e.window), QLatin1String(e.control), e.role),
                      QString::fromUtf8(e.text));
    }
}

QString Captions::text(const QString& window, const QString& control, CaptionRole role) const
{
    if (const Derived* d = findDerived(window, control, role)) {
        return text(QLatin1String(d->sourceWindow), QLatin1String(d->sourceControl));
    }
    const auto it = texts_.constFind(key(window, control, role));
    if (it != texts_.constEnd()) {
        return *it;
    }
    if (control == QLatin1String("bOk") || control == QLatin1String("bCancel")) {
        return texts_.value(key(QStringLiteral("Global"), control, role));
    }
    return {};
}

bool Captions::contains(const QString& window, const QString& control, CaptionRole role) const
{
    return findDerived(window, control, role) != nullptr || texts_.contains(key(window, control, role));
}

void Captions::set(const QString& window, const QString& control, const QString& text, CaptionRole role)
{
    texts_.insert(key(window, control, role), text);
}

void Captions::apply(QWidget* window, const QString& windowClass) const
{
    auto lookup = [&](const QString& name, CaptionRole role, QString* out) {
        if (name.isEmpty() || !contains(windowClass, name, role)) {
            if (role == CaptionRole::Text &&
                (name == QLatin1String("bOk") || name == QLatin1String("bCancel"))) {
                *out = text(windowClass, name);
                return true;
            }
            return false;
        }
        *out = text(windowClass, name, role);
        return true;
    };

    QString t;
    if (lookup(window->objectName(), CaptionRole::Text, &t)) {
        window->setWindowTitle(t);
    }
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->menu() != nullptr) {
            continue; // submenus take the menu's title below
        }
        if (lookup(a->objectName(), CaptionRole::Text, &t)) {
            a->setText(t);
            a->setIconText(t);
        }
        if (lookup(a->objectName(), CaptionRole::Hint, &t)) {
            a->setToolTip(t);
            a->setStatusTip(t);
        }
    }
    for (QMenu* m : window->findChildren<QMenu*>()) {
        if (lookup(m->objectName(), CaptionRole::Text, &t)) {
            m->setTitle(t);
        }
    }
    for (QToolBar* b : window->findChildren<QToolBar*>()) {
        if (lookup(b->objectName(), CaptionRole::Text, &t)) {
            b->setWindowTitle(t);
        }
    }
    for (QDockWidget* d : window->findChildren<QDockWidget*>()) {
        if (lookup(d->objectName(), CaptionRole::Text, &t)) {
            d->setWindowTitle(t);
        }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (lookup(b->objectName(), CaptionRole::Text, &t)) {
            b->setText(t);
        }
        if (lookup(b->objectName(), CaptionRole::Hint, &t)) {
            b->setToolTip(t);
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (lookup(l->objectName(), CaptionRole::Text, &t)) {
            l->setText(t);
        }
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (lookup(g->objectName(), CaptionRole::Text, &t)) {
            g->setTitle(t);
        }
    }
}

Captions& Captions::shared()
{
    static Captions table;
    return table;
}

QString caption(const QString& window, const QString& control, CaptionRole role)
{
    return Captions::shared().text(window, control, role);
}

} // namespace trq::gui
