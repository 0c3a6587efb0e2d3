// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Read/Write Settings window (offscreen) against the simulated
// receiver on a pseudo-terminal: connect, read, write, verify, clear, faults,
// cancel, and the main window's way in and out of it.
#include "config/language.h"
#include "gui/common/captions.h"
#include "gui/compare/compare_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/link/read_write_window.h"
#include "gui/main/main_window.h"
#include "link/qt_serial_port.h"
#include "receiver_clock_port.h"
#include "receiver_sim.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <limits>
#include <memory>
#include <random>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;
using Kind = ScriptedDialogs::Kind;

namespace {

// Generous: only reached when the awaited state never comes.
constexpr int kWait = 60000;

// The session's port: the pseudo-terminal to the simulated receiver, with
// the clock that stands still while the receiver has work in hand.
struct OwnedSerial {
    // Owned here rather than in SimPort itself because the second base of SimPort takes a
    // reference to this port while it is being constructed, and a member of SimPort would not
    // exist by then.
    std::unique_ptr<link::QtSerialPort> serial;
};
// Bases are constructed in the order they are listed and destroyed in reverse. OwnedSerial has to
// stay first: the serial port then exists before ReceiverClockPort is given it, and is still there
// while ReceiverClockPort is destroyed.
class SimPort : private OwnedSerial, public link::test::ReceiverClockPort {
public:
    // The dereference of `serial` in the initializer list relies on the OwnedSerial base being
    // complete at that point. Swapping the two bases would dereference a pointer that has not been
    // set.
    SimPort(const std::string& device, const sim::ReceiverSim& rx)
        : OwnedSerial{std::make_unique<link::QtSerialPort>(device)}, ReceiverClockPort(*serial, rx)
    {
    }
};

// The same seed gives the same image on every run, since the standard fixes the output of mt19937.
// Tests use such an image as content that differs from typicalImage(), so a comparison can tell
// which of the two ended up in the EEPROM or in a file.
QByteArray randomImage(unsigned seed)
{
    // 0x8000 is 32768 bytes, the size of a whole EEPROM image. A file one byte shorter is refused
    // by the window as a wrong file, so the size has to match exactly.
    QByteArray data(0x8000, '\0');
    std::mt19937 rng(seed);
    for (auto& b : data) {
        // The generator returns 32 bits; the cast keeps the low eight of them.
        b = static_cast<char>(rng());
    }
    return data;
}

// The window has no empty band below its last row of controls.
bool fitsItsContents(const QWidget& window, const QWidget& lowest)
{
    // QRect::bottom() is top + height - 1, so a control flush with the window's edge gives 1, not
    // 0. With a window 200 high and a control at y = 160 that is 30 high, bottom is 189 and
    // `below` is 11. The geometry is relative to the control's parent, so `lowest` must be a
    // direct child of the window for the numbers to compare.
    const int below = window.height() - lowest.geometry().bottom();
    // A negative value means the control reaches past the window's edge. The upper limit follows
    // the style in use instead of a fixed number: with a bottom margin of 9 pixels up to 22 are
    // accepted.
    return below >= 0 && below <= 2 * window.style()->pixelMetric(QStyle::PM_LayoutBottomMargin) + 4;
}

// Every button of the window shows its whole caption; the instruction line
// its whole text.
QString clippedCaptions(const QWidget& window)
{
    // The result lists each offender as name=text, separated by spaces, so an empty string means
    // that nothing is cut off. Callers test isEmpty() and print the string itself when a check
    // fails.
    QStringList clipped;
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        // isVisibleTo() asks whether the button would show if the window did, so buttons hidden in
        // the present state are passed over. Their widths say nothing about the layout the user
        // sees.
        if (b->isVisibleTo(&window) && b->width() < b->sizeHint().width())
            clipped << b->objectName() + QLatin1Char('=') + b->text();
    }
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&window) || l->text().isEmpty())
            continue;
        // A wrapped label is cut off at the bottom, so the height its text needs at the present
        // width is compared with the height it has. A label on one line is cut off at the side, so
        // the widths are compared instead.
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : l->width() >= l->sizeHint().width();
        if (!fits)
            clipped << l->objectName() + QLatin1Char('=') + l->text();
    }
    return clipped.join(QLatin1Char(' '));
}

// The window's controls, found by the object names its texts and the tests
// know them by.
template <class T> T* named(const QObject& window, const char* name)
{
    // The search goes through all descendants and needs both the name and the type to match, so a
    // control that keeps its name but changes its class is reported as absent too. qFatal ends the
    // whole test program, which is why callers use the result without a null check.
    T* control = window.findChild<T*>(QLatin1String(name));
    if (control == nullptr)
        qFatal("The Read/Write window has no control %s", name);
    return control;
}

// Plain pointers into a window that owns the controls. They are valid only as long as that window,
// so tests fetch a fresh set through ui() instead of keeping one.
struct ReadWriteControls {
    QLabel* infoLabel;
    QProgressBar* progressBar;
    QPlainTextEdit* logView;
    QPushButton *connectButton, *verifyButton, *readButton, *writeButton, *configurationButton,
        *detailsButton, *cancelButton;
    QToolButton* writeMenuButton;
    QMenu* writeMenu;
    QAction *clearAction, *restoreAction, *compareAction;
};

// Looks all controls up anew on each call. That costs a little time but leaves nothing stale when
// form_ is replaced, and it works equally for form_ and for the window that EditorWindows creates.
ReadWriteControls ui(const ReadWriteWindow& form)
{
    // The initializers go by position and must follow the field order of ReadWriteControls. The
    // seven push buttons have the same type, so two of them swapped here would still compile and
    // the tests would click the wrong one.
    return {named<QLabel>(form, "Info"),
            named<QProgressBar>(form, "Progress"),
            named<QPlainTextEdit>(form, "Details"),
            named<QPushButton>(form, "bConnect"),
            named<QPushButton>(form, "bVerify"),
            named<QPushButton>(form, "bRead"),
            named<QPushButton>(form, "bWrite"),
            named<QPushButton>(form, "bConfig"),
            named<QPushButton>(form, "bDetails"),
            named<QPushButton>(form, "bCancel"),
            named<QToolButton>(form, "bPop"),
            named<QMenu>(form, "Popup"),
            named<QAction>(form, "pClear"),
            named<QAction>(form, "pRestore"),
            named<QAction>(form, "pCompare")};
}

// Returns a deep copy, so a snapshot taken before a write or a clear keeps its contents while the
// simulator's memory changes, and can be compared with it afterwards.
QByteArray eeprom(const sim::ReceiverSim& rx)
{
    const auto e = rx.eeprom();
    return QByteArray(reinterpret_cast<const char*>(e.data()), static_cast<qsizetype>(e.size()));
}

