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

// Builds the channel panel and the transponder panel, along with the dock and frame classes for
// them. The panels hold no data of their own: the main window writes texts and check marks into
// their widgets on each refresh. Captions are created empty and, like the other named widgets, can
// be found by object name. A double-click on a value area or on a label inside it comes out as
// that area's one doubleClicked signal.
PanelDock::PanelDock(const QString& name, QWidget* parent) : QDockWidget(parent)
{
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

// Emits closed() after the base class has handled the event, and only if it was accepted. A plain
// hide() sends no close event and so no signal.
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
    // Without this flag the Base colour set next would not be painted, and the parent's background
    // would show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

// Sees the events of the labels that the panel constructors register. Returning true ends the
// double-click here; otherwise the label would pass it up to this area and mouseDoubleClickEvent
// would emit the signal a second time.
bool ValueArea::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Handles double-clicks on the bare parts of the area, between the labels. Accepting the event
// keeps it from travelling on to the panel.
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
    // Scales the inherited size, so a 10 point font gives an 11 point heading.
    f.setPointSizeF(f.pointSizeF() * 1.1);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setMinimumWidth(0);
    // Ignoring the text's width, together with the minimum of 0, lets a long name be cut off
    // instead of forcing the panel wider.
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

// Passing the area to the constructor installs the form as its layout, so callers only have to add
// rows.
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

// Every widget gets a Qt parent and is deleted with it; the member pointers only refer to them and
// must not be deleted.
ChannelPanel::ChannelPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    nameLabel_ = headLabel(QStringLiteral("ChName"), this);
    layout->addWidget(nameLabel_);

    channelValues_ = new ValueArea(QStringLiteral("FlatPanel2"), this);
    QFormLayout* form = valueForm(channelValues_);
    typeValue_ = valueLabel(QStringLiteral("ChType"), channelValues_);
    serviceIdValue_ = valueLabel(QStringLiteral("ChSid"), channelValues_);
    ecmValue_ = valueLabel(QStringLiteral("ChEcm"), channelValues_);
    pidsValue_ = valueLabel(QStringLiteral("lPidy"), channelValues_);
    activeBox_ = statusBox(QStringLiteral("ChActive"), channelValues_);
    lockedBox_ = statusBox(QStringLiteral("ChLock"), channelValues_);
    pinBox_ = statusBox(QStringLiteral("ChPin"), channelValues_);
    diseqcValue_ = valueLabel(QStringLiteral("Diseqc"), channelValues_);
    transponderValue_ = valueLabel(QStringLiteral("ChTp"), channelValues_);
    nidTidValue_ = valueLabel(QStringLiteral("NoTp"), channelValues_);
    // Removes the "_" that valueLabel puts in, as this line has no caption and should look empty
    // until it is filled.
    nidTidValue_->setText(QString());
    QFont mono(QStringLiteral("Arial"));
    mono.setStyleHint(QFont::SansSerif);
    nidTidValue_->setFont(mono);
    // Reserves two lines even while the text is empty, so the panel does not jump when it is
    // filled: a line spacing of 15 pixels gives 30.
    nidTidValue_->setMinimumHeight(2 * QFontMetrics(mono).lineSpacing());
    nidTidValue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    form->addRow(captionLabel(QStringLiteral("lType"), channelValues_), typeValue_);
    form->addRow(captionLabel(QStringLiteral("lSid"), channelValues_), serviceIdValue_);
    form->addRow(captionLabel(QStringLiteral("lEcm"), channelValues_), ecmValue_);
    form->addRow(captionLabel(QStringLiteral("Label1"), channelValues_), pidsValue_);
    form->addRow(captionLabel(QStringLiteral("lActive"), channelValues_), activeBox_);
    form->addRow(captionLabel(QStringLiteral("lLock"), channelValues_), lockedBox_);
    form->addRow(captionLabel(QStringLiteral("lPin"), channelValues_), pinBox_);
    form->addRow(captionLabel(QStringLiteral("lDiseqc"), channelValues_), diseqcValue_);
    form->addRow(captionLabel(QStringLiteral("lTp"), channelValues_), transponderValue_);
    // Added without a caption, the label spans both columns of the form.
    form->addRow(nidTidValue_);

    // Double-clicks on the labels count as double-clicks on the area; the
    // check boxes keep theirs.
    for (QLabel* l : channelValues_->findChildren<QLabel*>()) {
        l->installEventFilter(channelValues_);
    }
    layout->addWidget(channelValues_);
    // Takes up the spare height, so the values stay together at the top.
    layout->addStretch(1);
}

// Built like ChannelPanel, with an action button, its menu arrow and a channel list below the
// values.
TransponderPanel::TransponderPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TpPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    titleLabel_ = headLabel(QStringLiteral("TpName"), this);
    layout->addWidget(titleLabel_);

    transponderValues_ = new ValueArea(QStringLiteral("FlatPanel6"), this);
    QFormLayout* form = valueForm(transponderValues_);
    frequencyValue_ = valueLabel(QStringLiteral("TpFreq"), transponderValues_);
    polarisationValue_ = valueLabel(QStringLiteral("TpPol"), transponderValues_);
    symbolRateValue_ = valueLabel(QStringLiteral("TpSr"), transponderValues_);
    fecValue_ = valueLabel(QStringLiteral("TpFec"), transponderValues_);
    transportStreamIdValue_ = valueLabel(QStringLiteral("TpTid"), transponderValues_);
    networkIdValue_ = valueLabel(QStringLiteral("TpNid"), transponderValues_);
    satelliteValue_ = valueLabel(QStringLiteral("TpSat"), transponderValues_);
    form->addRow(captionLabel(QStringLiteral("lFreq"), transponderValues_), frequencyValue_);
    form->addRow(captionLabel(QStringLiteral("lPol"), transponderValues_), polarisationValue_);
    form->addRow(captionLabel(QStringLiteral("lSr"), transponderValues_), symbolRateValue_);
    form->addRow(captionLabel(QStringLiteral("lFec"), transponderValues_), fecValue_);
    form->addRow(captionLabel(QStringLiteral("lTid"), transponderValues_), transportStreamIdValue_);
    form->addRow(captionLabel(QStringLiteral("lNid"), transponderValues_), networkIdValue_);
    form->addRow(captionLabel(QStringLiteral("lSat"), transponderValues_), satelliteValue_);
    for (QLabel* l : transponderValues_->findChildren<QLabel*>()) {
        l->installEventFilter(transponderValues_);
    }
    layout->addWidget(transponderValues_);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    actionButton_ = new QPushButton(this);
    actionButton_->setObjectName(QStringLiteral("bChOnTp"));
    // Tab reaches the button, but a mouse click does not move the focus to it, so the list that
    // had the focus keeps it.
    actionButton_->setFocusPolicy(Qt::TabFocus);
    actionMenuButton_ = new QToolButton(this);
    actionMenuButton_->setObjectName(QStringLiteral("SpeedButton1"));
    actionMenuButton_->setArrowType(Qt::DownArrow);
    actionMenuButton_->setAutoRaise(false);
    actionMenuButton_->setFixedWidth(20);
    // The button takes all the width the fixed arrow leaves: in a row of 200 pixels, 180 and 20.
    // With no spacing the two look like one control.
    row->addWidget(actionButton_, 1);
    row->addWidget(actionMenuButton_);
    layout->addLayout(row);

    channelList_ = new QListWidget(this);
    channelList_->setObjectName(QStringLiteral("TpChList"));
    channelList_->setMinimumHeight(60);
    // The list takes the spare height here, so this panel needs no stretch at the end.
    layout->addWidget(channelList_, 1);
}

} // namespace trq::gui
