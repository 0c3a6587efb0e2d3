// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the Lyngsat windows (offscreen) from the main window's menu: the
// import window's lists with their filter bars, sorting, ticks, counts,
// searching, saving and OK; the record editor; the satellite list; and the
// whole "Internet" command through a download library that keeps the
// contract.
#include "config/language.h"
#include "config/profile.h"
#include "document/document.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/lyngsat/busy_call.h"
#include "gui/lyngsat/download_library.h"
#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_list_view.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/lyngsat_rows_model.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <atomic>
#include <memory>

using namespace trq;
using namespace trq::gui;
using trq::gui::test::child;
using trq::gui::test::readFile;
using trq::gui::test::writeFile;
using Kind = ScriptedDialogs::Kind;

namespace {

// The ten captions fix the field order of a channel row, so a test row needs nine semicolons: "Cab
// News;CAB;10;TV;;;;;;1" leaves five fields empty between the type and the Tp. field. There is no
// satellite column here; the lists get that text from the folder the file lies in.
const QByteArray kChannelHeader = "Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.\n";
// Ten fields again. The first one, Idx, is the number that the Tp. field of a channel row refers
// to.
const QByteArray kTpHeader = "Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated\n";

// Satellite "Astra": four channels on two transponders.
const QByteArray kAstraChannels = kChannelHeader + "Abc One;ABC1;100;TV;Seca;;;;;1\n"
                                                   "Radio Abe;RABE;9;Radio;;;;;;2\n"
                                                   "Cab News;CAB;10;TV;;;;;;1\n"
                                                   "Xyz Data;XYZ;1000;Data;;;;;;2\n";
// Channels 1 and 3 (ABC1, CAB) name transponder 1, channels 2 and 4 (RABE, XYZ) name transponder
// 2. Many expected values below rest on that split. The small "v" in the second row is deliberate
// data too: the filter test finds it with a capital "V".
const QByteArray kAstraTps = kTpHeader + "1;11700;H;27500;3/4;11;1;;SES;\n"
                                         "2;12000;v;22000;5/6;12;1;;SES;\n";

// What a list shows in one column, row by row.
QStringList column(const LyngsatListView* view, int col)
{
    // Reads through the view's own model, so the texts come in the order on screen. Rows that a
    // filter has taken out are missing, which is how the tests observe filtering and sorting.
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, col).data().toString();
    return texts;
}

QStringList tickedNames(const LyngsatListView* view)
{
    // The tick is read as the check state of column 0, and the row is reported by its short name.
    // A ticked entry that the filter hides is not in the result, so tests either switch the filter
    // off first or compare the "sCount" label instead.
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            names << view->model()->index(row, kChName).data().toString();
    return names;
}

