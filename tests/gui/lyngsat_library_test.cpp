// SPDX-License-Identifier: GPL-3.0-or-later
// The download library contract: the library is looked for in the program's
// folder, loaded for each call and released after it; Download runs on a
// worker thread while the windows keep working; the About window shows
// GetVersion's text.
#include "gui/common/shell_windows.h"
#include "gui/lyngsat/busy_call.h"
#include "gui/lyngsat/download_library.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

using namespace trq::gui;

namespace {

// A file that is missing or can't be opened reads as empty, so a test can compare the call log
// with an empty array to prove that the library was never called.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. An empty text succeeds too, since 0 bytes written equals its size;
// the steering files that count only by existing are made that way. The file closes on return, so
// a library called next finds the text on disk.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

// QObject has to be the first base class for moc. QtTest runs each private slot as a test, apart
// from init, cleanup and the _data slots; a _data slot fills the table whose rows its namesake
// runs through one by one.
class LyngsatLibraryTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // Without a name this is the program folder itself, the form that DownloadLibrary and
    // downloadLibraryVersion take.
    QString home(const QString& name = {}) const
    {
        return name.isEmpty() ? home_->path() : home_->filePath(name);
    }

    // Puts a library (or any file) where the program looks for it.
    void install(const QString& from)
    {
        // QFile::copy refuses to overwrite, so an earlier library has to go first. The result is
        // ignored because usually there is none.
        QFile::remove(home(downloadLibraryFileName()));
        QVERIFY2(QFile::copy(from, home(downloadLibraryFileName())), qPrintable(from));
    }

private slots:
    // QtTest calls this before every data row, not just once per test function.
    void init() { createHome(); }

    void cleanup() { endProgram(); }

    void theFileIsNamedForThePlatform()
    {
#ifdef _WIN32
        QCOMPARE(downloadLibraryFileName(), QStringLiteral("Lyngsat.dll"));
#else
        QCOMPARE(downloadLibraryFileName(), QStringLiteral("Lyngsat.so"));
#endif
        QCOMPARE(DownloadLibrary(home()).path(), home(downloadLibraryFileName()));
    }

    // Status and result are separate columns because a non-zero result isn't always a refusal: 7
    // is refused, while 65536 (0x10000, its low 16 bits all zero) counts as done and is still
    // handed back in full. Statuses travel as int, so the enum needs no registration as a meta
    // type.
    void downloadOutcomes_data()
    {
        QTest::addColumn<QString>("library"); // "" = none installed
        QTest::addColumn<QByteArray>("resultFile");
        QTest::addColumn<int>("status");
        QTest::addColumn<uint>("result");
        QTest::addColumn<QString>("complaint"); // a part of it

        const auto s = [](LibraryStatus v) { return static_cast<int>(v); };
        const QString fake = QStringLiteral(TRQ_FAKE_LYNGSAT);
        QTest::newRow("missing") << QString() << QByteArray() << s(LibraryStatus::Missing) << 0u
                                 << QStringLiteral("File not found: ") + downloadLibraryFileName();
        // "text" is no path: the test turns it into a plain text file under the library's name,
        // which is found but can't be loaded.
        QTest::newRow("not a library")
            << QStringLiteral("text") << QByteArray() << s(LibraryStatus::NotLoadable) << 0u
            << QStringLiteral("Can't load ");
        QTest::newRow("no Download") << QStringLiteral(TRQ_FAKE_LYNGSAT_WITHOUT_DOWNLOAD) << QByteArray()
                                     << s(LibraryStatus::NoEntryPoint) << 0u
                                     << QStringLiteral("has no entry point Download");
        QTest::newRow("success") << fake << QByteArray() << s(LibraryStatus::Done) << 0u << QString();
        QTest::newRow("refused") << fake << QByteArray("7") << s(LibraryStatus::Refused) << 7u
                                 << QStringLiteral("ended with error 7");
        QTest::newRow("only the high bits set")
            << fake << QByteArray("65536") << s(LibraryStatus::Done) << 65536u << QString();
    }

