// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Read/Write Settings window (offscreen) against the simulated
// receiver on a pseudo-terminal: connect, read, write, verify, clear, faults,
// cancel, and the main window's way in and out of it.
#include "config/language.h"
#include "gui/common/captions.h"
#include "gui/editors/editor_windows.h"
#include "gui/link/ee_form.h"
#include "gui/main/main_window.h"
#include "link/qt_serial_port.h"
#include "receiver_clock_port.h"
#include "receiver_sim.h"
#include "sample_image.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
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
    std::unique_ptr<link::QtSerialPort> serial;
};
// OwnedSerial comes first in the base list because bases are constructed in the order declared:
// the serial port must exist before ReceiverClockPort is handed *serial. Destruction runs the
// other way, so the port goes last. Swapping the two bases would dereference a pointer not yet
// set.
class SimPort : private OwnedSerial, public link::test::ReceiverClockPort {
public:
    SimPort(const std::string& device, const sim::ReceiverSim& rx)
        : OwnedSerial{std::make_unique<link::QtSerialPort>(device)}, ReceiverClockPort(*serial, rx)
    {
    }
};

// Returns 0x8000 bytes, the size of the whole EEPROM image. The sequence of mt19937 is fixed by
// the C++ standard, so one seed gives the same image on each run and a failure can be repeated.
QByteArray randomImage(unsigned seed)
{
    QByteArray data(0x8000, '\0');
    std::mt19937 rng(seed);
    for (auto& b : data) {
        // The generator yields 32 bits; the cast keeps the low eight.
        b = static_cast<char>(rng());
    }
    return data;
}

// The window has no empty band below its last row of controls.
bool fitsItsContents(const QWidget& window, const QWidget& lowest)
{
    // Both heights must be in the same coordinates, so the lowest widget has to be a direct child
    // of the window. QRect::bottom() is top + height - 1: in a window 200 high, a control at 160
    // with height 30 has bottom 189 and gives 11.
    const int below = window.height() - lowest.geometry().bottom();
    // A negative value means the control sticks out of the window. The upper limit follows the
    // style in use: a bottom margin of 9 allows up to 22.
    return below >= 0 && below <= 2 * window.style()->pixelMetric(QStyle::PM_LayoutBottomMargin) + 4;
}

// Every button of the window shows its whole caption; the instruction line
// its whole text.
QString clippedCaptions(const QWidget& window)
{
    // The result is a list of "name=caption" entries rather than a bool, so a failing check can
    // print what was cut off. An empty string means that everything fits.
    QStringList clipped;
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        // isVisibleTo() leaves out buttons hidden in the present state, whose size the layout no
        // longer keeps up to date, and also works while the window itself is not shown.
        if (b->isVisibleTo(&window) && b->width() < b->sizeHint().width())
            clipped << b->objectName() + QLatin1Char('=') + b->text();
    }
    for (const QLabel* l : window.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&window) || l->text().isEmpty())
            continue;
        // A wrapping label is judged by the height its text needs at the present width, a
        // single-line label by its width.
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : l->width() >= l->sizeHint().width();
        if (!fits)
            clipped << l->objectName() + QLatin1Char('=') + l->text();
    }
    return clipped.join(QLatin1Char(' '));
}

QByteArray eeprom(const sim::ReceiverSim& rx)
{
    // The QByteArray constructor copies the bytes, so a result kept as "before" does not change
    // when the receiver's memory is written later.
    const auto e = rx.eeprom();
    return QByteArray(reinterpret_cast<const char*>(e.data()), static_cast<qsizetype>(e.size()));
}

void setEeprom(sim::ReceiverSim& rx, const QByteArray& data)
{
    rx.setEeprom(
        {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())});
}

} // namespace

// Qt Test calls init() before and cleanup() after each test slot, also when a check in the slot
// has failed, so the slots don't depend on each other's order. A slot starts the receiver first,
// then makes the form, then opens and connects it.
class EEFormTest : public QObject {
    Q_OBJECT

private:
    // Program folder of one test, removed from disk with the object.
    std::unique_ptr<QTemporaryDir> home_;
    // Answers are queued here before a dialog is asked for, and what was asked is recorded in
    // order. The form is built on a reference to it, so it has to outlive form_.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // The port factory keeps a plain pointer to this object, so it must outlive the sessions of
    // form_. Being declared before form_, it is also destroyed after it.
    std::unique_ptr<sim::ReceiverSim> rx_;
    std::unique_ptr<TEEForm> form_;
    // Read through the host's callback at the time of each call, so a slot may still change it
    // after makeForm().
    config::OptionSet options_;
    // Stands in for the main window's open document in the slots that use form_ alone; empty when
    // there is none.
    QString documentFile_;
    bool documentModified_ = false;
    // Number of times the form has asked its host to save the document.
    int saves_ = 0;

    QString path(const QString& name) const { return home_->filePath(name); }

    // Has to run before makeForm(), which passes the address of the present receiver to the port
    // factory. Without an argument the receiver runs with the default SimOptions.
    void startReceiver(sim::SimOptions so = {})
    {
        rx_ = std::make_unique<sim::ReceiverSim>(so);
        rx_->start();
    }

