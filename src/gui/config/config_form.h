// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "gui/common/shell_windows.h"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trq::config {
class LanguageTexts;
class SettingsStore;
enum class SettingsPart : std::uint8_t;
} // namespace trq::config

namespace trq::gui {

class Dialogs;
class TForm1;

// The Configuration window: the serial-link settings, the View in HEX
// options, the language and the general options, as the settings store
// holds them. Created once after the main window; OK asks the store to take
// the controls' values, and the controls follow every change the store
// announces. It also loads the language files into every window.
class TConfigForm : public KeptDialog {
    Q_OBJECT
public:
    TConfigForm(TForm1& main, config::SettingsStore& settings, Dialogs& dialogs, QWidget* parent);
    ~TConfigForm() override;

    // The captions, and an access key for each button.
    void applyCaptions() override;

    // Shows the store's option set in the controls.
    void LoadConfiguration();
    // Asks the store to make the controls' values the option set (which
    // writes trqedit.ini). A Delay that is not a whole number from 0 to 999
    // is refused with a message: nothing changes and false is returned.
    bool SaveConfiguration();
    // Applies the language file `name` (English for an empty or unknown
    // name) to every window and fills the message tables.
    void LoadLanguage(const QString& name);

    // The language names found at creation (the items of cfgLanguage).
    const std::vector<std::string>& languages() const { return languages_; }
    // The language chosen in cfgLanguage.
    QString chosenLanguage() const;
    // The Read/Write Settings window's messages in the language in use.
    const config::LinkMessageTable& linkMessages() const { return linkMessages_; }
    bool transponderRefresh() const { return tpRefresh_; }
    bool languageChanged() const { return langChanged_; }

    // Choosing a language from the main window's menu: selects it, loads it
    // and saves the configuration. False when no such language is listed.
    bool chooseLanguage(const QString& name);
    // The check box mirrored by a View in HEX menu item ("mSid" ... "mAVpid").
    QCheckBox* hexBox(const QString& menuItem) const;

public slots:
    void bOkClick();
    void bCancelClick();
    void cfgTunerChange(int index);
    void cfgTidClick();
    void cfgNidClick();
    void cfgEcmPidClick();
    void cfgLanguageChange();

protected:
    void reject() override;

private:
    // Read/Write options
    QGroupBox* grRWOpts = nullptr;
    QLabel* lPort = nullptr;
    QComboBox* cfgPort = nullptr;
    QLabel* lBaud = nullptr;
    QComboBox* cfgBaud = nullptr;
    QLabel* lDelay = nullptr;
    QLineEdit* cfgDelay = nullptr;
    QLabel* lTuner = nullptr;
    QComboBox* cfgTuner = nullptr;
    QLabel* lWrite = nullptr;
    QComboBox* cfgMethod = nullptr;
    // View in HEX
    QGroupBox* grHex = nullptr;
    QCheckBox* cfgSid = nullptr;
    QCheckBox* cfgTid = nullptr;
    QCheckBox* cfgNid = nullptr;
    QCheckBox* cfgEcmPid = nullptr;
    QCheckBox* cfgAVpid = nullptr;
    // Options
    QGroupBox* grOpts = nullptr;
    QLabel* lLang = nullptr;
    QComboBox* cfgLanguage = nullptr;
    QCheckBox* chSave = nullptr;
    QCheckBox* chSelect = nullptr;
    QCheckBox* chImport = nullptr;
    QCheckBox* chAuto = nullptr;
    QCheckBox* chWarn = nullptr;
    QCheckBox* chBackup = nullptr;
    QCheckBox* chVerify = nullptr;
    QPushButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;

    void FormCreate();
    void buildControls();
    void showOptions(const config::OptionSet& o);
    config::OptionSet optionsFromControls() const;
    void tickMenu(const QString& item, bool on);

    TForm1& main_;
    config::SettingsStore& settings_;
    int settingsListener_ = 0;
    Dialogs& dialogs_;
    std::vector<std::string> languages_;
    config::LinkMessageTable linkMessages_{};
    bool tpRefresh_ = false;
    bool langChanged_ = false;
};

} // namespace trq::gui
