// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/list_find.h"

#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/editors/find_window.h"

#include <QAbstractItemView>
#include <QToolButton>

namespace trq::gui {

// Runs one find command over a list view and makes the buttons that issue such commands. Only Find
// shows the find window; the other commands reuse the fields left in it. findStartFor turns the
// command, the options and the focused row into a start row and a direction, and findInRows
// searches the row texts from there. The outcome goes to focusRow or to a message box.
void findInList(FindCommand command, const SearchedList& list, FindWindow* findWindow,
                const config::MessageTable& messages, Dialogs& dialogs, QWidget* window)
{
    // The null test must come first. The options returned by run() are only tested for presence,
    // since fields() reads the same widgets just below.
    if (findWindow == nullptr || (command == FindCommand::Find && !findWindow->run()))
        return;
    const FindOptions options = findWindow->fields();
    const int rowCount = list.view->model()->rowCount();
    const QModelIndex focused = list.view->currentIndex();
    // A row of -1 tells findStartFor that no row has the focus.
    const FindStart start = findStartFor(command, options, focused.isValid() ? focused.row() : -1, rowCount);
    if (options.text.empty())
        return;
    // Cleared before the search, so a search without a hit leaves no row selected.
    list.view->clearSelection();
    list.view->setFocus();
    const FindResult result =
        findInRows(start.start, rowCount, start.forward, options, list.rowText, messages);
    if (result.row >= 0) {
        list.focusRow(result.row);
    } else if (result.message) {
        dialogs.info(window, fromLinkText(result.message->caption), fromLinkText(result.message->text));
    }
}

FindButtons makeFindButtons(QWidget* window, const char* previousName, const char* nextName,
                            const std::function<void(FindCommand)>& run)
{
    const FindButtons buttons{
        namedToolButton(QLatin1String(previousName), QStringLiteral("findprev"), window),
        namedToolButton(QStringLiteral("bFind"), QStringLiteral("find"), window),
        namedToolButton(QLatin1String(nextName), QStringLiteral("findnext"), window),
    };
    // Each connection holds its own copy of `run` and ends with `window`, so whatever `run` refers
    // to must live as long as the window.
    QObject::connect(buttons.previous, &QToolButton::clicked, window,
                     [run] { run(FindCommand::FindPrevious); });
    QObject::connect(buttons.find, &QToolButton::clicked, window, [run] { run(FindCommand::Find); });
    QObject::connect(buttons.next, &QToolButton::clicked, window, [run] { run(FindCommand::FindNextDown); });
    return buttons;
}

} // namespace trq::gui
