// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/import_window_parts.h"

#include "gui/common/named_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace trq::gui {

// Builds controls for the import windows: the edit for the insert position and the pictures for a
// warning and a refusal. The new widgets are children of the given window, which deletes them,
// while placing them and showing the pictures is left to the caller.
QLineEdit* insertPositionEdit(QWidget* window, QLabel* caption)
{
    auto* edit = new QLineEdit(QStringLiteral("1"), window);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMaxLength(3);
    // The pattern accepts an empty field and 0 as well, so whoever reads the edit has to handle 0
    // to 999 and no number at all.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    caption->setBuddy(edit);
    return edit;
}

CheckPictures checkPictures(QWidget* window)
{
    const int size = window->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const CheckPictures pictures{namedLabel(QStringLiteral("Image1"), window),
                                 namedLabel(QStringLiteral("Image2"), window)};
    pictures.warning->setPixmap(
        window->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    pictures.refusal->setPixmap(
        window->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size, size));
    pictures.warning->hide();
    pictures.refusal->hide();
    return pictures;
}

} // namespace trq::gui
