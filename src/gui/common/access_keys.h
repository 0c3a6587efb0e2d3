// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QList>
#include <QSet>

class QAbstractButton;
class QWidget;

namespace trq::gui {

// Gives every button of a list an access key (Alt and a letter) that no
// other of them, nor a letter of `reserved`, uses: the letter its caption
// marks with "&" where the language gives one, else the first letter or
// digit of its caption that is still free. A mark that another button took
// first is moved. Call again after a caption changes; the letters given
// earlier are given afresh.
void assignAccessKeys(const QList<QAbstractButton*>& buttons, const QSet<QChar>& reserved = {});

// The same for a whole window: its push buttons, then the tool buttons that
// show a text, each in the order they were created, around the letters that its
// labels, group boxes, check boxes and radio buttons already mark.
void giveButtonAccessKeys(QWidget* window);

} // namespace trq::gui
