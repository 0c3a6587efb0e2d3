// SPDX-License-Identifier: GPL-3.0-or-later
// The export and import windows, driven from the main window's menu items
// (offscreen): text and exchange export with their dialogs and remembered
// boxes, import of an exchange file and of another image, the "Before
// channel" check and the with-numbers box.
#include "config/profile.h"
#include "document/document.h"
#include "gui/editors/editor_windows.h"
#include "gui/exchange/export_window.h"
#include "gui/exchange/import_window.h"
#include "gui/main/main_window.h"
#include "gui/main/slot_list_view.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;
using Kind = ScriptedDialogs::Kind;

// Each private slot is a test that Qt Test calls by itself. Answers for modal dialogs are queued
// in dialogs_ before the action is triggered, because trigger() comes back only when the dialogs
// are over. The queue must follow the order in which the program asks: an export shows its window
// first and then the save dialog, an import asks for the file first and then shows its window.
class ExchangeWindowsTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // Reads the file anew on each call, so a test sees what is on disk at that moment.
    QString iniText() { return QString::fromLatin1(readFile(path("trqedit.ini"))); }
    // Slots count from 1 and model rows from 0, so slot 3 is row 2. The text holds the number and
    // the name, as in "3 - Polsat".
    QString slotText(int slot)
    {
        auto* lv1 = form().findChild<SlotListView*>(QStringLiteral("LV1"));
        return lv1->model()->index(slot - 1, 0).data().toString();
    }

    // Loads the sample image through the main window's own action. A failed QVERIFY returns from
    // this helper only, and the calling test runs on.
    void open()
    {
        writeFile(path("a.bin"), typicalImage());
        dialogs_->pushText(path("a.bin"));
        act("bOpen")->trigger();
        QVERIFY(doc().channelCount() > 0);
    }

    // The export window's check box of a text column.
    static QCheckBox* columnBox(const ExportWindow& w, TextColumn column)
    {
        // A string_view need not end in a null character, so the name is built from pointer and
        // length.
        const std::string_view name = textColumnTable()[column].box;
        return child<QCheckBox>(w, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }

    // Sends a real mouse click, 6 pixels from the left edge, so that it lands on the indicator of
    // a check box or radio button even when the widget is stretched far beyond its text. A hidden
    // or disabled widget fails here, where a plain mouse event would just be lost.
    static void click(QWidget* w)
    {
        QVERIFY(w->isVisible() && w->isEnabled());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }

private slots:
    // Runs before every test slot, so that settings and files written by one test do not reach the
    // next.
    void init() { startInNewHome(); }

    // Qt Test calls this after a failed test too, so a test needs no clean-up of its own for the
    // program.
    void cleanup() { endProgram(); }

    // Looks at both windows without showing them, which works because they exist from the start of
    // the program and are used again for each export or import.
    void exportCaptionsAndStartState()
    {
        ExportWindow& w = *windows_->exportWindow;
        QCOMPARE(w.windowTitle(), QStringLiteral("Export"));
        QCOMPARE(child<QGroupBox>(w, "grCh")->title(), QStringLiteral("Channels"));
        QCOMPARE(child<QRadioButton>(w, "rSelTp")->text(), QStringLiteral("Selected only"));
        QCOMPARE(child<QGroupBox>(w, "grFmt")->title(), QStringLiteral("TXT Format"));
        QCOMPARE(columnBox(w, kColChTid)->text(), QStringLiteral("tp TID"));
        QCOMPARE(columnBox(w, kColTpNumber)->text(), QStringLiteral("Number"));
        QCOMPARE(columnBox(w, kColTpSat)->text(), QStringLiteral("Satellite"));
        QVERIFY(child<QRadioButton>(w, "rAll")->isChecked() && child<QRadioButton>(w, "rAllTp")->isChecked());
        // Compared with the function that supplies the defaults, so a changed set of default
        // columns needs no change here.
        QCOMPARE(w.columns(), defaultTextColumns());
        ImportWindow& i = *windows_->importWindow;
        QCOMPARE(child<QRadioButton>(i, "rDontCh")->text(), QStringLiteral("Don't duplicate (SID, tp)"));
        QCOMPARE(child<QRadioButton>(i, "rNone2")->text(), QStringLiteral("None"));
        QCOMPARE(child<QCheckBox>(i, "chNumbers")->text(),
                 QStringLiteral("Import channels with their numbers"));
        QVERIFY(child<QRadioButton>(i, "rAll")->isChecked() &&
                child<QRadioButton>(i, "rDontTp")->isChecked());
        // The insert position is a slot number counted from 1, so the start value puts an import
        // before the whole list.
        QCOMPARE(child<QLineEdit>(i, "InsNr")->text(), QStringLiteral("1"));
    }

    // Presses OK twice in one showing of the window. The first press takes the null answer from
    // the queue and the second takes the path, so the two pushText calls below belong to the two
    // presses in that order.
    void textExportWritesTheFileAndRemembersTheBoxes()
    {
        open();
        // A cancelled save dialog keeps the window open and writes nothing.
        dialogs_->pushWindow([this](QDialog& d) {
            // The cast is not checked at run time. It holds because the action triggered below
            // opens the export window as its first dialog.
            auto& w = static_cast<ExportWindow&>(d);
            QVERIFY(child<QGroupBox>(w, "grFmt")->isEnabled());
            // Leaves the transponders out, which is why the text must not contain their heading
            // later.
            click(child<QRadioButton>(w, "rNoneTp"));
            // A click flips the box, so the result depends on the start state: the type column
            // begins switched on and the SID column switched off.
            click(columnBox(w, kColChType)); // off
            click(columnBox(w, kColChSid));  // on
            click(child<QPushButton>(w, "bOk"));
            QVERIFY(w.isVisible());
            click(child<QPushButton>(w, "bOk"));
            QVERIFY(!w.isVisible());
        });
        // No value stands for a cancelled dialog.
        dialogs_->pushText(std::nullopt);
        dialogs_->pushText(path("list.txt"));
        act("mExpTxt")->trigger();
        const QList<ScriptedDialogs::Request>& r = dialogs_->requests();
        // The save dialog of the second OK is the last request, as a successful export shows no
        // message after it.
        QCOMPARE(r.at(r.size() - 1).kind, Kind::SaveFile);
        QCOMPARE(r.at(r.size() - 1).file.defaultSuffix, QStringLiteral("txt"));
        QCOMPARE(r.at(r.size() - 1).file.filter, QStringLiteral("Text file (*.txt)|*.txt"));
        const QByteArray text = readFile(path("list.txt"));
        // Pins the CRLF line ends, the padding of the name and the two spaces after the SID. The
        // SID column is there and the type column is not, as the clicks chose.
        QVERIFY(text.startsWith("[CHANNELS]\r\n1. Polsat    SID:  101  \r\n2. TVN"));
        QVERIFY(!text.contains("TRANSPONDERS"));
        const config::Profile ini = config::Profile::fromFile(path("trqedit.ini").toStdString());
        // The last argument is the value for a missing key. It is the opposite of the expected one
        // in all three checks, so a key that was not written makes the test fail.
        QCOMPARE(ini.readBool("ExportTXT", "chType", true), false);
        QCOMPARE(ini.readBool("ExportTXT", "chSid", false), true);
        // This box was not touched, and the transponders were not exported, yet its state is
        // stored as well.
        QCOMPARE(ini.readBool("ExportTXT", "tpNumber", false), true);
    }

    // The exchange file has a fixed layout, so the text format group is disabled and no column
    // choice is saved.
    void exchangeExportLeavesTheConfigurationAlone()
    {
        open();
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ExportWindow&>(d);
            QVERIFY(!child<QGroupBox>(w, "grFmt")->isEnabled());
            // Both choices are made by hand, so the expected size does not depend on what the
            // window starts with.
            click(child<QRadioButton>(w, "rAllTp"));
            click(child<QRadioButton>(w, "rAll"));
            click(child<QPushButton>(w, "bOk"));
        });
        dialogs_->pushText(path("all.trq"));
        act("mExpTrq")->trigger();
        QCOMPARE(dialogs_->requests().last().file.defaultSuffix, QStringLiteral("trq"));
        // 5 bytes for the file, 34 for each of the 6 channels and 17 for each of the 4
        // transponders: 5 + 204 + 68 = 277.
        QCOMPARE(readFile(path("all.trq")).size(), 5 + 6 * 34 + 4 * 17);
        // A search for the section name is enough, because the home is new and no text export has
        // run in this test.
        QVERIFY(!iniText().contains(QStringLiteral("ExportTXT")));
    }

    // Exports the whole list and imports it again into the same document, so every channel and
    // transponder in the file is already present.
    void importExchangeFileBeforeAChosenSlot()
    {
        open();
        // Without this the check of isModified() at the end would prove nothing about the import.
        doc().clearModified();
        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<ExportWindow&>(d), "bOk")->click(); });
        dialogs_->pushText(path("all.trq"));
        act("mExpTrq")->trigger();

        // The reverse of the export above: the file is asked for before the window opens, so the
        // path is queued first.
        dialogs_->pushText(path("all.trq"));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ImportWindow&>(d);
            // The counts are there when the window appears, so the file has been read before any
            // choice is made.
            QCOMPARE(child<QLabel>(w, "chCnt")->text(), QStringLiteral("6"));
            QCOMPARE(child<QLabel>(w, "tpCnt")->text(), QStringLiteral("4"));
            // Takes transponders that the document already has, so the 4 become 8. The start
            // choice, rDontTp, is the one against duplicates.
            click(child<QRadioButton>(w, "rAllTp"));
            child<QLineEdit>(w, "InsNr")->setFocus();
            // The typed text replaces the selected text. Without the selection it would be added
            // to the old number.
            child<QLineEdit>(w, "InsNr")->selectAll();
            QTest::keyClicks(child<QLineEdit>(w, "InsNr"), QStringLiteral("x3"));
            click(child<QPushButton>(w, "bOk")); // not a whole number: complaint, window stays
            QVERIFY(w.isVisible());
            child<QLineEdit>(w, "InsNr")->selectAll();
            QTest::keyClicks(child<QLineEdit>(w, "InsNr"), QStringLiteral("3"));
            click(child<QPushButton>(w, "bOk"));
        });
        act("mImpTrq")->trigger();
        const QList<ScriptedDialogs::Request>& r = dialogs_->requests();
        // The last three requests are the file dialog, the import window and the message box. The
        // box comes last because it appears while the window is open.
        QCOMPARE(r.at(r.size() - 3).file.filter, QStringLiteral("Binary file (*.trq)|*.trq"));
        QCOMPARE(r.at(r.size() - 3).file.title, QStringLiteral("Import from"));
        QCOMPARE(r.last().text, QStringLiteral("Wrong value!!!"));

        // Slots 1 and 2 stay where they are. The 6 imported channels fill slots 3 to 8, and the
        // channel that was in slot 3 moves to 3 + 6 = 9.
        QCOMPARE(slotText(2), QStringLiteral("2 - TVN"));
        QCOMPARE(slotText(3), QStringLiteral("3 - Polsat"));
        QCOMPARE(slotText(8), QStringLiteral("8 - Lost"));
        QCOMPARE(slotText(9), QStringLiteral("9 - RMF FM"));
        QCOMPARE(doc().channelCount(), 12);
        QCOMPARE(doc().transponderCount(), 8);
        QVERIFY(doc().isModified());
        QVERIFY(windows_->importWindow->lists().channels.empty()); // emptied on close
        QVERIFY(act("bUndo")->isEnabled());
        // A single undo takes back the whole import, the shifted slots included.
        act("bUndo")->trigger();
        QCOMPARE(slotText(3), QStringLiteral("3 - RMF FM"));
        QCOMPARE(doc().channelCount(), 6);
    }

    // After an import the first imported channel is focused and in view,
    // wherever the list was scrolled; a file of duplicates only brings
    // nothing and records nothing.
    void importShowsTheImportedChannelsAndAnEmptyImportRecordsNothing()
    {
        open();
        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<ExportWindow&>(d), "bOk")->click(); });
        dialogs_->pushText(path("all.trq"));
        act("mExpTrq")->trigger();
        // Gives the import a clean start, so that the undo further down takes back the import and
        // nothing else.
        doc().clearModified();

        auto* lv1 = form().findChild<SlotListView*>(QStringLiteral("LV1"));
        // Puts row 799 far out of view, so that only the import itself can bring it into view.
        lv1->scrollToTop();
        dialogs_->pushText(path("all.trq"));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ImportWindow&>(d);
            child<QLineEdit>(w, "InsNr")->setFocus();
            child<QLineEdit>(w, "InsNr")->selectAll();
            QTest::keyClicks(child<QLineEdit>(w, "InsNr"), QStringLiteral("800"));
            click(child<QPushButton>(w, "bOk"));
        });
        act("mImpTrq")->trigger();
        QCOMPARE(slotText(800), QStringLiteral("800 - Polsat"));
        // Rows count from 0, so slot 800 is row 799.
        QCOMPARE(lv1->currentIndex().row(), 799);
        // It is enough that part of the row can be seen.
        QVERIFY(lv1->viewport()->rect().intersects(lv1->visualRect(lv1->currentIndex())));

        // The same file again, without duplicates: nothing comes.
        const int channels = doc().channelCount();
        act("bUndo")->trigger(); // back to the list as it was opened
        doc().clearModified();
        // The undo list must be empty before the second import, or the same check after it could
        // not show that no step was added.
        QVERIFY(!act("bUndo")->isEnabled());
        dialogs_->pushText(path("all.trq"));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ImportWindow&>(d);
            // The window keeps its choices from one import to the next, so both are set again
            // here.
            click(child<QRadioButton>(w, "rDontCh"));
            click(child<QRadioButton>(w, "rDontTp"));
            click(child<QPushButton>(w, "bOk"));
        });
        act("mImpTrq")->trigger();
        // channels was counted with the first import still in place, so it is 12, and 12 - 6 is
        // the number of channels in the opened image.
        QCOMPARE(doc().channelCount(), channels - 6);
        QVERIFY(!doc().isModified());
        QVERIFY(!act("bUndo")->isEnabled());
    }

    // The text export's save dialog starts where the import dialogs do,
    // then in the folder of the last export.
    void exportDialogStartsInTheFolderOfTheLastExport()
    {
        open(); // the image's folder is the newest recent file's
        // The folder has to exist before the export can write a file into it.
        QVERIFY(QDir().mkpath(path("out")));
        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<ExportWindow&>(d), "bOk")->click(); });
        dialogs_->pushText(path("out/first.txt"));
        act("mExpTxt")->trigger();
        QCOMPARE(dialogs_->requests().last().kind, Kind::SaveFile);
        // Compared as QDir objects, so a different spelling of the same path, such as a slash at
        // the end, makes no difference. With no export made yet, the dialog starts in the folder
        // of the opened image.
        QCOMPARE(QDir(dialogs_->requests().last().file.directory), QDir(home_->path()));
        QVERIFY(QFile::exists(path("out/first.txt")));

        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<ExportWindow&>(d), "bOk")->click(); });
        dialogs_->pushText(std::nullopt); // cancelled: the folder stays
        act("mExpTxt")->trigger();
        QCOMPARE(QDir(dialogs_->requests().last().file.directory), QDir(path("out")));
        dialogs_->pushWindow(
            [](QDialog& d) { child<QPushButton>(static_cast<ExportWindow&>(d), "bOk")->click(); });
        // The exchange export starts in the folder that the text export used, so both kinds share
        // one remembered folder.
        dialogs_->pushText(path("out/second.trq"));
        act("mExpTrq")->trigger();
        QCOMPARE(QDir(dialogs_->requests().last().file.directory), QDir(path("out")));
    }

    // Enlarged, the windows keep their radio buttons together at the top of
    // their groups and the slot number field at the width of three digits.
    void enlargedWindowsKeepTheirControlsTogether()
    {
        ExportWindow& e = *windows_->exportWindow;
        ImportWindow& i = *windows_->importWindow;
        for (QDialog* w : std::initializer_list<QDialog*>{&e, &i}) {
            // The layout gives widgets their real geometry only when the window is shown, so both
            // windows are opened before measuring.
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->resize(1200, 900);
            // Lets the pending resize and layout events run, so the measurements below see the new
            // size.
            QTest::qWait(0);
        }
        // Each pair holds the first and the last radio button of one group.
        for (const auto& [first, last] :
             {std::pair{child<QRadioButton>(e, "rAll"), child<QRadioButton>(e, "rNon")},
              std::pair{child<QRadioButton>(e, "rAllTp"), child<QRadioButton>(e, "rNoneTp")},
              std::pair{child<QRadioButton>(i, "rAll"), child<QRadioButton>(i, "rNone")},
              std::pair{child<QRadioButton>(i, "rAllTp"), child<QRadioButton>(i, "rNone2")}}) {
            // The gap is the space between the two buttons, including those in between. With
            // buttons 20 pixels high it must stay under 60, although the window is 900 high.
            const int gap = last->geometry().top() - first->geometry().bottom();
            QVERIFY2(gap < 3 * first->height(), qPrintable(first->objectName() + QString::number(gap)));
            // Keeps the group itself from stretching: with two buttons of 20 pixels it must be
            // lower than 160.
            QVERIFY(first->parentWidget()->height() < 4 * (first->height() + last->height()));
        }
        // Eight digit widths leave room for the frame and margins around three digits, but not for
        // a field that grows with the window.
        QVERIFY2(child<QLineEdit>(i, "InsNr")->width() <
                     8 * child<QLineEdit>(i, "InsNr")->fontMetrics().horizontalAdvance(QLatin1Char('0')),
                 qPrintable(QString::number(child<QLineEdit>(i, "InsNr")->width())));
        for (QDialog* w : std::initializer_list<QDialog*>{&e, &i})
            w->hide();
    }

    // Every push button of both windows has an access key, and Alt with it
    // presses the button.
    void pushButtonsHaveAccessKeys()
    {
        ImportWindow& i = *windows_->importWindow;
        for (QDialog* w : std::initializer_list<QDialog*>{windows_->exportWindow.get(), &i}) {
            QSet<int> keys;
            const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
            for (QPushButton* b : buttons) {
                // Gives Alt plus the letter after the ampersand in the text, or an empty sequence
                // when the text has none.
                const QKeySequence key = QKeySequence::mnemonic(b->text());
                QVERIFY2(!key.isEmpty(), qPrintable(b->text()));
                keys.insert(key[0].key());
            }
            // A set drops equal values, so the sizes match only if no two buttons of the window
            // share a key.
            QCOMPARE(keys.size(), buttons.size());
        }
        i.show();
        QVERIFY(QTest::qWaitForWindowExposed(&i));
        // Qt matches access keys in the active window only, so the key press below needs the
        // window active first.
        QApplication::setActiveWindow(&i);
        QVERIFY(QTest::qWaitForWindowActive(&i));
        child<QRadioButton>(i, "rAll")->setFocus();
        QTest::keyClick(child<QRadioButton>(i, "rAll"),
                        QKeySequence::mnemonic(child<QPushButton>(i, "bCancel")->text())[0].key(),
                        Qt::AltModifier);
        // Qt animates a button pressed by its shortcut and the click follows a moment later, so
        // the check is repeated while events run.
        QTRY_VERIFY(!i.isVisible()); // the button is pressed as by a click
    }

    void importImageWithNumbersAndTheBoxThatDisablesInsNr()
    {
        // The channels are given with slot 4 before slot 2, so the result also shows that the
        // order in this list does not decide the places.
        writeFile(path("other.bin"),
                  buildSampleImage({{4, "Four", 44, false, 7, 7}, {2, "Two", 22, true, 7, 7}},
                                   {{0x01170000, 7, 7, 318, 'H'}}));
        open();
        dialogs_->pushText(path("other.bin"));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<ImportWindow&>(d);
            QCOMPARE(child<QLabel>(w, "chCnt")->text(), QStringLiteral("2"));
            QVERIFY(child<QLineEdit>(w, "InsNr")->isEnabled());
            // With this box on, the slots come from the file and the insert position has no use.
            click(child<QCheckBox>(w, "chNumbers"));
            QVERIFY(!child<QLineEdit>(w, "InsNr")->isEnabled());
            click(child<QPushButton>(w, "bOk"));
        });
        act("mImpBin")->trigger();
        // The last two requests are the file dialog and the import window, with no message between
        // or after them.
        QCOMPARE(dialogs_->requests().at(dialogs_->requests().size() - 2).file.filter,
                 QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
        // The channels go in by rising number, and each pushes the later ones down. "Two" at 2
        // moves TVN to 3 and RMF FM to 4, then "Four" at 4 moves RMF FM to 5. Inserting 4 before 2
        // would leave "Four" in slot 5.
        QCOMPARE(slotText(2), QStringLiteral("2 - Two"));
        QCOMPARE(slotText(3), QStringLiteral("3 - TVN"));
        QCOMPARE(slotText(4), QStringLiteral("4 - Four"));
        QCOMPARE(slotText(5), QStringLiteral("5 - RMF FM"));
        // The 4 transponders of the open image and the one from the file.
        QCOMPARE(doc().transponderCount(), 5);
        // The choices stay for the next import.
        QVERIFY(child<QCheckBox>(*windows_->importWindow, "chNumbers")->isChecked());

        // A file that is not an image: the complaint, nothing read, OK merges nothing.
        writeFile(path("short.bin"), QByteArray(100, 'x'));
        dialogs_->pushText(path("short.bin"));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<ImportWindow&>(d);
            QCOMPARE(child<QLabel>(w, "chCnt")->text(), QStringLiteral("0"));
            child<QPushButton>(w, "bOk")->click();
        });
        act("mImpBin")->trigger();
        const QList<ScriptedDialogs::Request>& r = dialogs_->requests();
        // Here the message box is the last request but one: the file is read, and the complaint
        // made, before the window opens.
        QCOMPARE(r.at(r.size() - 2).caption, QStringLiteral("TRQEdit"));
        QCOMPARE(r.at(r.size() - 2).icon, DialogIcon::Error);
        // Still the 6 opened channels and the 2 from the first import.
        QCOMPARE(doc().channelCount(), 8);
    }
};

// Supplies main() with a QApplication. The moc output is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_MAIN(ExchangeWindowsTest)
#include "exchange_windows_test.moc"
