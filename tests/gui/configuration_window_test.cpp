// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration window and the language switch, driven offscreen through
// the real windows; trqedit.ini and the language files live in a temporary
// program folder.
#include "config/caption_table.h"
#include "config/language.h"
#include "config/profile.h"
#include "gui/common/shell_windows.h"
#include "gui/config/configuration_window.h"
#include "gui/editors/base_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"
#include "gui/main/status_bar.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;

// Drives the configuration window and checks each change in up to three places: the controls, the
// running program's options, and trqedit.ini read back from disk. Every test first prepares its
// temporary folder, with an ini file or the language files where it needs them, and only then
// calls startProgram, because the program reads its configuration once at start. Controls, menu
// items and windows are found by object name, so renaming one breaks the tests that use it. The
// window stays alive while hidden, which lets tests read its controls before opening it and after
// closing it.
class ConfigFormTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // Valid only after startProgram: it dereferences windows_ unchecked, which is why cleanup
    // tests that pointer for null before it calls this.
    ConfigurationWindow& cfg() { return *windows_->configurationWindow; }
    // Returns the raw bytes, for tests that need the file unchanged down to its line ends. Tests
    // that want a single value parse it with config::Profile instead.
    QByteArray ini() const { return readFile(iniPath()); }

    // Call this after the home folder exists and before startProgram. QFile::copy refuses to
    // overwrite, so a second call in the same home fails. A failed QVERIFY returns from this
    // helper only, not from the test that called it.
    void shipLanguages()
    {
        QDir(home_->path()).mkdir(QStringLiteral("Languages"));
        for (const char* name : {"English.ini", "Polski.ini"}) {
            const QString from = QStringLiteral(TRQ_SOURCE_DIR "/data/Languages/") + QLatin1String(name);
            QVERIFY(QFile::copy(from, home_->filePath(QStringLiteral("Languages/")) + QLatin1String(name)));
        }
    }

    // Shows the configuration window the way bConfig does, without blocking.
    void openConfig()
    {
        cfg().open();
        QVERIFY(QTest::qWaitForWindowExposed(&cfg()));
    }

    // Sends a real press and release, so the handlers of clicked() run.
    // QAbstractButton::setChecked would change the tick without emitting that signal.
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The item's object name is "mLang_" plus the language file's name without its extension, so
    // Polski.ini gives "mLang_Polski". Returns null when there is no such item.
    QAction* languageItem(const QString& name)
    {
        return form().findChild<QAction*>(QStringLiteral("mLang_") + name);
    }

    // Every text the user can see in the program's windows.
    QStringList visibleTexts()
    {
        // Each entry has the form window.control=text|tooltip, or window.control=text for kinds
        // read without a tooltip. Lists are compared whole and in order, so one caption left in
        // the wrong language is enough to make two snapshots differ. Combo box entries and line
        // edits are not collected; another kind of captioned control needs a loop of its own here.
        QStringList out;
        QList<QWidget*> windows{&form(), windows_->baseChannelWindow.get()};
        for (KeptDialog* d : form().findChildren<KeptDialog*>(Qt::FindDirectChildrenOnly)) {
            windows << d;
        }
        for (QWidget* w : windows) {
            const QString tag = w->objectName() + QLatin1Char('.');
            out << tag + w->windowTitle();
            // findChildren searches the whole tree below a widget, so controls of dialogs that are
            // children of the main window turn up under its tag as well as under their own. This
            // does no harm, since both snapshots repeat them alike.
            for (QAction* a : w->findChildren<QAction*>()) {
                out << tag + a->objectName() + QLatin1Char('=') + a->text() + QLatin1Char('|') + a->toolTip();
            }
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                out << tag + b->objectName() + QLatin1Char('=') + b->text() + QLatin1Char('|') + b->toolTip();
            }
            for (QLabel* l : w->findChildren<QLabel*>()) {
                out << tag + l->objectName() + QLatin1Char('=') + l->text();
            }
            for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
                out << tag + g->objectName() + QLatin1Char('=') + g->title();
            }
            for (QDockWidget* d : w->findChildren<QDockWidget*>()) {
                out << tag + d->objectName() + QLatin1Char('=') + d->windowTitle();
            }
        }
        // Column captions live in the table's model and not in child widgets, so the loops above
        // cannot find them.
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        for (int c = 0; c < lv2->model()->columnCount(); ++c) {
            out << lv2->model()->headerData(c, Qt::Horizontal).toString();
        }
        return out;
    }

    // Reads the text the model gives for display, so a test sees the same decimal or hexadecimal
    // form as the user.
    QString transponderCell(int row, int column)
    {
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        return lv2->model()->index(row, column).data().toString();
    }

