// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/lyngsat_record_window.h"

#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/lyngsat/receiver_text_validator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace trq::gui {
namespace {

// Edits one channel record and one transponder record of a Lyngsat database in a modal form.
// prepareToShow puts a LyngsatRecordEditor on the caller's entries, and the two panels are filled
// from that editor's form. Choosing another transponder number or channel name moves the editor to
// it and refills just the panel concerned. Apply goes the other way: the controls are copied into
// the form, the editor applies it, and a signal tells the listeners. The editor exists from
// prepareToShow until the window hides, so the slots do nothing outside that time.
constexpr int kChoiceRows = 16;

QString shown(const std::string& text)
{
    return fromReceiverText(text);
}

// Chooses `text` in a drop-down list, or nothing when it is not there.
void choose(QComboBox* box, const QString& text)
{
    // findText gives -1 when no item matches, and index -1 means no choice. The match is exact and
    // case-sensitive, so "tv" would not choose "TV".
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

} // namespace

LyngsatRecordWindow::LyngsatRecordWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFLyngEdit"), QStringLiteral("FLyngEdit"), parent), dialogs_(dialogs)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Labels, group boxes and buttons start with an object name and no text; applyCaptions runs at
    // the end of the constructor, when they all exist.
    const auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    // Every field refuses a character the receiver's set cannot store and
    // says which one it was.
    const auto guard = [this](QLineEdit* e) {
        // The field is the validator's parent because setValidator does not take ownership; both
        // go together.
        auto* validator = new ReceiverTextValidator(e);
        connect(validator, &ReceiverTextValidator::refused, e, [this, e](const QString& character) {
            // The tip appears at the field's lower left corner. showText wants screen coordinates,
            // hence mapToGlobal.
            QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())),
                               caption(className(), QStringLiteral("NotStored")).arg(character), e);
        });
        e->setValidator(validator);
    };
    // A limit of 0 leaves Qt's default maximum length in place instead of setting a length of
    // zero.
    const auto edit = [this, guard](const QString& name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (limit > 0)
            e->setMaxLength(limit);
        guard(e);
        return e;
    };
    // Makes a fixed list or, when editable, a list of suggestions beside free text. The limit
    // matters only for an editable box, since a fixed one has no line edit to put it or the
    // validator on.
    const auto choice = [this, guard](const QString& name, const QStringList& items, bool editable,
                                      int limit) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(editable);
        c->addItems(items);
        c->setMaxVisibleItems(kChoiceRows);
        // A list that drops down below the box, kChoiceRows rows high,
        // whatever the style's habit of opening a screen-tall menu.
        c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        if (editable) {
            // Without this, Enter in the box would add the typed text to the list of suggestions.
            c->setInsertPolicy(QComboBox::NoInsert);
            c->lineEdit()->setMaxLength(limit);
            guard(c->lineEdit());
        }
        return c;
    };

    channelGroup_ = new QGroupBox(this);
    channelGroup_->setObjectName(QStringLiteral("bCh"));
    fullNameLabel_ = label(QStringLiteral("lFName"));
    fullNameEdit_ = edit(QStringLiteral("eFName"), 0);
    nameLabel_ = label(QStringLiteral("lName"));
    nameEdit_ = edit(QStringLiteral("eName"), 9);
    serviceIdLabel_ = label(QStringLiteral("lSid"));
    serviceIdEdit_ = edit(QStringLiteral("eSid"), 5);
    typeLabel_ = label(QStringLiteral("lType"));
    // These texts are also the stored values: showChannelPanel looks the record's type up among
    // them and storeControls writes the chosen one back. Translating them would break both.
    typeCombo_ = choice(QStringLiteral("cType"), {QStringLiteral("Radio"), QStringLiteral("TV")}, false, 0);
    transponderNumberLabel_ = label(QStringLiteral("lTpNr"));
    // Stays empty until prepareToShow, because the numbers depend on how many transponders the
    // database holds.
    transponderNumberCombo_ = choice(QStringLiteral("cTpNr"), {}, false, 0);
    packageLabel_ = label(QStringLiteral("lPack"));
    packageEdit_ = edit(QStringLiteral("ePack"), 0);
    audioLabel_ = label(QStringLiteral("lAudio"));
    audioEdit_ = edit(QStringLiteral("eAudio"), 0);
    descriptionLabel_ = label(QStringLiteral("lDesc"));
    descriptionEdit_ = edit(QStringLiteral("eDesc"), 0);
    updatedLabel_ = label(QStringLiteral("lUpd"));
    updatedEdit_ = edit(QStringLiteral("eUpd"), 0);
    encryptionLabel_ = label(QStringLiteral("lEnc"));
    encryptionEdit_ = edit(QStringLiteral("eEnc"), 0);

    transponderGroup_ = new QGroupBox(this);
    transponderGroup_->setObjectName(QStringLiteral("bTp"));
    frequencyLabel_ = label(QStringLiteral("lFreq"));
    frequencyEdit_ = edit(QStringLiteral("eFreq"), 8);
    polarisationLabel_ = label(QStringLiteral("lPol"));
    polarisationCombo_ = choice(QStringLiteral("cPol"), {QStringLiteral("V"), QStringLiteral("H")}, false, 0);
    symbolRateLabel_ = label(QStringLiteral("lSr"));
    symbolRateCombo_ =
        choice(QStringLiteral("cSr"),
               {QStringLiteral("22000"), QStringLiteral("27500"), QStringLiteral("30000")}, true, 5);
    fecLabel_ = label(QStringLiteral("lFec"));
    fecCombo_ = choice(QStringLiteral("cFec"),
                       {QStringLiteral("1/2"), QStringLiteral("2/3"), QStringLiteral("3/4"),
                        QStringLiteral("5/6"), QStringLiteral("7/8"), QStringLiteral("1")},
                       true, 3);
    transportStreamIdLabel_ = label(QStringLiteral("lTid"));
    transportStreamIdEdit_ = edit(QStringLiteral("eTid"), 5);
    networkIdLabel_ = label(QStringLiteral("lNid"));
    networkIdEdit_ = edit(QStringLiteral("eNid"), 5);
    transponderChannelsLabel_ = label(QStringLiteral("lCh"));
    // Filled by showChannelChoices for each transponder shown; picking a name here changes the
    // channel panel.
    transponderChannelsCombo_ = choice(QStringLiteral("cCh"), {}, false, 0);
    satelliteLabel_ = label(QStringLiteral("lSat"));
    satelliteEdit_ = edit(QStringLiteral("eSat"), 0);
    providerLabel_ = label(QStringLiteral("lProv"));
    providerEdit_ = edit(QStringLiteral("eProv"), 0);
    transponderUpdatedLabel_ = label(QStringLiteral("lUpdTp"));
    transponderUpdatedEdit_ = edit(QStringLiteral("eUpdTp"), 0);

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    applyButton_ = new QPushButton(this);
    applyButton_->setObjectName(QStringLiteral("bApply"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    // Enter moves between the fields; a button takes it only when focused.
    for (QPushButton* b : {okButton_, applyButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* channel = new QFormLayout(channelGroup_);
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {fullNameLabel_, fullNameEdit_},
             {nameLabel_, nameEdit_},
             {serviceIdLabel_, serviceIdEdit_},
             {typeLabel_, typeCombo_},
             {transponderNumberLabel_, transponderNumberCombo_},
             {packageLabel_, packageEdit_},
             {audioLabel_, audioEdit_},
             {descriptionLabel_, descriptionEdit_},
             {updatedLabel_, updatedEdit_},
             {encryptionLabel_, encryptionEdit_}}) {
        // The buddy lets an access key in the label's text move the focus to its field.
        l->setBuddy(w);
        channel->addRow(l, w);
    }
    auto* transponder = new QFormLayout(transponderGroup_);
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {frequencyLabel_, frequencyEdit_},
             {polarisationLabel_, polarisationCombo_},
             {symbolRateLabel_, symbolRateCombo_},
             {fecLabel_, fecCombo_},
             {transportStreamIdLabel_, transportStreamIdEdit_},
             {networkIdLabel_, networkIdEdit_},
             {transponderChannelsLabel_, transponderChannelsCombo_},
             {satelliteLabel_, satelliteEdit_},
             {providerLabel_, providerEdit_},
             {transponderUpdatedLabel_, transponderUpdatedEdit_}}) {
        l->setBuddy(w);
        transponder->addRow(l, w);
    }
    auto* panels = new QHBoxLayout;
    panels->addWidget(channelGroup_, 1);
    panels->addWidget(transponderGroup_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(applyButton_);
    buttons->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(panels);
    main->addLayout(buttons);
    // Comes after the layouts are built, as the height is taken from what they need.
    resize(620, sizeHint().height());

    // The activated signal comes only from a user's choice. Filling the boxes or setting their
    // index from code therefore does not run these slots, which would refill the panels in the
    // middle of being filled.
    connect(transponderNumberCombo_, &QComboBox::activated, this,
            &LyngsatRecordWindow::transponderNumberChanged);
    connect(transponderChannelsCombo_, &QComboBox::activated, this,
            &LyngsatRecordWindow::channelChoiceChanged);
    connect(applyButton_, &QPushButton::clicked, this, &LyngsatRecordWindow::applyRecordEdits);
    connect(okButton_, &QPushButton::clicked, this, &LyngsatRecordWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &LyngsatRecordWindow::cancelClicked);
    applyCaptions();
}

