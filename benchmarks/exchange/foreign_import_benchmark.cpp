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

std::vector<std::uint8_t> FullDvbFile()
{
    std::vector<DvbRecipe> entries;
    for (int i = 0; i < 8192; ++i) {
        if (i % 64 == 0) {
            entries.push_back(DvbPacket("Packet " + std::to_string(i / 64)));
            continue;
        }
        DvbRecipe s = DvbTv("Channel number " + std::to_string(i), static_cast<std::uint16_t>(i / 8),
                            static_cast<std::uint16_t>(10700 + i / 8));
        s.nid = static_cast<std::uint16_t>(0x13E + i % 2);
        entries.push_back(s);
    }
    return DvbBytes(entries);
}

std::vector<std::uint8_t> FullPatchFile()
{
    // As many channel records as one block holds, 2000 transponders.
    std::vector<PatchChannelRecipe> channels;
    for (int i = 0; i < 2182; ++i) {
        PatchChannelRecipe c{"Channel " + std::to_string(i)};
        c.tp = static_cast<std::uint8_t>(1 + i % 255);
        c.sid = static_cast<std::uint16_t>(100 + i);
        channels.push_back(c);
    }
    std::vector<PatchTpRecipe> tps;
    for (int i = 0; i < 2000; ++i) {
        PatchTpRecipe t;
        t.tid = static_cast<std::uint16_t>(i);
        t.ifHz = 1'000'000'000u + static_cast<std::uint32_t>(i) * 1'000'000u;
        tps.push_back(t);
    }
    std::vector<std::uint8_t> file =
        PatchBytes(channels, tps, std::vector<std::uint16_t>{27500, 22000, 30000});
    file.resize(kForeignFileLimit, 0);
    return file;
}

void BM_ListDvbFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = FullDvbFile();
    for (auto _ : state) {
        ForeignImportList list = ForeignImportList::FromBytes(bytes, ForeignFormat::Dvb);
        benchmark::DoNotOptimize(list.RowCount());
    }
}
BENCHMARK(BM_ListDvbFile)->Unit(benchmark::kMillisecond);

void BM_ListPioneerFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = FullPatchFile();
    for (auto _ : state) {
        ForeignImportList list = ForeignImportList::FromBytes(bytes, ForeignFormat::Pioneer);
        benchmark::DoNotOptimize(list.RowCount());
    }
}
BENCHMARK(BM_ListPioneerFile)->Unit(benchmark::kMillisecond);

// 999 ticked rows (the first 999) into a document with 150 transponders.
void Transfer999(benchmark::State& state, ForeignFormat format, const std::vector<std::uint8_t>& bytes)
{
    const ForeignImportList list = ForeignImportList::FromBytes(bytes, format);
    std::vector<bool> ticked(static_cast<std::size_t>(list.RowCount()), false);
    for (std::size_t i = 0; i < 999 && i < ticked.size(); ++i)
        ticked[i] = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<Document>();
        for (int r = 0; r < 150; ++r) {
            auto tp = std::make_unique<TTrq_tp>();
            tp->SetNid(0x13E);
            tp->SetTid(static_cast<std::uint16_t>(r * 3));
            doc->AppendTransponder(std::move(tp));
        }
        auto editor = std::make_unique<Editor>(*doc);
        editor->DocumentReplaced();
        state.ResumeTiming();
        const auto result = RunForeignTransfer(*editor, list, ticked, "1");
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        editor.reset();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_TransferDvb999(benchmark::State& state)
{
    Transfer999(state, ForeignFormat::Dvb, FullDvbFile());
}
BENCHMARK(BM_TransferDvb999)->Unit(benchmark::kMillisecond);

void BM_TransferPioneer999(benchmark::State& state)
{
    Transfer999(state, ForeignFormat::Pioneer, FullPatchFile());
}
BENCHMARK(BM_TransferPioneer999)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace trq
