// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/base_window.h"

#include "document/settings_commands.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

// The remodulator shows its values as "C33" and "567 MHz" and only changes
// by its arrows.
class ArrowSpinBox : public QSpinBox {
public:
    // Only the inner line edit is read-only. Making the spin box itself read-only would stop its
    // arrows too. lineEdit() is protected in Qt, hence the subclass.
    explicit ArrowSpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

// The prefix and suffix are display only: a box showing C33 still has the value 33. The range has
// to be set before any value, since Qt forces values into the range in force at the time. The
// parent owns the box.
QSpinBox* upDown(const QString& name, int min, int max, const QString& prefix, const QString& suffix,
                 QWidget* parent)
{
    auto* s = new ArrowSpinBox(parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setPrefix(prefix);
    s->setSuffix(suffix);
    s->setKeyboardTracking(false);
    return s;
}

// A language list: each item carries its code's bytes, so that a code
// comes back exactly as it was stored (the shown text may not convert back).
QComboBox* languageList(const QString& name, const std::vector<std::string>& codes, QWidget* parent)
{
    auto* box = namedDropDown(name, codes, parent);
    // Relies on the list having its items in the order of the codes, one for each.
    for (int i = 0; i < box->count(); ++i) {
        box->setItemData(i, QByteArray::fromStdString(codes[static_cast<std::size_t>(i)]));
    }
    return box;
}

// Selects the language code, adding it to the list first when the list
// does not hold it yet (an image may name languages the receiver's lists lack).
void selectLanguage(QComboBox* box, const std::string& code)
{
    const QByteArray bytes = QByteArray::fromStdString(code);
    int item = box->findData(bytes);
    if (item < 0) {
        box->addItem(fromReceiverText(code), bytes);
        item = box->count() - 1;
    }
    box->setCurrentIndex(item);
}

// The counterpart of selectLanguage(). With nothing selected there is no item data, and the result
// is an empty string.
std::string selectedLanguage(const QComboBox* box)
{
    return box->currentData().toByteArray().toStdString();
}

// The drop-down lists show the values in the order of their enumerations.
template <typename Value> void selectValue(QComboBox* box, std::optional<Value> value)
{
    // The value itself is the index, so an enumeration used here must count from 0 without gaps,
    // and its list must keep the same order. Without a value the box shows no selection.
    box->setCurrentIndex(value ? static_cast<int>(*value) : -1);
}

// The reverse of selectValue(): no selection becomes no value, so a setting that was unset when
// shown is still unset when read back.
template <typename Value> std::optional<Value> selectedValue(const QComboBox* box)
{
    const int item = box->currentIndex();
    return item < 0 ? std::nullopt : std::optional(static_cast<Value>(item));
}

} // namespace

// A tool window that is not modal, so the main window stays usable beside it. The groups and
// buttons are created before the event filter is installed, because the filter reaches only
// widgets that exist by then. No document is known yet, so the fields start with the values of a
// default SystemSettings.
BaseChannelWindow::BaseChannelWindow(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TBaseWindow"), QStringLiteral("BaseWindow"), parent, Qt::Tool)
{
    setModal(false);

    QGroupBox* baseChannelGroup = namedGroup(QStringLiteral("grBase"), this);
    frequencyEdit_ = namedEdit(QStringLiteral("Edit1"), baseChannelGroup);
    polarisationCombo_ = namedDropDown(QStringLiteral("ComboBox1"), kPolarisationItems, baseChannelGroup);
    fecCombo_ = namedDropDown(QStringLiteral("ComboBox2"), kBaseFecItems, baseChannelGroup);
    symbolRateCombo_ = namedDropDown(QStringLiteral("ComboBox3"), kSymbolRateItems, baseChannelGroup);
    // The list only offers common values; any other rate can be typed, so the field is read and
    // written as text and not by index.
    symbolRateCombo_->setEditable(true);
    auto* baseForm = new QFormLayout(baseChannelGroup);
    baseForm->addRow(namedLabel(QStringLiteral("lFreq"), baseChannelGroup), frequencyEdit_);
    baseForm->addRow(namedLabel(QStringLiteral("lPol"), baseChannelGroup), polarisationCombo_);
    baseForm->addRow(namedLabel(QStringLiteral("lFec"), baseChannelGroup), fecCombo_);
    baseForm->addRow(namedLabel(QStringLiteral("lSr"), baseChannelGroup), symbolRateCombo_);

    QGroupBox* antennaGroup = namedGroup(QStringLiteral("grAnt"), this);
    sharedDishBox_ = namedCheckBox(QStringLiteral("chShared"), antennaGroup);
    polarisationControlBox_ = namedCheckBox(QStringLiteral("chPolar"), antennaGroup);
    dualOscillatorBox_ = namedCheckBox(QStringLiteral("chDual"), antennaGroup);
    lnbLowEdit_ = namedEdit(QStringLiteral("Edit2"), antennaGroup);
    lnbHighEdit_ = namedEdit(QStringLiteral("Edit3"), antennaGroup);
    auto* antForm = new QFormLayout(antennaGroup);
    antForm->addRow(sharedDishBox_);
    antForm->addRow(polarisationControlBox_);
    antForm->addRow(dualOscillatorBox_);
    antForm->addRow(namedLabel(QStringLiteral("lLow"), antennaGroup), lnbLowEdit_);
    antForm->addRow(namedLabel(QStringLiteral("lHigh"), antennaGroup), lnbHighEdit_);

    QGroupBox* languageGroup = namedGroup(QStringLiteral("grLang"), this);
    menuLanguageCombo_ = languageList(QStringLiteral("cMenu"), kLanguageItems, languageGroup);
    audioLanguageCombo_ = languageList(QStringLiteral("cAudio"), kLanguageItems, languageGroup);
    teletextLanguageCombo_ = languageList(QStringLiteral("cTxt"), kLanguageItems, languageGroup);
    subtitleLanguageCombo_ = languageList(QStringLiteral("cSubtitle"), kSubtitleItems, languageGroup);
    auto* langForm = new QFormLayout(languageGroup);
    langForm->addRow(namedLabel(QStringLiteral("lMenu"), languageGroup), menuLanguageCombo_);
    langForm->addRow(namedLabel(QStringLiteral("lAudio"), languageGroup), audioLanguageCombo_);
    langForm->addRow(namedLabel(QStringLiteral("lTxt"), languageGroup), teletextLanguageCombo_);
    langForm->addRow(namedLabel(QStringLiteral("lSubt"), languageGroup), subtitleLanguageCombo_);

    QGroupBox* generalGroup = namedGroup(QStringLiteral("grGeneral"), this);
    frontPanelLockBox_ = namedCheckBox(QStringLiteral("chPLock"), generalGroup);
    pinModeCombo_ = namedDropDown(QStringLiteral("cPinMode"), kPinModeItems, generalGroup);
    screenFormatCombo_ = namedDropDown(QStringLiteral("cFormat"), kScreenFormatItems, generalGroup);
    eLineCombo_ = namedDropDown(QStringLiteral("cLine"), kELineItems, generalGroup);
    lastChannelEdit_ = namedEdit(QStringLiteral("Edit4"), generalGroup, 3);
    timeZoneCombo_ = namedDropDown(QStringLiteral("cTime"), timeZoneItems(), generalGroup);
    // The channel and the frequency describe one setting in two ways. Each box updates the other
    // through the handlers connected below.
    remodulatorChannelSpin_ = upDown(QStringLiteral("udCh"), kRemodChannelMin, kRemodChannelMax,
                                     QStringLiteral("C"), QString(), generalGroup);
    remodulatorFrequencySpin_ = upDown(QStringLiteral("udFreq"), kRemodFrequencyMin, kRemodFrequencyMax,
                                       QString(), QStringLiteral(" MHz"), generalGroup);
    auto* remod = new QHBoxLayout;
    remod->addWidget(remodulatorChannelSpin_);
    remod->addWidget(remodulatorFrequencySpin_);
    auto* genForm = new QFormLayout(generalGroup);
    genForm->addRow(frontPanelLockBox_);
    genForm->addRow(namedLabel(QStringLiteral("lPinMode"), generalGroup), pinModeCombo_);
    genForm->addRow(namedLabel(QStringLiteral("lFormat"), generalGroup), screenFormatCombo_);
    genForm->addRow(namedLabel(QStringLiteral("lLine"), generalGroup), eLineCombo_);
    genForm->addRow(namedLabel(QStringLiteral("lLast"), generalGroup), lastChannelEdit_);
    genForm->addRow(namedLabel(QStringLiteral("lTime"), generalGroup), timeZoneCombo_);
    genForm->addRow(namedLabel(QStringLiteral("lRemod"), generalGroup), remod);

    // Enter anywhere is OK.
    createButtons(false);
    okButton_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(baseChannelGroup, 0, 0);
    grid->addWidget(antennaGroup, 0, 1);
    grid->addWidget(languageGroup, 1, 0);
    grid->addWidget(generalGroup, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A tool window passes the keys its fields do not take as key presses
    // on to its owner's shortcuts: Enter would edit a channel of the main
    // window and Delete delete the selected ones. Every key typed here stays
    // here, as in any dialog.
    for (QWidget* w : findChildren<QWidget*>()) {
        // findChildren() also returns nested widgets, such as the line edits inside the spin
        // boxes. A widget created after this loop would need the filter installed separately.
        w->installEventFilter(this);
    }

    connect(remodulatorChannelSpin_, &QSpinBox::valueChanged, this,
            &BaseChannelWindow::remodulatorChannelChanged);
    connect(remodulatorFrequencySpin_, &QSpinBox::valueChanged, this,
            &BaseChannelWindow::remodulatorFrequencyChanged);

    applyCaptions();
    showSettings(SystemSettings());
}

// The document is not owned. Before it is destroyed, this must be called with another one or with
// null. Null leaves the fields as they are, and applyFields() then refuses to store them.
void BaseChannelWindow::setDocument(Document* document)
{
    document_ = document;
    loadFields();
}

// Overwrites any input that has not been applied.
void BaseChannelWindow::loadFields()
{
    if (document_ != nullptr) {
        showSettings(document_->settings());
    }
}

// Fills the fields for both the defaults and a document. Each field set here has its counterpart
// in fieldValues(); the two must change together, or a value would be altered just by opening the
// window and pressing OK.
void BaseChannelWindow::showSettings(const SystemSettings& s)
{
    frequencyEdit_->setText(QString::fromStdString(s.baseFrequency));
    selectValue(polarisationCombo_, s.basePolarisation);
    selectValue(fecCombo_, s.baseFec);
    symbolRateCombo_->setCurrentText(QString::fromStdString(s.baseSymbolRate));
    sharedDishBox_->setChecked(s.sharedDish);
    polarisationControlBox_->setChecked(s.polarisationControl);
    dualOscillatorBox_->setChecked(s.dualOscillator);
    lnbLowEdit_->setText(QString::fromStdString(s.lnbLow));
    lnbHighEdit_->setText(QString::fromStdString(s.lnbHigh));
    selectLanguage(menuLanguageCombo_, s.menuLanguage);
    selectLanguage(audioLanguageCombo_, s.audioLanguage);
    selectLanguage(teletextLanguageCombo_, s.teletextLanguage);
    selectLanguage(subtitleLanguageCombo_, s.subtitleLanguage);
    frontPanelLockBox_->setChecked(s.frontPanelLock);
    // This setting always has a value; it is wrapped only to fit selectValue().
    selectValue(pinModeCombo_, std::optional(s.pinMode));
    selectValue(screenFormatCombo_, std::optional(s.screenFormat));
    // The index counts steps of kELineStepSeconds. fieldValues() multiplies it back, so item 3
    // stands for 3 * kELineStepSeconds.
    eLineCombo_->setCurrentIndex(eLineByte(s.eLineSeconds) / kELineStepSeconds);
    lastChannelEdit_->setText(QString::fromStdString(s.lastChannel));
    // The hours are the index itself: item 0 is 0 hours.
    timeZoneCombo_->setCurrentIndex(s.timeZoneHours);
    // Both boxes must be silent while they are set. Otherwise each would recompute the other, and
    // a stored channel and frequency that do not match the conversion would be changed merely by
    // being shown.
    const QSignalBlocker b1(remodulatorChannelSpin_);
    const QSignalBlocker b2(remodulatorFrequencySpin_);
    remodulatorChannelSpin_->setValue(s.remodulatorChannel);
    remodulatorFrequencySpin_->setValue(s.remodulatorFrequency);
}

SystemSettings BaseChannelWindow::fieldValues() const
{
    // Starts from a copy of the document's settings, so that settings without a field in this
    // window keep their values. The document itself is changed only in applyFields().
    SystemSettings s = document_ != nullptr ? document_->settings() : SystemSettings();
    s.baseFrequency = frequencyEdit_->text().toStdString();
    s.basePolarisation = selectedValue<Polarisation>(polarisationCombo_);
    s.baseFec = selectedValue<CodeRate>(fecCombo_);
    s.baseSymbolRate = symbolRateCombo_->currentText().toStdString();
    s.sharedDish = sharedDishBox_->isChecked();
    s.polarisationControl = polarisationControlBox_->isChecked();
    s.dualOscillator = dualOscillatorBox_->isChecked();
    s.lnbLow = lnbLowEdit_->text().toStdString();
    s.lnbHigh = lnbHighEdit_->text().toStdString();
    s.menuLanguage = selectedLanguage(menuLanguageCombo_);
    s.audioLanguage = selectedLanguage(audioLanguageCombo_);
    s.teletextLanguage = selectedLanguage(teletextLanguageCombo_);
    s.subtitleLanguage = selectedLanguage(subtitleLanguageCombo_);
    s.frontPanelLock = frontPanelLockBox_->isChecked();
    // The list may have no selection, but this setting has no empty state, so a fixed value stands
    // in; the same holds for the screen format.
    s.pinMode = selectedValue<PinMode>(pinModeCombo_).value_or(PinMode::Never);
    s.screenFormat = selectedValue<ScreenFormat>(screenFormatCombo_).value_or(ScreenFormat::Wide);
    // No selection gives 5 seconds, since an index of -1 would otherwise give a negative time.
    s.eLineSeconds = eLineCombo_->currentIndex() < 0 ? 5 : eLineCombo_->currentIndex() * kELineStepSeconds;
    s.lastChannel = lastChannelEdit_->text().toStdString();
    s.timeZoneHours = timeZoneCombo_->currentIndex();
    s.remodulatorChannel = remodulatorChannelSpin_->value();
    s.remodulatorFrequency = remodulatorFrequencySpin_->value();
    return s;
}

// True means the document took the values. The texts are not checked while they are collected;
// applySystemSettings() judges them, and its message is shown to the user. On false, okClicked()
// leaves the window open with the input intact.
bool BaseChannelWindow::applyFields()
{
    if (document_ == nullptr) {
        return false;
    }
    if (const auto error = applySystemSettings(*document_, fieldValues())) {
        dialogs_.error(this, QStringLiteral("Error"), QString::fromStdString(error->message));
        return false;
    }
    return true;
}

void BaseChannelWindow::showEvent(QShowEvent* event)
{
    // Every showing starts from the document's values.
    loadFields();
    // Only the first showing places the window; later ones leave it where the user moved it.
    if (!placed_) {
        placed_ = true;
        // The size has to be settled before the centre is worked out from it.
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            // The available area leaves out task bars and the like. With 1920 x 1040 from the
            // origin and a frame of 600 x 400, the centre is 959, 519 and the window goes to 660,
            // 320.
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    EditorDialog::showEvent(event);
}

// Qt first offers a key to the focused widget as a ShortcutOverride. Accepting that makes the key
// arrive as an ordinary key press and keeps shortcuts from firing. The event type is tested first,
// because only then is the cast to QKeyEvent valid.
bool BaseChannelWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Alt keys stay shortcuts: the access keys of this window's captions.
    if (event->type() == QEvent::ShortcutOverride &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
        event->accept(); // a key press for the focused field, not a shortcut
    }
    // The event still goes on to the field. Returning true here would swallow it.
    return EditorDialog::eventFilter(watched, event);
}

void BaseChannelWindow::okClicked()
{
    if (!applyFields()) {
        return;
    }
    // The values can also be applied while the window is not showing; then there is nothing to
    // hide.
    if (isVisible()) {
        hide();
    }
}

// Nothing has to be restored, as showEvent() reloads the fields from the document the next time.
void BaseChannelWindow::cancelClicked()
{
    hide();
}

// Without the blocker the new frequency would call remodulatorFrequencyChanged(), which would set
// the channel again in turn.
void BaseChannelWindow::remodulatorChannelChanged()
{
    const QSignalBlocker block(remodulatorFrequencySpin_);
    remodulatorFrequencySpin_->setValue(remodFrequencyForChannel(remodulatorChannelSpin_->value()));
}

// The blocker protects the frequency just chosen. When a step of 1 MHz leads to another channel,
// remodulatorChannelChanged() would otherwise replace it with the frequency computed for that
// channel.
void BaseChannelWindow::remodulatorFrequencyChanged()
{
    const QSignalBlocker block(remodulatorChannelSpin_);
    remodulatorChannelSpin_->setValue(remodChannelForFrequency(remodulatorFrequencySpin_->value()));
}

} // namespace trq::gui
