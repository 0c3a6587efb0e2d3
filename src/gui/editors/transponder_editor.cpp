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

// Edits one transponder through form_, which stands between the widgets and the rule functions.
// push() copies form_ into the widgets and pull() copies them back; validate() and okClicked()
// both pull, apply a rule function and push, so that its changes to form_ and the wrong marks
// become visible. run() loads form_, blocks in the dialog and moves out result_, which okClicked()
// fills once a transponder could be built. Hiding the window resets the form for the next run.
void markWrong(QWidget* field, bool wrong)
{
    field->setProperty("wrong", wrong);
    field->setStyleSheet(wrong ? QStringLiteral("background-color: yellow; color: black;") : QString());
}

} // namespace

TransponderWindow::TransponderWindow(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TTpForm"), QStringLiteral("TpForm"), parent)
{
    frequencyEdit_ = namedEdit(QStringLiteral("eFreq"), this, static_cast<int>(kFreqMaxLength));
    polarisationCombo_ = namedDropDown(QStringLiteral("cPol"), kPolItems, this);
    symbolRateCombo_ = namedDropDown(QStringLiteral("cSr"), kSrItems, this);
    symbolRateCombo_->setEditable(true);
    // A typed symbol rate is used for this form only and does not become a new entry of the list.
    symbolRateCombo_->setInsertPolicy(QComboBox::NoInsert);
    // The combo box has a line edit only once it is editable, so this must follow
    // setEditable(true).
    symbolRateCombo_->lineEdit()->setMaxLength(static_cast<int>(kSrMaxLength));
    fecCombo_ = namedDropDown(QStringLiteral("cFec"), kFecItems, this);
    transportStreamIdEdit_ = namedEdit(QStringLiteral("eTid"), this, static_cast<int>(kTidNidMaxLength));
    networkIdEdit_ = namedEdit(QStringLiteral("eNid"), this, static_cast<int>(kTidNidMaxLength));
    satelliteCombo_ = namedDropDown(QStringLiteral("cSat"), QStringList(), this);

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"lFreq", frequencyEdit_}, {"lPol", polarisationCombo_},     {"lSr", symbolRateCombo_},
        {"lFec", fecCombo_},       {"lTid", transportStreamIdEdit_}, {"lNid", networkIdEdit_},
        {"lSat", satelliteCombo_}};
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
    // A field that was never marked has no such property; the invalid QVariant converts to false.
    return field->property("wrong").toBool();
}

void TransponderWindow::pull()
{
    form_.setFreq(frequencyEdit_->text().toStdString());
    form_.setPolItem(polarisationCombo_->currentIndex());
    // The text is read instead of the index, because the rate may be typed and match no entry.
    form_.setSr(symbolRateCombo_->currentText().toStdString());
    form_.setFecItem(fecCombo_->currentIndex());
    form_.setTid(transportStreamIdEdit_->text().toStdString());
    form_.setNid(networkIdEdit_->text().toStdString());
    form_.setSatItem(satelliteCombo_->currentIndex());
}

void TransponderWindow::push()
{
    setWindowTitle(fromReceiverText(form_.caption));
    frequencyEdit_->setText(fromStd(form_.frequency));
    polarisationCombo_->setCurrentIndex(form_.polarisationItem);
    symbolRateCombo_->setEditText(fromStd(form_.symbolRate));
    fecCombo_->setCurrentIndex(form_.fecItem);
    transportStreamIdEdit_->setText(fromStd(form_.tid));
    networkIdEdit_->setText(fromStd(form_.nid));
    // Without a message table the satellite list keeps the entries it has, none at first.
    if (messages_ != nullptr) {
        const auto items = satelliteItems(*messages_);
        // Refills the list only when needed: the first push finds 0 entries and adds them, later
        // ones skip this while the third text is unchanged. A new message table that changes the
        // third text causes a refill.
        if (satelliteCombo_->count() != 3 || satelliteCombo_->itemText(2) != fromStd(items[2])) {
            satelliteCombo_->clear();
            for (const std::string& item : items) {
                satelliteCombo_->addItem(fromStd(item));
            }
        }
    }
    // Must follow the refill, because clear() drops the selection.
    satelliteCombo_->setCurrentIndex(form_.satelliteItem);
    markWrong(frequencyEdit_, form_.frequencyWrong);
    markWrong(symbolRateCombo_, form_.symbolRateWrong);
    markWrong(transportStreamIdEdit_, form_.tidWrong);
    markWrong(networkIdEdit_, form_.nidWrong);
}

std::unique_ptr<Transponder> TransponderWindow::run(const TransponderEditorForm& form)
{
    form_ = form;
    // Drops anything left from an earlier run, so that a transponder returned below belongs to
    // this one.
    result_.reset();
    push();
    frequencyEdit_->setFocus();
    // The dialog's return value is not needed: result_ is null unless OK built a transponder.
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
    // Pushed for valid input too, so that marks on fields that have become right are cleared.
    push();
    return valid;
}

void TransponderWindow::okClicked()
{
    if (options_ == nullptr) {
        return;
    }
    pull();
    // Null means that the fields gave no transponder; form_ then carries the marks that push()
    // shows.
    std::unique_ptr<Transponder> tp = transponderFromEditor(form_, *options_);
    push();
    if (tp == nullptr) {
        return; // the wrong fields stay yellow, the window stays open
    }
    // Stored before accept(), which hides the window and so runs cleanUpOnClose().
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
    // Closing the window in a way other than OK leaves nothing for run() to return.
    if (result() != QDialog::Accepted) {
        result_.reset();
    }
    closeTransponderEditor(form_);
    // Brings the widgets in line with the form that closeTransponderEditor has just changed, so
    // the kept window does not hold on to the old state.
    push();
    frequencyEdit_->setFocus();
}

} // namespace trq::gui
