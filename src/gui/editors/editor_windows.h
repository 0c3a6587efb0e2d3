// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace trq::config {
class SettingsStore;
}

namespace trq::gui {

class Dialogs;
class TBaseWindow;
class TCompareForm;
class TConfigForm;
class TEEForm;
class TEditCh;
class TFExport;
class TFImport;
class TFindForm;
class TFLyngEdit;
class TFLyngsat;
class TFNew;
class TForm1;
class TForm2;
class TImpLyngSel;
class TImpForeign;
class TTpForm;

// All windows of the program. They are created once, in a fixed order (the
// main window first), and live until the program ends.
class EditorWindows {
public:
    // `settings` holds trqedit.ini for every window (kept, not owned).
    EditorWindows(Dialogs& dialogs, config::SettingsStore& settings);
    // With a settings store of their own, read from the program's folder.
    explicit EditorWindows(Dialogs& dialogs);
    ~EditorWindows();
    EditorWindows(const EditorWindows&) = delete;
    EditorWindows& operator=(const EditorWindows&) = delete;

    // Shows the caption table's texts in every window but the main one.
    void ApplyCaptions();

private:
    EditorWindows(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own);
    std::unique_ptr<config::SettingsStore> ownSettings_;

public:
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TBaseWindow> BaseWindow;
    std::unique_ptr<TConfigForm> ConfigForm;
    std::unique_ptr<TEEForm> EEForm;
    std::unique_ptr<TEditCh> EditCh;
    std::unique_ptr<TFindForm> FindForm;
    std::unique_ptr<TFExport> FExport;
    std::unique_ptr<TFImport> FImport;
    std::unique_ptr<TImpForeign> ImpDVB;
    std::unique_ptr<TTpForm> TpForm;
    std::unique_ptr<TFLyngsat> FLyngsat;
    std::unique_ptr<TImpLyngSel> ImpLyngSel;
    std::unique_ptr<TFNew> FNew;
    std::unique_ptr<TImpForeign> ImpPion;
    std::unique_ptr<TFLyngEdit> FLyngEdit;
    std::unique_ptr<TCompareForm> CompareForm; // the differences window
};

} // namespace trq::gui
