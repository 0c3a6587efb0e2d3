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

TransponderWindow::TransponderWindow(Dialogs& dialogs, QWidget* parent)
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
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    previewKeys();
    applyCaptions();
}

bool TransponderWindow::markedWrong(const QWidget* field)
{
    return field->property("wrong").toBool();
}

void TransponderWindow::pull()
{
    form_.setFreq(eFreq->text().toStdString());
    form_.setPolItem(cPol->currentIndex());
    form_.setSr(cSr->currentText().toStdString());
    form_.setFecItem(cFec->currentIndex());
    form_.setTid(eTid->text().toStdString());
    form_.setNid(eNid->text().toStdString());
    form_.setSatItem(cSat->currentIndex());
}

void TransponderWindow::push()
{
    setWindowTitle(fromReceiverText(form_.caption));
    eFreq->setText(fromStd(form_.eFreq));
    cPol->setCurrentIndex(form_.cPol);
    cSr->setEditText(fromStd(form_.cSr));
    cFec->setCurrentIndex(form_.cFec);
    eTid->setText(fromStd(form_.eTid));
    eNid->setText(fromStd(form_.eNid));
    if (messages_ != nullptr) {
        const auto items = satelliteItems(*messages_);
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

std::unique_ptr<Transponder> TransponderWindow::run(const TransponderEditorForm& form)
{
    form_ = form;
    result_.reset();
    push();
    eFreq->setFocus();
    dialogs_.execDialog(*this);
    return std::move(result_);
}

bool TransponderWindow::validate()
{
    if (options_ == nullptr) {
        return false;
    }
    pull();
    const bool valid = validateTransponderEditor(form_, *options_);
    push();
    return valid;
}

void TransponderWindow::okClicked()
{
    if (options_ == nullptr) {
        return;
    }
    pull();
    std::unique_ptr<Transponder> tp = transponderFromEditor(form_, *options_);
    push();
    if (tp == nullptr) {
        return; // the wrong fields stay yellow, the window stays open
    }
    result_ = std::move(tp);
    accept();
}

void TransponderWindow::cancelClicked()
{
    result_.reset();
    reject();
}

void TransponderWindow::fieldEntered()
{
    validate();
}

void TransponderWindow::hideEvent(QHideEvent* event)
{
    cleanUpOnClose();
    EditorDialog::hideEvent(event);
}

void TransponderWindow::cleanUpOnClose()
{
    if (result() != QDialog::Accepted) {
        result_.reset();
    }
    closeTransponderEditor(form_);
    push();
    eFreq->setFocus();
}

} // namespace trq::gui
