// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/editor_dialog.h"

#include "gui/common/named_widgets.h"

#include <QKeyEvent>
#include <QPushButton>

namespace trq::gui {

// Gives the editor windows their shared OK, Cancel and keyboard handling. Button clicks and Esc
// end in the virtual okClicked() and cancelClicked(), so a derived window decides what closing
// means. A derived constructor calls createButtons() and, if it wants key preview, previewKeys()
// once its controls exist.
EditorDialog::EditorDialog(Dialogs& dialogs, const QString& className, const QString& objectName,
                           QWidget* parent, Qt::WindowFlags flags)
    : KeptDialog(className, objectName, parent, flags), dialogs_(dialogs)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void EditorDialog::setContext(const config::OptionSet& options, const config::MessageTable& messages)
{
    options_ = &options;
    messages_ = &messages;
}

void EditorDialog::createButtons(bool enterOnButtonOnly)
{
    okButton_ = namedButton(QStringLiteral("bOk"), this);
    cancelButton_ = namedButton(QStringLiteral("bCancel"), this);
    if (enterOnButtonOnly) {
        for (QPushButton* b : {okButton_, cancelButton_}) {
            // In a QDialog, push buttons are auto-default, and Enter in a field would otherwise
            // click one of them.
            b->setAutoDefault(false);
        }
    }
    connect(okButton_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

void EditorDialog::previewKeys()
{
    previewing_ = true;
    // findChildren() is recursive but sees only present children; a control added later isn't
    // previewed.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->installEventFilter(this);
    }
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (previewing_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
            } else {
                fieldEntered();
                focusNextChild();
            }
            // Consumes the key, so neither the control nor the dialog acts on it again.
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancelClicked();
            return true;
        }
    }
    return KeptDialog::eventFilter(watched, event);
}

void EditorDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelClicked();
        return;
    }
    KeptDialog::keyPressEvent(event);
}

} // namespace trq::gui
