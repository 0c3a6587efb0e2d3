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

    channelValues_ = new ValueArea(QStringLiteral("FlatPanel2"), this);
    QFormLayout* form = valueForm(channelValues_);
    ChType = valueLabel(QStringLiteral("ChType"), channelValues_);
    ChSid = valueLabel(QStringLiteral("ChSid"), channelValues_);
    ChEcm = valueLabel(QStringLiteral("ChEcm"), channelValues_);
    lPidy = valueLabel(QStringLiteral("lPidy"), channelValues_);
    ChActive = statusBox(QStringLiteral("ChActive"), channelValues_);
    ChLock = statusBox(QStringLiteral("ChLock"), channelValues_);
    ChPin = statusBox(QStringLiteral("ChPin"), channelValues_);
    Diseqc = valueLabel(QStringLiteral("Diseqc"), channelValues_);
    ChTp = valueLabel(QStringLiteral("ChTp"), channelValues_);
    NoTp = valueLabel(QStringLiteral("NoTp"), channelValues_);
    NoTp->setText(QString());
    QFont mono(QStringLiteral("Arial"));
    mono.setStyleHint(QFont::SansSerif);
    NoTp->setFont(mono);
    NoTp->setMinimumHeight(2 * QFontMetrics(mono).lineSpacing());
    NoTp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    form->addRow(captionLabel(QStringLiteral("lType"), channelValues_), ChType);
    form->addRow(captionLabel(QStringLiteral("lSid"), channelValues_), ChSid);
    form->addRow(captionLabel(QStringLiteral("lEcm"), channelValues_), ChEcm);
    form->addRow(captionLabel(QStringLiteral("Label1"), channelValues_), lPidy);
    form->addRow(captionLabel(QStringLiteral("lActive"), channelValues_), ChActive);
    form->addRow(captionLabel(QStringLiteral("lLock"), channelValues_), ChLock);
    form->addRow(captionLabel(QStringLiteral("lPin"), channelValues_), ChPin);
    form->addRow(captionLabel(QStringLiteral("lDiseqc"), channelValues_), Diseqc);
    form->addRow(captionLabel(QStringLiteral("lTp"), channelValues_), ChTp);
    form->addRow(NoTp);

    // Double-clicks on the labels count as double-clicks on the area; the
    // check boxes keep theirs.
    for (QLabel* l : channelValues_->findChildren<QLabel*>()) {
        l->installEventFilter(channelValues_);
    }
    layout->addWidget(channelValues_);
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

    transponderValues_ = new ValueArea(QStringLiteral("FlatPanel6"), this);
    QFormLayout* form = valueForm(transponderValues_);
    TpFreq = valueLabel(QStringLiteral("TpFreq"), transponderValues_);
    TpPol = valueLabel(QStringLiteral("TpPol"), transponderValues_);
    TpSr = valueLabel(QStringLiteral("TpSr"), transponderValues_);
    TpFec = valueLabel(QStringLiteral("TpFec"), transponderValues_);
    TpTid = valueLabel(QStringLiteral("TpTid"), transponderValues_);
    TpNid = valueLabel(QStringLiteral("TpNid"), transponderValues_);
    TpSat = valueLabel(QStringLiteral("TpSat"), transponderValues_);
    form->addRow(captionLabel(QStringLiteral("lFreq"), transponderValues_), TpFreq);
    form->addRow(captionLabel(QStringLiteral("lPol"), transponderValues_), TpPol);
    form->addRow(captionLabel(QStringLiteral("lSr"), transponderValues_), TpSr);
    form->addRow(captionLabel(QStringLiteral("lFec"), transponderValues_), TpFec);
    form->addRow(captionLabel(QStringLiteral("lTid"), transponderValues_), TpTid);
    form->addRow(captionLabel(QStringLiteral("lNid"), transponderValues_), TpNid);
    form->addRow(captionLabel(QStringLiteral("lSat"), transponderValues_), TpSat);
    for (QLabel* l : transponderValues_->findChildren<QLabel*>()) {
        l->installEventFilter(transponderValues_);
    }
    layout->addWidget(transponderValues_);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    bChOnTp = new QPushButton(this);
    bChOnTp->setObjectName(QStringLiteral("bChOnTp"));
    bChOnTp->setFocusPolicy(Qt::TabFocus);
    actionMenuButton_ = new QToolButton(this);
    actionMenuButton_->setObjectName(QStringLiteral("SpeedButton1"));
    actionMenuButton_->setArrowType(Qt::DownArrow);
    actionMenuButton_->setAutoRaise(false);
    actionMenuButton_->setFixedWidth(20);
    row->addWidget(bChOnTp, 1);
    row->addWidget(actionMenuButton_);
    layout->addLayout(row);

    TpChList = new QListWidget(this);
    TpChList->setObjectName(QStringLiteral("TpChList"));
    TpChList->setMinimumHeight(60);
    layout->addWidget(TpChList, 1);
}

} // namespace trq::gui
