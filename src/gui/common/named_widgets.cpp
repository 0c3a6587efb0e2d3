// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/named_widgets.h"

#include "gui/common/icons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace trq::gui {

namespace {

// Creates the windows' controls, each through this template, which sets the parent and the object
// name. A parent deletes its children, so the returned pointers carry no ownership. The builders
// below add only what a kind of control needs, such as a length limit, items or an icon, and set
// no captions.
template <typename Widget> Widget* named(const QString& name, QWidget* parent)
{
    auto* w = new Widget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

QLineEdit* namedEdit(const QString& name, QWidget* parent, int maxLength)
{
    auto* e = named<QLineEdit>(name, parent);
    // Here 0 is a real limit that lets nothing be typed; only a negative value means no limit of
    // our own.
    if (maxLength >= 0) {
        e->setMaxLength(maxLength);
    }
    return e;
}

QLabel* namedLabel(const QString& name, QWidget* parent)
{
    return named<QLabel>(name, parent);
}

QCheckBox* namedCheckBox(const QString& name, QWidget* parent)
{
    return named<QCheckBox>(name, parent);
}

QGroupBox* namedGroup(const QString& name, QWidget* parent)
{
    return named<QGroupBox>(name, parent);
}

QPushButton* namedButton(const QString& name, QWidget* parent)
{
    return named<QPushButton>(name, parent);
}

QComboBox* namedDropDown(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* c = named<QComboBox>(name, parent);
    // Filling an empty drop-down makes Qt select the first item, so the list starts at index 0, or
    // at -1 when there are no items.
    c->addItems(items);
    return c;
}

QStringList itemTexts(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items) {
        list << QString::fromStdString(item);
    }
    return list;
}

QToolButton* namedToolButton(const QString& name, const QString& icon, QWidget* parent)
{
    auto* button = named<QToolButton>(name, parent);
    // Without this test an empty name would be looked up as a picture file and leave a useless
    // entry in the icon cache.
    if (!icon.isEmpty())
        button->setIcon(toolIcon(icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace trq::gui