    // The window as the program creates it, its session on the simulator.
    void makeForm()
    {
        // No parent widget: the unique_ptr is the sole owner, and a parent would delete the form a
        // second time.
        form_ = std::make_unique<TEEForm>(*dialogs_, nullptr);
        EEFormHost host;
        // The callbacks capture this and look at the members when called, not now. That lets a
        // slot set the document's file or the language before or after the form is made.
        host.options = [this] { return options_; };
        host.documentFile = [this] { return documentFile_; };
        host.documentModified = [this] { return documentModified_; };
        // Saving writes typicalImage(), whatever the file held before. A slot that starts with
        // other contents on disk can therefore tell a file sent after saving from one sent before.
        host.saveDocument = [this] {
            ++saves_;
            documentModified_ = false;
            return writeFile(documentFile_, typicalImage());
        };
        form_->setHost(std::move(host));
        attachPort(*form_);
    }

    // Takes the form as a parameter because the main window tests use the TEEForm owned by
    // EditorWindows instead of form_.
    void attachPort(TEEForm& form)
    {
        // The pointer is fixed here, while slavePath() is asked for on each opening. After
        // startReceiver() has replaced the receiver, a form must be attached again. The link
        // settings are ignored, so the port name in the options has no effect on where the bytes
        // go.
        sim::ReceiverSim* rx = rx_.get();
        form.setPortFactory([rx](const link::LinkSettings&) -> std::unique_ptr<link::Port> {
            return std::make_unique<SimPort>(rx->slavePath(), *rx);
        });
    }

