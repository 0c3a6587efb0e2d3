// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/config/configuration_window.h"

#include "config/language.h"
#include "config/settings_store.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/std_conversions.h"
#include "gui/main/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#ifdef TRQ_HAVE_LINK
#include "link/qt_serial_port.h"
#endif

namespace trq::gui {

namespace {

} // namespace

// The base class cannot reach this class's applyCaptions() while it is being built, so the body
// calls it itself. The controls have to exist first: applyCaptions() uses the two buttons and
// createWindow() writes into nearly every field. The main window, the store and the dialogs are
// held by reference, so all three must outlive this window.
ConfigurationWindow::ConfigurationWindow(MainWindow& main, config::SettingsStore& settings, Dialogs& dialogs,
                                         QWidget* parent)
    : KeptDialog(QStringLiteral("TConfigForm"), QStringLiteral("ConfigForm"), parent), main_(main),
      settings_(settings), dialogs_(dialogs)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    applyCaptions();
    // Ends in showOptions(), which already ticks menu items through main_.action(), so the main
    // window must be able to answer that call by now.
    createWindow();
    // A change made elsewhere (the View menu's HEX items) shows here too.
    settingsListener_ = settings_.addListener([this](config::SettingsPart part) {
        // Announcements about other parts are ignored. The options are read afresh from the store,
        // so nothing here can go stale.
        if (part == config::SettingsPart::Options) {
            showOptions(settings_.options());
        }
    });
}

ConfigurationWindow::~ConfigurationWindow()
{
    // The listener captures this. Left registered, it would write into destroyed controls at the
    // next change of the options.
    settings_.removeListener(settingsListener_);
}

void ConfigurationWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    // Runs after the base class has set the texts. In Qt an access key is part of the button's
    // text, so a caption set later would replace it.
    assignAccessKeys({okButton_, cancelButton_});
}

// Creates the controls without their values; those come later from showOptions(). The object
// names, such as cfgPort for portCombo_, differ from the member names, and a lookup by name in Qt
// sees only the object names. All signals are connected at the end, once the controls they refer
// to exist.
void ConfigurationWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    // The window follows the size its layout asks for and cannot be resized by hand, so it grows
    // when a language brings longer captions.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    readWriteGroup_ = new QGroupBox(this);
    readWriteGroup_->setObjectName(QStringLiteral("grRWOpts"));
    auto* rw = new QGridLayout(readWriteGroup_);
    portLabel_ = namedLabel(QStringLiteral("lPort"), readWriteGroup_);
    portCombo_ = namedDropDown(QStringLiteral("cfgPort"), config::kPortItems, readWriteGroup_);
    // Besides COM1..COM5: the serial devices of this machine (USB adapters),
    // and any device path typed in.
    portCombo_->setEditable(true);
    // A typed path must not become a list item, because showOptions() uses comPort as an index
    // into this list.
    portCombo_->setInsertPolicy(QComboBox::NoInsert);
#ifdef TRQ_HAVE_LINK
    // Devices are appended behind the fixed names, which keeps the indexes of those names equal to
    // comPort. With COM1 to COM5 at 0 to 4, the first device found gets index 5.
    const std::vector<std::string> comNames(config::kPortItems.begin(), config::kPortItems.end());
    for (const std::string& device : link::devicesBesides(comNames, link::detectedPorts()))
        portCombo_->addItem(fromStd(device));
