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
    picture_->hide();
}

void StatusPanel::setImage(int index)
{
    image_ = index;
    const QIcon icon = statusImage(index);
    if (icon.isNull()) {
        picture_->clear();
        picture_->hide();
        return;
    }
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    picture_->setPixmap(icon.pixmap(QSize(side, side), devicePixelRatioF()));
    picture_->show();
}

void StatusPanel::setText(const QString& text)
{
    label_->setText(text);
    label_->setToolTip(text);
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
}

bool StatusPanel::isBold() const
{
    return label_->font().bold();
}

} // namespace trq::gui
