// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's table of commands: the check that keeps its names
// consistent, and the menus, popups and tool bars built from it.
#include "gui/main/action_table.h"
#include "gui/main/main_window.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <functional>
#include <memory>
#include <set>

using namespace trq;
using namespace trq::gui;

namespace {

// Puts each problem on its own line, so a failed check shows the whole list at once; no problems
// give an empty string.
QString joined(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& l : lines) {
        list << QString::fromStdString(l);
    }
    return list.join(QLatin1Char('\n'));
}

// A small set of tables that fit together, changed by each case below.
struct Tables {
    // The cases below change entries by index: actions[0] is the ordinary menu command and
    // actions[1] the placeholder, which has a flag in place of a handler. Keep these positions
    // when adding entries.
    std::vector<ActionDef> actions{
        {"mNew", nullptr, {}, kHandler<&MainWindow::newDocumentCommand>},
        {"mLyng", nullptr, {}, nullptr, Placeholder},
        {"bNew", "new", {}, kHandler<&MainWindow::newDocumentCommand>},
    };
    // Index 0 is the menu bar, 1 the menu and 2 the tool bar, which the cases rely on too. Every
    // action and the menu "mFile" is placed exactly once, as the check demands.
    std::vector<MenuDef> menus{
        {"MainMenu1", MenuKind::MenuBar, "mFile"},
        {"mFile", MenuKind::Menu, "mNew | mLyng"},
        {"ToolBar2", MenuKind::ToolBar, "bNew"},
    };
    // The role matters as much as the name: menu entries need a Text, while the tool button "bNew"
    // gets by with a Hint alone.
    std::set<std::pair<std::string, config::CaptionRole>> captions{
        {"mNew", config::CaptionRole::Text},
        {"mLyng", config::CaptionRole::Text},
        {"mFile", config::CaptionRole::Text},
        {"bNew", config::CaptionRole::Hint},
    };

    // Runs the real check on this object's tables, with a caption lookup that reads the set above.
    // A case can therefore take a caption away without touching the program's own captions.
    std::vector<std::string> check() const
    {
        return actionTableProblems(actions, menus, [this](std::string_view name, config::CaptionRole role) {
            return captions.count({std::string(name), role}) > 0;
        });
    }
};

} // namespace