LyngsatRecordWindow::~LyngsatRecordWindow() = default;

void LyngsatRecordWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    // Comes after the base class has set the captions, so that the keys are given to the current
    // button texts.
    giveButtonAccessKeys(this);
}

int LyngsatRecordWindow::run(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    prepareToShow(db, targets);
    return dialogs_.execDialog(*this);
}

// The database is held by pointer and reference, not copied, so it must outlive the time the
// window is shown. May be called again: a new editor replaces the old one and each control is
// refilled.
void LyngsatRecordWindow::prepareToShow(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    db_ = &db;
    record_ = std::make_unique<LyngsatRecordEditor>(db, targets);
    // Has to come before the panels are shown, because they read the editor's form.
    record_->show();
    // The transponder numbers 1 ... number of transponder records.
    transponderNumberCombo_->clear();
    // Item index n - 1 stands for transponder n. The list must be complete before
    // showChannelPanel, which checks the record's number against the item count and would show
    // none while the box is empty.
    QStringList numbers;
    const int count = db.transponders.entryCount();
    numbers.reserve(count);
    for (int n = 1; n <= count; ++n)
        numbers.append(QString::number(n));
    transponderNumberCombo_->addItems(numbers);
    showTransponderPanel();
    showChannelPanel();
    (channelGroup_->isEnabled() ? fullNameEdit_ : frequencyEdit_)->setFocus();
}

