// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the main window's editing commands (offscreen): the channel and
// transponder editors, the structural commands, select and set, find, undo,
// drag and drop in the slot list, and the clipboard between two windows.
#include "document/document.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/editors/transponder_editor.h"
#include "gui/main/main_window.h"
#include "gui/main/slot_list_view.h"
#include "gui/main/status_bar.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/selected_rows.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;
using Kind = ScriptedDialogs::Kind;

// Runs editing commands by action name against a sample image and checks the document, the lists,
// the info panel and the undo state. Every test gets a freshly started program; open() loads the
// image, and selectIn() sets the selection, current row and keyboard focus that the commands
// depend on. Answers to questions and callbacks for modal windows go into dialogs_ before the
// command that needs them, since that command does not return until its window closes. Checks
// inside a callback leave only the callback when they fail, not the test around it.
class EditingTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    SlotListView* lv1() { return form().findChild<SlotListView*>(QStringLiteral("LV1")); }
    QTableView* lv2() { return form().findChild<QTableView*>(QStringLiteral("LV2")); }
    // The label must exist, since the result of the lookup is used directly.
    QString text(const char* label) { return form().findChild<QLabel*>(QLatin1String(label))->text(); }

    // Writes the image to the temporary home and opens it through the program's own command, with
    // the path queued as the answer to the file question.
    void open(const QByteArray& image = typicalImage())
    {
        const QString file = home_->filePath(QStringLiteral("a.bin"));
        writeFile(file, image);
        dialogs_->pushText(file);
        act("bOpen")->trigger();
        QCOMPARE(doc().channelCount() > 0, true);
        // Slot 998, the last of the 999, is the one waited for. Clicks and drops aim at item
        // rectangles, which are empty until the list has placed them.
        waitForLayout();
    }

    // The slot list lays its items out in batches; wait until all are placed.
    void waitForLayout() { QTRY_VERIFY(!lv1()->visualRect(lv1()->model()->index(998, 0)).isEmpty()); }

    // Slots count from 0 and captions from 1. Slot 0 reads "1 - Polsat", while an empty slot 1
    // reads just "2".
    QString slotName(int slot) { return QString::fromStdString(doc().slotCaption(slot)); }

    // The user selects `slots` in the slot list, the first one focused, and
    // the list has the keyboard focus.
    static void selectIn(QAbstractItemView* view, const std::vector<int>& rows)
    {
        // `rows` must not be empty, because its first entry becomes the current row.
        QItemSelectionModel* sel = view->selectionModel();
        QAbstractItemModel* model = view->model();
        const int last = model->columnCount() - 1;
        QItemSelection s;
        for (const int r : rows) {
            // Each range runs to the last column, so whole rows are selected in the multi-column
            // transponder table too.
            s.select(model->index(r, 0), model->index(r, last));
        }
        // NoUpdate moves the current row without touching the selection, and the next call then
        // replaces the selection in one go.
        sel->setCurrentIndex(model->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
        sel->select(s, QItemSelectionModel::ClearAndSelect);
        // Needed because the structural commands act on the list that has the keyboard focus.
        view->setFocus();
    }
    void selectSlots(const std::vector<int>& wanted) { selectIn(lv1(), wanted); }

    // The selection as the editor holds it, as opposed to selectedRows(), which is given the view.
    std::vector<int> selectedSlots() { return form().editor().slotSelection().selected(); }
    void doubleClick(QAbstractItemView* view, int row)
    {
        // Aims at column 1 where the view has one and otherwise at column 0. The row has to be in
        // view, as the click goes to the centre of its visible rectangle.
        const QRect r = view->visualRect(view->model()->index(row, 1 < view->model()->columnCount() ? 1 : 0));
        // The press that starts a double-click, then the double-click.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Undo has a toolbar button and a menu item. True means both are enabled, so a command that
    // updates only one of them fails the positive checks.
    bool undoEnabled() { return act("bUndo")->isEnabled() && act("mUndo")->isEnabled(); }

private slots:
    void init() { startInNewHome(); }

    void cleanup() { endProgram(); }

    // ---- channel editor --------------------------------------------------------

    void channelEditorEditSaveReopen()
    {
        // Changes a channel in the editor, saves under another name, clears the document and loads
        // the copy. Every edited value must survive the round trip.
        open();
        dialogs_->pushWindow([](QDialog& d) {
            auto& e = static_cast<ChannelWindow&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("Channel 2"));
            QCOMPARE(child<QLineEdit>(e, "EName")->text(), QStringLiteral("TVN"));
            QCOMPARE(child<QLineEdit>(e, "ESid")->text(), QStringLiteral("102"));
            QCOMPARE(child<QComboBox>(e, "ETp")->count(), 4);
            QCOMPARE(child<QComboBox>(e, "ETp")->currentIndex(), 0);
            // In the initial mode the plain ECM field is shown but locked, and the CA ID list is
            // hidden. caIdChoiceIsTrimmedAndStored covers the mode that swaps them.
            QVERIFY(child<QLineEdit>(e, "EEcm")->isVisible() && !child<QLineEdit>(e, "EEcm")->isEnabled() &&
                    child<QComboBox>(e, "cCaId")->isHidden());
            QVERIFY(!child<QLineEdit>(e, "eApid")->isEnabled());
            child<QLineEdit>(e, "EName")->setText(QStringLiteral("TVN HD"));
            child<QLineEdit>(e, "ESid")->setText(QStringLiteral("555"));
            child<QComboBox>(e, "cDiseqc")->setCurrentIndex(2);
            child<QCheckBox>(e, "EPin")->setChecked(true);
            child<QComboBox>(e, "ETp")->setCurrentIndex(1);
            child<QComboBox>(e, "EType")->setCurrentIndex(0); // Radio
            child<QPushButton>(e, "bOk")->click();
        });
        // The double-click opens the editor and returns only after the callback above has pressed
        // OK.
        doubleClick(lv1(), 1);
        const Channel* ch = doc().channelAt(1);
        QVERIFY(ch != nullptr);
        QCOMPARE(QString::fromStdString(ch->name()), QStringLiteral("TVN HD"));
        QCOMPARE(int(ch->sid()), 555);
        QCOMPARE(int(ch->diseqc()), 2);
        QVERIFY(ch->pin());
        QVERIFY(ch->isRadio());
        // A channel refers to its transponder by key and not by row number. Index 1 in the list
        // must therefore give the key of transponder row 1.
        QCOMPARE(ch->key(), doc().transponderAt(1).key());
        QCOMPARE(slotName(1), QStringLiteral("2 - TVN HD"));
        QCOMPARE(text("ChName"), QStringLiteral("2 - TVN HD"));
        // The stored number is shown as a letter, so 2 appears as C.
        QCOMPARE(text("Diseqc"), QStringLiteral("C"));
        QVERIFY(undoEnabled());

        const QString copy = home_->filePath(QStringLiteral("b.bin"));
        dialogs_->pushText(copy);
        dialogs_->push(DialogAnswer::Yes); // the duplicate transponder warning
        act("bSaveas")->trigger();
        // Empties the document first, so that the values checked below can only have come from the
        // saved file.
        act("bNew")->trigger();
        QCOMPARE(doc().channelCount(), 0);
        dialogs_->pushText(copy);
        act("bOpen")->trigger();
        const Channel* again = doc().channelAt(1);
        QVERIFY(again != nullptr);
        QCOMPARE(QString::fromStdString(again->name()), QStringLiteral("TVN HD"));
        QCOMPARE(int(again->sid()), 555);
        QCOMPARE(int(again->diseqc()), 2);
        QVERIFY(again->pin() && again->isRadio());
        QCOMPARE(again->key(), doc().transponderAt(1).key());
        // Opening a file starts with no undo step, although the edit before it had left one.
        QVERIFY(!undoEnabled());
    }

    // Slot 3 is empty in the sample. Pressing OK without changing anything still creates a channel
    // there, and a single undo takes it away.
    void editingEmptySlotCreatesChannelThatUndoRemoves()
    {
        open();
        const int count = doc().channelCount();
        dialogs_->pushWindow([](QDialog& d) {
            auto& e = static_cast<ChannelWindow&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("Channel 4"));
            QCOMPARE(child<QLineEdit>(e, "EName")->text(), QString());
            QCOMPARE(child<QLineEdit>(e, "ESid")->text(), QStringLiteral("0"));
            QVERIFY(child<QCheckBox>(e, "EActive")->isChecked());
            child<QPushButton>(e, "bOk")->click();
        });
        doubleClick(lv1(), 3);
        QVERIFY(doc().channelAt(3) != nullptr);
        QCOMPARE(doc().channelCount(), count + 1);
        // The SID was left at 0, so the new channel gets the icon for a missing SID.
        QCOMPARE(doc().slotIconAt(3), SlotIcon::NoSid);
        // The first transponder is the editor's choice for a new channel.
        QCOMPARE(doc().channelAt(3)->key(), doc().transponderAt(0).key());
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: %1").arg(count + 1));
        act("mUndo")->trigger();
        QVERIFY(doc().channelAt(3) == nullptr);
        QCOMPARE(doc().channelCount(), count);
        QVERIFY(!undoEnabled());
    }

    void channelEditorRefusesWrongSidAndCancelChangesNothing()
    {
        open();
        dialogs_->pushWindow([this](QDialog& d) {
            auto& e = static_cast<ChannelWindow&>(d);
            child<QLineEdit>(e, "ESid")->setText(QStringLiteral("XYZ"));
            // setText sends no focus event, so the handler for leaving the field is called
            // directly. It reports the wrong value and puts 0 back.
            e.sidEditLeft(child<QLineEdit>(e, "ESid"));
            QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong value!!!"));
            QCOMPARE(child<QLineEdit>(e, "ESid")->text(), QStringLiteral("0"));
            child<QLineEdit>(e, "EName")->setText(QStringLiteral("Changed"));
            // The name has been changed by now, so Esc has an edit to throw away. The checks after
            // mEdit show that neither the slot nor the undo history noticed it.
            QTest::keyClick(child<QLineEdit>(e, "EName"), Qt::Key_Escape);
            QVERIFY(!e.isVisible());
        });
        act("mEdit")->trigger();
        QCOMPARE(slotName(0), QStringLiteral("1 - Polsat"));
        QVERIFY(!doc().isModified());
        QVERIFY(!undoEnabled());
    }

    // Picks an entry from the CA ID list and checks that just the four-digit code stays in the box
    // and reaches the channel as a number.
    void caIdChoiceIsTrimmedAndStored()
    {
        open();
        dialogs_->pushWindow([](QDialog& d) {
            auto& e = static_cast<ChannelWindow&>(d);
            child<QComboBox>(e, "cEcmMode")->setCurrentIndex(3);
            // setCurrentIndex alone does not emit activated(), the signal of a user's choice, so
            // the test emits it. The swap from the ECM field to the CA ID list is checked right
            // after.
            emit child<QComboBox>(e, "cEcmMode")->activated(3);
            QVERIFY(child<QComboBox>(e, "cCaId")->isVisible() && child<QLineEdit>(e, "EEcm")->isHidden());
            QCOMPARE(child<QLabel>(e, "Label1")->text(), QStringLiteral("CA ID"));
            child<QComboBox>(e, "cCaId")->setCurrentIndex(4);
            emit child<QComboBox>(e, "cCaId")->activated(4);
            // The chosen text is cut down when this timer fires and not during the selection
            // itself, so the test waits for it to stop.
            QTRY_VERIFY(!child<QTimer>(e, "Timer1")->isActive());
            QCOMPARE(child<QComboBox>(e, "cCaId")->currentText(), QStringLiteral("0B00"));
            // The shortened text is no longer one of the list's entries, so no index is selected.
            // Code that needs the value has to read the text.
            QCOMPARE(child<QComboBox>(e, "cCaId")->currentIndex(), -1);
            child<QPushButton>(e, "bOk")->click();
        });
        // Opens the editor by a double-click on the info panel, a different way from the tests
        // that use the list or the menu.
        flatPanel2DblClickOnSlot(0);
        const Channel* ch = doc().channelAt(0);
        QCOMPARE(int(ch->ecmMode()), 3);
        // The text is read as hexadecimal, so "0B00" becomes 0x0B00, or 2816.
        QCOMPARE(int(ch->ecmField()), 0x0B00);
        QCOMPARE(text("ChEcm"), QStringLiteral("CA ID: 0B00"));
    }

    // ---- transponder editor ------------------------------------------------------

    void transponderEditorMarksWrongFieldsAndEdits()
    {
        // Enters two wrong values, then corrects them. OK must refuse as long as a field is wrong,
        // mark every wrong one and leave the window open.
        open();
        act("bTpList")->trigger();
        selectIn(lv2(), {1});
        dialogs_->pushWindow([](QDialog& d) {
            auto& t = static_cast<TransponderWindow&>(d);
            QCOMPARE(t.windowTitle(), QStringLiteral("Transponder 2"));
            QCOMPARE(child<QLineEdit>(t, "eFreq")->text(), QStringLiteral("10920,00"));
            QCOMPARE(child<QComboBox>(t, "cSat")->currentText(), QStringLiteral("Astra"));
            // 1170 is a number but is refused as a frequency, while 11750 below is accepted. "x1"
            // in the TID is no number at all, so the two fields fail for different reasons.
            child<QLineEdit>(t, "eFreq")->setText(QStringLiteral("1170"));
            child<QLineEdit>(t, "eTid")->setText(QStringLiteral("x1"));
            child<QPushButton>(t, "bOk")->click();
            QVERIFY(t.isVisible());
            QVERIFY(TransponderWindow::markedWrong(child<QLineEdit>(t, "eFreq")));
            QVERIFY(TransponderWindow::markedWrong(child<QLineEdit>(t, "eTid")));
            // A valid field must stay unmarked even though OK was refused.
            QVERIFY(!TransponderWindow::markedWrong(child<QLineEdit>(t, "eNid")));
            child<QLineEdit>(t, "eFreq")->setText(QStringLiteral("11750"));
            child<QLineEdit>(t, "eTid")->setText(QStringLiteral("77"));
            QTest::keyClick(child<QLineEdit>(t, "eFreq"), Qt::Key_Return); // validates and completes
            QCOMPARE(child<QLineEdit>(t, "eFreq")->text(), QStringLiteral("11750,00"));
            QVERIFY(!TransponderWindow::markedWrong(child<QLineEdit>(t, "eFreq")));
            child<QPushButton>(t, "bOk")->click();
            QVERIFY(!t.isVisible());
        });
        doubleClick(lv2(), 1);
        QCOMPARE(QString::fromStdString(doc().transponderAt(1).freqText()), QStringLiteral("11750,00"));
        QCOMPARE(int(doc().transponderAt(1).tid()), 77);
        QCOMPARE(lv2()->model()->index(1, 1).data().toString(), QStringLiteral("11750,00"));
        QCOMPARE(text("TpFreq"), QStringLiteral("11750,00"));
        QVERIFY(undoEnabled());
        // One undo brings back the whole edit, frequency and TID together.
        act("bUndo")->trigger();
        QCOMPARE(QString::fromStdString(doc().transponderAt(1).freqText()), QStringLiteral("10920,00"));
        // The editor closes without a result through its close box.
        dialogs_->pushWindow([](QDialog& d) { d.close(); });
        doubleClick(lv2(), 1);
        // The only step was undone above, so a step here could come only from the editor that was
        // closed without a result.
        QVERIFY(!undoEnabled());
    }

    // The editors see Enter and Esc before their controls: Enter on a field
    // moves on to the next field, Enter on a button presses it.
    void editorsTakeEnterBeforeTheirControls_data()
    {
        // Qt Test runs the test once per row, with init and cleanup around each. The column names
        // and types must match the QFETCH lines in the test.
        QTest::addColumn<bool>("transponder");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        QTest::newRow("channel editor") << false << QStringLiteral("EName") << QStringLiteral("ESid");
        QTest::newRow("transponder editor") << true << QStringLiteral("eFreq") << QStringLiteral("cPol");
    }

    void editorsTakeEnterBeforeTheirControls()
    {
        QFETCH(bool, transponder);
        QFETCH(QString, first);
        QFETCH(QString, next);
        open();
        // The key checks live in the callback. Without this flag, the test would pass without
        // checking them if the editor never opened.
        bool shown = false;
        dialogs_->pushWindow([&](QDialog& d) {
            shown = true;
            auto* field = d.findChild<QWidget*>(first);
            QVERIFY(field != nullptr);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QVERIFY(d.focusWidget() != nullptr);
            // Return on EName must land on ESid, and on eFreq it must land on cPol. The window
            // stays open, so the key did not act as OK.
            QCOMPARE(d.focusWidget()->objectName(), next);
            auto* cancel = d.findChild<QPushButton*>(QStringLiteral("bCancel"));
            // With a button as the target, the same key presses it, and here that closes the
            // editor without a change.
            QTest::keyClick(cancel, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        if (transponder) {
            act("bTpList")->trigger();
            doubleClick(lv2(), 1);
        } else {
            act("mEdit")->trigger();
        }
        QVERIFY(shown);
        QVERIFY(!doc().isModified());
        QVERIFY(!undoEnabled());
    }

    // Adds a transponder whose key is already in use, then deletes it with two others and takes
    // the deletion back.
    void insertAddsTransponderAndDeleteRemovesRows()
    {
        open();
        act("bTpList")->trigger();
        dialogs_->pushWindow([](QDialog& d) {
            auto& t = static_cast<TransponderWindow&>(d);
            QCOMPARE(t.windowTitle(), QStringLiteral("Transponder"));
            QCOMPARE(child<QLineEdit>(t, "eFreq")->text(), QStringLiteral("10700,00"));
            // TID 10 with NID 1 repeats the key that rows 0 and 3 already share, which is what the
            // duplicate check below relies on.
            child<QLineEdit>(t, "eTid")->setText(QStringLiteral("10"));
            child<QLineEdit>(t, "eNid")->setText(QStringLiteral("1"));
            child<QPushButton>(t, "bOk")->click();
        });
        act("bInsert")->trigger();
        QCOMPARE(doc().transponderCount(), 5);
        QCOMPARE(selectedRows(lv2()), std::vector<int>({4}));
        QVERIFY(doc().transponderAt(4).duplicate()); // same key as rows 1 and 4
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 5"));
        selectIn(lv2(), {0, 3, 4});
        act("bDelete")->trigger();
        // Five rows less the three selected leave two. A single undo brings all three back to
        // their places and selects them again.
        QCOMPARE(doc().transponderCount(), 2);
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 2"));
        act("bUndo")->trigger();
        QCOMPARE(doc().transponderCount(), 5);
        QCOMPARE(selectedRows(lv2()), std::vector<int>({0, 3, 4}));
    }

    // ---- structural commands on the slot list ----------------------------------------

    void deleteInsertClearOnTheFocusedList()
    {
        // Compares three commands on the slot list: Delete closes the gap, Insert pushes the
        // following slots down, and Clear empties slots without moving any.
        open();
        selectSlots({0, 2});
        act("bDelete")->trigger();
        // With slots 0 and 2 gone, TVN moves from 1 to 0 and NoSid from 4 to 2. The list keeps its
        // 999 slots, and the channel count falls from 6 to 4.
        QCOMPARE(slotName(0), QStringLiteral("1 - TVN"));
        QCOMPARE(slotName(2), QStringLiteral("3 - NoSid"));
        QCOMPARE(doc().slotCount(), 999);
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 4"));
        act("bUndo")->trigger();
        QCOMPARE(slotName(0), QStringLiteral("1 - Polsat"));
        QCOMPARE(slotName(2), QStringLiteral("3 - RMF FM"));
        QCOMPARE(selectedRows(lv1()), std::vector<int>({0, 2}));

        selectSlots({1});
        act("mInsert")->trigger();
        // The new empty slot takes the selected position, so TVN goes from slot 1 to slot 2.
        QCOMPARE(slotName(1), QStringLiteral("2"));
        QCOMPARE(slotName(2), QStringLiteral("3 - TVN"));

        // After the insert, slots 0 and 3 hold channels and slot 4 is empty. Clearing the three
        // therefore takes the count from 6 to 4, and TVN stays in slot 2.
        selectSlots({0, 3, 4});
        act("mClear")->trigger();
        QCOMPARE(slotName(0), QStringLiteral("1"));
        QCOMPARE(slotName(2), QStringLiteral("3 - TVN"));
        QCOMPARE(slotName(3), QStringLiteral("4"));
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 4"));

        // Another control has the focus: Delete does nothing.
        form().findChild<QListWidget*>(QStringLiteral("TpChList"))->setFocus();
        selectIn(lv1(), {2});
        // selectIn has just given the focus to the slot list, so it must be moved to the panel
        // list again. Without this line, the command would delete slot 2.
        form().findChild<QListWidget*>(QStringLiteral("TpChList"))->setFocus();
        act("mDelete")->trigger();
        QCOMPARE(slotName(2), QStringLiteral("3 - TVN"));
    }

    void moveToAsksThePosition()
    {
        open();
        selectSlots({8, 11});
        // One past the last position, 999, so the answer must be refused and nothing may move.
        dialogs_->pushText(QStringLiteral("1000"));
        act("mMove")->trigger();
        // Two requests were logged: the question for the position is the last but one, and the
        // error message is the last.
        QCOMPARE(dialogs_->requests()[dialogs_->requests().size() - 2].text,
                 QStringLiteral("Enter position:"));
        QCOMPARE(dialogs_->requests()[dialogs_->requests().size() - 2].caption, QStringLiteral("Move to..."));
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong value!!!"));
        QCOMPARE(slotName(8), QStringLiteral("9 - Eurosport"));
        QVERIFY(!undoEnabled());

        // Positions are typed counting from 1, so "1" is slot 0. Slots 8 and 11 land side by side
        // in 0 and 1 in their old order, and Polsat moves from 0 to 2.
        dialogs_->pushText(QStringLiteral("1"));
        act("pMove")->trigger();
        QCOMPARE(slotName(0), QStringLiteral("1 - Eurosport"));
        QCOMPARE(slotName(1), QStringLiteral("2 - Lost"));
        QCOMPARE(slotName(2), QStringLiteral("3 - Polsat"));
        QCOMPARE(selectedRows(lv1()), std::vector<int>({0, 1}));
        QCOMPARE(text("ChName"), QStringLiteral("1 - Eurosport"));
        QVERIFY(undoEnabled());
    }

    // Puts a new channel on the transponder shown in the panel. The command first asks for the
    // position and then opens the editor, so the answers are queued in that order.
    void insertChannelOnTransponder()
    {
        open();
        selectSlots({8}); // Eurosport: the panel shows its transponder, row 3
        QCOMPARE(text("TpName"), QStringLiteral("Transponder 3"));
        dialogs_->pushText(QStringLiteral("5"));
        dialogs_->pushWindow([](QDialog& d) {
            auto& e = static_cast<ChannelWindow&>(d);
            QCOMPARE(e.windowTitle(), QStringLiteral("Channel 5"));
            // Index 2 is the panel's transponder 3. It is chosen in advance, where an ordinary
            // empty slot would start with the first transponder.
            QCOMPARE(child<QComboBox>(e, "ETp")->currentIndex(), 2);
            QVERIFY(!child<QComboBox>(e, "cEcmMode")->isEnabled());
            child<QLineEdit>(e, "EName")->setText(QStringLiteral("News"));
            child<QLineEdit>(e, "ESid")->setText(QStringLiteral("77"));
            child<QPushButton>(e, "bOk")->click();
        });
        act("pbIns")->trigger();
        // The panel button takes its menu item's caption: "Insert/Add".
        QCOMPARE(form().findChild<QPushButton*>(QStringLiteral("bChOnTp"))->text(),
                 QStringLiteral("Insert/Add"));
        // Position 5 is slot 4. NoSid, which was there, is pushed down to slot 5 and not
        // overwritten.
        QCOMPARE(slotName(4), QStringLiteral("5 - News"));
        QCOMPARE(slotName(5), QStringLiteral("6 - NoSid"));
        QCOMPARE(doc().channelAt(4)->key(), doc().transponderAt(2).key());
        QCOMPARE(int(doc().channelAt(4)->sid()), 77);
        // With SID 77 the channel gets the normal TV icon, unlike one whose SID is still 0.
        QCOMPARE(doc().slotIconAt(4), SlotIcon::Tv);
        // A refused position asks nothing more.
        dialogs_->pushText(QStringLiteral("0"));
        // The button repeats the command whose caption it took. No editor callback is queued, so
        // position 0 must end in the message alone.
        form().findChild<QPushButton*>(QStringLiteral("bChOnTp"))->click();
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong value!!!"));
    }

    // Lists the channels that share the transponder of the selected one, deletes one through that
    // list and selects the rest.
    void panelButtonShowsAndSelectsChannelsOfTheTransponder()
    {
        open();
        selectSlots({0});
        act("pbShow")->trigger();
        auto* list = form().findChild<QListWidget*>(QStringLiteral("TpChList"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("2 - TVN"));
        // Delete with the panel list focused empties that channel's slot.
        list->setFocus();
        list->setCurrentRow(1);
        // The row was set by code, so the handler for a chosen entry is called directly. After it,
        // the info panel shows TVN.
        form().panelChannelChosen();
        QCOMPARE(text("ChName"), QStringLiteral("2 - TVN"));
        act("bDelete")->trigger();
        QCOMPARE(slotName(1), QStringLiteral("2"));
        // The panel list drops the emptied channel, so selecting by transponder finds just Polsat
        // in slot 0.
        QCOMPARE(list->count(), 1);
        act("pbSelect")->trigger();
        QCOMPARE(selectedRows(lv1()), std::vector<int>({0}));
        QCOMPARE(form().findChild<QPushButton*>(QStringLiteral("bChOnTp"))->text(),
                 QStringLiteral("Select channels"));
    }

    // ---- drag and drop ---------------------------------------------------------------------

    void droppedSlotsLandBeforeTheTarget()
    {
        // Sends hand-made drag events, which makes the result independent of a real mouse drag.
        open();
        selectSlots({0, 1});
        auto* data = new QMimeData;
        // The list's own token travels with the data and is what the list accepts;
        // dragNearTheEdgeScrollsAndForeignDataIsRefused shows the refusal of any other.
        data->setData(SlotListView::mimeType(), lv1()->dragToken());
        const QPoint at = lv1()->visualRect(lv1()->model()->index(9, 0)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
        // Item views handle drag events on their viewport, so both events go there. The enter
        // event comes first, as in a real drag.
        QCoreApplication::sendEvent(lv1()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(lv1()->viewport(), &drop);
        // The events do not take ownership of the data, so the test frees it once both have been
        // handled.
        delete data;
        // The target is slot 9 as counted before the move. Taking slots 0 and 1 out shifts it to
        // 7, so Polsat and TVN land in 7 and 8, and Eurosport moves from 8 to 6.
        QCOMPARE(slotName(7), QStringLiteral("8 - Polsat"));
        QCOMPARE(slotName(8), QStringLiteral("9 - TVN"));
        QCOMPARE(slotName(6), QStringLiteral("7 - Eurosport"));
        QCOMPARE(selectedRows(lv1()), std::vector<int>({7, 8}));
        QCOMPARE(lv1()->currentIndex().row(), 7);
        act("bUndo")->trigger();
        QCOMPARE(slotName(0), QStringLiteral("1 - Polsat"));
        QCOMPARE(slotName(8), QStringLiteral("9 - Eurosport"));
        QVERIFY(!undoEnabled());
    }

    void dragNearTheEdgeScrollsAndForeignDataIsRefused()
    {
        open();
        selectSlots({0});
        QScrollBar* bar = lv1()->horizontalScrollBar();
        // The scroll check would mean nothing if the whole list fitted into the view, so this
        // makes sure there is room to scroll.
        QVERIFY(bar->maximum() > 0);
        QMimeData data;
        data.setData(SlotListView::mimeType(), lv1()->dragToken());
        // Five pixels from the right edge. The list scrolls sideways, so it is the distance to
        // this edge that counts.
        const QPoint edge(lv1()->viewport()->width() - 5, 10);
        QDragEnterEvent enter(edge, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(lv1()->viewport(), &enter);
        QDragMoveEvent move(edge, Qt::MoveAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(lv1()->viewport(), &move);
        QVERIFY(move.isAccepted());
        // One move event scrolls by exactly one step.
        QCOMPARE(bar->value(), SlotListView::kScrollStep);

        QMimeData foreign;
        // The format is the right one and only the token differs, so the refusal must come from
        // comparing the token.
        foreign.setData(SlotListView::mimeType(), QByteArray("elsewhere"));
        QDropEvent drop(QPoint(5, 5), Qt::MoveAction, &foreign, Qt::LeftButton, {});
        QCoreApplication::sendEvent(lv1()->viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        QVERIFY(!undoEnabled());
        QVERIFY(SlotListView::dragCursor(1).size() != SlotListView::dragCursor(3).size());
    }

    // ---- select and set ------------------------------------------------------------------------

    void selectCommandsReadTheirParameters()
    {
        // Several actions share one kind of selection and differ in the Tag or Hint they carry.
        // The tests therefore go through the actions, so that a wrong parameter shows up as wrong
        // rows.
        open();
        act("Allradio1")->trigger();
        QCOMPARE(selectedRows(lv1()), std::vector<int>({2}));
        QCOMPARE(text("ChName"), QStringLiteral("3 - RMF FM"));
        act("Astra")->trigger(); // Tag 32: channels on row 2's transponder
        QCOMPARE(selectedRows(lv1()), std::vector<int>({2, 4}));
        act("mOther")->trigger();
        QCOMPARE(selectedRows(lv1()), std::vector<int>({8}));
        act("mPinOff")->trigger(); // Hint "off"
        QCOMPARE(selectedRows(lv1()).size(), std::size_t(6));
        act("mWithoutTp")->trigger();
        // Slot 11 holds a channel whose transponder is not in the list.
        QCOMPARE(selectedRows(lv1()), std::vector<int>({11}));
        act("All1")->trigger();
        // Selecting all takes in the empty slots too, hence 999 and not the 6 channels.
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 999"));
        // Selecting changes no data and so must leave nothing to undo.
        QVERIFY(!undoEnabled());

        act("bTpList")->trigger();
        act("mTpHotBird")->trigger();
        QCOMPARE(selectedRows(lv2()), std::vector<int>({0, 3}));
        // Rows 0 and 3 of the four were selected, so inverting leaves 1 and 2.
        act("mInvertTp")->trigger();
        QCOMPARE(selectedRows(lv2()), std::vector<int>({1, 2}));
        // Channel selections do nothing in the transponder view.
        act("AllTV1")->trigger();
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 2"));
    }

    // Each set command changes the whole selection but counts as one undo step, however many
    // channels it touches.
    void setCommandsChangeTheSelectedChannelsInOneStep()
    {
        open();
        act("AllTV1")->trigger();
        act("ON1")->trigger();
        // These are the sample's TV channels. Slot 2 holds a radio channel and must stay unlocked.
        for (const int slot : {0, 1, 4, 8, 11}) {
            QVERIFY(doc().channelAt(slot)->locked());
        }
        QVERIFY(!doc().channelAt(2)->locked());
        QCOMPARE(form().findChild<QCheckBox*>(QStringLiteral("ChLock"))->text(), QStringLiteral("ON"));
        act("Viaccess1")->trigger(); // Hint "2"
        QCOMPARE(int(doc().channelAt(0)->ecmField()), 0x0500);
        QCOMPARE(text("ChEcm"), QStringLiteral("CA ID: 0500"));
        act("pDiseqcD")->trigger(); // Tag 3
        QCOMPARE(int(doc().channelAt(1)->diseqc()), 3);
        // Three commands were run (lock, CA ID and DiSEqC), so three undos must restore the start
        // and leave the history empty.
        act("bUndo")->trigger();
        act("bUndo")->trigger();
        act("bUndo")->trigger();
        QVERIFY(!doc().channelAt(0)->locked());
        QCOMPARE(int(doc().channelAt(1)->diseqc()), 0);
        QVERIFY(!undoEnabled());

        // Nothing selected: nothing happens and no step is opened.
        lv1()->clearSelection();
        QVERIFY(selectedSlots().empty());
        act("ON3")->trigger();
        QVERIFY(!undoEnabled());

        // Swap A with D: every channel, no undo step.
        form().findChild<QAction*>(QStringLiteral("mSwapAD"))->trigger();
        // Channel 0 was on A, stored as 0, and is now on D, stored as 3. Nothing was selected, so
        // this command does not depend on the selection.
        QCOMPARE(int(doc().channelAt(0)->diseqc()), 3);
        QVERIFY(!undoEnabled());
    }

    // ---- find ---------------------------------------------------------------------------------------

    void findSelectsTheFirstMatchAndNextReportsNotFound()
    {
        // Searches for "euro", which has to match Eurosport regardless of case, then goes on in
        // both directions from there.
        open();
        // Find next needs an earlier search, so it stays disabled until the first one has run.
        QVERIFY(!act("bFindnext")->isEnabled());
        dialogs_->pushWindow([](QDialog& d) {
            auto& f = static_cast<FindWindow&>(d);
            QCOMPARE(child<QPushButton>(f, "bFind")->text(), QStringLiteral("Find"));
            child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("euro"));
            QTest::keyClick(child<QLineEdit>(f, "Edit1"), Qt::Key_Return); // Enter finds
        });
        act("bFind")->trigger();
        QVERIFY(act("bFindnext")->isEnabled() && act("bFindPrev")->isEnabled());
        QCOMPARE(selectedRows(lv1()), std::vector<int>({8}));
        QCOMPARE(lv1()->currentIndex().row(), 8);
        QCOMPARE(text("ChName"), QStringLiteral("9 - Eurosport"));

        // Slot 8 is the only match, and the search goes on after it without wrapping round. It
        // ends in the message and an empty selection.
        act("mFindnext")->trigger();
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Search text not found!!!"));
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Info"));
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Information);
        QVERIFY(selectedRows(lv1()).empty());

        selectSlots({11});
        act("bFindPrev")->trigger(); // upwards from the focused slot
        QCOMPARE(selectedRows(lv1()), std::vector<int>({8}));

        // The window keeps its fields; Cancel searches nothing.
        dialogs_->pushWindow([](QDialog& d) {
            auto& f = static_cast<FindWindow&>(d);
            QCOMPARE(child<QLineEdit>(f, "Edit1")->text(), QStringLiteral("euro"));
            child<QRadioButton>(f, "rBottom")->setChecked(true);
            child<QPushButton>(f, "bCancel")->click();
        });
        act("mFind")->trigger();
        // Cancel must leave the selection alone, and a changed option in the cancelled window must
        // start no search.
        QCOMPARE(selectedRows(lv1()), std::vector<int>({8}));
    }

    // ---- undo ------------------------------------------------------------------------------------------

    void undoFollowsTheListOfTheView()
    {
        // Each list has its own history, and the undo commands follow the list that is in view.
        // Deleting in one view must therefore not be undoable from the other.
        open();
        selectSlots({0});
        act("bDelete")->trigger();
        QVERIFY(undoEnabled());
        act("bTpList")->trigger();
        QVERIFY(!undoEnabled()); // no transponder step
        selectIn(lv2(), {0});
        act("bDelete")->trigger();
        QVERIFY(undoEnabled());
        form().sortTransponders(1); // sorting clears the transponder history
        QVERIFY(!undoEnabled());
        act("bChList")->trigger();
        // The slot step made at the beginning has survived both the change of view and the
        // clearing of the transponder history.
        QVERIFY(undoEnabled());
        // Ctrl+Z is sent to the list, so the shortcut is tested along with the command.
        QTest::keyClick(lv1(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(slotName(0), QStringLiteral("1 - Polsat"));
        QVERIFY(!undoEnabled());
    }

    // ---- command states --------------------------------------------------------------------------------

    void editingCommandsAreReachableInTheirView()
    {
        // Checks which commands are enabled in each view, including the copies of one command in
        // the menu, the toolbar and the pop-up menu.
        open();
        for (const char* name :
             {"mCopy",    "bCopy",    "pCopy",      "mCut",         "bCut",      "pCut",    "mPaste",
              "bPaste",   "pPaste",   "mEdit",      "pEdit",        "mInsert",   "bInsert", "pInsert",
              "mDelete",  "bDelete",  "pDelete",    "mClear",       "pClear",    "mMove",   "pMove",
              "mFind",    "bFind",    "pFind",      "mFindnext",    "All1",      "mdC",     "HotBird",
              "mPinOn",   "mEcmCaid", "mWithoutTp", "mDuplicated2", "mInvertCh", "ON3",     "Seca1",
              "pDiseqcB", "mSwapDA",  "pbShow",     "pbSelect",     "pbIns",     "pbEdit"}) {
            // The name is passed as the message, since one check serves the whole list.
            QVERIFY2(act(name)->isEnabled(), name);
        }
        QVERIFY(!act("bFindnext")->isEnabled() && !act("bFindPrev")->isEnabled());
        QVERIFY(!undoEnabled());

        act("bTpList")->trigger();
        // These commands work on channels only, so the transponder view disables them.
        for (const char* name : {"mClear", "mMove", "pMove", "mEdit"}) {
            QVERIFY2(!act(name)->isEnabled(), name);
        }
        for (const char* name : {"mAllTp", "mWithoutCh", "mTpAstra", "mInvertTp", "mInsert", "mDelete"}) {
            QVERIFY2(act(name)->isEnabled(), name);
        }
        // The panel channel list with the focus edits channels.
        auto* list = form().findChild<QListWidget*>(QStringLiteral("TpChList"));
        list->setFocus();
        // The enter and leave handlers are called directly after setFocus, so the state does not
        // depend on focus events being delivered in an offscreen run.
        form().panelChannelListEntered();
        QVERIFY(act("mEdit")->isEnabled());
        QCOMPARE(form().editor().focus(), FocusControl::PanelChannelList);
        lv2()->setFocus();
        form().panelChannelListLeft();
        QVERIFY(!act("mEdit")->isEnabled());
    }

    // ---- clipboard between two windows ---------------------------------------------------------------

    void clipboardCarriesChannelsAndTranspondersBetweenWindows()
    {
        // Copies between two sets of windows in one process, which share nothing but the system
        // clipboard.
        open();
        // Declared before the windows that use it, so it is destroyed after them. Having its own
        // dialogs also keeps its questions apart from those of the first program.
        ScriptedDialogs otherDialogs;
        EditorWindows other(otherDialogs);
        MainWindow& second = *other.mainWindow;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));

        selectSlots({0, 3, 8});
        act("bCopy")->trigger();
        const QString block = QGuiApplication::clipboard()->text();
        // The block starts with a format line and the number of slots. The count is 3 although
        // slot 3 is empty, because empty slots are copied as well.
        QVERIFY(block.startsWith(QStringLiteral("TRQEdit_ch\r\n3\r\n")));

        auto* lv1b = second.findChild<SlotListView*>(QStringLiteral("LV1"));
        selectIn(lv1b, {1});
        second.action(QStringLiteral("bPaste"))->trigger();
        const Document& d2 = second.document();
        // Pasting starts at the selected slot 1 and fills 1 to 3. The empty slot arrives as an
        // empty slot 2, so three slots were pasted but only two channels were added.
        QCOMPARE(QString::fromStdString(d2.slotCaption(1)), QStringLiteral("2 - Polsat"));
        QCOMPARE(QString::fromStdString(d2.slotCaption(2)), QStringLiteral("3"));
        QCOMPARE(QString::fromStdString(d2.slotCaption(3)), QStringLiteral("4 - Eurosport"));
        QCOMPARE(d2.channelCount(), 2);
        // The current row ends on the last pasted slot.
        QCOMPARE(lv1b->currentIndex().row(), 3);

        act("bTpList")->trigger();
        selectIn(lv2(), {1, 2});
        act("mCut")->trigger();
        // Cut takes rows 1 and 2 out of the four. They must arrive in the second window in the
        // same order, with 10920,00 first.
        QCOMPARE(doc().transponderCount(), 2);
        second.action(QStringLiteral("bTpList"))->trigger();
        second.action(QStringLiteral("pPaste"))->trigger();
        QCOMPARE(d2.transponderCount(), 2);
        QCOMPARE(QString::fromStdString(d2.transponderAt(0).freqText()), QStringLiteral("10920,00"));

        // Foreign text changes nothing but the selection.
        QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
        auto* lv2b = second.findChild<QTableView*>(QStringLiteral("LV2"));
        selectIn(lv2b, {0});
        second.action(QStringLiteral("bPaste"))->trigger();
        QCOMPARE(d2.transponderCount(), 2);
        QVERIFY(lv2b->selectionModel()->selectedRows().isEmpty());
        // The pastes left the second document modified. The mark is cleared before its windows are
        // destroyed at the end of the test.
        second.document().clearModified();
        QCOMPARE(otherDialogs.unexpectedCount(), 0);
    }

private:
    // The panel shows the channel of the current slot, so the slot is selected first. Queue the
    // editor's callback before calling this, because the double-click opens the editor.
    void flatPanel2DblClickOnSlot(int slot)
    {
        selectSlots({slot});
        form().channelPanelDoubleClicked();
    }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
