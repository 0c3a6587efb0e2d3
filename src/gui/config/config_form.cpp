// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/config/config_form.h"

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

// Edits the program's options in a dialog whose controls mirror the settings store. showOptions()
// fills the controls from an option set and optionsFromControls() reads them back; a listener
// repeats the first step when the options change elsewhere. OK loads a newly chosen language, then
// checks and stores the options, while cancelling puts the stored ones back. The state of the HEX
// boxes is carried over to the main window's menu items. The controls must be built before the
// captions, FormCreate() and the listener use them.
TConfigForm::TConfigForm(TForm1& main, config::SettingsStore& settings, Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TConfigForm"), QStringLiteral("ConfigForm"), parent), main_(main),
      settings_(settings), dialogs_(dialogs)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    applyCaptions();
    FormCreate();
    // A change made elsewhere (the View menu's HEX items) shows here too.
    settingsListener_ = settings_.addListener([this](config::SettingsPart part) {
        if (part == config::SettingsPart::Options) {
            showOptions(settings_.options());
        }
    });
}

TConfigForm::~TConfigForm()
{
    // The listener holds a pointer to this window and must not outlive it. The settings store is
    // held by reference and therefore has to exist until this point.
    settings_.removeListener(settingsListener_);
}

void TConfigForm::applyCaptions()
{
    KeptDialog::applyCaptions();
    // Runs after the base class has set the captions, so that the keys are chosen for the texts
    // now on the buttons.
    assignAccessKeys({bOk, bCancel});
}

void TConfigForm::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Ties the window to the size its contents ask for: it grows with longer captions in another
    // language, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    grRWOpts = new QGroupBox(this);
    grRWOpts->setObjectName(QStringLiteral("grRWOpts"));
    auto* rw = new QGridLayout(grRWOpts);
    lPort = namedLabel(QStringLiteral("lPort"), grRWOpts);
    cfgPort = namedDropDown(QStringLiteral("cfgPort"), config::kPortItems, grRWOpts);
    // Besides COM1..COM5: the serial devices of this machine (USB adapters),
    // and any device path typed in.
    cfgPort->setEditable(true);
    // A device path that is typed and confirmed with Enter stays in the edit field but is not
    // added to the list.
    cfgPort->setInsertPolicy(QComboBox::NoInsert);
#ifdef TRQ_HAVE_LINK
    const std::vector<std::string> comNames(config::kPortItems.begin(), config::kPortItems.end());
    for (const std::string& device : link::devicesBesides(comNames, link::detectedPorts()))
        cfgPort->addItem(fromStd(device));
