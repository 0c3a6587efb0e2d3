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

constexpr int kChoiceRows = 16;

QString shown(const std::string& text)
{
    return fromReceiverText(text);
}

// Chooses `text` in a drop-down list, or nothing when it is not there.
void choose(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

} // namespace

LyngsatRecordWindow::LyngsatRecordWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFLyngEdit"), QStringLiteral("FLyngEdit"), parent), dialogs_(dialogs)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    // Every field refuses a character the receiver's set cannot store and
    // says which one it was.
    const auto guard = [this](QLineEdit* e) {
        auto* validator = new ReceiverTextValidator(e);
        connect(validator, &ReceiverTextValidator::refused, e, [this, e](const QString& character) {
            QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())),
                               caption(className(), QStringLiteral("NotStored")).arg(character), e);
        });
        e->setValidator(validator);
    };
    const auto edit = [this, guard](const QString& name, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (limit > 0)
            e->setMaxLength(limit);
        guard(e);
        return e;
    };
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
            c->setInsertPolicy(QComboBox::NoInsert);
            c->lineEdit()->setMaxLength(limit);
            guard(c->lineEdit());
        }
        return c;
    };

    bCh = new QGroupBox(this);
    bCh->setObjectName(QStringLiteral("bCh"));
    lFName = label(QStringLiteral("lFName"));
    eFName = edit(QStringLiteral("eFName"), 0);
    lName = label(QStringLiteral("lName"));
    eName = edit(QStringLiteral("eName"), 9);
    lSid = label(QStringLiteral("lSid"));
    eSid = edit(QStringLiteral("eSid"), 5);
    lType = label(QStringLiteral("lType"));
    cType = choice(QStringLiteral("cType"), {QStringLiteral("Radio"), QStringLiteral("TV")}, false, 0);
    lTpNr = label(QStringLiteral("lTpNr"));
    cTpNr = choice(QStringLiteral("cTpNr"), {}, false, 0);
    lPack = label(QStringLiteral("lPack"));
    ePack = edit(QStringLiteral("ePack"), 0);
    lAudio = label(QStringLiteral("lAudio"));
    eAudio = edit(QStringLiteral("eAudio"), 0);
    lDesc = label(QStringLiteral("lDesc"));
    eDesc = edit(QStringLiteral("eDesc"), 0);
    lUpd = label(QStringLiteral("lUpd"));
    eUpd = edit(QStringLiteral("eUpd"), 0);
    lEnc = label(QStringLiteral("lEnc"));
    eEnc = edit(QStringLiteral("eEnc"), 0);

    bTp = new QGroupBox(this);
    bTp->setObjectName(QStringLiteral("bTp"));
    lFreq = label(QStringLiteral("lFreq"));
    eFreq = edit(QStringLiteral("eFreq"), 8);
    lPol = label(QStringLiteral("lPol"));
    cPol = choice(QStringLiteral("cPol"), {QStringLiteral("V"), QStringLiteral("H")}, false, 0);
    lSr = label(QStringLiteral("lSr"));
    cSr = choice(QStringLiteral("cSr"),
                 {QStringLiteral("22000"), QStringLiteral("27500"), QStringLiteral("30000")}, true, 5);
    lFec = label(QStringLiteral("lFec"));
    cFec = choice(QStringLiteral("cFec"),
                  {QStringLiteral("1/2"), QStringLiteral("2/3"), QStringLiteral("3/4"), QStringLiteral("5/6"),
                   QStringLiteral("7/8"), QStringLiteral("1")},
                  true, 3);
    lTid = label(QStringLiteral("lTid"));
    eTid = edit(QStringLiteral("eTid"), 5);
    lNid = label(QStringLiteral("lNid"));
    eNid = edit(QStringLiteral("eNid"), 5);
    lCh = label(QStringLiteral("lCh"));
    cCh = choice(QStringLiteral("cCh"), {}, false, 0);
    lSat = label(QStringLiteral("lSat"));
    eSat = edit(QStringLiteral("eSat"), 0);
    lProv = label(QStringLiteral("lProv"));
    eProv = edit(QStringLiteral("eProv"), 0);
    lUpdTp = label(QStringLiteral("lUpdTp"));
    eUpdTp = edit(QStringLiteral("eUpdTp"), 0);

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    bApply = new QPushButton(this);
    bApply->setObjectName(QStringLiteral("bApply"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    // Enter moves between the fields; a button takes it only when focused.
    for (QPushButton* b : {okButton_, bApply, cancelButton_})
        b->setAutoDefault(false);

    auto* channel = new QFormLayout(bCh);
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{{lFName, eFName},
                                                                                  {lName, eName},
                                                                                  {lSid, eSid},
                                                                                  {lType, cType},
                                                                                  {lTpNr, cTpNr},
                                                                                  {lPack, ePack},
                                                                                  {lAudio, eAudio},
                                                                                  {lDesc, eDesc},
                                                                                  {lUpd, eUpd},
                                                                                  {lEnc, eEnc}}) {
        l->setBuddy(w);
        channel->addRow(l, w);
    }
    auto* transponder = new QFormLayout(bTp);
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{{lFreq, eFreq},
                                                                                  {lPol, cPol},
                                                                                  {lSr, cSr},
                                                                                  {lFec, cFec},
                                                                                  {lTid, eTid},
                                                                                  {lNid, eNid},
                                                                                  {lCh, cCh},
                                                                                  {lSat, eSat},
                                                                                  {lProv, eProv},
                                                                                  {lUpdTp, eUpdTp}}) {
        l->setBuddy(w);
        transponder->addRow(l, w);
    }
    auto* panels = new QHBoxLayout;
    panels->addWidget(bCh, 1);
    panels->addWidget(bTp, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(bApply);
    buttons->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(panels);
    main->addLayout(buttons);
    resize(620, sizeHint().height());

    connect(cTpNr, &QComboBox::activated, this, &LyngsatRecordWindow::transponderNumberChanged);
    connect(cCh, &QComboBox::activated, this, &LyngsatRecordWindow::channelChoiceChanged);
    connect(bApply, &QPushButton::clicked, this, &LyngsatRecordWindow::applyRecordEdits);
    connect(okButton_, &QPushButton::clicked, this, &LyngsatRecordWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &LyngsatRecordWindow::cancelClicked);
    applyCaptions();
}

