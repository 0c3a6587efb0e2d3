// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's commands described once: every menu item, popup item and
// tool button with its object name (also the key of its caption), icon,
// shortcut, handler and parameter, and every menu, popup menu and tool bar
// with the names of the items it holds. The window builds its menus, popups
// and tool bars from these tables; CheckActionTable finds names that do not
// fit together, so that a misspelt name fails in a test.

#include "config/caption_table.h"
#include "document/command_availability.h"

#include <QKeyCombination>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq::gui {

class MainWindow;

// What an item does: one of the window's methods, called with the item's
// parameter.
using ActionHandler = void (*)(MainWindow&);

template <auto Method, auto... Parameters> void callWindowMethod(MainWindow& window)
{
    (window.*Method)(Parameters...);
}

// The handler that calls `Method` with `Parameters`; a parameter of the wrong
// type does not compile.
template <auto Method, auto... Parameters>
inline constexpr ActionHandler kHandler = &callWindowMethod<Method, Parameters...>;

enum ActionFlag : unsigned {
    Checkable = 1u << 0,
    Checked = 1u << 1, // checkable and checked at start
    // Hidden instead of disabled while its command is not offered.
    HiddenWhenUnavailable = 1u << 2,
    // A command whose window is not part of the program yet: no handler, and
    // the item stays disabled.
    Placeholder = 1u << 3,
};

struct ActionDef {
    const char* name;                     // object name and caption key (window class MainWindow)
    const char* icon = nullptr;           // tool icon; none when null
    QKeyCombination shortcut = {};        // none when Qt::Key_unknown (the default)
    ActionHandler handler = nullptr;      // null only for a placeholder
    unsigned flags = 0;                   // ActionFlag values
    std::optional<EditorCommand> needs{}; // enabled (or shown) only while the editor offers it
    const char* text = nullptr;           // a fixed text, for items without a caption
};

enum class MenuKind {
    MenuBar, // the window's menu bar: holds menus only
    Menu,    // a menu of the menu bar or a submenu: placed exactly once
    Popup,   // a popup menu of its own
    ToolBar, // a tool bar: holds actions only
};

struct MenuDef {
    const char* name; // object name and caption key (window class MainWindow)
    MenuKind kind;
    const char* items;                    // names of its actions and submenus in order, "|" a separator
    const char* icon = nullptr;           // icon of a submenu's item
    unsigned flags = 0;                   // HiddenWhenUnavailable
    std::optional<EditorCommand> needs{}; // enabled (or shown) only while the editor offers it
    ActionHandler onShow = nullptr;       // called each time the menu opens
};

// The words of a menu's item list; "|" stands for a separator.
std::vector<std::string_view> menuItems(const MenuDef& menu);

// Whether the caption table has a text of `role` for `control` of MainWindow.
using CaptionLookup = std::function<bool(std::string_view control, config::CaptionRole role)>;

// Every problem of the tables, one line each; empty when they fit together:
//  - every name is used once, by one action or one menu;
//  - every item of a menu, popup or tool bar names an action or a menu, the
//    menu bar holds menus only, tool bars hold actions only, popups and tool
//    bars are placed nowhere;
//  - every action and every menu is placed exactly once and reached from the
//    menu bar, a popup or a tool bar;
//  - an action has a handler unless it is a placeholder;
//  - menu items and menus have a caption text (unless the action carries a
//    fixed text), tool buttons a hint.
std::vector<std::string> actionTableProblems(std::span<const ActionDef> actions,
                                             std::span<const MenuDef> menus, const CaptionLookup& hasCaption);

} // namespace trq::gui
