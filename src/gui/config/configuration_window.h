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
class MainWindow;

// The Configuration window: the serial-link settings, the View in HEX
// options, the language and the general options, as the settings store
// holds them. Created once after the main window; OK asks the store to take
// the controls' values, and the controls follow every change the store
// announces. It also loads the language files into every window.
class ConfigurationWindow : public KeptDialog {
    Q_OBJECT
public:
    ConfigurationWindow(MainWindow& main, config::SettingsStore& settings, Dialogs& dialogs, QWidget* parent);
    ~ConfigurationWindow() override;

    // The captions, and an access key for each button.
    void applyCaptions() override;

    // Shows the store's option set in the controls.
    void loadConfiguration();
    // Asks the store to make the controls' values the option set (which
    // writes trqedit.ini). A Delay that is not a whole number from 0 to 999
    // is refused with a message: nothing changes and false is returned.
    bool saveConfiguration();
    // Applies the language file `name` (English for an empty or unknown
    // name) to every window and fills the message tables.
    void loadLanguage(const QString& name);

    // The language names found at creation (the items of languageCombo_).
    const std::vector<std::string>& languages() const { return languages_; }
    // The language chosen in languageCombo_.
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
    void okClicked();
    void cancelClicked();
    void tunerChanged(int index);
    void hexTransportStreamIdClicked();
    void hexNetworkIdClicked();
    void hexEcmPidClicked();
    void languageChosen();

protected:
    void reject() override;

private:
    // Read/Write options
    QGroupBox* readWriteGroup_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QComboBox* portCombo_ = nullptr;
    QLabel* baudRateLabel_ = nullptr;
    QComboBox* baudRateCombo_ = nullptr;
    QLabel* delayLabel_ = nullptr;
    QLineEdit* delayEdit_ = nullptr;
    QLabel* tunerLabel_ = nullptr;
    QComboBox* tunerCombo_ = nullptr;
    QLabel* writeMethodLabel_ = nullptr;
    QComboBox* writeMethodCombo_ = nullptr;
    // View in HEX
    QGroupBox* hexGroup_ = nullptr;
    QCheckBox* hexServiceIdBox_ = nullptr;
    QCheckBox* hexTransportStreamIdBox_ = nullptr;
    QCheckBox* hexNetworkIdBox_ = nullptr;
    QCheckBox* hexEcmPidBox_ = nullptr;
    QCheckBox* hexAudioVideoPidsBox_ = nullptr;
    // Options
    QGroupBox* optionsGroup_ = nullptr;
    QLabel* languageLabel_ = nullptr;
    QComboBox* languageCombo_ = nullptr;
    QCheckBox* saveInvalidBaseChannelBox_ = nullptr;
    QCheckBox* chooseFileToWriteBox_ = nullptr;
    QCheckBox* importWithNumbersBox_ = nullptr;
    QCheckBox* autoShowTransponderChannelsBox_ = nullptr;
    QCheckBox* showWarningsBox_ = nullptr;
    QCheckBox* backupBeforeWriteBox_ = nullptr;
    QCheckBox* verifyAfterWriteBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    void createWindow();
    void buildControls();
    void showOptions(const config::OptionSet& o);
    config::OptionSet optionsFromControls() const;
    void tickMenu(const QString& item, bool on);

    MainWindow& main_;
    config::SettingsStore& settings_;
    int settingsListener_ = 0;
    Dialogs& dialogs_;
    std::vector<std::string> languages_;
    config::LinkMessageTable linkMessages_{};
    bool tpRefresh_ = false;
    bool langChanged_ = false;
};

} // namespace trq::gui
