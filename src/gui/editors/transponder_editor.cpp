// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/transponder_editor.h"

#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "image/transponder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

void markWrong(QWidget* field, bool wrong)
{
    field->setProperty("wrong", wrong);
    field->setStyleSheet(wrong ? QStringLiteral("background-color: yellow; color: black;") : QString());
}

} // namespace

TTpForm::TTpForm(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TTpForm"), QStringLiteral("TpForm"), parent)
{
    eFreq = namedEdit(QStringLiteral("eFreq"), this, static_cast<int>(kFreqMaxLength));
    cPol = namedDropDown(QStringLiteral("cPol"), kPolItems, this);
    cSr = namedDropDown(QStringLiteral("cSr"), kSrItems, this);
    cSr->setEditable(true);
    cSr->setInsertPolicy(QComboBox::NoInsert);
    cSr->lineEdit()->setMaxLength(static_cast<int>(kSrMaxLength));
    cFec = namedDropDown(QStringLiteral("cFec"), kFecItems, this);
    eTid = namedEdit(QStringLiteral("eTid"), this, static_cast<int>(kTidNidMaxLength));
    eNid = namedEdit(QStringLiteral("eNid"), this, static_cast<int>(kTidNidMaxLength));
    cSat = namedDropDown(QStringLiteral("cSat"), QStringList(), this);

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"lFreq", eFreq}, {"lPol", cPol}, {"lSr", cSr},
                                                     {"lFec", cFec},   {"lTid", eTid}, {"lNid", eNid},
                                                     {"lSat", cSat}};
    for (const auto& [name, field] : rows) {
        QLabel* l = namedLabel(QLatin1String(name), this);
        l->setBuddy(field);
        form->addRow(l, field);
    }

    createButtons(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    previewKeys();
    applyCaptions();
}

bool TTpForm::markedWrong(const QWidget* field)
{
    return field->property("wrong").toBool();
}

void TTpForm::pull()
{
    form_.SetFreq(eFreq->text().toStdString());
    form_.SetPolItem(cPol->currentIndex());
    form_.SetSr(cSr->currentText().toStdString());
    form_.SetFecItem(cFec->currentIndex());
    form_.SetTid(eTid->text().toStdString());
    form_.SetNid(eNid->text().toStdString());
    form_.SetSatItem(cSat->currentIndex());
}

void TTpForm::push()
{
    setWindowTitle(fromReceiverText(form_.caption));
    eFreq->setText(fromStd(form_.eFreq));
    cPol->setCurrentIndex(form_.cPol);
    cSr->setEditText(fromStd(form_.cSr));
    cFec->setCurrentIndex(form_.cFec);
    eTid->setText(fromStd(form_.eTid));
    eNid->setText(fromStd(form_.eNid));
    if (messages_ != nullptr) {
        const auto items = SatelliteItems(*messages_);
        if (cSat->count() != 3 || cSat->itemText(2) != fromStd(items[2])) {
            cSat->clear();
            for (const std::string& item : items) {
                cSat->addItem(fromStd(item));
            }
        }
    }
    cSat->setCurrentIndex(form_.cSat);
    markWrong(eFreq, form_.eFreqWrong);
    markWrong(cSr, form_.cSrWrong);
    markWrong(eTid, form_.eTidWrong);
    markWrong(eNid, form_.eNidWrong);
}

std::unique_ptr<TTrq_tp> TTpForm::run(const TransponderEditorForm& form)
{
    form_ = form;
    result_.reset();
    push();
    eFreq->setFocus();
    dialogs_.execDialog(*this);
    return std::move(result_);
}

bool TTpForm::Validate()
{
    if (options_ == nullptr) {
        return false;
    }
    pull();
    const bool valid = ValidateTransponderEditor(form_, *options_);
    push();
    return valid;
}

void TTpForm::bOkClick()
{
    if (options_ == nullptr) {
        return;
    }
    pull();
    std::unique_ptr<TTrq_tp> tp = TransponderFromEditor(form_, *options_);
    push();
    if (tp == nullptr) {
        return; // the wrong fields stay yellow, the window stays open
    }
    result_ = std::move(tp);
    accept();
}

void TTpForm::bCancelClick()
{
    result_.reset();
    reject();
}

void TTpForm::fieldEntered()
{
    Validate();
}

void TTpForm::hideEvent(QHideEvent* event)
{
    FormClose();
    EditorDialog::hideEvent(event);
}

void TTpForm::FormClose()
{
    if (result() != QDialog::Accepted) {
        result_.reset();
    }
    CloseTransponderEditor(form_);
    push();
    eFreq->setFocus();
}

} // namespace trq::gui
