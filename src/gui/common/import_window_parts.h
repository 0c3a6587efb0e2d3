// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QLineEdit;
class QWidget;

namespace trq::gui {

// Controls the import windows (DVB/PATCH, Lyngsat) share.

// The insert position (object name `Edit1`): up to three digits, "1" at
// first, the buddy of its caption.
QLineEdit* insertPositionEdit(QWidget* window, QLabel* caption);

// The two pictures beside the checked count, hidden at first: `Image1` the
// warning (more channels than fit), `Image2` the refusal (object names).
struct CheckPictures {
    QLabel* warning;
    QLabel* refusal;
};
CheckPictures checkPictures(QWidget* window);

} // namespace trq::gui
