#pragma once

class QWidget;

namespace trq::gui {

// Gives every push button of a window an access key (Alt and a letter):
// the letter its caption marks with "&", else the first letter or digit of
// its caption that no other access key of the window uses (push buttons,
// check boxes, radio buttons, labels with a buddy, group boxes). Run it
// after the window's captions are set; captions that already carry a key
// keep it, so running it again changes nothing.
void giveButtonAccessKeys(QWidget* window);

} // namespace trq::gui
