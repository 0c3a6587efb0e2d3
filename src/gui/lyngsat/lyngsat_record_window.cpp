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

QString Shown(const std::string& text)
{
    return fromReceiverText(text);
}

// Chooses `text` in a drop-down list, or nothing when it is not there.
void Choose(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}

} // namespace

TFLyngEdit::TFLyngEdit(Dialogs& dialogs, QWidget* parent)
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

    bOk = new QPushButton(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bApply = new QPushButton(this);
    bApply->setObjectName(QStringLiteral("bApply"));
    bCancel = new QPushButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    // Enter moves between the fields; a button takes it only when focused.
    for (QPushButton* b : {bOk, bApply, bCancel})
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
    buttons->addWidget(bOk);
    buttons->addWidget(bApply);
    buttons->addWidget(bCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(panels);
    main->addLayout(buttons);
    resize(620, sizeHint().height());

    connect(cTpNr, &QComboBox::activated, this, &TFLyngEdit::cTpNrChange);
    connect(cCh, &QComboBox::activated, this, &TFLyngEdit::cChChange);
    connect(bApply, &QPushButton::clicked, this, &TFLyngEdit::bApplyClick);
    connect(bOk, &QPushButton::clicked, this, &TFLyngEdit::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TFLyngEdit::bCancelClick);
    applyCaptions();
}

TFLyngEdit::~TFLyngEdit() = default;

void TFLyngEdit::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

int TFLyngEdit::run(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    FormShow(db, targets);
    return dialogs_.execDialog(*this);
}

void TFLyngEdit::FormShow(LyngsatDatabase& db, const LyngsatTargets& targets)
{
    db_ = &db;
    record_ = std::make_unique<LyngsatRecordEditor>(db, targets);
    record_->Show();
    // The transponder numbers 1 ... number of transponder records.
    cTpNr->clear();
    QStringList numbers;
    const int count = db.transponders.EntryCount();
    numbers.reserve(count);
    for (int n = 1; n <= count; ++n)
        numbers.append(QString::number(n));
    cTpNr->addItems(numbers);
    showTransponderPanel();
    showChannelPanel();
    (bCh->isEnabled() ? eFName : eFreq)->setFocus();
}

LyngsatTargets TFLyngEdit::targets() const
{
    return record_ != nullptr ? record_->Targets() : LyngsatTargets{};
}

void TFLyngEdit::showTransponderPanel()
{
    const LyngsatRecordForm& f = record_->Form();
    const std::optional<int> entry = record_->Targets().transponder;
    QString title = caption(className(), QStringLiteral("bTp"));
    // The record number after the panel's title.
    if (entry && db_ != nullptr)
        title += QLatin1Char(' ') + Shown(db_->transponders.Entry(*entry).caption);
    bTp->setTitle(title);
    bTp->setEnabled(entry.has_value());
    eFreq->setText(Shown(f.eFreq));
    Choose(cPol, Shown(f.cPol));
    cSr->setEditText(Shown(f.cSr));
    cFec->setEditText(Shown(f.cFec));
    eTid->setText(Shown(f.eTid));
    eNid->setText(Shown(f.eNid));
    eSat->setText(Shown(f.eSat));
    eProv->setText(Shown(f.eProv));
    eUpdTp->setText(Shown(f.eUpdTp));
    showChannelChoices();
}

void TFLyngEdit::showChannelChoices()
{
    cCh->clear();
    for (const std::string& name : record_->Form().cCh)
        cCh->addItem(Shown(name));
    cCh->setCurrentIndex(-1);
}

void TFLyngEdit::showChannelPanel()
{
    const LyngsatRecordForm& f = record_->Form();
    bCh->setEnabled(record_->Targets().channel.has_value());
    eFName->setText(Shown(f.eFName));
    eName->setText(Shown(f.eName));
    eSid->setText(Shown(f.eSid));
    Choose(cType, Shown(f.cType));
    cTpNr->setCurrentIndex(f.cTpNr >= 1 && f.cTpNr <= cTpNr->count() ? f.cTpNr - 1 : -1);
    ePack->setText(Shown(f.ePack));
    eAudio->setText(Shown(f.eAudio));
    eDesc->setText(Shown(f.eDesc));
    eUpd->setText(Shown(f.eUpd));
    eEnc->setText(Shown(f.eEnc));
}

void TFLyngEdit::cTpNrChange(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    record_->ChooseTransponder(index + 1);
    showTransponderPanel();
}

void TFLyngEdit::cChChange(int index)
{
    if (record_ == nullptr || index < 0)
        return;
    record_->ChooseChannel(index);
    showChannelPanel();
}

void TFLyngEdit::storeControls()
{
    LyngsatRecordForm& f = record_->Form();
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

void TFLyngEdit::bApplyClick()
{
    if (record_ == nullptr)
        return;
    storeControls();
    record_->Apply();
    // The channel's full name may have joined the transponder's channels.
    const QString chosen = cCh->currentText();
    showChannelChoices();
    Choose(cCh, chosen);
    emit applied();
}

void TFLyngEdit::bOkClick()
{
    bApplyClick();
    accept();
}

void TFLyngEdit::bCancelClick()
{
    reject();
}

void TFLyngEdit::keyPressEvent(QKeyEvent* event)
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

void TFLyngEdit::hideEvent(QHideEvent* event)
{
    record_.reset();
    db_ = nullptr;
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
