// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it (offscreen): clicks and keys on the
// lists' viewports, then what the lists show — their rows, their selection,
// the focused item inside the visible area — and the window's layout,
// placement, status bar, captions and keyboard access.
#include "config/profile.h"
#include "config/window_state.h"
#include "document/document.h"
#include "gui/editors/editor_windows.h"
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
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;

class MainViewTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    SlotListView* lv1() { return form().findChild<SlotListView*>(QStringLiteral("LV1")); }
    QTableView* lv2() { return form().findChild<QTableView*>(QStringLiteral("LV2")); }

    void open(const QByteArray& image)
    {
        const QString file = home_->filePath(QStringLiteral("a.bin"));
        writeFile(file, image);
        dialogs_->pushText(file);
        if (doc().isModified()) {
            dialogs_->push(DialogAnswer::No); // Save changes?
        }
        act("bOpen")->trigger();
        QVERIFY(doc().channelCount() > 0);
        waitForLayout();
    }

    // Every slot of the list has its place.
    void waitForLayout() { QTRY_VERIFY(lv1()->visualRect(slot(998)).isValid()); }

    QModelIndex slot(int row) { return lv1()->model()->index(row, 0); }
    QPoint slotCentre(int row) { return lv1()->visualRect(slot(row)).center(); }
    QPoint rowCentre(int row) { return lv2()->visualRect(lv2()->model()->index(row, 1)).center(); }

    void clickSlot(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(lv1()->viewport(), Qt::LeftButton, modifiers, slotCentre(row));
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(lv2()->viewport(), Qt::LeftButton, modifiers, rowCentre(row));
    }

    static std::vector<int> range(int first, int last)
    {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) {
            r.push_back(i);
        }
        return r;
    }

    // The focused item lies wholly inside the list's visible area.
    static bool focusInView(QAbstractItemView* view)
    {
        const QRect item = view->visualRect(view->currentIndex());
        return item.isValid() && view->viewport()->rect().contains(item);
    }

    // The transponder list shows exactly the document's rows, the last one
    // reachable.
    void checkTransponderRows()
    {
        const int count = doc().transponderCount();
        QCOMPARE(lv2()->verticalHeader()->count(), count);
        QCOMPARE(lv2()->model()->rowCount(), count);
        if (count > 0) {
            lv2()->scrollToBottom();
            QCOMPARE(lv2()->indexAt(rowCentre(count - 1)).row(), count - 1);
            QCOMPARE(lv2()->indexAt(rowCentre(count - 1)).data().toString(),
                     QString::fromStdString(doc().transponderAt(count - 1).freqText()));
        }
    }

