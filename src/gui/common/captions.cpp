// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <utility>

namespace trq::gui {

namespace {

// Keeps interface texts in a table keyed by window, control and role, and puts them on the widgets
// of a window. The table works with UTF-8 std::string, so names and texts are converted on the way
// in and out, here and with fromStdString. The free functions at the end read the one shared
// table, while apply reads the object it is called on, so a table must be filled before either is
// used.
std::string utf8(const QString& s)
{
    return s.toStdString();
}

} // namespace

void Captions::reset()
{
    table_.reset();
}

void Captions::load(const config::LanguageTexts& language)
{
    table_.load(language);
}

QString Captions::text(const QString& window, const QString& control, CaptionRole role) const
{
    return QString::fromStdString(table_.text(utf8(window), utf8(control), role));
}

bool Captions::contains(const QString& window, const QString& control, CaptionRole role) const
{
    return table_.contains(utf8(window), utf8(control), role);
}

QString Captions::keyText(const QString& section, const QString& key) const
{
    return QString::fromStdString(table_.keyText(utf8(section), utf8(key)));
}

void Captions::set(const QString& window, const QString& control, const QString& text, CaptionRole role)
{
    table_.set(utf8(window), utf8(control), utf8(text), role);
}

void Captions::apply(QWidget* window, const QString& windowClass) const
{
    // Reports whether the table has an entry and writes the output only then, so a widget without
    // one keeps its present text. Unnamed widgets are passed over. Since a failed lookup leaves
    // the old value in place, t may be read only after a true result.
    auto lookup = [&](const QString& name, CaptionRole role, QString* out) {
        if (name.isEmpty() || !contains(windowClass, name, role)) {
            return false;
        }
        *out = text(windowClass, name, role);
        return true;
    };

    QString t;
    if (lookup(window->objectName(), CaptionRole::Text, &t)) {
        window->setWindowTitle(t);
    }
    // findChildren searches at every depth but leaves out the window itself, whose title is
    // therefore set above. Nested widgets are also looked up under windowClass, so two with the
    // same object name get the same caption.
    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->menu() != nullptr) {
            continue; // submenus take the menu's title below
        }
        if (lookup(a->objectName(), CaptionRole::Text, &t)) {
            a->setText(t);
            // An icon text once set no longer follows setText, so both must change together or a
            // tool bar could go on showing the previous language.
            a->setIconText(t);
        }
        if (lookup(a->objectName(), CaptionRole::Hint, &t)) {
            a->setToolTip(t);
            a->setStatusTip(t);
        }
    }
    for (QMenu* m : window->findChildren<QMenu*>()) {
        if (lookup(m->objectName(), CaptionRole::Text, &t)) {
            m->setTitle(t);
        }
    }
    for (QToolBar* b : window->findChildren<QToolBar*>()) {
        if (lookup(b->objectName(), CaptionRole::Text, &t)) {
            b->setWindowTitle(t);
        }
    }
    for (QDockWidget* d : window->findChildren<QDockWidget*>()) {
        if (lookup(d->objectName(), CaptionRole::Text, &t)) {
            d->setWindowTitle(t);
        }
    }
    // Covers push buttons, tool buttons, check boxes and radio buttons through their common base
    // class; a group box is not one and needs its own loop.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (lookup(b->objectName(), CaptionRole::Text, &t)) {
            b->setText(t);
        }
        if (lookup(b->objectName(), CaptionRole::Hint, &t)) {
            b->setToolTip(t);
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (lookup(l->objectName(), CaptionRole::Text, &t)) {
            l->setText(t);
        }
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (lookup(g->objectName(), CaptionRole::Text, &t)) {
            g->setTitle(t);
        }
    }
}

Captions& Captions::shared()
{
    // Created on the first call and then kept, so callers may hold the reference.
    static Captions table;
    return table;
}

QString caption(const QString& window, const QString& control, CaptionRole role)
{
    return Captions::shared().text(window, control, role);
}

QString languageText(const QString& section, const QString& key)
{
    return Captions::shared().keyText(section, key);
}

} // namespace trq::gui