#endif
    baudRateLabel_ = namedLabel(QStringLiteral("lBaud"), readWriteGroup_);
    baudRateCombo_ = namedDropDown(QStringLiteral("cfgBaud"), config::kBaudItems, readWriteGroup_);
    delayLabel_ = namedLabel(QStringLiteral("lDelay"), readWriteGroup_);
    delayEdit_ = new QLineEdit(readWriteGroup_);
    delayEdit_->setObjectName(QStringLiteral("cfgDelay"));
    // Limits only the length; letters can still be typed. The range is checked by checkOptionSet()
    // when saving.
    delayEdit_->setMaxLength(static_cast<int>(config::kDelayMaxLength));
    tunerLabel_ = namedLabel(QStringLiteral("lTuner"), readWriteGroup_);
    tunerCombo_ = namedDropDown(QStringLiteral("cfgTuner"), config::kTunerItems, readWriteGroup_);
    writeMethodLabel_ = namedLabel(QStringLiteral("lWrite"), readWriteGroup_);
    writeMethodCombo_ = namedDropDown(QStringLiteral("cfgMethod"), config::kMethodItems, readWriteGroup_);
    // The order here is the order of the rows on screen, from the top down.
    const std::pair<QLabel*, QWidget*> rows[] = {{portLabel_, portCombo_},
                                                 {baudRateLabel_, baudRateCombo_},
                                                 {delayLabel_, delayEdit_},
                                                 {tunerLabel_, tunerCombo_},
                                                 {writeMethodLabel_, writeMethodCombo_}};
    int row = 0;
    for (const auto& [l, field] : rows) {
        // The access key in a label's caption then moves the focus to its field.
        l->setBuddy(field);
        rw->addWidget(l, row, 0);
        rw->addWidget(field, row, 1);
        ++row;
    }
    layout->addWidget(readWriteGroup_);

    hexGroup_ = new QGroupBox(this);
    hexGroup_->setObjectName(QStringLiteral("grHex"));
    auto* hex = new QHBoxLayout(hexGroup_);
    hexServiceIdBox_ = namedCheckBox(QStringLiteral("cfgSid"), hexGroup_);
    hexTransportStreamIdBox_ = namedCheckBox(QStringLiteral("cfgTid"), hexGroup_);
    hexNetworkIdBox_ = namedCheckBox(QStringLiteral("cfgNid"), hexGroup_);
    hexEcmPidBox_ = namedCheckBox(QStringLiteral("cfgEcmPid"), hexGroup_);
    hexAudioVideoPidsBox_ = namedCheckBox(QStringLiteral("cfgAVpid"), hexGroup_);
    for (QCheckBox* c : {hexServiceIdBox_, hexTransportStreamIdBox_, hexNetworkIdBox_, hexEcmPidBox_,
                         hexAudioVideoPidsBox_}) {
        hex->addWidget(c);
    }
    layout->addWidget(hexGroup_);

    optionsGroup_ = new QGroupBox(this);
    optionsGroup_->setObjectName(QStringLiteral("grOpts"));
    auto* opts = new QGridLayout(optionsGroup_);
    languageLabel_ = namedLabel(QStringLiteral("lLang"), optionsGroup_);
    // Stays empty here; createWindow() adds the languages it finds.
    languageCombo_ = new QComboBox(optionsGroup_);
    languageCombo_->setObjectName(QStringLiteral("cfgLanguage"));
    languageLabel_->setBuddy(languageCombo_);
    opts->addWidget(languageLabel_, 0, 0);
    opts->addWidget(languageCombo_, 0, 1);
    saveInvalidBaseChannelBox_ = namedCheckBox(QStringLiteral("chSave"), optionsGroup_);
    chooseFileToWriteBox_ = namedCheckBox(QStringLiteral("chSelect"), optionsGroup_);
    importWithNumbersBox_ = namedCheckBox(QStringLiteral("chImport"), optionsGroup_);
    autoShowTransponderChannelsBox_ = namedCheckBox(QStringLiteral("chAuto"), optionsGroup_);
    showWarningsBox_ = namedCheckBox(QStringLiteral("chWarn"), optionsGroup_);
    backupBeforeWriteBox_ = namedCheckBox(QStringLiteral("chBackup"), optionsGroup_);
    verifyAfterWriteBox_ = namedCheckBox(QStringLiteral("chVerify"), optionsGroup_);
    // Row 0 holds the language, so the seven boxes take rows 1 to 7, each across both columns.
    row = 1;
    for (QCheckBox* c :
         {saveInvalidBaseChannelBox_, chooseFileToWriteBox_, importWithNumbersBox_,
          autoShowTransponderChannelsBox_, showWarningsBox_, backupBeforeWriteBox_, verifyAfterWriteBox_}) {
        opts->addWidget(c, row++, 0, 1, 2);
    }
    layout->addWidget(optionsGroup_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &ConfigurationWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ConfigurationWindow::cancelClicked);
    // This signal also fires when code changes the index, which is why showOptions() blocks it.
    connect(tunerCombo_, &QComboBox::currentIndexChanged, this, &ConfigurationWindow::tunerChanged);
    // Unlike toggled, clicked fires for the user's clicks and not for setChecked(), so showing the
    // stored options does not set tpRefresh_. The service ID and audio/video boxes have no
    // handler; their menu items follow when the options are saved or shown.
    connect(hexTransportStreamIdBox_, &QCheckBox::clicked, this,
            &ConfigurationWindow::hexTransportStreamIdClicked);
    connect(hexNetworkIdBox_, &QCheckBox::clicked, this, &ConfigurationWindow::hexNetworkIdClicked);
    connect(hexEcmPidBox_, &QCheckBox::clicked, this, &ConfigurationWindow::hexEcmPidClicked);
    // Fires for a choice by the user only. The setCurrentIndex() calls in showOptions() and
    // chooseLanguage() therefore leave langChanged_ alone.
    connect(languageCombo_, &QComboBox::activated, this, &ConfigurationWindow::languageChosen);
}

