// SPDX-License-Identifier: GPL-3.0-or-later
// Every editing command of the main window on a full document (999 slots,
// 300 channels, 150 transponders, 300 slots or 150 rows selected), each
// followed by the repaint it causes: the processing of its events and the
// painting of the regions it invalidated, as the event loop does it. That is
// the time a user waits between the click and the updated picture. Each
// iteration starts from a fully painted window.
//   QT_QPA_PLATFORM=offscreen gui_editing_benchmark
#include "document/document.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/main/main_window.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <functional>

using namespace trq::gui;
using trq::gui::test::child;

namespace {

// Times the main window's commands from a table: cases() describes them, main registers a
// benchmark for each and runCase drives it. A run builds its own Session, which writes the image
// from fullImage to a temporary file, loads it into a shown window and paints it. An iteration
// goes through prepare, settle, command, paintPending and restore, with the clock running for
// command and paintPending alone. Where restore is undo, it takes the command back before the next
// iteration.
QByteArray fullImage()
{
    std::vector<test::SampleChannel> channels;
    // Slots run 1, 4, 7 and so on up to 898. Names repeat after 120 channels, so i = 0, 120 and
    // 240 are all Channel0, and the last value passes twice over the 150 transponders built below.
    for (int i = 0; i < 300; ++i) {
        // Spread over the list, with duplicates and radio channels.
        channels.push_back({1 + i * 3, "Channel" + std::to_string(i % 120),
                            100u + static_cast<unsigned>(i % 250), i % 5 == 0, 1u,
                            static_cast<unsigned>(i % 150)});
    }
    std::vector<test::SampleTransponder> tps;
    for (unsigned t = 0; t < 150; ++t) {
        tps.push_back(
            {0x01070000u + (t << 8), 1, t, t % 3 == 0 ? 318u : (t % 3 == 1 ? 32u : 255u), t % 2 ? 'H' : 'V'});
    }
    return test::buildSampleImage(channels, tps);
}

// One main window with the full document loaded.
struct Session {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Declared after dialogs and so destroyed before it: the windows do not outlive the dialogs
    // object they were built with.
    std::unique_ptr<EditorWindows> windows;
    // Borrowed from windows, which owns the main window.
    MainWindow* form = nullptr;

    Session()
    {
        const QString path = dir.filePath(QStringLiteral("full.bin"));
        test::writeFile(path, fullImage());
        windows = std::make_unique<EditorWindows>(dialogs);
        form = windows->mainWindow.get();
        form->resize(1000, 700);
        form->show();
        if (!QTest::qWaitForWindowExposed(form)) {
            qWarning("window not shown");
        }
        form->loadSettingsImage(path);
        settle();
    }
    // Runs before the members are destroyed, so the window goes down with a document that is no
    // longer marked as modified.
    ~Session() { form->document().clearModified(); }

