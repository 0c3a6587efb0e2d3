// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the editor's windows with a loaded image into PNG files, for a
// look at the drawing at any scale:
//   QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 gui_screenshots <folder>
// The folder also receives the sample images astra.bin and full.bin.
#include "document/document.h"
#include "gui/common/shell_windows.h"
#include "gui/editors/base_window.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/editors/transponder_editor.h"
#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_list_view.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace trq::gui;
using trq::gui::test::child;

namespace {

// A Lyngsat database of two satellites under the program's folder.
void writeLyngsatDatabase(const QString& home)
{
    // The rows built below must keep the column order of these two headers, ten fields each, with
    // empty fields still marked by their semicolons.
    const QByteArray channelHeader =
        "Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.\n";
    const QByteArray tpHeader = "Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated\n";
    const auto write = [&home](const QString& name, const QByteArray& bytes) {
        // QFile does not create missing folders, so the path to the file is made first.
        QDir().mkpath(QFileInfo(QDir(home).filePath(name)).absolutePath());
        QFile f(QDir(home).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    };
    QByteArray channels = channelHeader;
    QByteArray tps = tpHeader;
    const char* names[] = {"Polsat",    "TVN",       "TVP Info",  "RMF FM",
                           "Eurosport", "Discovery", "Radio Zet", "CNN"};
    for (int i = 0; i < 40; ++i) {
        // Positions 3 and 6 in the name list are the two radio stations. The running number added
        // to each name keeps the 40 full names distinct.
        const bool radio = i % 8 == 3 || i % 8 == 6;
        // The short name is cut to nine characters. The last field runs from 1 to 6 and matches
        // the Idx column of tp.csv; row 7, for example, gets 7 % 6 + 1 = 2.
        channels += QByteArray(names[i % 8]) + " " + QByteArray::number(i) + ";" +
                    QByteArray(names[i % 8]).left(9) + ";" + QByteArray::number(1000 + i * 7) + ";" +
                    (radio ? "Radio" : "TV") + ";" + (i % 3 == 0 ? "Nagravision" : "") + ";Cyfrowy Polsat;" +
                    "MPEG-2;2004-05-1" + QByteArray::number(i % 10) + ";;" + QByteArray::number(i % 6 + 1) +
                    "\n";
    }
    for (int i = 0; i < 6; ++i)
        tps += QByteArray::number(i + 1) + ";" + QByteArray::number(10719 + i * 38) + ";" +
               (i % 2 ? "V" : "H") + ";27500;3/4;" + QByteArray::number(100 + i) +
               ";318;;Polsat;2004-05-10\n";
    write(QStringLiteral("Lyngsat/Database/Hotbird/channels.csv"), channels);
    write(QStringLiteral("Lyngsat/Database/Hotbird/tp.csv"), tps);
    // Two satellites are listed here, but only Hotbird has database files.
    write(QStringLiteral("trqedit.ini"), "[LyngSat]\nSatellite0=Hotbird,http://www.lyngsat.com/hotbird.html\n"
                                         "Satellite1=Astra 19.2E,http://www.lyngsat.com/astra19.html\n");
}

void save(QWidget* w, const QString& folder, const QString& name)
{
    // Pending layout and paint events are handled first, so that the picture shows the current
    // state of the widget.
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    QTemporaryDir home;
    // Set before the windows are created; the Lyngsat database is later written to the same
    // folder. The temporary folder is removed when main returns.
    qputenv("TRQEDIT_HOME", home.path().toLocal8Bit());

    // A fuller image than the tests use: many channels, some radio, a gap.
    std::vector<test::SampleChannel> channels;
    const char* names[] = {"Polsat",    "TVN", "TVP 1", "TVP 2", "RMF FM",    "Zet",    "Eurosport",
                           "Discovery", "MTV", "Viva",  "CNN",   "BBC World", "Tele 5", "NoSid"};
    for (int i = 0; i < 60; ++i) {
        // The first 40 channels get the numbers 1 to 40 and the other 20 get 60 to 79, which
        // leaves 41 to 59 empty.
        const int n = i < 40 ? i + 1 : i + 20;
        const bool radio = i % 7 == 4;
        // Position 13 in the name list is "NoSid", which gets SID 0. The TIDs run from 10 to 14,
        // so every channel finds its transponder among the rows below.
        channels.push_back(
            {n, names[i % 14], i % 14 == 13 ? 0u : 100u + i, radio, 1u, static_cast<unsigned>(10 + i % 5)});
    }
    // The image stays beside the pictures, to be opened by the editor itself.
    const QString file = QDir(folder).filePath(QStringLiteral("astra.bin"));
    // The last row repeats NID 1 and TID 10 of the first one, so the list also holds a duplicate.
    test::writeFile(file, test::buildSampleImage(channels, {{0x01170000, 1, 10, 318, 'H'},
                                                            {0x01092000, 1, 11, 32, 'V'},
                                                            {0x01250000, 1, 12, 255, 'H'},
                                                            {0x01160000, 1, 13, 318, 'V'},
                                                            {0x01172000, 1, 14, 318, 'V'},
                                                            {0x01160000, 1, 10, 318, 'V'}}));

    // And a full one: 300 channels over the whole slot list, 150 transponders.
    test::writeFile(QDir(folder).filePath(QStringLiteral("full.bin")), test::spreadImage(300, 150));

    // Declared before the windows that receive it, so it is destroyed after them.
    ScriptedDialogs dialogs;
    EditorWindows windows(dialogs);
    MainWindow& form = *windows.mainWindow;
    form.resize(900, 620);
    form.show();
    // A window that never gets exposed ends the run with exit code 1 before any picture is taken.
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    form.loadSettingsImage(file);
    auto* lv1 = form.findChild<QListView*>(QStringLiteral("LV1"));
    // Rows count from 0, so this selects the third to the fifth channel in the list.
    lv1->selectionModel()->select(QItemSelection(lv1->model()->index(2, 0), lv1->model()->index(4, 0)),
                                  QItemSelectionModel::Select);
    lv1->setCurrentIndex(lv1->model()->index(2, 0));
    save(&form, folder, QStringLiteral("main_channels"));

    // The editors and the find window, as the user sees them.
    dialogs.pushWindow([&](QDialog& d) {
        save(&d, folder, QStringLiteral("channel_editor"));
        d.reject();
    });
    // trigger() runs the action at once, so the handler that takes the picture and closes the
    // dialog has to be queued before it. The same order holds for the other dialogs below.
    form.action(QStringLiteral("mEdit"))->trigger();
    dialogs.pushWindow([&](QDialog& d) {
        // The cast is not checked at run time; it relies on the bFind action opening this window,
        // so handlers and actions must stay paired.
        auto& f = static_cast<FindWindow&>(d);
        child<QLineEdit>(f, "Edit1")->setText(QStringLiteral("Eurosport"));
        save(&d, folder, QStringLiteral("find"));
        d.reject();
    });
    form.action(QStringLiteral("bFind"))->trigger();

    form.action(QStringLiteral("bTpList"))->trigger();
    // Sorted before the picture is taken, so that it shows the list in the new order.
    form.sortTransponders(5);
    save(&form, folder, QStringLiteral("main_transponders"));
    dialogs.pushWindow([&](QDialog& d) {
        auto& t = static_cast<TransponderWindow&>(d);
        // Four digits are too few for a frequency. The refusal keeps the window open, and the
        // picture shows the marked field.
        child<QLineEdit>(t, "eFreq")->setText(QStringLiteral("1170"));
        child<QPushButton>(t, "bOk")->click(); // refused: the field turns yellow
        save(&d, folder, QStringLiteral("transponder_editor"));
        d.reject();
    });
    form.editTransponderRow(1);

    form.action(QStringLiteral("bBase"))->trigger();
    // This window is still open when the action returns, so it needs no queued handler and is
    // hidden by hand after the picture.
    save(windows.baseChannelWindow.get(), folder, QStringLiteral("base_channel"));
    windows.baseChannelWindow->hide();

    windows.aboutWindow->show();
    save(windows.aboutWindow.get(), folder, QStringLiteral("about"));
    windows.aboutWindow->hide();

    // These are the object names of the menus, and they also go into the file names, as in
    // menu_mFile.png.
    for (const char* menu : {"mFile", "Edit1", "mView", "PopupMenu1"}) {
        auto* m = form.findChild<QMenu*>(QLatin1String(menu));
        // popup() returns at once, unlike exec(), so the open menu can be grabbed and then hidden
        // from here.
        m->popup(form.mapToGlobal(QPoint(40, 40)));
        save(m, folder, QStringLiteral("menu_") + QLatin1String(menu));
        m->hide();
    }
    // The Lyngsat import window with its filter bar, and the satellite list.
    writeLyngsatDatabase(home.path());
    // The path and the window handler both have to be queued before the LyngsatDatabase1 action is
    // triggered, since that action uses them up.
    dialogs.pushText(home.filePath(QStringLiteral("Lyngsat/Database/Hotbird/channels.csv")));
    dialogs.pushWindow([&](QDialog& d) {
        auto& w = static_cast<LyngsatImportWindow&>(d);
        w.resize(980, 520);
        child<QCheckBox>(w, "chFilter")->setChecked(true);
        // Rows 1 and 4 are ticked through the model. This happens before the filter text is
        // entered, so the row numbers still refer to the list that "tv" has not yet narrowed.
        child<LyngsatListView>(w, "LV4")->model()->setData(
            child<LyngsatListView>(w, "LV4")->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        child<LyngsatListView>(w, "LV4")->model()->setData(
            child<LyngsatListView>(w, "LV4")->model()->index(4, 0), Qt::Checked, Qt::CheckStateRole);
        child<LyngsatListView>(w, "LV4")->filterHeader()->filterEdit(2)->setText(QStringLiteral("tv"));
        save(&d, folder, QStringLiteral("lyngsat_import"));
        if (qEnvironmentVariableIsSet("TRQ_HOLD_LYNGSAT")) {
            // Stays on the screen for a look from outside, until closed.
            w.setModal(false);
            w.show();
            // This event loop runs inside the handler, so the remaining steps wait until it ends.
            QApplication::exec();
        }
        d.reject();
    });
    form.action(QStringLiteral("LyngsatDatabase1"))->trigger();
    dialogs.pushWindow([&](QDialog& d) {
        auto& w = static_cast<SatelliteSelectionWindow&>(d);
        // item(0) needs at least one satellite in the list; the settings file written above names
        // two.
        child<QListWidget>(w, "ChboxList")->item(0)->setCheckState(Qt::Checked);
        save(&d, folder, QStringLiteral("lyngsat_satellites"));
        d.reject();
    });
    windows.satelliteSelectionWindow->run();
    // Done before the windows are destroyed on return, so that the document does not count as
    // having unsaved changes.
    form.document().clearModified();
    return 0;
}
