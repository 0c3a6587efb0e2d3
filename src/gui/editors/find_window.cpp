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

FindWindow::FindWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFindForm"), QStringLiteral("FindForm"), parent), dialogs_(dialogs)
{
    auto* lText = new QLabel(this);
    lText->setObjectName(QStringLiteral("lText"));
    findTextEdit_ = new QLineEdit(this);
    findTextEdit_->setObjectName(QStringLiteral("Edit1"));
    lText->setBuddy(findTextEdit_);

    OptionsGroup = new QGroupBox(this);
    OptionsGroup->setObjectName(QStringLiteral("OptionsGroup"));
    chCase = new QCheckBox(OptionsGroup);
    chCase->setObjectName(QStringLiteral("chCase"));
    chWhole = new QCheckBox(OptionsGroup);
    chWhole->setObjectName(QStringLiteral("chWhole"));
    auto* options = new QVBoxLayout(OptionsGroup);
    options->addWidget(chCase);
    options->addWidget(chWhole);

    DirectionGroup = new QGroupBox(this);
    DirectionGroup->setObjectName(QStringLiteral("DirectionGroup"));
    rTop = new QRadioButton(DirectionGroup);
    rTop->setObjectName(QStringLiteral("rTop"));
    rTop->setChecked(true);
    rBottom = new QRadioButton(DirectionGroup);
    rBottom->setObjectName(QStringLiteral("rBottom"));
    auto* direction = new QVBoxLayout(DirectionGroup);
    direction->addWidget(rTop);
    direction->addWidget(rBottom);

    bFind = new QPushButton(this);
    bFind->setObjectName(QStringLiteral("bFind"));
    bFind->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    cancelButton_->setAutoDefault(false);

    auto* text = new QHBoxLayout;
    text->addWidget(lText);
    text->addWidget(findTextEdit_, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(OptionsGroup);
    groups->addWidget(DirectionGroup);
    auto* left = new QVBoxLayout;
    left->addLayout(text);
    left->addLayout(groups);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(bFind);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);

    connect(bFind, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the text acts as a click on Find.
    connect(findTextEdit_, &QLineEdit::returnPressed, bFind, &QPushButton::click);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
    // The button carries the window's caption.
    bFind->setText(windowTitle());
}

FindOptions FindWindow::fields() const
{
    FindOptions o;
    o.text = toReceiverText(findTextEdit_->text());
    o.caseSensitive = chCase->isChecked();
    o.wholeWords = chWhole->isChecked();
    o.topToBottom = !rBottom->isChecked();
    return o;
}

std::optional<FindOptions> FindWindow::run()
{
    bFind->setText(windowTitle());
    findTextEdit_->setFocus();
    findTextEdit_->selectAll();
    if (dialogs_.execDialog(*this) != QDialog::Accepted) {
        return std::nullopt;
    }
    return fields();
}

void FindWindow::hideEvent(QHideEvent* event)
{
    findTextEdit_->setFocus();
    KeptDialog::hideEvent(event);
}

} // namespace trq::gui
