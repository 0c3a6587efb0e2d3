// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/base_window.h"

#include "document/settings_commands.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"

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
    explicit ArrowSpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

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

void selectLanguage(QComboBox* box, const ComboList& list)
{
    box->clear();
    box->addItems(itemTexts(list.items));
    box->setCurrentIndex(list.itemIndex);
}

void takeLanguage(ComboList& list, const QComboBox* box)
{
    list.items.clear();
    for (int i = 0; i < box->count(); ++i) {
        list.items.push_back(box->itemText(i).toStdString());
    }
    list.itemIndex = box->currentIndex();
}

} // namespace

TBaseWindow::TBaseWindow(Dialogs& dialogs, QWidget* parent)
    : EditorDialog(dialogs, QStringLiteral("TBaseWindow"), QStringLiteral("BaseWindow"), parent, Qt::Tool)
{
    setModal(false);

    QGroupBox* grBase = namedGroup(QStringLiteral("grBase"), this);
    Edit1 = namedEdit(QStringLiteral("Edit1"), grBase);
    ComboBox1 = namedDropDown(QStringLiteral("ComboBox1"), kPolarisationItems, grBase);
    ComboBox2 = namedDropDown(QStringLiteral("ComboBox2"), kBaseFecItems, grBase);
    ComboBox3 = namedDropDown(QStringLiteral("ComboBox3"), kSymbolRateItems, grBase);
    ComboBox3->setEditable(true);
    auto* baseForm = new QFormLayout(grBase);
    baseForm->addRow(namedLabel(QStringLiteral("lFreq"), grBase), Edit1);
    baseForm->addRow(namedLabel(QStringLiteral("lPol"), grBase), ComboBox1);
    baseForm->addRow(namedLabel(QStringLiteral("lFec"), grBase), ComboBox2);
    baseForm->addRow(namedLabel(QStringLiteral("lSr"), grBase), ComboBox3);

    QGroupBox* grAnt = namedGroup(QStringLiteral("grAnt"), this);
    chShared = namedCheckBox(QStringLiteral("chShared"), grAnt);
    chPolar = namedCheckBox(QStringLiteral("chPolar"), grAnt);
    chDual = namedCheckBox(QStringLiteral("chDual"), grAnt);
    Edit2 = namedEdit(QStringLiteral("Edit2"), grAnt);
    Edit3 = namedEdit(QStringLiteral("Edit3"), grAnt);
    auto* antForm = new QFormLayout(grAnt);
    antForm->addRow(chShared);
    antForm->addRow(chPolar);
    antForm->addRow(chDual);
    antForm->addRow(namedLabel(QStringLiteral("lLow"), grAnt), Edit2);
    antForm->addRow(namedLabel(QStringLiteral("lHigh"), grAnt), Edit3);

    QGroupBox* grLang = namedGroup(QStringLiteral("grLang"), this);
    cMenu = namedDropDown(QStringLiteral("cMenu"), kLanguageItems, grLang);
    cAudio = namedDropDown(QStringLiteral("cAudio"), kLanguageItems, grLang);
    cTxt = namedDropDown(QStringLiteral("cTxt"), kLanguageItems, grLang);
    cSubtitle = namedDropDown(QStringLiteral("cSubtitle"), kSubtitleItems, grLang);
    auto* langForm = new QFormLayout(grLang);
    langForm->addRow(namedLabel(QStringLiteral("lMenu"), grLang), cMenu);
    langForm->addRow(namedLabel(QStringLiteral("lAudio"), grLang), cAudio);
    langForm->addRow(namedLabel(QStringLiteral("lTxt"), grLang), cTxt);
    langForm->addRow(namedLabel(QStringLiteral("lSubt"), grLang), cSubtitle);

    QGroupBox* grGeneral = namedGroup(QStringLiteral("grGeneral"), this);
    chPLock = namedCheckBox(QStringLiteral("chPLock"), grGeneral);
    cPinMode = namedDropDown(QStringLiteral("cPinMode"), kPinModeItems, grGeneral);
    cFormat = namedDropDown(QStringLiteral("cFormat"), kScreenFormatItems, grGeneral);
    cLine = namedDropDown(QStringLiteral("cLine"), kELineItems, grGeneral);
    Edit4 = namedEdit(QStringLiteral("Edit4"), grGeneral, 3);
    cTime = namedDropDown(QStringLiteral("cTime"), TimeZoneItems(), grGeneral);
    udCh = upDown(QStringLiteral("udCh"), kRemodChannelMin, kRemodChannelMax, QStringLiteral("C"), QString(),
                  grGeneral);
    udFreq = upDown(QStringLiteral("udFreq"), kRemodFrequencyMin, kRemodFrequencyMax, QString(),
                    QStringLiteral(" MHz"), grGeneral);
    auto* remod = new QHBoxLayout;
    remod->addWidget(udCh);
    remod->addWidget(udFreq);
    auto* genForm = new QFormLayout(grGeneral);
    genForm->addRow(chPLock);
    genForm->addRow(namedLabel(QStringLiteral("lPinMode"), grGeneral), cPinMode);
    genForm->addRow(namedLabel(QStringLiteral("lFormat"), grGeneral), cFormat);
    genForm->addRow(namedLabel(QStringLiteral("lLine"), grGeneral), cLine);
    genForm->addRow(namedLabel(QStringLiteral("lLast"), grGeneral), Edit4);
    genForm->addRow(namedLabel(QStringLiteral("lTime"), grGeneral), cTime);
    genForm->addRow(namedLabel(QStringLiteral("lRemod"), grGeneral), remod);

    // Enter anywhere is OK.
    createButtons(false);
    bOk->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(grBase, 0, 0);
    grid->addWidget(grAnt, 0, 1);
    grid->addWidget(grLang, 1, 0);
    grid->addWidget(grGeneral, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A tool window passes the keys its fields do not take as key presses
    // on to its owner's shortcuts: Enter would edit a channel of the main
    // window and Delete delete the selected ones. Every key typed here stays
    // here, as in any dialog.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }

    connect(udCh, &QSpinBox::valueChanged, this, &TBaseWindow::mCClick);
    connect(udFreq, &QSpinBox::valueChanged, this, &TBaseWindow::udFreqClick);

    applyCaptions();
    showSettings(SystemSettings());
}

void TBaseWindow::setDocument(Document* document)
{
    document_ = document;
    loadFields();
}

void TBaseWindow::loadFields()
{
    if (document_ != nullptr) {
        showSettings(document_->Settings());
    }
}

void TBaseWindow::showSettings(const SystemSettings& s)
{
    Edit1->setText(QString::fromStdString(s.baseFrequency));
    ComboBox1->setCurrentIndex(s.basePolarisation);
    ComboBox2->setCurrentIndex(s.baseFec);
    ComboBox3->setCurrentText(QString::fromStdString(s.baseSymbolRate));
    chShared->setChecked(s.chShared);
    chPolar->setChecked(s.chPolar);
    chDual->setChecked(s.chDual);
    Edit2->setText(QString::fromStdString(s.lnbLow));
    Edit3->setText(QString::fromStdString(s.lnbHigh));
    selectLanguage(cMenu, s.cMenu);
    selectLanguage(cAudio, s.cAudio);
    selectLanguage(cTxt, s.cTxt);
    selectLanguage(cSubtitle, s.cSubtitle);
    chPLock->setChecked(s.chPLock);
    cPinMode->setCurrentIndex(s.cPinMode);
    cFormat->setCurrentIndex(s.cFormat);
    cLine->setCurrentIndex(s.cLine);
    Edit4->setText(QString::fromStdString(s.lastChannel));
    cTime->setCurrentIndex(s.cTime);
    const QSignalBlocker b1(udCh);
    const QSignalBlocker b2(udFreq);
    udCh->setValue(s.udCh);
    udFreq->setValue(s.udFreq);
}

SystemSettings TBaseWindow::fieldValues() const
{
    SystemSettings s = document_ != nullptr ? document_->Settings() : SystemSettings();
    s.baseFrequency = Edit1->text().toStdString();
    s.basePolarisation = ComboBox1->currentIndex();
    s.baseFec = ComboBox2->currentIndex();
    s.baseSymbolRate = ComboBox3->currentText().toStdString();
    s.chShared = chShared->isChecked();
    s.chPolar = chPolar->isChecked();
    s.chDual = chDual->isChecked();
    s.lnbLow = Edit2->text().toStdString();
    s.lnbHigh = Edit3->text().toStdString();
    takeLanguage(s.cMenu, cMenu);
    takeLanguage(s.cAudio, cAudio);
    takeLanguage(s.cTxt, cTxt);
    takeLanguage(s.cSubtitle, cSubtitle);
    s.chPLock = chPLock->isChecked();
    s.cPinMode = cPinMode->currentIndex();
    s.cFormat = cFormat->currentIndex();
    s.cLine = cLine->currentIndex();
    s.lastChannel = Edit4->text().toStdString();
    s.cTime = cTime->currentIndex();
    s.udCh = udCh->value();
    s.udFreq = udFreq->value();
    return s;
}

bool TBaseWindow::applyFields()
{
    if (document_ == nullptr) {
        return false;
    }
    if (const auto error = ApplySystemSettings(*document_, fieldValues())) {
        dialogs_.error(this, QStringLiteral("Error"), QString::fromStdString(error->message));
        return false;
    }
    return true;
}

void TBaseWindow::showEvent(QShowEvent* event)
{
    // Every showing starts from the document's values.
    loadFields();
    if (!placed_) {
        placed_ = true;
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    EditorDialog::showEvent(event);
}

bool TBaseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Alt keys stay shortcuts: the access keys of this window's captions.
    if (event->type() == QEvent::ShortcutOverride &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
        event->accept(); // a key press for the focused field, not a shortcut
    }
    return EditorDialog::eventFilter(watched, event);
}

void TBaseWindow::bOkClick()
{
    if (!applyFields()) {
        return;
    }
    if (isVisible()) {
        hide();
    }
}

void TBaseWindow::bCancelClick()
{
    hide();
}

void TBaseWindow::mCClick()
{
    const QSignalBlocker block(udFreq);
    udFreq->setValue(RemodFrequencyForChannel(udCh->value()));
}

void TBaseWindow::udFreqClick()
{
    const QSignalBlocker block(udCh);
    udCh->setValue(RemodChannelForFrequency(udFreq->value()));
}

} // namespace trq::gui