private slots:
    void init() { startInNewHome(); }

    void cleanup() { endProgram(); }

    // ---- the transponder list follows every command that adds or removes rows

    void transponderListShowsTheRowsOfEveryCommand()
    {
        act("bTpList")->trigger();
        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<TransponderWindow&>(d), "bOk")->click(); });
        act("bInsert")->trigger();
        QCOMPARE(doc().transponderCount(), 1);
        checkTransponderRows();

        open(typicalImage());
        act("bTpList")->trigger();
        checkTransponderRows();
        // Copy the four rows and paste them twice: twelve rows.
        clickRow(0);
        clickRow(3, Qt::ShiftModifier);
        act("bCopy")->trigger();
        act("bPaste")->trigger();
        act("bPaste")->trigger();
        QCOMPARE(doc().transponderCount(), 12);
        checkTransponderRows();
        // Delete five of them: no blank rows stay at the end.
        lv2()->scrollToTop();
        clickRow(2);
        clickRow(6, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv2()), range(2, 6));
        act("bDelete")->trigger();
        QCOMPARE(doc().transponderCount(), 7);
        checkTransponderRows();
        act("bUndo")->trigger();
        QCOMPARE(doc().transponderCount(), 12);
        checkTransponderRows();
        dialogs_->push(DialogAnswer::No); // Save changes?
        act("bNew")->trigger();
        checkTransponderRows();
    }

    // ---- range selection in the slot list

    void shiftSelectsExactlyTheRange()
    {
        open(typicalImage());
        clickSlot(1);
        clickSlot(3, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv1()), range(1, 3));
        QCOMPARE(form().editor().slotSelection().selected(), range(1, 3));
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 3"));
        // Delete takes the picked slots only: the channel of slot 5 moves up to 2.
        act("bDelete")->trigger();
        QCOMPARE(doc().channelCount(), 4);
        QCOMPARE(QString::fromStdString(doc().slotCaption(1)), QStringLiteral("2 - NoSid"));
        act("bUndo")->trigger();

        clickSlot(9);
        QTest::keyClick(lv1(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(lv1(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv1()), range(9, 11));
        QCOMPARE(lv1()->currentIndex().row(), 11);

        // Across columns the range follows the slot order, as in a list.
        const int beside = lv1()->indexAt(slotCentre(2) + QPoint(lv1()->gridSize().width(), 0)).row();
        QVERIFY(beside > 10);
        clickSlot(2);
        clickSlot(beside, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv1()), range(2, beside));
        // And backwards, with Shift+Up from the anchor.
        clickSlot(30);
        QTest::keyClick(lv1(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(lv1(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv1()), range(28, 30));
    }

    // ---- every slot reachable at every size, the focus always in view

    void everySlotIsReachableAtEverySize()
    {
        open(spreadImage(300));
        const QSize sizes[] = {{725, 562}, {1100, 800}, {1600, 1000}, {400, 400}, {900, 620}};
        for (const QSize& size : sizes) {
            form().resize(size);
            waitForLayout();
            clickSlot(0);
            QTest::keyClick(lv1(), Qt::Key_End);
            QTRY_COMPARE(lv1()->currentIndex().row(), 998);
            QVERIFY2(focusInView(lv1()),
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
            QCOMPARE(lv1()->indexAt(slotCentre(998)).row(), 998);
            QTest::keyClick(lv1(), Qt::Key_Home);
            QCOMPARE(lv1()->currentIndex().row(), 0);
            QVERIFY(focusInView(lv1()));
        }
    }

    void keyboardFocusStaysInView()
    {
        open(spreadImage(300));
        form().resize(725, 562);
        clickSlot(0);
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(lv1(), Qt::Key_Right);
            QVERIFY2(focusInView(lv1()), qPrintable(QString::number(lv1()->currentIndex().row())));
        }
        QVERIFY(lv1()->currentIndex().row() > 100);
        QTest::keyClick(lv1(), Qt::Key_End);
        QCOMPARE(lv1()->currentIndex().row(), 998);
        QVERIFY(focusInView(lv1()));
        QTest::keyClick(lv1(), Qt::Key_PageUp);
        QVERIFY(focusInView(lv1()));
        QTest::keyClick(lv1(), Qt::Key_Home);
        QVERIFY(focusInView(lv1()));

        // The transponder list likewise.
        act("bTpList")->trigger();
        clickRow(0);
        QTest::keyClick(lv2(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lv2()->currentIndex().row(), doc().transponderCount() - 1);
        QVERIFY(focusInView(lv2()));
    }

    // ---- drag and drop with the mouse

    void pressingOnTheSelectionDragsIt()
    {
        open(spreadImage(40));
        clickSlot(0);
        clickSlot(1, Qt::ShiftModifier);
        QCOMPARE(selectedRows(lv1()), range(0, 1));
        // Press on a selected slot and move: a drag starts (the offscreen
        // platform ends it at once, without a drop), the selection stays.
        QTest::mousePress(lv1()->viewport(), Qt::LeftButton, {}, slotCentre(0));
        QTest::mouseMove(lv1()->viewport(), slotCentre(6));
        QTest::mouseMove(lv1()->viewport(), slotCentre(9));
        QTest::mouseRelease(lv1()->viewport(), Qt::LeftButton, {}, slotCentre(9));
        QCOMPARE(selectedRows(lv1()), range(0, 1));
        QCOMPARE(form().editor().slotSelection().selected(), range(0, 1));
        QVERIFY((lv1()->model()->flags(slot(0)) & Qt::ItemIsDragEnabled) != 0);
        QVERIFY((lv1()->model()->flags(slot(9)) & Qt::ItemIsDropEnabled) != 0);
        // A plain click on a selected slot still selects just that slot.
        clickSlot(1);
        QCOMPARE(selectedRows(lv1()), range(1, 1));
    }

    // ---- placement

    void placementRoundTripsAndStaysOnScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        windows_.reset();
        writeFile(iniPath(), "[MainForm]\r\nTop=40\r\nLeft=60\r\nWidth=500\r\nHeight=420\r\n");
        startProgram();
        QCOMPARE(form().frameGeometry().topLeft(), QPoint(60, 40));
        QCOMPARE(form().geometry().size(), QSize(500, 420));
        // Closed and started again three times, the window stays put.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(form().close());
            windows_.reset();
            const config::WindowPlacement stored =
                config::loadWindowPlacement(config::Profile::fromFile(iniPath().toStdString()));
            QCOMPARE(stored, (config::WindowPlacement{40, 60, 500, 420}));
            startProgram();
            QCOMPARE(form().frameGeometry().topLeft(), QPoint(60, 40));
        }

        // Stored off every screen and larger than the screen: the whole
        // window, frame included, comes onto the screen.
        const char* inis[] = {"[MainForm]\r\nTop=-300\r\nLeft=9000\r\nWidth=3000\r\nHeight=2500\r\n",
                              "[MainForm]\r\nTop=590\r\nLeft=700\r\nWidth=725\r\nHeight=562\r\n"};
        for (const char* ini : inis) {
            QVERIFY(form().close());
            windows_.reset();
            writeFile(iniPath(), ini);
            startProgram();
            QVERIFY2(screen.contains(form().frameGeometry()), ini);
            QVERIFY(form().width() >= 400 && form().height() >= 400);
        }
    }

    // ---- status bar

    void countPanelsShowTheirWholeText()
    {
        open(spreadImage(300, 150));
        // One channel more than an image holds: the warning look.
        clickSlot(0);
        act("bCopy")->trigger();
        act("bPaste")->trigger();
        QCOMPARE(doc().channelCount(), 301);
        QVERIFY(form().statusPanel(2)->isBold());
        QVERIFY(form().statusPanel(3)->isBold());
        act("Allradiotv1")->trigger();
        for (int i = 1; i < 4; ++i) {
            auto* label = form().findChild<QLabel*>(QStringLiteral("StatusPanel%1Text").arg(i));
            QVERIFY(label->isVisible());
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
            // And the panel itself lies inside the window.
            const QRect shown(label->mapTo(&form(), QPoint(0, 0)), label->size());
            QVERIFY(form().rect().contains(shown));
        }
    }

    // ---- docked panels

    void panelsLayOutWithinTheWindow()
    {
        open(typicalImage());
        auto* chDock = form().findChild<QDockWidget*>(QStringLiteral("ChWindow"));
        auto* tpDock = form().findChild<QDockWidget*>(QStringLiteral("TpWindow"));
        auto* tpList = form().findChild<QListWidget*>(QStringLiteral("TpChList"));
        const QSize sizes[] = {{400, 400}, {725, 562}, {500, 450}, {1000, 800}};
        for (const QSize& size : sizes) {
            form().resize(size);
            QTRY_COMPARE(form().size(), size);
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            const QRect status = form().statusBar()->geometry();
            QVERIFY2(chDock->geometry().bottom() < tpDock->geometry().top(), qPrintable(where));
            QVERIFY2(tpDock->geometry().bottom() < status.top(), qPrintable(where));
            // What each part shows (clipped by the panel's scroll area) stays
            // inside its own dock, above the status bar.
            auto shown = [this](QWidget* w) {
                const QRect r = w->visibleRegion().boundingRect();
                return r.isEmpty() ? QRect() : QRect(w->mapTo(&form(), r.topLeft()), r.size());
            };
            const QRect list = shown(tpList);
            QVERIFY2(list.isEmpty() || list.bottom() < status.top(), qPrintable(where));
            QVERIFY2(list.isEmpty() || tpDock->geometry().contains(list), qPrintable(where));
            for (const char* name : {"ChPin", "Diseqc"}) {
                const QRect r = shown(chDock->findChild<QWidget*>(QLatin1String(name)));
                QVERIFY2(r.isEmpty() || chDock->geometry().contains(r),
                         qPrintable(where + QLatin1Char(' ') + name));
                QVERIFY2(!r.intersects(tpDock->geometry()), qPrintable(where + QLatin1Char(' ') + name));
            }
            // From the default size up the channel panel shows all its rows,
            // and a high window shows the panel channel list.
            if (size.height() >= 562) {
                QVERIFY2(!shown(chDock->findChild<QWidget*>(QStringLiteral("ChTp"))).isEmpty(),
                         qPrintable(where));
            }
            if (size.height() >= 800) {
                QVERIFY2(list.height() >= 60, qPrintable(where));
            }
        }
    }

    // ---- captions

    void insertCaptionsAndTransponderEditorLabels()
    {
        for (const char* name : {"mInsert", "pInsert", "pbIns"}) {
            QCOMPARE(act(name)->text().remove(QLatin1Char('&')), QStringLiteral("Insert/Add"));
        }
        const std::pair<const char*, const char*> labels[] = {
            {"lFreq", "Frequency"}, {"lPol", "Polarisation"}, {"lSr", "SR"},        {"lFec", "FEC"},
            {"lTid", "TID"},        {"lNid", "NID"},          {"lSat", "Satellite"}};
        for (const auto& [name, text] : labels) {
            auto* label = windows_->transponderWindow->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label != nullptr, name);
            QCOMPARE(label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')),
                     QString::fromUtf8(text));
        }
        // The position box of Insert channel on the panel's transponder.
        open(typicalImage());
        dialogs_->pushText(std::nullopt);
        act("pbIns")->trigger();
        QCOMPARE(dialogs_->requests().last().kind, ScriptedDialogs::Kind::Input);
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Insert/Add"));
    }

    // ---- keyboard access

    void menusOpenWithAltAndThePopupWithShiftF10()
    {
        QMenuBar* bar = form().menuBar();
        QSet<QChar> keys;
        for (QAction* menu : bar->actions()) {
            if (!menu->isVisible() || menu->menu() == nullptr) {
                continue;
            }
            const QKeySequence mnemonic = QKeySequence::mnemonic(menu->text());
            QVERIFY2(!mnemonic.isEmpty(), qPrintable(menu->text()));
            const QChar key = menu->text().at(menu->text().indexOf(QLatin1Char('&')) + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(menu->text()));
            keys.insert(key);
        }
        // Alt+F opens the File menu.
        auto* file = form().findChild<QMenu*>(QStringLiteral("mFile"));
        const QString title = file->title();
        const QChar key = title.at(title.indexOf(QLatin1Char('&')) + 1).toUpper();
        QTest::keyClick(&form(), static_cast<Qt::Key>(key.unicode()), Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        file->hide();

        // Shift+F10 opens the list's popup menu near the focused item, in
        // both lists.
        open(typicalImage());
        auto* popup = form().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        clickSlot(4);
        QVERIFY(!popup->isVisible());
        QTest::keyClick(lv1(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(popup->isVisible());
        const QRect item(lv1()->viewport()->mapToGlobal(lv1()->visualRect(slot(4)).topLeft()),
                         lv1()->visualRect(slot(4)).size());
        QVERIFY(popup->geometry().top() >= item.top());
        popup->hide();
        act("bTpList")->trigger();
        clickRow(1);
        QTest::keyClick(lv2(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }
};

QTEST_MAIN(MainViewTest)
#include "main_view_test.moc"
