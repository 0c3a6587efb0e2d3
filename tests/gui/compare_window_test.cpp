// SPDX-License-Identifier: GPL-3.0-or-later
// File > Compare with file... and the differences window (offscreen): the
// list grouped by kind, a double click or Enter that shows the channel or
// transponder in the main window, a refused file, the Polish texts.
#include "config/language.h"
#include "document/document.h"
#include "gui/compare/compare_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"
#include "gui/main/slot_list_view.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;
using Kind = ScriptedDialogs::Kind;

namespace {

const std::vector<SampleTransponder> kTransponders = {
    {0x01070000, 1, 1, 318, 'H'}, {0x01100000, 1, 2, 318, 'H'}, {0x01200000, 2, 1, 32, 'V'}};

// A: ARD 1, ZDF 2, RTL 3, Radio 5.
QByteArray imageA()
{
    return buildSampleImage({{1, "ARD", 100, false, 1, 1},
                             {2, "ZDF", 101, false, 1, 1},
                             {3, "RTL", 200, false, 1, 2},
                             {5, "Radio", 300, true, 2, 1}},
                            kTransponders);
}

// B: ZDF renamed, RTL moved to 7, Radio gone, New in 9, the second
// transponder vertical.
QByteArray imageB()
{
    std::vector<SampleTransponder> tps = kTransponders;
    tps[1].pol = 'V';
    return buildSampleImage({{1, "ARD", 100, false, 1, 1},
                             {2, "ZDF HD", 101, false, 1, 1},
                             {7, "RTL", 200, false, 1, 2},
                             {9, "New", 5, false, 1, 2}},
                            tps);
}

} // namespace

class CompareWindowTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    SlotListView* lv1() { return form().findChild<SlotListView*>(QStringLiteral("LV1")); }
    QTableView* lv2() { return form().findChild<QTableView*>(QStringLiteral("LV2")); }
    CompareWindow* compare() { return form().findChild<CompareWindow*>(QStringLiteral("CompareForm")); }

    // Opens A and compares it with B through the menu item and its dialog.
    void openAndCompare()
    {
        writeFile(path("a.bin"), imageA());
        writeFile(path("b.bin"), imageB());
        dialogs_->pushText(path("a.bin"));
        act("bOpen")->trigger();
        QCOMPARE(form().document().channelCount(), 4);
        dialogs_->pushText(path("b.bin"));
        act("mCompare")->trigger();
        QVERIFY(compare() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(compare()));
    }

    // The group item whose text starts with `heading`.
    QTreeWidgetItem* group(const QString& heading)
    {
        QTreeWidget* list = child<QTreeWidget>(*compare(), "LVDiff");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(0).startsWith(heading)) {
                return list->topLevelItem(i);
            }
        }
        return nullptr;
    }

    void doubleClick(QTreeWidgetItem* item)
    {
        QTreeWidget* list = child<QTreeWidget>(*compare(), "LVDiff");
        const QRect rect = list->visualItemRect(item);
        QVERIFY(rect.isValid());
        // A real double click: press and release, then the second press.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void init() { startInNewHome(); }

    void cleanup()
    {
        if (windows_ != nullptr) {
            form().applyLanguage(config::LanguageTexts());
        }
        endProgram();
    }

    void theMenuItemAsksForAnImageAndListsTheDifferencesByKind()
    {
        QCOMPARE(act("mCompare")->text(), QStringLiteral("Compare with file..."));
        openAndCompare();
        const ScriptedDialogs::Request& request = dialogs_->requests().last();
        QCOMPARE(request.kind, Kind::OpenFile);
        QCOMPARE(request.file.title, QStringLiteral("Compare with file"));
        QCOMPARE(request.file.filter, QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));

        CompareWindow& w = *compare();
        QCOMPARE(w.windowTitle(), QStringLiteral("Differences"));
        QCOMPARE(child<QLabel>(w, "lFiles")->text(), QStringLiteral("A: a.bin\nB: b.bin"));
        QCOMPARE(child<QLabel>(w, "lSummary")->text(), QStringLiteral("Differences: 5"));
        QTreeWidget* list = child<QTreeWidget>(w, "LVDiff");
        QStringList heads;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            heads << list->topLevelItem(i)->text(0);
        }
        QCOMPARE(heads, (QStringList{"Channels only in A (1)", "Channels only in B (1)", "Moved channels (1)",
                                     "Changed channels (1)", "Changed transponders (1)"}));
        QTreeWidgetItem* onlyA = group(QStringLiteral("Channels only in A"))->child(0);
        QCOMPARE(onlyA->text(0), QStringLiteral("5"));
        QCOMPARE(onlyA->text(1), QStringLiteral("Radio"));
        QCOMPARE(onlyA->text(2), QStringLiteral("SID: 300, Transponder: 2-1, Frequency: 12000,00"));
        QCOMPARE(group(QStringLiteral("Channels only in B"))->child(0)->text(1), QStringLiteral("New"));
        QTreeWidgetItem* moved = group(QStringLiteral("Moved channels"))->child(0);
        QCOMPARE(moved->text(0), QStringLiteral("3 \u2192 7"));
        QCOMPARE(moved->text(1), QStringLiteral("RTL"));
        QTreeWidgetItem* renamed = group(QStringLiteral("Changed channels"))->child(0);
        QCOMPARE(renamed->text(0), QStringLiteral("2"));
        QCOMPARE(renamed->text(2), QStringLiteral("Name: ZDF \u2192 ZDF HD"));
        QTreeWidgetItem* tp = group(QStringLiteral("Changed transponders"))->child(0);
        QCOMPARE(tp->text(0), QStringLiteral("2"));
        QCOMPARE(tp->text(1), QStringLiteral("11000,00 H"));
        QCOMPARE(tp->text(2), QStringLiteral("Polarisation: H \u2192 V"));
        // The first difference is the current row, and the list has the focus.
        QCOMPARE(list->currentItem(), onlyA);
    }

    void aDoubleClickShowsTheChannelOrTransponderInTheMainWindow()
    {
        openAndCompare();
        // Slot 1 is focused after the open; the moved channel is in slot 3 of A.
        QCOMPARE(lv1()->currentIndex().row(), 0);
        doubleClick(group(QStringLiteral("Moved channels"))->child(0));
        QCOMPARE(lv1()->currentIndex().row(), 2);
        QCOMPARE(lv1()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(lv1()->selectionModel()->selectedRows().first().row(), 2);
        QCOMPARE(form().editor().slotSelection().focused(), 2);

        // A transponder row switches the main window to the transponder list.
        doubleClick(group(QStringLiteral("Changed transponders"))->child(0));
        auto* stack = static_cast<QStackedWidget*>(form().centralWidget());
        QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(lv2()));
        QCOMPARE(lv2()->currentIndex().row(), 1);
        QCOMPARE(form().editor().rowSelection().focused(), 1);

        // A channel only in B: A's slot of the same number, back in the channel list.
        doubleClick(group(QStringLiteral("Channels only in B"))->child(0));
        QCOMPARE(stack->currentWidget(), static_cast<QWidget*>(lv1()));
        QCOMPARE(lv1()->currentIndex().row(), 8);

        // Enter on the current row does the same.
        QTreeWidget* list = child<QTreeWidget>(*compare(), "LVDiff");
        list->setFocus();
        list->setCurrentItem(group(QStringLiteral("Changed channels"))->child(0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(lv1()->currentIndex().row(), 1);
        // A double click on a group head only folds it.
        QTreeWidgetItem* head = group(QStringLiteral("Changed channels"));
        doubleClick(head);
        QVERIFY(!head->isExpanded());
        QCOMPARE(lv1()->currentIndex().row(), 1);
    }

    void theListFollowsEditsOfTheOpenDocument()
    {
        openAndCompare();
        // Show ZDF in the main window, rename it there as in B, and come back:
        // the window compares again when it becomes active.
        doubleClick(group(QStringLiteral("Changed channels"))->child(0));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form()));
        form().document().channelAt(1)->setName("ZDF HD");
        compare()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(compare()));
        QVERIFY(group(QStringLiteral("Changed channels")) == nullptr);
        QCOMPARE(child<QLabel>(*compare(), "lSummary")->text(), QStringLiteral("Differences: 4"));
        // The row that was current is current again.
        QVERIFY(child<QTreeWidget>(*compare(), "LVDiff")->currentItem() != nullptr);
    }

    void equalSettingsSaySo()
    {
        writeFile(path("a.bin"), imageA());
        dialogs_->pushText(path("a.bin"));
        act("bOpen")->trigger();
        dialogs_->pushText(path("a.bin"));
        act("mCompare")->trigger();
        QCOMPARE(child<QLabel>(*compare(), "lSummary")->text(), QStringLiteral("The settings are equal."));
        QCOMPARE(child<QTreeWidget>(*compare(), "LVDiff")->topLevelItemCount(), 0);
    }

    void aWrongFileIsRefusedWithItsMessage()
    {
        writeFile(path("short.bin"), QByteArray(100, '\x11'));
        dialogs_->pushText(path("short.bin"));
        act("mCompare")->trigger();
        const ScriptedDialogs::Request& box = dialogs_->requests().last();
        QCOMPARE(box.kind, Kind::Message);
        QCOMPARE(box.text, QStringLiteral("Wrong file!!!"));
        QCOMPARE(box.icon, DialogIcon::Error);
        QVERIFY(!compare()->isVisible());
        // A cancelled dialog does nothing.
        dialogs_->pushText(std::nullopt);
        act("mCompare")->trigger();
        QVERIFY(!compare()->isVisible());
    }

    // What the Read/Write window does with the EEPROM it read: bytes in memory.
    void anImageInMemoryIsComparedLikeAFile()
    {
        writeFile(path("a.bin"), imageA());
        dialogs_->pushText(path("a.bin"));
        act("bOpen")->trigger();
        const QByteArray b = imageB();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(b.constData());
        QVERIFY(
            form().compareWithImage({bytes, static_cast<std::size_t>(b.size())}, QStringLiteral("receiver")));
        QVERIFY(compare()->isVisible());
        QCOMPARE(child<QLabel>(*compare(), "lFiles")->text(), QStringLiteral("A: a.bin\nB: receiver"));
        QCOMPARE(compare()->comparison().differenceCount(), std::size_t{5});

        // Bytes without the signature are refused with the load's message.
        compare()->close();
        QByteArray unsignedImage = b;
        unsignedImage[268] = 'X';
        const auto* raw = reinterpret_cast<const std::uint8_t*>(unsignedImage.constData());
        QVERIFY(!form().compareWithImage({raw, static_cast<std::size_t>(unsignedImage.size())},
                                         QStringLiteral("receiver")));
        QCOMPARE(dialogs_->requests().last().kind, Kind::Message);
        QVERIFY(!compare()->isVisible());
    }

    void polishTextsFollowTheLanguage()
    {
        openAndCompare();
        const auto folder = std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages";
        form().applyLanguage(config::loadLanguage(folder, "Polski"));
        QCOMPARE(act("mCompare")->text(), QString::fromUtf8("Porównaj z plikiem..."));
        QCOMPARE(compare()->windowTitle(), QString::fromUtf8("Różnice"));
        QCOMPARE(child<QLabel>(*compare(), "lSummary")->text(), QString::fromUtf8("Różnice: 5"));
        QVERIFY(group(QString::fromUtf8("Zmienione kanały (1)")) != nullptr);
        QCOMPARE(child<QTreeWidget>(*compare(), "LVDiff")->headerItem()->text(1), QStringLiteral("Nazwa"));
    }
};

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
