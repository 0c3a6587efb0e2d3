#include "gui/editors/base_window.h"

#include "gui/common/captions.h"
#include "gui/common/dialogs.h"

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

const QString kClass = QStringLiteral("TBaseWindow");

QStringList toList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& s : items) {
        list << QString::fromStdString(s);
    }
    return list;
}

QComboBox* dropDown(const QString& name, const std::vector<std::string>& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(toList(items));
    return c;
}

QLabel* label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

QGroupBox* group(const QString& name, QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(name);
    return g;
}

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
    box->addItems(toList(list.items));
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

TBaseWindow::TBaseWindow(Dialogs& dialogs, QWidget* parent) : QDialog(parent, Qt::Tool), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("BaseWindow"));
    setModal(false);

    QGroupBox* grBase = group(QStringLiteral("grBase"), this);
    Edit1 = new QLineEdit(grBase);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ComboBox1 = dropDown(QStringLiteral("ComboBox1"), kPolarisationItems, grBase);
    ComboBox2 = dropDown(QStringLiteral("ComboBox2"), kBaseFecItems, grBase);
    ComboBox3 = dropDown(QStringLiteral("ComboBox3"), kSymbolRateItems, grBase);
    ComboBox3->setEditable(true);
    auto* baseForm = new QFormLayout(grBase);
    baseForm->addRow(label(QStringLiteral("lFreq"), grBase), Edit1);
    baseForm->addRow(label(QStringLiteral("lPol"), grBase), ComboBox1);
    baseForm->addRow(label(QStringLiteral("lFec"), grBase), ComboBox2);
    baseForm->addRow(label(QStringLiteral("lSr"), grBase), ComboBox3);

    QGroupBox* grAnt = group(QStringLiteral("grAnt"), this);
    chShared = new QCheckBox(grAnt);
    chShared->setObjectName(QStringLiteral("chShared"));
    chPolar = new QCheckBox(grAnt);
    chPolar->setObjectName(QStringLiteral("chPolar"));
    chDual = new QCheckBox(grAnt);
    chDual->setObjectName(QStringLiteral("chDual"));
    Edit2 = new QLineEdit(grAnt);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(grAnt);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    auto* antForm = new QFormLayout(grAnt);
    antForm->addRow(chShared);
    antForm->addRow(chPolar);
    antForm->addRow(chDual);
    antForm->addRow(label(QStringLiteral("lLow"), grAnt), Edit2);
    antForm->addRow(label(QStringLiteral("lHigh"), grAnt), Edit3);

    QGroupBox* grLang = group(QStringLiteral("grLang"), this);
    cMenu = dropDown(QStringLiteral("cMenu"), kLanguageItems, grLang);
    cAudio = dropDown(QStringLiteral("cAudio"), kLanguageItems, grLang);
    cTxt = dropDown(QStringLiteral("cTxt"), kLanguageItems, grLang);
    cSubtitle = dropDown(QStringLiteral("cSubtitle"), kSubtitleItems, grLang);
    auto* langForm = new QFormLayout(grLang);
    langForm->addRow(label(QStringLiteral("lMenu"), grLang), cMenu);
    langForm->addRow(label(QStringLiteral("lAudio"), grLang), cAudio);
    langForm->addRow(label(QStringLiteral("lTxt"), grLang), cTxt);
    langForm->addRow(label(QStringLiteral("lSubt"), grLang), cSubtitle);

    QGroupBox* grGeneral = group(QStringLiteral("grGeneral"), this);
    chPLock = new QCheckBox(grGeneral);
    chPLock->setObjectName(QStringLiteral("chPLock"));
    cPinMode = dropDown(QStringLiteral("cPinMode"), kPinModeItems, grGeneral);
    cFormat = dropDown(QStringLiteral("cFormat"), kScreenFormatItems, grGeneral);
    cLine = dropDown(QStringLiteral("cLine"), kELineItems, grGeneral);
    Edit4 = new QLineEdit(grGeneral);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setMaxLength(3);
    cTime = dropDown(QStringLiteral("cTime"), TimeZoneItems(), grGeneral);
    udCh = upDown(QStringLiteral("udCh"), kRemodChannelMin, kRemodChannelMax, QStringLiteral("C"), QString(),
                  grGeneral);
    udFreq = upDown(QStringLiteral("udFreq"), kRemodFrequencyMin, kRemodFrequencyMax, QString(),
                    QStringLiteral(" MHz"), grGeneral);
    auto* remod = new QHBoxLayout;
    remod->addWidget(udCh);
    remod->addWidget(udFreq);
    auto* genForm = new QFormLayout(grGeneral);
    genForm->addRow(chPLock);
    genForm->addRow(label(QStringLiteral("lPinMode"), grGeneral), cPinMode);
    genForm->addRow(label(QStringLiteral("lFormat"), grGeneral), cFormat);
    genForm->addRow(label(QStringLiteral("lLine"), grGeneral), cLine);
    genForm->addRow(label(QStringLiteral("lLast"), grGeneral), Edit4);
    genForm->addRow(label(QStringLiteral("lTime"), grGeneral), cTime);
    genForm->addRow(label(QStringLiteral("lRemod"), grGeneral), remod);

    bOk = new QPushButton(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));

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

    connect(bOk, &QPushButton::clicked, this, &TBaseWindow::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TBaseWindow::bCancelClick);
    connect(udCh, &QSpinBox::valueChanged, this, &TBaseWindow::mCClick);
    connect(udFreq, &QSpinBox::valueChanged, this, &TBaseWindow::udFreqClick);

    Captions::shared().apply(this, kClass);
    SystemSettings defaults;
    SystemSettings* none = settings_;
    settings_ = &defaults;
    loadFields();
    settings_ = none;
}

