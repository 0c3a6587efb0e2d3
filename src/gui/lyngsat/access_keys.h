#pragma once

class QWidget;

namespace trq::gui {

// Gives every push button of a window, and every tool button that shows a
// text, an access key (Alt and a letter): the letter its caption already
// marks with "&", else the first letter of its caption that no other button
// or label of the window uses. Push buttons choose first, in the order they
// were created. Called again after each change of the captions.
void giveButtonAccessKeys(QWidget* window);

} // namespace trq::gui
