// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "gui/common/shell_windows.h"

class QPushButton;

namespace trq::gui {

class Dialogs;

// The base of the editor windows (channel, transponder and base channel):
// a kept window with an OK and a Cancel button, where Esc is Cancel. A window
// that previews its controls' keys gets Enter and Esc before the control:
// Enter presses a focused button and otherwise moves on to the next field.
class EditorDialog : public KeptDialog {
    Q_OBJECT
public:
    EditorDialog(Dialogs& dialogs, const QString& className, const QString& objectName, QWidget* parent,
                 Qt::WindowFlags flags = {});

    // The option set and message table the editor rules read (kept by
    // reference).
    void setContext(const config::OptionSet& options, const config::MessageTable& messages);

    virtual void okClicked() = 0;
    virtual void cancelClicked() = 0;

protected:
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    Dialogs& dialogs_;
    const config::OptionSet* options_ = nullptr;
    const config::MessageTable* messages_ = nullptr;

    // Creates okButton_ and cancelButton_ (at this point of the tab order) and connects
    // them to their handlers. With `enterOnButtonOnly`, Enter presses only
    // the focused button, never OK from a field.
    void createButtons(bool enterOnButtonOnly);
    // Enter and Esc of every control built so far reach the window first.
    void previewKeys();
    // Enter on a field, before the focus moves on.
    virtual void fieldEntered() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool previewing_ = false;
};

} // namespace trq::gui
