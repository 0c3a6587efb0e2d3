// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the DVB and Pioneer PATCH import windows (offscreen) from the main
// window's menu: the list with its check boxes and check modes, the checked
// count with its pictures, "Insert before", searching and the transfer.
#include "../exchange/foreign_fixture.h"
#include "document/document.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/exchange/foreign_rows_model.h"
#include "gui/exchange/foreign_rows_view.h"
#include "gui/main/main_window.h"
#include "gui/main/status_bar.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace trq;
using namespace trq::gui;
using trq::gui::test::child;
using namespace trq::test;
using Kind = ScriptedDialogs::Kind;

// The tests use two routes. Some trigger the menu item with the file path and a window handler
// queued, which covers the whole import. Others call attach(), prepareToShow() and show() in that
// order and then work on the open window directly, which suits checks that stop short of the
// transfer. The check mode stays set in a window after it closes, so tests that change it choose
// pPackets again at the end.
class ForeignImportTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // The window outlives each showing, so its model can still be examined after an import has
    // closed it.
    ForeignImportWindow& dvb() { return *windows_->dvbImportWindow; }

    // Returns the full path, ready to be queued as the answer of a file dialog or passed to
    // prepareToShow().
    QString write(const QString& name, const std::vector<std::uint8_t>& bytes)
    {
        const QString path = home_->filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The user clicks the check box of a row.
    static void clickCheckBox(ForeignRowsView* view, int row)
    {
        // The click goes to a position in the viewport, so the row has to be scrolled into view
        // before its box is measured.
        view->scrollTo(view->model()->index(row, 0));
        const QRect box = view->checkBoxRect(row);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }

    // Clicks 4 pixels inside the right edge, which selects the row without touching its check box.
    // It does not scroll, so the row should be in view already.
    static void clickRow(QListView* view, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, QPoint(r.right() - 4, r.center().y()));
    }

    // The rows come in rising order and packet rows count as well, so the expected lists must be
    // sorted and include the packets.
    static std::vector<int> tickedRows(const ForeignImportWindow& w)
    {
        std::vector<int> rows;
        for (int r = 0; r < w.model().rowCount(); ++r)
            if (w.model().isTicked(r))
                rows.push_back(r);
        return rows;
    }

    // Takes a slot number from 1 and gives an empty string for an empty slot, so a comparison with
    // a name fails cleanly and no null pointer is followed.
    QString slotName(int number) const
    {
        const Channel* ch = windows_->mainWindow->document().channelAt(number - 1);
        return ch ? QString::fromStdString(ch->name()) : QString();
    }

    // A DVB file: packet Astra with A, B (one transponder) and C; packet
    // Hotbird with D.
    QString sampleDvb()
    {
        // With packets in the list, the rows are 0 Astra, 1 A, 2 B, 3 C, 4 Hotbird and 5 D. The
        // tests below use these numbers.
        return write(QStringLiteral("a.dvb"),
                     dvbBytes({dvbPacket("Astra"), dvbTv("A", 1), dvbTv("B", 1), dvbTv("C", 2, 12000),
                               dvbPacket("Hotbird"), dvbTv("D", 3, 11000)}));
    }