#endif
    lBaud = namedLabel(QStringLiteral("lBaud"), grRWOpts);
    cfgBaud = namedDropDown(QStringLiteral("cfgBaud"), config::kBaudItems, grRWOpts);
    lDelay = namedLabel(QStringLiteral("lDelay"), grRWOpts);
    cfgDelay = new QLineEdit(grRWOpts);
    cfgDelay->setObjectName(QStringLiteral("cfgDelay"));
    // Limits just the number of characters; whether they form a permitted number is checked in
    // SaveConfiguration().
    cfgDelay->setMaxLength(static_cast<int>(config::kDelayMaxLength));
    lTuner = namedLabel(QStringLiteral("lTuner"), grRWOpts);
    cfgTuner = namedDropDown(QStringLiteral("cfgTuner"), config::kTunerItems, grRWOpts);
    lWrite = namedLabel(QStringLiteral("lWrite"), grRWOpts);
    cfgMethod = namedDropDown(QStringLiteral("cfgMethod"), config::kMethodItems, grRWOpts);
    const std::pair<QLabel*, QWidget*> rows[] = {
        {lPort, cfgPort}, {lBaud, cfgBaud}, {lDelay, cfgDelay}, {lTuner, cfgTuner}, {lWrite, cfgMethod}};
    int row = 0;
    for (const auto& [l, field] : rows) {
        // The buddy lets the access key in the label's text move the focus to the field beside it.
        l->setBuddy(field);
        rw->addWidget(l, row, 0);
        rw->addWidget(field, row, 1);
        ++row;
    }
    layout->addWidget(grRWOpts);

    grHex = new QGroupBox(this);
    grHex->setObjectName(QStringLiteral("grHex"));
    auto* hex = new QHBoxLayout(grHex);
    cfgSid = namedCheckBox(QStringLiteral("cfgSid"), grHex);
    cfgTid = namedCheckBox(QStringLiteral("cfgTid"), grHex);
    cfgNid = namedCheckBox(QStringLiteral("cfgNid"), grHex);
    cfgEcmPid = namedCheckBox(QStringLiteral("cfgEcmPid"), grHex);
    cfgAVpid = namedCheckBox(QStringLiteral("cfgAVpid"), grHex);
    for (QCheckBox* c : {cfgSid, cfgTid, cfgNid, cfgEcmPid, cfgAVpid}) {
        hex->addWidget(c);
    }
    layout->addWidget(grHex);

    grOpts = new QGroupBox(this);
    grOpts->setObjectName(QStringLiteral("grOpts"));
    auto* opts = new QGridLayout(grOpts);
    lLang = namedLabel(QStringLiteral("lLang"), grOpts);
    cfgLanguage = new QComboBox(grOpts);
    cfgLanguage->setObjectName(QStringLiteral("cfgLanguage"));
    lLang->setBuddy(cfgLanguage);
    opts->addWidget(lLang, 0, 0);
    opts->addWidget(cfgLanguage, 0, 1);
    chSave = namedCheckBox(QStringLiteral("chSave"), grOpts);
    chSelect = namedCheckBox(QStringLiteral("chSelect"), grOpts);
    chImport = namedCheckBox(QStringLiteral("chImport"), grOpts);
    chAuto = namedCheckBox(QStringLiteral("chAuto"), grOpts);
    chWarn = namedCheckBox(QStringLiteral("chWarn"), grOpts);
    chBackup = namedCheckBox(QStringLiteral("chBackup"), grOpts);
    chVerify = namedCheckBox(QStringLiteral("chVerify"), grOpts);
    // Row 0 holds the language, so the seven boxes take rows 1 to 7, each across both columns.
    row = 1;
    for (QCheckBox* c : {chSave, chSelect, chImport, chAuto, chWarn, chBackup, chVerify}) {
        opts->addWidget(c, row++, 0, 1, 2);
    }
    layout->addWidget(grOpts);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bOk = new QPushButton(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);

    connect(bOk, &QPushButton::clicked, this, &TConfigForm::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TConfigForm::bCancelClick);
    // currentIndexChanged is also emitted when code sets the index, which is why showOptions()
    // blocks this box's signals. The clicked and activated signals below come from the user alone,
    // so filling the controls sets neither tpRefresh_ nor langChanged_.
    connect(cfgTuner, &QComboBox::currentIndexChanged, this, &TConfigForm::cfgTunerChange);
    connect(cfgTid, &QCheckBox::clicked, this, &TConfigForm::cfgTidClick);
    connect(cfgNid, &QCheckBox::clicked, this, &TConfigForm::cfgNidClick);
    connect(cfgEcmPid, &QCheckBox::clicked, this, &TConfigForm::cfgEcmPidClick);
    connect(cfgLanguage, &QComboBox::activated, this, &TConfigForm::cfgLanguageChange);
}

void TConfigForm::FormCreate()
{
    // The box gets its entries in the order of languages_, because an index from findLanguage() is
    // used directly as an index of the box. Sorting one of them alone would select the wrong
    // language.
    languages_ = config::listLanguages();
    for (const std::string& name : languages_) {
        cfgLanguage->addItem(fromStd(name));
    }
    // Adding the first entry to an empty box selects it. Taking that back leaves the choice empty
    // if the stored language is not in the list.
    cfgLanguage->setCurrentIndex(-1);
    LoadConfiguration();
    // Both flags are cleared after loading, so the window starts without pending changes.
    tpRefresh_ = false;
    langChanged_ = false;
}

void TConfigForm::tickMenu(const QString& item, bool on)
{
    if (QAction* a = main_.action(item)) {
        a->setChecked(on);
    }
}

QString TConfigForm::chosenLanguage() const
{
    return cfgLanguage->currentText();
}

QCheckBox* TConfigForm::hexBox(const QString& menuItem) const
{
    // Pairs the menu items' names with their boxes; another name gives null. showOptions() and
    // SaveConfiguration() use the result without a test, so a name in their lists must also stand
    // here.
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"mSid", cfgSid}, {"mTid", cfgTid}, {"mNid", cfgNid}, {"mEcmPid", cfgEcmPid}, {"mAVpid", cfgAVpid}};
    for (const auto& [name, box] : boxes) {
        if (menuItem == QLatin1String(name)) {
            return box;
        }
    }
    return nullptr;
}

