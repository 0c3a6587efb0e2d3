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

ChannelWindow::ChannelWindow(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TEditCh"), QStringLiteral("EditCh"), parent)
{
    grParam = namedGroup(QStringLiteral("grParam"), this);
    auto* grid = new QGridLayout(grParam);
    grid->setHorizontalSpacing(8);

    EName = namedEdit(QStringLiteral("EName"), grParam, static_cast<int>(kNameMaxLength));
    ESid = namedEdit(QStringLiteral("ESid"), grParam, static_cast<int>(kSidMaxLength));
    EType = namedDropDown(QStringLiteral("EType"), kChannelTypeItems, grParam);
    cEcmMode = namedDropDown(QStringLiteral("cEcmMode"), kEcmModeItems, grParam);
    EEcm = namedEdit(QStringLiteral("EEcm"), grParam, static_cast<int>(kEcmMaxLength));
    cCaId = namedDropDown(QStringLiteral("cCaId"), kCaIdItems, grParam);
    cCaId->setEditable(true);
    cCaId->setInsertPolicy(QComboBox::NoInsert);
    cCaId->lineEdit()->setMaxLength(static_cast<int>(kCaIdMaxLength));
    cCaId->hide();
    cDiseqc = namedDropDown(QStringLiteral("cDiseqc"), kDiseqcItems, grParam);
    ETp = namedDropDown(QStringLiteral("ETp"), QStringList(), grParam);
    ETp->setMaxVisibleItems(15);
    ETp->view()->setMinimumWidth(220);
    ETp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ETp->setMinimumContentsLength(12);
    eApid = namedEdit(QStringLiteral("eApid"), grParam, static_cast<int>(kPidMaxLength));
    eVpid = namedEdit(QStringLiteral("eVpid"), grParam, static_cast<int>(kPidMaxLength));
    ePcr = namedEdit(QStringLiteral("ePcr"), grParam, static_cast<int>(kPidMaxLength));
    ecmFieldLabel_ = namedLabel(QStringLiteral("Label1"), grParam);
    lApid = namedLabel(QStringLiteral("lApid"), grParam);
    lVpid = namedLabel(QStringLiteral("lVpid"), grParam);
    lPcr = namedLabel(QStringLiteral("lPcr"), grParam);

    int row = 0;
    auto addRow = [&](const QString& labelName, QWidget* field) {
        QLabel* l = namedLabel(labelName, grParam);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    addRow(QStringLiteral("lName"), EName);
    addRow(QStringLiteral("lSid"), ESid);
    addRow(QStringLiteral("lType"), EType);
    addRow(QStringLiteral("Label2"), cEcmMode);
    // The ECM PID edit and the CA ID box share one place; the mode shows one.
    grid->addWidget(ecmFieldLabel_, row, 0);
    grid->addWidget(EEcm, row, 1, 1, 3);
    grid->addWidget(cCaId, row, 1, 1, 3);
    ++row;
    addRow(QStringLiteral("Label6"), cDiseqc);
    addRow(QStringLiteral("lTp"), ETp);
    grid->addWidget(lApid, row, 1);
    grid->addWidget(lVpid, row, 2);
    grid->addWidget(lPcr, row, 3);
    ++row;
    grid->addWidget(eApid, row, 1);
    grid->addWidget(eVpid, row, 2);
    grid->addWidget(ePcr, row, 3);

    grStat = namedGroup(QStringLiteral("grStat"), this);
    auto* stat = new QVBoxLayout(grStat);
    EActive = namedCheckBox(QStringLiteral("EActive"), grStat);
    ELock = namedCheckBox(QStringLiteral("ELock"), grStat);
    EPin = namedCheckBox(QStringLiteral("EPin"), grStat);
    chAVPid = namedCheckBox(QStringLiteral("chAVPid"), grStat);
    for (QCheckBox* c : {EActive, ELock, EPin, chAVPid}) {
        stat->addWidget(c);
    }
    stat->addStretch(1);

    createButtons(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(grStat);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(grParam, 1);
    main->addLayout(right);

    trimTimer_ = new QTimer(this);
    trimTimer_->setObjectName(QStringLiteral("Timer1"));
    trimTimer_->setSingleShot(true);
    trimTimer_->setInterval(1);

    connect(trimTimer_, &QTimer::timeout, this, &ChannelWindow::applyPendingTrim);
    connect(cEcmMode, &QComboBox::activated, this, &ChannelWindow::ecmModeChanged);
    connect(cCaId, &QComboBox::activated, this, &ChannelWindow::caIdChosen);
    connect(chAVPid, &QCheckBox::clicked, this, &ChannelWindow::avPidBoxClicked);

    previewKeys();
    applyCaptions();
    push();
}

void ChannelWindow::load(const ChannelEditorForm& form)
{
    form_ = form;
    push();
}

const ChannelEditorForm& ChannelWindow::form()
{
    pull();
    return form_;
}

void ChannelWindow::pull()
{
    // Through the form's setters, as `trq batch` enters the fields: a
    // control the form has disabled or hidden keeps the form's value.
    form_.setName(toReceiverText(EName->text()));
    form_.setSid(ESid->text().toStdString());
    form_.setTypeItem(EType->currentIndex());
    form_.setEcm(EEcm->text().toStdString());
    form_.setCaId(cCaId->currentText().toStdString());
    form_.setEcmModeItem(cEcmMode->currentIndex());
    form_.setDiseqcItem(cDiseqc->currentIndex());
    form_.setAudioPid(eApid->text().toStdString());
    form_.setVideoPid(eVpid->text().toStdString());
    form_.setPcrPid(ePcr->text().toStdString());
    form_.setTransponderItem(ETp->currentIndex());
    form_.setActive(EActive->isChecked());
    form_.setLocked(ELock->isChecked());
    form_.setPin(EPin->isChecked());
    form_.setAvPidBox(chAVPid->isChecked());
}

void ChannelWindow::push()
{
    pushing_ = true;
    setWindowTitle(fromReceiverText(form_.caption));
    EName->setText(fromReceiverText(form_.EName));
    ESid->setText(fromStd(form_.ESid));
    EType->setCurrentIndex(form_.EType);
    EEcm->setText(fromStd(form_.EEcm));
    EEcm->setEnabled(form_.EEcmEnabled);
    EEcm->setVisible(form_.EEcmVisible);
    cCaId->setVisible(form_.cCaIdVisible);
    cCaId->setEditText(fromStd(form_.cCaId));
    ecmFieldLabel_->setText(fromStd(form_.ecmFieldCaption));
    cEcmMode->setCurrentIndex(form_.cEcmMode);
    cDiseqc->setCurrentIndex(form_.cDiseqc);
    eApid->setText(fromStd(form_.eApid));
    eVpid->setText(fromStd(form_.eVpid));
    ePcr->setText(fromStd(form_.ePcr));
    for (QWidget* w : std::initializer_list<QWidget*>{eApid, eVpid, ePcr, lApid, lVpid, lPcr}) {
        w->setEnabled(form_.pidsEnabled);
    }
    QStringList lines;
    for (const std::string& line : form_.ETpItems) {
        lines << fromStd(line);
    }
    QStringList shown;
    for (int i = 0; i < ETp->count(); ++i) {
        shown << ETp->itemText(i);
    }
    if (lines != shown) {
        ETp->clear();
        ETp->addItems(lines);
    }
    ETp->setCurrentIndex(form_.ETp < ETp->count() ? form_.ETp : -1);
    EActive->setChecked(form_.EActive);
    ELock->setChecked(form_.ELock);
    EPin->setChecked(form_.EPin);
    chAVPid->setChecked(form_.chAVPid);
    if (form_.trimPending && !trimTimer_->isActive()) {
        trimTimer_->start();
    }
    pushing_ = false;
}

void ChannelWindow::setNewChannelMode(bool on)
{
    newChannel_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{EActive, cEcmMode, cDiseqc, chAVPid}) {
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
    const std::string_view name = field == EEcm ? "EEcm" : "ESid";
    if (const std::optional<UserMessage> m = checkValueField(form_, name, *options_, *messages_)) {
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
    selectCaIdItem(form_, index);
    push();
}

void ChannelWindow::applyPendingTrim()
{
    trimTimer_->stop();
    pull();
    trimCaId(form_);
    // The list loses its selection; the box keeps the CA ID digits.
    pushing_ = true;
    cCaId->setCurrentIndex(-1);
    pushing_ = false;
    push();
}

void ChannelWindow::avPidBoxClicked(bool checked)
{
    if (pushing_) {
        return;
    }
    pull();
    setManualAvPid(form_, checked);
    push();
}

void ChannelWindow::okClicked()
{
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
    if (event->type() == QEvent::FocusOut && (watched == ESid || watched == EEcm)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for Cancel, another window or a popup is not leaving the field.
        if (isVisible() && QApplication::focusWidget() != cancelButton_ &&
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            sidEditLeft(static_cast<QLineEdit*>(watched));
        }
    }
    return EditorDialog::eventFilter(watched, event);
}

void ChannelWindow::hideEvent(QHideEvent* event)
{
    cleanUpOnClose();
    EditorDialog::hideEvent(event);
}

void ChannelWindow::cleanUpOnClose()
{
    trimTimer_->stop();
    closeChannelEditor(form_);
    EName->setFocus();
}

} // namespace trq::gui
