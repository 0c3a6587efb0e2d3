// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace trq::gui {

// What the export and import windows are made of: two groups of choices
// (channels, transponders) side by side between an optional part above and
// one below, OK and Cancel on the right.

// A group of choices, one under the other: each named choice is made and
// stored where its pointer points; the `checked`th one is checked.
struct NamedChoice {
    const char* name;
    QRadioButton** into;
};
QGroupBox* choiceGroup(QWidget* parent, const char* name, std::initializer_list<NamedChoice> choices,
                       int checked);

struct ChoiceWindowButtons {
    QPushButton* ok;
    QPushButton* cancel;
};
// Makes OK (the default button) and Cancel and lays the window out; an
// enlarged window keeps the groups at their height.
ChoiceWindowButtons layOutChoiceWindow(QWidget* window, QWidget* above, QGroupBox* channels,
                                       QGroupBox* transponders, QWidget* below);

} // namespace trq::gui
