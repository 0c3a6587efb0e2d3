// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "document/find.h"

#include <functional>
#include <string>

class QAbstractItemView;
class QToolButton;
class QWidget;

namespace trq::gui {

class Dialogs;
class FindWindow;

// The find commands over one list of a window (the import windows' lists):
// Find shows the find window first and searches from the top or the bottom
// by its direction, Find next searches downwards from the focused row, Find
// previous upwards. The found row becomes the focused and only selected one
// (`focusRow` makes it so); a search that finds nothing says so in a message
// box over `window`. Nothing happens without a find window or a text.
struct SearchedList {
    QAbstractItemView* view;
    std::function<std::string(int row)> rowText;
    std::function<void(int row)> focusRow;
};
void findInList(FindCommand command, const SearchedList& list, FindWindow* findWindow,
                const config::MessageTable& messages, Dialogs& dialogs, QWidget* window);

// The three find buttons of a window, with the find tool icons, in the order
// previous, find, next; a click runs `run` with its command (Find next
// searches downwards).
struct FindButtons {
    QToolButton* previous;
    QToolButton* find;
    QToolButton* next;
};
FindButtons makeFindButtons(QWidget* window, const char* previousName, const char* nextName,
                            const std::function<void(FindCommand)>& run);

} // namespace trq::gui