void TConfigForm::showOptions(const config::OptionSet& o)
{
    // Without the blocker, setting the tuner would run cfgTunerChange(), which can alter the write
    // method while the controls are still being filled.
    const QSignalBlocker blockTuner(cfgTuner);
    if (!o.serialDevice.empty()) {
        // A device such as /dev/ttyUSB0 may be absent from the list, for instance when the adapter
        // is not plugged in. findText() then gives -1, which clears the selection and the edit
        // field, so the path has to be put in afterwards.
        const int at = cfgPort->findText(fromStd(o.serialDevice));
        cfgPort->setCurrentIndex(at);
        if (at < 0) {
            cfgPort->setEditText(fromStd(o.serialDevice));
        }
    } else {
        cfgPort->setCurrentIndex(o.comPort);
    }
    cfgBaud->setCurrentIndex(o.baudRateIndex);
    cfgDelay->setText(fromStd(o.delayText));
    cfgTuner->setCurrentIndex(o.tunerModel);
    // The same rule as in cfgTunerChange(): a TRB2100 is written with the loader method alone, so
    // the stored method is not shown and the box is locked.
    if (o.tunerModel != config::kTunerTrb2100) {
        cfgMethod->setCurrentIndex(o.writeMethod);
        cfgMethod->setEnabled(true);
    } else {
        cfgMethod->setCurrentIndex(config::kMethodLoader);
        cfgMethod->setEnabled(false);
    }
    const std::pair<QCheckBox*, bool> hex[] = {{cfgSid, o.hexServiceId},
                                               {cfgTid, o.hexTransportStreamId},
                                               {cfgNid, o.hexNetworkId},
                                               {cfgEcmPid, o.hexEcmPid},
                                               {cfgAVpid, o.hexAudioVideoPids}};
    for (const auto& [box, on] : hex) {
        box->setChecked(on);
    }
    // The menu items take their state from the boxes, so this has to follow the loop that sets
    // them.
    for (const char* item : {"mSid", "mTid", "mNid", "mEcmPid", "mAVpid"}) {
        tickMenu(QLatin1String(item), hexBox(QLatin1String(item))->isChecked());
    }
    chSave->setChecked(o.saveInvalidBaseChannel);
    chSelect->setChecked(o.chooseFileToWrite);
    chImport->setChecked(o.importWithNumbers);
    chAuto->setChecked(o.autoShowTransponderChannels);
    chWarn->setChecked(o.showWarnings);
    chBackup->setChecked(o.backupBeforeWrite);
    chVerify->setChecked(o.verifyAfterWrite);
    // A language without a file leaves the choice as it is.
    const int lang = config::findLanguage(languages_, o.languageName);
    if (lang >= 0) {
        cfgLanguage->setCurrentIndex(lang);
    }
}

config::OptionSet TConfigForm::optionsFromControls() const
{
    config::OptionSet o;
    // Blanks around a typed path are dropped, as they would otherwise become part of the port's
    // name.
    o.setPortName(cfgPort->currentText().trimmed().toStdString());
    o.baudRateIndex = cfgBaud->currentIndex();
    o.delayText = cfgDelay->text().toStdString();
    o.tunerModel = cfgTuner->currentIndex();
    o.writeMethod = cfgMethod->currentIndex();
    o.hexServiceId = cfgSid->isChecked();
    o.hexTransportStreamId = cfgTid->isChecked();
    o.hexNetworkId = cfgNid->isChecked();
    o.hexEcmPid = cfgEcmPid->isChecked();
    o.hexAudioVideoPids = cfgAVpid->isChecked();
    o.saveInvalidBaseChannel = chSave->isChecked();
    o.chooseFileToWrite = chSelect->isChecked();
    o.importWithNumbers = chImport->isChecked();
    o.autoShowTransponderChannels = chAuto->isChecked();
    o.showWarnings = chWarn->isChecked();
    o.backupBeforeWrite = chBackup->isChecked();
    o.verifyAfterWrite = chVerify->isChecked();
    o.languageName = cfgLanguage->currentText().toStdString();
    return o;
}

