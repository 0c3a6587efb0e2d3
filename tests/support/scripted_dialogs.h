// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/dialogs.h"

#include <QList>
#include <deque>
#include <functional>
#include <variant>

class QDialog;

namespace trq::gui {

// A Dialogs implementation for tests: answers come from a queue filled
// beforehand, and every request is recorded. A request that finds the queue
// empty (or an answer of the wrong kind) is recorded as unexpected and
// answered with Cancel / nothing.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Window };

    struct Request {
        Kind kind = Kind::Message;
        QString caption;
        QString text; // message text or input prompt
        DialogIcon icon = DialogIcon::None;
        DialogButtons buttons = DialogButtons::Ok;
        FileDialogRequest file;
        bool unexpected = false;
    };

    // An answer to a message box, or the text of an input box or file dialog
    // (std::nullopt = cancelled).
    using Answer = std::variant<DialogAnswer, std::optional<QString>, std::function<void(QDialog&)>>;

    void push(DialogAnswer answer) { answers_.emplace_back(answer); }
    void pushText(std::optional<QString> text) { answers_.emplace_back(std::move(text)); }
    // What the user does in the next modal window of the program: the
    // script fills its fields and clicks its buttons (the window is shown
    // meanwhile, without a nested event loop); the window's result is what
    // the buttons left (Rejected when none closed it).
    using WindowScript = std::function<void(QDialog&)>;
    void pushWindow(WindowScript script) { answers_.emplace_back(std::move(script)); }

    const QList<Request>& requests() const { return requests_; }
    bool allAnswered() const { return answers_.empty(); }
    int unexpectedCount() const;
    void clear();

    DialogAnswer message(QWidget* parent, const QString& caption, const QString& text, DialogIcon icon,
                         DialogButtons buttons) override;
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
    int execDialog(QDialog& dialog) override;

private:
    std::optional<QString> takeText(Request request);

    std::deque<Answer> answers_;
    QList<Request> requests_;
};

} // namespace trq::gui
