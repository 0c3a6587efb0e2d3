// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a full DVB settings file (524288 bytes, 8192 entries) and a full
// PATCH file, and transferring 999 ticked rows into an empty document with
// 150 transponders listed.

#include "document/document.h"
#include "document/editor.h"
#include "exchange/foreign_import.h"
#include "foreign_fixture.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace trq {
namespace {

using namespace trq::test;

// Times two steps of importing other programs' files: listing the rows of a file held in memory,
// and transferring ticked rows into a document. Two builders make a full file in each format from
// test recipes, off the clock. The listing benchmarks parse those bytes in every iteration, while
// the transfer benchmarks parse them once and then run the transfer against a fresh document each
// time.
std::vector<std::uint8_t> fullDvbFile()
{
    std::vector<DvbRecipe> entries;
    for (int i = 0; i < 8192; ++i) {
        // Every 64th entry is a packet heading, which makes 128 headings and 8064 channels.
        if (i % 64 == 0) {
            entries.push_back(dvbPacket("Packet " + std::to_string(i / 64)));
            continue;
        }
        // Eight neighbouring entries share the values made from i / 8: entries 16 to 23 all get 2
        // and 10702. The NID below alternates within such a group.
        DvbRecipe s = dvbTv("Channel number " + std::to_string(i), static_cast<std::uint16_t>(i / 8),
                            static_cast<std::uint16_t>(10700 + i / 8));
        s.nid = static_cast<std::uint16_t>(0x13E + i % 2);
        entries.push_back(s);
    }
    return dvbBytes(entries);
}

std::vector<std::uint8_t> fullPatchFile()
{
    // As many channel records as one block holds, 2000 transponders.
    std::vector<PatchChannelRecipe> channels;
    for (int i = 0; i < 2182; ++i) {
        PatchChannelRecipe c{"Channel " + std::to_string(i)};
        // Stays within 1 to 255 and so fits the byte without ever being 0: i = 254 gives 255 and i
        // = 255 gives 1 again.
        c.tp = static_cast<std::uint8_t>(1 + i % 255);
        c.sid = static_cast<std::uint16_t>(100 + i);
        channels.push_back(c);
    }
    std::vector<PatchTpRecipe> tps;
    for (int i = 0; i < 2000; ++i) {
        PatchTpRecipe t;
        t.tid = static_cast<std::uint16_t>(i);
        // Unsigned because the last value, 2,999,000,000 for i = 1999, fits 32 bits only without a
        // sign.
        t.ifHz = 1'000'000'000u + static_cast<std::uint32_t>(i) * 1'000'000u;
        tps.push_back(t);
    }
    std::vector<std::uint8_t> file =
        patchBytes(channels, tps, std::vector<std::uint16_t>{27500, 22000, 30000});
    // Zero bytes fill the file up to the size limit, so the listing gets an input of the largest
    // size.
    file.resize(kForeignFileLimit, 0);
    return file;
}

void BM_ListDvbFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = fullDvbFile();
    for (auto _ : state) {
        ForeignImportList list = ForeignImportList::fromBytes(bytes, ForeignFormat::Dvb);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_ListDvbFile)->Unit(benchmark::kMillisecond);

void BM_ListPioneerFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = fullPatchFile();
    for (auto _ : state) {
        ForeignImportList list = ForeignImportList::fromBytes(bytes, ForeignFormat::Pioneer);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(BM_ListPioneerFile)->Unit(benchmark::kMillisecond);

// 999 ticked rows (the first 999) into a document with 150 transponders.
void transfer999(benchmark::State& state, ForeignFormat format, const std::vector<std::uint8_t>& bytes)
{
    const ForeignImportList list = ForeignImportList::fromBytes(bytes, format);
    // One flag for each row of the list, in the same order; the loop below also stops at the end
    // of a list shorter than 999 rows.
    std::vector<bool> ticked(static_cast<std::size_t>(list.rowCount()), false);
    for (std::size_t i = 0; i < 999 && i < ticked.size(); ++i)
        ticked[i] = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The transfer changes the document, so each iteration needs a new one, built and
        // destroyed off the clock.
        auto doc = std::make_unique<Document>();
        for (int r = 0; r < 150; ++r) {
            auto tp = std::make_unique<Transponder>();
            tp->setNid(0x13E);
            tp->setTid(static_cast<std::uint16_t>(r * 3));
            doc->appendTransponder(std::move(tp));
        }
        auto editor = std::make_unique<Editor>(*doc);
        editor->documentReplaced();
        state.ResumeTiming();
        const auto result = runForeignTransfer(*editor, list, ticked, "1");
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        // The editor goes first because it was built on the document and must not outlive it.
        editor.reset();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_TransferDvb999(benchmark::State& state)
{
    transfer999(state, ForeignFormat::Dvb, fullDvbFile());
}
BENCHMARK(BM_TransferDvb999)->Unit(benchmark::kMillisecond);

void BM_TransferPioneer999(benchmark::State& state)
{
    transfer999(state, ForeignFormat::Pioneer, fullPatchFile());
}
BENCHMARK(BM_TransferPioneer999)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace trq