// Changes the simulated memory directly, without any traffic on the port. Tests use it to set the
// starting contents and to alter the EEPROM behind the window's back between two verifies.
void setEeprom(sim::ReceiverSim& rx, const QByteArray& data)
{
    rx.setEeprom(
        {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())});
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test starts with an
// empty home folder, default options and no receiver or window. A test then calls startReceiver(),
// makeForm() and openAndConnect() in that order, or openDocumentInProgram() when it needs the main
// window. Members are declared so that the window is destroyed before the receiver and the dialogs
// it uses.
class ReadWriteWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<sim::ReceiverSim> rx_;
    std::unique_ptr<ReadWriteWindow> form_;
    // The host callback returns the present value of this member, so a test may change an option
    // after makeForm() as well as before it.
    config::OptionSet options_;
    // This and the next two members play the main window's document for tests that have no main
    // window: its file, whether it has unsaved changes, and how often the window asked for it to
    // be saved.
    QString documentFile_;
    bool documentModified_ = false;
    int saves_ = 0;
    // What "Compare with receiver" handed to the main window: image, name.
    QList<std::pair<QByteArray, QString>> compared_;

    QString path(const QString& name) const { return home_->filePath(name); }

    // The options hold the faults and delays the simulator is to show. Call this before
    // makeForm(): attachPort() takes the receiver's address at that moment, and a receiver started
    // later would not be the one the window talks to.
    void startReceiver(sim::SimOptions so = {})
    {
        rx_ = std::make_unique<sim::ReceiverSim>(so);
        rx_->start();
    }

    // The window as the program creates it, its session on the simulator.
    void makeForm()
    {
        // There is no parent widget, so form_ is the only owner and cleanup() decides when the
        // window goes. The dialogs are passed by reference and must outlive it.
        form_ = std::make_unique<ReadWriteWindow>(*dialogs_, nullptr);
        ReadWriteHost host;
        host.options = [this] { return options_; };
        host.documentFile = [this] { return documentFile_; };
        host.documentModified = [this] { return documentModified_; };
        // Saving puts typicalImage() into the document's file. A test that starts with other bytes
        // on disk can therefore tell from the EEPROM whether the save came before the file was
        // read for writing.
        host.saveDocument = [this] {
            ++saves_;
            documentModified_ = false;
            return writeFile(documentFile_, typicalImage());
        };
        host.compareWithImage = [this](std::span<const std::uint8_t> image, const QString& name) {
            // The span is only a view of the caller's memory, so the bytes are copied before the
            // callback returns; the test looks at them much later.
            compared_.append({QByteArray(reinterpret_cast<const char*>(image.data()),
                                         static_cast<qsizetype>(image.size())),
                              name});
            return true;
        };
        form_->setHost(std::move(host));
        attachPort(*form_);
    }

    // Replaces the way the window gets its port, so that connecting reaches the simulator and no
    // real serial device. The link settings are ignored: the log still says that COM1 was opened
    // while the bytes go to the pseudo-terminal.
    void attachPort(ReadWriteWindow& form)
    {
        sim::ReceiverSim* rx = rx_.get();
        // The lambda holds a plain pointer to the present receiver, and asks for the device path
        // only when a session opens the port. The window must not connect after that receiver is
        // gone, and a new receiver needs another attachPort().
        form.setPortFactory([rx](const link::LinkSettings&) -> std::unique_ptr<link::Port> {
            return std::make_unique<SimPort>(rx->slavePath(), *rx);
        });
    }

    // The whole program on the simulated receiver with doc.bin (a typical
    // image) opened from the File menu; `ini` is trqedit.ini's text. Null
    // when the main window does not appear.
    std::unique_ptr<EditorWindows> openDocumentInProgram(const QByteArray& ini)
    {
        // The settings are written before any window is created, so that the program finds them
        // however early it reads them.
        if (!writeFile(path(QStringLiteral("trqedit.ini")), ini))
            return nullptr;
        auto windows = std::make_unique<EditorWindows>(*dialogs_);
        MainWindow& main = *windows->mainWindow;
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return nullptr;
        attachPort(*windows->readWriteWindow);
        const QString doc = path(QStringLiteral("doc.bin"));
        if (!writeFile(doc, typicalImage()))
            return nullptr;
        // Scripted answers are queued before the action that asks for them, because the dialog is
        // answered while trigger() is still running. Whether the file was really opened is left to
        // the callers, which compare the main window's file name with doc.bin.
        dialogs_->pushText(doc);
        main.action(QStringLiteral("bOpen"))->trigger();
        return windows;
    }

    // A simulated click on a hidden or disabled button would do nothing and show up only as a
    // timeout much later, so both are checked first. A failed QVERIFY returns from this helper
    // alone: the test is marked as failed, but its next lines still run.
    void click(QAbstractButton* button)
    {
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Splitting an empty text gives a list with one empty string, so last() can be used even on an
    // empty log.
    QStringList log() const { return ui(*form_).logView->toPlainText().split(QLatin1Char('\n')); }

    // Opens the window and connects; the loader runs afterwards.
    void openAndConnect()
    {
        // Needs startReceiver() and makeForm() before it. Connecting has two stages with a wait
        // for each: Verify takes the place of Connect once the receiver answers, and Read is
        // enabled only when the loader runs. A click on a transfer button between the two would
        // find it disabled.
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        click(ui(*form_).connectButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).verifyButton->isVisible(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
    }

    // Fits a window with no write in progress, where the right-hand button closes without a
    // question; stopping a write asks first and would need a scripted answer. Closing is not
    // immediate, because the session still has to end, so the window is awaited and the session
    // must be over by then.
    void closeWindow()
    {
        click(ui(*form_).cancelButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QVERIFY(!form_->sessionActive());
    }

    // Opens the Write button's menu with the mouse and clicks `item` in it.
    void clickPopupItem(QAction* item)
    {
        // The menu has to be on screen before actionGeometry() is of use, as items are laid out
        // when the menu is shown. The geometry is in the menu's own coordinates, which is what
        // mouseClick() expects for a click on the menu.
        click(ui(*form_).writeMenuButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeMenu->isVisible(), kWait);
        QVERIFY(item->isEnabled());
        QTest::mouseClick(ui(*form_).writeMenu, Qt::LeftButton, {},
                          ui(*form_).writeMenu->actionGeometry(item).center());
    }

    // Every request made of the dialogs, for a failure's message.
    QString requestsText() const
    {
        // Each request is printed as the number of its kind and its text, followed by the log, so
        // that a timeout shows what the window had asked and how far the session got.
        QStringList texts;
        for (const auto& r : dialogs_->requests())
            texts << QString::number(static_cast<int>(r.kind)) + QLatin1Char(':') + r.text;
        return texts.join(QLatin1String(" | ")) + QLatin1String(" || ") + log().join(QLatin1String(" / "));
    }

    // The backups in the program's Backups folder, oldest first.
    QStringList backups() const
    {
        // A folder that does not exist gives an empty list, so a test can check that no backup was
        // made without caring whether the folder was created.
        return QDir(path(QStringLiteral("Backups"))).entryList(QDir::Files, QDir::Name);
    }

private slots:
    // Sets up only what all tests share. The receiver and the window are left to the tests,
    // because many of them set faults or options first.
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        // Points the program at the temporary folder: the loader files, trqedit.ini, Languages and
        // Backups that the tests put there or look for are all beneath it. It has to be set before
        // any window is created.
        qputenv("TRQEDIT_HOME", home_->path().toLocal8Bit());
        // A small TRQ4200 loader: a few S-records.
        writeFile(path(QStringLiteral("load4200.ldr")),
                  "S00F000068656C6C6F202020202000003C\r\n"
                  "S11F00007C0802A6900100049421FFF07C6C1B787C8C23783C6000003863000026\r\n"
                  "S9030000FC\r\n");
        // Unlike the other loader, this one is plain binary: 300 bytes counting up in sevens, each
        // cut to eight bits. Byte 36 is 252 and byte 37 is 259 - 256 = 3.
        QByteArray raw(300, '\0');
        for (int i = 0; i < raw.size(); ++i) {
            raw[i] = static_cast<char>(i * 7);
        }
        writeFile(path(QStringLiteral("load2100.ldr")), raw);
        options_ = config::OptionSet{};
        options_.delayText = "1";
        // The transfers themselves; the backup before a write and the verify
        // after it have tests of their own (safetyNet...).
        options_.backupBeforeWrite = false;
        // With the backup and the verify both off, a write is a single transfer, so "Writting
        // finished OK" stays as the last message and tests can wait for it.
        options_.verifyAfterWrite = false;
        compared_.clear();
        documentFile_.clear();
        documentModified_ = false;
        saves_ = 0;
        dialogs_ = std::make_unique<ScriptedDialogs>();
    }

    // The order matters. A running session is stopped first, then the window goes, then the
    // receiver its port factory points to, and the dialogs last, after their count of unexpected
    // questions has been checked.
    void cleanup()
    {
        // Mostly for a test that failed halfway and left its window open. The session is stopped
        // and awaited so that the window is not destroyed while a transfer is still running.
        if (form_ != nullptr && form_->isVisible()) {
            form_->runner().stop();
            QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        }
        form_.reset();
        if (rx_ != nullptr) {
            rx_->stop();
        }
        rx_.reset();
        // Checked once the window is gone, so that a question asked while closing counts too. This
        // is what makes "asks nothing" hold in tests that simply queue no answer.
        QCOMPARE(dialogs_->unexpectedCount(), 0);
        dialogs_.reset();
        home_.reset();
    }

    // Follows one window through its whole life: ready, connecting, connected, read, verify,
    // closed and opened again. At each step both what is shown and what is enabled are checked, as
    // a button can be visible and yet disabled.
    void statesThroughReadAndVerify()
    {
        startReceiver();
        const QByteArray image = randomImage(7);
        setEeprom(*rx_, image);
        makeForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

        // Ready to connect.
        QCOMPARE(form_->windowTitle(), QStringLiteral("Read/Write Settings"));
        QCOMPARE(ui(*form_).infoLabel->text(),
                 QStringLiteral("Turn off receiver by unplugging from main power."));
        QVERIFY(fitsItsContents(*form_, *ui(*form_).cancelButton));
        // The height without the log. Showing the log must add exactly its own height and one
        // layout spacing to this, which is checked below.
        const int shortHeight = form_->height();
        QVERIFY(ui(*form_).connectButton->isVisible() && ui(*form_).connectButton->isEnabled());
        QVERIFY(ui(*form_).configurationButton->isVisible());
        QVERIFY(!ui(*form_).detailsButton->isVisible() && !ui(*form_).verifyButton->isVisible());
        QVERIFY(!ui(*form_).readButton->isEnabled() && !ui(*form_).writeButton->isEnabled() &&
                !ui(*form_).writeMenuButton->isEnabled());
        QVERIFY(!ui(*form_).logView->isVisible());

        // Connecting: nothing else to click but Cancel and the log's button.
        click(ui(*form_).connectButton);
        // There is no wait here on purpose: the buttons must be locked by the time the click
        // returns, or a second click could start a second session.
        QVERIFY(!ui(*form_).connectButton->isEnabled());
        QVERIFY(!ui(*form_).configurationButton->isVisible() && ui(*form_).detailsButton->isVisible());
        QVERIFY(!ui(*form_).readButton->isEnabled());
        click(ui(*form_).detailsButton);
        QVERIFY(ui(*form_).logView->isVisible());
        QCOMPARE(form_->height(), shortHeight + ReadWriteWindow::kLogHeight + form_->layout()->spacing());
        QVERIFY(fitsItsContents(*form_, *ui(*form_).logView));

        // Connected, the loader running.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Loader works OK."));
        QVERIFY(ui(*form_).writeButton->isEnabled() && ui(*form_).writeMenuButton->isEnabled());
        QVERIFY(!ui(*form_).connectButton->isVisible());
        // Verify is shown as soon as the receiver is connected but stays disabled, as no file has
        // been read or written yet that the EEPROM could be compared with.
        QVERIFY(ui(*form_).verifyButton->isVisible() && !ui(*form_).verifyButton->isEnabled());
        QVERIFY(log().contains(QStringLiteral("COM1 opened.")));
        QVERIFY(log().contains(QStringLiteral("Command mode enabled.")));
        QVERIFY(log().contains(QStringLiteral("Baud rate set to 115200")));
        // 116 is the size of the S-record text that init() writes, line ends included: 36 + 68 +
        // 12 characters. A change to that loader changes this number.
        QVERIFY(log().contains(QStringLiteral("Loader length: 116 bytes")));

        // Read into a new file; the transfers are locked while it runs.
        const QString out = path(QStringLiteral("out.bin"));
        // Answers are used in the order they are queued: first the name of the new file, then the
        // question whether to open it, which comes only after the read has finished.
        dialogs_->pushText(out);
        dialogs_->push(DialogAnswer::No); // not opened in the editor
        click(ui(*form_).readButton);
        QVERIFY(!ui(*form_).readButton->isEnabled() && !ui(*form_).writeButton->isEnabled() &&
                !ui(*form_).writeMenuButton->isEnabled());
        // The second answer is used up when the read is over, so this waits for the end of the
        // transfer and not just for the file dialog.
        QTRY_VERIFY_WITH_TIMEOUT(dialogs_->allAnswered(), kWait);
        const auto& save = dialogs_->requests().at(0);
        QCOMPARE(save.kind, Kind::SaveFile);
        QCOMPARE(save.file.fileName, QStringLiteral("4200"));
        QCOMPARE(save.file.defaultSuffix, QStringLiteral("bin"));
        QCOMPARE(save.file.filter, QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
        QVERIFY(save.file.confirmOverwrite);
        QCOMPARE(dialogs_->requests().at(1).kind, Kind::Message);
        QVERIFY(dialogs_->requests().at(1).text.endsWith(out));
        QCOMPARE(readFile(out), image);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Reading complete."));
        QVERIFY(log().contains(QStringLiteral("Reading started...")));
        // Only the beginning of the line is compared, because the seconds after it vary. It also
        // requires the simulated read to take less than a minute.
        QVERIFY(log().last().startsWith(QStringLiteral("Reading complete.  Time: 0 min ")));
        QCOMPARE(ui(*form_).progressBar->value(), ui(*form_).progressBar->maximum());
        QCOMPARE(ui(*form_).progressBar->text(), QStringLiteral("100%"));
        // Captions carry an ampersand for the access key, which is removed before comparing. The
        // button changes to OK after a completed transfer and back to Cancel for a new session.
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        QCOMPARE(form_->linkFileName(), out);
        QVERIFY(ui(*form_).readButton->isEnabled() && ui(*form_).verifyButton->isEnabled());

        // Verify compares with the file just read.
        click(ui(*form_).verifyButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Verify complete."), kWait);
        // The result text can appear before the session is free again. Clicking Verify at once
        // might find it disabled, so the button is awaited separately.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).verifyButton->isEnabled(), kWait);
        QByteArray changed = image;
        // One bit of the very last byte is flipped, so Verify finds the difference only if it goes
        // through the entire image. The message gives the address in hexadecimal.
        changed[0x7FFF] = static_cast<char>(changed[0x7FFF] ^ 1);
        setEeprom(*rx_, changed);
        click(ui(*form_).verifyButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(),
                                  QStringLiteral("EEPROM different at address 7FFF !!!"), kWait);
        QVERIFY(log().contains(QStringLiteral("EEPROM different at address 7FFF !!!")));

        // Closing takes the receiver out of its mode and closes the port.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).verifyButton->isEnabled(), kWait);
        closeWindow();
        QVERIFY(rx_->received().ends_with("0\r0\n"));
        // isVisible() is false for all controls of a closed window, so isVisibleTo() is used: it
        // tells which of the two buttons would show at the next opening.
        QVERIFY(ui(*form_).connectButton->isVisibleTo(form_.get()) &&
                !ui(*form_).verifyButton->isVisibleTo(form_.get()));

        // The next opening starts again at the beginning.
        form_->show();
        // The same window object is shown again, so the buttons, the caption and the log must have
        // been reset by the window itself and not by a new construction.
        QVERIFY(ui(*form_).connectButton->isEnabled() && ui(*form_).configurationButton->isVisible());
        QVERIFY(!ui(*form_).readButton->isEnabled());
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        QVERIFY(ui(*form_).logView->toPlainText().isEmpty());
        // With no session running there is nothing to wind down, so the window must be hidden as
        // soon as reject() returns.
        form_->reject();
        QVERIFY(!form_->isVisible());
    }

    // The plain way to write: a file chosen in the dialog is sent, the whole EEPROM is compared
    // with it, and Verify then accepts the same file without asking for a name.
    void writeChosenFileAndVerify()
    {
        startReceiver();
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        QCOMPARE(dialogs_->requests().at(0).kind, Kind::OpenFile);
        QCOMPARE(dialogs_->requests().at(0).file.filter,
                 QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Writting finished OK"),
                                  kWait);
        QCOMPARE(eeprom(*rx_), typicalImage());
        QVERIFY(log().last().startsWith(QStringLiteral("Writting finished OK  Time: 0 min ")));
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).verifyButton->isEnabled(), kWait);
        click(ui(*form_).verifyButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Verify complete."), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).verifyButton->isEnabled(), kWait);
        closeWindow();
    }

    // A file that is not a whole image is refused; one that fails the image
    // check goes out only with the user's consent.
    void writeRefusesOrAsksAboutBadFiles()
    {
        startReceiver();
        const QByteArray before = randomImage(3);
        setEeprom(*rx_, before);
        makeForm();
        openAndConnect();

        const QString shortFile = path(QStringLiteral("short.bin"));
        // One byte short of the 0x8000 a whole image has. Only the file name is queued as an
        // answer, so a question about sending it anyway would be counted as unexpected.
        writeFile(shortFile, typicalImage().left(0x7FFF));
        dialogs_->pushText(shortFile);
        click(ui(*form_).writeButton);
        // The error is shown while the click is still being handled, so no wait is needed. A
        // message that has only an OK button needs no scripted answer.
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong file!!!"));
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);

        const QString bad = path(QStringLiteral("bad.bin"));
        QByteArray broken = typicalImage();
        // An exclusive or with a value other than zero changes the byte whatever it was. The file
        // keeps its full length, so it passes the size check and fails only the check of its
        // contents.
        broken[282] = static_cast<char>(broken[282] ^ 0x55); // the header checksum
        writeFile(bad, broken);
        dialogs_->pushText(bad);
        dialogs_->push(DialogAnswer::No);
        click(ui(*form_).writeButton);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Warning);
        QVERIFY(dialogs_->requests().last().text.contains(QStringLiteral("not a valid settings image")));
        QVERIFY(ui(*form_).writeButton->isEnabled());
        QCOMPARE(eeprom(*rx_), before);
        // Looks through all bytes received since the start, the loader included, for the letter
        // that starts a write. That works because the loader's text from init() contains no W.
        QVERIFY(rx_->received().find('W') == std::string::npos);

        dialogs_->pushText(bad);
        dialogs_->push(DialogAnswer::Yes);
        click(ui(*form_).writeButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Writting finished OK"),
                                  kWait);
        // With the user's consent the file goes out exactly as it is: the EEPROM must hold the
        // altered checksum byte, not a corrected one.
        QCOMPARE(eeprom(*rx_), broken);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        closeWindow();
    }

    // "Select file to write to receiver" off: the document's file goes out,
    // saved first when the user wants its changes in it.
    void writeSendsTheDocumentsFile()
    {
        startReceiver();
        options_.chooseFileToWrite = false;
        documentFile_ = path(QStringLiteral("doc.bin"));
        // These bytes differ from what saveDocument writes. If the EEPROM holds typicalImage() in
        // the end, the file was saved before it was sent.
        writeFile(documentFile_, randomImage(9)); // the state on disk before saving
        documentModified_ = true;
        makeForm();
        openAndConnect();

        // Cancel at the question stops the whole step: nothing is saved, nothing is sent, and
        // Write can be clicked again at once.
        dialogs_->push(DialogAnswer::Cancel);
        click(ui(*form_).writeButton);
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Save changes?"));
        QCOMPARE(saves_, 0);
        QVERIFY(ui(*form_).writeButton->isEnabled());

        dialogs_->push(DialogAnswer::Yes);
        click(ui(*form_).writeButton);
        // The save has happened by the time the click returns, so the file on disk is complete
        // before the session reads it.
        QCOMPARE(saves_, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Writting finished OK"),
                                  kWait);
        QCOMPARE(eeprom(*rx_), typicalImage());
        QCOMPARE(form_->linkFileName(), documentFile_);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        closeWindow();
    }

    void clearFromThePopup()
    {
        startReceiver();
        setEeprom(*rx_, randomImage(5));
        makeForm();
        openAndConnect();
        const QByteArray before = eeprom(*rx_);
        // The number of bytes received so far. If it is unchanged after the user says No, nothing
        // at all was sent, which is stricter than an unchanged EEPROM.
        const std::size_t sentBefore = rx_->received().size();
        auto clickClear = [this] {
            click(ui(*form_).writeMenuButton);
            QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeMenu->isVisible(), kWait);
            const QRect item = ui(*form_).writeMenu->actionGeometry(ui(*form_).clearAction);
            QCOMPARE(ui(*form_).clearAction->text(), QStringLiteral("Clear"));
            QTest::mouseClick(ui(*form_).writeMenu, Qt::LeftButton, {}, item.center());
        };
        // Asked first, No by default: No leaves the receiver alone.
        dialogs_->push(DialogAnswer::No);
        clickClear();
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral(
                     "Clear the whole EEPROM of the receiver? Every channel and setting in it is lost."));
        // That nothing happens cannot be awaited as a state, so the test gives a wrongly started
        // session a fifth of a second to send something before it looks.
        QTest::qWait(200);
        QCOMPARE(rx_->received().size(), sentBefore);
        QCOMPARE(eeprom(*rx_), before);
        QVERIFY(ui(*form_).readButton->isEnabled());
        dialogs_->push(DialogAnswer::Yes);
        clickClear();
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Clear complete."), kWait);
        // A cleared EEPROM has all bits set, so each of its 0x8000 bytes reads FF and not 00.
        QCOMPARE(eeprom(*rx_), QByteArray(0x8000, '\xFF'));
        QVERIFY(log().contains(QStringLiteral("Clear started...")));
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        // After a clear there is no file that the receiver should match, so Verify stays disabled
        // although the transfer went well.
        QVERIFY(!ui(*form_).verifyButton->isEnabled());
        closeWindow();
    }

    void faultShowsItsMessageAndKeepsTheFile()
    {
        sim::SimOptions so;
        // The simulator answers with this status byte, and the log must show it in hexadecimal as
        // "Status: 31".
        so.faults.statusByte = 0x31;
        startReceiver(so);
        makeForm();
        openAndConnect();
        const QString old = path(QStringLiteral("old.bin"));
        // The user picks a file that already has contents. The read then fails, and the old
        // contents must still be there, so the program may not overwrite the file before the read
        // is complete.
        writeFile(old, typicalImage());
        dialogs_->pushText(old);
        click(ui(*form_).readButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(),
                                  QStringLiteral("Reading error: wrong I2C status!!!"), kWait);
        QVERIFY(log().contains(QStringLiteral("Status: 31")));
        QVERIFY(log().contains(QStringLiteral("Reading error: wrong I2C status!!!")));
        QCOMPARE(readFile(old), typicalImage());
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        QVERIFY(!ui(*form_).verifyButton->isEnabled());
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        closeWindow();
    }

    void cancelInTheMiddleOfARead()
    {
        sim::SimOptions so;
        // Each block of a read is 256 bytes, so the progress bar stops at 10 * 256 = 2560 of 32768
        // and the session keeps waiting. This gives the test a read that is certain to be
        // unfinished when Cancel is clicked.
        so.faults.stopAfter = 10; // the receiver goes silent after ten blocks
        startReceiver(so);
        makeForm();
        openAndConnect();
        const QString old = path(QStringLiteral("old.bin"));
        writeFile(old, typicalImage());
        dialogs_->pushText(old);
        click(ui(*form_).readButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).progressBar->value() >= 10 * 256, kWait);
        // The window stays usable while the session waits.
        QVERIFY(ui(*form_).cancelButton->isEnabled());
        click(ui(*form_).detailsButton);
        QVERIFY(ui(*form_).logView->isVisible());
        // No answer is queued: cancelling a read changes nothing in the receiver, so it must end
        // without a question.
        click(ui(*form_).cancelButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QCOMPARE(readFile(old), typicalImage());
        // The folder is as it was: no partial file beside the old image.
        QVERIFY(!QFile::exists(old + QStringLiteral(".partial")));
        // The whole folder is compared and not just the one name, so a temporary file under any
        // other name would be noticed too. The two loaders come from init().
        QCOMPARE(QDir(home_->path()).entryList(QDir::Files),
                 (QStringList{"load2100.ldr", "load4200.ldr", "old.bin"}));
        QVERIFY(log().contains(QStringLiteral("Reading cancelled.")));
        QVERIFY(rx_->received().ends_with("0\r0\n"));
    }

    // A port that cannot be opened: its reason, and Connect usable again.
    void portThatCannotBeOpened()
    {
        startReceiver();
        makeForm();
        // Replaces the factory that makeForm() attached. The device path lies in the temporary
        // folder and does not exist, so opening it fails on any machine.
        form_->setPortFactory([this](const link::LinkSettings&) -> std::unique_ptr<link::Port> {
            return std::make_unique<link::QtSerialPort>(path(QStringLiteral("no-such-port")).toStdString());
        });
        form_->show();
        click(ui(*form_).connectButton);
        // The port is opened after the click has returned, so the failure arrives later. Connect
        // being enabled again marks the end of the attempt.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).connectButton->isEnabled(), kWait);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);
        QVERIFY(ui(*form_).configurationButton->isVisible());
        QVERIFY(!ui(*form_).readButton->isEnabled());
        form_->reject();
        QVERIFY(!form_->isVisible());
    }

    // The "E" key makes the transfers usable without the connection steps,
    // for a receiver whose loader still runs; a transfer then opens the port
    // and talks to the loader at once.
    void keyEMakesTransfersUsable()
    {
        startReceiver(); // switched off: no loader answers
        makeForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(!ui(*form_).readButton->isEnabled());
        // The key goes to the window itself, without a modifier and without a connection. Connect
        // stays usable beside the transfer buttons.
        QTest::keyClick(form_.get(), Qt::Key_E);
        QVERIFY(ui(*form_).readButton->isEnabled() && ui(*form_).writeButton->isEnabled() &&
                ui(*form_).writeMenuButton->isEnabled());
        QVERIFY(ui(*form_).connectButton->isEnabled());
        dialogs_->pushText(path(QStringLiteral("x.bin")));
        click(ui(*form_).readButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(),
                                  QStringLiteral("Reading error: wrong I2C status!!!"), kWait);
        QVERIFY(log().contains(QStringLiteral("No I2C read Status.")));
        // The first byte received is already the read command: no attempt to wake the receiver and
        // no loader went out before it.
        QVERIFY(rx_->received().starts_with("R"));
        // The read got no answer, so the chosen file must not have been created, not even empty.
        QVERIFY(!QFile::exists(path(QStringLiteral("x.bin"))));
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        closeWindow();
        QVERIFY(rx_->received().ends_with("0\r0\n"));
    }

    // A write backs up the receiver first and is verified after; the log
    // names the backup. "Restore backup..." opens in the Backups folder and
    // writes the chosen backup back, after a backup of its own.
    void safetyNetBacksUpVerifiesAndRestores()
    {
        startReceiver();
        const QByteArray before = randomImage(21);
        setEeprom(*rx_, before);
        options_.backupBeforeWrite = true;
        options_.verifyAfterWrite = true;
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        // One click starts three transfers in a row: backup, write and verify. The transfer
        // buttons are locked from the click until the last of them is over, so this wait covers
        // the whole chain.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Verify complete."));
        QCOMPARE(eeprom(*rx_), typicalImage());
        QStringList files = backups();
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].endsWith(QLatin1String("_TRQ4200.bin")), qPrintable(files[0]));
        const QString backup = path(QStringLiteral("Backups/") + files[0]);
        QCOMPARE(readFile(backup), before);
        const QStringList lines = log();
        // Gives a line's position in the log, or the largest number if it is absent. In the three
        // comparisons below a missing line on the left is never smaller, so it fails the check. A
        // missing "Verify started..." on the right would pass, and the comparison of the last line
        // covers that case.
        const auto at = [&](const QString& line) {
            const auto index = lines.indexOf(line);
            return index < 0 ? std::numeric_limits<qsizetype>::max() : index;
        };
        QVERIFY(at(QStringLiteral("Reading started...")) <
                at(QStringLiteral("Backup of the receiver's settings saved in ") + backup));
        QVERIFY(at(QStringLiteral("Backup of the receiver's settings saved in ") + backup) <
                at(QStringLiteral("Writting started...")));
        QVERIFY(at(QStringLiteral("Writting started...")) < at(QStringLiteral("Verify started...")));
        QCOMPARE(lines.last(), QStringLiteral("Verify complete."));

        // The backup of a receiver is whatever it held, here no valid
        // settings image: asked about as any such file.
        QCOMPARE(ui(*form_).restoreAction->text(), QStringLiteral("Restore backup..."));
        dialogs_->pushText(backup);
        dialogs_->push(DialogAnswer::Yes);
        // Remembered so that the restore's own requests can be addressed: the file dialog is at
        // `asked` and the question about the image follows it, which makes two more.
        const auto asked = dialogs_->requests().size();
        clickPopupItem(ui(*form_).restoreAction);
        QCOMPARE(dialogs_->requests().size(), asked + 2);
        QCOMPARE(dialogs_->requests().at(asked).kind, Kind::OpenFile);
        // Both paths are made canonical first, because the temporary folder may be reached through
        // a symbolic link and the same folder would then have two spellings.
        QCOMPARE(QDir(dialogs_->requests().at(asked).file.directory).canonicalPath(),
                 QDir(path(QStringLiteral("Backups"))).canonicalPath());
        QVERIFY(dialogs_->requests().last().text.contains(QStringLiteral("not a valid settings image")));
        // The end of the transfer is awaited in two steps. Write is enabled before the restore
        // begins, so waiting only for the enabled state could succeed before anything was sent.
        QTRY_VERIFY_WITH_TIMEOUT(!ui(*form_).writeButton->isEnabled(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Verify complete."));
        QCOMPARE(eeprom(*rx_), before);
        QCOMPARE(form_->linkFileName(), backup);
        files = backups();
        QCOMPARE(files.size(), 2);
        // The first backup is taken out of the list, so the one that remains is the restore's own,
        // whatever the order of the names. It must hold what the receiver had just before the
        // restore, which is the image written above.
        files.removeAll(QFileInfo(backup).fileName());
        QCOMPARE(readFile(path(QStringLiteral("Backups/") + files[0])), typicalImage());
        closeWindow();
    }

    // A write stopped halfway: the message names the backup, which holds
    // what the receiver had.
    void safetyNetStoppedWriteNamesTheBackup()
    {
        sim::SimOptions so;
        // A whole read is 0x8000 / 256 = 128 blocks, used up by the backup. The write then gets
        // twenty frames of 64 bytes through, 1280 bytes, and stalls there until it is stopped.
        so.faults.stopAfter = 128 + 20; // the backup's read, then twenty frames of the write
        startReceiver(so);
        const QByteArray before = randomImage(24);
        setEeprom(*rx_, before);
        options_.backupBeforeWrite = true;
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        // The backup's read moves the same progress bar. Waiting for the write's message first
        // keeps the next wait from being satisfied by the backup.
        QTRY_VERIFY_WITH_TIMEOUT(
            ui(*form_).infoLabel->text().startsWith(QStringLiteral("Writting started...")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).progressBar->value() >= 20 * 64, kWait);
        dialogs_->push(DialogAnswer::Yes); // stop writing
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        // The message about the backup comes after the session has ended, so it is awaited
        // separately. Until then the last request is the Yes/No question about stopping, which has
        // other buttons.
        QTRY_VERIFY2_WITH_TIMEOUT(dialogs_->requests().last().kind == Kind::Message &&
                                      dialogs_->requests().last().buttons == DialogButtons::Ok,
                                  qPrintable(requestsText()), kWait);
        const QStringList files = backups();
        QCOMPARE(files.size(), 1);
        const QString backup = path(QStringLiteral("Backups/") + files[0]);
        QCOMPARE(readFile(backup), before);
        const auto& box = dialogs_->requests().last();
        QCOMPARE(box.kind, Kind::Message);
        QCOMPARE(box.icon, DialogIcon::Error);
        QCOMPARE(box.text, QStringLiteral("The settings the receiver had before are kept in\n") + backup);
        QVERIFY(form_->isVisible());
        closeWindow();
    }

    // No backup, no write: the message says so and the receiver keeps its
    // settings.
    void safetyNetFailedBackupWritesNothing()
    {
        sim::SimOptions so;
        so.faults.statusByte = 0x31; // every read fails
        startReceiver(so);
        const QByteArray before = randomImage(25);
        setEeprom(*rx_, before);
        options_.backupBeforeWrite = true;
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        // The two requests are the choice of the file and the message that the backup failed. A
        // write started in spite of it would also show up in the log, which is checked below.
        QTRY_VERIFY2_WITH_TIMEOUT(dialogs_->requests().size() == 2, qPrintable(requestsText()), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        const QString text = QStringLiteral(
            "No backup of the receiver's settings could be made: nothing was written to the receiver.");
        QCOMPARE(dialogs_->requests().last().text, text);
        QCOMPARE(ui(*form_).infoLabel->text(), text);
        QCOMPARE(eeprom(*rx_), before);
        QVERIFY(!log().contains(QStringLiteral("Writting started...")));
        // The failed read must not leave an incomplete file in the folder either, as it could
        // later be taken for a real backup.
        QVERIFY(backups().isEmpty());
        closeWindow();
    }

    // "Compare with receiver" reads the EEPROM and hands it to the main
    // window's comparison, named by the model; nothing is offered to open.
    void compareWithReceiverFromThePopup()
    {
        startReceiver();
        const QByteArray image = randomImage(23);
        setEeprom(*rx_, image);
        makeForm();
        openAndConnect();
        QCOMPARE(ui(*form_).compareAction->text(), QStringLiteral("Compare with receiver"));
        clickPopupItem(ui(*form_).compareAction);
        // The comparison is handed over through the host callback once the read is complete, so an
        // entry in compared_ means that the whole image has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(compared_.size(), 1, kWait);
        QCOMPARE(compared_[0].first, image);
        QCOMPARE(compared_[0].second, QStringLiteral("TRQ4200"));
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Reading complete."));
        // The image goes straight to the comparison: no file name is asked for and no question
        // follows.
        QVERIFY(dialogs_->requests().isEmpty());
        // A read after it is a read again: offered to open.
        dialogs_->pushText(path(QStringLiteral("out.bin")));
        dialogs_->push(DialogAnswer::No);
        click(ui(*form_).readButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs_->allAnswered(), kWait);
        // The count is still 1, so the ordinary read did not go to the comparison again. The
        // special purpose of the previous read must end with that read.
        QCOMPARE(compared_.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        closeWindow();
    }

    // From the main window: "Compare with receiver" lists what differs
    // between the open document and the receiver's settings.
    void mainWindowComparesWithTheReceiver()
    {
        startReceiver();
        setEeprom(*rx_, spreadImage(6, 3));
        const std::unique_ptr<EditorWindows> windows = openDocumentInProgram("[RWopts]\r\nDelay=1\r\n");
        QVERIFY(windows);
        MainWindow& main = *windows->mainWindow;
        const QString doc = path(QStringLiteral("doc.bin"));
        QCOMPARE(main.fileName(), doc);

        // The window is modal, so trigger() below does not return until it is closed. The whole
        // conversation with it is therefore queued beforehand as a script, which runs while the
        // window is open. Its references to local variables stay valid because trigger() is called
        // in this same function.
        dialogs_->pushWindow([&](QDialog& dialog) {
            auto& form = static_cast<ReadWriteWindow&>(dialog);
            QTest::mouseClick(ui(form).connectButton, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(ui(form).readButton->isEnabled(), kWait);
            QTest::mouseClick(ui(form).writeMenuButton, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(ui(form).writeMenu->isVisible(), kWait);
            QTest::mouseClick(ui(form).writeMenu, Qt::LeftButton, {},
                              ui(form).writeMenu->actionGeometry(ui(form).compareAction).center());
            QTRY_VERIFY_WITH_TIMEOUT(windows->compareWindow->isVisible(), kWait);
            // The comparison can appear while the session is still finishing. Read being enabled
            // again shows that it is idle, and only then is Esc sent to close the window.
            QTRY_VERIFY_WITH_TIMEOUT(ui(form).readButton->isEnabled(), kWait);
            QTest::keyClick(&form, Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kWait);
        });
        main.action(QStringLiteral("bWrite"))->trigger();
        // Confirms that the script really ran. If the action had opened no window, the checks
        // inside the lambda would have been skipped without a failure.
        QVERIFY(dialogs_->allAnswered());
        CompareWindow& compare = *windows->compareWindow;
        QVERIFY(compare.isVisible());
        const QString files = child<QLabel>(&compare, "lFiles")->text();
        QVERIFY2(files.contains(QStringLiteral("doc.bin")), qPrintable(files));
        QVERIFY2(files.contains(QStringLiteral("TRQ4200")), qPrintable(files));
        QVERIFY(!compare.comparison().equal());
        QVERIFY(!compare.comparison().channelsOnlyInB.empty());
        // Nothing was written, and the document is as it was.
        QCOMPARE(eeprom(*rx_), spreadImage(6, 3));
        QCOMPARE(main.fileName(), doc);
    }

    // From the main window: write the edited document (saved first), read the
    // receiver into a new file and open it in the editor.
    void mainWindowRoundTrip()
    {
        startReceiver();
        const std::unique_ptr<EditorWindows> windows = openDocumentInProgram(
            "[RWopts]\r\nDelay=1\r\n[Opts]\r\nSelectFile=0\r\nBackup=0\r\nVerifyWrite=0\r\n");
        QVERIFY(windows);
        MainWindow& main = *windows->mainWindow;
        const QString doc = path(QStringLiteral("doc.bin"));
        QCOMPARE(main.fileName(), doc);
        // The document counts as unchanged, so Write must send doc.bin without asking about
        // saving; no answer is queued for that question. The settings above turn off the file
        // choice, the backup and the verify, which leaves the write as a single transfer.
        main.document().clearModified();
        QVERIFY(main.action(QStringLiteral("bWrite"))->isEnabled());
        QVERIFY(main.action(QStringLiteral("mReadWrite"))->isEnabled());
        const QString out = path(QStringLiteral("read.bin"));

        dialogs_->pushWindow([&](QDialog& dialog) {
            auto& form = static_cast<ReadWriteWindow&>(dialog);
            // Makes sure that the cast above was right: the window that opened is the very one to
            // which the simulator's port was attached.
            QCOMPARE(&form, windows->readWriteWindow.get());
            // Config opens the configuration window over this one.
            dialogs_->pushWindow([](QDialog&) {});
            // The configuration window is modal as well. The empty script queued just before lets
            // it open and close at once, so the click returns and the request can be checked.
            QTest::mouseClick(ui(form).configurationButton, Qt::LeftButton);
            QCOMPARE(dialogs_->requests().last().kind, Kind::Window);
            QCOMPARE(dialogs_->requests().last().text, QStringLiteral("ConfigForm"));
            QTest::mouseClick(ui(form).connectButton, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(ui(form).writeButton->isEnabled(), kWait);
            QTest::mouseClick(ui(form).writeButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ui(form).infoLabel->text(), QStringLiteral("Writting finished OK"),
                                      kWait);
            QTRY_VERIFY_WITH_TIMEOUT(ui(form).readButton->isEnabled(), kWait);
            // Queued only now, after the write: the answers are for the read alone, the name of
            // the new file first and the wish to open it second.
            dialogs_->pushText(out);
            dialogs_->push(DialogAnswer::Yes); // open what was read
            QTest::mouseClick(ui(form).readButton, Qt::LeftButton);
            // Opening what was read closes the window by itself, so the script ends with a wait
            // and sends no key or click.
            QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kWait);
        });
        main.action(QStringLiteral("bWrite"))->trigger();
        QVERIFY(dialogs_->allAnswered());
        QCOMPARE(eeprom(*rx_), readFile(doc));
        QCOMPARE(readFile(out), readFile(doc));
        QCOMPARE(main.fileName(), out);
        QVERIFY(rx_->received().ends_with("0\r0\n"));
    }

    // While a transfer runs, the right-hand button reads "Cancel"; stopping
    // a write asks first, and a stopped write leaves the window open saying
    // that the receiver's settings are incomplete, Connect usable again.
    void stoppingAWriteAsksAndSaysTheSettingsAreIncomplete()
    {
        sim::SimOptions so;
        // The read in the first half of the test uses up 128 answers, 0x8000 bytes in blocks of
        // 256. Leaving that read out would let the write run on for 148 frames before it stalls.
        so.faults.stopAfter = 128 + 20; // a read, then twenty frames of the write
        startReceiver(so);
        setEeprom(*rx_, randomImage(11));
        makeForm();
        openAndConnect();
        dialogs_->pushText(path(QStringLiteral("first.bin")));
        dialogs_->push(DialogAnswer::No);
        click(ui(*form_).readButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), QStringLiteral("Reading complete."), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(
            ui(*form_).infoLabel->text().startsWith(QStringLiteral("Writting started...")), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).progressBar->value() >= 20 * 64, kWait);
        // The write stands at 1280 of 32768 bytes. It cannot finish by itself while the questions
        // are asked, because the receiver no longer answers.
        QVERIFY(ui(*form_).progressBar->value() < ui(*form_).progressBar->maximum());

        // No: the write goes on.
        dialogs_->push(DialogAnswer::No);
        click(ui(*form_).cancelButton);
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral("Stop writing? The receiver would be left with incomplete settings."));
        QVERIFY(form_->isVisible());
        QVERIFY(form_->sessionActive() && !ui(*form_).readButton->isEnabled());

        // Esc asks the same; Yes stops the write and the window stays.
        dialogs_->push(DialogAnswer::Yes);
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        QVERIFY(form_->isVisible());
        const QString incomplete = QStringLiteral(
            "The receiver's settings are incomplete! Writing the settings again repairs them.");
        QCOMPARE(ui(*form_).infoLabel->text(), incomplete);
        QVERIFY(log().contains(QStringLiteral("Writing cancelled.")));
        QVERIFY(log().contains(incomplete));
        // After a stopped write the window is back in its unconnected state, with Connect in the
        // place of Verify. Writing again thus starts with a new connection.
        QVERIFY(ui(*form_).connectButton->isVisible() && ui(*form_).connectButton->isEnabled());
        QVERIFY(!ui(*form_).verifyButton->isVisible());
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        // The message about incomplete settings is longer than the usual texts in this line, so
        // the layout is checked again with it in place.
        QVERIFY(clippedCaptions(*form_).isEmpty());
        closeWindow();
    }

    // The right-hand button follows the session, not the last caption set:
    // a change of language while a write runs keeps "Cancel"; closing while
    // connecting again after a stopped write asks nothing (nothing is written).
    void rightButtonAndClosingFollowTheSession()
    {
        sim::SimOptions so;
        so.faults.stopAfter = 128 + 20; // a read, then twenty frames of the write
        startReceiver(so);
        setEeprom(*rx_, randomImage(12));
        makeForm();
        openAndConnect();
        dialogs_->pushText(path(QStringLiteral("first.bin")));
        dialogs_->push(DialogAnswer::No);
        click(ui(*form_).readButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).progressBar->value() >= 20 * 64, kWait);
        // The call that puts all captions in place again after a change of language. It must work
        // out OK or Cancel from the running session, or it would bring back the OK of the finished
        // read.
        form_->applyCaptions();
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));

        dialogs_->push(DialogAnswer::Yes);
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        QVERIFY(form_->isVisible());
        // The number of requests so far. It must be the same after the window is closed during the
        // new connection, which shows that the stopped write before it no longer leads to a
        // question.
        const int asked = dialogs_->requests().size();

        click(ui(*form_).connectButton);
        QVERIFY(form_->sessionActive());
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QCOMPARE(dialogs_->requests().size(), asked);
        QVERIFY(!form_->sessionActive());
    }

    // A write that fails keeps the window open and says the same.
    void failedWriteSaysTheSettingsAreIncomplete()
    {
        sim::SimOptions so;
        // 0x140 is 320, which is 5 * 64: five frames of the write are accepted and the sixth is
        // refused. The EEPROM has then been changed in part when the write gives up.
        so.faults.refuseAddress = 0x140;
        so.faults.refuseTimes = 4;
        startReceiver(so);
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(ui(*form_).writeButton);
        const QString incomplete = QStringLiteral(
            "The receiver's settings are incomplete! Writing the settings again repairs them.");
        QTRY_COMPARE_WITH_TIMEOUT(ui(*form_).infoLabel->text(), incomplete, kWait);
        QVERIFY(log().contains(QStringLiteral("Writting aborted!!!")));
        QCOMPARE(log().last(), incomplete);
        // Unlike a write stopped by the user, a failed one leaves the connection in place: Write
        // becomes usable again without a new Connect.
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).writeButton->isEnabled(), kWait);
        QVERIFY(form_->isVisible());
        QCOMPARE(ui(*form_).cancelButton->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        closeWindow();
    }

    // A missing loader file: one message naming the folder searched, the
    // window says the connection failed, Connect is usable again. Checked
    // before the receiver is woken, and again when the file goes meanwhile.
    void missingLoaderIsOneMessageAndConnectStaysUsable()
    {
        sim::SimOptions so;
        // The delay leaves time between the second click on Connect and the moment the loader is
        // needed, so the file can be removed in between.
        so.bootDelayMs = 1500;
        startReceiver(so);
        makeForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QString loader = path(QStringLiteral("load4200.ldr"));
        const QByteArray loaderBytes = readFile(loader);
        QVERIFY(QFile::remove(loader));
        const QString missing = QStringLiteral("Loader file not found:\n") +
                                QDir(home_->path()).absoluteFilePath(QStringLiteral("load4200.ldr"));

        click(ui(*form_).connectButton);
        // The check comes before the session starts, so all its effects are there when the click
        // returns. The receiver has not been sent a single byte, as the comparison with an empty
        // string below shows.
        QCOMPARE(dialogs_->requests().size(), 1);
        QCOMPARE(dialogs_->requests().last().text, missing);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Connection failed!!!"));
        QVERIFY(ui(*form_).connectButton->isVisible() && ui(*form_).connectButton->isEnabled());
        QCOMPARE(rx_->received(), std::string());

        // The file goes while the receiver is being woken: the link tells
        // it once, the session ends, Connect is usable again.
        QVERIFY(writeFile(loader, loaderBytes));
        // The file is back, so this click passes the first check and a session begins. Only the
        // second check, made when the loader is about to be sent, can notice that it has gone
        // again.
        click(ui(*form_).connectButton);
        QVERIFY(form_->sessionActive());
        QVERIFY(QFile::remove(loader));
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        QCOMPARE(dialogs_->requests().size(), 2);
        QCOMPARE(dialogs_->requests().last().text, missing);
        QCOMPARE(ui(*form_).infoLabel->text(), QStringLiteral("Connection failed!!!"));
        QVERIFY(ui(*form_).connectButton->isVisible() && ui(*form_).connectButton->isEnabled());
        QVERIFY(!ui(*form_).readButton->isEnabled());
        QVERIFY(rx_->received().find("9002") == std::string::npos);
        form_->reject();
        QVERIFY(!form_->isVisible());
    }

    // Enter connects; once connected Verify is the default button; every
    // button has its own access key.
    void keyboardConnectsAndEveryButtonHasAnAccessKey()
    {
        startReceiver();
        setEeprom(*rx_, randomImage(2));
        makeForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Keyboard focus and the default button depend on the window being active, which showing
        // it does not ensure.
        QApplication::setActiveWindow(form_.get());
        QVERIFY(ui(*form_).connectButton->isDefault());
        QTRY_COMPARE(QApplication::focusWidget(), ui(*form_).connectButton);
        QSet<int> keys;
        // Buttons that are hidden at the moment are included. Connect and Verify, or Config and
        // the log's button, are not shown together, yet their keys have to differ, so that a key
        // does not change its meaning with the state of the window.
        const QList<QPushButton*> buttons{ui(*form_).connectButton,       ui(*form_).verifyButton,
                                          ui(*form_).readButton,          ui(*form_).writeButton,
                                          ui(*form_).configurationButton, ui(*form_).detailsButton,
                                          ui(*form_).cancelButton};
        for (QPushButton* b : buttons) {
            // The key sequence is empty when a caption has no ampersand. In the set equal keys
            // fall together, so it is as large as the list only if no two buttons share a letter.
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            QVERIFY2(!key.isEmpty(), qPrintable(b->objectName()));
            keys.insert(key[0].toCombined());
        }
        QCOMPARE(keys.size(), buttons.size());

        QTest::keyClick(form_.get(), Qt::Key_Return);
        QVERIFY(!ui(*form_).connectButton->isEnabled()); // connecting
        QTRY_VERIFY_WITH_TIMEOUT(ui(*form_).readButton->isEnabled(), kWait);
        QVERIFY(ui(*form_).verifyButton->isDefault());

        // Alt and Read's letter reads.
        const QKeySequence read = QKeySequence::mnemonic(ui(*form_).readButton->text());
        // No file name stands for a cancelled dialog. No read starts, and the window can be closed
        // without waiting for a transfer.
        dialogs_->pushText(std::nullopt);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Sent to the native window instead of the widget, so the key takes the same way as a real
        // one and is recognized as the button's shortcut.
        QTest::keySequence(form_->windowHandle(), read);
        QTRY_COMPARE(dialogs_->requests().size(), 1); // the button's click is animated
        QCOMPARE(dialogs_->requests().last().kind, Kind::SaveFile);
        closeWindow();
    }

    // The window is as large as its contents in every language: no caption
    // cut off in Polish or in a language 40 % longer than English.
    void noCaptionCutOffInAnyLanguage()
    {
        QDir(home_->path()).mkdir(QStringLiteral("Languages"));
        // The translation that comes with the program is copied from the source tree, so a caption
        // added to it later that is too long for its button is noticed here. The longer language
        // is made up by the test.
        QVERIFY(QFile::copy(QStringLiteral(TRQ_SOURCE_DIR "/data/Languages/Polski.ini"),
                            path(QStringLiteral("Languages/Polski.ini"))));
        QVERIFY(writeFile(path(QStringLiteral("Languages/Longer.ini")), longerEnglish()));

        startReceiver();
        makeForm();
        for (const char* language : {"English", "Polski", "Longer"}) {
            options_.languageName = language;
            // The shared captions are loaded first and then applied; the other way round the
            // window would keep the texts of the previous language and the check would say nothing
            // about the new one.
            Captions::shared().load(config::loadLanguage(language));
            form_->applyCaptions();
            form_->show();
            QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
            QVERIFY2(clippedCaptions(*form_).isEmpty(),
                     qPrintable(language + (": " + clippedCaptions(*form_))));
            QVERIFY(fitsItsContents(*form_, *ui(*form_).cancelButton));
            // Connected: Verify, the log's button and the log in place of Connect and Config.
            QTest::keyClick(form_.get(), Qt::Key_E);
            // The transfers were enabled by key alone, so the window still shows the buttons of
            // the unconnected state. They are exchanged by hand to get the connected layout
            // without going through a connection for each language.
            ui(*form_).configurationButton->hide();
            ui(*form_).detailsButton->show();
            click(ui(*form_).detailsButton);
            QVERIFY2(clippedCaptions(*form_).isEmpty(),
                     qPrintable(language + (": " + clippedCaptions(*form_))));
            QVERIFY(fitsItsContents(*form_, *ui(*form_).logView));
            // Hides the log again, so that the next language is first measured on the short
            // window.
            click(ui(*form_).detailsButton);
            form_->reject();
        }
        // The captions are shared by the whole program and outlive this test. Without the reset
        // the following tests, which compare English texts, would find those of the last language.
        Captions::shared().reset();
    }

    // Reading into the open document's own file: the document's changes are
    // settled before the read (here: not saved), and afterwards nothing can
    // save the old document over what was read.
    void readIntoTheDocumentsOwnFileIsNeverOverwritten()
    {
        // Both answers are tried, because after either of them the file must end up with the
        // receiver's settings: with No the changes are dropped, with Yes they are saved and then
        // replaced by what is read.
        for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
            startReceiver();
            const QByteArray received = spreadImage(40, 12);
            setEeprom(*rx_, received);
            const std::unique_ptr<EditorWindows> windows = openDocumentInProgram("[RWopts]\r\nDelay=1\r\n");
            QVERIFY(windows);
            MainWindow& main = *windows->mainWindow;
            const QString doc = path(QStringLiteral("doc.bin"));
            QCOMPARE(main.fileName(), doc);
            // Only the mark is set; the document's contents stay the same. That is enough to bring
            // up the question about saving.
            main.document().setChannelsModified(true); // an unsaved change
            const int asked = dialogs_->requests().size();

            dialogs_->pushWindow([&](QDialog& dialog) {
                auto& form = static_cast<ReadWriteWindow&>(dialog);
                QTest::mouseClick(ui(form).connectButton, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(ui(form).readButton->isEnabled(), kWait);
                dialogs_->pushText(doc); // read into the document's own file
                dialogs_->push(answer);  // "Save changes?" of the open document
                if (answer == DialogAnswer::Yes)
                    dialogs_->push(DialogAnswer::Yes); // saved despite the duplicate transponders
                dialogs_->push(DialogAnswer::Yes);     // open what was read
                QTest::mouseClick(ui(form).readButton, Qt::LeftButton);
                // The requests since `asked` are the window itself at 0, the file dialog at 1 and
                // this question at 2. It is already there when the click returns, so it comes
                // before the read and not after it.
                QCOMPARE(dialogs_->requests().at(asked + 2).text, QStringLiteral("Save changes?"));
                QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kWait);
            });
            main.action(QStringLiteral("bWrite"))->trigger();
            QVERIFY(dialogs_->allAnswered());
            // Only the one question about the changes, before the read.
            int saveQuestions = 0;
            for (int i = asked; i < dialogs_->requests().size(); ++i)
                saveQuestions += dialogs_->requests().at(i).text == QStringLiteral("Save changes?") ? 1 : 0;
            QCOMPARE(saveQuestions, 1);
            // The file holds the receiver's bytes and not those of the saved document, so the save
            // took place before the read and was not repeated after it.
            QCOMPARE(readFile(doc), received);
            QCOMPARE(main.fileName(), doc);
            // What was read is now the open document, and the mark set above must not have been
            // carried over to it, or closing the program would offer to save.
            QVERIFY(!main.document().isModified());
            // Closing the program asks nothing and keeps the file as read.
            QVERIFY(main.close());
            QCOMPARE(readFile(doc), received);
            // Checked in each pass and not only in cleanup(), so that a failure can be placed with
            // the answer that caused it.
            QCOMPARE(dialogs_->unexpectedCount(), 0);
            rx_->stop();
            rx_.reset();
        }
    }
};

// Creates the QApplication that widgets need and runs each private slot as a test. The class with
// Q_OBJECT is defined in this source file and not in a header, so the generated code has to be
// included at its end.
QTEST_MAIN(ReadWriteWindowTest)
#include "read_write_window_test.moc"
