// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace trq::gui {

// Builders of the named controls the windows are made of. The object name is
// what the caption table, the language files and the tests find a control by.

// An edit; a maximum length below 0 leaves Qt's default.
QLineEdit* namedEdit(const QString& name, QWidget* parent, int maxLength = -1);
QLabel* namedLabel(const QString& name, QWidget* parent);
QCheckBox* namedCheckBox(const QString& name, QWidget* parent);
QGroupBox* namedGroup(const QString& name, QWidget* parent);
QPushButton* namedButton(const QString& name, QWidget* parent);
// A flat tool button with the named tool icon (none for an empty name).
QToolButton* namedToolButton(const QString& name, const QString& icon, QWidget* parent);

// A drop-down list with the given items (texts in UTF-8).
QComboBox* namedDropDown(const QString& name, const QStringList& items, QWidget* parent);
QStringList itemTexts(const std::vector<std::string>& items);
template <std::size_t N> QStringList itemTexts(const std::array<std::string_view, N>& items)
{
    QStringList list;
    for (const std::string_view item : items) {
        list << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    }
    return list;
}
template <typename Items> QComboBox* namedDropDown(const QString& name, const Items& items, QWidget* parent)
{
    return namedDropDown(name, itemTexts(items), parent);
}

} // namespace trq::gui