    // The name must be one the window has an action for, since the result is used unchecked. Qt
    // ignores trigger() on a disabled action, so a case must first bring about the state that
    // enables its command.
    void trigger(const char* name) { form->action(QLatin1String(name))->trigger(); }
    // Everything processed and the whole window painted (untimed set-up).
    void settle()
    {
        QCoreApplication::processEvents();
        form->repaint();
    }
    // Everything processed and what is invalid painted now, as the update
    // request of the next frame would.
    void paintPending()
    {
        QCoreApplication::processEvents();
        // Sent directly instead of posted, so the painting is finished when sendEvent returns and
        // falls inside the timed stretch. The events are processed first because they may
        // invalidate further regions.
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(form, &update);
    }
    void selectAllChannels()
    {
        trigger("Allradiotv1");
        form->findChild<QListView*>(QStringLiteral("LV1"))->setFocus();
    }
};

struct Case {
    // Becomes the part of the benchmark's name after BM_Command/.
    const char* name;
    bool transponderView;
    // This and restore may be empty, which runCase checks; command is called unchecked and must be
    // set.
    std::function<void(Session&)> prepare; // not timed
    std::function<void(Session&)> command; // timed, with the repaint
    std::function<void(Session&)> restore; // not timed
};

// Takes back one step, then repaints fully so that no painting is left over for the next timed
// stretch.
void undo(Session& s)
{
    s.trigger("bUndo");
    s.settle();
}

// The library may call this several times while it looks for an iteration count; each call gets a
// fresh Session, so no edits pass from one call to the next.
void runCase(benchmark::State& state, const Case& c)
{
    Session s;
    if (c.transponderView) {
        s.trigger("bTpList");
    }
    s.settle();
    for (auto _ : state) {
        state.PauseTiming();
        if (c.prepare) {
            c.prepare(s);
        }
        s.settle();
        state.ResumeTiming();
        c.command(s);
        s.paintPending();
        state.PauseTiming();
        if (c.restore) {
            c.restore(s);
        }
        // The timer must be running when the loop steps on, because the next pass opens with
        // PauseTiming, which expects a running timer.
        state.ResumeTiming();
    }
    // Read once after the loop, so it counts what is selected after the last restore, not at the
    // moment of the command.
    state.counters["selected"] =
        static_cast<double>(c.transponderView ? s.form->editor().rowSelection().selectedCount()
                                              : s.form->editor().slotSelection().selectedCount());
}

std::vector<Case> cases()
{
    auto selectAll = [](Session& s) { s.selectAllChannels(); };
    auto selectRows = [](Session& s) {
        s.trigger("mAllTp");
        s.form->findChild<QTableView*>(QStringLiteral("LV2"))->setFocus();
    };
    // Keeps just the pointer to the name, so pass string literals, which last as long as the
    // program.
    auto command = [](const char* name) { return [name](Session& s) { s.trigger(name); }; };
    // With an empty prepare and restore, an iteration starts from what the previous one left:
    // SwapDiseqc swaps again what was just swapped.
    return {
        {"Delete", false, selectAll, command("bDelete"), undo},
        {"UndoDelete",
         false,
         [](Session& s) {
             s.selectAllChannels();
             // The deletion is untimed preparation here; the timed undo brings the channels back
             // itself, so no restore is needed.
             s.trigger("bDelete");
         },
         command("bUndo"),
         {}},
        {"Insert", false, selectAll, command("bInsert"), undo},
        {"Clear", false, selectAll, command("mClear"), undo},
        {"MoveTo", false,
         [](Session& s) {
             s.selectAllChannels();
             // Queued anew in each iteration, before mMove runs and asks for the target.
             s.dialogs.pushText(QStringLiteral("400"));
         },
         command("mMove"), undo},
        {"Drop", false, selectAll, [](Session& s) { s.form->dropOnSlot(600); }, undo},
        {"Copy", false, selectAll, command("bCopy"), {}},
        {"Cut", false, selectAll, command("bCut"), undo},
        {"Paste", false,
         [](Session& s) {
             s.selectAllChannels();
             s.trigger("bCopy");
         },
         command("bPaste"), undo},
        {"SelectTv", false, {}, command("AllTV1"), {}},
        {"SelectDuplicated", false, {}, command("pDuplicatedCh"), {}},
        {"SelectFromSatOther", false, {}, command("mOther"), {}},
        {"InvertSelection", false, selectAll, command("mInvertCh"), {}},
        {"SetLocked", false, selectAll, command("ON1"), undo},
        {"SetCaSystem", false, selectAll, command("Viaccess1"), undo},
        {"SetDiseqc", false, selectAll, command("pDiseqcC"), undo},
        {"SwapDiseqc", false, {}, command("mSwapAB"), {}},
        {"FindNext",
         false,
         [](Session& s) {
             // fullImage gives this name to i = 119 and i = 239, which are slots 358 and 718.
             child<QLineEdit>(*s.windows->findWindow, "Edit1")->setText(QStringLiteral("Channel119"));
             s.trigger("bChList");
         },
         command("bFindnext"),
         {}},
        {"EditChannelOk", false,
         [](Session& s) {
             // The callback is queued before mEdit and presses bOk in the dialog it is handed. The
             // static_cast requires that dialog to be a ChannelWindow.
             s.dialogs.pushWindow(
                 [](QDialog& d) { child<QPushButton>(static_cast<ChannelWindow&>(d), "bOk")->click(); });
         },
         command("mEdit"), undo},
        {"DeleteRows", true, selectRows, command("bDelete"), undo},
        {"UndoDeleteRows",
         true,
         [selectRows](Session& s) {
             // selectRows is captured by copy because these functions run after cases() has
             // returned.
             selectRows(s);
             s.trigger("bDelete");
         },
         command("bUndo"),
         {}},
        {"PasteRows", true,
         [selectRows](Session& s) {
             selectRows(s);
             s.trigger("bCopy");
         },
         command("bPaste"), undo},
        {"SelectRowsWithoutChannels", true, {}, command("mWithoutCh"), {}},
        {"SortRows", true, {}, [](Session& s) { s.form->sortTransponders(3); }, {}},
    };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    // Set before any Session exists, so the windows are created with the temporary directory as
    // their home.
    qputenv("TRQEDIT_HOME", home.path().toLocal8Bit());
    static const std::vector<Case> kAllCases = cases();
    for (const Case& c : kAllCases) {
        // The lambda keeps a reference to the element itself, so the vector must stay alive and
        // unchanged until the benchmarks have run.
        benchmark::RegisterBenchmark((std::string("BM_Command/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { runCase(state, c); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