// The editor keeps the targets, so they follow the choices made in the two drop-down lists.
LyngsatTargets LyngsatRecordWindow::targets() const
{
    return record_ != nullptr ? record_->targets() : LyngsatTargets{};
}

// Needs a live editor, which the callers ensure. It also refills the channel names, as they belong
// to the transponder shown.
void LyngsatRecordWindow::showTransponderPanel()
{
    const LyngsatRecordForm& f = record_->form();
    const std::optional<int> entry = record_->targets().transponder;
    // Built afresh from the caption each time; adding to the present title would pile up record
    // numbers.
    QString title = caption(className(), QStringLiteral("bTp"));
    // The record number after the panel's title.
    if (entry && db_ != nullptr)
        title += QLatin1Char(' ') + shown(db_->transponders.entry(*entry).caption);
    transponderGroup_->setTitle(title);
    transponderGroup_->setEnabled(entry.has_value());
    frequencyEdit_->setText(shown(f.frequency));
    choose(polarisationCombo_, shown(f.polarisation));
    // Symbol rate and FEC are set as free text, so a value outside the suggestions, such as 28000,
    // still shows. choose would leave the box empty.
    symbolRateCombo_->setEditText(shown(f.symbolRate));
    fecCombo_->setEditText(shown(f.fec));
    transportStreamIdEdit_->setText(shown(f.tid));
    networkIdEdit_->setText(shown(f.nid));
    satelliteEdit_->setText(shown(f.satellite));
    providerEdit_->setText(shown(f.provider));
    transponderUpdatedEdit_->setText(shown(f.transponderUpdated));
    showChannelChoices();
}

void LyngsatRecordWindow::showChannelChoices()
{
    transponderChannelsCombo_->clear();
    for (const std::string& name : record_->form().channelNames)
        transponderChannelsCombo_->addItem(shown(name));
    // Adding items to an empty box makes the first one current. Clearing that keeps the box from
    // naming a channel nobody picked.
    transponderChannelsCombo_->setCurrentIndex(-1);
}

void LyngsatRecordWindow::showChannelPanel()
{
    const LyngsatRecordForm& f = record_->form();
    channelGroup_->setEnabled(record_->targets().channel.has_value());
    fullNameEdit_->setText(shown(f.fullName));
    nameEdit_->setText(shown(f.name));
    serviceIdEdit_->setText(shown(f.sid));
    choose(typeCombo_, shown(f.type));
    // Turns the record's number, counted from 1, into an item index: 3 gives index 2. Zero or a
    // number past the last transponder gives -1, an empty box.
    transponderNumberCombo_->setCurrentIndex(f.transponderNumber >= 1 &&
                                                     f.transponderNumber <= transponderNumberCombo_->count()
                                                 ? f.transponderNumber - 1
                                                 : -1);
    packageEdit_->setText(shown(f.package));
    audioEdit_->setText(shown(f.audio));
    descriptionEdit_->setText(shown(f.description));
    updatedEdit_->setText(shown(f.updated));
    encryptionEdit_->setText(shown(f.encryption));
}