LyngsatRecordWindow::~LyngsatRecordWindow() = default;

void LyngsatRecordWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

int LyngsatRecordWindow::run(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    prepareToShow(db, targets);
    return dialogs_.execDialog(*this);
}

void LyngsatRecordWindow::prepareToShow(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    db_ = &db;
    record_ = std::make_unique<LyngsatRecordEditor>(db, targets);
    record_->show();
    // The transponder numbers 1 ... number of transponder records.
    cTpNr->clear();
    QStringList numbers;
    const int count = db.transponders.entryCount();
    numbers.reserve(count);
    for (int n = 1; n <= count; ++n)
        numbers.append(QString::number(n));
    cTpNr->addItems(numbers);
    showTransponderPanel();
    showChannelPanel();
    (bCh->isEnabled() ? eFName : eFreq)->setFocus();
}

LyngsatTargets LyngsatRecordWindow::targets() const
{
    return record_ != nullptr ? record_->targets() : LyngsatTargets{};
}

void LyngsatRecordWindow::showTransponderPanel()
{
    const LyngsatRecordForm& f = record_->form();
    const std::optional<int> entry = record_->targets().transponder;
    QString title = caption(className(), QStringLiteral("bTp"));
    // The record number after the panel's title.
    if (entry && db_ != nullptr)
        title += QLatin1Char(' ') + shown(db_->transponders.entry(*entry).caption);
    bTp->setTitle(title);
    bTp->setEnabled(entry.has_value());
    eFreq->setText(shown(f.eFreq));
    choose(cPol, shown(f.cPol));
    cSr->setEditText(shown(f.cSr));
    cFec->setEditText(shown(f.cFec));
    eTid->setText(shown(f.eTid));
    eNid->setText(shown(f.eNid));
    eSat->setText(shown(f.eSat));
    eProv->setText(shown(f.eProv));
    eUpdTp->setText(shown(f.eUpdTp));
    showChannelChoices();
}