private slots:
    // Qt Test runs this before every test function. It only makes the folder and leaves
    // startProgram to the test, which may have files to put there first.
    void init() { createHome(); }

    void cleanup()
    {
        // cleanup also runs after a failed check, when a test may have stopped before startProgram
        // or with the window still open. Hiding it here means the program does not end with an
        // open modal window.
        if (windows_ != nullptr) {
            cfg().hide();
        }
        endProgram(LeftoverAnswers::Allowed);
    }

    // Starts with no ini file, so every value checked here is a built-in default. The second half
    // saves those defaults through the menu item and reads them back.
    void firstRunShowsEveryDefault()
    {
        shipLanguages();
        startProgram();
        QVERIFY(form().action(QStringLiteral("mConfig"))->isEnabled());
        QCOMPARE(child<QComboBox>(cfg(), "cfgPort")->currentText(), QStringLiteral("COM1"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgBaud")->currentText(), QStringLiteral("115200"));
        QCOMPARE(child<QLineEdit>(cfg(), "cfgDelay")->text(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgTuner")->currentText(), QStringLiteral("TRQ4200"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgMethod")->currentText(), QStringLiteral("Loader"));
        QVERIFY(child<QComboBox>(cfg(), "cfgMethod")->isEnabled());
        // The boxes are split into those that start unticked and those that start ticked. QVERIFY2
        // adds the object name, since the loop would otherwise not tell which box failed.
        for (QCheckBox* box : {child<QCheckBox>(cfg(), "cfgSid"), child<QCheckBox>(cfg(), "cfgTid"),
                               child<QCheckBox>(cfg(), "cfgNid"), child<QCheckBox>(cfg(), "cfgEcmPid"),
                               child<QCheckBox>(cfg(), "cfgAVpid"), child<QCheckBox>(cfg(), "chImport"),
                               child<QCheckBox>(cfg(), "chAuto")}) {
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        }
        for (QCheckBox* box : {child<QCheckBox>(cfg(), "chSave"), child<QCheckBox>(cfg(), "chSelect"),
                               child<QCheckBox>(cfg(), "chWarn"), child<QCheckBox>(cfg(), "chBackup"),
                               child<QCheckBox>(cfg(), "chVerify")}) {
            QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
        }
        QCOMPARE(child<QComboBox>(cfg(), "cfgLanguage")->currentText(), QStringLiteral("English"));
        QCOMPARE(child<QCheckBox>(cfg(), "chWarn")->text(), QStringLiteral("Show warnings"));
        QCOMPARE(cfg().windowTitle(), QStringLiteral("Configuration"));
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 0"));
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 0"));
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 0"));
        QVERIFY(languageItem(QStringLiteral("English"))->isChecked());
        // Starting the program must not create the file; it appears only when something is saved.
        QVERIFY(!QFile::exists(iniPath()));

        // The menu item opens the window modally; OK writes the file.
        QTimer::singleShot(0, this, [this] { click(child<QPushButton>(cfg(), "bOk")); });
        // The trigger does not return until the modal window closes, so the click on OK has to be
        // queued before it. The zero timer then fires inside the window's own event loop. With the
        // two lines swapped, the test would wait for ever.
        form().action(QStringLiteral("mConfig"))->trigger();
        QVERIFY(!cfg().isVisible());
        const config::Profile p = config::Profile::fromFile(iniPath().toStdString());
        // The two lists are stored differently. Port counts from 1, so COM1 at index 0 is written
        // as 1, while BaudRate is the plain list index, so 115200 at index 3 is written as 3.
        QCOMPARE(p.readInteger("RWopts", "Port", 0), 1);
        QCOMPARE(p.readInteger("RWopts", "BaudRate", 0), 3);
        QCOMPARE(p.readString("Language", "Lang"), std::string("English"));
    }

    // The backup and the verify around a write are options of the Options
    // group: unticked with the mouse, kept in section Opts, shown again.
    void backupAndVerifyOptionsAreKept()
    {
        shipLanguages();
        startProgram();
        openConfig();
        QCOMPARE(child<QCheckBox>(cfg(), "chBackup")->text(),
                 QStringLiteral("Back up the receiver before writing"));
        QCOMPARE(child<QCheckBox>(cfg(), "chVerify")->text(), QStringLiteral("Verify after writing"));
        // Checks that both boxes sit in the Options group itself, not merely somewhere in the
        // window.
        QCOMPARE(child<QCheckBox>(cfg(), "chBackup")->parentWidget(), child<QGroupBox>(cfg(), "grOpts"));
        QCOMPARE(child<QCheckBox>(cfg(), "chVerify")->parentWidget(), child<QGroupBox>(cfg(), "grOpts"));
        // The mouse on one, the keyboard on the next: Tab moves from the
        // backup to the verify option, Space ticks it off.
        QApplication::setActiveWindow(&cfg());
        click(child<QCheckBox>(cfg(), "chBackup"));
        // Focus changes arrive through events after the window is activated, so the check is
        // retried until it holds. The same check after Tab proves the tab order from backup to
        // verify.
        QTRY_COMPARE(QApplication::focusWidget(), child<QCheckBox>(cfg(), "chBackup"));
        QTest::keyClick(child<QCheckBox>(cfg(), "chBackup"), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), child<QCheckBox>(cfg(), "chVerify"));
        QTest::keyClick(child<QCheckBox>(cfg(), "chVerify"), Qt::Key_Space);
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(!cfg().isVisible());
        config::Profile p = config::Profile::fromFile(iniPath().toStdString());
        // The fallback of -1 keeps a missing key from passing for a stored 0.
        QCOMPARE(p.readInteger("Opts", "Backup", -1), 0);
        QCOMPARE(p.readInteger("Opts", "VerifyWrite", -1), 0);
        QVERIFY(!form().options().backupBeforeWrite && !form().options().verifyAfterWrite);
        // Opened again, the window must show the saved state. Only the backup box is then ticked,
        // so the last check also proves that the two options are stored independently.
        openConfig();
        QVERIFY(!child<QCheckBox>(cfg(), "chBackup")->isChecked() &&
                !child<QCheckBox>(cfg(), "chVerify")->isChecked());
        click(child<QCheckBox>(cfg(), "chBackup"));
        click(child<QPushButton>(cfg(), "bOk"));
        p = config::Profile::fromFile(iniPath().toStdString());
        QCOMPARE(p.readInteger("Opts", "Backup", -1), 1);
        QVERIFY(form().options().backupBeforeWrite && !form().options().verifyAfterWrite);
    }

    // The file holds a pair the window does not offer: tuner 0, which is the TRB2100, with method
    // 1. The window shows Loader, disabled, and OK replaces the stored 1 with 0.
    void trb2100ShowsLoaderDisabledAndSavesMethodZero()
    {
        writeFile(iniPath(), "[RWopts]\nTuner=0\nMethod=1\n");
        startProgram();
        QCOMPARE(child<QComboBox>(cfg(), "cfgMethod")->currentText(), QStringLiteral("Loader"));
        QVERIFY(!child<QComboBox>(cfg(), "cfgMethod")->isEnabled());
        openConfig();
        child<QComboBox>(cfg(), "cfgTuner")->setCurrentIndex(1); // TRQ4200: the method can be chosen
        QVERIFY(child<QComboBox>(cfg(), "cfgMethod")->isEnabled());
        // Leaves a method other than Loader selected, so that the return to index 0 after the
        // tuner changes back can be seen.
        child<QComboBox>(cfg(), "cfgMethod")->setCurrentIndex(1);
        child<QComboBox>(cfg(), "cfgTuner")->setCurrentIndex(0); // back to TRB2100: Loader again
        QCOMPARE(child<QComboBox>(cfg(), "cfgMethod")->currentIndex(), 0);
        QVERIFY(!child<QComboBox>(cfg(), "cfgMethod")->isEnabled());
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(!cfg().isVisible());
        const config::Profile p = config::Profile::fromFile(iniPath().toStdString());
        QCOMPARE(p.readInteger("RWopts", "Method", -1), 0);
        QCOMPARE(p.readInteger("RWopts", "Tuner", -1), 0);
    }

    // Changes controls of every kind, presses Cancel, and expects the controls, the View menu's
    // ticks, the options and the file to be as they were.
    void cancelRestoresEveryControlAndMenuTick()
    {
        shipLanguages();
        // Port, Delay and NID differ from the defaults (COM1, 2 and unticked) on purpose.
        // Otherwise a Cancel that reset the window to its defaults would pass as one that restores
        // the loaded values.
        writeFile(iniPath(), "[RWopts]\nPort=2\nDelay=5\n[Hex]\nNID=1\n");
        startProgram();
        // Taken after the start, so the comparison at the end covers only what happens while the
        // window is open.
        const QByteArray before = ini();
        QVERIFY(form().action(QStringLiteral("mNid"))->isChecked());
        openConfig();
        child<QComboBox>(cfg(), "cfgPort")->setCurrentIndex(4);
        child<QComboBox>(cfg(), "cfgBaud")->setCurrentIndex(0);
        child<QLineEdit>(cfg(), "cfgDelay")->setText(QStringLiteral("77"));
        child<QComboBox>(cfg(), "cfgTuner")->setCurrentIndex(0);
        click(child<QCheckBox>(cfg(), "cfgTid"));
        // NID was ticked by the file, so this click unticks it, while the clicks on TID and ECM
        // PID tick theirs. Cancel therefore has to undo changes in both directions.
        click(child<QCheckBox>(cfg(), "cfgNid"));
        click(child<QCheckBox>(cfg(), "cfgEcmPid"));
        click(child<QCheckBox>(cfg(), "cfgSid"));
        click(child<QCheckBox>(cfg(), "chWarn"));
        click(child<QCheckBox>(cfg(), "chAuto"));
        child<QComboBox>(cfg(), "cfgLanguage")->setCurrentIndex(1);
        // TID, NID and ECM PID tick their menu items at once.
        QVERIFY(form().action(QStringLiteral("mTid"))->isChecked());
        QVERIFY(!form().action(QStringLiteral("mNid"))->isChecked());
        QVERIFY(form().action(QStringLiteral("mEcmPid"))->isChecked());
        click(child<QPushButton>(cfg(), "bCancel"));
        QVERIFY(!cfg().isVisible());

        // Port=2 in the file is the second entry, COM2. The test had moved the list to index 4.
        QCOMPARE(child<QComboBox>(cfg(), "cfgPort")->currentText(), QStringLiteral("COM2"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgBaud")->currentText(), QStringLiteral("115200"));
        QCOMPARE(child<QLineEdit>(cfg(), "cfgDelay")->text(), QStringLiteral("5"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgTuner")->currentText(), QStringLiteral("TRQ4200"));
        QVERIFY(child<QComboBox>(cfg(), "cfgMethod")->isEnabled());
        QVERIFY(!child<QCheckBox>(cfg(), "cfgTid")->isChecked() &&
                child<QCheckBox>(cfg(), "cfgNid")->isChecked());
        QVERIFY(!child<QCheckBox>(cfg(), "cfgEcmPid")->isChecked() &&
                !child<QCheckBox>(cfg(), "cfgSid")->isChecked());
        QVERIFY(child<QCheckBox>(cfg(), "chWarn")->isChecked() &&
                !child<QCheckBox>(cfg(), "chAuto")->isChecked());
        QCOMPARE(child<QComboBox>(cfg(), "cfgLanguage")->currentText(), QStringLiteral("English"));
        QVERIFY(!form().action(QStringLiteral("mTid"))->isChecked());
        QVERIFY(form().action(QStringLiteral("mNid"))->isChecked());
        QVERIFY(!form().action(QStringLiteral("mEcmPid"))->isChecked());
        QCOMPARE(ini(), before);
        QCOMPARE(form().options().delayText, std::string("5"));
    }

    // The View menu's item has no OK step: one trigger changes the option, the window's box, the
    // file and the displayed rows together.
    void viewInHexTidWritesAtOnceAndRefreshesTheTransponderList()
    {
        startProgram();
        const QString image = home_->filePath(QStringLiteral("a.bin"));
        writeFile(image, typicalImage());
        // The answer must be queued before bOpen is triggered, because the file question takes it
        // from the queue while the command is running.
        dialogs_->pushText(image);
        form().action(QStringLiteral("bOpen"))->trigger();
        form().action(QStringLiteral("bTpList"))->trigger();
        // Column 5 holds the TID. The sample's first row has the value 10, shown as 10 in decimal
        // and as 000A in four-digit hexadecimal.
        QCOMPARE(transponderCell(0, 5), QStringLiteral("10"));
        form().action(QStringLiteral("mTid"))->trigger();
        QVERIFY(form().action(QStringLiteral("mTid"))->isChecked());
        QVERIFY(child<QCheckBox>(cfg(), "cfgTid")->isChecked());
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("Hex", "TID", 0), 1);
        QCOMPARE(transponderCell(0, 5), QStringLiteral("000A"));
        form().action(QStringLiteral("mTid"))->trigger();
        // Here the fallback is 1 where 0 is expected, and above it is 0 where 1 is expected, so a
        // missing key fails both checks.
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("Hex", "TID", 1), 0);
        QCOMPARE(transponderCell(0, 5), QStringLiteral("10"));

        // The window's TID box refreshes the rows when OK is pressed.
        openConfig();
        click(child<QCheckBox>(cfg(), "cfgTid"));
        // The click only sets the refresh mark. OK redraws the list and clears the mark, as the
        // next two checks show.
        QVERIFY(cfg().transponderRefresh());
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(!cfg().transponderRefresh());
        QCOMPARE(transponderCell(0, 5), QStringLiteral("000A"));
    }

    void theFileIsReadOnceAtStartAndTheViewMenuChangesTheWindowsBoxes()
    {
        writeFile(iniPath(), "[RWopts]\nPort=2\n[Hex]\nSID=0\n");
        startProgram();
        // Someone else writes the file while the program runs: the program
        // goes on with what it read at start.
        writeFile(iniPath(), "[RWopts]\nPort=4\n[Hex]\nSID=1\n");
        // Opening and cancelling makes the window reload its controls. They must come from the
        // options in memory, so Port stays COM2 although the file now says 4.
        openConfig();
        click(child<QPushButton>(cfg(), "bCancel"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgPort")->currentText(), QStringLiteral("COM2"));
        QVERIFY(!child<QCheckBox>(cfg(), "cfgSid")->isChecked());
        QVERIFY(!form().action(QStringLiteral("mSid"))->isChecked());
        // The View menu's item changes the option; the window's box and the
        // item follow, and the file holds it.
        form().action(QStringLiteral("mSid"))->trigger();
        QVERIFY(form().options().hexServiceId);
        QVERIFY(child<QCheckBox>(cfg(), "cfgSid")->isChecked());
        QVERIFY(form().action(QStringLiteral("mSid"))->isChecked());
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("Hex", "SID", 0), 1);
        // The save also puts the program's own Port=2 over the 4 that was written in the meantime.
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("RWopts", "Port", 0), 2);
        form().action(QStringLiteral("mSid"))->trigger();
        QVERIFY(!child<QCheckBox>(cfg(), "cfgSid")->isChecked());
        QVERIFY(!form().action(QStringLiteral("mSid"))->isChecked());
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("Hex", "SID", 1), 0);
    }

    void unknownLinesSurviveASave()
    {
        // Mixes what the program does not know with what it does: a comment, a foreign section, a
        // line without an equals sign, and the file list, all with CRLF line ends.
        const QByteArray original = "; my notes\r\n[Plugin]\r\nx=1\r\n[RWopts]\r\nPort=3\r\nOdd line\r\n"
                                    "[MRU]\r\nMRU1=/tmp/a.bin\r\n";
        writeFile(iniPath(), original);
        startProgram();
        openConfig();
        click(child<QCheckBox>(cfg(), "chImport"));
        click(child<QPushButton>(cfg(), "bOk"));
        const QByteArray saved = ini();
        // The beginning must keep its order and line ends, with Port=3 still in place. The later
        // lines are checked only for being there, because the save adds keys of its own and may
        // shift them.
        QVERIFY(saved.startsWith("; my notes\r\n[Plugin]\r\nx=1\r\n[RWopts]\r\nPort=3\r\n"));
        QVERIFY(saved.contains("Odd line\r\n"));
        QVERIFY(saved.contains("[MRU]\r\nMRU1=/tmp/a.bin\r\n"));
        QVERIFY(saved.contains("ImportNr=1\r\n"));
    }

    void aDelayThatIsNotANumberKeepsTheWindowOpenAndWritesNothing()
    {
        writeFile(iniPath(), "[RWopts]\nPort=1\nBaudRate=3\n");
        startProgram();
        const QByteArray before = ini();
        openConfig();
        // Port and speed get valid new values before the bad delay is typed. If OK stored fields
        // one by one, these two would already be saved when the delay is refused.
        child<QComboBox>(cfg(), "cfgPort")->setCurrentIndex(3);
        child<QComboBox>(cfg(), "cfgBaud")->setCurrentIndex(0);
        child<QLineEdit>(cfg(), "cfgDelay")->clear();
        QTest::keyClicks(child<QLineEdit>(cfg(), "cfgDelay"), QStringLiteral("2a"));
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(cfg().isVisible());
        QCOMPARE(dialogs_->requests().size(), 1);
        QVERIFY(dialogs_->requests().front().text.contains(QStringLiteral("2a")));
        QCOMPARE(ini(), before); // not even Port and BaudRate
        // The option counts from 0, so Port=1 in the file is comPort 0.
        QCOMPARE(form().options().comPort, 0);
        child<QLineEdit>(cfg(), "cfgDelay")->setText(QStringLiteral("3"));
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(!cfg().isVisible());
        // Correcting the delay is enough: the port chosen before the error is still selected, and
        // index 3 is saved as 4.
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("RWopts", "Port", 0), 4);
        QCOMPARE(form().options().delayText, std::string("3"));
    }

    // Feeds the reader stray bytes, out-of-range numbers and thousands of repeated sections. The
    // program must start with usable controls and still keep the foreign lines when it saves.
    void garbageConfigurationStartsNormally()
    {
        // The length is given because the data begins with a zero byte. Without it, the
        // constructor would stop there and yield an empty array. The 13 bytes are three stray
        // ones, "[RWopts", the control byte, "]" and the line end.
        QByteArray garbage("\x00\xff\xfe[RWopts\x01]\n", 13);
        garbage += "[RWopts]\nPort=99999999999999\nBaudRate=-2147483648\nDelay=2147483647\nTuner=\xff\n";
        garbage += "[Hex]\nTID=-1\n[Language]\nLang=../../etc/passwd\n";
        // Only seven section names are used, so each header comes back about 700 times. The last
        // entry, 4999, falls in section S1, because 4999 = 7 * 714 + 1.
        for (int i = 0; i < 5000; ++i) {
            garbage += "[S" + QByteArray::number(i % 7) + "]\nKey" + QByteArray::number(i) + "=\x80\x01\n";
        }
        writeFile(iniPath(), garbage);
        startProgram();
        QCOMPARE(child<QComboBox>(cfg(), "cfgPort")->currentText(),
                 QStringLiteral("COM1"));                                 // unreadable: the default
        QCOMPARE(child<QComboBox>(cfg(), "cfgBaud")->currentIndex(), -1); // outside the list
        QCOMPARE(child<QLineEdit>(cfg(), "cfgDelay")->text(),
                 QStringLiteral("999")); // as --delay allows at most
        // A tuner value that is not a number falls back to the default, as the port does.
        QCOMPARE(child<QComboBox>(cfg(), "cfgTuner")->currentText(), QStringLiteral("TRQ4200"));
        // -1 counts as ticked, not only 1.
        QVERIFY(child<QCheckBox>(cfg(), "cfgTid")->isChecked());
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 0"));
        // The ampersand that marks an access key is removed, so that the check depends on the word
        // alone.
        QCOMPARE(form().action(QStringLiteral("mFile"))->text().remove(QLatin1Char('&')),
                 QStringLiteral("File"));
        openConfig();
        child<QComboBox>(cfg(), "cfgBaud")->setCurrentIndex(2);
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(!cfg().isVisible());
        // The last foreign key must come through the save with its non-text bytes and its bare
        // line feed intact.
        QVERIFY(ini().contains("Key4999=\x80\x01\n"));
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readInteger("RWopts", "BaudRate", 0), 2);
    }

    void languageMenuSwitchesEveryTextAndBack()
    {
        shipLanguages();
        startProgram();
        // This snapshot is the reference for both returns to English, first through the menu and
        // later through the window's OK.
        const QStringList english = visibleTexts();
        QAction* polski = languageItem(QStringLiteral("Polski"));
        QVERIFY(polski != nullptr);
        polski->trigger();
        QVERIFY(polski->isChecked());
        QVERIFY(!languageItem(QStringLiteral("English"))->isChecked());
        QCOMPARE(form().findChild<QMenu*>(QStringLiteral("mFile"))->title().remove(QLatin1Char('&')),
                 QStringLiteral("Plik"));
        QCOMPARE(child<QCheckBox>(cfg(), "chWarn")->text(), QStringLiteral("Pokazuj ostrzeżenia"));
        QCOMPARE(child<QCheckBox>(cfg(), "chBackup")->text(),
                 QStringLiteral("Twórz kopię zapasową odbiornika przed zapisem"));
        QCOMPARE(cfg().windowTitle(), QStringLiteral("Konfiguracja"));
        // The status panels join a caption with a count, so switching the language has to rebuild
        // them and not just replace a fixed text.
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Zaznaczone: 0"));
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Kanały: 0"));
        QCOMPARE(windows_->baseChannelWindow->findChild<QLabel*>(QStringLiteral("lLow"))->text(),
                 QStringLiteral("LNB dolny"));
        QCOMPARE(windows_->baseChannelWindow->findChild<QGroupBox*>(QStringLiteral("grLang"))->title(),
                 QStringLiteral("Język"));
        QCOMPARE(form().action(QStringLiteral("bChList"))->text(), QStringLiteral("Kanały"));
        QCOMPARE(child<QComboBox>(cfg(), "cfgLanguage")->currentText(), QStringLiteral("Polski"));
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readString("Language", "Lang"),
                 std::string("Polski"));
        const QStringList polish = visibleTexts();
        QVERIFY(polish != english);

        languageItem(QStringLiteral("English"))->trigger();
        // A caption that the Polish file sets and the way back does not reset would stay Polish
        // and show up here. The second switch to Polish checks the same in the other direction.
        QCOMPARE(visibleTexts(), english);
        languageItem(QStringLiteral("Polski"))->trigger();
        QCOMPARE(visibleTexts(), polish);

        // The configuration window's OK with another language chosen.
        openConfig();
        const int englishItem = child<QComboBox>(cfg(), "cfgLanguage")->findText(QStringLiteral("English"));
        child<QComboBox>(cfg(), "cfgLanguage")->setCurrentIndex(englishItem);
        // setCurrentIndex does not emit activated(), which Qt reserves for a choice made by the
        // user, so the test emits it itself. languageChanged() is then expected to be true before
        // OK.
        emit child<QComboBox>(cfg(), "cfgLanguage")->activated(englishItem);
        QVERIFY(cfg().languageChanged());
        click(child<QPushButton>(cfg(), "bOk"));
        QCOMPARE(visibleTexts(), english);
        QCOMPARE(config::Profile::fromFile(iniPath().toStdString()).readString("Language", "Lang"),
                 std::string("English"));
    }

    // The file says "polski" while the language file is Polski.ini, so the name has to match
    // regardless of case. The list and the menu then show the file's own spelling.
    void startUpUsesTheConfiguredLanguage()
    {
        shipLanguages();
        writeFile(iniPath(), "[Language]\nLang=polski\n");
        startProgram();
        QCOMPARE(child<QComboBox>(cfg(), "cfgLanguage")->currentText(), QStringLiteral("Polski"));
        QVERIFY(languageItem(QStringLiteral("Polski"))->isChecked());
        QCOMPARE(form().findChild<QMenu*>(QStringLiteral("mView"))->title().remove(QLatin1Char('&')),
                 QStringLiteral("Widok"));
    }

    // Walks the caption table and looks up every target, so a renamed or removed control cannot
    // silently lose its translation.
    void everyCaptionNamesAControlOfItsWindow()
    {
        startProgram();
        // Texts a window shows in its questions or puts on another control.
        const QStringList notControls = {"TEEForm.OpenRead",    "TEEForm.BadImage", "TEEForm.NoSignature",
                                         "TEEForm.WriteAnyway", "TEEForm.bOk",      "TForm1.ImportDialog"};
        // These entries are messages and match no control, so the loop skips them as it does the
        // list above.
        const QStringList lyngsatMessages = {
            "TFLyngsat.EditsLost",  "TFLyngsat.NoTp",     "TFLyngsat.NoTpMore",    "TFLyngsat.DownloadErr",
            "TFLyngEdit.NotStored", "TImpLyngSel.MaxSat", "TImpLyngSel.SatRefused"};
        // Maps the window names used in the table to the live windows. The loop below adds the
        // kept dialogs under their className(), so a dialog whose className() differs from the
        // table fails as "is no window".
        QHash<QString, QWidget*> windows{{"TForm1", &form()},
                                         {"TConfigForm", &cfg()},
                                         {"TBaseWindow", windows_->baseChannelWindow.get()},
                                         {"TForm2", windows_->aboutWindow.get()}};
        for (KeptDialog* d : form().findChildren<KeptDialog*>(Qt::FindDirectChildrenOnly)) {
            windows.insert(d->className(), d);
        }
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        int checked = 0;
        for (const config::CaptionTarget& t : config::captionTargets()) {
            // Built from pointer and length, without relying on a terminating zero after the name.
            const QString window =
                QString::fromUtf8(t.window.data(), static_cast<qsizetype>(t.window.size()));
            const QString control =
                QString::fromUtf8(t.control.data(), static_cast<qsizetype>(t.control.size()));
            if (notControls.contains(window + QLatin1Char('.') + control) ||
                lyngsatMessages.contains(window + QLatin1Char('.') + control)) {
                continue;
            }
            QWidget* w = windows.value(window);
            QVERIFY2(w != nullptr, qPrintable(window + QStringLiteral(" is no window")));
            // An entry may name the window itself as well as a control anywhere below it.
            bool found = w->objectName() == control || w->findChild<QObject*>(control) != nullptr;
            // "LV2.n" stands for a column header, which is no object that could be found by name.
            // For "LV2.5", the part after the dot gives 5, which must be below the column count.
            if (control.startsWith(QLatin1String("LV2."))) {
                found = control.mid(4).toInt() < lv2->model()->columnCount();
            }
            QVERIFY2(found,
                     qPrintable(window + QLatin1Char('.') + control + QStringLiteral(" names no control")));
            ++checked;
        }
        // Guards against an empty table or a skip list that has grown too far, either of which
        // would let the loop pass while checking little.
        QVERIFY(checked > 250);
    }

    // After the Delay error the field has the focus with its text selected;
    // "x1" is no delay (decimal digits only).
    void delayErrorReturnsToTheFieldWithItsTextSelected()
    {
        startProgram();
        const QByteArray before = ini();
        openConfig();
        QApplication::setActiveWindow(&cfg());
        child<QLineEdit>(cfg(), "cfgDelay")->selectAll();
        QTest::keyClicks(child<QLineEdit>(cfg(), "cfgDelay"), QStringLiteral("x1"));
        // Moves the focus away from the field first, so that finding it there after the error
        // proves it was sent back.
        child<QCheckBox>(cfg(), "chWarn")->setFocus();
        click(child<QPushButton>(cfg(), "bOk"));
        QVERIFY(cfg().isVisible());
        QCOMPARE(dialogs_->requests().size(), 1);
        QCOMPARE(dialogs_->requests().front().text,
                 QStringLiteral("'x1' is not a valid delay: enter a whole number from 0 to 999"));
        QCOMPARE(ini(), before);
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(cfg(), "cfgDelay"));
        QCOMPARE(child<QLineEdit>(cfg(), "cfgDelay")->selectedText(), QStringLiteral("x1"));
        // Typing replaces it at once.
        QTest::keyClicks(child<QLineEdit>(cfg(), "cfgDelay"), QStringLiteral("4"));
        // Return in the field acts as OK. If the old text had not been selected, typing 4 would
        // have given "x14" and a second refusal.
        QTest::keyClick(child<QLineEdit>(cfg(), "cfgDelay"), Qt::Key_Return);
        QVERIFY(!cfg().isVisible());
        QCOMPARE(form().options().delayText, std::string("4"));
    }

    // OK and Cancel have access keys of their own; no caption of the window
    // is cut off in Polish or in a language 40 % longer than English.
    void everyCaptionFitsInEveryLanguage()
    {
        shipLanguages();
        // Must come after shipLanguages, which makes the Languages folder, and before
        // startProgram.
        QVERIFY(writeFile(home_->filePath(QStringLiteral("Languages/Longer.ini")), longerEnglish()));
        startProgram();
        for (const char* language : {"English", "Polski", "Longer"}) {
            QVERIFY(cfg().chooseLanguage(QLatin1String(language)));
            openConfig();
            // mnemonic() takes the letter after the ampersand in the caption and is empty when
            // there is none. Both captions therefore need one, and the letters must differ in each
            // language.
            const QKeySequence ok = QKeySequence::mnemonic(child<QPushButton>(cfg(), "bOk")->text());
            const QKeySequence cancel = QKeySequence::mnemonic(child<QPushButton>(cfg(), "bCancel")->text());
            QVERIFY(!ok.isEmpty() && !cancel.isEmpty() && ok != cancel);
            QStringList clipped;
            for (QAbstractButton* b : cfg().findChildren<QAbstractButton*>()) {
                // A control narrower than its size hint has no room for its whole caption. The
                // texts are collected first, so that one failure names every clipped caption of
                // that language.
                if (b->width() < b->sizeHint().width())
                    clipped << b->text();
            }
            for (QLabel* l : cfg().findChildren<QLabel*>()) {
                if (l->width() < l->sizeHint().width())
                    clipped << l->text();
            }
            for (QGroupBox* g : cfg().findChildren<QGroupBox*>()) {
                // The minimum hint is used for a group box because it already takes in the title's
                // width.
                if (g->width() < g->minimumSizeHint().width())
                    clipped << g->title();
            }
            QVERIFY2(clipped.isEmpty(), qPrintable(QLatin1String(language) + QStringLiteral(": ") +
                                                   clipped.join(QStringLiteral(", "))));
            QVERIFY(cfg().width() >= cfg().sizeHint().width() && cfg().height() >= cfg().sizeHint().height());
            // Closes the window, so that the next pass opens it afresh with the captions of the
            // next language.
            click(child<QPushButton>(cfg(), "bCancel"));
        }
    }
};

// The class is declared in a source file, so the generated .moc file has to be included after it
// for its meta-object code to be built.
QTEST_MAIN(ConfigFormTest)
#include "configuration_window_test.moc"
