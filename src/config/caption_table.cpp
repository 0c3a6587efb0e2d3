// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/caption_table.h"

#include <array>

namespace trq::config {

namespace {

// clang-format off
constexpr FixedCaption kFixed[] = {
    {{"TForm1", "NokiaDVBsettings1"}, "Nokia setting DVB"},
    {{"TForm1", "PioneerPATCH1"}, "Pioneer PATCH"},
    {{"TForm1", "InternetLyngsat1"}, "www.lyngsat.com (Internet)"},
    {{"TForm1", "LyngsatDatabase1"}, "Lyngsat Database"},
    {{"TForm1", "mSelDiseqc"}, "DiSEqC"},
    {{"TForm1", "mdA"}, "A"},
    {{"TForm1", "mdB"}, "B"},
    {{"TForm1", "mdC"}, "C"},
    {{"TForm1", "mdD"}, "D"},
    {{"TForm1", "HotBird"}, "HotBird"},
    {{"TForm1", "Astra"}, "Astra"},
    {{"TForm1", "ManualAVPID1"}, "Manual AV PID"},
    {{"TForm1", "AutoAVPID1"}, "Auto AV PID"},
    {{"TForm1", "mEcmAuto"}, "Auto"},
    {{"TForm1", "mEcmManual"}, "Manual"},
    {{"TForm1", "mEcmPmt"}, "1st from PMT"},
    {{"TForm1", "mEcmCaid"}, "1st for CA ID"},
    {{"TForm1", "mTpHotBird"}, "HotBird"},
    {{"TForm1", "mTpAstra"}, "Astra"},
    {{"TForm1", "A1"}, "A <=>"},
    {{"TForm1", "B1"}, "B <=>"},
    {{"TForm1", "C1"}, "C <=>"},
    {{"TForm1", "D1"}, "D <=>"},
    {{"TForm1", "mSid"}, "SID"},
    {{"TForm1", "mTid"}, "TID"},
    {{"TForm1", "mNid"}, "NID"},
    {{"TForm1", "mEcmPid"}, "ECM PID"},
    {{"TForm1", "mAVpid"}, "AV PID"},
    {{"TForm1", "ON3"}, "ON"},
    {{"TForm1", "OFF3"}, "OFF"},
    {{"TForm1", "ON1"}, "ON"},
    {{"TForm1", "OFF1"}, "OFF"},
    {{"TForm1", "ON2"}, "ON"},
    {{"TForm1", "OFF2"}, "OFF"},
    {{"TForm1", "pEcm"}, "ECM PID"},
    {{"TForm1", "Auto1"}, "Auto"},
    {{"TForm1", "Manual1"}, "Manual"},
    {{"TForm1", "N1stfromPMT1"}, "1st from PMT"},
    {{"TForm1", "N1stforCAID1"}, "1st for CA ID"},
    {{"TForm1", "Seca1"}, "Seca"},
    {{"TForm1", "NagraVision1"}, "NagraVision"},
    {{"TForm1", "Viaccess1"}, "Viaccess"},
    {{"TForm1", "CryptoWorks1"}, "CryptoWorks"},
    {{"TForm1", "Conax1"}, "Conax"},
    {{"TForm1", "Irdeto1"}, "Irdeto"},
    {{"TForm1", "pDiseqc"}, "DiSEqC"},
    {{"TForm1", "pDiseqcA"}, "A"},
    {{"TForm1", "pDiseqcB"}, "B"},
    {{"TForm1", "pDiseqcC"}, "C"},
    {{"TForm1", "pDiseqcD"}, "D"},
    {{"TForm1", "pSelDiseqc"}, "DiSEqC"},
    {{"TForm1", "pdA"}, "A"},
    {{"TForm1", "pdB"}, "B"},
    {{"TForm1", "pdC"}, "C"},
    {{"TForm1", "pdD"}, "D"},
    {{"TForm1", "HotBird1"}, "HotBird"},
    {{"TForm1", "Astra2"}, "Astra"},
    {{"TForm1", "HotBird3"}, "HotBird"},
    {{"TForm1", "Astra3"}, "Astra"},
    {{"TForm1", "pAVPIDon"}, "Manual AV PID"},
    {{"TForm1", "AVPIDoff"}, "Auto AV PID"},
    {{"TForm1", "pEcmAuto"}, "Auto"},
    {{"TForm1", "pEcmManual"}, "Manual"},
    {{"TForm1", "pEcmPmt"}, "1st from PMT"},
    {{"TForm1", "pEcmCaid"}, "1st for CA ID"},
    {{"TForm1", "ToolBar2"}, "ToolBar"},
    {{"TForm1", "ToolBar1"}, "Channels/Tp"},
    {{"TForm1", "bFindPrev", CaptionRole::Hint}, "Find previous"},
    {{"TForm1", "lEcm"}, "ECM PID:"},
    {{"TForm1", "Label1"}, "A/V/Pcr PID:"},
    {{"TForm1", "lDiseqc"}, "DiSEqC:"},
    {{"TForm1", "lTp"}, "Tp:"},
    {{"TForm1", "SpeedButton1", CaptionRole::Hint}, "Panel button action"},
    {{"TBaseWindow", "lMenu"}, "Menu"},
    {{"TBaseWindow", "lAudio"}, "Audio"},
    {{"TBaseWindow", "lTxt"}, "Teletext"},
    {{"TForm2", "Form2"}, "About TRQEdit"},
    {{"TEditCh", "EditCh"}, "Channel"},
    {{"TFExport", "FExport"}, "Export"},
    {{"TFImport", "FImport"}, "Import"},
    {{"TImpDVB", "ImpDVB"}, "Import DVB"},
    {{"TTpForm", "TpForm"}, "Transponder"},
    {{"TFLyngsat", "FLyngsat"}, "Import - Lyngsat"},
    {{"TImpLyngSel", "ImpLyngSel"}, "Select sat - LyngSat"},
    {{"TFNew", "FNew"}, "Import - Lyngsat"},
    {{"TImpPion", "ImpPion"}, "Import Pioneer PATCH"},
    {{"TFLyngEdit", "FLyngEdit"}, "Lyngsat Edit"},
    {{"TForm1", "ImportDialog"}, "Import from"},
    {{"TFExport", "chTid"}, "tp TID"},
    {{"TFExport", "chNid"}, "tp NID"},
    {{"TEditCh", "Label1"}, "ECM PID"},
    {{"TEditCh", "Label2"}, "ECM PID Mode"},
    {{"TEditCh", "Label6"}, "DiSEqC"},
    {{"TEditCh", "lApid"}, "APID"},
    {{"TEditCh", "lVpid"}, "VPID"},
    {{"TEditCh", "lPcr"}, "PCR PID"},
    {{"TEditCh", "chAVPid"}, "Manual AV PID"},
    {{"TConfigForm", "cfgEcmPid"}, "ECM PID"},
    {{"TConfigForm", "cfgAVpid"}, "AV PID"},
    {{"TFLyngsat", "chFilter"}, "Filter"},
    {{"TFLyngsat", "cFilter2"}, "Filter"},
    {{"TFLyngsat", "pFilter"}, "Filter"},
    {{"TFLyngsat", "pFilter2"}, "Filter"},
    {{"TFLyngsat", "Find1"}, "Find"},
    {{"TFLyngsat", "Findnext1"}, "Find next"},
    {{"TFLyngsat", "Findprevious1"}, "Find previous"},
    {{"TFLyngsat", "Checkall1"}, "Check all visible"},
    {{"TFLyngsat", "Uncheckallvisible1"}, "Uncheck all visible"},
    {{"TFLyngsat", "lTp"}, "Tp:"},
    {{"TImpLyngSel", "bAdd", CaptionRole::Hint}, "Add"},
    {{"TImpLyngSel", "bDel", CaptionRole::Hint}, "Delete"},
    {{"TFNew", "Label1"}, "Satellite"},
    {{"TFNew", "Label2"}, "URL"},
    {{"TFLyngEdit", "lFName"}, "Full Name"},
    {{"TFLyngEdit", "lName"}, "Name"},
    {{"TFLyngEdit", "lSid"}, "SID"},
    {{"TFLyngEdit", "lType"}, "Type"},
    {{"TFLyngEdit", "lPack"}, "Package"},
    {{"TFLyngEdit", "lAudio"}, "Audio"},
    {{"TFLyngEdit", "lDesc"}, "Description"},
    {{"TFLyngEdit", "lUpd"}, "Updated"},
    {{"TFLyngEdit", "lEnc"}, "Encryption"},
    {{"TFLyngEdit", "lFreq"}, "Frequency"},
    {{"TFLyngEdit", "lPol"}, "Polarization"},
    {{"TFLyngEdit", "lSr"}, "SR"},
    {{"TFLyngEdit", "lFec"}, "FEC"},
    {{"TFLyngEdit", "lTid"}, "TID"},
    {{"TFLyngEdit", "lNid"}, "NID"},
    {{"TFLyngEdit", "lSat"}, "Satellite"},
    {{"TFLyngEdit", "lProv"}, "Provider"},
    {{"TFLyngEdit", "lUpdTp"}, "Updated"},
};

constexpr DerivedCaption kDerived[] = {
    {{"TConfigForm", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFindForm", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TEEForm", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TTpForm", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TEditCh", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFExport", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFImport", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TImpDVB", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TImpPion", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TImpLyngSel", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFNew", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFLyngsat", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TFLyngEdit", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TBaseWindow", "bCancel"}, {}, "Global", "bCancel", ""},
    {{"TConfigForm", "bOk"}, {}, "Global", "bOk", ""},
    {{"TEEForm", "bOk"}, {}, "Global", "bOk", ""},
    {{"TTpForm", "bOk"}, {}, "Global", "bOk", ""},
    {{"TEditCh", "bOk"}, {}, "Global", "bOk", ""},
    {{"TFExport", "bOk"}, {}, "Global", "bOk", ""},
    {{"TFImport", "bOk"}, {}, "Global", "bOk", ""},
    {{"TImpDVB", "bOk"}, {}, "Global", "bOk", ""},
    {{"TImpPion", "bOk"}, {}, "Global", "bOk", ""},
    {{"TImpLyngSel", "bOk"}, {}, "Global", "bOk", ""},
    {{"TFNew", "bOk"}, {}, "Global", "bOk", ""},
    {{"TFLyngsat", "bOk"}, {}, "Global", "bOk", ""},
    {{"TFLyngEdit", "bOk"}, {}, "Global", "bOk", ""},
    {{"TBaseWindow", "bOk"}, {}, "Global", "bOk", ""},
    {{"TForm1", "ChWindow"}, {}, "Global", "Channel", ""},
    {{"TForm1", "ChName"}, {}, "Global", "Channel", ""},
    {{"TFExport", "lCh"}, {}, "Global", "Channel", ""},
    {{"TForm1", "bChList"}, {}, "Global", "Channels", ""},
    {{"TFExport", "grCh"}, {}, "Global", "Channels", ""},
    {{"TFImport", "lCh"}, {}, "Global", "Channels", ""},
    {{"TFImport", "grCh"}, {}, "Global", "Channels", ""},
    {{"TImpDVB", "lCh"}, {}, "Global", "Channels", ":"},
    {{"TImpPion", "lCh"}, {}, "Global", "Channels", ":"},
    {{"TFLyngsat", "lCh"}, {}, "Global", "Channels", ":"},
    {{"TFLyngsat", "bCh"}, {}, "Global", "Channels", ""},
    {{"TForm1", "TpWindow"}, {}, "Global", "Transponder", ""},
    {{"TEditCh", "lTp"}, {}, "Global", "Transponder", ""},
    {{"TFExport", "lTp"}, {}, "Global", "Transponder", ""},
    {{"TForm1", "bTpList"}, {}, "Global", "Transponders", ""},
    {{"TFExport", "grTp"}, {}, "Global", "Transponders", ""},
    {{"TFImport", "lTp"}, {}, "Global", "Transponders", ""},
    {{"TFImport", "grTp"}, {}, "Global", "Transponders", ""},
    {{"TFLyngsat", "bTp"}, {}, "Global", "Transponders", ""},
    {{"TForm1", "pEdit"}, {"TForm1", "mEdit"}},
    {{"TForm1", "pUndo"}, {"TForm1", "mUndo"}},
    {{"TForm1", "pCopy"}, {"TForm1", "mCopy"}},
    {{"TForm1", "pCut"}, {"TForm1", "mCut"}},
    {{"TForm1", "pPaste"}, {"TForm1", "mPaste"}},
    {{"TForm1", "pSelectCh"}, {"TForm1", "mSelectCh"}},
    {{"TForm1", "pAll"}, {"TForm1", "All1"}},
    {{"TForm1", "mAllTp"}, {"TForm1", "pAll"}},
    {{"TForm1", "All3"}, {"TForm1", "pAll"}},
    {{"TForm1", "pAllTV"}, {"TForm1", "AllTV1"}},
    {{"TForm1", "pAllradio"}, {"TForm1", "Allradio1"}},
    {{"TForm1", "pAllradioandtv"}, {"TForm1", "Allradiotv1"}},
    {{"TForm1", "mFromsatTp"}, {"TForm1", "mFromsat"}},
    {{"TForm1", "pFromsat"}, {"TForm1", "mFromsat"}},
    {{"TForm1", "pFromsatTp"}, {"TForm1", "mFromsat"}},
    {{"TForm1", "pByStatus"}, {"TForm1", "mByStatus"}},
    {{"TForm1", "pPinOn"}, {"TForm1", "mPinOn"}},
    {{"TForm1", "pPinOff"}, {"TForm1", "mPinOff"}},
    {{"TForm1", "pLockOn"}, {"TForm1", "mLockOn"}},
    {{"TForm1", "pLockOff"}, {"TForm1", "mLockOff"}},
    {{"TForm1", "pActiveOn"}, {"TForm1", "mActiveOn"}},
    {{"TForm1", "pActiveOff"}, {"TForm1", "mActiveOff"}},
    {{"TForm1", "pWithoutTp"}, {"TForm1", "mWithoutTp"}},
    {{"TForm1", "pDuplicatedCh"}, {"TForm1", "mDuplicatedCh"}},
    {{"TForm1", "pDuplicated2"}, {"TForm1", "mDuplicated2"}},
    {{"TForm1", "pInvertCh"}, {"TForm1", "mInvertCh"}},
    {{"TForm1", "mInvertTp"}, {"TForm1", "mInvertCh"}},
    {{"TForm1", "pInvertTp"}, {"TForm1", "mInvertCh"}},
    {{"TForm1", "pSelectTp"}, {"TForm1", "mSelectTp"}},
    {{"TForm1", "pWithoutCh"}, {"TForm1", "mWithoutCh"}},
    {{"TForm1", "pMove"}, {"TForm1", "mMove"}},
    {{"TForm1", "pInsert"}, {"TForm1", "mInsert"}},
    {{"TForm1", "pDelete"}, {"TForm1", "mDelete"}},
    {{"TForm1", "pClear"}, {"TForm1", "mClear"}},
    {{"TForm1", "pFind"}, {"TForm1", "mFind"}},
    {{"TForm1", "pbSelect"}, {"TForm1", "mSelectCh"}},
    {{"TForm1", "pbEdit"}, {"TForm1", "mEdit"}},
    {{"TForm1", "pbIns"}, {"TForm1", "mInsert"}},
    {{"TForm1", "bNew", CaptionRole::Hint}, {"TForm1", "mNew"}},
    {{"TForm1", "bOpen", CaptionRole::Hint}, {"TForm1", "mOpen"}},
    {{"TForm1", "bSave", CaptionRole::Hint}, {"TForm1", "mSave"}},
    {{"TForm1", "bSaveas", CaptionRole::Hint}, {"TForm1", "mSaveas"}},
    {{"TForm1", "bUndo", CaptionRole::Hint}, {"TForm1", "mUndo"}},
    {{"TForm1", "bCopy", CaptionRole::Hint}, {"TForm1", "mCopy"}},
    {{"TForm1", "bCut", CaptionRole::Hint}, {"TForm1", "mCut"}},
    {{"TForm1", "bPaste", CaptionRole::Hint}, {"TForm1", "mPaste"}},
    {{"TForm1", "bDelete", CaptionRole::Hint}, {"TForm1", "mDelete"}},
    {{"TForm1", "bFind", CaptionRole::Hint}, {"TForm1", "mFind"}},
    {{"TForm1", "bFindnext", CaptionRole::Hint}, {"TForm1", "mFindnext"}},
    {{"TForm1", "bBase", CaptionRole::Hint}, {"TForm1", "mBase"}},
    {{"TForm1", "bChList", CaptionRole::Hint}, {"TForm1", "mChList"}},
    {{"TForm1", "bTpList", CaptionRole::Hint}, {"TForm1", "mTpList"}},
    {{"TForm1", "bWrite", CaptionRole::Hint}, {"TForm1", "mReadWrite"}},
    {{"TForm1", "bConfig", CaptionRole::Hint}, {"TConfigForm", "ConfigForm"}},
    {{"TBaseWindow", "grBase"}, {"TBaseWindow", "BaseWindow"}},
    {{"TBaseWindow", "BaseWindow"}, {"TForm1", "mBase"}},
    {{"TForm1", "bInsert", CaptionRole::Hint}, {"TForm1", "mInsert"}},
    {{"TForm1", "mOther"}, {}, "TpGrid", "Other", ""},
    {{"TForm1", "mTpOther"}, {}, "TpGrid", "Other", ""},
    {{"TForm1", "pOther"}, {}, "TpGrid", "Other", ""},
    {{"TForm1", "pOtherTp"}, {}, "TpGrid", "Other", ""},
    {{"TForm1", "pbShow"}, {}, "ChTpWnd", "ShowChOnTp", ""},
    {{"TFLyngsat", "bSave"}, {"TForm1", "mSave"}},
    {{"TTpForm", "lFreq"}, {"TForm1", "LV2.1"}},
    {{"TTpForm", "lPol"}, {"TForm1", "LV2.2"}},
    {{"TTpForm", "lSr"}, {"TForm1", "LV2.3"}},
    {{"TTpForm", "lFec"}, {"TForm1", "LV2.4"}},
    {{"TTpForm", "lTid"}, {"TForm1", "LV2.5"}},
    {{"TTpForm", "lNid"}, {"TForm1", "LV2.6"}},
    {{"TTpForm", "lSat"}, {"TForm1", "LV2.7"}},
    {{"TFExport", "tpFreq"}, {"TForm1", "LV2.1"}},
    {{"TFExport", "tpPol"}, {"TForm1", "LV2.2"}},
    {{"TFExport", "tpSr"}, {"TForm1", "LV2.3"}},
    {{"TFExport", "tpFec"}, {"TForm1", "LV2.4"}},
    {{"TFExport", "tpTid"}, {"TForm1", "LV2.5"}},
    {{"TFExport", "tpNid"}, {"TForm1", "LV2.6"}},
    {{"TFExport", "tpSat"}, {"TForm1", "LV2.7"}},
    {{"TFindForm", "bFind"}, {"TFindForm", "FindForm"}},
    {{"TFExport", "chName"}, {"TEditCh", "lName"}},
    {{"TFExport", "chSid"}, {"TEditCh", "lSid"}},
    {{"TFExport", "chType"}, {"TEditCh", "lType"}},
    {{"TFExport", "chLock"}, {"TEditCh", "ELock"}},
    {{"TFExport", "chPin"}, {"TEditCh", "EPin"}},
    {{"TFExport", "tpNr"}, {"TFExport", "chNr"}},
    {{"TFExport", "rAllTp"}, {"TFExport", "rAll"}},
    {{"TFExport", "rSelTp"}, {"TFExport", "rSel"}},
    {{"TFExport", "rNoneTp"}, {"TFExport", "rNon"}},
    {{"TFImport", "rAll"}, {"TFExport", "rAll"}},
    {{"TFImport", "rAllTp"}, {"TFExport", "rAll"}},
    {{"TFImport", "rNone2"}, {"TFImport", "rNone"}},
    {{"TFImport", "chNumbers"}, {"TConfigForm", "chImport"}},
    {{"TImpPion", "lIns"}, {"TImpDVB", "lIns"}},
    {{"TImpPion", "lCheck"}, {"TImpDVB", "lCheck"}},
    {{"TImpPion", "pTitle"}, {"TImpDVB", "pTitle"}},
    {{"TImpPion", "pAuto"}, {"TImpDVB", "pAuto"}},
    {{"TImpPion", "pSel"}, {"TImpDVB", "pSel"}},
    {{"TImpPion", "pPackets"}, {"TImpDVB", "pPackets"}},
    {{"TImpDVB", "bFindPrev", CaptionRole::Hint}, {"TForm1", "bFindPrev", CaptionRole::Hint}},
    {{"TImpDVB", "bFind", CaptionRole::Hint}, {"TForm1", "mFind"}},
    {{"TImpDVB", "bFindNext", CaptionRole::Hint}, {"TForm1", "mFindnext"}},
    {{"TImpDVB", "Image1", CaptionRole::Hint}, {}, "Dialogs", "maxCh", ""},
    {{"TImpDVB", "Image2", CaptionRole::Hint}, {}, "Import", "tooMany", ""},
    {{"TImpDVB", "LV3", CaptionRole::Hint}, {}, "Global", "Channels", ""},
    {{"TImpPion", "bFindPrev", CaptionRole::Hint}, {"TImpDVB", "bFindPrev", CaptionRole::Hint}},
    {{"TImpPion", "bFind", CaptionRole::Hint}, {"TImpDVB", "bFind", CaptionRole::Hint}},
    {{"TImpPion", "bFindNext", CaptionRole::Hint}, {"TImpDVB", "bFindNext", CaptionRole::Hint}},
    {{"TImpPion", "Image1", CaptionRole::Hint}, {"TImpDVB", "Image1", CaptionRole::Hint}},
    {{"TImpPion", "Image2", CaptionRole::Hint}, {"TImpDVB", "Image2", CaptionRole::Hint}},
    {{"TImpPion", "LV3", CaptionRole::Hint}, {"TImpDVB", "LV3", CaptionRole::Hint}},
    {{"TFLyngsat", "lIns"}, {"TImpDVB", "lIns"}},
    {{"TFLyngsat", "lCheck"}, {"TImpDVB", "lCheck"}},
    {{"TBaseWindow", "grLang"}, {"TConfigForm", "lLang"}},
    {{"TFLyngsat", "bPrev", CaptionRole::Hint}, {"TFLyngsat", "Findprevious1"}},
    {{"TFLyngsat", "bFind", CaptionRole::Hint}, {"TFLyngsat", "Find1"}},
    {{"TFLyngsat", "bNext", CaptionRole::Hint}, {"TFLyngsat", "Findnext1"}},
    {{"TFLyngsat", "Find2"}, {"TFLyngsat", "Find1"}},
    {{"TFLyngsat", "Findnext2"}, {"TFLyngsat", "Findnext1"}},
    {{"TFLyngsat", "Findprevious2"}, {"TFLyngsat", "Findprevious1"}},
    {{"TFLyngEdit", "bCh"}, {}, "Global", "Channel", ""},
    {{"TFLyngEdit", "bTp"}, {}, "Global", "Transponder", ""},
    {{"TFLyngEdit", "lTpNr"}, {}, "Global", "Tp", ""},
    {{"TFLyngEdit", "lCh"}, {}, "Global", "Channels", ""},
};
// clang-format on

std::string targetKey(std::string_view window, std::string_view control, CaptionRole role)
{
    // The role is part of the key because one control can have both texts: TForm1.bChList is the
    // caption and TForm1.bChList#hint the hint. Names keep their case here, unlike in lowerKey, so
    // a lookup must spell window and control as the tables do.
    std::string k;
    // Six covers the dot and the five characters of #hint: TForm1 with bFind needs 6 + 5 + 6 = 17
    // for TForm1.bFind#hint.
    k.reserve(window.size() + control.size() + 6);
    k.append(window).append(".").append(control);
    if (role == CaptionRole::Hint)
        k.append("#hint");
    return k;
}

// Builds the key of keys_, which load and keyText must form in the same way. Both parts are folded
// to lower case, so Global with bCancel gives global/bcancel and a lookup matches in any ASCII
// case.
std::string lowerKey(std::string_view section, std::string_view key)
{
    std::string k;
    // Only A to Z are changed, independent of the locale; the bytes of a non-ASCII UTF-8 character
    // pass through as they are.
    for (char c : section)
        k.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    // The separator keeps the two parts apart: without it, ab with c and a with bc would share a
    // key.
    k.push_back('/');
    for (char c : key)
        k.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return k;
}

// Index over kDerived from target key to row, so that a lookup does not scan the table. It is
// built on the first call and only read afterwards; C++ guarantees that the local static is
// initialized once even when several threads call at the same time.
const std::unordered_map<std::string, const DerivedCaption*>& derivedIndex()
{
    static const auto kIndex = [] {
        std::unordered_map<std::string, const DerivedCaption*> m;
        // d must stay a reference: its address is that of the row in kDerived, which lasts for the
        // whole program, while a copy would be gone after the pass. emplace keeps the first of two
        // rows with the same target.
        for (const DerivedCaption& d : kDerived)
            m.emplace(targetKey(d.target.window, d.target.control, d.target.role), &d);
        return m;
    }();
    return kIndex;
}

// Returns the rule for a target, or null when there is none and the text, if it exists, is in
// texts_. The role must match as well: TForm1.bFind has a rule as a hint, not as a caption.
const DerivedCaption* findDerived(std::string_view window, std::string_view control, CaptionRole role)
{
    const auto& index = derivedIndex();
    auto it = index.find(targetKey(window, control, role));
    return it == index.end() ? nullptr : it->second;
}

} // namespace

// A view of the table itself, without a copy; the array has static storage, so the span stays
// valid as long as the program runs. The texts are the English ones as written, not what a
// CaptionTable holds after set().
std::span<const FixedCaption> fixedCaptions()
{
    return kFixed;
}

// Gives the rules in table order and unresolved: the text of a row's target comes from
// CaptionTable::text, which follows the sources.
std::span<const DerivedCaption> derivedCaptions()
{
    return kDerived;
}

// Lists the targets known from three tables: language keys that name a control, then fixed
// captions, then derived ones. Nothing is sorted or merged, so a control with caption and hint
// appears once for each role, and a target present in two tables would appear twice. Targets added
// with set() are not included.
std::vector<CaptionTarget> captionTargets()
{
    std::vector<CaptionTarget> out;
    // A key with an empty target names no control and adds nothing to the list; its text is still
    // reached through keyText.
    for (const LanguageKey& k : languageKeys())
        if (!k.target.empty())
            out.push_back({k.window, k.target, CaptionRole::Text});
    for (const FixedCaption& f : kFixed)
        out.push_back(f.target);
    for (const DerivedCaption& d : kDerived)
        out.push_back(d.target);
    return out;
}

// A new table is filled at once, so lookups work before a language has been loaded.
CaptionTable::CaptionTable()
{
    reset();
}

// Takes the same path as a language change, with a default-constructed LanguageTexts: a key
// without a text there gets its built-in English. Texts placed with set() are dropped too, because
// load clears both maps first.
void CaptionTable::reset()
{
    load(LanguageTexts());
}

// Rebuilds both maps from nothing. texts_ holds captions by target, from kFixed and from the
// language keys that name a control; keys_ holds the text of each language key by section and key.
// Derived captions are not stored: text() resolves them on each call, so they follow the new
// language without any work here.
void CaptionTable::load(const LanguageTexts& language)
{
    // Without the clearing, targets added by set() would survive the change of language.
    texts_.clear();
    keys_.clear();
    // Fixed captions go in first so that a language key with the same target overwrites them.
    // Otherwise they keep their English text, whatever language is loaded.
    for (const FixedCaption& f : kFixed)
        texts_[targetKey(f.target.window, f.target.control, f.target.role)] = std::string(f.english);
    for (const LanguageKey& k : languageKeys()) {
        std::optional<std::string> t = language.utf8Text(k.section, k.key);
        // A missing text falls back to the English of that key alone, so a partly translated
        // language still fills the table. The test is for presence, not content: a text that is
        // present but empty stays empty.
        std::string text = t ? std::move(*t) : std::string(k.english);
        if (!k.target.empty())
            texts_[targetKey(k.window, k.target, CaptionRole::Text)] = text;
        // Stored for keys with and without a target, because derived rows such as TConfigForm.bOk
        // read Global/bOk through keyText. The move must stay after the copy into texts_ above,
        // which still needs the text.
        keys_[lowerKey(k.section, k.key)] = std::move(text);
    }
}

// Text of a language key, whether or not it names a control. An unknown key gives an empty string,
// which the caller cannot tell from a key whose text is empty. set() has no effect here, as it
// changes only texts_.
std::string CaptionTable::keyText(std::string_view section, std::string_view key) const
{
    auto it = keys_.find(lowerKey(section, key));
    return it == keys_.end() ? std::string() : it->second;
}

std::string CaptionTable::text(std::string_view window, std::string_view control, CaptionRole role) const
{
    // Derived texts chain at most a few steps (mAllTp <- pAll <- All1); the
    // limit only guards against a table that would point in a circle.
    for (int step = 0; step < 8; ++step) {
        const DerivedCaption* d = findDerived(window, control, role);
        if (!d)
            break;
        // A filled section ends the chain. The suffix is appended only here, so on a row with a
        // source target it would have no effect. If the key is unknown, the suffix alone is
        // returned.
        if (!d->sourceSection.empty())
            return keyText(d->sourceSection, d->sourceKey) + std::string(d->suffix);
        // All three parts move on together. The role has to change with them: the hint of
        // TForm1.bFind takes the caption of TForm1.mFind, and a kept hint role would look for
        // TForm1.mFind#hint, which load does not store. The new values come from kDerived, so they
        // stay valid through the following steps.
        window = d->source.window;
        control = d->source.control;
        role = d->source.role;
    }
    // Reached with the target where the chain ended, or after eight steps with whatever target
    // came last. The key is built from the current values, which the loop may have changed. The
    // caller gets a copy, so a later load does not disturb it.
    auto it = texts_.find(targetKey(window, control, role));
    return it == texts_.end() ? std::string() : it->second;
}

// True for a target with a rule even when that rule leads to no text, so text() can still return
// an empty string. False means that text() has nothing but an empty string to give.
bool CaptionTable::contains(std::string_view window, std::string_view control, CaptionRole role) const
{
    return findDerived(window, control, role) != nullptr ||
           texts_.count(targetKey(window, control, role)) > 0;
}

void CaptionTable::set(std::string_view window, std::string_view control, std::string text, CaptionRole role)
{
    texts_[targetKey(window, control, role)] = std::move(text);
}

} // namespace trq::config
