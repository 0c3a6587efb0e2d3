// SPDX-License-Identifier: GPL-3.0-or-later
// Structural commands and their undo on a full document: 999 slots of which
// 300 hold channels, 150 transponders. Each command should stay well under
// a millisecond.

#include "document/clipboard.h"
#include "document/editor.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace trq;

// Times editor commands and their undo separately on one prepared document. The fixture fills the
// document and hands it to an editor; each benchmark then passes a selection step and a command to
// a shared loop, which runs the command and its undo in every iteration but puts only one of them
// on the clock. The benchmark argument chooses which: 0 times the command, 1 times the undo. Since
// the undo runs either way, every iteration relies on it to bring the document back to its
// starting state.
struct FullDocument {
    FullDocument()
    {
        for (int i = 0; i < 300; ++i) {
            auto ch = std::make_unique<Channel>();
            ch->setName("CH" + std::to_string(i));
            ch->setKey(makeNidTidKey(1, static_cast<std::uint16_t>(i % 150)));
            ch->setSid(static_cast<std::uint16_t>(i + 1));
            doc.replaceChannel(i * 3, std::move(ch));
        }
        for (int r = 0; r < 150; ++r) {
            auto tp = std::make_unique<Transponder>();
            tp->setNid(1);
            // Rows 140 to 149 repeat TIDs 0 to 9, so the channels that ask for TIDs 140 to 149
            // find no row with their key.
            tp->setTid(static_cast<std::uint16_t>(r % 140)); // a few duplicate keys
            doc.appendTransponder(std::move(tp));
            doc.transponderAt(r).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(r).key(), r));
        }
        doc.renumberSlots();
        // Called last, so that the editor takes up the document after all slots and rows are in
        // place.
        editor.documentReplaced();
    }

    std::vector<int> channelSlots() const
    {
        std::vector<int> slots;
        for (int i = 0; i < 300; ++i)
            slots.push_back(i * 3);
        return slots;
    }

    Document doc;
    // Holds on to doc, so it must stay declared after it: members are built in this order and
    // destroyed in reverse.
    Editor editor{doc};
};

std::vector<int> everyOtherSlot()
{
    std::vector<int> slots;
    // Both limits end at the same point: slots 0, 2 up to 998 make 500 entries. Only multiples of
    // 6 up to 894 hold a channel, so 150 of them are filled and 350 are empty.
    for (int i = 0; i < 1000 && static_cast<int>(slots.size()) < 500; i += 2)
        slots.push_back(i);
    return slots;
}

// Runs `command` timed and `undo` untimed (or the other way round).
template <typename Setup, typename Command>
void runPair(benchmark::State& state, FullDocument& f, Setup setup, Command command, bool timeUndo)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The selection is made anew each time, because the command and its undo may leave another
        // one behind.
        setup();
        if (timeUndo) {
            command();
            state.ResumeTiming();
            benchmark::DoNotOptimize(f.editor.undo());
        } else {
            state.ResumeTiming();
            benchmark::DoNotOptimize(command());
            state.PauseTiming();
            // Off the clock, but needed: without it the next iteration would run on an already
            // changed document.
            f.editor.undo();
            state.ResumeTiming();
        }
    }
}

void BM_Delete500Slots(benchmark::State& state)
{
    FullDocument f;
    const std::vector<int> slots = everyOtherSlot();
    runPair(
        state, f, [&] { f.editor.setSlotSelection(slots, 0); }, [&] { return f.editor.deleteSelected(); },
        state.range(0) != 0);
}
BENCHMARK(BM_Delete500Slots)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Paste300Channels(benchmark::State& state)
{
    FullDocument f;
    f.editor.setSlotSelection(f.channelSlots(), 0);
    // The result is dereferenced unchecked, so the selection above has to be made first. The text
    // is copied once and pasted in every iteration.
    const std::string text = *f.editor.copy();
    runPair(
        state, f, [&] { f.editor.activateSlot(0, false); }, [&] { return f.editor.paste(text); },
        state.range(0) != 0);
}
BENCHMARK(BM_Paste300Channels)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Move300Channels(benchmark::State& state)
{
    FullDocument f;
    const std::vector<int> slots = f.channelSlots();
    runPair(
        state, f, [&] { f.editor.setSlotSelection(slots, 0); }, [&] { return f.editor.moveTo("500"); },
        state.range(0) != 0);
}
BENCHMARK(BM_Move300Channels)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Drop300Channels(benchmark::State& state)
{
    FullDocument f;
    const std::vector<int> slots = f.channelSlots();
    runPair(
        state, f, [&] { f.editor.setSlotSelection(slots, 0); }, [&] { return f.editor.drop(500); },
        state.range(0) != 0);
}
BENCHMARK(BM_Drop300Channels)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Clear300Channels(benchmark::State& state)
{
    FullDocument f;
    runPair(
        state, f, [&] { f.editor.selectAllSlots(); }, [&] { return f.editor.clear(); }, state.range(0) != 0);
}
BENCHMARK(BM_Clear300Channels)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Delete75Transponders(benchmark::State& state)
{
    FullDocument f;
    f.editor.showTransponderView();
    std::vector<int> rows;
    // Even rows only, 75 in all. They include both rows of five duplicate pairs, such as 0 and
    // 140, while pairs such as 1 and 141 stay whole.
    for (int r = 0; r < 150; r += 2)
        rows.push_back(r);
    runPair(
        state, f, [&] { f.editor.setRowSelection(rows, 0); }, [&] { return f.editor.deleteSelected(); },
        state.range(0) != 0);
}
BENCHMARK(BM_Delete75Transponders)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

void BM_Paste150Transponders(benchmark::State& state)
{
    FullDocument f;
    f.editor.showTransponderView();
    f.editor.selectAllRows();
    // Every pasted row has a key that the list already holds, since the text comes from the same
    // document.
    const std::string text = *f.editor.copy();
    runPair(
        state, f, [&] { f.editor.activateRow(0, false); }, [&] { return f.editor.paste(text); },
        state.range(0) != 0);
}
BENCHMARK(BM_Paste150Transponders)->Arg(0)->Arg(1)->ArgNames({"undo"})->Unit(benchmark::kMicrosecond);

} // namespace
