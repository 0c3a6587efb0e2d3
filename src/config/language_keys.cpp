// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/language.h"

#include <array>

namespace trq::config {

namespace {

// Every language key: section, key, English default, window class and the
// control it sets ("" when the text only feeds a message table or derived
// captions; the window's object name for its caption; "LV2.n" for column n of
// the transponder list), and the window's own design caption where it differs.
constexpr std::array<LanguageKey, 278> kKeys = {{
    // Global
    {"Global", "bCancel", "Cancel", "", ""},
    {"Global", "bOk", "OK", "", ""},
    {"Global", "Channel", "Channel", "", ""},
    {"Global", "Channels", "Channels", "", ""},
    {"Global", "Tp", "Tp", "", ""},
    {"Global", "Transponder", "Transponder", "", ""},
    {"Global", "Transponders", "Transponders", "", ""},
    {"Global", "Selected", "Selected", "", ""},
    {"Global", "bApply", "Apply", "TFLyngEdit", "bApply"},
    // The locale the file's texts are in ("pl", "pt_BR"); empty: known from
    // the file's name (languageLocale). Sets no caption.
    {"Global", "Locale", "", "", ""},
    // Dialogs
    {"Dialogs", "WrongV", "Wrong value!!!", "", ""},
    {"Dialogs", "WrongF", "Wrong file!!!", "", ""},
    {"Dialogs", "Question", "Question", "", ""},
    {"Dialogs", "SaveChange", "Save changes?", "", ""},
    {"Dialogs", "FileNot", "File not exists:", "", ""},
    {"Dialogs", "DelMRUFile", "Do you want delete it from MRU list?", "", ""},
    {"Dialogs", "CRCalc", "CRC calculated.", "", ""},
    {"Dialogs", "Warn", "Warning!", "", ""},
    {"Dialogs", "tpWarn1", "There are at least two transponders with the same TID and NID.", "", ""},
    {"Dialogs", "tpWarn2", "Some channels may not work.", "", ""},
    {"Dialogs", "Continue", "Continue?", "", ""},
    {"Dialogs", "maxCh", "Too many channels on a list. Some of them won't be saved.", "", ""},
    {"Dialogs", "maxTp", "Too many transponders on a list. Some of them won't be saved.", "", ""},
    {"Dialogs", "notImported", "%d channels did not fit in the 999 slots and were not imported.", "", ""},
    // ChTpWnd
    {"ChTpWnd", "bChOnTp", "Channels on tp", "", ""},
    {"ChTpWnd", "ShowChOnTp", "Show channels on tp", "", ""},
    {"ChTpWnd", "None", "None", "", ""},
    {"ChTpWnd", "lType", "Type:", "TForm1", "lType"},
    {"ChTpWnd", "lSid", "SID:", "TForm1", "lSid"},
    {"ChTpWnd", "lLocked", "Locked:", "TForm1", "lLock"},
    {"ChTpWnd", "lPin", "PIN:", "TForm1", "lPin"},
    {"ChTpWnd", "lActive", "Active:", "TForm1", "lActive"},
    {"ChTpWnd", "lFreq", "Frequency:", "TForm1", "lFreq"},
    {"ChTpWnd", "lPol", "Polarisation:", "TForm1", "lPol"},
    {"ChTpWnd", "lSr", "SR:", "TForm1", "lSr"},
    {"ChTpWnd", "lFec", "FEC:", "TForm1", "lFec"},
    {"ChTpWnd", "lTid", "TID:", "TForm1", "lTid"},
    {"ChTpWnd", "lNid", "NID:", "TForm1", "lNid"},
    {"ChTpWnd", "lSat", "Sat:", "TForm1", "lSat"},
    // Menu
    {"Menu", "Position", "Enter position:", "", ""},
    {"Menu", "File", "File", "TForm1", "mFile"},
    {"Menu", "New", "New", "TForm1", "mNew"},
    {"Menu", "Open", "Open", "TForm1", "mOpen"},
    {"Menu", "Recent", "Open Recent", "TForm1", "mRecent"},
    {"Menu", "Save", "Save", "TForm1", "mSave"},
    {"Menu", "Saveas", "Save as...", "TForm1", "mSaveas"},
    {"Menu", "ReadWrite", "Read/Write eeprom", "TForm1", "mReadWrite"},
    {"Menu", "Checksum", "Calculate checksum", "TForm1", "mChecksum"},
    {"Menu", "Compare", "Compare with file...", "TForm1", "mCompare"},
    {"Menu", "Import", "Import from...", "TForm1", "mImport"},
    {"Menu", "ImpTrq", "Binary file TRQ", "TForm1", "mImpTrq"},
    {"Menu", "ImpBin", "Binary file BIN", "TForm1", "mImpBin"},
    {"Menu", "Export", "Export to...", "TForm1", "mExport"},
    {"Menu", "ExpTxt", "Text file TXT", "TForm1", "mExpTxt"},
    {"Menu", "ExpTrq", "Binary fie TRQ", "TForm1", "mExpTrq", "Binary file TRQ"},
    {"Menu", "Exit", "Exit", "TForm1", "mExit"},
    {"Menu", "Edit", "Edit", "TForm1", "mEdit"},
    {"Menu", "Edit2", "Edit", "TForm1", "Edit1"},
    {"Menu", "Undo", "Undo", "TForm1", "mUndo"},
    {"Menu", "Copy", "Copy", "TForm1", "mCopy"},
    {"Menu", "Cut", "Cut", "TForm1", "mCut"},
    {"Menu", "Paste", "Paste", "TForm1", "mPaste"},
    {"Menu", "SelectCh", "Select channels", "TForm1", "mSelectCh"},
    {"Menu", "All", "All", "TForm1", "All1"},
    {"Menu", "AllTv", "TV", "TForm1", "AllTV1"},
    {"Menu", "AllRadio", "Radio", "TForm1", "Allradio1"},
    {"Menu", "AllRtv", "Radio and Tv", "TForm1", "Allradiotv1"},
    {"Menu", "FromSat", "From sat", "TForm1", "mFromsat"},
    {"Menu", "ByStatus", "By status", "TForm1", "mByStatus"},
    {"Menu", "PinOn", "Pin on", "TForm1", "mPinOn", "PIN on"},
    {"Menu", "PinOff", "Pin off", "TForm1", "mPinOff", "PIN off"},
    {"Menu", "LockOn", "Lock on", "TForm1", "mLockOn"},
    {"Menu", "LockOff", "Lock off", "TForm1", "mLockOff"},
    {"Menu", "ActiveOn", "Active on", "TForm1", "mActiveOn"},
    {"Menu", "ActiveOff", "Active off", "TForm1", "mActiveOff"},
    {"Menu", "WithoutTp", "Without tp", "TForm1", "mWithoutTp"},
    {"Menu", "Duplic", "Duplicated", "TForm1", "mDuplicatedCh"},
    {"Menu", "Duplic2", "Duplicated on tp", "TForm1", "mDuplicated2"},
    {"Menu", "Invert", "Invert selection", "TForm1", "mInvertCh"},
    {"Menu", "SelectTp", "Select Tp", "TForm1", "mSelectTp"},
    {"Menu", "WithoutCh", "Without channels", "TForm1", "mWithoutCh"},
    {"Menu", "Move", "Move to...", "TForm1", "mMove"},
    {"Menu", "Insert", "Insert/Add", "TForm1", "mInsert", "Insert"},
    {"Menu", "Delete", "Delete", "TForm1", "mDelete"},
    {"Menu", "Clear", "Clear", "TForm1", "mClear"},
    {"Menu", "Find", "Find", "TForm1", "mFind"},
    {"Menu", "FindNext", "Find next", "TForm1", "mFindnext"},
    {"Menu", "View", "View", "TForm1", "mView"},
    {"Menu", "Lang", "Language", "TForm1", "mLang"},
    {"Menu", "ToolBar", "Tool Bar", "TForm1", "mToolBar"},
    {"Menu", "ChWindow", "Channel window", "TForm1", "mChWindow"},
    {"Menu", "TpWindow", "Transponder window", "TForm1", "mTpWindow"},
    {"Menu", "ViewHex", "View in HEX", "TForm1", "mViewHex"},
    {"Menu", "Config", "Configuration", "TForm1", "mConfig"},
    {"Menu", "Base", "Base channel properties", "TForm1", "mBase"},
    {"Menu", "ChList", "Channels list", "TForm1", "mChList"},
    {"Menu", "TpList", "Transponders list", "TForm1", "mTpList"},
    {"Menu", "Help", "Help", "TForm1", "mHelp"},
    {"Menu", "About", "About TRQEdit", "TForm1", "mAbout"},
    {"Menu", "Pin", "PIN", "TForm1", "pPin"},
    {"Menu", "Lock", "Locked", "TForm1", "pLock"},
    {"Menu", "Active", "Active", "TForm1", "pActive"},
    {"Menu", "SwapDi", "Swap DiSEqC", "TForm1", "mSwap"},
    // TpGrid
    {"TpGrid", "Other", "Other", "", ""},
    {"TpGrid", "Tp", "Tp.", "TForm1", "LV2.0"},
    {"TpGrid", "Freq", "Frequency", "TForm1", "LV2.1"},
    {"TpGrid", "Pol", "Polarisation", "TForm1", "LV2.2"},
    {"TpGrid", "Sr", "SR", "TForm1", "LV2.3"},
    {"TpGrid", "Fec", "FEC", "TForm1", "LV2.4"},
    {"TpGrid", "Tid", "TID", "TForm1", "LV2.5"},
    {"TpGrid", "Nid", "NID", "TForm1", "LV2.6"},
    {"TpGrid", "Sat", "Satellite", "TForm1", "LV2.7"},
    // Config
    {"Config", "Config", "Configuration", "TConfigForm", "ConfigForm"},
    {"Config", "grRWOpts", "Read/Write options", "TConfigForm", "grRWOpts"},
    {"Config", "lPort", "Port", "TConfigForm", "lPort"},
    {"Config", "lBaud", "Baud rate", "TConfigForm", "lBaud"},
    {"Config", "lDelay", "Delay", "TConfigForm", "lDelay"},
    {"Config", "lTuner", "Tuner", "TConfigForm", "lTuner"},
    {"Config", "lWrite", "Write method", "TConfigForm", "lWrite"},
    {"Config", "grHex", "View in HEX", "TConfigForm", "grHex"},
    {"Config", "cfgSid", "SID", "TConfigForm", "cfgSid"},
    {"Config", "cfgTid", "TID", "TConfigForm", "cfgTid"},
    {"Config", "cfgNid", "NID", "TConfigForm", "cfgNid"},
    {"Config", "grOpts", "Options", "TConfigForm", "grOpts"},
    {"Config", "lLang", "Language", "TConfigForm", "lLang"},
    {"Config", "chSave", "Save invalid base channel params", "TConfigForm", "chSave"},
    {"Config", "chSelect", "Select file to write to receiver", "TConfigForm", "chSelect"},
    {"Config", "chImport", "Import channels with their numbers", "TConfigForm", "chImport"},
    {"Config", "chAuto", "Auto show channels on tp", "TConfigForm", "chAuto", "Auto channels on tp"},
    {"Config", "chWarn", "Show warnings", "TConfigForm", "chWarn", "Enable warnings"},
    {"Config", "chBackup", "Back up the receiver before writing", "TConfigForm", "chBackup"},
    {"Config", "chVerify", "Verify after writing", "TConfigForm", "chVerify"},
    {"Config", "DelayErr", "'%s' is not a valid delay: enter a whole number from 0 to 999", "", ""},
    // Find
    {"Find", "chCase", "Case sensitive", "TFindForm", "chCase"},
    {"Find", "chWhole", "Whole words only", "TFindForm", "chWhole"},
    {"Find", "grOptions", "Options", "TFindForm", "OptionsGroup"},
    {"Find", "grDirection", "Direction", "TFindForm", "DirectionGroup"},
    {"Find", "rTop", "Top to bottom", "TFindForm", "rTop"},
    {"Find", "rBottom", "Bottom to top", "TFindForm", "rBottom"},
    {"Find", "Find", "Find", "TFindForm", "FindForm"},
    {"Find", "lText", "Text to find:", "TFindForm", "lText"},
    {"Find", "NotFound", "Search text not found!!!", "", ""},
    // Eeprom
    {"Eeprom", "RW", "Read/Write Settings", "TEEForm", "EEForm"},
    {"Eeprom", "bConnect", "Connect", "TEEForm", "bConnect"},
    {"Eeprom", "bRead", "Read", "TEEForm", "bRead"},
    {"Eeprom", "bWrite", "Write", "TEEForm", "bWrite"},
    {"Eeprom", "bDetails", "Details", "TEEForm", "bDetails"},
    {"Eeprom", "bConfig", "Config", "TEEForm", "bConfig"},
    {"Eeprom", "bVerify", "Verify", "TEEForm", "bVerify"},
    {"Eeprom", "bClear", "Clear", "TEEForm", "pClear"},
    {"Eeprom", "EEtext1", "Turn off receiver by unplugging from main power.", "", ""},
    {"Eeprom", "EEtext2", "Turn on receiver.", "", ""},
    {"Eeprom", "Connectfail", "Connection failed!!!", "", ""},
    {"Eeprom", "Connected", "Connected OK.", "", ""},
    {"Eeprom", "Sending", "Sending loader file...", "", ""},
    {"Eeprom", "LdrLen", "Loader length: %d bytes", "", ""},
    {"Eeprom", "Sent", "Loader sent OK", "", ""},
    {"Eeprom", "NotSent", "Error: Loader not send!!!", "", ""},
    {"Eeprom", "NotWork", "Loader doesn't work correctly. Reset tuner!!!", "", ""},
    {"Eeprom", "NoAnswer", "No answer: baud rate not set!!!", "", ""},
    {"Eeprom", "WrongAnswer", "Wrong answer!!!", "", ""},
    {"Eeprom", "ReadStart", "Reading started...", "", ""},
    {"Eeprom", "ReadEnd", "Reading complete.", "", ""},
    {"Eeprom", "ReadErr1", "Reading error at address: %04X bytes: %d. Trying again.", "", ""},
    {"Eeprom", "ReadErr2", "Reading error: wrong ACK or no ACK!!!", "", ""},
    {"Eeprom", "WrStart", "Writting started...", "", ""},
    {"Eeprom", "WrErr1", "Writting error at address %04X. Trying again.", "", ""},
    {"Eeprom", "WrErr2", "Writting aborted!!!", "", ""},
    {"Eeprom", "WrOk", "Writting finished OK", "", ""},
    {"Eeprom", "Time", "Time", "", ""},
    {"Eeprom", "BaudRate", "Baud rate set to", "", ""},
    {"Eeprom", "Open", "opened.", "", ""},
    {"Eeprom", "PleaseWait", "Please wait.", "", ""},
    {"Eeprom", "CommandM", "Command mode enabled.", "", ""},
    {"Eeprom", "MenuM", "Menu mode enabled.", "", ""},
    {"Eeprom", "CmdErr", "ERROR: Command mode not enabled!", "", ""},
    {"Eeprom", "MenuErr", "ERROR: Menu mode not enabled!", "", ""},
    {"Eeprom", "LEDset", "LED display text set.", "", ""},
    {"Eeprom", "LEDErr", "ERROR: LED display text not set!", "", ""},
    {"Eeprom", "WorkOK", "Loader works OK.", "", ""},
    {"Eeprom", "ReadErr3", "Reading error: wrong ACK or no ACK!!!", "", ""},
    {"Eeprom", "ReadErr4", "Reading error: wrong I2C status!!!", "", ""},
    {"Eeprom", "ClearStart", "Clear started...", "", ""},
    {"Eeprom", "ClearEnd", "Clear complete.", "", ""},
    {"Eeprom", "ClearErr", "Clear error!!!", "", ""},
    {"Eeprom", "Verifytart", "Verify started...", "", ""},
    {"Eeprom", "VerifyEnd", "Verify complete.", "", ""},
    {"Eeprom", "VerifyErr", "EEPROM different at address %4X !!!", "", ""},
    // Eeprom: the window's questions and the link's notes beside its table
    {"Eeprom", "OpenRead", "Open the settings just read in the editor?", "", ""},
    {"Eeprom", "BadImage", "This file is not a valid settings image:", "", ""},
    {"Eeprom", "NoSignature", "no settings image signature", "", ""},
    {"Eeprom", "WriteAnyway", "Write it into the receiver anyway?", "", ""},
    {"Eeprom", "StopWrite", "Stop writing? The receiver would be left with incomplete settings.", "", ""},
    {"Eeprom", "StopClear", "Stop clearing? The receiver would be left with incomplete settings.", "", ""},
    {"Eeprom", "ClearAsk", "Clear the whole EEPROM of the receiver? Every channel and setting in it is lost.",
     "", ""},
    {"Eeprom", "Incomplete",
     "The receiver's settings are incomplete! Writing the settings again repairs them.", "", ""},
    {"Eeprom", "ReadCancel", "Reading cancelled.", "", ""},
    {"Eeprom", "WrCancel", "Writing cancelled.", "", ""},
    {"Eeprom", "VerifyCancel", "Verify cancelled.", "", ""},
    {"Eeprom", "ClearCancel", "Clear cancelled.", "", ""},
    {"Eeprom", "DataKept", "The data read is kept in", "", ""},
    {"Eeprom", "WrongSize", "%d bytes, not 32768", "", ""},
    {"Eeprom", "NoLoader", "Loader file not found:", "", ""},
    {"Eeprom", "Cancelled", "Cancelled.", "", ""},
    // Eeprom: the backup before a write or clear, restoring it, comparing
    {"Eeprom", "BackupSaved", "Backup of the receiver's settings saved in", "", ""},
    {"Eeprom", "BackupFailed",
     "No backup of the receiver's settings could be made: nothing was written to the receiver.", "", ""},
    {"Eeprom", "BackupKept", "The settings the receiver had before are kept in", "", ""},
    {"Eeprom", "pRestore", "Restore backup...", "TEEForm", "pRestore"},
    {"Eeprom", "pCompare", "Compare with receiver", "TEEForm", "pCompare"},
    // ChEdit
    {"ChEdit", "grParam", "Parameters", "TEditCh", "grParam"},
    {"ChEdit", "lName", "Name", "TEditCh", "lName"},
    {"ChEdit", "lSid", "SID", "TEditCh", "lSid"},
    {"ChEdit", "lType", "Type", "TEditCh", "lType"},
    {"ChEdit", "grStat", "Status", "TEditCh", "grStat"},
    {"ChEdit", "EActive", "Active", "TEditCh", "EActive"},
    {"ChEdit", "ELock", "Locked", "TEditCh", "ELock"},
    {"ChEdit", "EPin", "PIN", "TEditCh", "EPin"},
    // Export
    {"Export", "rAll", "All", "TFExport", "rAll"},
    {"Export", "rSel", "Selected only", "TFExport", "rSel"},
    {"Export", "rNon", "None", "TFExport", "rNon"},
    {"Export", "grFmt", "TXT Format", "TFExport", "grFmt"},
    {"Export", "Number", "Number", "TFExport", "chNr"},
    // Import
    {"Import", "rNon", "None", "TFImport", "rNone"},
    {"Import", "grInfo", "Info", "TFImport", "grInfo"},
    {"Import", "rDontCh", "Don't duplicate (SID, tp)", "TFImport", "rDontCh"},
    {"Import", "rDontTp", "Don't duplicate NID-TID", "TFImport", "rDontTp"},
    {"Import", "grIns", "Insert", "TFImport", "grIns"},
    {"Import", "lBefore", "Before channel:", "TFImport", "lBefore"},
    {"Import", "lIns", "Insert before:", "TImpDVB", "lIns"},
    {"Import", "lChecked", "Checked:", "TImpDVB", "lCheck"},
    {"Import", "pTitle", "Check", "TImpDVB", "pTitle"},
    {"Import", "pAuto", "on select", "TImpDVB", "pAuto"},
    {"Import", "pSel", "all selected", "TImpDVB", "pSel"},
    {"Import", "pPackets", "all packets", "TImpDVB", "pPackets"},
    {"Import", "tooMany", "The ticked channels do not fit in the 999 slots of the list.", "", ""},
    // BaseCh
    {"BaseCh", "lFreq", "Frequency", "TBaseWindow", "lFreq"},
    {"BaseCh", "lPol", "Polarisation", "TBaseWindow", "lPol"},
    {"BaseCh", "lFec", "FEC", "TBaseWindow", "lFec"},
    {"BaseCh", "lSr", "SR", "TBaseWindow", "lSr"},
    {"BaseCh", "lLow", "LNB Low", "TBaseWindow", "lLow", "LNB low"},
    {"BaseCh", "lHigh", "LNB High", "TBaseWindow", "lHigh", "LNB high"},
    {"BaseCh", "lSubt", "Subtitles", "TBaseWindow", "lSubt"},
    {"BaseCh", "lLast", "Last seen channel", "TBaseWindow", "lLast"},
    {"BaseCh", "grAntenna", "Antenna config", "TBaseWindow", "grAnt"},
    {"BaseCh", "lShared", "Shared dish", "TBaseWindow", "chShared"},
    {"BaseCh", "lDual", "Dual oscillator", "TBaseWindow", "chDual"},
    {"BaseCh", "lPolar", "Polarisation control", "TBaseWindow", "chPolar"},
    {"BaseCh", "grGeneral", "General settings", "TBaseWindow", "grGeneral"},
    {"BaseCh", "PLock", "Front panel lock", "TBaseWindow", "chPLock"},
    {"BaseCh", "lFormat", "Screen format", "TBaseWindow", "lFormat"},
    {"BaseCh", "lPinMode", "PIN code mode", "TBaseWindow", "lPinMode"},
    {"BaseCh", "eLine", "E-line duration", "TBaseWindow", "lLine"},
    {"BaseCh", "lRemodul", "Remodulator", "TBaseWindow", "lRemod"},
    {"BaseCh", "lTime", "Time zone", "TBaseWindow", "lTime"},
    // Lyngsat: what the Lyngsat windows say
    {"Lyngsat", "EditsLost", "Records changed in Lyngsat Edit are not saved. Close the window and lose them?",
     "TFLyngsat", "EditsLost"},
    {"Lyngsat", "NoTp", "Nothing transferred. These ticked channels name no transponder in Tp.:", "TFLyngsat",
     "NoTp"},
    {"Lyngsat", "NoTpMore", "... and %1 more", "TFLyngsat", "NoTpMore"},
    {"Lyngsat", "DownloadErr", "The download library %1 ended with error %2. Nothing was loaded.",
     "TFLyngsat", "DownloadErr"},
    {"Lyngsat", "NotStored", "\"%1\" cannot be stored in the receiver's character set.", "TFLyngEdit",
     "NotStored"},
    {"Lyngsat", "MaxSat", "The list holds 16 satellites, the most it can.", "TImpLyngSel", "MaxSat"},
    {"Lyngsat", "SatRefused",
     "Nothing added: a satellite needs a name and an address longer than 3 characters.", "TImpLyngSel",
     "SatRefused"},
    // Compare: the differences window (the keys without a control are its
    // list's column heads, group heads, summary lines and switch values)
    {"Compare", "Compare", "Differences", "TCompareForm", "CompareForm"},
    {"Compare", "bClose", "Close", "TCompareForm", "bClose"},
    {"Compare", "Count", "Differences: %d", "", ""},
    {"Compare", "Equal", "The settings are equal.", "", ""},
    {"Compare", "ColNumber", "No.", "", ""},
    {"Compare", "ColName", "Name", "", ""},
    {"Compare", "ColChange", "Difference", "", ""},
    {"Compare", "ChOnlyA", "Channels only in A", "", ""},
    {"Compare", "ChOnlyB", "Channels only in B", "", ""},
    {"Compare", "ChMoved", "Moved channels", "", ""},
    {"Compare", "ChChanged", "Changed channels", "", ""},
    {"Compare", "TpOnlyA", "Transponders only in A", "", ""},
    {"Compare", "TpOnlyB", "Transponders only in B", "", ""},
    {"Compare", "TpChanged", "Changed transponders", "", ""},
    {"Compare", "Settings", "System settings", "", ""},
    {"Compare", "On", "on", "", ""},
    {"Compare", "Off", "off", "", ""},
}};

} // namespace

// The result is a view, not a copy. kKeys has static storage, so the span and the rows behind it
// stay valid for the whole run, and no caller may free or change them. Rows come in table order,
// each with its section, key, English text, window class, control and, where it is given, design
// caption. The overload below filters by section and hands out copies instead.
std::span<const LanguageKey> languageKeys()
{
    // The array converts to a span of 278 rows. That number is written out in the type of kKeys,
    // so a new row needs it raised. With more rows than the number the array does not compile;
    // with fewer it does compile and ends in value-initialised rows, which the loops in this file
    // would walk over as if they were keys.
    return kKeys;
}

// Collects the rows of one section by testing every row, so it does not need the rows of a section
// to stand together, as languageTemplate() does. Rows with and without a control are both
// returned: "Find" gives nine rows, of which NotFound has an empty window class and control. A
// caller that sets captions has to tell the two sorts apart itself.
std::vector<LanguageKey> languageKeys(std::string_view section)
{
    // Stays empty when no row has the section; an unknown name is not reported in any other way.
    std::vector<LanguageKey> out;
    // Table order is kept. For "TpGrid" the result starts with Other, followed by the columns
    // LV2.0 to LV2.7 from left to right. sameName() decides the match here and in englishText(),
    // so both accept the same spellings of a section name; a different comparison in one of them
    // could make them disagree.
    for (const LanguageKey& k : kKeys)
        if (sameName(k.section, section))
            out.push_back(k);
    // The rows were copied in one by one, so sorting or dropping items in the result leaves kKeys
    // as it is. "Global" returns ten rows, among them Locale, which has an empty English text and
    // sets no caption.
    return out;
}

// Builds the text of an English language file from the table: a header for each section, then one
// key=text line for each row. It begins with the lines "[Global]", "bCancel=Cancel" and "bOk=OK",
// each ended by CR LF. Only section, key and English text are used. The design caption does not
// appear, so the Insert row of Menu gives "Insert=Insert/Add" although the window's own caption is
// "Insert".
std::string languageTemplate()
{
    // Nothing is escaped on the way in, so each English text must stay on one line. A CR or LF
    // inside a text would end its line early and leave the rest as a line of its own. Quotation
    // marks and placeholders go out as they stand in the table, as in NotStored, which starts with
    // a quoted %1.
    std::string out;
    // The section whose header was written last. Being empty at the start does two jobs: it
    // differs from "Global", so the first row gets a header, and it shows that no blank line is
    // due yet. It only views the table's text, which outlives the call.
    std::string_view section;
    // The order of the rows is the order of the lines in the result. Moving a row within its
    // section moves its line here, while englishText() finds it as before, as long as no key
    // occurs twice in a section.
    for (const LanguageKey& k : kKeys) {
        // A header is written when the section differs from that of the previous row, not when it
        // is new. The rows of a section must therefore stand together: a Menu row added after the
        // Compare rows would open a second [Menu] block at the end. The three groups of Eeprom
        // rows follow one another and so share one header. This comparison is exact, so a section
        // spelled in two ways, even by case alone, would also be split.
        if (k.section != section) {
            // The blank line goes before each header except the first, so the text does not begin
            // with one. Where Global ends, the output runs "Locale=", an empty line, "[Dialogs]".
            if (!section.empty())
                out += "\r\n";
            // Must come before the header is appended, since that statement prints this variable.
            // Without the assignment the section would stay empty, and each row would write a
            // header of its own reading "[]".
            section = k.section;
            // append() returns the string itself, so the calls run from left to right and give
            // "[Dialogs]" and CR LF for the first Dialogs row.
            out.append("[").append(section).append("]\r\n");
        }
        // Runs for every row, including the one that has just opened a section. A row with an
        // empty English text still gets its line, so Locale becomes "Locale=". Placeholders are
        // left unfilled: LdrLen becomes "LdrLen=Loader length: %d bytes". A translation has to
        // keep them in the same order, because formatMessage() hands out its values in the order
        // in which the placeholders appear.
        out.append(k.key).append("=").append(k.english).append("\r\n");
    }
    // The text ends with "Off=off" and its CR LF. No blank line follows, because one is written
    // only ahead of a further header.
    return out;
}

// Looks up the built-in English text of one key. The section is needed as well, because keys
// repeat between sections: lFreq is "Frequency:" in ChTpWnd but "Frequency" in BaseCh. The
// returned view points into the table and stays valid for the whole run. The tables in
// messages.cpp hold their own copies of the English texts and do not ask here, so a new wording
// has to be entered in both places.
std::optional<std::string_view> englishText(std::string_view section, std::string_view key)
{
    // A linear search that compares the section first and the key only in rows of that section.
    // The first match wins, so a second row with the same section and key would never be returned
    // here, though languageKeys() and languageTemplate() would still list it.
    for (const LanguageKey& k : kKeys)
        if (sameName(k.section, section) && sameName(k.key, key))
            return k.english;
    // A missing key is kept apart from a key with an empty text. "Global" with "Locale" gives a
    // set optional that holds an empty view, while an unknown key gives nullopt, so a caller has
    // to test the optional and not the length of the text. A key that exists only in another
    // section also ends here; there is no fallback to it.
    return std::nullopt;
}

} // namespace trq::config