void TConfigForm::LoadConfiguration()
{
    showOptions(settings_.options());
}

bool TConfigForm::SaveConfiguration()
{
    // The values are read in one piece before anything is stored, because a change of the options
    // comes back through the listener to showOptions(), which sets the controls again.
    const config::OptionSet o = optionsFromControls();
    std::string error;
    // A Delay that is not a whole number from 0 to 999 writes nothing at all;
    // the field is ready to be typed over.
    if (!config::checkOptionSet(o, &error)) {
        // The message quotes the refused text, such as "12x", in place of its %s.
        dialogs_.error(this, windowTitle(),
                       languageText(QStringLiteral("Config"), QStringLiteral("DelayErr"))
                           .replace(QStringLiteral("%s"), cfgDelay->text()));
        cfgDelay->setFocus(Qt::OtherFocusReason);
        cfgDelay->selectAll();
        return false;
    }
    // The SID and A/V PID boxes have no click handler in this window, so their menu items follow
    // here at the latest.
    for (const char* item : {"mSid", "mTid", "mNid", "mEcmPid", "mAVpid"}) {
        tickMenu(QLatin1String(item), hexBox(QLatin1String(item))->isChecked());
    }
    // A failed store is reported, but the result is still true; false is kept for a refused Delay,
    // where the user has something to correct.
    if (!settings_.setOptions(o, &error)) {
        dialogs_.error(this, windowTitle(), fromStd(error));
    }
    return true;
}

void TConfigForm::LoadLanguage(const QString& name)
{
    const config::LanguageTexts texts = config::loadLanguage(name.toStdString());
    // The link's messages and the window texts are taken from the same loaded language, so the two
    // change together.
    linkMessages_ = config::filledLinkMessageTable(&texts);
    main_.ApplyLanguage(texts);
}

bool TConfigForm::chooseLanguage(const QString& name)
{
    const int at = config::findLanguage(languages_, name.toStdString());
    if (at < 0) {
        return false;
    }
    // Setting the index from code does not emit activated, so langChanged_ stays as it is and the
    // language is loaded directly. An unknown name has returned above with nothing changed.
    cfgLanguage->setCurrentIndex(at);
    LoadLanguage(cfgLanguage->currentText());
    // Stores the state of all the controls, not the language alone.
    SaveConfiguration();
    return true;
}

void TConfigForm::bOkClick()
{
    // The language is loaded before the options are checked, so it stays in force even if a
    // refused Delay keeps the window open. Clearing the flag spares a second loading at the next
    // OK.
    if (langChanged_) {
        LoadLanguage(cfgLanguage->currentText());
        langChanged_ = false;
    }
    if (!SaveConfiguration()) {
        return; // the window stays open
    }
    tpRefresh_ = false;
    accept();
}

void TConfigForm::bCancelClick()
{
    reject();
}

void TConfigForm::reject()
{
    // Cancel, Esc and the title bar's close button all arrive here. The window is kept and shown
    // again later, so discarded entries must be replaced by the stored options now; this also
    // resets the menu ticks that clicks on the HEX boxes have changed.
    LoadConfiguration();
    KeptDialog::reject();
}

void TConfigForm::cfgTunerChange(int index)
{
    // Leaving the TRB2100 unlocks the method box but does not bring back an earlier choice: it
    // stays on the loader until the user picks another.
    if (index != config::kTunerTrb2100) {
        cfgMethod->setEnabled(true);
    } else {
        cfgMethod->setCurrentIndex(config::kMethodLoader);
        cfgMethod->setEnabled(false);
    }
}

void TConfigForm::cfgTidClick()
{
    // The menu item follows the click at once, without waiting for OK; cancelling restores it
    // through showOptions().
    tickMenu(QStringLiteral("mTid"), cfgTid->isChecked());
    tpRefresh_ = true;
}

void TConfigForm::cfgNidClick()
{
    tickMenu(QStringLiteral("mNid"), cfgNid->isChecked());
    tpRefresh_ = true;
}

void TConfigForm::cfgEcmPidClick()
{
    tickMenu(QStringLiteral("mEcmPid"), cfgEcmPid->isChecked());
    tpRefresh_ = true;
}

void TConfigForm::cfgLanguageChange()
{
    // Just remembers the choice; the texts change when OK is pressed.
    langChanged_ = true;
}

} // namespace trq::gui
