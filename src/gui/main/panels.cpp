// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/panels.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace trq::gui {

PanelDock::PanelDock(const QString& name, QWidget* parent) : QDockWidget(parent)
{
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

void PanelDock::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

ValueArea::ValueArea(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

bool ValueArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void ValueArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

namespace {

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("_"), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel* captionLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

QLabel* headLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.1);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setMinimumWidth(0);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QCheckBox* statusBox(const QString& name, QWidget* parent)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setFocusPolicy(Qt::ClickFocus); // not reached by tabbing
    return c;
}

QFormLayout* valueForm(QWidget* area)
{
    auto* form = new QFormLayout(area);
    form->setContentsMargins(8, 6, 8, 8);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(3);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

} // namespace

ChannelPanel::ChannelPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    ChName = headLabel(QStringLiteral("ChName"), this);
    layout->addWidget(ChName);

    FlatPanel2 = new ValueArea(QStringLiteral("FlatPanel2"), this);
    QFormLayout* form = valueForm(FlatPanel2);
    ChType = valueLabel(QStringLiteral("ChType"), FlatPanel2);
    ChSid = valueLabel(QStringLiteral("ChSid"), FlatPanel2);
    ChEcm = valueLabel(QStringLiteral("ChEcm"), FlatPanel2);
    lPidy = valueLabel(QStringLiteral("lPidy"), FlatPanel2);
    ChActive = statusBox(QStringLiteral("ChActive"), FlatPanel2);
    ChLock = statusBox(QStringLiteral("ChLock"), FlatPanel2);
    ChPin = statusBox(QStringLiteral("ChPin"), FlatPanel2);
    Diseqc = valueLabel(QStringLiteral("Diseqc"), FlatPanel2);
    ChTp = valueLabel(QStringLiteral("ChTp"), FlatPanel2);
    NoTp = valueLabel(QStringLiteral("NoTp"), FlatPanel2);
    NoTp->setText(QString());
    QFont mono(QStringLiteral("Arial"));
    mono.setStyleHint(QFont::SansSerif);
    NoTp->setFont(mono);
    NoTp->setMinimumHeight(2 * QFontMetrics(mono).lineSpacing());
    NoTp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    form->addRow(captionLabel(QStringLiteral("lType"), FlatPanel2), ChType);
    form->addRow(captionLabel(QStringLiteral("lSid"), FlatPanel2), ChSid);
    form->addRow(captionLabel(QStringLiteral("lEcm"), FlatPanel2), ChEcm);
    form->addRow(captionLabel(QStringLiteral("Label1"), FlatPanel2), lPidy);
    form->addRow(captionLabel(QStringLiteral("lActive"), FlatPanel2), ChActive);
    form->addRow(captionLabel(QStringLiteral("lLock"), FlatPanel2), ChLock);
    form->addRow(captionLabel(QStringLiteral("lPin"), FlatPanel2), ChPin);
    form->addRow(captionLabel(QStringLiteral("lDiseqc"), FlatPanel2), Diseqc);
    form->addRow(captionLabel(QStringLiteral("lTp"), FlatPanel2), ChTp);
    form->addRow(NoTp);

    // Double-clicks on the labels count as double-clicks on the area; the
    // check boxes keep theirs.
    for (QLabel* l : FlatPanel2->findChildren<QLabel*>()) {
        l->installEventFilter(FlatPanel2);
    }
    layout->addWidget(FlatPanel2);
    layout->addStretch(1);
}

TransponderPanel::TransponderPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TpPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    TpName = headLabel(QStringLiteral("TpName"), this);
    layout->addWidget(TpName);

    FlatPanel6 = new ValueArea(QStringLiteral("FlatPanel6"), this);
    QFormLayout* form = valueForm(FlatPanel6);
    TpFreq = valueLabel(QStringLiteral("TpFreq"), FlatPanel6);
    TpPol = valueLabel(QStringLiteral("TpPol"), FlatPanel6);
    TpSr = valueLabel(QStringLiteral("TpSr"), FlatPanel6);
    TpFec = valueLabel(QStringLiteral("TpFec"), FlatPanel6);
    TpTid = valueLabel(QStringLiteral("TpTid"), FlatPanel6);
    TpNid = valueLabel(QStringLiteral("TpNid"), FlatPanel6);
    TpSat = valueLabel(QStringLiteral("TpSat"), FlatPanel6);
    form->addRow(captionLabel(QStringLiteral("lFreq"), FlatPanel6), TpFreq);
    form->addRow(captionLabel(QStringLiteral("lPol"), FlatPanel6), TpPol);
    form->addRow(captionLabel(QStringLiteral("lSr"), FlatPanel6), TpSr);
    form->addRow(captionLabel(QStringLiteral("lFec"), FlatPanel6), TpFec);
    form->addRow(captionLabel(QStringLiteral("lTid"), FlatPanel6), TpTid);
    form->addRow(captionLabel(QStringLiteral("lNid"), FlatPanel6), TpNid);
    form->addRow(captionLabel(QStringLiteral("lSat"), FlatPanel6), TpSat);
    for (QLabel* l : FlatPanel6->findChildren<QLabel*>()) {
        l->installEventFilter(FlatPanel6);
    }
    layout->addWidget(FlatPanel6);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    bChOnTp = new QPushButton(this);
    bChOnTp->setObjectName(QStringLiteral("bChOnTp"));
    bChOnTp->setFocusPolicy(Qt::TabFocus);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setArrowType(Qt::DownArrow);
    SpeedButton1->setAutoRaise(false);
    SpeedButton1->setFixedWidth(20);
    row->addWidget(bChOnTp, 1);
    row->addWidget(SpeedButton1);
    layout->addLayout(row);

    TpChList = new QListWidget(this);
    TpChList->setObjectName(QStringLiteral("TpChList"));
    TpChList->setMinimumHeight(60);
    layout->addWidget(TpChList, 1);
}

} // namespace trq::gui
