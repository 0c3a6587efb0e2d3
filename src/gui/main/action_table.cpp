// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/action_table.h"

#include <map>

namespace trq::gui {

// Splits the item lists of the menu tables into words and checks that the action and menu tables
// fit together. The check first collects all names in one map, then counts where each is placed,
// then follows the menus from their starting points, and last judges each name by what the earlier
// passes recorded. It gathers problems instead of stopping at the first one. The words are views
// into the tables' own strings, so they stay valid only as long as those do.
std::vector<std::string_view> menuItems(const MenuDef& menu)
{
    std::vector<std::string_view> words;
    const std::string_view text = menu.items != nullptr ? menu.items : "";
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        // The last word has no space after it: find then gives npos, which min cuts down to the
        // text's end.
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

namespace {

// What the passes learn about one name. Exactly one of action and menu is set, and later code
// relies on that when it follows the other pointer.
struct Entry {
    const ActionDef* action = nullptr;
    const MenuDef* menu = nullptr;
    int placed = 0;
    bool inToolBar = false;
    bool reached = false;
};

} // namespace

std::vector<std::string> actionTableProblems(std::span<const ActionDef> actions,
                                             std::span<const MenuDef> menus, const CaptionLookup& hasCaption)
{
    std::vector<std::string> problems;
    std::map<std::string_view, Entry> names;
    auto declare = [&](std::string_view name, Entry entry) {
        // emplace keeps the first owner of a name, so after a duplicate the later passes judge
        // that first item alone.
        if (!names.emplace(name, entry).second) {
            problems.push_back("\"" + std::string(name) + "\" names more than one item");
        }
    };
    for (const ActionDef& a : actions) {
        declare(a.name, Entry{&a, nullptr});
        const bool placeholder = (a.flags & Placeholder) != 0;
        // Handler and placeholder flag must exclude each other: the test is true when both are
        // present and when both are missing.
        if ((a.handler == nullptr) != placeholder) {
            problems.push_back("\"" + std::string(a.name) +
                               (placeholder ? "\" is a placeholder with a handler" : "\" has no handler"));
        }
    }
    for (const MenuDef& m : menus) {
        declare(m.name, Entry{nullptr, &m});
    }

    for (const MenuDef& m : menus) {
        for (const std::string_view word : menuItems(m)) {
            if (word == "|") {
                continue;
            }
            const auto it = names.find(word);
            const std::string where = "\"" + std::string(word) + "\" in \"" + m.name + "\"";
            if (it == names.end()) {
                problems.push_back(where + " names no action or menu");
                continue;
            }
            Entry& e = it->second;
            // Menu bars, popups and tool bars are starting points of their own. A mention of one
            // is reported and not counted as a placement.
            if (e.menu != nullptr && e.menu->kind != MenuKind::Menu) {
                problems.push_back(where + " cannot be placed in another menu");
                continue;
            }
            if (m.kind == MenuKind::MenuBar && e.menu == nullptr) {
                problems.push_back(where + ": the menu bar holds menus only");
            }
            if (m.kind == MenuKind::ToolBar && e.action == nullptr) {
                problems.push_back(where + ": a tool bar holds actions only");
            }
            // An item in the wrong kind of holder is still counted, so it is not reported a second
            // time as placed 0 times.
            ++e.placed;
            e.inToolBar = m.kind == MenuKind::ToolBar;
        }
    }

    // Reach every item from the menu bar, the popups and the tool bars.
    std::vector<const MenuDef*> pending;
    for (const MenuDef& m : menus) {
        if (m.kind != MenuKind::Menu) {
            pending.push_back(&m);
        }
    }
    // The order of the visits does not matter, only which names are met. Separators are not in the
    // map and drop out at the lookup.
    while (!pending.empty()) {
        const MenuDef* m = pending.back();
        pending.pop_back();
        for (const std::string_view word : menuItems(*m)) {
            const auto it = names.find(word);
            if (it == names.end() || it->second.reached) {
                continue;
            }
            // Marking the name before its menu is queued ends the walk even when menus contain
            // each other.
            it->second.reached = true;
            if (it->second.menu != nullptr && it->second.menu->kind == MenuKind::Menu) {
                pending.push_back(it->second.menu);
            }
        }
    }

    for (const auto& [name, e] : names) {
        const std::string quoted = "\"" + std::string(name) + "\"";
        // Only actions and ordinary menus need a place; starting points are skipped, and their
        // captions are not checked.
        const bool placedKind = e.action != nullptr || e.menu->kind == MenuKind::Menu;
        if (!placedKind) {
            continue;
        }
        if (e.placed != 1) {
            // Being placed once is not enough: if menu A holds only B and B holds only A, each is
            // placed once, yet no starting point leads to them.
            problems.push_back(quoted + " is placed " + std::to_string(e.placed) + " times");
        } else if (!e.reached) {
            problems.push_back(quoted + " is not reached from a menu bar, popup or tool bar");
        }
        // Without a place it is unknown whether a hint or a text is needed, and the missing place
        // is already reported.
        if (e.placed == 0) {
            continue;
        }
        // A tool button shows its icon, so it needs a hint; a fixed text does not replace it. Any
        // other item needs a caption, unless it is an action with a fixed text.
        if (e.action != nullptr && e.inToolBar) {
            if (!hasCaption(name, config::CaptionRole::Hint)) {
                problems.push_back("tool button " + quoted + " has no hint");
            }
        } else if ((e.action == nullptr || e.action->text == nullptr) &&
                   !hasCaption(name, config::CaptionRole::Text)) {
            problems.push_back(quoted + " has no caption");
        }
    }
    return problems;
}

} // namespace trq::gui