// Tests the command table in three steps: the program's own tables must pass the check, the check
// must report each kind of mistake planted in a small set of tables, and a real window must show
// what the tables say. The middle step gives the first its worth, since a check that found nothing
// would always pass.
class ActionTableTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowsTablesFitTogether()
    {
        const std::vector<std::string> problems = MainWindow::checkActionTable();
        QVERIFY2(problems.empty(), qPrintable(joined(problems)));
    }

    void theCheckFindsNamesThatDoNotFit()
    {
        // The unchanged set must be free of problems; otherwise a case below could find its
        // message without its change having caused it.
        QVERIFY2(Tables().check().empty(), qPrintable(joined(Tables().check())));
        struct Case {
            const char* name;
            std::function<void(Tables&)> change;
            const char* problem;
        };
        // Each text must equal the check's message in full, quotes included, so rewording a
        // message there means changing it here.
        const Case cases[] = {
            {"misspelt item", [](Tables& t) { t.menus[1].items = "mNwe | mLyng"; },
             "\"mNwe\" in \"mFile\" names no action or menu"},
            {"action left out", [](Tables& t) { t.menus[1].items = "mLyng"; }, "\"mNew\" is placed 0 times"},
            {"item placed twice", [](Tables& t) { t.menus[1].items = "mNew mNew | mLyng"; },
             "\"mNew\" is placed 2 times"},
            {"name used twice",
             [](Tables& t) {
                 // Actions and menus share one set of names, so an action called "mFile" collides
                 // with the menu of that name.
                 t.actions.push_back({"mFile", nullptr, {}, nullptr, Placeholder});
             },
             "\"mFile\" names more than one item"},
            {"action on the menu bar", [](Tables& t) { t.menus[0].items = "mFile bNew"; },
             "\"bNew\" in \"MainMenu1\": the menu bar holds menus only"},
            {"menu in a tool bar", [](Tables& t) { t.menus[2].items = "bNew mFile"; },
             "\"mFile\" in \"ToolBar2\": a tool bar holds actions only"},
            {"popup inside a menu",
             [](Tables& t) {
                 // The popup is defined first, so that its name is known and the complaint is
                 // about where it is placed.
                 t.menus.push_back({"PopupMenu1", MenuKind::Popup, ""});
                 t.menus[1].items = "mNew | mLyng PopupMenu1";
             },
             "\"PopupMenu1\" in \"mFile\" cannot be placed in another menu"},
            {"forgotten handler", [](Tables& t) { t.actions[0].handler = nullptr; },
             "\"mNew\" has no handler"},
            {"placeholder with a handler",
             [](Tables& t) { t.actions[1].handler = kHandler<&MainWindow::newDocumentCommand>; },
             "\"mLyng\" is a placeholder with a handler"},
            {"menu without caption",
             [](Tables& t) {
                 t.captions.erase({"mFile", config::CaptionRole::Text});
             },
             "\"mFile\" has no caption"},
            {"tool button without hint",
             [](Tables& t) {
                 t.captions.erase({"bNew", config::CaptionRole::Hint});
             },
             "tool button \"bNew\" has no hint"},
            {"menus only inside each other",
             [](Tables& t) {
                 // Each of the two is placed exactly once, by the other, so counting placements
                 // cannot expose them. Only following the items down from a menu bar, popup or
                 // tool bar shows that nothing leads there.
                 t.menus.push_back({"mA", MenuKind::Menu, "mB"});
                 t.menus.push_back({"mB", MenuKind::Menu, "mA"});
             },
             "\"mA\" is not reached from a menu bar, popup or tool bar"},
        };
        for (const Case& c : cases) {
            // A fresh set for each case keeps the changes from adding up.
            Tables t;
            c.change(t);
            const std::vector<std::string> problems = t.check();
            // Searches the whole list because one change can cause several problems: misspelling
            // "mNew" as "mNwe" also leaves "mNew" placed 0 times.
            const bool found = std::find(problems.begin(), problems.end(), c.problem) != problems.end();
            QVERIFY2(found,
                     qPrintable(QStringLiteral("%1: got\n%2").arg(QLatin1String(c.name), joined(problems))));
        }
    }

    void menusPopupsAndToolBarsHoldTheTablesItemsInOrder()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Must come before the window is constructed, or the setting would be missing during its
        // start. The directory and the dialogs are declared ahead of the window, so they are
        // destroyed after it.
        qputenv("TRQEDIT_HOME", home.path().toLocal8Bit());
        ScriptedDialogs dialogs;
        auto form = std::make_unique<MainWindow>(dialogs);

        // Writes a separator as "|", just as the tables do, so the comparison covers the position
        // of separators as well as the names.
        auto names = [](const QList<QAction*>& actions) {
            QStringList list;
            for (const QAction* a : actions) {
                list << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
            }
            return list;
        };
        for (const MenuDef& def : MainWindow::menuDefs()) {
            QStringList expected;
            for (const std::string_view word : menuItems(def)) {
                // A string_view need not end in a zero byte, so the length is passed along with
                // the pointer.
                expected << QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
            }
            if (expected.isEmpty()) {
                continue; // filled when the window is created (the languages)
            }
            const QString name = QLatin1String(def.name);
            QStringList shown;
            switch (def.kind) {
            case MenuKind::MenuBar:
                QCOMPARE(form->menuBar()->objectName(), name);
                shown = names(form->menuBar()->actions());
                break;
            case MenuKind::ToolBar: {
                auto* bar = form->findChild<QToolBar*>(name);
                QVERIFY2(bar != nullptr, def.name);
                shown = names(bar->actions());
                // Beyond the action, the bar must hold a widget with the item's name. Separators
                // are skipped, as "|" is only a mark in the table and names no widget.
                for (const QString& item : expected) {
                    if (item != QLatin1String("|")) {
                        QVERIFY2(bar->findChild<QWidget*>(item) != nullptr, qPrintable(item));
                    }
                }
                break;
            }
            case MenuKind::Menu:
            case MenuKind::Popup: {
                auto* menu = form->findChild<QMenu*>(name);
                QVERIFY2(menu != nullptr, def.name);
                // Looking up a menu's name must give the action that opens the menu, so submenus
                // and commands can be found the same way.
                QCOMPARE(form->action(name), menu->menuAction());
                shown = names(menu->actions());
                break;
            }
            }
            QCOMPARE(shown, expected);
        }
        // Every action of the table, with its shortcut and check; a
        // placeholder stays disabled.
        for (const ActionDef& def : MainWindow::actionDefs()) {
            QAction* a = form->action(QLatin1String(def.name));
            QVERIFY2(a != nullptr, def.name);
            // A default QKeyCombination holds Key_unknown, which would make a non-empty sequence;
            // it stands for "no shortcut" here and is compared as an empty one.
            QCOMPARE(a->shortcut(),
                     def.shortcut == QKeyCombination() ? QKeySequence() : QKeySequence(def.shortcut));
            // Checked alone is enough to make an action checkable.
            QCOMPARE(a->isCheckable(), (def.flags & (Checkable | Checked)) != 0);
            // For "bChList" and "mChList" the left side is false whatever their state in the
            // window, so they may be on at this point, but their table entries must not carry
            // Checked.
            QCOMPARE(a->isChecked() && def.name != std::string_view("bChList") &&
                         def.name != std::string_view("mChList"),
                     (def.flags & Checked) != 0);
            // Tested in one direction only: an action that is no placeholder may be disabled too.
            if ((def.flags & Placeholder) != 0) {
                QVERIFY2(!a->isEnabled(), def.name);
            }
        }
        form->document().clearModified();
    }
};

// Supplies a main function with the application object that widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ActionTableTest)
#include "action_table_test.moc"