    // The button's handler runs inside mouseClick(), so dialog answers must be queued before the
    // call, and the state it sets can be checked right after. The two checks are needed because a
    // click on a disabled button does nothing. When one fails, it returns from this helper only:
    // the test counts as failed, but the calling slot goes on.
    void click(QAbstractButton* button)
    {
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // One entry for each line of the log, newest last. contains() on the list matches whole lines,
    // not parts of them.
    QStringList log() const { return form_->Details->toPlainText().split(QLatin1Char('\n')); }

    // Opens the window and connects; the loader runs afterwards.
    void openAndConnect()
    {
        // The session works while the QTRY macros run the event loop. Verify becoming visible
        // marks the connected layout; Read becoming enabled marks the moment when a transfer may
        // start, so callers can click at once on return.
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        click(form_->bConnect);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bVerify->isVisible(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
    }

    void closeWindow()
    {
        // Meant for a window with no transfer running, since during a write this button asks a
        // question first. The window disappears only after the session has wound up, so the last
        // bytes sent to the receiver can be checked afterwards.
        click(form_->bCancel);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QVERIFY(!form_->sessionActive());
    }

private slots:
    void init()
    {
        // A new folder for each test keeps files written by one slot out of the next.
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        // Points the program at the temporary folder for its loaders, trqedit.ini and languages.
        // It must be set before a form or main window is built. The variable belongs to the
        // process, so each test sets it anew.
        qputenv("TRQEDIT_HOME", home_->path().toLocal8Bit());
        // A small TRQ4200 loader: a few S-records.
        writeFile(path(QStringLiteral("load4200.ldr")),
                  "S00F000068656C6C6F202020202000003C\r\n"
                  "S11F00007C0802A6900100049421FFF07C6C1B787C8C23783C6000003863000026\r\n"
                  "S9030000FC\r\n");
        QByteArray raw(300, '\0');
        for (int i = 0; i < raw.size(); ++i) {
            // The cast keeps the low byte, so the pattern wraps: i = 37 gives 259, stored as 3.
            raw[i] = static_cast<char>(i * 7);
        }
        writeFile(path(QStringLiteral("load2100.ldr")), raw);
        // Starts from the defaults again, because slots change members such as chooseFileToWrite
        // and languageName.
        options_ = config::OptionSet{};
        options_.delayText = "1";
        documentFile_.clear();
        documentModified_ = false;
        saves_ = 0;
        dialogs_ = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // A slot that failed half way returns early and can leave a session running. It has to end
        // before the form, its port and the receiver are taken down.
        if (form_ != nullptr && form_->isVisible()) {
            // Goes to the session directly; the Cancel button would ask a question while a write
            // runs, and no answer is queued for it here.
            form_->runner().stop();
            QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        }
        // The form goes first: it refers to dialogs_, and its port factory to rx_.
        form_.reset();
        if (rx_ != nullptr) {
            rx_->stop();
        }
        rx_.reset();
        // A dialog for which the test had queued no answer fails it here, even if the slot's own
        // checks passed. This has to be read before dialogs_ is released.
        QCOMPARE(dialogs_->unexpectedCount(), 0);
        dialogs_.reset();
        home_.reset();
    }

    // Follows one whole session through the window: ready, connecting, connected, read, verify
    // equal, verify different, closed, and opened again.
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
        QCOMPARE(form_->Info->text(), QStringLiteral("Turn off receiver by unplugging from main power."));
        QVERIFY(fitsItsContents(*form_, *form_->bCancel));
        // Height with the log hidden, the base for the exact growth checked once Details is
        // opened.
        const int shortHeight = form_->height();
        QVERIFY(form_->bConnect->isVisible() && form_->bConnect->isEnabled());
        QVERIFY(form_->bConfig->isVisible());
        QVERIFY(!form_->bDetails->isVisible() && !form_->bVerify->isVisible());
        QVERIFY(!form_->bRead->isEnabled() && !form_->bWrite->isEnabled() && !form_->bPop->isEnabled());
        QVERIFY(!form_->Details->isVisible());

        // Connecting: nothing else to click but Cancel and Details.
        click(form_->bConnect);
        // Checked without waiting: the click itself must lock Connect, or a second click could
        // start another session before the first has reported anything.
        QVERIFY(!form_->bConnect->isEnabled());
        QVERIFY(!form_->bConfig->isVisible() && form_->bDetails->isVisible());
        QVERIFY(!form_->bRead->isEnabled());
        click(form_->bDetails);
        QVERIFY(form_->Details->isVisible());
        // The window grows by the log's height plus one layout spacing, so the controls above the
        // log keep their size.
        QCOMPARE(form_->height(), shortHeight + TEEForm::kLogHeight + form_->layout()->spacing());
        QVERIFY(fitsItsContents(*form_, *form_->Details));

        // Connected, the loader running.
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
        QCOMPARE(form_->Info->text(), QStringLiteral("Loader works OK."));
        QVERIFY(form_->bWrite->isEnabled() && form_->bPop->isEnabled());
        QVERIFY(!form_->bConnect->isVisible());
        QVERIFY(form_->bVerify->isVisible() && !form_->bVerify->isEnabled());
        // The log names COM1, the port of the settings, although the bytes travel over the
        // pseudo-terminal chosen by the factory.
        QVERIFY(log().contains(QStringLiteral("COM1 opened.")));
        QVERIFY(log().contains(QStringLiteral("Command mode enabled.")));
        QVERIFY(log().contains(QStringLiteral("Baud rate set to 115200")));
        // Size of the load4200.ldr text that init() writes, line ends included: 36 + 68 + 12 =
        // 116. Changing those records means changing this number.
        QVERIFY(log().contains(QStringLiteral("Loader length: 116 bytes")));

        // Read into a new file; the transfers are locked while it runs.
        const QString out = path(QStringLiteral("out.bin"));
        // Answers are used in the order in which the dialogs come: the file name before the read,
        // the question about opening the file after it.
        dialogs_->pushText(out);
        dialogs_->push(DialogAnswer::No); // not opened in the editor
        click(form_->bRead);
        QVERIFY(!form_->bRead->isEnabled() && !form_->bWrite->isEnabled() && !form_->bPop->isEnabled());
        // The second question comes after the read has finished, so once both answers are used up
        // the results below can be checked.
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
        QCOMPARE(form_->Info->text(), QStringLiteral("Reading complete."));
        QVERIFY(log().contains(QStringLiteral("Reading started...")));
        // Only the beginning is compared because the seconds vary from run to run.
        QVERIFY(log().last().startsWith(QStringLiteral("Reading complete.  Time: 0 min ")));
        QCOMPARE(form_->Progress->value(), form_->Progress->maximum());
        QCOMPARE(form_->Progress->text(), QStringLiteral("100%"));
        // The access key marker is removed, so the check does not depend on which letter carries
        // it. A completed read turns the caption from "Cancel" to "OK".
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
        QCOMPARE(form_->linkFileName(), out);
        QVERIFY(form_->bRead->isEnabled() && form_->bVerify->isEnabled());

        // Verify compares with the file just read.
        click(form_->bVerify);
        // The text can appear a little before the session is idle again, so the wait for Verify to
        // be enabled follows as a separate step before the next click.
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Verify complete."), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bVerify->isEnabled(), kWait);
        QByteArray changed = image;
        // Flips one bit in the last byte: 0x7FFF is the last index of a 0x8000 byte image. Verify
        // finds it only if it compares right to the end. The file on disk stays as it was read.
        changed[0x7FFF] = static_cast<char>(changed[0x7FFF] ^ 1);
        setEeprom(*rx_, changed);
        click(form_->bVerify);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("EEPROM different at address 7FFF !!!"),
                                  kWait);
        QVERIFY(log().contains(QStringLiteral("EEPROM different at address 7FFF !!!")));

        // Closing takes the receiver out of its mode and closes the port.
        QTRY_VERIFY_WITH_TIMEOUT(form_->bVerify->isEnabled(), kWait);
        closeWindow();
        QVERIFY(rx_->received().ends_with("0\r0\n"));
        // isVisibleTo() is needed because the window is now closed, and isVisible() would be false
        // for each of its children.
        QVERIFY(form_->bConnect->isVisibleTo(form_.get()) && !form_->bVerify->isVisibleTo(form_.get()));

        // The next opening starts again at the beginning.
        form_->show();
        QVERIFY(form_->bConnect->isEnabled() && form_->bConfig->isVisible());
        QVERIFY(!form_->bRead->isEnabled());
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        QVERIFY(form_->Details->toPlainText().isEmpty());
        // No session is running, so reject() closes the window at once and no wait is needed.
        form_->reject();
        QVERIFY(!form_->isVisible());
    }

