// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/choice_window_layout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trq::gui {

// Builds the parts shared by windows that offer a choice for channels and one for transponders.
// choiceGroup makes a column of exclusive radio buttons and hands each one back through its
// pointer; layOutChoiceWindow places two such groups, the optional parts and the buttons.
// Connecting the returned buttons is left to the caller.
QGroupBox* choiceGroup(QWidget* parent, const char* name, std::initializer_list<NamedChoice> choices,
                       int checked)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(group);
    int at = 0;
    for (const NamedChoice& choice : choices) {
        auto* button = new QRadioButton(group);
        button->setObjectName(QLatin1String(choice.name));
        // `at` counts the choices from 0: with `checked` 0 and three choices the first is checked
        // and the other two are not. A value outside the range checks none.
        button->setChecked(at++ == checked);
        column->addWidget(button);
        *choice.into = button;
    }
    return group;
}

ChoiceWindowButtons layOutChoiceWindow(QWidget* window, QWidget* above, QGroupBox* channels,
                                       QGroupBox* transponders, QWidget* below)
{
    auto* ok = new QPushButton(window);
    ok->setObjectName(QStringLiteral("bOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(window);
    cancel->setObjectName(QStringLiteral("bCancel"));
    cancel->setAutoDefault(false);

    auto* groups = new QHBoxLayout;
    groups->addWidget(channels);
    groups->addWidget(transponders);
    auto* left = new QVBoxLayout;
    if (above != nullptr)
        left->addWidget(above);
    left->addLayout(groups);
    // Unlike `above`, this part is added without a null test, so the caller has to supply it.
    left->addWidget(below);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* main = new QHBoxLayout(window);
    // The factor 1 gives extra width to the choices, while the button column keeps its own.
    main->addLayout(left, 1);
    main->addLayout(buttons);
    return {ok, cancel};
}

} // namespace trq::gui