private slots:
    void init() { startInNewHome(); }

    void cleanup() { endProgram(); }

    // Both file dialogs are cancelled, so the test sees how they were set up without an import
    // taking place.
    void menuItemsOpenTheirDialogsWithTheirFilters()
    {
        QVERIFY(form().action(QStringLiteral("NokiaDVBsettings1"))->isEnabled());
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        const auto& requests = dialogs_->requests();
        // Exactly two requests: after a cancelled file dialog no import window opens.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, Kind::OpenFile);
        QCOMPARE(requests[0].file.filter, QStringLiteral("DVB settings (*.dvb)|*.dvb"));
        QCOMPARE(requests[0].file.title, QStringLiteral("Import from"));
        QCOMPARE(requests[1].file.filter, QStringLiteral("Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin"));
    }

    // Ticks by packet first and then channel by channel, and imports only the channels, so the
    // packet name takes no slot.
    void packetClickTicksItsChannelsAndOkInsertsBeforeTheSlot()
    {
        dialogs_->pushText(sampleDvb());
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Import DVB"));
            // The two packets are rows of their own beside the 4 channels, and ChCount counts them
            // too.
            QCOMPARE(child<ForeignRowsView>(w, "LV3")->model()->rowCount(), 6);
            QCOMPARE(child<QLabel>(w, "ChCount")->text(), QStringLiteral("6"));
            QVERIFY(child<QAction>(w, "pPackets")->isChecked());
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 0); // packet Astra: A, B and C follow
            QCOMPARE(tickedRows(w), (std::vector<int>{0, 1, 2, 3}));
            // The packet row is counted with its three channels: 1 + 3 = 4.
            QCOMPARE(child<QLabel>(w, "SelCount")->text(), QStringLiteral("4"));
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 0); // and off again
            QCOMPARE(tickedRows(w), std::vector<int>{});
            // A click on a channel row ticks that row alone, even in the packet mode, so Astra
            // itself stays unticked.
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 1);
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 2);
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 3);
            QCOMPARE(child<QLabel>(w, "SelCount")->text(), QStringLiteral("3"));
            // Removes the single digit that the field starts with, so the text afterwards consists
            // of typed characters only.
            QTest::keyClick(child<QLineEdit>(w, "Edit1"), Qt::Key_Backspace);
            QTest::keyClicks(child<QLineEdit>(w, "Edit1"), QStringLiteral("x5"));
            QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("5")); // digits only
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        // Slot 5 was free, as the document is empty. The channels keep the order of the file from
        // there on.
        QCOMPARE(slotName(5), QStringLiteral("A"));
        QCOMPARE(slotName(6), QStringLiteral("B"));
        QCOMPARE(slotName(7), QStringLiteral("C"));
        QCOMPARE(doc().channelCount(), 3);
        // A and B share a transponder, which is added once, and C brings the second.
        QCOMPARE(doc().transponderCount(), 2);
        // The focused slot counts from 0, so 4 is slot 5, the first imported one.
        QCOMPARE(form().editor().slotSelection().focused(), 4);
        QVERIFY(form().action(QStringLiteral("bUndo"))->isEnabled());
        QCOMPARE(dvb().model().rowCount(), 0); // emptied on close
        form().action(QStringLiteral("bUndo"))->trigger();
        // The three channels were recorded as one step, so one undo removes them all.
        QCOMPARE(doc().channelCount(), 0);
    }

    // In the pSel mode a click on a box acts on all selected rows; in the pAuto mode selecting a
    // row is enough to tick it.
    void onSelectAndAllSelectedModes()
    {
        // The window is not opened by the menu here, so the test has to connect it to the editor
        // and the find window itself.
        dvb().attach(&form().editor(), windows_->findWindow.get(), {});
        dvb().prepareToShow(sampleDvb());
        dvb().show();
        // Mouse clicks need real row positions, which exist only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        child<QAction>(dvb(), "pSel")->trigger();
        clickRow(child<ForeignRowsView>(dvb(), "LV3"), 1);
        // Ctrl adds row 3 to the selection. A plain click would drop row 1 from it.
        clickRow(child<ForeignRowsView>(dvb(), "LV3"), 3, Qt::ControlModifier);
        // The clicked row is part of the selection, so row 1 is ticked with it.
        clickCheckBox(child<ForeignRowsView>(dvb(), "LV3"), 3);
        QCOMPARE(tickedRows(dvb()), (std::vector<int>{1, 3}));
        child<QAction>(dvb(), "pAuto")->trigger();
        // The plain click leaves only row 5 selected, but the ticks on 1 and 3 remain: losing the
        // selection does not untick a row.
        clickRow(child<ForeignRowsView>(dvb(), "LV3"), 5);
        QCOMPARE(tickedRows(dvb()), (std::vector<int>{1, 3, 5}));
        QCOMPARE(child<QLabel>(dvb(), "SelCount")->text(), QStringLiteral("3"));
        child<QAction>(dvb(), "pPackets")->trigger(); // the mode stays for the run: put back the start choice
        dvb().hide();
    }

    // Checks two limits. Above the 999 slots OK is disabled and Image2 shows; below that, a large
    // number brings only Image1 and OK stays usable.
    void tooManyTickedRowsDisableOk()
    {
        std::vector<DvbRecipe> entries;
        // One entry more than there are slots, and no packets, so row numbers and channel numbers
        // agree.
        for (int i = 0; i < 1000; ++i)
            entries.push_back(dvbTv("Ch" + std::to_string(i)));
        dvb().attach(&form().editor(), windows_->findWindow.get(), {});
        dvb().prepareToShow(write(QStringLiteral("big.dvb"), dvbBytes(entries)));
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->model()->rowCount(), 1000);
        // Row 0 becomes the start of the range that Shift+End then extends to the last row.
        clickRow(child<ForeignRowsView>(dvb(), "LV3"), 0);
        QTest::keyClick(child<ForeignRowsView>(dvb(), "LV3"), Qt::Key_End, Qt::ShiftModifier);
        child<QAction>(dvb(), "pSel")->trigger();
        // A single click ticks all 1000 selected rows, which is one too many for the list.
        clickCheckBox(child<ForeignRowsView>(dvb(), "LV3"), 999);
        QCOMPARE(child<QLabel>(dvb(), "SelCount")->text(), QStringLiteral("1000"));
        QVERIFY(!child<QPushButton>(dvb(), "bOk")->isEnabled());
        QVERIFY(child<QLabel>(dvb(), "Image2")->isVisible());
        // The two pictures replace each other and are not shown together.
        QVERIFY(!child<QLabel>(dvb(), "Image1")->isVisible());
        clickCheckBox(child<ForeignRowsView>(dvb(), "LV3"), 999); // the whole selection off again
        clickRow(child<ForeignRowsView>(dvb(), "LV3"), 0);
        // Leaves the mode in which a click acts on the selection. No row here is a packet, so each
        // of the following clicks ticks one row and 301 clicks give 301 ticks.
        child<QAction>(dvb(), "pPackets")->trigger();
        for (int row = 0; row < 301; ++row)
            clickCheckBox(child<ForeignRowsView>(dvb(), "LV3"), row);
        // Image1 is only a warning: the import can still go ahead.
        QVERIFY(child<QPushButton>(dvb(), "bOk")->isEnabled());
        QVERIFY(child<QLabel>(dvb(), "Image1")->isVisible()); // more than the receiver holds
        QVERIFY(!child<QLabel>(dvb(), "Image2")->isVisible());
        dvb().hide();
    }

    // Goes through the three find buttons in turn: bFind opens the find window, while the other
    // two search at once with the text that window holds.
    void findButtonsSearchTheRows()
    {
        dvb().attach(&form().editor(), windows_->findWindow.get(), {});
        dvb().prepareToShow(sampleDvb());
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        // The find window is modal, so its handler must be queued before the button is clicked.
        dialogs_->pushWindow([](QDialog& d) {
            auto& f = static_cast<FindWindow&>(d);
            child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("bird"));
            child<QPushButton>(f, "bFind")->click();
        });
        QTest::mouseClick(child<QToolButton>(dvb(), "bFind"), Qt::LeftButton);
        // The text may stand anywhere in a name: "bird" is found in "Hotbird", row 4.
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->currentIndex().row(), 4);
        QVERIFY(child<ForeignRowsView>(dvb(), "LV3")->selectionModel()->isRowSelected(4, {}));
        // Changes the text without opening the window, as the next two buttons read it from there.
        child<QLineEdit>(*windows_->findWindow, "Edit1")->setText(QStringLiteral("a"));
        QTest::mouseClick(child<QToolButton>(dvb(), "bFindPrev"), Qt::LeftButton);
        // Going up from row 4, C and B do not match and A does, so upper and lower case are
        // treated alike.
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->currentIndex().row(), 1);
        QTest::mouseClick(child<QToolButton>(dvb(), "bFindNext"),
                          Qt::LeftButton); // B, C, Hotbird, D: none has an "a"
        // Rows 0 and 1 do contain an "a", so the message also shows that the search stops at the
        // end and does not start again from the top.
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Search text not found!!!"));
        // A failed search clears the selection, so the earlier match no longer looks like a
        // result.
        QVERIFY(child<ForeignRowsView>(dvb(), "LV3")->selectionModel()->selectedRows().isEmpty());
        dvb().hide();
    }

    void pioneerMessagesAndTransfer()
    {
        // A file without a transponder table: the error box, nothing listed.
        dialogs_->pushText(
            write(QStringLiteral("t.rcu"), patchBlock("TCS", patchChannelTable({PatchChannelRecipe{"A"}}))));
        // The import window still opens after the error, with an empty list, so it needs a handler
        // that closes it.
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Import Pioneer PATCH"));
            QCOMPARE(child<ForeignRowsView>(w, "LV3")->model()->rowCount(), 0);
            child<QPushButton>(w, "bCancel")->click();
        });
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        // Request 0 is the file dialog, 1 the message box and 2 the window: the complaint comes
        // before the window opens.
        const auto& box = dialogs_->requests()[1];
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Can't find channels or transponders!!!"));
        QCOMPARE(box.icon, DialogIcon::Error);

        PatchChannelRecipe first{"First"};
        first.tp = 2;
        PatchTpRecipe tp;
        tp.flags = 1;
        dialogs_->pushText(
            write(QStringLiteral("p.bin"), patchBytes({patchPacket("Sat"), first}, {PatchTpRecipe{}, tp})));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            QCOMPARE(child<QLabel>(w, "ChCount")->text(), QStringLiteral("2"));
            // The packet mode is the start choice, so this one click ticks the packet and its
            // channel.
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 0);
            child<QLineEdit>(w, "Edit1")->clear(); // empty: slot 1
            child<QPushButton>(w, "bOk")->click();
        });
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        // A ticked packet row is imported like a channel and takes a slot, which moves its first
        // channel to slot 2.
        QCOMPARE(slotName(1), QStringLiteral("Sat"));
        QCOMPARE(slotName(2), QStringLiteral("First"));
        // The file has two transponders, but the one imported channel refers to a single one, and
        // only that is added.
        QCOMPARE(doc().transponderCount(), 1);
        QCOMPARE(QString::fromStdString(doc().transponderAt(0).freqText()), QStringLiteral("11800,00"));
    }

    // Opening a file ticks nothing, whatever the check mode; OK with nothing
    // ticked leaves the document as it was, with nothing to undo.
    void openingTicksNothingAndAnEmptyOkRecordsNothing()
    {
        child<QAction>(dvb(), "pAuto")->trigger(); // "on select", chosen in an earlier use
        dialogs_->pushText(sampleDvb());
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            QCOMPARE(child<ForeignRowsView>(w, "LV3")->model()->rowCount(), 6);
            QCOMPARE(tickedRows(w), std::vector<int>{});
            QCOMPARE(child<QLabel>(w, "SelCount")->text(), QStringLiteral("0"));
            // The list has a current row from the start, for the keyboard, but it is not selected.
            // If it were, this mode would tick it on opening.
            QCOMPARE(child<ForeignRowsView>(w, "LV3")->currentIndex().row(), 0);
            QVERIFY(child<ForeignRowsView>(w, "LV3")->selectionModel()->selectedRows().isEmpty());
            // Moves from the current row 0 to row 1, so row 1 is ticked and row 0 is not.
            QTest::keyClick(child<ForeignRowsView>(w, "LV3"), Qt::Key_Down); // selecting a row still ticks it
            QCOMPARE(tickedRows(w), std::vector<int>{1});
            QTest::keyClick(child<ForeignRowsView>(w, "LV3"), Qt::Key_Space); // and Space unticks it
            QCOMPARE(tickedRows(w), std::vector<int>{});
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        QCOMPARE(doc().channelCount(), 0);
        QVERIFY(!doc().isModified());
        QVERIFY(!form().action(QStringLiteral("bUndo"))->isEnabled());
        // Puts back the start choice, because the window keeps its mode.
        child<QAction>(dvb(), "pPackets")->trigger();
    }

    // Rows that do not fit before the end of the list are named by count;
    // Undo then leaves no slot selected out of sight, and the focused slot
    // is in view after the import and after its undo.
    void channelsThatDoNotFitAreCountedAndUndoLeavesNothingSelectedOffScreen()
    {
        dialogs_->pushText(sampleDvb());
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 0); // Astra with A, B and C
            // The ticks of the first packet stay: 4 rows for Astra and 2 for Hotbird make the 6
            // below.
            clickCheckBox(child<ForeignRowsView>(w, "LV3"), 4); // Hotbird with D
            QCOMPARE(child<QLabel>(w, "SelCount")->text(), QStringLiteral("6"));
            child<QLineEdit>(w, "Edit1")->selectAll();
            // From slot 996 on there are only 4 places left, 996 to 999, for 6 ticked rows.
            QTest::keyClicks(child<QLineEdit>(w, "Edit1"), QStringLiteral("996"));
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        // Astra, A, B and C fit. Hotbird and D do not, and the packet row is counted as a channel
        // in this message.
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral("2 channels did not fit in the 999 slots and were not imported."));
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Warning);
        QCOMPARE(slotName(996), QStringLiteral("Astra"));
        QCOMPARE(slotName(999), QStringLiteral("C"));
        QCOMPARE(doc().channelCount(), 4);

        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        // Measures again at each call, so the same lambda serves before and after scrolling. A
        // partly visible row counts as in view.
        auto focusInView = [lv1] {
            return lv1->viewport()->rect().intersects(lv1->visualRect(lv1->currentIndex()));
        };
        // Slot 996, the first imported one, is row 995.
        QCOMPARE(lv1->currentIndex().row(), 995);
        QVERIFY(focusInView());
        // Moves the focused row out of view, and the check below confirms it, so that a row in
        // view after the undo proves that the undo scrolled there.
        lv1->horizontalScrollBar()->setValue(0);
        lv1->verticalScrollBar()->setValue(0);
        QVERIFY(!focusInView());
        form().action(QStringLiteral("bUndo"))->trigger();
        QCOMPARE(doc().channelCount(), 0);
        QVERIFY(lv1->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 0"));
        // The focus stays on the slot although it is empty again.
        QCOMPARE(lv1->currentIndex().row(), 995);
        QVERIFY(focusInView());
    }

    void patchFileOverTheLimitListsNothingAndSaysNothing()
    {
        // One byte above the limit is already too much. listsAFullFile() covers the other side, a
        // DVB file of exactly the limit.
        dialogs_->pushText(
            write(QStringLiteral("long.rcu"), std::vector<std::uint8_t>(kForeignFileLimit + 1, 0)));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ForeignImportWindow&>(d);
            // Unlike a file that is read and lacks its transponders, a file that is too long gives
            // an empty list without an error box.
            QCOMPARE(child<ForeignRowsView>(w, "LV3")->model()->rowCount(), 0);
            QCOMPARE(child<QLabel>(w, "ChCount")->text(), QStringLiteral("0"));
            child<QPushButton>(w, "bCancel")->click();
        });
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        QCOMPARE(dialogs_->requests().size(), 2); // the open dialog and the window: no message box
    }

    // Tab leaves the list for the next control; every push button has its
    // own access key, and Alt with it presses the button.
    void keyboardReachesEveryControl()
    {
        // Both windows are of the same class, so one loop can check them against the same tab
        // order.
        for (ForeignImportWindow* w :
             {windows_->dvbImportWindow.get(), windows_->pioneerImportWindow.get()}) {
            w->attach(&form().editor(), windows_->findWindow.get(), {});
            w->prepareToShow(sampleDvb());
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Focus and access keys work only in the active window, so activation has to be
            // complete before the first key.
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            child<ForeignRowsView>(*w, "LV3")->setFocus();
            QTest::keyClick(child<ForeignRowsView>(*w, "LV3"), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), child<QToolButton>(*w, "bFindPrev"));
            // The tab order after bFindPrev, control by control. It ends at bOk, with bCancel
            // before it.
            for (QWidget* next : std::initializer_list<QWidget*>{
                     child<QToolButton>(*w, "bFind"), child<QToolButton>(*w, "bFindNext"),
                     child<QLineEdit>(*w, "Edit1"), child<QPushButton>(*w, "bCancel"),
                     child<QPushButton>(*w, "bOk")}) {
                // The key goes to whichever widget has the focus, so each step starts where the
                // last one really ended.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            // The walk ended at bOk, so the focus is set back before the step in reverse is tried.
            child<QToolButton>(*w, "bFindPrev")->setFocus();
            QTest::keyClick(child<QToolButton>(*w, "bFindPrev"), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), child<ForeignRowsView>(*w, "LV3"));

            QSet<QChar> keys;
            for (QPushButton* b : {child<QPushButton>(*w, "bOk"), child<QPushButton>(*w, "bCancel")}) {
                const QKeySequence key = QKeySequence::mnemonic(b->text());
                QVERIFY2(!key.isEmpty(), qPrintable(b->text()));
                keys.insert(QChar(key[0].key()));
            }
            // Equal keys would fall together in the set and give a size of 1.
            QCOMPARE(keys.size(), 2);
            const QKeySequence cancel = QKeySequence::mnemonic(child<QPushButton>(*w, "bCancel")->text());
            // Sent to the list, so the test also shows that the list lets Alt with a letter
            // through to the button.
            QTest::keyClick(child<ForeignRowsView>(*w, "LV3"), cancel[0].key(), Qt::AltModifier);
            QTRY_VERIFY(!w->isVisible()); // the button is pressed as by a click
        }
    }

    // At the smallest width, with a picture shown, every label and button
    // has its full width; the pictures, the find buttons and the list are
    // named for a screen reader.
    void layoutAtTheSmallestWidthAndNamesForScreenReaders()
    {
        dvb().attach(&form().editor(), windows_->findWindow.get(), {});
        dvb().prepareToShow(sampleDvb());
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        dvb().resize(640, 420); // the default size, also the smallest width
        // Nothing is ticked, so the picture would stay hidden. It is shown by force because it
        // takes up room in the row, which makes this the tightest case.
        child<QLabel>(dvb(), "Image1")->show();
        QTest::qWait(0);
        // A layout that needs more room would force the window wider than the size asked for.
        QCOMPARE(dvb().width(), 640);
        for (QWidget* c : std::initializer_list<QWidget*>{
                 child<QLabel>(dvb(), "lCh"), child<QLabel>(dvb(), "lCheck"), child<QLabel>(dvb(), "lIns"),
                 child<QPushButton>(dvb(), "bOk"), child<QPushButton>(dvb(), "bCancel"),
                 child<QLabel>(dvb(), "Image1"), child<QToolButton>(dvb(), "bFindNext")}) {
            // A widget narrower than its size hint would cut off its text.
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
            // geometry() is relative to the parent widget. It is moved into the window's
            // coordinates first, then the whole rectangle has to lie inside the window.
            QVERIFY2(
                dvb().rect().contains(c->geometry().translated(c->parentWidget()->mapTo(&dvb(), QPoint()))),
                qPrintable(c->objectName()));
        }
        for (QWidget* c : std::initializer_list<QWidget*>{
                 child<QLabel>(dvb(), "Image1"), child<QLabel>(dvb(), "Image2"),
                 child<QToolButton>(dvb(), "bFindPrev"), child<QToolButton>(dvb(), "bFind"),
                 child<QToolButton>(dvb(), "bFindNext")}) {
            QVERIFY2(!c->toolTip().isEmpty(), qPrintable(c->objectName()));
            // The tooltip and the name for the screen reader are the same text, so a change to one
            // must be made to the other too.
            QCOMPARE(c->accessibleName(), c->toolTip());
        }
        QCOMPARE(child<QToolButton>(dvb(), "bFindNext")->toolTip(), QStringLiteral("Find next"));
        QCOMPARE(child<QLabel>(dvb(), "Image2")->toolTip(),
                 QStringLiteral("The ticked channels do not fit in the 999 slots of the list."));
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->accessibleName(), QStringLiteral("Channels"));
        QCOMPARE(child<ForeignRowsView>(*windows_->pioneerImportWindow, "LV3")->accessibleName(),
                 QStringLiteral("Channels"));
        dvb().hide();
    }

    void listsAFullFile()
    {
        // A file of exactly the size limit, which must still be accepted.
        std::vector<std::uint8_t> bytes(kForeignFileLimit, 0);
        // Fills one entry for every 64 bytes. The list shows 8192 rows, so the limit is 8192 * 64
        // = 524288 bytes.
        for (std::size_t at = 0; at < bytes.size(); at += 64) {
            // These two bytes are all that an entry of zeros needs to be listed as a row.
            bytes[at + 8] = 0x2A;
            bytes[at + 32] = 'N';
        }
        dvb().attach(&form().editor(), windows_->findWindow.get(), {});
        dvb().prepareToShow(write(QStringLiteral("full.dvb"), bytes));
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->model()->rowCount(), 8192);
        QCOMPARE(child<QLabel>(dvb(), "ChCount")->text(), QStringLiteral("8192"));
        // Jumps to the last row, number 8191 counted from 0, which shows that the end of so long a
        // list can be reached.
        QTest::keyClick(child<ForeignRowsView>(dvb(), "LV3"), Qt::Key_End);
        QCOMPARE(child<ForeignRowsView>(dvb(), "LV3")->currentIndex().row(), 8191);
        // The current row must also have been scrolled into view, at least in part.
        QVERIFY(child<ForeignRowsView>(dvb(), "LV3")
                    ->viewport()
                    ->rect()
                    .intersects(child<ForeignRowsView>(dvb(), "LV3")
                                    ->visualRect(child<ForeignRowsView>(dvb(), "LV3")->currentIndex())));
        dvb().hide();
    }
};

// As the Q_OBJECT class is declared in this source file, its moc output is included at the end,
// after the full declaration.
QTEST_MAIN(ForeignImportTest)
#include "foreign_import_test.moc"