    void writeChosenFileAndVerify()
    {
        startReceiver();
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        // The file is asked for inside the click, so the recorded request can be examined straight
        // after it, while the write itself goes on in the background.
        click(form_->bWrite);
        QCOMPARE(dialogs_->requests().at(0).kind, Kind::OpenFile);
        QCOMPARE(dialogs_->requests().at(0).file.filter,
                 QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Writting finished OK"), kWait);
        QCOMPARE(eeprom(*rx_), typicalImage());
        QVERIFY(log().last().startsWith(QStringLiteral("Writting finished OK  Time: 0 min ")));
        QTRY_VERIFY_WITH_TIMEOUT(form_->bVerify->isEnabled(), kWait);
        click(form_->bVerify);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Verify complete."), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bVerify->isEnabled(), kWait);
        closeWindow();
    }

    // A file that is not a whole image is refused; one that fails the image
    // check goes out only with the user's consent.
    void writeRefusesOrAsksAboutBadFiles()
    {
        startReceiver();
        // Contents different from both files offered below, so an unwanted write would show in the
        // comparison.
        const QByteArray before = randomImage(3);
        setEeprom(*rx_, before);
        makeForm();
        openAndConnect();

        const QString shortFile = path(QStringLiteral("short.bin"));
        // One byte short of a whole image: 32767 instead of 32768.
        writeFile(shortFile, typicalImage().left(0x7FFF));
        dialogs_->pushText(shortFile);
        click(form_->bWrite);
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong file!!!"));
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);

        const QString bad = path(QStringLiteral("bad.bin"));
        QByteArray broken = typicalImage();
        // XOR with a non-zero value always changes the byte. The length stays right, so this file
        // passes the size check and is stopped by the image check alone.
        broken[282] = static_cast<char>(broken[282] ^ 0x55); // the header checksum
        writeFile(bad, broken);
        dialogs_->pushText(bad);
        dialogs_->push(DialogAnswer::No);
        click(form_->bWrite);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Warning);
        QVERIFY(dialogs_->requests().last().text.contains(QStringLiteral("not a valid settings image")));
        // Checked at once: answering No must not have started a session that locks the buttons.
        QVERIFY(form_->bWrite->isEnabled());
        QCOMPARE(eeprom(*rx_), before);
        // Looks at all that was sent since the connection began, so it also depends on the
        // connection steps and the loader sending no 'W' of their own.
        QVERIFY(rx_->received().find('W') == std::string::npos);

