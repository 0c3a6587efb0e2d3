// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/channel_editor.h"

#include "document/user_message.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

} // namespace

// Edits one channel through a single shared copy, form_: push() writes it into the controls and
// pull() reads them back. The handlers for the ECM mode, CA ID and PID box run pull(), then one
// editor rule, then push(), so typed text survives the refresh. When a rule leaves trimPending
// set, push() starts a one-shot timer that finishes the CA ID in a second step. Leaving the SID or
// ECM field checks that field, and OK checks the form before closing; both checks need
// setContext() first and are skipped without it.
ChannelWindow::ChannelWindow(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TEditCh"), QStringLiteral("EditCh"), parent)
{
    parametersGroup_ = namedGroup(QStringLiteral("grParam"), this);
    auto* grid = new QGridLayout(parametersGroup_);
    grid->setHorizontalSpacing(8);

    nameEdit_ = namedEdit(QStringLiteral("EName"), parametersGroup_, static_cast<int>(kNameMaxLength));
    serviceIdEdit_ = namedEdit(QStringLiteral("ESid"), parametersGroup_, static_cast<int>(kSidMaxLength));
    typeCombo_ = namedDropDown(QStringLiteral("EType"), kChannelTypeItems, parametersGroup_);
    ecmModeCombo_ = namedDropDown(QStringLiteral("cEcmMode"), kEcmModeItems, parametersGroup_);
    ecmPidEdit_ = namedEdit(QStringLiteral("EEcm"), parametersGroup_, static_cast<int>(kEcmMaxLength));
    caIdCombo_ = namedDropDown(QStringLiteral("cCaId"), kCaIdItems, parametersGroup_);
    caIdCombo_->setEditable(true);
    caIdCombo_->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until setEditable(true) has run, so the length limit has to come after
    // it.
    caIdCombo_->lineEdit()->setMaxLength(static_cast<int>(kCaIdMaxLength));
    caIdCombo_->hide();
    diseqcCombo_ = namedDropDown(QStringLiteral("cDiseqc"), kDiseqcItems, parametersGroup_);
    transponderCombo_ = namedDropDown(QStringLiteral("ETp"), QStringList(), parametersGroup_);
    transponderCombo_->setMaxVisibleItems(15);
    transponderCombo_->view()->setMinimumWidth(220);
    // Sizes the box for 12 characters instead of its longest line, so that long transponder lines
    // don't widen the window. The popup list has its own minimum width and can be broader than the
    // box.
    transponderCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    transponderCombo_->setMinimumContentsLength(12);
    audioPidEdit_ = namedEdit(QStringLiteral("eApid"), parametersGroup_, static_cast<int>(kPidMaxLength));
    videoPidEdit_ = namedEdit(QStringLiteral("eVpid"), parametersGroup_, static_cast<int>(kPidMaxLength));
    pcrPidEdit_ = namedEdit(QStringLiteral("ePcr"), parametersGroup_, static_cast<int>(kPidMaxLength));
    ecmFieldLabel_ = namedLabel(QStringLiteral("Label1"), parametersGroup_);
    audioPidLabel_ = namedLabel(QStringLiteral("lApid"), parametersGroup_);
    videoPidLabel_ = namedLabel(QStringLiteral("lVpid"), parametersGroup_);
    pcrPidLabel_ = namedLabel(QStringLiteral("lPcr"), parametersGroup_);

    int row = 0;
    // Puts a label in column 0 and its field across columns 1 to 3 of the next grid row. row is
    // captured by reference, so these calls and the rows placed by hand share one count: the first
    // four calls fill rows 0 to 3, the ECM field takes row 4, the next two calls rows 5 and 6, and
    // the PID labels and edits rows 7 and 8.
    auto addRow = [&](const QString& labelName, QWidget* field) {
        QLabel* l = namedLabel(labelName, parametersGroup_);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("lName"), nameEdit_);
    addRow(QStringLiteral("lSid"), serviceIdEdit_);
    addRow(QStringLiteral("lType"), typeCombo_);
    addRow(QStringLiteral("Label2"), ecmModeCombo_);
    // The ECM PID edit and the CA ID box share one place; the mode shows one.
    grid->addWidget(ecmFieldLabel_, row, 0);
    grid->addWidget(ecmPidEdit_, row, 1, 1, 3);
    grid->addWidget(caIdCombo_, row, 1, 1, 3);
    ++row;
    addRow(QStringLiteral("Label6"), diseqcCombo_);
    addRow(QStringLiteral("lTp"), transponderCombo_);
    grid->addWidget(audioPidLabel_, row, 1);
    grid->addWidget(videoPidLabel_, row, 2);
    grid->addWidget(pcrPidLabel_, row, 3);
    ++row;
    grid->addWidget(audioPidEdit_, row, 1);
    grid->addWidget(videoPidEdit_, row, 2);
    grid->addWidget(pcrPidEdit_, row, 3);

    statusGroup_ = namedGroup(QStringLiteral("grStat"), this);
    auto* statusLayout = new QVBoxLayout(statusGroup_);
    activeBox_ = namedCheckBox(QStringLiteral("EActive"), statusGroup_);
    lockedBox_ = namedCheckBox(QStringLiteral("ELock"), statusGroup_);
    pinBox_ = namedCheckBox(QStringLiteral("EPin"), statusGroup_);
    manualAvPidBox_ = namedCheckBox(QStringLiteral("chAVPid"), statusGroup_);
    for (QCheckBox* c : {activeBox_, lockedBox_, pinBox_, manualAvPidBox_}) {
        statusLayout->addWidget(c);
    }
    statusLayout->addStretch(1);

    // Has to run before the layout below, as okButton_ and cancelButton_ are null until then.
    createButtons(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(statusGroup_);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(parametersGroup_, 1);
    main->addLayout(right);

    trimTimer_ = new QTimer(this);
    trimTimer_->setObjectName(QStringLiteral("Timer1"));
    // Single shot with a tiny delay: the trim runs from the event loop, after the handler that
    // asked for it has returned.
    trimTimer_->setSingleShot(true);
    trimTimer_->setInterval(1);

    connect(trimTimer_, &QTimer::timeout, this, &ChannelWindow::applyPendingTrim);
    // activated and clicked report user actions only, not setCurrentIndex() or setChecked(), so
    // push() doesn't set these handlers off.
    connect(ecmModeCombo_, &QComboBox::activated, this, &ChannelWindow::ecmModeChanged);
    connect(caIdCombo_, &QComboBox::activated, this, &ChannelWindow::caIdChosen);
    connect(manualAvPidBox_, &QCheckBox::clicked, this, &ChannelWindow::avPidBoxClicked);

    // Installs the event filter on the controls that exist now, so it must follow the last one
    // built. The focus checks in eventFilter() depend on it as much as the keys do.
    previewKeys();
    applyCaptions();
    push();
}

void ChannelWindow::load(const ChannelEditorForm& form)
{
    form_ = form;
    push();
}

// The result refers to form_ itself, so a later load() or handler changes what the caller sees;
// copy it to keep the values.
const ChannelEditorForm& ChannelWindow::form()
{
    pull();
    return form_;
}

void ChannelWindow::pull()
{
    // Through the form's setters, as `trq batch` enters the fields: a
    // control the form has disabled or hidden keeps the form's value.
    form_.setName(toReceiverText(nameEdit_->text()));
    form_.setSid(serviceIdEdit_->text().toStdString());
    form_.setTypeItem(typeCombo_->currentIndex());
    form_.setEcm(ecmPidEdit_->text().toStdString());
    // Read as text, not as an index, because the box is editable and may hold a CA ID that is no
    // list item.
    form_.setCaId(caIdCombo_->currentText().toStdString());
    form_.setEcmModeItem(ecmModeCombo_->currentIndex());
    form_.setDiseqcItem(diseqcCombo_->currentIndex());
    form_.setAudioPid(audioPidEdit_->text().toStdString());
    form_.setVideoPid(videoPidEdit_->text().toStdString());
    form_.setPcrPid(pcrPidEdit_->text().toStdString());
    form_.setTransponderItem(transponderCombo_->currentIndex());
    form_.setActive(activeBox_->isChecked());
    form_.setLocked(lockedBox_->isChecked());
    form_.setPin(pinBox_->isChecked());
    form_.setAvPidBox(manualAvPidBox_->isChecked());
}

void ChannelWindow::push()
{
    // Tells the handlers that the controls are being changed by the window, so that they don't
    // pull a half-written set of fields back into form_.
    pushing_ = true;
    setWindowTitle(fromReceiverText(form_.caption));
    nameEdit_->setText(fromReceiverText(form_.name));
    serviceIdEdit_->setText(fromStd(form_.sid));
    typeCombo_->setCurrentIndex(form_.typeItem);
    ecmPidEdit_->setText(fromStd(form_.ecm));
    ecmPidEdit_->setEnabled(form_.ecmEnabled);
    ecmPidEdit_->setVisible(form_.ecmVisible);
    caIdCombo_->setVisible(form_.caIdVisible);
    caIdCombo_->setEditText(fromStd(form_.caId));
    ecmFieldLabel_->setText(fromStd(form_.ecmFieldCaption));
    ecmModeCombo_->setCurrentIndex(form_.ecmModeItem);
    diseqcCombo_->setCurrentIndex(form_.diseqcItem);
    audioPidEdit_->setText(fromStd(form_.audioPid));
    videoPidEdit_->setText(fromStd(form_.videoPid));
    pcrPidEdit_->setText(fromStd(form_.pcrPid));
    for (QWidget* w : std::initializer_list<QWidget*>{audioPidEdit_, videoPidEdit_, pcrPidEdit_,
                                                      audioPidLabel_, videoPidLabel_, pcrPidLabel_}) {
        w->setEnabled(form_.pidsEnabled);
    }
    QStringList lines;
    for (const std::string& line : form_.transponderLines) {
        lines << fromStd(line);
    }
    QStringList shown;
    for (int i = 0; i < transponderCombo_->count(); ++i) {
        shown << transponderCombo_->itemText(i);
    }
    // Refills the list only when its lines have changed. clear() drops the selection, which is set
    // again below in either case.
    if (lines != shown) {
        transponderCombo_->clear();
        transponderCombo_->addItems(lines);
    }
    // An index past the end selects nothing: with 3 lines, item 2 stays 2 and item 5 becomes -1.
    transponderCombo_->setCurrentIndex(
        form_.transponderItem < transponderCombo_->count() ? form_.transponderItem : -1);
    activeBox_->setChecked(form_.active);
    lockedBox_->setChecked(form_.locked);
    pinBox_->setChecked(form_.pin);
    manualAvPidBox_->setChecked(form_.manualAvPid);
    // A timer that is already running isn't restarted, so repeated pushes don't put the trim off.
    if (form_.trimPending && !trimTimer_->isActive()) {
        trimTimer_->start();
    }
    pushing_ = false;
}

void ChannelWindow::setNewChannelMode(bool on)
{
    newChannel_ = on;
    // push() leaves the enabled state of these four alone, so the mode survives load() and lasts
    // until this is called with false.
    for (QWidget* w :
         std::initializer_list<QWidget*>{activeBox_, ecmModeCombo_, diseqcCombo_, manualAvPidBox_}) {
        w->setEnabled(!on);
    }
}

bool ChannelWindow::run()
{
    return dialogs_.execDialog(*this) == QDialog::Accepted;
}

void ChannelWindow::sidEditLeft(QLineEdit* field)
{
    if (options_ == nullptr || messages_ == nullptr) {
        return;
    }
    pull();
    // The rule looks fields up by control name; a field other than the ECM edit is checked as the
    // SID.
    const std::string_view name = field == ecmPidEdit_ ? "EEcm" : "ESid";
    if (const std::optional<UserMessage> m = checkValueField(form_, name, *options_, *messages_)) {
        // Shows what the check left in form_ before the message box opens over the window.
        push();
        dialogs_.message(this, QString::fromLatin1(kApplicationTitle), fromReceiverText(m->text),
                         DialogIcon::Warning, DialogButtons::Ok);
        field->setFocus();
    }
}

void ChannelWindow::ecmModeChanged(int index)
{
    if (pushing_) {
        return;
    }
    // Without this pull, the push() below would overwrite text typed since the last refresh with
    // the older values in form_.
    pull();
    changeEcmMode(form_, index);
    push();
}

void ChannelWindow::caIdChosen(int index)
{
    if (pushing_) {
        return;
    }
    pull();
    // If the rule leaves trimPending set, the push() that follows starts the timer, and
    // applyPendingTrim() completes the choice.
    selectCaIdItem(form_, index);
    push();
}

void ChannelWindow::applyPendingTrim()
{
    // okClicked() calls this directly while the timer still runs; stopping it prevents a second
    // trim.
    trimTimer_->stop();
    pull();
    trimCaId(form_);
    // The list loses its selection; the box keeps the CA ID digits.
    pushing_ = true;
    // On an editable box this also empties the edit text. The pull() therefore has to come before
    // it, and the push() after it to write form_.caId back.
    caIdCombo_->setCurrentIndex(-1);
    pushing_ = false;
    push();
}

void ChannelWindow::avPidBoxClicked(bool checked)
{
    if (pushing_) {
        return;
    }
    pull();
    // The push() after the rule enables or disables the three PID edits and their labels together,
    // from form_.pidsEnabled.
    setManualAvPid(form_, checked);
    push();
}

void ChannelWindow::okClicked()
{
    // OK can arrive before the timer fires; trimming now means that the check below sees the
    // finished CA ID.
    if (trimTimer_->isActive()) {
        applyPendingTrim();
    }
    pull();
    if (options_ != nullptr && messages_ != nullptr) {
        const std::vector<std::string> wrong = wrongChannelFields(form_, *options_);
        if (!wrong.empty()) {
            // Refused before the window closes, so that the user can put it right.
            dialogs_.message(this, QString::fromLatin1(kApplicationTitle),
                             fromReceiverText((*messages_)[config::kMsgWrongValue]), DialogIcon::Warning,
                             DialogButtons::Ok);
            // The rule returns control names, which are the object names given in the constructor,
            // so the first wrong field can be found and focused.
            if (auto* w = findChild<QWidget*>(QString::fromStdString(wrong.front()))) {
                w->setFocus();
            }
            return;
        }
    }
    accept();
}

void ChannelWindow::cancelClicked()
{
    reject();
}

bool ChannelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == serviceIdEdit_ || watched == ecmPidEdit_)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for Cancel, another window or a popup is not leaving the field.
        if (isVisible() && QApplication::focusWidget() != cancelButton_ &&
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            sidEditLeft(static_cast<QLineEdit*>(watched));
        }
    }
    // The focus event is only observed, not consumed; the base class still gets it, along with the
    // key events it handles.
    return EditorDialog::eventFilter(watched, event);
}

void ChannelWindow::hideEvent(QHideEvent* event)
{
    // accept() and reject() both hide the window, so the clean-up runs after OK and Cancel alike.
    cleanUpOnClose();
    EditorDialog::hideEvent(event);
}

void ChannelWindow::cleanUpOnClose()
{
    // Stops a pending trim from firing on a closed window. No push() follows, so the controls keep
    // their last contents and form() can still read them after run() returns.
    trimTimer_->stop();
    closeChannelEditor(form_);
    // The window is reused, so this makes the next showing start in the name field.
    nameEdit_->setFocus();
}

} // namespace trq::gui