// The list has to be filled before loadConfiguration(), because showOptions() looks the stored
// language up in it.
void ConfigurationWindow::createWindow()
{
    languages_ = config::listLanguages();
    for (const std::string& name : languages_) {
        languageCombo_->addItem(fromStd(name));
    }
    // Qt selects the first item added to an empty list. Clearing that keeps a stored language
    // without a file from appearing as the first one listed; chosenLanguage() is then empty.
    languageCombo_->setCurrentIndex(-1);
    loadConfiguration();
    tpRefresh_ = false;
    langChanged_ = false;
}

// An item the main window does not have is skipped. setChecked() does not emit triggered, so
// handlers connected to that signal do not run.
void ConfigurationWindow::tickMenu(const QString& item, bool on)
{
    if (QAction* a = main_.action(item)) {
        a->setChecked(on);
    }
}

QString ConfigurationWindow::chosenLanguage() const
{
    return languageCombo_->currentText();
}

// Any name outside the table gives nullptr. showOptions() and saveConfiguration() use the result
// without a test, so each name in their loops must have an entry here.
QCheckBox* ConfigurationWindow::hexBox(const QString& menuItem) const
{
    const std::pair<const char*, QCheckBox*> boxes[] = {{"mSid", hexServiceIdBox_},
                                                        {"mTid", hexTransportStreamIdBox_},
                                                        {"mNid", hexNetworkIdBox_},
                                                        {"mEcmPid", hexEcmPidBox_},
                                                        {"mAVpid", hexAudioVideoPidsBox_}};
    for (const auto& [name, box] : boxes) {
        if (menuItem == QLatin1String(name)) {
            return box;
        }
    }
    return nullptr;
}