void LyngsatRecordWindow::transponderNumberChanged(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    // Transponder numbers count from 1, item indexes from 0. Only the transponder panel is
    // refilled, so text typed in the channel panel stays, while unapplied text in the transponder
    // panel is replaced.
    record_->chooseTransponder(index + 1);
    showTransponderPanel();
}

void LyngsatRecordWindow::channelChoiceChanged(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    // The index goes on unchanged, because the items stand in the order of the form's
    // channelNames. Sorting the box would pick the wrong channel.
    record_->chooseChannel(index);
    showChannelPanel();
}

// Copies both panels into the form, whichever of them is enabled. The database itself changes only
// in the apply that follows.
void LyngsatRecordWindow::storeControls()
{
    LyngsatRecordForm& f = record_->form();
    f.fullName = toReceiverText(fullNameEdit_->text());
    f.name = toReceiverText(nameEdit_->text());
    f.sid = toReceiverText(serviceIdEdit_->text());
    f.type = typeCombo_->currentIndex() >= 0 ? toReceiverText(typeCombo_->currentText()) : std::string();
    // The reverse of showChannelPanel: index 2 gives 3, and no choice gives 0, which that method
    // shows as an empty box again.
    f.transponderNumber =
        transponderNumberCombo_->currentIndex() >= 0 ? transponderNumberCombo_->currentIndex() + 1 : 0;
    f.package = toReceiverText(packageEdit_->text());
    f.audio = toReceiverText(audioEdit_->text());
    f.description = toReceiverText(descriptionEdit_->text());
    f.updated = toReceiverText(updatedEdit_->text());
    f.encryption = toReceiverText(encryptionEdit_->text());
    f.frequency = toReceiverText(frequencyEdit_->text());
    // Unlike the type, an empty polarisation is not stored as empty but becomes "V".
    f.polarisation = polarisationCombo_->currentIndex() >= 0
                         ? toReceiverText(polarisationCombo_->currentText())
                         : std::string("V");
    // For an editable box currentText is what stands in its line, typed or picked.
    f.symbolRate = toReceiverText(symbolRateCombo_->currentText());
    f.fec = toReceiverText(fecCombo_->currentText());
    f.tid = toReceiverText(transportStreamIdEdit_->text());
    f.nid = toReceiverText(networkIdEdit_->text());
    f.satellite = toReceiverText(satelliteEdit_->text());
    f.provider = toReceiverText(providerEdit_->text());
    f.transponderUpdated = toReceiverText(transponderUpdatedEdit_->text());
}

// The form must take the controls before the editor applies it, otherwise the old values would be
// written.
void LyngsatRecordWindow::applyRecordEdits()
{
    if (record_ == nullptr)
        return;
    storeControls();
    record_->apply();
    // The channel's full name may have joined the transponder's channels.
    const QString chosen = transponderChannelsCombo_->currentText();
    showChannelChoices();
    choose(transponderChannelsCombo_, chosen);
    // Sent last, so listeners find the changes already applied.
    emit applied();
}

void LyngsatRecordWindow::okClicked()
{
    // Must come before accept: hiding the window drops the editor, and applyRecordEdits would then
    // return without storing anything.
    applyRecordEdits();
    accept();
}

// Stores nothing; text typed since the last Apply is lost, as the next prepareToShow refills the
// controls.
void LyngsatRecordWindow::cancelClicked()
{
    reject();
}

void LyngsatRecordWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // A focused button is clicked; from any other control the focus moves on, so Enter walks
        // through the fields like Tab.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        // Returns without the base class, which would give Enter its usual dialog meaning.
        event->accept();
        return;
    }
    KeptDialog::keyPressEvent(event); // Esc: Cancel
}

void LyngsatRecordWindow::hideEvent(QHideEvent* event)
{
    // The editor works on the caller's database, so it is dropped as soon as the window hides,
    // whichever way it was closed. From then on targets() is empty and the slots return early,
    // while the window and its controls stay for the next run.
    record_.reset();
    db_ = nullptr;
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
