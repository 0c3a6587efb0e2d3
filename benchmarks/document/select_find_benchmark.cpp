// SPDX-License-Identifier: GPL-3.0-or-later
// Select-by and find on a full document: 999 slots of which 300 hold
// channels, 150 transponders.

#include "config/messages.h"
#include "config/options.h"
#include "document/document.h"
#include "document/editor.h"
#include "document/find_commands.h"
#include "document/select_commands.h"
#include "image/bcd.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace trq {
namespace {

// Times the select-by commands and the text search on one prepared document. The fixture gives
// channels and transponders a mix of satellites, missing rows, repeated SIDs and radio flags, so
// that the select commands have both hits and misses to sort out. Each benchmark builds its own
// fixture off the clock and repeats a single command through the editor; those on transponders
// switch the view first.
struct FullDocument {
    FullDocument() : messages(config::defaultMessageTable()), editor(doc, options, messages)
    {
        for (int r = 0; r < 150; ++r) {
            auto tp = std::make_unique<Transponder>();
            tp->setNid(static_cast<std::uint16_t>(1 + r % 3));
            tp->setTid(static_cast<std::uint16_t>(r));
            // Splits the rows evenly: 50 for each of the two named satellites and 50 with 255,
            // which is neither.
            tp->setSat(r % 3 == 0 ? kSatHotBird : r % 3 == 1 ? kSatAstra : 255);
            tp->setFreq(frequencyFieldFromMHz(10700 + static_cast<std::uint32_t>(r)));
            tp->setDuplicate(doc.markDuplicateTransponders(tp->key(), r));
            doc.appendTransponder(std::move(tp));
        }
        // 300 channels spread over the 999 slots, every third slot.
        for (int c = 0; c < 300; ++c) {
            const int slot = c * 3;
            auto ch = std::make_unique<Channel>();
            // Rows 150 to 159 do not exist, so the ten channels c = 150 to 159 have a key without
            // a transponder. From c = 160 the rows start again at 0.
            const int row = c % 160; // a few keys without a row
            ch->setKey(
                makeNidTidKey(static_cast<std::uint16_t>(1 + row % 3), static_cast<std::uint16_t>(row)));
            // Channels 250 to 299 get SIDs 100 to 149 again, the ones channels 0 to 49 have.
            ch->setSid(static_cast<std::uint16_t>(100 + c % 250)); // some duplicates
            // Every fourth channel is radio, which leaves 225 TV channels.
            ch->setRadio(c % 4 == 0);
            ch->setDiseqc(c % 4);
            ch->setName("Chan " + std::to_string(c));
            ch->setNumber(static_cast<std::uint16_t>(slot + 1));
            doc.replaceChannel(slot, std::move(ch));
        }
        editor.documentReplaced();
    }

    Document doc;
    config::OptionSet options;
    config::MessageTable messages;
    // Built from the three members above, so it must stay declared last.
    Editor editor;
};

void BM_SelectTv(benchmark::State& state)
{
    FullDocument d;
    for (auto _ : state)
        benchmark::DoNotOptimize(selectTvChannels(d.editor));
}
BENCHMARK(BM_SelectTv);

void BM_SelectFromSatOther(benchmark::State& state)
{
    FullDocument d;
    for (auto _ : state)
        benchmark::DoNotOptimize(selectFromSat(d.editor, SatelliteGroup::Other));
}
BENCHMARK(BM_SelectFromSatOther);

void BM_SelectWithoutTp(benchmark::State& state)
{
    FullDocument d;
    for (auto _ : state)
        benchmark::DoNotOptimize(selectWithoutTp(d.editor));
}
BENCHMARK(BM_SelectWithoutTp);

void BM_SelectDuplicated(benchmark::State& state)
{
    FullDocument d;
    for (auto _ : state)
        benchmark::DoNotOptimize(selectDuplicated(d.editor));
}
BENCHMARK(BM_SelectDuplicated);

void BM_SelectTpWithoutChannels(benchmark::State& state)
{
    FullDocument d;
    // Channels 0 to 149 use rows 0 to 149 one by one, so in this fixture no transponder is left
    // without a channel.
    d.editor.showTransponderView();
    for (auto _ : state)
        benchmark::DoNotOptimize(selectRowsWithoutChannels(d.editor));
}
BENCHMARK(BM_SelectTpWithoutChannels);

// A text found in no slot: the whole slot list is scanned.
void BM_FindSlotsNotFound(benchmark::State& state)
{
    FullDocument d;
    FindOptions o;
    o.text = "nowhere";
    for (auto _ : state)
        benchmark::DoNotOptimize(runFind(d.editor, FindCommand::Find, o));
}
BENCHMARK(BM_FindSlotsNotFound);

void BM_FindSlotsWholeWordLast(benchmark::State& state)
{
    FullDocument d;
    FindOptions o;
    // Among the names only "Chan 299" contains this word, and it sits in slot 897, the last one
    // filled.
    o.text = "299";
    o.wholeWords = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(runFind(d.editor, FindCommand::Find, o));
}
BENCHMARK(BM_FindSlotsWholeWordLast);

void BM_FindTranspondersNotFound(benchmark::State& state)
{
    FullDocument d;
    d.editor.showTransponderView();
    FindOptions o;
    o.text = "nowhere";
    for (auto _ : state)
        benchmark::DoNotOptimize(runFind(d.editor, FindCommand::Find, o));
}
BENCHMARK(BM_FindTranspondersNotFound);

} // namespace
} // namespace trq
