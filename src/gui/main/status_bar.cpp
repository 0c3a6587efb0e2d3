// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/status_bar.h"

#include "gui/common/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace trq::gui {

StatusPanel::StatusPanel(const QString& name, QWidget* parent)
    : QWidget(parent), picture_(new QLabel(this)), label_(new QLabel(this))
{
    setObjectName(name);
    picture_->setObjectName(name + QStringLiteral("Image"));
    label_->setObjectName(name + QStringLiteral("Text"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(picture_);
    layout->addWidget(label_, 1);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    // A long path must not widen the window: the text is cut at the panel's edge.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Hidden until setImage finds a picture, so that a panel with text alone reserves no room for
    // it.
    picture_->hide();
}

void StatusPanel::setImage(int index)
{
    // The index is kept even when it has no icon, so image() returns what was last asked for, not
    // what is shown.
    image_ = index;
    const QIcon icon = statusImage(index);
    if (icon.isNull()) {
        picture_->clear();
        picture_->hide();
        return;
    }
    // The side comes from the style, and the pixmap is requested for the screen's pixel ratio to
    // stay sharp when scaled.
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    picture_->setPixmap(icon.pixmap(QSize(side, side), devicePixelRatioF()));
    picture_->show();
}

void StatusPanel::setText(const QString& text)
{
    label_->setText(text);
    // The tooltip carries the full text, which the label may cut.
    label_->setToolTip(text);
    fitWidth();
}

QString StatusPanel::text() const
{
    return label_->text();
}

void StatusPanel::setBold(bool bold)
{
    QFont f = label_->font();
    f.setBold(bold);
    label_->setFont(f);
    fitWidth();
}

bool StatusPanel::isBold() const
{
    return label_->font().bold();
}

void StatusPanel::setFitToText(bool on)
{
    fit_ = on;
    if (!on) {
        // Without this the last fitted minimum would remain and the panel could not shrink again.
        label_->setMinimumWidth(0);
    }
    fitWidth();
}

// Must run after each change of text, font or mode, as the minimum width is not derived again by
// itself. A bold width of 80 gives a minimum of 82.
void StatusPanel::fitWidth()
{
    if (!fit_) {
        return;
    }
    // Measured in bold, so that the warning look keeps the panel's width.
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(label_->text()) + 2);
}

} // namespace trq::gui