void TBaseWindow::setSettings(SystemSettings* settings)
{
    settings_ = settings;
    if (settings_ != nullptr) {
        loadFields();
    }
}

void TBaseWindow::loadFields()
{
    if (settings_ == nullptr) {
        return;
    }
    SystemSettings& s = *settings_;
    Edit1->setText(QString::fromStdString(s.Edit1));
    ComboBox1->setCurrentIndex(s.ComboBox1);
    ComboBox2->setCurrentIndex(s.ComboBox2);
    ComboBox3->setCurrentText(QString::fromStdString(s.ComboBox3));
    chShared->setChecked(s.chShared);
    chPolar->setChecked(s.chPolar);
    chDual->setChecked(s.chDual);
    Edit2->setText(QString::fromStdString(s.Edit2));
    Edit3->setText(QString::fromStdString(s.Edit3));
    selectLanguage(cMenu, s.cMenu);
    selectLanguage(cAudio, s.cAudio);
    selectLanguage(cTxt, s.cTxt);
    selectLanguage(cSubtitle, s.cSubtitle);
    chPLock->setChecked(s.chPLock);
    cPinMode->setCurrentIndex(s.cPinMode);
    cFormat->setCurrentIndex(s.cFormat);
    cLine->setCurrentIndex(s.cLine);
    Edit4->setText(QString::fromStdString(s.Edit4));
    cTime->setCurrentIndex(s.cTime);
    const QSignalBlocker b1(udCh);
    const QSignalBlocker b2(udFreq);
    udCh->setValue(s.udCh);
    udFreq->setValue(s.udFreq);
}

bool TBaseWindow::applyFields()
{
    if (settings_ == nullptr) {
        return false;
    }
    SystemSettings& s = *settings_;
    s.Edit1 = Edit1->text().toStdString();
    s.ComboBox1 = ComboBox1->currentIndex();
    s.ComboBox2 = ComboBox2->currentIndex();
    s.ComboBox3 = ComboBox3->currentText().toStdString();
    s.chShared = chShared->isChecked();
    s.chPolar = chPolar->isChecked();
    s.chDual = chDual->isChecked();
    s.Edit2 = Edit2->text().toStdString();
    s.Edit3 = Edit3->text().toStdString();
    takeLanguage(s.cMenu, cMenu);
    takeLanguage(s.cAudio, cAudio);
    takeLanguage(s.cTxt, cTxt);
    takeLanguage(s.cSubtitle, cSubtitle);
    s.chPLock = chPLock->isChecked();
    s.cPinMode = cPinMode->currentIndex();
    s.cFormat = cFormat->currentIndex();
    s.cLine = cLine->currentIndex();
    s.Edit4 = Edit4->text().toStdString();
    s.cTime = cTime->currentIndex();
    s.udCh = udCh->value();
    s.udFreq = udFreq->value();
    if (const auto error = WriteBaseChannel(s)) {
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
    QDialog::showEvent(event);
}

void TBaseWindow::bOkClick()
{
    if (!applyFields()) {
        return;
    }
    emit settingsApplied();
    if (isVisible()) {
        hide();
    }
}

void TBaseWindow::bCancelClick()
{
    hide();
}

void TBaseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        bCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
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