void ConfigurationWindow::showOptions(const config::OptionSet& o)
{
    // Keeps tunerChanged() from running halfway through; the write method that belongs to the
    // tuner is set explicitly below.
    const QSignalBlocker blockTuner(tunerCombo_);
    // A named device takes precedence over the COM index.
    if (!o.serialDevice.empty()) {
        const int at = portCombo_->findText(fromStd(o.serialDevice));
        // For a path that is not listed, such as /dev/ttyUSB0, at is -1: the selection is cleared
        // and the path is then put in as text. The other order could lose the text, as clearing
        // the selection also empties the edit field.
        portCombo_->setCurrentIndex(at);
        if (at < 0) {
            portCombo_->setEditText(fromStd(o.serialDevice));
        }
    } else {
        portCombo_->setCurrentIndex(o.comPort);
    }
    baudRateCombo_->setCurrentIndex(o.baudRateIndex);
    delayEdit_->setText(fromStd(o.delayText));
    tunerCombo_->setCurrentIndex(o.tunerModel);
    // A TRB2100 shows the loader method whatever the option set says, and the list is locked.
    // optionsFromControls() reads the list, so the next save stores kMethodLoader.
    if (o.tunerModel != config::kTunerTrb2100) {
        writeMethodCombo_->setCurrentIndex(o.writeMethod);
        writeMethodCombo_->setEnabled(true);
    } else {
        writeMethodCombo_->setCurrentIndex(config::kMethodLoader);
        writeMethodCombo_->setEnabled(false);
    }
    const std::pair<QCheckBox*, bool> hex[] = {{hexServiceIdBox_, o.hexServiceId},
                                               {hexTransportStreamIdBox_, o.hexTransportStreamId},
                                               {hexNetworkIdBox_, o.hexNetworkId},
                                               {hexEcmPidBox_, o.hexEcmPid},
                                               {hexAudioVideoPidsBox_, o.hexAudioVideoPids}};
    for (const auto& [box, on] : hex) {
        box->setChecked(on);
    }
    // The ticks are read back from the boxes just set, so that menu and window agree.
    for (const char* item : {"mSid", "mTid", "mNid", "mEcmPid", "mAVpid"}) {
        tickMenu(QLatin1String(item), hexBox(QLatin1String(item))->isChecked());
    }
    saveInvalidBaseChannelBox_->setChecked(o.saveInvalidBaseChannel);
    chooseFileToWriteBox_->setChecked(o.chooseFileToWrite);
    importWithNumbersBox_->setChecked(o.importWithNumbers);
    autoShowTransponderChannelsBox_->setChecked(o.autoShowTransponderChannels);
    showWarningsBox_->setChecked(o.showWarnings);
    backupBeforeWriteBox_->setChecked(o.backupBeforeWrite);
    verifyAfterWriteBox_->setChecked(o.verifyAfterWrite);
    // A language without a file leaves the choice as it is.
    const int lang = config::findLanguage(languages_, o.languageName);
    if (lang >= 0) {
        languageCombo_->setCurrentIndex(lang);
    }
}

// Starts from a default option set, not from the stored one. An option added to OptionSet must
// also be read here and shown in showOptions(), or the next save puts it back to its default. The
// delay stays text so that checkOptionSet() can judge exactly what was typed.
config::OptionSet ConfigurationWindow::optionsFromControls() const
{
    config::OptionSet o;
    // A typed path may have blanks at its ends; those inside it are kept.
    o.setPortName(portCombo_->currentText().trimmed().toStdString());
    o.baudRateIndex = baudRateCombo_->currentIndex();
    o.delayText = delayEdit_->text().toStdString();
    o.tunerModel = tunerCombo_->currentIndex();
    o.writeMethod = writeMethodCombo_->currentIndex();
    o.hexServiceId = hexServiceIdBox_->isChecked();
    o.hexTransportStreamId = hexTransportStreamIdBox_->isChecked();
    o.hexNetworkId = hexNetworkIdBox_->isChecked();
    o.hexEcmPid = hexEcmPidBox_->isChecked();
    o.hexAudioVideoPids = hexAudioVideoPidsBox_->isChecked();
    o.saveInvalidBaseChannel = saveInvalidBaseChannelBox_->isChecked();
    o.chooseFileToWrite = chooseFileToWriteBox_->isChecked();
    o.importWithNumbers = importWithNumbersBox_->isChecked();
    o.autoShowTransponderChannels = autoShowTransponderChannelsBox_->isChecked();
    o.showWarnings = showWarningsBox_->isChecked();
    o.backupBeforeWrite = backupBeforeWriteBox_->isChecked();
    o.verifyAfterWrite = verifyAfterWriteBox_->isChecked();
    o.languageName = languageCombo_->currentText().toStdString();
    return o;
}

// Overwrites whatever was changed in the controls and not saved; reject() relies on this.
void ConfigurationWindow::loadConfiguration()
{
    showOptions(settings_.options());
}

