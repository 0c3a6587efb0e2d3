// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat import window over a database of 5000 channels and 1000
// transponders: showing it, filtering the channel list by one column and
// switching the filter off again, each with the window painted.
//   QT_QPA_PLATFORM=offscreen gui_lyngsat_window_benchmark
#include "exchange/lyngsat_list.h"
#include "gui/lyngsat/filter_header.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_list_view.h"
#include "support/named_child.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>

using namespace trq;
using namespace trq::gui;
using trq::gui::test::child;

namespace {

// Measures the import window on generated data. ShownWindow fills the window's own database, has
// prepareToShow list it and waits until the window is exposed, all before a loop starts. The
// benchmarks then either list the database again or switch a column filter on and off, and call
// paint() so that drawing is part of the time.
constexpr int kChannels = 5000;
constexpr int kTransponders = 1000;

void fill(LyngsatDatabase& db)
{
    // The database is filled again in every iteration of BM_ShowFullDatabase; without clearing,
    // the entries would pile up.
    db.clear();
    for (int i = 0; i < kTransponders; ++i) {
        LyngsatEntry tp;
        tp.caption = std::to_string(i + 1);
        tp.cell(kTpFrequency) = std::to_string(10700 + i);
        tp.cell(kTpPol) = i % 2 == 0 ? "H" : "V";
        tp.cell(kTpSr) = "27500";
        tp.cell(kTpFec) = "3/4";
        tp.cell(kTpTid) = std::to_string(i);
        tp.cell(kTpNid) = "1";
        // 50 transponders to a satellite, so 1000 of them give Sat 0 to Sat 19. The channels below
        // reach the same 20 names with 250 each.
        tp.cell(kTpSatellite) = "Sat " + std::to_string(i / 50);
        db.transponders.append(tp);
    }
    for (int i = 0; i < kChannels; ++i) {
        LyngsatEntry ch;
        ch.caption = i % 7 == 0 ? "Radio" : "TV";
        ch.icon = i % 7 == 0 ? LyngsatIcon::Radio : LyngsatIcon::Tv;
        ch.cell(kChFullName) = "Channel number " + std::to_string(i);
        ch.cell(kChName) = "CH" + std::to_string(i);
        ch.cell(kChSid) = std::to_string(1000 + i);
        // Transponder captions count from 1, hence the + 1: channels 0, 1000 and 2000 all name
        // transponder 1, and channel 999 names transponder 1000.
        ch.cell(kChTp) = std::to_string(i % kTransponders + 1);
        ch.cell(kChSatellite) = "Sat " + std::to_string(i / 250);
        db.channels.append(ch);
    }
}

struct ShownWindow {
    ScriptedDialogs dialogs;
    // Declared after dialogs, because it is constructed with it and has to be destroyed first.
    LyngsatImportWindow window{dialogs, nullptr};
    ShownWindow()
    {
        window.resize(1000, 600);
        // Must come before prepareToShow, which lists what the database holds at that time.
        fill(window.database());
        window.prepareToShow();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    void paint()
    {
        // repaint() draws at once instead of scheduling an update; processing the events
        // afterwards also covers work that was posted meanwhile.
        window.repaint();
        QApplication::processEvents();
    }
};

// FormShow over the full lists and the first paint.
void BM_ShowFullDatabase(benchmark::State& state)
{
    ShownWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled with the timer stopped, so each listing starts from fresh entries and their
        // creation is not counted.
        fill(w.window.database());
        state.ResumeTiming();
        w.window.prepareToShow();
        w.paint();
    }
    state.counters["rows"] = child<LyngsatListView>(w.window, "LV4")->model()->rowCount();
}
BENCHMARK(BM_ShowFullDatabase)->Unit(benchmark::kMillisecond);

// One press of a filter button over 5000 rows, painted; then the filter
// switched off, which lists every row again, painted.
void BM_FilterAndUnfilter5000Rows(benchmark::State& state)
{
    ShownWindow w;
    int left = 0;
    for (auto _ : state) {
        child<QCheckBox>(w.window, "chFilter")->setChecked(true);
        // Looked up in each pass, after the filter has been switched on, rather than kept from an
        // earlier one.
        QLineEdit* edit = child<LyngsatListView>(w.window, "LV4")->filterHeader()->filterEdit(kChName);
        edit->setText(QStringLiteral("9"));
        // click() calls the connected slots before it returns, so the list is already filtered
        // when it is painted.
        child<LyngsatListView>(w.window, "LV4")->filterHeader()->filterButton(kChName)->click();
        w.paint();
        // Must be read before the filter is switched off, which brings all rows back.
        left = child<LyngsatListView>(w.window, "LV4")->model()->rowCount();
        child<QCheckBox>(w.window, "chFilter")->setChecked(false);
        w.paint();
    }
    state.counters["rows left"] = left;
}
BENCHMARK(BM_FilterAndUnfilter5000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
