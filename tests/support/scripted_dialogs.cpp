// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_dialogs.h"

#include <QDialog>
#include <algorithm>

namespace trq::gui {

// Answers the program's dialogs from a queue and logs each request. Only the front answer is
// looked at: if its type fits the dialog it is taken, otherwise it stays and the request is marked
// unexpected, so a wrong answer holds up those behind it until a dialog of its kind comes. Tests
// therefore push answers in the order the dialogs appear. The input box and both file dialogs
// share takeText().
int ScriptedDialogs::unexpectedCount() const
{
    return static_cast<int>(
        std::count_if(requests_.begin(), requests_.end(), [](const Request& r) { return r.unexpected; }));
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    requests_.clear();
}

DialogAnswer ScriptedDialogs::message(QWidget*, const QString& caption, const QString& text, DialogIcon icon,
                                      DialogButtons buttons)
{
    Request r;
    r.kind = Kind::Message;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    // A box with only an OK button has nothing to decide: it returns Ok, leaves the queue alone
    // and is never unexpected.
    DialogAnswer answer = buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
    if (buttons != DialogButtons::Ok) {
        if (!answers_.empty() && std::holds_alternative<DialogAnswer>(answers_.front())) {
            answer = std::get<DialogAnswer>(answers_.front());
            answers_.pop_front();
        } else {
            r.unexpected = true;
        }
    }
    requests_.append(r);
    return answer;
}

// An empty result means either a scripted cancel or no fitting answer; only the unexpected flag in
// the log tells them apart.
std::optional<QString> ScriptedDialogs::takeText(Request request)
{
    std::optional<QString> result;
    if (!answers_.empty() && std::holds_alternative<std::optional<QString>>(answers_.front())) {
        result = std::get<std::optional<QString>>(answers_.front());
        answers_.pop_front();
    } else {
        request.unexpected = true;
    }
    requests_.append(request);
    return result;
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& caption, const QString& prompt,
                                              const QString& value)
{
    Request r;
    r.kind = Kind::Input;
    r.caption = caption;
    r.text = prompt;
    // The box's preset text is logged in the file name field, where a test finds it.
    r.file.fileName = value;
    return takeText(r);
}

std::optional<QString> ScriptedDialogs::openFile(QWidget*, const FileDialogRequest& request)
{
    Request r;
    r.kind = Kind::OpenFile;
    r.caption = request.title;
    r.file = request;
    return takeText(r);
}

std::optional<QString> ScriptedDialogs::saveFile(QWidget*, const FileDialogRequest& request)
{
    Request r;
    r.kind = Kind::SaveFile;
    r.caption = request.title;
    r.file = request;
    return takeText(r);
}

} // namespace trq::gui

namespace trq::gui {

int ScriptedDialogs::execDialog(QDialog& dialog)
{
    Request r;
    r.kind = Kind::Window;
    r.caption = dialog.windowTitle();
    r.text = dialog.objectName();
    WindowScript script;
    if (!answers_.empty() && std::holds_alternative<WindowScript>(answers_.front())) {
        script = std::get<WindowScript>(answers_.front());
        answers_.pop_front();
    } else {
        r.unexpected = true;
    }
    // Logged, and its answer taken, before the script runs, so a dialog opened from within the
    // script comes later in the log and gets the next answer.
    requests_.append(r);
    // Clears what an earlier showing of the same dialog may have left.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    if (script) {
        script(dialog);
    }
    // Closing the way the window's close box does, unless a button did.
    if (dialog.isVisible()) {
        // accept() and done() hide the dialog, so rejecting without the check would turn an
        // accepted result into Rejected.
        dialog.reject();
    }
    return dialog.result();
}

} // namespace trq::gui
