#pragma once

#include <QList>

class QAbstractButton;

namespace trq::gui {

// Gives every button of a window an access key (Alt and a letter) that no
// other of them uses: the letter its caption marks with "&" where the
// language gives one, else the first letter or digit of its caption that is
// still free. A mark that another button took first is moved. Call again
// after a caption changes; the letters given earlier are given afresh.
void assignAccessKeys(const QList<QAbstractButton*>& buttons);

} // namespace trq::gui