        dialogs_->pushText(bad);
        dialogs_->push(DialogAnswer::Yes);
        click(form_->bWrite);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Writting finished OK"), kWait);
        // With the user's consent the file goes out byte for byte; its wrong checksum is not
        // corrected on the way.
        QCOMPARE(eeprom(*rx_), broken);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bWrite->isEnabled(), kWait);
        closeWindow();
    }

    // "Select file to write to receiver" off: the document's file goes out,
    // saved first when the user wants its changes in it.
    void writeSendsTheDocumentsFile()
    {
        startReceiver();
        options_.chooseFileToWrite = false;
        documentFile_ = path(QStringLiteral("doc.bin"));
        // Differs from the typicalImage() that the host's saveDocument writes, so the receiver's
        // contents show at the end whether the file was saved before it was sent.
        writeFile(documentFile_, randomImage(9)); // the state on disk before saving
        documentModified_ = true;
        makeForm();
        openAndConnect();

        // Cancel gives up the write as well as the saving. The document stays modified, so the
        // second click asks again.
        dialogs_->push(DialogAnswer::Cancel);
        click(form_->bWrite);
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Save changes?"));
        QCOMPARE(saves_, 0);
        QVERIFY(form_->bWrite->isEnabled());

        dialogs_->push(DialogAnswer::Yes);
        click(form_->bWrite);
        // The save takes place inside the click, before the transfer reads the file.
        QCOMPARE(saves_, 1);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Writting finished OK"), kWait);
        QCOMPARE(eeprom(*rx_), typicalImage());
        QCOMPARE(form_->linkFileName(), documentFile_);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bWrite->isEnabled(), kWait);
        closeWindow();
    }

    void clearFromThePopup()
    {
        startReceiver();
        setEeprom(*rx_, randomImage(5));
        makeForm();
        openAndConnect();
        const QByteArray before = eeprom(*rx_);
        // Connecting has already sent bytes, so the amount up to here is the base for showing that
        // nothing more goes out after a No.
        const std::size_t sentBefore = rx_->received().size();
        // Opens the popup and clicks the item where it is drawn, as a user would. The item's
        // rectangle is taken after the menu is visible, because its layout is not settled before.
        // The answer to the question must be queued before the call.
        auto clickClear = [this] {
            click(form_->bPop);
            QTRY_VERIFY_WITH_TIMEOUT(form_->Popup->isVisible(), kWait);
            const QRect item = form_->Popup->actionGeometry(form_->pClear);
            QCOMPARE(form_->pClear->text(), QStringLiteral("Clear"));
            QTest::mouseClick(form_->Popup, Qt::LeftButton, {}, item.center());
        };
        // Asked first, No by default: No leaves the receiver alone.
        dialogs_->push(DialogAnswer::No);
        clickClear();
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral(
                     "Clear the whole EEPROM of the receiver? Every channel and setting in it is lost."));
        // Nothing marks the end of a write that should not happen, so the test gives a wrongly
        // started session some time to send before it looks.
        QTest::qWait(200);
        QCOMPARE(rx_->received().size(), sentBefore);
        QCOMPARE(eeprom(*rx_), before);
        QVERIFY(form_->bRead->isEnabled());
        dialogs_->push(DialogAnswer::Yes);
        clickClear();
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Clear complete."), kWait);
        // A cleared EEPROM holds 0xFF in each of its 0x8000 bytes.
        QCOMPARE(eeprom(*rx_), QByteArray(0x8000, '\xFF'));
        QVERIFY(log().contains(QStringLiteral("Clear started...")));
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
        // Clearing leaves no file to compare with, so Verify stays disabled although the transfer
        // succeeded.
        QVERIFY(!form_->bVerify->isEnabled());
        closeWindow();
    }

    void faultShowsItsMessageAndKeepsTheFile()
    {
        sim::SimOptions so;
        // The log prints this value in hexadecimal without a prefix, as "Status: 31".
        so.faults.statusByte = 0x31;
        startReceiver(so);
        makeForm();
        openAndConnect();
        // The target exists before the read. A failed read must leave the old image whole, even
        // though the user agreed to write to that name.
        const QString old = path(QStringLiteral("old.bin"));
        writeFile(old, typicalImage());
        dialogs_->pushText(old);
        click(form_->bRead);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Reading error: wrong I2C status!!!"),
                                  kWait);
        QVERIFY(log().contains(QStringLiteral("Status: 31")));
        QVERIFY(log().contains(QStringLiteral("Reading error: wrong I2C status!!!")));
        QCOMPARE(readFile(old), typicalImage());
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
        // A failed read gives no file to verify against, and the right-hand button does not change
        // to "OK".
        QVERIFY(!form_->bVerify->isEnabled());
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        closeWindow();
    }

    void cancelInTheMiddleOfARead()
    {
        sim::SimOptions so;
        so.faults.stopAfter = 10; // the receiver goes silent after ten blocks
        startReceiver(so);
        makeForm();
        openAndConnect();
        const QString old = path(QStringLiteral("old.bin"));
        writeFile(old, typicalImage());
        dialogs_->pushText(old);
        click(form_->bRead);
        // Progress counts bytes, so ten blocks of 256 are 2560. From here the receiver is silent
        // and the read cannot finish by itself, which makes the moment of the cancel repeatable.
        QTRY_VERIFY_WITH_TIMEOUT(form_->Progress->value() >= 10 * 256, kWait);
        // The window stays usable while the session waits.
        QVERIFY(form_->bCancel->isEnabled());
        click(form_->bDetails);
        QVERIFY(form_->Details->isVisible());
        // Stopping a read does no harm to the receiver, so no question is expected and no answer
        // is queued; a question here would fail the test in cleanup().
        click(form_->bCancel);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QCOMPARE(readFile(old), typicalImage());
        // The folder is as it was: no partial file beside the old image.
        QVERIFY(!QFile::exists(old + QStringLiteral(".partial")));
        // entryList() sorts by name. Besides the old image there are only the two loader files
        // from init().
        QCOMPARE(QDir(home_->path()).entryList(QDir::Files),
                 (QStringList{"load2100.ldr", "load4200.ldr", "old.bin"}));
        // The log is still readable after closing; it is emptied when the window is opened again.
        QVERIFY(log().contains(QStringLiteral("Reading cancelled.")));
        QVERIFY(rx_->received().ends_with("0\r0\n"));
    }

    // A port that cannot be opened: its reason, and Connect usable again.
    void portThatCannotBeOpened()
    {
        startReceiver();
        makeForm();
        // Replaces the factory set by makeForm() with one for a path in the temporary folder where
        // nothing exists, so opening fails whatever ports the machine has.
        form_->setPortFactory([this](const link::LinkSettings&) -> std::unique_ptr<link::Port> {
            return std::make_unique<link::QtSerialPort>(path(QStringLiteral("no-such-port")).toStdString());
        });
        form_->show();
        click(form_->bConnect);
        // The click disabled Connect, so this waits for the failed attempt to end. The error
        // message needs no queued answer but is recorded like the other requests.
        QTRY_VERIFY_WITH_TIMEOUT(form_->bConnect->isEnabled(), kWait);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);
        QVERIFY(form_->bConfig->isVisible());
        QVERIFY(!form_->bRead->isEnabled());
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
        QVERIFY(!form_->bRead->isEnabled());
        QTest::keyClick(form_.get(), Qt::Key_E);
        QVERIFY(form_->bRead->isEnabled() && form_->bWrite->isEnabled() && form_->bPop->isEnabled());
        QVERIFY(form_->bConnect->isEnabled());
        dialogs_->pushText(path(QStringLiteral("x.bin")));
        click(form_->bRead);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Reading error: wrong I2C status!!!"),
                                  kWait);
        QVERIFY(log().contains(QStringLiteral("No I2C read Status.")));
        // The first byte received is already the read command: none of the connection steps came
        // before it.
        QVERIFY(rx_->received().starts_with("R"));
        // A read that fails from the start must not leave an empty or partial file under the
        // chosen name.
        QVERIFY(!QFile::exists(path(QStringLiteral("x.bin"))));
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
        closeWindow();
        QVERIFY(rx_->received().ends_with("0\r0\n"));
    }

    // From the main window: write the edited document (saved first), read the
    // receiver into a new file and open it in the editor.
    void mainWindowRoundTrip()
    {
        startReceiver();
        {
            // Options through trqedit.ini: the document's file goes out.
            QFile ini(path(QStringLiteral("trqedit.ini")));
            // The block around this closes the file, and so writes it out, before EditorWindows is
            // built below.
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[RWopts]\r\nDelay=1\r\n[Opts]\r\nSelectFile=0\r\n");
        }
        // A local object, so its windows are gone before cleanup() releases the receiver and the
        // dialogs, on an early return as well.
        EditorWindows windows(*dialogs_);
        TForm1& main = *windows.Form1;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Here the form takes its options and document from the main window instead of the test's
        // callbacks; only the port is replaced.
        attachPort(*windows.EEForm);
        const QString doc = path(QStringLiteral("doc.bin"));
        writeFile(doc, typicalImage());
        dialogs_->pushText(doc);
        main.action(QStringLiteral("bOpen"))->trigger();
        QCOMPARE(main.fileName(), doc);
        // With no changes pending, the write starts without "Save changes?", for which no answer
        // is queued.
        main.document().ClearModified();
        QVERIFY(main.action(QStringLiteral("bWrite"))->isEnabled());
        QVERIFY(main.action(QStringLiteral("mReadWrite"))->isEnabled());
        const QString out = path(QStringLiteral("read.bin"));

        // The callback is only stored here. It runs when the main window opens the dialog, inside
        // the trigger() further down, so the locals it captures by reference are still alive.
        dialogs_->pushWindow([&](QDialog& dialog) {
            auto& form = static_cast<TEEForm&>(dialog);
            // The dialog must be the very object that was given the simulated port.
            QCOMPARE(&form, windows.EEForm.get());
            // Config opens the configuration window over this one.
            dialogs_->pushWindow([](QDialog&) {});
            // The empty callback queued just before lets the configuration window close again at
            // once, so this click returns and the outer window can go on.
            QTest::mouseClick(form.bConfig, Qt::LeftButton);
            QCOMPARE(dialogs_->requests().last().kind, Kind::Window);
            QCOMPARE(dialogs_->requests().last().text, QStringLiteral("ConfigForm"));
            QTest::mouseClick(form.bConnect, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(form.bWrite->isEnabled(), kWait);
            QTest::mouseClick(form.bWrite, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(form.Info->text(), QStringLiteral("Writting finished OK"), kWait);
            QTRY_VERIFY_WITH_TIMEOUT(form.bRead->isEnabled(), kWait);
            dialogs_->pushText(out);
            dialogs_->push(DialogAnswer::Yes); // open what was read
            QTest::mouseClick(form.bRead, Qt::LeftButton);
            // Opening the file in the editor also closes this window, so there is no click on
            // Cancel here.
            QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kWait);
        });
        // Returns after the window has closed, with the whole exchange done.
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
        // The read takes 128 blocks of 256 bytes, 32768 in all. Twenty more leave the write stuck
        // at 20 frames of 64 bytes, that is 1280, so it can be neither finished nor just begun
        // when Cancel is clicked.
        so.faults.stopAfter = 128 + 20; // a read, then twenty frames of the write
        startReceiver(so);
        setEeprom(*rx_, randomImage(11));
        makeForm();
        openAndConnect();
        dialogs_->pushText(path(QStringLiteral("first.bin")));
        dialogs_->push(DialogAnswer::No);
        click(form_->bRead);
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), QStringLiteral("Reading complete."), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bWrite->isEnabled(), kWait);
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(form_->bWrite);
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(form_->Info->text().startsWith(QStringLiteral("Writting started...")),
                                 kWait);
        QTRY_VERIFY_WITH_TIMEOUT(form_->Progress->value() >= 20 * 64, kWait);
        QVERIFY(form_->Progress->value() < form_->Progress->maximum());

        // No: the write goes on.
        dialogs_->push(DialogAnswer::No);
        // The question is answered inside the click, so the state after "No" can be checked
        // without waiting.
        click(form_->bCancel);
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral("Stop writing? The receiver would be left with incomplete settings."));
        QVERIFY(form_->isVisible());
        QVERIFY(form_->sessionActive() && !form_->bRead->isEnabled());

        // Esc asks the same; Yes stops the write and the window stays.
        dialogs_->push(DialogAnswer::Yes);
        // Esc has to take the same path as the button; otherwise it would close the window on a
        // half-written receiver without a word.
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QCOMPARE(dialogs_->requests().last().buttons, DialogButtons::YesNoDefaultNo);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        QVERIFY(form_->isVisible());
        const QString incomplete = QStringLiteral(
            "The receiver's settings are incomplete! Writing the settings again repairs them.");
        QCOMPARE(form_->Info->text(), incomplete);
        QVERIFY(log().contains(QStringLiteral("Writing cancelled.")));
        QVERIFY(log().contains(incomplete));
        // Stopping the write ended the session, so the user must connect again before writing;
        // Connect takes the place of Verify.
        QVERIFY(form_->bConnect->isVisible() && form_->bConnect->isEnabled());
        QVERIFY(!form_->bVerify->isVisible());
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        // The instruction line now carries a much longer text, which must still fit in the window.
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
        click(form_->bRead);
        QTRY_VERIFY_WITH_TIMEOUT(form_->bWrite->isEnabled(), kWait);
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("OK"));

        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(form_->bWrite);
        QTRY_VERIFY_WITH_TIMEOUT(form_->Progress->value() >= 20 * 64, kWait);
        // Sets the captions again as a change of language does. Restoring a fixed caption here
        // would lose the "Cancel" that belongs to the running write.
        form_->applyCaptions();
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));

        dialogs_->push(DialogAnswer::Yes);
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        QVERIFY(form_->isVisible());
        // Base for showing that the second Esc adds no request.
        const int asked = dialogs_->requests().size();

        click(form_->bConnect);
        QVERIFY(form_->sessionActive());
        // Pressed while the session is still connecting. No write is running, so this time Esc
        // closes the window without a question.
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kWait);
        QCOMPARE(dialogs_->requests().size(), asked);
        QVERIFY(!form_->sessionActive());
    }

    // A write that fails keeps the window open and says the same.
    void failedWriteSaysTheSettingsAreIncomplete()
    {
        sim::SimOptions so;
        // 0x140 is 320, five frames of 64 bytes into the image, so the fault lies inside the write
        // and not at its start.
        so.faults.refuseAddress = 0x140;
        so.faults.refuseTimes = 4;
        startReceiver(so);
        makeForm();
        openAndConnect();
        const QString src = path(QStringLiteral("src.bin"));
        writeFile(src, typicalImage());
        dialogs_->pushText(src);
        click(form_->bWrite);
        const QString incomplete = QStringLiteral(
            "The receiver's settings are incomplete! Writing the settings again repairs them.");
        QTRY_COMPARE_WITH_TIMEOUT(form_->Info->text(), incomplete, kWait);
        QVERIFY(log().contains(QStringLiteral("Writting aborted!!!")));
        // The advice comes after the line that reports the abort, so it is the last thing the user
        // reads.
        QCOMPARE(log().last(), incomplete);
        // Unlike a write stopped by the user, a failed one leaves the connection up, and Write can
        // be clicked again without connecting.
        QTRY_VERIFY_WITH_TIMEOUT(form_->bWrite->isEnabled(), kWait);
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->bCancel->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
        closeWindow();
    }

    // A missing loader file: one message naming the folder searched, the
    // window says the connection failed, Connect is usable again. Checked
    // before the receiver is woken, and again when the file goes meanwhile.
    void missingLoaderIsOneMessageAndConnectStaysUsable()
    {
        sim::SimOptions so;
        // Makes the wake-up last long enough for the test to delete the loader file between the
        // click on Connect and the moment the link needs it.
        so.bootDelayMs = 1500;
        startReceiver(so);
        makeForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const QString loader = path(QStringLiteral("load4200.ldr"));
        // Kept to put the file back for the second half of the test.
        const QByteArray loaderBytes = readFile(loader);
        QVERIFY(QFile::remove(loader));
        const QString missing = QStringLiteral("Loader file not found:\n") +
                                QDir(home_->path()).absoluteFilePath(QStringLiteral("load4200.ldr"));

        click(form_->bConnect);
        // Checked without waiting: the early check reports inside the click, and exactly once.
        QCOMPARE(dialogs_->requests().size(), 1);
        QCOMPARE(dialogs_->requests().last().text, missing);
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Error);
        QCOMPARE(form_->Info->text(), QStringLiteral("Connection failed!!!"));
        QVERIFY(form_->bConnect->isVisible() && form_->bConnect->isEnabled());
        // Nothing at all was sent, so the receiver was left alone.
        QCOMPARE(rx_->received(), std::string());

        // The file goes while the receiver is being woken: the link tells
        // it once, the session ends, Connect is usable again.
        QVERIFY(writeFile(loader, loaderBytes));
        // The file is back, so this click passes the early check and a session starts.
        click(form_->bConnect);
        QVERIFY(form_->sessionActive());
        QVERIFY(QFile::remove(loader));
        QTRY_VERIFY_WITH_TIMEOUT(!form_->sessionActive(), kWait);
        // Two in total means one message for this attempt. The link and the window must not both
        // report the same failure.
        QCOMPARE(dialogs_->requests().size(), 2);
        QCOMPARE(dialogs_->requests().last().text, missing);
        QCOMPARE(form_->Info->text(), QStringLiteral("Connection failed!!!"));
        QVERIFY(form_->bConnect->isVisible() && form_->bConnect->isEnabled());
        QVERIFY(!form_->bRead->isEnabled());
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
        // Focus, the default button and access keys depend on the window being active, which
        // showing it does not guarantee.
        QApplication::setActiveWindow(form_.get());
        QVERIFY(form_->bConnect->isDefault());
        QTRY_COMPARE(QApplication::focusWidget(), form_->bConnect);
        // A set drops duplicates, so two buttons that share a letter make it smaller than the list
        // of buttons.
        QSet<int> keys;
        // Includes the buttons hidden at this stage, because Connect and Verify, like Config and
        // Details, must differ from the rest once they appear.
        const QList<QPushButton*> buttons{form_->bConnect, form_->bVerify,  form_->bRead,  form_->bWrite,
                                          form_->bConfig,  form_->bDetails, form_->bCancel};
        for (QPushButton* b : buttons) {
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            QVERIFY2(!key.isEmpty(), qPrintable(b->objectName()));
            keys.insert(key[0].toCombined());
        }
        QCOMPARE(keys.size(), buttons.size());

        QTest::keyClick(form_.get(), Qt::Key_Return);
        QVERIFY(!form_->bConnect->isEnabled()); // connecting
        QTRY_VERIFY_WITH_TIMEOUT(form_->bRead->isEnabled(), kWait);
        QVERIFY(form_->bVerify->isDefault());

        // Alt and Read's letter reads.
        const QKeySequence read = QKeySequence::mnemonic(form_->bRead->text());
        // No file name stands for a cancelled dialog: the request is recorded, but no read begins.
        dialogs_->pushText(std::nullopt);
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // Sent to the window handle so that the keys pass through Qt's shortcut handling, which
        // finds the button by its access key.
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
        QVERIFY(QFile::copy(QStringLiteral(TRQ_SOURCE_DIR "/data/Languages/Polski.ini"),
                            path(QStringLiteral("Languages/Polski.ini"))));
        // The generated language file begins with the UTF-8 byte order mark.
        QByteArray longer("\xEF\xBB\xBF");
        QByteArray section;
        for (const config::LanguageKey& k : config::languageKeys()) {
            // A heading is written each time the section differs from the previous key's, so keys
            // of one section follow each other under a single heading as long as the table groups
            // them.
            if (QByteArray(k.section.data(), static_cast<qsizetype>(k.section.size())) != section) {
                section = QByteArray(k.section.data(), static_cast<qsizetype>(k.section.size()));
                longer += "[" + section + "]\r\n";
            }
            QByteArray text(k.english.data(), static_cast<qsizetype>(k.english.size()));
            // Adds a space and 40 % of the length in wide letters, rounded up: 7 characters give
            // (28 + 9) / 10 = 3 letters W, 10 characters give 4. The length is taken before the
            // text grows.
            text += " " + QByteArray((text.size() * 4 + 9) / 10, 'W');
            longer += QByteArray(k.key.data(), static_cast<qsizetype>(k.key.size())) + "=" + text + "\r\n";
        }
        QVERIFY(writeFile(path(QStringLiteral("Languages/Longer.ini")), longer));

        startReceiver();
        makeForm();
        for (const char* language : {"English", "Polski", "Longer"}) {
            options_.languageName = language;
            // The captions are shared by the whole process; the form takes up the new ones only
            // when applyCaptions() is called.
            Captions::shared().load(config::loadLanguage(language));
            form_->applyCaptions();
            form_->show();
            QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
            QVERIFY2(clippedCaptions(*form_).isEmpty(),
                     qPrintable(language + (": " + clippedCaptions(*form_))));
            QVERIFY(fitsItsContents(*form_, *form_->bCancel));
            // Connected: Verify, Details and the log in place of Connect and Config.
            QTest::keyClick(form_.get(), Qt::Key_E);
            form_->bConfig->hide();
            form_->bDetails->show();
            click(form_->bDetails);
            QVERIFY2(clippedCaptions(*form_).isEmpty(),
                     qPrintable(language + (": " + clippedCaptions(*form_))));
            QVERIFY(fitsItsContents(*form_, *form_->Details));
            // Closes the log again, so the next language starts from the short window.
            click(form_->bDetails);
            form_->reject();
        }
        // The shared captions outlive this slot; without the reset, later tests would compare
        // English texts with the last language loaded.
        Captions::shared().reset();
    }

    // Reading into the open document's own file: the document's changes are
    // settled before the read (here: not saved), and afterwards nothing can
    // save the old document over what was read.
    void readIntoTheDocumentsOwnFileIsNeverOverwritten()
    {
        // Both answers must end the same way: with No the changes are dropped, with Yes they are
        // saved first and then replaced by what is read.
        for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
            startReceiver();
            const QByteArray received = spreadImage(40, 12);
            setEeprom(*rx_, received);
            QFile::remove(path(QStringLiteral("trqedit.ini")));
            {
                QFile ini(path(QStringLiteral("trqedit.ini")));
                QVERIFY(ini.open(QIODevice::WriteOnly));
                ini.write("[RWopts]\r\nDelay=1\r\n");
            }
            EditorWindows windows(*dialogs_);
            TForm1& main = *windows.Form1;
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            attachPort(*windows.EEForm);
            const QString doc = path(QStringLiteral("doc.bin"));
            writeFile(doc, typicalImage());
            dialogs_->pushText(doc);
            main.action(QStringLiteral("bOpen"))->trigger();
            QCOMPARE(main.fileName(), doc);
            // Sets the mark of an unsaved change without touching the contents, which is enough to
            // make the program ask.
            main.document().SetChannelsModified(true); // an unsaved change
            // Index of the next request, which will be the Read/Write window itself.
            const int asked = dialogs_->requests().size();

            dialogs_->pushWindow([&](QDialog& dialog) {
                auto& form = static_cast<TEEForm&>(dialog);
                QTest::mouseClick(form.bConnect, Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(form.bRead->isEnabled(), kWait);
                // The answers are queued in the order of the dialogs: file name, changes, for Yes
                // also the warning about the document, and at the end whether to open the file.
                dialogs_->pushText(doc); // read into the document's own file
                dialogs_->push(answer);  // "Save changes?" of the open document
                if (answer == DialogAnswer::Yes)
                    dialogs_->push(DialogAnswer::Yes); // saved despite the duplicate transponders
                dialogs_->push(DialogAnswer::Yes);     // open what was read
                QTest::mouseClick(form.bRead, Qt::LeftButton);
                // From asked on, the requests are the window, the file dialog and then this
                // question. It has already been put when the click returns, so it comes before the
                // transfer and not after it.
                QCOMPARE(dialogs_->requests().at(asked + 2).text, QStringLiteral("Save changes?"));
                QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), kWait);
            });
            main.action(QStringLiteral("bWrite"))->trigger();
            QVERIFY(dialogs_->allAnswered());
            // Only the one question about the changes, before the read.
            int saveQuestions = 0;
            // Counts over the whole visit, so a second question after the read would be noticed.
            for (int i = asked; i < dialogs_->requests().size(); ++i)
                saveQuestions += dialogs_->requests().at(i).text == QStringLiteral("Save changes?") ? 1 : 0;
            QCOMPARE(saveQuestions, 1);
            // After Yes the file held the old document for a while; the read must have replaced it
            // completely.
            QCOMPARE(readFile(doc), received);
            QCOMPARE(main.fileName(), doc);
            // The document now comes from the file just read. If it still counted as modified,
            // closing could offer to save over it.
            QVERIFY(!main.document().IsModified());
            // Closing the program asks nothing and keeps the file as read.
            QVERIFY(main.close());
            QCOMPARE(readFile(doc), received);
            // Checked in each pass, so a failure is tied to the answer being tried.
            QCOMPARE(dialogs_->unexpectedCount(), 0);
            // The next pass starts its own receiver. No connection may be made after this point,
            // because the factory keeps the old pointer until the windows are destroyed at the end
            // of the pass.
            rx_->stop();
            rx_.reset();
        }
    }
};

// Creates the QApplication and runs the slots. The .moc file has to be included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(EEFormTest)
#include "ee_form_test.moc"