    void downloadOutcomes()
    {
        QFETCH(QString, library);
        QFETCH(QByteArray, resultFile);
        QFETCH(int, status);
        QFETCH(uint, result);
        QFETCH(QString, complaint);
        if (library == QLatin1String("text"))
            QVERIFY(writeText(home(downloadLibraryFileName()), "not a library\n"));
        else if (!library.isEmpty())
            install(library);
        // Without this file the fake library goes past its early returns and ends with 0. With it,
        // the number inside comes back and nothing is copied.
        if (!resultFile.isEmpty())
            QVERIFY(writeText(home(QStringLiteral("download-result")), resultFile));

        const DownloadLibrary lib(home());
        bool ran = false;
        // The caller decides how the library call is run. Here it runs at once on the test's own
        // thread, and the flag records that the library got as far as calling this function. The
        // window handle is just a non-zero number, logged as window=1; mask 5 has bits 0 and 2
        // set.
        const LibraryOutcome outcome = lib.download(0x1234, 5, [&ran](const std::function<void()>& call) {
            ran = true;
            call();
        });
        QCOMPARE(static_cast<int>(outcome.status), status);
        QCOMPARE(static_cast<uint>(outcome.result), result);
        const QString text = lib.complaint(outcome, "Download");
        if (complaint.isEmpty()) {
            QVERIFY2(text.isEmpty(), qPrintable(text));
        } else {
            QVERIFY2(text.contains(complaint), qPrintable(text));
            // Every complaint names the file that was looked for.
            QVERIFY2(text.contains(downloadLibraryFileName()), qPrintable(text));
        }
        // The library is only called when it was found, loaded and resolved.
        const bool called = status == static_cast<int>(LibraryStatus::Done) ||
                            status == static_cast<int>(LibraryStatus::Refused);
        // Checked from both sides: the runner was used, and the library itself logged exactly one
        // call. For the failing rows neither may have happened.
        QCOMPARE(ran, called);
        QCOMPARE(readAll(home(QStringLiteral("download-calls.txt"))),
                 called ? QByteArray("mask=5 window=1 main-thread=1\n") : QByteArray());
    }

    void versionOrTheEmptyMark_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << QString() << QStringLiteral("-.-");
        QTest::newRow("not a library") << QStringLiteral("text") << QStringLiteral("-.-");
        QTest::newRow("installed") << QStringLiteral(TRQ_FAKE_LYNGSAT) << QStringLiteral("Test 2.5");
        // The version needs only GetVersion, so a library that can't download still reports it.
        QTest::newRow("without Download")
            << QStringLiteral(TRQ_FAKE_LYNGSAT_WITHOUT_DOWNLOAD) << QStringLiteral("Test 2.5");
    }

    void versionOrTheEmptyMark()
    {
        QFETCH(QString, library);
        QFETCH(QString, shown);
        if (library == QLatin1String("text"))
            QVERIFY(writeText(home(downloadLibraryFileName()), "not a library\n"));
        else if (!library.isEmpty())
            install(library);
        QCOMPARE(downloadLibraryVersion(home()), shown);
        // The About window asks each time it is shown.
        QWidget owner;
        AboutWindow about(&owner);
        about.show();
        QCOMPARE(about.lyngsatVersion(), shown);
        about.hide();
    }

    // One window object is shown twice with the library installed in between, so a version read
    // once and kept would fail here. Hiding it first matters: show() on a visible window does
    // nothing.
    void theAboutWindowFollowsTheLibrary()
    {
        QWidget owner;
        AboutWindow about(&owner);
        about.show();
        QCOMPARE(about.lyngsatVersion(), QStringLiteral("-.-"));
        about.hide();
        install(QStringLiteral(TRQ_FAKE_LYNGSAT));
        about.show();
        QCOMPARE(about.lyngsatVersion(), QStringLiteral("Test 2.5"));
        about.hide();
    }

    // The runner is runWithBusyIndicator this time, so control passes from download() to the
    // indicator and the worker thread, while the timer below keeps firing in this thread and
    // releases the library.
    void downloadRunsBesideAWorkingEventLoop()
    {
        install(QStringLiteral(TRQ_FAKE_LYNGSAT));
        // Only the file's existence counts. It has to be there before the download starts, or the
        // library would finish without waiting.
        QVERIFY(writeText(home(QStringLiteral("download-wait")), ""));
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The library waits for a file that only this event loop writes, once
        // it sees the busy indicator: the download cannot end unless the
        // program keeps handling events while it runs.
        bool indicatorSeen = false;
        QTimer poll;
        // The flag makes the release file be written once, on the first tick that finds the
        // indicator visible. If that never happens, the library stops waiting after 6000 naps of
        // 10 ms, about a minute, so the test fails on indicatorSeen instead of hanging.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* busy = window.findChild<QProgressDialog*>(QStringLiteral("BusyIndicator"));
            if (busy != nullptr && busy->isVisible() && !indicatorSeen) {
                indicatorSeen = true;
                writeText(home(QStringLiteral("download-go")), "");
            }
        });
        poll.start(5);
        const LibraryOutcome outcome =
            DownloadLibrary(home()).download(1, 1, [&window](const std::function<void()>& call) {
                runWithBusyIndicator(&window, QStringLiteral("Downloading..."), call);
            });
        poll.stop();
        QVERIFY(indicatorSeen);
        QCOMPARE(static_cast<int>(outcome.status), static_cast<int>(LibraryStatus::Done));
        // On Linux the library compares its thread id with the process id, so main-thread=0 shows
        // that the call left the main thread.
        QCOMPARE(readAll(home(QStringLiteral("download-calls.txt"))),
                 QByteArray("mask=1 window=1 main-thread=0\n"));
        // The indicator may be deleted or merely hidden once the call has returned; either is
        // accepted.
        auto* busy = window.findChild<QProgressDialog*>(QStringLiteral("BusyIndicator"));
        QVERIFY(busy == nullptr || !busy->isVisible());
    }
};

// Supplies main() with the application object that the widgets need. The moc output included after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(LyngsatLibraryTest)
#include "lyngsat_library_test.moc"
