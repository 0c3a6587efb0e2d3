// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editors/find_window.h"

#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trq::gui {

// Asks for a search text and its options in a modal dialog and returns the answers as a
// FindOptions. The constructor builds the widgets once and makes both the Find button and Enter
// accept the dialog. run() prepares the text field, blocks in execDialog and reads the widgets
// through fields() only if the dialog was accepted. The widgets are the only store of the answers,
// so fields() can also be called later without showing the window, as findInList does for Find
// next and Find previous.
FindWindow::FindWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFindForm"), QStringLiteral("FindForm"), parent), dialogs_(dialogs)
{
    auto* textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("lText"));
    findTextEdit_ = new QLineEdit(this);
    findTextEdit_->setObjectName(QStringLiteral("Edit1"));
    textLabel->setBuddy(findTextEdit_);

    optionsGroup_ = new QGroupBox(this);
    optionsGroup_->setObjectName(QStringLiteral("OptionsGroup"));
    caseSensitiveBox_ = new QCheckBox(optionsGroup_);
    caseSensitiveBox_->setObjectName(QStringLiteral("chCase"));
    wholeWordsBox_ = new QCheckBox(optionsGroup_);
    wholeWordsBox_->setObjectName(QStringLiteral("chWhole"));
    auto* options = new QVBoxLayout(optionsGroup_);
    options->addWidget(caseSensitiveBox_);
    options->addWidget(wholeWordsBox_);

    directionGroup_ = new QGroupBox(this);
    directionGroup_->setObjectName(QStringLiteral("DirectionGroup"));
    topToBottomButton_ = new QRadioButton(directionGroup_);
    topToBottomButton_->setObjectName(QStringLiteral("rTop"));
    // Radio buttons with the same parent exclude each other, so checking one here means a
    // direction is set from the start.
    topToBottomButton_->setChecked(true);
    bottomToTopButton_ = new QRadioButton(directionGroup_);
    bottomToTopButton_->setObjectName(QStringLiteral("rBottom"));
    auto* direction = new QVBoxLayout(directionGroup_);
    direction->addWidget(topToBottomButton_);
    direction->addWidget(bottomToTopButton_);

    findButton_ = new QPushButton(this);
    findButton_->setObjectName(QStringLiteral("bFind"));
    findButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    // Without this, Cancel would act on Enter while it has the focus; now Enter there goes to the
    // default button, Find.
    cancelButton_->setAutoDefault(false);

    auto* text = new QHBoxLayout;
    text->addWidget(textLabel);
    text->addWidget(findTextEdit_, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(optionsGroup_);
    groups->addWidget(directionGroup_);
    auto* left = new QVBoxLayout;
    left->addLayout(text);
    left->addLayout(groups);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(findButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);

    connect(findButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the text acts as a click on Find.
    connect(findTextEdit_, &QLineEdit::returnPressed, findButton_, &QPushButton::click);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The button text below is read from windowTitle(), so the captions have to be applied first.
    applyCaptions();
    // The button carries the window's caption.
    findButton_->setText(windowTitle());
}

FindOptions FindWindow::fields() const
{
    FindOptions o;
    o.text = toReceiverText(findTextEdit_->text());
    o.caseSensitive = caseSensitiveBox_->isChecked();
    o.wholeWords = wholeWordsBox_->isChecked();
    o.topToBottom = !bottomToTopButton_->isChecked();
    return o;
}

std::optional<FindOptions> FindWindow::run()
{
    // Read again on each run, so a title changed since construction also reaches the button.
    findButton_->setText(windowTitle());
    findTextEdit_->setFocus();
    // Typing replaces the kept text at once, while Enter alone repeats the last search.
    findTextEdit_->selectAll();
    // Cancel does not undo edits: the widgets keep them, and a later fields() returns them.
    if (dialogs_.execDialog(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    // An empty text is not refused here; findInList stops on it.
    return fields();
}

void FindWindow::hideEvent(QHideEvent* event)
{
    findTextEdit_->setFocus();
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
