#include "gui/editors/transponder_editor.h"

#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "image/transponder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

QString fromStd(std::string_view s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

template <std::size_t N>
QComboBox* dropDown(const QString& name, const std::array<std::string_view, N>& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const std::string_view item : items) {
        c->addItem(fromStd(item));
    }
    return c;
}

QLineEdit* edit(const QString& name, std::size_t maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(static_cast<int>(maxLength));
    return e;
}

void markWrong(QWidget* field, bool wrong)
{
    field->setProperty("wrong", wrong);
    field->setStyleSheet(wrong ? QStringLiteral("background-color: yellow; color: black;") : QString());
}

} // namespace

TTpForm::TTpForm(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TTpForm"), QStringLiteral("TpForm"), parent), dialogs_(dialogs)
{
    eFreq = edit(QStringLiteral("eFreq"), kFreqMaxLength, this);
    cPol = dropDown(QStringLiteral("cPol"), kPolItems, this);
    cSr = dropDown(QStringLiteral("cSr"), kSrItems, this);
    cSr->setEditable(true);
    cSr->setInsertPolicy(QComboBox::NoInsert);
    cSr->lineEdit()->setMaxLength(static_cast<int>(kSrMaxLength));
    cFec = dropDown(QStringLiteral("cFec"), kFecItems, this);
    eTid = edit(QStringLiteral("eTid"), kTidNidMaxLength, this);
    eNid = edit(QStringLiteral("eNid"), kTidNidMaxLength, this);
    cSat = new QComboBox(this);
    cSat->setObjectName(QStringLiteral("cSat"));

    auto* form = new QFormLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"lFreq", eFreq}, {"lPol", cPol}, {"lSr", cSr},
                                                     {"lFec", cFec},   {"lTid", eTid}, {"lNid", eNid},
                                                     {"lSat", cSat}};
    for (const auto& [name, field] : rows) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(field);
        form->addRow(l, field);
    }

    bOk = new QPushButton(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bCancel = new QPushButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    for (QPushButton* b : {bOk, bCancel}) {
        b->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    connect(bOk, &QPushButton::clicked, this, &TTpForm::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TTpForm::bCancelClick);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
}

void TTpForm::setContext(const config::OptionSet& options, const config::MessageTable& messages)
{
    options_ = &options;
    messages_ = &messages;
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

bool TTpForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
            } else {
                Validate();
                focusNextChild();
            }
            return true;
        }
        if (key == Qt::Key_Escape) {
            bCancelClick();
            return true;
        }
    }
    return KeptDialog::eventFilter(watched, event);
}

void TTpForm::hideEvent(QHideEvent* event)
{
    FormClose();
    KeptDialog::hideEvent(event);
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