bool ConfigurationWindow::saveConfiguration()
{
    // Collected and checked before anything is touched, so a refusal leaves both the store and the
    // menu ticks as they were.
    const config::OptionSet o = optionsFromControls();
    std::string error;
    // A Delay that is not a whole number from 0 to 999 writes nothing at all;
    // the field is ready to be typed over.
    if (!config::checkOptionSet(o, &error)) {
        dialogs_.error(this, windowTitle(),
                       languageText(QStringLiteral("Config"), QStringLiteral("DelayErr"))
                           .replace(QStringLiteral("%s"), delayEdit_->text()));
        delayEdit_->setFocus(Qt::OtherFocusReason);
        delayEdit_->selectAll();
        return false;
    }
    for (const char* item : {"mSid", "mTid", "mNid", "mEcmPid", "mAVpid"}) {
        tickMenu(QLatin1String(item), hexBox(QLatin1String(item))->isChecked());
    }
    // An error from the store is shown, but the result stays true: false stands for a refused
    // option set, which keeps the window open.
    if (!settings_.setOptions(o, &error)) {
        dialogs_.error(this, windowTitle(), fromStd(error));
    }
    return true;
}

void ConfigurationWindow::loadLanguage(const QString& name)
{
    // The texts live only until this method returns, so neither the message table nor a window may
    // keep a pointer into them. The table is filled first, so code that asks for linkMessages()
    // during applyLanguage() gets the new language.
    const config::LanguageTexts texts = config::loadLanguage(name.toStdString());
    linkMessages_ = config::filledLinkMessageTable(&texts);
    main_.applyLanguage(texts);
}

bool ConfigurationWindow::chooseLanguage(const QString& name)
{
    const int at = config::findLanguage(languages_, name.toStdString());
    if (at < 0) {
        return false;
    }
    // From here on the list's own spelling of the name is used. The save that follows takes the
    // values of all controls, not just the language.
    languageCombo_->setCurrentIndex(at);
    loadLanguage(languageCombo_->currentText());
    saveConfiguration();
    return true;
}

void ConfigurationWindow::okClicked()
{
    // Clearing the flag at once means that a second OK, after a refused Delay, does not load the
    // same file again.
    if (langChanged_) {
        loadLanguage(languageCombo_->currentText());
        langChanged_ = false;
    }
    if (!saveConfiguration()) {
        return; // the window stays open
    }
    tpRefresh_ = false;
    accept();
}

void ConfigurationWindow::cancelClicked()
{
    reject();
}

// Cancel and the Escape key both arrive here. The HEX click handlers tick menu items before OK is
// pressed, so reloading the stored options restores those ticks as well as the controls.
void ConfigurationWindow::reject()
{
    loadConfiguration();
    KeptDialog::reject();
}

// Applies the rule of showOptions() to a choice made by the user. Changing from a TRB2100 to
// another tuner unlocks the list but leaves the loader method selected; a method chosen earlier
// does not come back.
void ConfigurationWindow::tunerChanged(int index)
{
    if (index != config::kTunerTrb2100) {
        writeMethodCombo_->setEnabled(true);
    } else {
        writeMethodCombo_->setCurrentIndex(config::kMethodLoader);
        writeMethodCombo_->setEnabled(false);
    }
}

// The menu item follows at once, ahead of OK. tpRefresh_ records that a click happened, so a
// second click that restores the old state leaves it set.
void ConfigurationWindow::hexTransportStreamIdClicked()
{
    tickMenu(QStringLiteral("mTid"), hexTransportStreamIdBox_->isChecked());
    tpRefresh_ = true;
}

void ConfigurationWindow::hexNetworkIdClicked()
{
    tickMenu(QStringLiteral("mNid"), hexNetworkIdBox_->isChecked());
    tpRefresh_ = true;
}

void ConfigurationWindow::hexEcmPidClicked()
{
    tickMenu(QStringLiteral("mEcmPid"), hexEcmPidBox_->isChecked());
    tpRefresh_ = true;
}

// Only notes the choice; okClicked() loads the file. The signal also comes when the same language
// is picked again.
void ConfigurationWindow::languageChosen()
{
    langChanged_ = true;
}

} // namespace trq::gui