void clickCheckBox(LyngsatListView* view, int row)
{
    // The row has to be scrolled into view first: the click goes to a position in the viewport,
    // and a row outside it has no box there to hit. An empty rectangle fails the test instead of
    // clicking at a meaningless point.
    view->scrollTo(view->model()->index(row, 0));
    const QRect box = view->checkBoxRect(row);
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

QPoint cellCenter(const LyngsatListView* view, int row, int col)
{
    // Viewport coordinates, valid for a cell that is on screen at this moment. Nothing is scrolled
    // here, so callers use cells that are already visible.
    return view->visualRect(view->model()->index(row, col)).center();
}

void clickCell(LyngsatListView* view, int row, int col)
{
    // Moves the focus to the cell's row. Except in column 0, where the check box lies, the click
    // leaves the tick as it was.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCenter(view, row, col));
}

void doubleClickCell(LyngsatListView* view, int row, int col)
{
    // The point is taken once, before the first event, so the three events hit the same pixel even
    // if the view reacts to the press. An item view treats a double click on a cell it did not see
    // pressed before as an ordinary press, so press and release have to come first.
    const QPoint at = cellCenter(view, row, col);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void clickHeader(LyngsatListView* view, int col)
{
    QHeaderView* header = view->horizontalHeader();
    // The middle of the section keeps clear of the edges, where a press would start resizing
    // instead of sorting. The height of 4 pixels stays in the caption even with the filter bar
    // shown, because the filter edits lie at the header's foot.
    const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
}

// Types a text key by key, letters outside ASCII included.
void typeText(QWidget* widget, const QString& text)
{
    // QTest::keyClicks turns letters into Latin-1, which loses letters such as the Polish ones.
    // Here each character travels as the text of a key event with an unknown key, so the edit
    // still handles it as typing, with its checks on input. A character outside the basic plane
    // would arrive as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Drags the right edge of a column's caption by `by` pixels.
void dragColumnEdge(LyngsatListView* view, int col, int by)
{
    QHeaderView* header = view->horizontalHeader();
    // One pixel inside the section's right end, which is within the header's grip for resizing.
    // The point stays fixed while the section grows, so the moves below are offsets from the start
    // of the drag: with `by` at 400 they go to +200 and then +400.
    const QPoint edge(header->sectionViewportPosition(col) + header->sectionSize(col) - 1, 4);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(header->viewport(), edge + QPoint(by / 2, 0));
    QTest::mouseMove(header->viewport(), edge + QPoint(by, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(by, 0));
    QApplication::processEvents(); // the list lays its scroll bars out again
}

void pressFilter(LyngsatListView* view, int col, const QString& text)
{
    // The filter bar must be on before this is called, otherwise the check on the edit fails.
    // Typing alone does not filter; the button beside the edit does. Successive calls add up,
    // because each one narrows the rows still on screen, and clearing the edit here brings none of
    // them back.
    FilterHeader* header = view->filterHeader();
    QLineEdit* edit = header->filterEdit(col);
    QVERIFY(edit != nullptr && edit->isVisible());
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::mouseClick(header->filterButton(col), Qt::LeftButton);
}

// The user clicks a satellite's name and ticks it with Space.
void tickItem(QListWidget* list, int row)
{
    // The click lands 4 pixels from the row's right end, away from the check box at the left, so
    // it only makes the row current. Space then toggles the tick, which means a second call for
    // the same row would take the tick away again.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    QTest::keyClick(list, Qt::Key_Space);
}

// Shortcuts reach only the active window.
void activate(QWidget& window)
{
    // Activation may take effect later than the request, so the helper waits for it. A shortcut
    // sent before that, such as F4 for the filter bar, would reach nothing.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// Each test queues its answers in `dialogs_` first, in the order the program will ask, and then
// triggers a menu command or calls run(). A queued window script runs while its window is open and
// has to close it. Afterwards the test reads `requests()`, where an opened window takes a place
// like a file dialog or a message does: for a database import, index 0 is the file dialog and 1
// the import window.
class LyngsatWindowsTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // One window object serves every use within a running program, so what a closed window kept or
    // emptied can be checked through this after the command has ended.
    LyngsatImportWindow& lyngsat() { return *windows_->lyngsatImportWindow; }
    QString home(const QString& name) const { return home_->filePath(name); }
    // The folder directly below "Lyngsat/Database" carries the satellite's name, and that name is
    // what the lists show in their satellite column.
    QString database(const QString& name) const { return home(QStringLiteral("Lyngsat/Database/") + name); }

    // Slots count from 1 here, as the user sees them, while the document counts from 0: slot 10 is
    // channelAt(9). An empty slot gives an empty string.
    QString slotName(int number) const
    {
        const Channel* ch = windows_->mainWindow->document().channelAt(number - 1);
        return ch ? QString::fromStdString(ch->name()) : QString();
    }

    // Opens Astra's pair through "Lyngsat Database" and runs `script` in the
    // import window.
    void openAstra(const std::function<void(LyngsatImportWindow&)>& script)
    {
        // The files are written anew on each call, so a test may open Astra several times in a
        // row.
        QVERIFY(writeFile(database(QStringLiteral("Astra/channels.csv")), kAstraChannels));
        QVERIFY(writeFile(database(QStringLiteral("Astra/tp.csv")), kAstraTps));
        // Both answers must be queued before the trigger: first the path for the file dialog, then
        // the script for the import window. The cast below checks nothing at run time, so the
        // order of the queue has to match the order in which the program opens its windows.
        dialogs_->pushText(database(QStringLiteral("Astra/channels.csv")));
        dialogs_->pushWindow([script](QDialog& d) { script(static_cast<LyngsatImportWindow&>(d)); });
        // The command runs through to the closing of the window, so when this returns the script
        // has finished and the caller can check the document and the requests at once.
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
    }

    // trqedit.ini is read when the program starts: written, then the
    // program starts again.
    void writeSettings(const QByteArray& bytes)
    {
        // Tests fetch their references to windows after this call, since the program they belonged
        // to before is closed by it.
        QVERIFY(writeFile(home(QStringLiteral("trqedit.ini")), bytes));
        closeProgram();
        startProgram();
    }

    // Puts the library into the home folder under the file name the program looks for. QFile::copy
    // does not overwrite, so a second call in the same home would fail the check.
    void installLibrary(const QString& from) { QVERIFY(QFile::copy(from, home(downloadLibraryFileName()))); }

    // Two satellites the fake library "downloads" from its server folder.
    void serveSatellites()
    {
        // Both satellites number their transponders from 1. Loaded together they would collide,
        // which is what the test of the whole command uses to see the renumbering. The settings
        // come last because writing them restarts the program.
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/Astra/channels.csv")), kAstraChannels));
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/Astra/tp.csv")), kAstraTps));
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/Thor/channels.csv")),
                          kChannelHeader + "Thor One;THOR1;5;TV;;;;;;1\n"));
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/Thor/tp.csv")),
                          kTpHeader + "1;10800;V;24500;7/8;3;70;;Telenor;\n"));
        // The order of the entries gives the rows of the selection list and the bits of the mask:
        // Astra is row 0 and bit 0, Thor is row 1 and bit 1. The addresses are mere placeholders,
        // as the fake library takes the files from the server folder.
        writeSettings("[LyngSat]\nSatellite0=Astra,http://astra\nSatellite1=Thor,http://thor\n");
    }

    // The selection window: tick the listed rows, then OK.
    void pushSelection(const QList<int>& rows)
    {
        // The rows are captured by value because the script runs later, when this function and its
        // argument are gone. An empty list presses OK with nothing ticked.
        dialogs_->pushWindow([rows](QDialog& d) {
            auto& w = static_cast<SatelliteSelectionWindow&>(d);
            for (int row : rows)
                tickItem(child<QListWidget>(w, "ChboxList"), row);
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
    }

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // settings, files or documents carry over from one to the next.
    void init() { startInNewHome(); }

    // Called after a failed test as well, so the program is shut down before the next one starts
    // its own.
    void cleanup() { endProgram(); }

    void databaseMenuShowsBothListsWithTheFilesCaptions()
    {
        QVERIFY(form().action(QStringLiteral("LyngsatDatabase1"))->isEnabled());
        // The checks in a script leave only the script when they fail, and they are not made if
        // the window does not open. The flag, tested after the command, turns that second case
        // into a failure.
        bool shown = false;
        openAstra([&shown](LyngsatImportWindow& w) {
            shown = true;
            QCOMPARE(w.windowTitle(), QStringLiteral("Import - Lyngsat"));
            QCOMPARE(child<QStackedWidget>(w, "Lists")->currentWidget(), child<LyngsatListView>(w, "LV4"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName),
                     (QStringList{"ABC1", "RABE", "CAB", "XYZ"}));
            // The type column shows the program's captions, not the file's words: "Data" for XYZ
            // in the file appears as "TV".
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChType),
                     (QStringList{"TV", "Radio", "TV", "TV"}));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSatellite),
                     (QStringList{"Astra", "Astra", "Astra", "Astra"}));
            QCOMPARE(child<LyngsatListView>(w, "LV4")->model()->headerData(kChSid, Qt::Horizontal).toString(),
                     QStringLiteral("SID"));
            QCOMPARE(
                child<LyngsatListView>(w, "LV4")->model()->headerData(kChType, Qt::Horizontal).toString(),
                QStringLiteral("Type"));
            // The two labels read rows on screen / rows loaded, so without a filter both halves
            // agree. "sCount" is the number of ticks.
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("4/4"));
            QCOMPARE(child<QLabel>(w, "tpCount")->text(), QStringLiteral("2/2"));
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("0"));
            // Each list has a filter check box of its own, and only the one belonging to the list
            // shown is visible. Further down the two change places with the button for the
            // transponder list.
            QVERIFY(child<QCheckBox>(w, "chFilter")->isVisible());
            QVERIFY(!child<QCheckBox>(w, "cFilter2")->isVisible());
            QTest::mouseClick(child<QToolButton>(w, "bTp"), Qt::LeftButton);
            QCOMPARE(child<QStackedWidget>(w, "Lists")->currentWidget(), child<LyngsatListView>(w, "LV5"));
            QVERIFY(child<QCheckBox>(w, "cFilter2")->isVisible());
            QVERIFY(!child<QCheckBox>(w, "chFilter")->isVisible());
            QCOMPARE(column(child<LyngsatListView>(w, "LV5"), kTpIdx), (QStringList{"1", "2"}));
            QCOMPARE(column(child<LyngsatListView>(w, "LV5"), kTpFrequency), (QStringList{"11700", "12000"}));
            QTest::mouseClick(child<QToolButton>(w, "bCh"), Qt::LeftButton);
            QCOMPARE(child<QStackedWidget>(w, "Lists")->currentWidget(), child<LyngsatListView>(w, "LV4"));
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(shown);
        const auto& requests = dialogs_->requests();
        QCOMPARE(requests[0].kind, Kind::OpenFile);
        QCOMPARE(requests[0].file.filter, QStringLiteral("Lyngsat channels (*.csv)|*.csv"));
        // Canonical paths are compared so that links or different spellings of the home folder do
        // not matter. The folder exists by now, as openAstra has written Astra's files below it.
        QCOMPARE(QDir(requests[0].file.directory).canonicalPath(),
                 QDir(home(QStringLiteral("Lyngsat/Database"))).canonicalPath());
        QCOMPARE(child<LyngsatListView>(lyngsat(), "LV4")->model()->rowCount(), 0); // emptied on Cancel
        QCOMPARE(doc().channelCount(), 0);
    }

    void aChannelFileWithoutItsTransponderFileIsRefused()
    {
        // The transponder file is looked for under a name derived from the channel file:
        // "channels.csv" goes with "tp.csv", while any other name gets the prefix "tp_". For
        // "sat.csv" that is "tp_sat.csv", which is missing here. The "tp.csv" beside it must not
        // be taken instead.
        QVERIFY(writeFile(home(QStringLiteral("sat.csv")), kAstraChannels));
        QVERIFY(
            writeFile(home(QStringLiteral("tp.csv")), kAstraTps)); // the pair of channels.csv, not of sat.csv
        dialogs_->pushText(home(QStringLiteral("sat.csv")));
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
        const auto& requests = dialogs_->requests();
        // Exactly the file dialog and the message: a third request would mean that the import
        // window opened in spite of the refusal. The message needs no queued answer, unlike a
        // question.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].kind, Kind::Message);
        QCOMPARE(requests[1].text, QStringLiteral("Can't open transponders file!!!"));
        QCOMPARE(requests[1].caption, QStringLiteral("Error"));
        QCOMPARE(requests[1].icon, DialogIcon::Error);
    }

    void filterBarNarrowsStepByStepAndSwitchingItOffBringsEveryRowBack()
    {
        openAstra([](LyngsatImportWindow& w) {
            // F4 is a shortcut, so the window has to be the active one before the key is sent.
            activate(w);
            // The filters below take RABE off the screen. The tick is there to prove that an entry
            // keeps it while it is hidden.
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 1);            // RABE ticked before filtering
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_F4); // pFilter
            // The check box, the action and the header show the same state. Whichever of them the
            // user operates, the other two must follow.
            QVERIFY(child<QCheckBox>(w, "chFilter")->isChecked());
            QVERIFY(child<QAction>(w, "pFilter")->isChecked());
            QVERIFY(child<LyngsatListView>(w, "LV4")->filterHeader()->filterBarVisible());
            // Each edit lies under its own column caption, at the header's foot.
            FilterHeader* header = child<LyngsatListView>(w, "LV4")->filterHeader();
            // The first column, a middle one and the last field of the file stand for the rest.
            // The edit's parent is the cell that carries it, and the cell's geometry is in header
            // coordinates. QRect::bottom() is the last row inside the rectangle, hence height() -
            // 1, and the top has to leave a text line free for the caption.
            for (int col : {kChType, kChName, kChTp}) {
                const QRect cell = header->filterEdit(col)->parentWidget()->geometry();
                QCOMPARE(cell.left(), header->sectionViewportPosition(col));
                QCOMPARE(cell.width(), header->sectionSize(col));
                QCOMPARE(cell.bottom(), header->height() - 1);
                QVERIFY(cell.top() >= header->fontMetrics().height());
            }
            // and stays there when the list scrolls sideways (the user widens
            // "Full Name" past the list's width).
            dragColumnEdge(child<LyngsatListView>(w, "LV4"), kChFullName,
                           child<LyngsatListView>(w, "LV4")->width());
            // Fetched after the drag, which has processed the pending events. Without that the
            // scroll bar could still have a maximum of 0 and nothing to scroll.
            QScrollBar* sideways = child<LyngsatListView>(w, "LV4")->horizontalScrollBar();
            QVERIFY(sideways->maximum() > 0);
            // The list is scrolled fully to the left, so a click 30 pixels from the right end
            // meets the groove beyond the slider and moves on by a page.
            QTest::mouseClick(sideways, Qt::LeftButton, {},
                              QPoint(sideways->width() - 30, sideways->height() / 2));
            QVERIFY(sideways->value() > 0);
            QCOMPARE(header->filterEdit(kChTp)->parentWidget()->x(), header->sectionViewportPosition(kChTp));
            // The comparison looks for the text anywhere in the cell and ignores case: "ab" is in
            // ABC1, RABE and CAB but not in XYZ, so 3 of 4 rows stay.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName, QStringLiteral("ab"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName), (QStringList{"ABC1", "RABE", "CAB"}));
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("3/4"));
            // Applied to the three rows that are left: "C" keeps ABC1 and CAB and drops RABE. XYZ
            // is already out.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName, QStringLiteral("C"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName), (QStringList{"ABC1", "CAB"}));
            // A broader text brings nothing back.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName, QStringLiteral("a"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName), (QStringList{"ABC1", "CAB"}));
            // The first column filters by the captions.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChType, QStringLiteral("tv"));
            // Both remaining channels are of type TV, so "tv" drops nothing and the count stays at
            // 2.
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("2/4"));
            // Switching the bar off is what undoes the narrowing. All four rows return in their
            // file order, and RABE, hidden since the second filter, still has its tick.
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            QVERIFY(!child<QAction>(w, "pFilter")->isChecked());
            QVERIFY(!child<LyngsatListView>(w, "LV4")->filterHeader()->filterBarVisible());
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName),
                     (QStringList{"ABC1", "RABE", "CAB", "XYZ"}));
            QCOMPARE(tickedNames(child<LyngsatListView>(w, "LV4")), QStringList{"RABE"});
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("4/4"));
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("1"));

            // The transponder list has a filter of its own.
            QTest::mouseClick(child<QToolButton>(w, "bTp"), Qt::LeftButton);
            // The same key works on whichever list is shown, so the check box of the channel list
            // must stay off here.
            QTest::keyClick(child<LyngsatListView>(w, "LV5"), Qt::Key_F4); // pFilter2
            QVERIFY(child<QCheckBox>(w, "cFilter2")->isChecked());
            QVERIFY(!child<QCheckBox>(w, "chFilter")->isChecked());
            // "V" finds the "v" written in the file, so the second transponder alone stays and the
            // label shows 1/2.
            pressFilter(child<LyngsatListView>(w, "LV5"), kTpPol, QStringLiteral("V"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV5"), kTpFrequency), QStringList{"12000"});
            QCOMPARE(child<QLabel>(w, "tpCount")->text(), QStringLiteral("1/2"));
            QTest::keyClick(child<LyngsatListView>(w, "LV5"), Qt::Key_F4);
            QVERIFY(!child<QCheckBox>(w, "cFilter2")->isChecked());
            QCOMPARE(child<QLabel>(w, "tpCount")->text(), QStringLiteral("2/2"));
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void ticksCountEveryEntryAndCheckAllTakesOnlyTheRowsOnScreen()
    {
        openAstra([](LyngsatImportWindow& w) {
            activate(w);
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 0);
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("1"));
            // A click on the name moves the focus without ticking. Had it ticked the row as well,
            // the Space that follows would have taken the tick off again and CAB would be missing
            // from the next comparison.
            clickCell(child<LyngsatListView>(w, "LV4"), 2, kChName); // focus CAB
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_Space);
            QCOMPARE(tickedNames(child<LyngsatListView>(w, "LV4")), (QStringList{"ABC1", "CAB"}));
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_Space);
            QCOMPARE(tickedNames(child<LyngsatListView>(w, "LV4")), QStringList{"ABC1"});

            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            // Number columns are filtered as text too: "10" is contained in 10, 100 and 1000 but
            // not in 9, so RABE leaves the screen.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChSid,
                        QStringLiteral("10")); // CAB (10), ABC1 (100), XYZ (1000)
            // In a line edit Ctrl+A selects the text, so the list is given the focus before the
            // shortcut is sent.
            child<LyngsatListView>(w, "LV4")->setFocus();
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_A,
                            Qt::ControlModifier); // Check all visible
            // ABC1 was ticked already, and the command adds CAB and XYZ. RABE is off the screen
            // and is left alone, so the count is 3 and not 4.
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("3"));
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_A,
                            Qt::ControlModifier | Qt::AltModifier); // Uncheck all visible
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("0"));
            // Ticks the three rows again, then narrows the list to XYZ. Unchecking now reaches
            // that single row, which shows that both commands work on the rows on screen while the
            // label counts hidden entries too.
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_A, Qt::ControlModifier);
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName, QStringLiteral("xyz"));
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_A,
                            Qt::ControlModifier | Qt::AltModifier);
            // XYZ unticked; ABC1 and CAB, filtered out, keep their ticks.
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("2"));
            QVERIFY(!child<QLabel>(w, "Image1")->isVisible());
            QVERIFY(!child<QLabel>(w, "Image2")->isVisible());
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            QCOMPARE(tickedNames(child<LyngsatListView>(w, "LV4")), (QStringList{"ABC1", "CAB"}));
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void headerClicksSortNumberColumnsAsNumbers()
    {
        openAstra([](LyngsatImportWindow& w) {
            // The first click on a column sorts upwards, the second downwards. Compared as text
            // the order would be 10, 100, 1000, 9, so the expected list proves a comparison by
            // value.
            clickHeader(child<LyngsatListView>(w, "LV4"), kChSid);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSid),
                     (QStringList{"9", "10", "100", "1000"}));
            clickHeader(child<LyngsatListView>(w, "LV4"), kChSid);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSid),
                     (QStringList{"1000", "100", "10", "9"}));
            // A column clicked for the first time starts upwards again, even though the previous
            // one was left sorting downwards. By full name the order is Abc One, Cab News, Radio
            // Abe, Xyz Data.
            clickHeader(child<LyngsatListView>(w, "LV4"), kChFullName);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName),
                     (QStringList{"ABC1", "CAB", "RABE", "XYZ"}));
            // Rows keep their entries: a tick on a sorted row reaches its record.
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 3);
            QCOMPARE(tickedNames(child<LyngsatListView>(w, "LV4")), QStringList{"XYZ"});
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void okTransfersTheTickedChannelsBeforeThePosition()
    {
        openAstra([](LyngsatImportWindow& w) {
            // The sorted view and the order of the ticks below are both made to differ from the
            // order of the file. The transfer must follow the file: ABC1, RABE, CAB, and not RABE,
            // CAB, ABC1 as on screen or ABC1, CAB, RABE as ticked.
            clickHeader(child<LyngsatListView>(w, "LV4"), kChSid); // RABE, CAB, ABC1, XYZ
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 2);    // ABC1 on tp 1
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 1);    // CAB on tp 1
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 0);    // RABE on tp 2
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName,
                        QStringLiteral("CAB")); // filtered-out ticks still count
            // Only CAB is still on screen, but OK takes over the entries counted here, hidden or
            // not.
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("3"));
            // The old position is selected so that typing replaces it. The edit drops the "x", and
            // what remains of "1x0" is slot 10, where the transfer begins.
            child<QLineEdit>(w, "Edit1")->selectAll();
            QTest::keyClicks(child<QLineEdit>(w, "Edit1"), QStringLiteral("1x0"));
            QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("10")); // digits only
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        // Load order, from slot 10.
        QCOMPARE(slotName(10), QStringLiteral("ABC1"));
        // RABE lies between the other two although it was ticked last, which is the order of the
        // file.
        QCOMPARE(slotName(11), QStringLiteral("RABE"));
        QCOMPARE(slotName(12), QStringLiteral("CAB"));
        QCOMPARE(doc().channelCount(), 3);
        // ABC1 and CAB both refer to transponder 1, which is stored once, and RABE brings
        // transponder 2.
        QCOMPARE(doc().transponderCount(), 2); // two channels share tp 1
        // The selection counts from 0, so 9 is slot 10: the focus goes to the first transferred
        // channel.
        QCOMPARE(form().editor().slotSelection().focused(), 9);
        // OK empties the lists of the window just as Cancel does.
        QCOMPARE(child<LyngsatListView>(lyngsat(), "LV4")->model()->rowCount(), 0);
        QVERIFY(form().action(QStringLiteral("bUndo"))->isEnabled());
        // A single Undo takes back the whole transfer, three channels at once.
        form().action(QStringLiteral("bUndo"))->trigger();
        QCOMPARE(doc().channelCount(), 0);
    }

    void okWithATpThatNamesNoTransponderSaysSoAndTransfersNothing()
    {
        // The transponder file has the numbers 1 and 2, so "Lost" with Tp. 7 refers to nothing.
        // "Good" is there to show that the transfer is all or nothing: one bad entry among the
        // ticked ones keeps the valid one out as well.
        const QByteArray channels = kChannelHeader + "Good;GOOD;1;TV;;;;;;1\nLost;LOST;2;TV;;;;;;7\n";
        QVERIFY(writeFile(database(QStringLiteral("Lost/channels.csv")), channels));
        QVERIFY(writeFile(database(QStringLiteral("Lost/tp.csv")), kAstraTps));
        dialogs_->pushText(database(QStringLiteral("Lost/channels.csv")));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 0);
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 1);
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
            // OK does not close the window when the transfer is refused, and both records stay in
            // the list.
            QVERIFY(w.isVisible()); // the user can correct the record
            QCOMPARE(child<LyngsatListView>(w, "LV4")->model()->rowCount(), 2);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
        const auto& requests = dialogs_->requests();
        // The file dialog, the import window and one message. The message is sent from inside the
        // window's script, so it comes after the window in the list.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[2].kind, Kind::Message);
        QCOMPARE(requests[2].icon, DialogIcon::Error);
        // The channel is named as the list shows it: its full name and its Tp. text.
        QVERIFY2(requests[2].text.contains(QStringLiteral("Lost (Tp.: 7)")), qPrintable(requests[2].text));
        QVERIFY2(!requests[2].text.contains(QStringLiteral("Good")), qPrintable(requests[2].text));
        QCOMPARE(doc().channelCount(), 0);
    }

    void findButtonsSearchTheVisibleList()
    {
        openAstra([this](LyngsatImportWindow& w) {
            // The find window opens from inside the import window's script, so its answer is
            // queued there, just before the click that opens it.
            dialogs_->pushWindow([](QDialog& d) {
                auto& find = static_cast<FindWindow&>(d);
                // "ab" occurs in rows 0, 1 and 2, whatever the case of the letters. "rTop" makes
                // the search begin with the first row, so row 0 itself can be the first hit.
                child<QLineEdit>(find, "Edit1")->setText(QStringLiteral("ab"));
                child<QRadioButton>(find, "rTop")->setChecked(true);
                QTest::mouseClick(child<QPushButton>(find, "bFind"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QToolButton>(w, "bFind"), Qt::LeftButton);
            QCOMPARE(child<LyngsatListView>(w, "LV4")->focusedRow(), 0); // "Abc One"
            // Next goes on from the focused row with the text entered before and opens no window,
            // so no answer is queued for it.
            QTest::mouseClick(child<QToolButton>(w, "bNext"), Qt::LeftButton);
            QCOMPARE(child<LyngsatListView>(w, "LV4")->focusedRow(), 1); // "Radio Abe"
            QTest::mouseClick(child<QToolButton>(w, "bNext"), Qt::LeftButton);
            QCOMPARE(child<LyngsatListView>(w, "LV4")->focusedRow(), 2); // "CAB"
            QTest::mouseClick(child<QToolButton>(w, "bPrev"), Qt::LeftButton);
            QCOMPARE(child<LyngsatListView>(w, "LV4")->focusedRow(), 1);
            // The transponder list is searched when it is the one shown.
            QTest::mouseClick(child<QToolButton>(w, "bTp"), Qt::LeftButton);
            // The same button now has to look in the other list. "12000" stands in the second
            // transponder row, index 1.
            dialogs_->pushWindow([](QDialog& d) {
                auto& find = static_cast<FindWindow&>(d);
                child<QLineEdit>(find, "Edit1")->setText(QStringLiteral("12000"));
                QTest::mouseClick(child<QPushButton>(find, "bFind"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QToolButton>(w, "bFind"), Qt::LeftButton);
            QCOMPARE(child<LyngsatListView>(w, "LV5")->focusedRow(), 1);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void saveWritesThePairUnderTheNameRule()
    {
        const QString target = home(QStringLiteral("out/mylist.csv"));
        // The folder is created beforehand because saving writes files into it.
        QVERIFY(QDir().mkpath(home(QStringLiteral("out"))));
        openAstra([this, target](LyngsatImportWindow& w) {
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName,
                        QStringLiteral("CAB")); // Save writes every entry
            dialogs_->pushText(target);
            // Saving takes the path from the queued answer and leaves the window open, so the
            // script still has to press Cancel. Nothing was edited, so that Cancel asks no
            // question.
            QTest::mouseClick(child<QPushButton>(w, "bSave"), Qt::LeftButton);
            QVERIFY(w.isVisible());
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        const auto& requests = dialogs_->requests();
        // Index 2 follows the file dialog at 0 and the import window at 1, which was recorded when
        // it opened, before its script ran.
        const ScriptedDialogs::Request& save = requests[2];
        QCOMPARE(save.kind, Kind::SaveFile);
        QCOMPARE(save.file.fileName, QStringLiteral("channels"));
        QCOMPARE(save.file.defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(save.file.filter, QStringLiteral("Lyngsat channels (*.csv)|*.csv"));
        QVERIFY(save.file.confirmOverwrite);
        const QList<QByteArray> channels = readFile(target).split('\n');
        // The text ends with a line end, so splitting gives an empty last piece: 1 header + 4
        // records + 1 = 6. Four records also mean that the filter on CAB did not limit the saving.
        QCOMPARE(channels.size(), 6); // header, four records, the last line end
        // A saved file has an eleventh column for the satellite, which the downloaded files do not
        // have.
        QCOMPARE(channels[0],
                 QByteArray("Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.;"
                            "Satellite"));
        // RABE is the second record and was filtered out when the file was written.
        QCOMPARE(channels[2], QByteArray("Radio Abe;RABE;9;Radio;;;;;;2;Astra"));
        // The channel file got the name "mylist.csv", so its transponders go to "tp_mylist.csv".
        // Piece 2 is the second transponder, and its "v" is kept as it was read.
        QCOMPARE(readFile(home(QStringLiteral("out/tp_mylist.csv"))).split('\n').value(2),
                 QByteArray("2;12000;v;22000;5/6;12;1;;SES;;Astra"));
    }

    void doubleClickOpensTheRecordEditorWhoseApplyStaysAfterCancel()
    {
        openAstra([this](LyngsatImportWindow& w) {
            bool edited = false;
            // Capturing by reference is possible because the script runs inside doubleClickCell
            // below, while both variables still exist.
            dialogs_->pushWindow([&w, &edited](QDialog& d) {
                edited = true;
                auto& e = static_cast<LyngsatRecordWindow&>(d);
                QCOMPARE(e.windowTitle(), QStringLiteral("Lyngsat Edit"));
                QCOMPARE(child<QLineEdit>(e, "eName")->text(), QStringLiteral("XYZ"));
                QCOMPARE(child<QComboBox>(e, "cType")->currentText(), QStringLiteral("TV"));
                // The number list offers the transponders that are loaded, two here, with the one
                // of the opened channel chosen.
                QCOMPARE(child<QComboBox>(e, "cTpNr")->count(), 2);
                QCOMPARE(child<QComboBox>(e, "cTpNr")->currentText(), QStringLiteral("2"));
                QCOMPARE(child<QGroupBox>(e, "bTp")->title(), QStringLiteral("Transponder 2"));
                QCOMPARE(child<QComboBox>(e, "cPol")->currentText(),
                         QStringLiteral("H")); // the file says "v"
                QCOMPARE(child<QLineEdit>(e, "eFreq")->text(), QStringLiteral("12000"));
                QCOMPARE(child<QComboBox>(e, "cCh")->count(), 2); // RABE and XYZ are on tp 2
                // Selecting first makes the typing replace "XYZ". Twelve characters are sent and
                // the edit stops after nine.
                child<QLineEdit>(e, "eName")->selectAll();
                QTest::keyClicks(child<QLineEdit>(e, "eName"), QStringLiteral("NEWNAME12345"));
                QCOMPARE(child<QLineEdit>(e, "eName")->text(),
                         QStringLiteral("NEWNAME12")); // nine letters at most
                QTest::mouseClick(child<QPushButton>(e, "bApply"), Qt::LeftButton);
                // The row on screen follows at once.
                QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName).value(3),
                         QStringLiteral("NEWNAME12"));
                // Choosing another transponder and cancelling changes nothing more.
                child<QComboBox>(e, "cTpNr")->setFocus();
                // Up steps from transponder 2 to transponder 1, and the group's title and the
                // frequency follow the choice at once. This is only a choice in the window until
                // it is applied.
                QTest::keyClick(child<QComboBox>(e, "cTpNr"), Qt::Key_Up);
                QCOMPARE(child<QGroupBox>(e, "bTp")->title(), QStringLiteral("Transponder 1"));
                QCOMPARE(child<QLineEdit>(e, "eFreq")->text(), QStringLiteral("11700"));
                QTest::mouseClick(child<QPushButton>(e, "bCancel"), Qt::LeftButton);
            });
            doubleClickCell(child<LyngsatListView>(w, "LV4"), 3, kChName);
            QVERIFY(edited);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName).value(3), QStringLiteral("NEWNAME12"));
            // Transponder 1 was chosen after Apply and then cancelled, so the record still refers
            // to 2, while the name that had been applied stays.
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChTp).value(3), QStringLiteral("2"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV5"), kTpPol).value(1),
                     QStringLiteral("H")); // written back by Apply
            // The applied change is not saved: Cancel asks first.
            dialogs_->push(DialogAnswer::Yes);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        // Yes let the window close, so the question is the last thing the program asked.
        QCOMPARE(dialogs_->requests().last().icon, DialogIcon::Question);
    }

    void recordEditorOnATransponderRowHasNoChannel()
    {
        openAstra([this](LyngsatImportWindow& w) {
            QTest::mouseClick(child<QToolButton>(w, "bTp"), Qt::LeftButton);
            dialogs_->pushWindow([&w](QDialog& d) {
                auto& e = static_cast<LyngsatRecordWindow&>(d);
                // A transponder can serve several channels, so a transponder row opens the editor
                // with none: the channel group is disabled and its name field is empty.
                QVERIFY(!child<QGroupBox>(e, "bCh")->isEnabled());
                QCOMPARE(child<QLineEdit>(e, "eName")->text(), QString());
                QCOMPARE(child<QGroupBox>(e, "bTp")->title(), QStringLiteral("Transponder 1"));
                child<QLineEdit>(e, "eProv")->setText(QStringLiteral("Astra SA"));
                // Enter moves on to the next field; it does not close the window.
                child<QLineEdit>(e, "eProv")->setFocus();
                QTest::keyClick(child<QLineEdit>(e, "eProv"), Qt::Key_Return);
                QVERIFY(e.isVisible());
                QCOMPARE(e.focusWidget(), child<QLineEdit>(e, "eUpdTp"));
                // OK applies the change and closes the editor. The list is compared while the
                // script is still running, so the row must have been updated by the time the click
                // returns.
                QTest::mouseClick(child<QPushButton>(e, "bOk"), Qt::LeftButton);
                QVERIFY(!e.isVisible());
                QCOMPARE(column(child<LyngsatListView>(w, "LV5"), kTpProvider).value(0),
                         QStringLiteral("Astra SA"));
            });
            doubleClickCell(child<LyngsatListView>(w, "LV5"), 0, kTpFrequency);
            dialogs_->push(DialogAnswer::Yes); // leave the applied change unsaved
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void satelliteListShowsTheSectionAndOkRewritesItWithTheMask()
    {
        // The key names are arbitrary on purpose. The entries are taken in the order of the
        // section, whatever their keys are called, and OK writes them back as Satellite0,
        // Satellite1 and so on.
        writeSettings("[Other]\nA=1\n[LyngSat]\nFoo=Astra,http://a\nBar=Hotbird,http://h\nX=Thor,http://t\n");
        // Taken after the settings are written, because that call has just restarted the program.
        SatelliteSelectionWindow& sel = *windows_->satelliteSelectionWindow;
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<SatelliteSelectionWindow&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Select sat - LyngSat"));
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 3);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(2)->text(), QStringLiteral("Thor"));
            for (int row = 0; row < 3; ++row)
                QCOMPARE(child<QListWidget>(w, "ChboxList")->item(row)->checkState(), Qt::Unchecked);
            tickItem(child<QListWidget>(w, "ChboxList"), 0);
            tickItem(child<QListWidget>(w, "ChboxList"), 2);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(0)->checkState(), Qt::Checked);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(1)->checkState(), Qt::Unchecked);
            // A new satellite: the refused characters do not get in.
            dialogs_->pushWindow([](QDialog& n) {
                auto& f = static_cast<SatelliteWindow&>(n);
                QCOMPARE(f.windowTitle(), QStringLiteral("Import - Lyngsat"));
                // The name is a folder name and stands before a comma in the settings, so comma,
                // backslash and colon are refused while typing. "Eu,te\l:sat" leaves "Eutelsat".
                child<QLineEdit>(f, "Sat")->clear();
                QTest::keyClicks(child<QLineEdit>(f, "Sat"), QStringLiteral("Eu,te\\l:sat"));
                QCOMPARE(child<QLineEdit>(f, "Sat")->text(), QStringLiteral("Eutelsat"));
                child<QLineEdit>(f, "www")->setText(QStringLiteral("http://e"));
                QTest::mouseClick(child<QPushButton>(f, "bOk"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QToolButton>(w, "bAdd"), Qt::LeftButton);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 4);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(3)->text(), QStringLiteral("Eutelsat"));
            // A satellite that was just added is ticked already, unlike those read from the
            // settings, so it counts in the mask without a further click.
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(3)->checkState(), Qt::Checked);
            // Hotbird goes.
            child<QListWidget>(w, "ChboxList")->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
            // Deletes the row made current and selected just before. Thor moves up from row 2 to
            // row 1 and takes its tick along, which shifts its bit in the mask.
            QTest::mouseClick(child<QToolButton>(w, "bDel"), Qt::LeftButton);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 3);
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
        QCOMPARE(sel.run(), int(QDialog::Accepted));
        // Bits follow the rows that remain after the deletion: 1 + 2 + 4 = 7. Before it, Astra and
        // Thor alone would have been 1 + 4.
        QCOMPARE(sel.mask(), std::uint16_t(7)); // Astra, Thor, Eutelsat
        QCOMPARE(sel.tickedNames(), (std::vector<std::string>{"Astra", "Thor", "Eutelsat"}));
        // The file is read afresh from disk, so this checks what OK has written and not what the
        // window remembers.
        const config::Profile ini =
            config::Profile::fromFile(home(QStringLiteral("trqedit.ini")).toStdString());
        QCOMPARE(ini.readString("LyngSat", "Satellite0", ""), std::string("Astra,http://a"));
        QCOMPARE(ini.readString("LyngSat", "Satellite1", ""), std::string("Thor,http://t"));
        QCOMPARE(ini.readString("LyngSat", "Satellite2", ""), std::string("Eutelsat,http://e"));
        // The old keys must go, or the next start would read Astra twice. The section "Other" is
        // not touched.
        QVERIFY(!ini.hasKey("LyngSat", "Foo"));
        QCOMPARE(ini.readString("Other", "A", ""), std::string("1"));
    }

    void satelliteListTicksGiveTheMaskAndDoubleClickChangesAnEntry()
    {
        writeSettings("[LyngSat]\nSatellite0=Astra,http://a\nSatellite1=Hotbird,http://h\n"
                      "Satellite2=Thor,http://t\n");
        SatelliteSelectionWindow& sel = *windows_->satelliteSelectionWindow;
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<SatelliteSelectionWindow&>(d);
            // Rows 0 and 2 are ticked and row 1 stays clear, which gives 1 + 4 = 5 below. The
            // double click on row 1 must therefore change its text without ticking it.
            tickItem(child<QListWidget>(w, "ChboxList"), 0);
            tickItem(child<QListWidget>(w, "ChboxList"), 2);
            dialogs_->pushWindow([](QDialog& n) {
                auto& f = static_cast<SatelliteWindow&>(n);
                QCOMPARE(child<QLineEdit>(f, "Sat")->text(), QStringLiteral("Hotbird"));
                QCOMPARE(child<QLineEdit>(f, "www")->text(), QStringLiteral("http://h"));
                child<QLineEdit>(f, "Sat")->setText(QStringLiteral("Hot Bird"));
                QTest::mouseClick(child<QPushButton>(f, "bOk"), Qt::LeftButton);
            });
            const QPoint second = child<QListWidget>(w, "ChboxList")
                                      ->visualItemRect(child<QListWidget>(w, "ChboxList")->item(1))
                                      .center();
            // Press and release make the row the pressed one before the double click, as in the
            // helper for the tables.
            QTest::mousePress(child<QListWidget>(w, "ChboxList")->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseRelease(child<QListWidget>(w, "ChboxList")->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseDClick(child<QListWidget>(w, "ChboxList")->viewport(), Qt::LeftButton, {}, second);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->item(1)->text(), QStringLiteral("Hot Bird"));
            QTest::keyClick(child<QListWidget>(w, "ChboxList"), Qt::Key_Return); // Enter presses OK
        });
        QCOMPARE(sel.run(), int(QDialog::Accepted));
        QCOMPARE(sel.mask(), std::uint16_t(5));
        const config::Profile ini =
            config::Profile::fromFile(home(QStringLiteral("trqedit.ini")).toStdString());
        // Only the name was edited. The address is written back unchanged after the comma.
        QCOMPARE(ini.readString("LyngSat", "Satellite1", ""), std::string("Hot Bird,http://h"));
    }

    void internetCommandDownloadsLoadsAndShowsTheChosenSatellites()
    {
        installLibrary(QStringLiteral(TRQ_FAKE_LYNGSAT));
        serveSatellites();
        // The selection window opens before the import window, so its script is queued first.
        pushSelection({0, 1});
        bool shown = false;
        dialogs_->pushWindow([&shown](QDialog& d) {
            shown = true;
            auto& w = static_cast<LyngsatImportWindow&>(d);
            // Astra's four channels come first and Thor's one follows, in the order of the
            // satellites in the selection list.
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName),
                     (QStringList{"ABC1", "RABE", "CAB", "XYZ", "THOR1"}));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSatellite).last(), QStringLiteral("Thor"));
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChTp).last(),
                     QStringLiteral("3")); // numbered on after Astra's two
            QCOMPARE(child<QLabel>(w, "tpCount")->text(), QStringLiteral("3/3"));
            // Row 4 is Thor's channel. Transferring it alone shows that its new transponder number
            // 3 leads to a loaded transponder.
            clickCheckBox(child<LyngsatListView>(w, "LV4"), 4);
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
        form().action(QStringLiteral("InternetLyngsat1"))->trigger();
        QVERIFY(shown);
        QCOMPARE(slotName(1), QStringLiteral("THOR1"));
        // Called once, with both satellites, the main window's handle, off the GUI thread.
        QCOMPARE(readFile(home(QStringLiteral("download-calls.txt"))),
                 QByteArray("mask=3 window=1 main-thread=0\n"));
    }

    void internetCommandStopsWhereTheContractSays_data()
    {
        QTest::addColumn<QString>("library");   // "" = none
        QTest::addColumn<QString>("steering");  // file put beside it
        QTest::addColumn<QString>("complaint"); // "" = nothing said
        QTest::addColumn<QString>("caption");
        // The error messages about the library carry its file name in capitals in their caption.
        const QString libraryCaption = QStringLiteral("TRQEdit - ") + downloadLibraryFileName().toUpper();
        QTest::newRow("no library") << QString() << QString()
                                    << QStringLiteral("File not found: ") + downloadLibraryFileName()
                                    << libraryCaption;
        // The library can be loaded but does not offer the function, which must be reported
        // differently from a missing file.
        QTest::newRow("no Download") << QStringLiteral(TRQ_FAKE_LYNGSAT_WITHOUT_DOWNLOAD) << QString()
                                     << QStringLiteral("has no entry point Download") << libraryCaption;
        // The steering file makes the fake library return its content, the "3" that the test
        // writes, and the message has to pass that number on.
        QTest::newRow("result not 0") << QStringLiteral(TRQ_FAKE_LYNGSAT) << QStringLiteral("download-result")
                                      << QStringLiteral("ended with error 3") << libraryCaption;
        // The library reports success but leaves files out. The message must name the satellite
        // concerned. The empty caption means that the caption is not compared for this row.
        QTest::newRow("files missing after success")
            << QStringLiteral(TRQ_FAKE_LYNGSAT) << QStringLiteral("download-skip") << QStringLiteral("Astra")
            << QString();
    }

    void internetCommandStopsWhereTheContractSays()
    {
        QFETCH(QString, library);
        QFETCH(QString, steering);
        QFETCH(QString, complaint);
        QFETCH(QString, caption);
        serveSatellites();
        // Without a library the command stops before the selection window opens, so no script is
        // queued for it. One left in the queue would fail the check for unanswered requests
        // further down.
        if (!library.isEmpty()) {
            installLibrary(library);
            pushSelection({0});
        }
        if (!steering.isEmpty())
            QVERIFY(writeFile(home(steering), "3"));
        form().action(QStringLiteral("InternetLyngsat1"))->trigger();
        // No import window in any of these cases: every request is accounted for.
        QVERIFY(dialogs_->allAnswered());
        const auto& requests = dialogs_->requests();
        // The number of requests before the message differs from row to row, because the selection
        // window is missing in the first. So the message is searched for instead of being taken
        // from a fixed index.
        const auto message =
            std::find_if(requests.begin(), requests.end(),
                         [](const ScriptedDialogs::Request& r) { return r.kind == Kind::Message; });
        if (complaint.isEmpty()) {
            QVERIFY(message == requests.end());
        } else {
            QVERIFY(message != requests.end());
            QVERIFY2(message->text.contains(complaint), qPrintable(message->text));
            QCOMPARE(message->icon, DialogIcon::Error);
            if (!caption.isEmpty())
                QCOMPARE(message->caption, caption);
        }
        // After a failure nothing may be left loaded in the window for the next use.
        QCOMPARE(child<LyngsatListView>(lyngsat(), "LV4")->model()->rowCount(), 0);
    }

    void internetCommandWithNothingTickedDownloadsNothing()
    {
        installLibrary(QStringLiteral(TRQ_FAKE_LYNGSAT));
        serveSatellites();
        // OK with no tick gives a mask of 0. No script for an import window is queued, as none is
        // expected to open.
        pushSelection({});
        form().action(QStringLiteral("InternetLyngsat1"))->trigger();
        // The fake library creates this file when it is called, so its absence shows that the
        // download was not started.
        QVERIFY(!QFile::exists(home(QStringLiteral("download-calls.txt"))));
        // OK still rewrote the section.
        const config::Profile ini =
            config::Profile::fromFile(home(QStringLiteral("trqedit.ini")).toStdString());
        QCOMPARE(ini.readString("LyngSat", "Satellite1", ""), std::string("Thor,http://thor"));
    }

    // ---- a user's keyboard, the layout and the texts -----------------------

    void escInAFilterEditClearsThatEditAndClosingAsksWhileEditsAreUnsaved()
    {
        openAstra([this](LyngsatImportWindow& w) {
            activate(w);
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_F4); // the filter bar
            // The edit belongs to the header and lives as long as the list, so the pointer can be
            // used again after the key presses.
            QLineEdit* name = child<LyngsatListView>(w, "LV4")->filterHeader()->filterEdit(kChName);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, QStringLiteral("radio"));
            // The first Esc is taken by the edit and must not reach the window, which would close
            // on it. The text had not been applied with the button, so the count still reads 4/4.
            QTest::keyClick(name, Qt::Key_Escape); // abandons the text only
            QVERIFY(w.isVisible());
            QCOMPARE(name->text(), QString());
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("4/4"));

            // A record edited and applied in the record editor.
            dialogs_->pushWindow([](QDialog& d) {
                auto& e = static_cast<LyngsatRecordWindow&>(d);
                child<QLineEdit>(e, "eName")->selectAll();
                QTest::keyClicks(child<QLineEdit>(e, "eName"), QStringLiteral("EDITED"));
                QTest::mouseClick(child<QPushButton>(e, "bOk"), Qt::LeftButton);
            });
            doubleClickCell(child<LyngsatListView>(w, "LV4"), 0, kChName);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName).value(0), QStringLiteral("EDITED"));
            // Esc, Cancel and the close box ask; "No" keeps the window and the edit.
            const int asked = int(dialogs_->requests().size());
            // A No is queued just ahead of each of the three ways to close. If one of them asked
            // nothing, the number of requests would be too small at the end.
            dialogs_->push(DialogAnswer::No);
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_Escape);
            dialogs_->push(DialogAnswer::No);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
            dialogs_->push(DialogAnswer::No);
            // A refused close leaves the window visible with its edit, and the script goes on
            // using it.
            w.close();
            QVERIFY(w.isVisible());
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChName).value(0), QStringLiteral("EDITED"));
            QCOMPARE(int(dialogs_->requests().size()), asked + 3);
            for (int i = asked; i < asked + 3; ++i) {
                const ScriptedDialogs::Request& q = dialogs_->requests()[i];
                QCOMPARE(q.icon, DialogIcon::Question);
                QCOMPARE(q.buttons, DialogButtons::YesNo);
                QCOMPARE(q.text, caption(QStringLiteral("TFLyngsat"), QStringLiteral("EditsLost")));
            }
            // Once saved, Esc closes without a question.
            dialogs_->pushText(home(QStringLiteral("saved.csv")));
            // Saving ends the unsaved state. No answer is queued for the Esc that follows, so the
            // window has to close without asking.
            QTest::mouseClick(child<QPushButton>(w, "bSave"), Qt::LeftButton);
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        });
        // The semicolons on both sides tie the match to a complete field, so a longer text that
        // merely contains the word would not do.
        QVERIFY(readFile(home(QStringLiteral("saved.csv"))).contains(";EDITED;"));
    }

    void tabLeavesTheListsAndEveryButtonHasAnAccessKey()
    {
        openAstra([this](LyngsatImportWindow& w) {
            activate(w);
            child<LyngsatListView>(w, "LV4")->setFocus();
            // Many tables take Tab to step from cell to cell. Here it has to leave the list, or a
            // keyboard user could not get to the buttons.
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_Tab);
            QVERIFY(w.focusWidget() != child<LyngsatListView>(w, "LV4"));
            QTest::mouseClick(child<QToolButton>(w, "bTp"), Qt::LeftButton);
            // The button that switches the lists also moves the focus into the list it brings up,
            // so the keys work there at once.
            QCOMPARE(w.focusWidget(), child<LyngsatListView>(w, "LV5"));
            QTest::keyClick(child<LyngsatListView>(w, "LV5"), Qt::Key_Tab);
            QVERIFY(w.focusWidget() != child<LyngsatListView>(w, "LV5"));
            // Alt+S saves (the dialog is cancelled here), Alt+C cancels.
            dialogs_->pushText(std::nullopt);
            QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
            // (the button shows itself pressed for a moment first)
            QTRY_COMPARE(dialogs_->requests().last().kind, Kind::SaveFile);
            QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!w.isVisible());
        });
        // Every push button of the Lyngsat windows, in English and in Polish.
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Polski")}) {
            // Loads a language from the source tree into the shared captions. The windows keep
            // their old texts until the captions are applied to them.
            Captions::shared().load(config::loadLanguage(
                std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages", language.toStdString()));
            windows_->applyCaptions();
            const QList<QDialog*> dialogs = {&lyngsat(), windows_->lyngsatRecordWindow.get(),
                                             windows_->satelliteSelectionWindow.get(),
                                             windows_->satelliteWindow.get()};
            for (QDialog* d : dialogs) {
                // A new set for each window, since an access key has to be unique only within its
                // own window. The same letter may serve in two of them.
                QSet<int> keys;
                for (QPushButton* b : d->findChildren<QPushButton*>()) {
                    // The access key is the letter after "&" in the button's text. A text without
                    // one gives an empty sequence and fails the next check.
                    const QKeySequence key = QKeySequence::mnemonic(b->text());
                    QVERIFY2(!key.isEmpty(), qPrintable(language + QLatin1Char(' ') + b->text()));
                    QVERIFY2(!keys.contains(key[0].toCombined()), qPrintable(b->text()));
                    keys.insert(key[0].toCombined());
                }
            }
        }
        // The captions are shared by the whole process and outlive this test's program, so Polish
        // texts would otherwise remain for the tests that follow.
        Captions::shared().reset();
        windows_->applyCaptions();
    }

    void aRefilledListShowsNoFilterTextOfTheLastUse()
    {
        openAstra([](LyngsatImportWindow& w) {
            // The first use leaves the filter bar on with a text in it, then closes the window.
            // The same window object is opened again below.
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            pressFilter(child<LyngsatListView>(w, "LV4"), kChName, QStringLiteral("rabe"));
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("1/4"));
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        openAstra([](LyngsatImportWindow& w) {
            // The setting survives from one use to the next, but the text and its narrowing must
            // not: an old "rabe" would hide three of the four new rows, or stand in the edit
            // without having any effect.
            QVERIFY(child<QCheckBox>(w, "chFilter")->isChecked()); // the filter stays on
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("4/4"));
            QCOMPARE(child<LyngsatListView>(w, "LV4")->filterHeader()->filterEdit(kChName)->text(),
                     QString());
            // 10, 100 and 1000 contain the text and 9 does not, so 3 of 4 rows remain.
            pressFilter(child<LyngsatListView>(w, "LV4"), kChSid, QStringLiteral("10"));
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("3/4"));
            // Switched off and on again: every row, no text.
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("4/4"));
            QCOMPARE(child<LyngsatListView>(w, "LV4")->filterHeader()->filterEdit(kChSid)->text(), QString());
            // Switched off again before leaving, since the window keeps this setting.
            QTest::mouseClick(child<QCheckBox>(w, "chFilter"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void aWideWindowGivesItsRoomToTheTextColumns()
    {
        const QByteArray channels =
            kChannelHeader + "Telewizja Polska Historia i Kultura International HD;TVPHIST;1;TV;;;;;;1\n"
                             "Short;SH;2;TV;;;;;;1\n";
        QVERIFY(writeFile(database(QStringLiteral("Wide/channels.csv")), channels));
        QVERIFY(writeFile(database(QStringLiteral("Wide/tp.csv")), kAstraTps));
        dialogs_->pushText(database(QStringLiteral("Wide/channels.csv")));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            // One size well beyond what the columns need and the smallest one the window allows.
            // The expected widths differ between the two cases.
            for (const QSize size : {QSize(1400, 700), w.minimumSize()}) {
                w.resize(size);
                // Lets the resize reach the layout and the header, otherwise the column widths
                // would still be those of the previous size.
                QApplication::processEvents();
                QHeaderView* header = child<LyngsatListView>(w, "LV4")->horizontalHeader();
                const int fullName = header->sectionSize(kChFullName);
                // The width of the text itself in the list's font. The column has to be wider than
                // this for the long name to be shown uncut.
                const int needed = child<LyngsatListView>(w, "LV4")->fontMetrics().horizontalAdvance(
                    QStringLiteral("Telewizja Polska Historia i Kultura International HD"));
                if (size.width() >= 1400) {
                    QVERIFY2(fullName > needed, qPrintable(QString::number(fullName)));
                    // The satellite's short name keeps a short column; the list is filled.
                    QVERIFY(header->sectionSize(kChSatellite) < fullName / 2);
                    // The sections together are exactly as wide as the viewport: no gap at the
                    // right and nothing to scroll.
                    QCOMPARE(header->length(), child<LyngsatListView>(w, "LV4")->viewport()->width());
                } else {
                    // A narrow list takes its room from the long texts, down to
                    // a width that still shows a name, then scrolls sideways.
                    QCOMPARE(fullName, 120);
                    QVERIFY(header->sectionSize(kChSatellite) <= fullName);
                }
            }
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
    }

    void recordEditorDropDownsShowSixteenRows()
    {
        QByteArray tps = kTpHeader;
        QByteArray channels = kChannelHeader;
        // 300 transponders, and 300 channels that all refer to transponder 1. Both drop-down lists
        // of the editor are therefore far longer than a popup should be.
        for (int i = 1; i <= 300; ++i) {
            tps += QByteArray::number(i) + ";" + QByteArray::number(10700 + i) + ";H;27500;3/4;1;1;;P;\n";
            channels += "Ch " + QByteArray::number(i) + ";C;1;TV;;;;;;1\n";
        }
        QVERIFY(writeFile(database(QStringLiteral("Many/channels.csv")), channels));
        QVERIFY(writeFile(database(QStringLiteral("Many/tp.csv")), tps));
        dialogs_->pushText(database(QStringLiteral("Many/channels.csv")));
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            bool shown = false;
            dialogs_->pushWindow([&shown](QDialog& e) {
                auto& edit = static_cast<LyngsatRecordWindow&>(e);
                activate(edit);
                for (QComboBox* box : {child<QComboBox>(edit, "cTpNr"), child<QComboBox>(edit, "cCh")}) {
                    // The limit can only be seen with more than sixteen entries.
                    QVERIFY(box->count() >= 17);
                    QTest::mouseClick(box, Qt::LeftButton);
                    // The popup is the window around the box's list view, and it may appear a
                    // moment after the click, hence the waiting check.
                    QWidget* popup = box->view()->window();
                    QTRY_VERIFY(popup->isVisible());
                    const int row = box->view()->sizeHintForRow(0);
                    // Sixteen rows, with one more row and 16 pixels allowed for frames and
                    // margins. With rows of 20 pixels that is at most 356, and the lower limit of
                    // 12 rows is 240, so a popup that is far too short fails as well.
                    QVERIFY2(popup->height() <= 17 * row + 16,
                             qPrintable(QStringLiteral("%1 rows of %2").arg(popup->height()).arg(row)));
                    QVERIFY(popup->height() >= 12 * row);
                    // Esc goes to the popup's view and must close the popup alone. The editor is
                    // still needed for the second box.
                    QTest::keyClick(box->view(), Qt::Key_Escape);
                    QTRY_VERIFY(!popup->isVisible());
                }
                shown = true;
                QTest::mouseClick(child<QPushButton>(edit, "bCancel"), Qt::LeftButton);
            });
            doubleClickCell(child<LyngsatListView>(w, "LV4"), 0, kChName);
            QVERIFY(shown);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
    }

    void messageBoxesAndTheBusyWindowShowTheirWholeTitle()
    {
        const QString title = QStringLiteral("TRQEdit - ") + downloadLibraryFileName().toUpper();
        // An estimate of the width a title needs: the text in bold, as title bars often draw it,
        // plus four places of 24 pixels, 96 in all.
        const auto roomFor = [](const QWidget* w, const QString& text) {
            QFont bold = w->font();
            bold.setBold(true);
            // The text, and an icon and three buttons of the title bar.
            return QFontMetrics(bold).horizontalAdvance(text) + 4 * 24;
        };
        int boxWidth = 0;
        int boxRoom = 0;
        // The message box runs its own event loop and blocks this function, so the measuring is
        // put on a timer that fires inside that loop. The captured locals stay alive until the box
        // is closed.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            boxWidth = box->width();
            boxRoom = roomFor(box, title);
            // Closes the box. Without this key the call that opened it would not return.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The real dialogs are used here, because the scripted ones show no box that could be
        // measured.
        QtDialogs().error(&form(), title, QStringLiteral("x"));
        QVERIFY2(boxWidth >= boxRoom, qPrintable(QStringLiteral("%1 < %2").arg(boxWidth).arg(boxRoom)));

        form().setWindowTitle(QStringLiteral("TRQEdit - a settings image with a long name.bin"));
        // Set by the timer on the GUI thread and read by the waiting work on another thread, so it
        // has to be atomic. The two widths are touched on the GUI thread alone and can be plain
        // integers.
        std::atomic<bool> seen{false};
        int busyWidth = 0;
        int busyRoom = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            // The busy window is not handed out to the caller, so it is looked up by its object
            // name among the top-level windows while it is showing.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("BusyIndicator") && top->isVisible()) {
                    busyWidth = top->width();
                    busyRoom = roomFor(top, top->windowTitle());
                    seen = true;
                }
            }
        });
        watch.start(5);
        // The work lasts until the window has been seen, but no longer than 1000 turns of 5 ms,
        // about 5 seconds. If the window does not appear, the test fails with the check below
        // instead of hanging.
        runWithBusyIndicator(&form(), QStringLiteral("x"), [&seen] {
            for (int i = 0; i < 1000 && !seen; ++i)
                QThread::msleep(5);
        });
        QVERIFY(seen);
        QVERIFY2(busyWidth >= busyRoom, qPrintable(QStringLiteral("%1 < %2").arg(busyWidth).arg(busyRoom)));
    }

    void theImportWindowOpensOverTheMainWindow()
    {
        // Each use, wherever the main window has gone since the last one.
        for (const QPoint at : {QPoint(20, 10), QPoint(80, 280), QPoint(40, 150)}) {
            form().setGeometry(QRect(at, QSize(700, 500)));
            // Gives the move of the main window time to take effect before the import window works
            // out its place from it.
            QApplication::processEvents();
            openAstra([this](LyngsatImportWindow& w) {
                // Having the centre inside the main window's frame is enough. The two windows
                // differ in size, so exact coordinates would say nothing useful.
                const QPoint centre = w.frameGeometry().center();
                QVERIFY2(form().frameGeometry().contains(centre),
                         qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
                // The user puts it aside; the next use opens over the main window again.
                w.move(700, 700);
                QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
            });
        }
    }

    void textColumnsSortByTheLocaleAndNumbersAsNumbers()
    {
        // A fixed locale makes the expected order independent of the machine. In the bytes below
        // the letters after the first escapes are written as \x65 and \x62, because "e" and "b"
        // are hex digits and would otherwise be read as part of the escape.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // "Česká", "Óbuda" in windows-1250.
        const QByteArray channels = kChannelHeader + "Zero SID;Z;20;TV;;;;;;1\n"
                                                     "\xC8\x65sk\xE1;C;3;TV;;;;;;1\n"
                                                     "\xD3\x62uda;O;100;TV;;;;;;1\n"
                                                     "abc;A;9;TV;;;;;;1\n";
        QVERIFY(writeFile(database(QStringLiteral("Sort/channels.csv")), channels));
        QVERIFY(writeFile(database(QStringLiteral("Sort/tp.csv")), kAstraTps));
        dialogs_->pushText(database(QStringLiteral("Sort/channels.csv")));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            // By character code the order would be "Zero SID", "abc", "Óbuda", "Česká", with
            // capitals first and accented letters last. The locale puts them where a reader looks
            // for them.
            clickHeader(child<LyngsatListView>(w, "LV4"), kChFullName);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChFullName),
                     (QStringList{"abc", QStringLiteral("Česká"), QStringLiteral("Óbuda"), "Zero SID"}));
            clickHeader(child<LyngsatListView>(w, "LV4"), kChFullName);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChFullName).first(),
                     QStringLiteral("Zero SID"));
            // By value 3, 9, 20, 100. As text it would be 100, 20, 3, 9.
            clickHeader(child<LyngsatListView>(w, "LV4"), kChSid);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSid), (QStringList{"3", "9", "20", "100"}));
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
        // The default locale belongs to the whole process, so it is put back for the other tests.
        QLocale::setDefault(QLocale::system());
    }

    void recordEditorRefusesACharacterTheReceiverCannotStore()
    {
        openAstra([this](LyngsatImportWindow& w) {
            bool shown = false;
            dialogs_->pushWindow([&shown](QDialog& d) {
                auto& e = static_cast<LyngsatRecordWindow&>(d);
                activate(e);
                child<QLineEdit>(e, "eFName")->selectAll();
                // The letters arrive one by one, so a refused one is left out and those around it
                // get in. The result is the text without "ñ", not an empty field.
                typeText(child<QLineEdit>(e, "eFName"), QStringLiteral("Se\u00F1or \u0141\u00F3d\u017A"));
                // "ñ" has no code in windows-1250; the Polish letters have.
                QCOMPARE(child<QLineEdit>(e, "eFName")->text(), QStringLiteral("Seor \u0141\u00F3d\u017A"));
                // The tooltip tells the user why the letter did not appear. It may be shown a
                // moment later, hence the waiting check.
                QTRY_VERIFY(QToolTip::isVisible());
                QVERIFY2(QToolTip::text().contains(QStringLiteral("\"\u00F1\"")),
                         qPrintable(QToolTip::text()));
                // An editable combo box keeps its text in an inner line edit, which has to obey
                // the same rule as the plain fields.
                child<QComboBox>(e, "cSr")->lineEdit()->selectAll();
                typeText(child<QComboBox>(e, "cSr")->lineEdit(), QStringLiteral("2\u20AC7"));
                QCOMPARE(child<QComboBox>(e, "cSr")->currentText(),
                         QStringLiteral("2\u20AC7")); // "€" is 0x80
                child<QLineEdit>(e, "eProv")->selectAll();
                // A refused character must not act as a replacement either: the selected "SES"
                // would be lost if the selection were removed before the check.
                typeText(child<QLineEdit>(e, "eProv"), QStringLiteral("\u65E5"));
                QCOMPARE(child<QLineEdit>(e, "eProv")->text(),
                         QStringLiteral("SES")); // the selected text stays
                QTest::mouseClick(child<QPushButton>(e, "bOk"), Qt::LeftButton);
                shown = true;
            });
            doubleClickCell(child<LyngsatListView>(w, "LV4"), 0, kChName);
            QVERIFY(shown);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChFullName).value(0),
                     QStringLiteral("Seor \u0141\u00F3d\u017A"));
            // OK in the editor has applied the change, so Cancel asks about unsaved edits and
            // needs an answer.
            dialogs_->push(DialogAnswer::Yes);
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
    }

    void satelliteListSaysWhyItAddsNothing()
    {
        QByteArray ini = "[LyngSat]\n";
        // Sixteen entries are the most the list takes, the same number as there are bits in the
        // mask.
        for (int i = 0; i < 16; ++i)
            ini += "Satellite" + QByteArray::number(i) + "=Sat " + QByteArray::number(i) + ",http://s\n";
        writeSettings(ini);
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<SatelliteSelectionWindow&>(d);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 16);
            // The button is disabled when the list is full, and its tooltip gives the reason.
            // Otherwise the user would face a dead button without an explanation.
            QVERIFY(!child<QToolButton>(w, "bAdd")->isEnabled());
            QCOMPARE(child<QToolButton>(w, "bAdd")->toolTip(),
                     caption(QStringLiteral("TImpLyngSel"), QStringLiteral("MaxSat")));
            // Removing the last row brings the list to 15 and must enable the button at once.
            child<QListWidget>(w, "ChboxList")->setCurrentRow(15, QItemSelectionModel::ClearAndSelect);
            QTest::mouseClick(child<QToolButton>(w, "bDel"), Qt::LeftButton);
            QVERIFY(child<QToolButton>(w, "bAdd")->isEnabled());
            // An address of three characters is refused, and the user is told.
            dialogs_->pushWindow([](QDialog& n) {
                auto& f = static_cast<SatelliteWindow&>(n);
                child<QLineEdit>(f, "Sat")->setText(QStringLiteral("Thor"));
                child<QLineEdit>(f, "www")->setText(QStringLiteral("abc"));
                QTest::mouseClick(child<QPushButton>(f, "bOk"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QToolButton>(w, "bAdd"), Qt::LeftButton);
            // The refused entry adds no row, and the message is the last thing the program asked
            // or said.
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 15);
            QCOMPARE(dialogs_->requests().last().kind, Kind::Message);
            QCOMPARE(dialogs_->requests().last().text,
                     caption(QStringLiteral("TImpLyngSel"), QStringLiteral("SatRefused")));
            // A good one fills the list again.
            dialogs_->pushWindow([](QDialog& n) {
                auto& f = static_cast<SatelliteWindow&>(n);
                // Only the address is set this time. The name field is left as the window shows
                // it.
                child<QLineEdit>(f, "www")->setText(QStringLiteral("http://thor"));
                QTest::mouseClick(child<QPushButton>(f, "bOk"), Qt::LeftButton);
            });
            QTest::mouseClick(child<QToolButton>(w, "bAdd"), Qt::LeftButton);
            QCOMPARE(child<QListWidget>(w, "ChboxList")->count(), 16);
            // At 16 again the button goes back to its disabled state, so the limit is checked
            // after each change and not just when the window opens.
            QVERIFY(!child<QToolButton>(w, "bAdd")->isEnabled());
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        windows_->satelliteSelectionWindow->run();
    }

    void accentedSatelliteNamesMeanTheSameFoldersBothWays()
    {
        installLibrary(QStringLiteral(TRQ_FAKE_LYNGSAT));
        // The first letter lies outside ASCII and has different bytes in the settings and in a
        // file name. Settings, library, database folder and list must all arrive at the same name.
        const QString zilina = QStringLiteral("\u017Dilina Sat");
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/") + zilina + QStringLiteral("/channels.csv")),
                          kChannelHeader + "Zilina One;ZIL1;5;TV;;;;;;1\n"));
        QVERIFY(writeFile(home(QStringLiteral("LyngsatServer/") + zilina + QStringLiteral("/tp.csv")),
                          kTpHeader + "1;10800;V;24500;7/8;3;70;;P;\n"));
        // "Ž" is 0x8E in trqedit.ini.
        writeSettings("[LyngSat]\nSatellite0=\x8Eilina Sat,http://z\n");
        pushSelection({0});
        bool shown = false;
        dialogs_->pushWindow([&shown, zilina](QDialog& d) {
            shown = true;
            auto& w = static_cast<LyngsatImportWindow&>(d);
            // A wrong decoding at any step would show here as another letter, or the files would
            // not be found and the window would not open.
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSatellite), QStringList{zilina});
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("InternetLyngsat1"))->trigger();
        QVERIFY(shown);
        // The folder the file dialog lists under its name.
        QVERIFY(QFileInfo(database(zilina + QStringLiteral("/channels.csv"))).isFile());

        // Opened by hand, the folder's name shows as it is written.
        dialogs_->pushText(database(zilina + QStringLiteral("/channels.csv")));
        // This time the name comes from the folder on disk and not from the settings, and the list
        // has to show the same text.
        dialogs_->pushWindow([zilina](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            QCOMPARE(column(child<LyngsatListView>(w, "LV4"), kChSatellite), QStringList{zilina});
            QTest::mouseClick(child<QPushButton>(w, "bCancel"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order they are declared. The include after it is needed because a class with Q_OBJECT is defined
// in this source and not in a header.
QTEST_MAIN(LyngsatWindowsTest)
#include "lyngsat_windows_test.moc"
