// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, loading a full image into the main window and repainting it.
//   QT_QPA_PLATFORM=offscreen gui_benchmark
#include "document/document.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"
#include "sample_image.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace trq::gui;

namespace {

// Measures three costs of the main window: creating and showing it, loading a full image with a
// repaint, and repainting the transponder view alone. The last two write the image from fullImage
// to a temporary file before their loops, so building it is not timed. Both paint through grab(),
// which renders the whole window whether or not anything was invalidated.
QString fullImage(const QTemporaryDir& dir)
{
    std::vector<test::SampleChannel> channels;
    for (int i = 0; i < 300; ++i) {
        // Slots 1 to 300 without gaps; each of the 100 names occurs three times. As 300 is 2 * 149
        // + 2, the last value is 0 or 1 for three channels and any other number for two.
        channels.push_back({i + 1, "Channel" + std::to_string(i % 100), 100u + i, i % 5 == 0, 1u,
                            static_cast<unsigned>(i % 149)});
    }
    std::vector<test::SampleTransponder> tps;
    for (unsigned t = 0; t < 149; ++t) {
        tps.push_back({0x01070000u + (t << 8), 1, t, t % 2 ? 318u : 32u, t % 2 ? 'H' : 'V'});
    }
    const QString path = dir.filePath(QStringLiteral("full.bin"));
    test::writeFile(path, test::buildSampleImage(channels, tps));
    return path;
}

void BM_StartupToShownWindow(benchmark::State& state)
{
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        // Lives for one iteration, so the time includes destroying the windows as well as creating
        // them.
        EditorWindows windows(dialogs);
        windows.mainWindow->show();
        if (!QTest::qWaitForWindowExposed(windows.mainWindow.get())) {
            state.SkipWithError("window not shown");
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond);

void BM_LoadFullImageAndRepaint(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = fullImage(dir);
    ScriptedDialogs dialogs;
    EditorWindows windows(dialogs);
    MainWindow& form = *windows.mainWindow;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        // Called before the loop, this makes it run no iterations; the statements in between are
        // still carried out.
        state.SkipWithError("window not shown");
    }
    for (auto _ : state) {
        form.loadSettingsImage(path);
        form.grab(); // paints every visible widget once
    }
    // Taken from the loaded document, to be compared with the 300 channels and 149 transponders
    // written by fullImage.
    state.counters["channels"] = form.document().channelCount();
    state.counters["transponders"] = form.document().transponderCount();
}
BENCHMARK(BM_LoadFullImageAndRepaint)->Unit(benchmark::kMillisecond);

void BM_RepaintTransponderView(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = fullImage(dir);
    ScriptedDialogs dialogs;
    EditorWindows windows(dialogs);
    MainWindow& form = *windows.mainWindow;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("window not shown");
    }
    form.loadSettingsImage(path);
    // Loading and switching the view come before the loop, which leaves painting as the only timed
    // work.
    form.action(QStringLiteral("bTpList"))->trigger();
    for (auto _ : state) {
        form.grab();
    }
}
BENCHMARK(BM_RepaintTransponderView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    // The benchmark functions run inside RunSpecifiedBenchmarks, so this is in place before their
    // windows are created.
    qputenv("TRQEDIT_HOME", home.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