void LyngsatRecordWindow::showChannelChoices()
{
    cCh->clear();
    for (const std::string& name : record_->form().cCh)
        cCh->addItem(shown(name));
    cCh->setCurrentIndex(-1);
}

void LyngsatRecordWindow::showChannelPanel()
{
    const LyngsatRecordForm& f = record_->form();
    bCh->setEnabled(record_->targets().channel.has_value());
    eFName->setText(shown(f.eFName));
    eName->setText(shown(f.eName));
    eSid->setText(shown(f.eSid));
    choose(cType, shown(f.cType));
    cTpNr->setCurrentIndex(f.cTpNr >= 1 && f.cTpNr <= cTpNr->count() ? f.cTpNr - 1 : -1);
    ePack->setText(shown(f.ePack));
    eAudio->setText(shown(f.eAudio));
    eDesc->setText(shown(f.eDesc));
    eUpd->setText(shown(f.eUpd));
    eEnc->setText(shown(f.eEnc));
}

void LyngsatRecordWindow::transponderNumberChanged(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    record_->chooseTransponder(index + 1);
    showTransponderPanel();
}

void LyngsatRecordWindow::channelChoiceChanged(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    record_->chooseChannel(index);
    showChannelPanel();
}

void LyngsatRecordWindow::storeControls()
{
    LyngsatRecordForm& f = record_->form();
    f.eFName = toReceiverText(eFName->text());
    f.eName = toReceiverText(eName->text());
    f.eSid = toReceiverText(eSid->text());
    f.cType = cType->currentIndex() >= 0 ? toReceiverText(cType->currentText()) : std::string();
    f.cTpNr = cTpNr->currentIndex() >= 0 ? cTpNr->currentIndex() + 1 : 0;
    f.ePack = toReceiverText(ePack->text());
    f.eAudio = toReceiverText(eAudio->text());
    f.eDesc = toReceiverText(eDesc->text());
    f.eUpd = toReceiverText(eUpd->text());
    f.eEnc = toReceiverText(eEnc->text());
    f.eFreq = toReceiverText(eFreq->text());
    f.cPol = cPol->currentIndex() >= 0 ? toReceiverText(cPol->currentText()) : std::string("V");
    f.cSr = toReceiverText(cSr->currentText());
    f.cFec = toReceiverText(cFec->currentText());
    f.eTid = toReceiverText(eTid->text());
    f.eNid = toReceiverText(eNid->text());
    f.eSat = toReceiverText(eSat->text());
    f.eProv = toReceiverText(eProv->text());
    f.eUpdTp = toReceiverText(eUpdTp->text());
}

void LyngsatRecordWindow::applyRecordEdits()
{
    if (record_ == nullptr)
        return;
    storeControls();
    record_->apply();
    // The channel's full name may have joined the transponder's channels.
    const QString chosen = cCh->currentText();
    showChannelChoices();
    choose(cCh, chosen);
    emit applied();
}

void LyngsatRecordWindow::okClicked()
{
    applyRecordEdits();
    accept();
}

void LyngsatRecordWindow::cancelClicked()
{
    reject();
}

void LyngsatRecordWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        event->accept();
        return;
    }
    KeptDialog::keyPressEvent(event); // Esc: Cancel
}

void LyngsatRecordWindow::hideEvent(QHideEvent* event)
{
    record_.reset();
    db_ = nullptr;
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
