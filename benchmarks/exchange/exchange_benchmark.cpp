// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import of a full list (300 channels, 150 transponders) in the
// core: building the exchange file and the text listing, reading the file
// back, and merging it into a full document (before slot 1 and with the
// channels' own numbers), undo history included.

#include "document/editor.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace trq;

void fillFull(Document& doc)
{
    for (int i = 0; i < 300; ++i) {
        auto ch = std::make_unique<Channel>();
        ch->setName("Chan" + std::to_string(i));
        ch->setSid(static_cast<std::uint16_t>(1000 + i));
        ch->setKey(makeNidTidKey(1, static_cast<std::uint16_t>(i % 150)));
        ch->setRadio(i % 7 == 0);
        doc.replaceChannel(i * 3, std::move(ch));
    }
    for (int r = 0; r < 150; ++r) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(1);
        tp->setTid(static_cast<std::uint16_t>(r));
        tp->setFreq(0x01070000u + static_cast<std::uint32_t>(r) * 0x100);
        doc.appendTransponder(std::move(tp));
    }
    doc.renumberSlots();
}

struct Full {
    Full()
    {
        fillFull(doc);
        editor.documentReplaced();
    }
    Document doc;
    Editor editor{doc};
};

void BM_ExportExchange(benchmark::State& state)
{
    Full full;
    for (auto _ : state) {
        const ExportItems items = gatherExport(full.editor, ExportChoice::All, ExportChoice::All);
        benchmark::DoNotOptimize(buildExport(full.doc, items, ExportFormat::Exchange, {}));
    }
}
BENCHMARK(BM_ExportExchange)->Unit(benchmark::kMicrosecond);

void BM_ExportText(benchmark::State& state)
{
    Full full;
    TextColumns all{};
    all.fill(true);
    for (auto _ : state) {
        const ExportItems items = gatherExport(full.editor, ExportChoice::All, ExportChoice::All);
        benchmark::DoNotOptimize(buildExport(full.doc, items, ExportFormat::Text, all));
    }
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMicrosecond);

std::vector<std::uint8_t> fullFile()
{
    Full full;
    return buildExport(full.doc, gatherExport(full.editor, ExportChoice::All, ExportChoice::All),
                       ExportFormat::Exchange, {});
}

void BM_ReadExchange(benchmark::State& state)
{
    const auto file = fullFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readImportBytes(file, ImportSource::ExchangeFile));
}
BENCHMARK(BM_ReadExchange)->Unit(benchmark::kMicrosecond);

// Read and merge into a full document; the document is rebuilt outside the
// timing for every run.
void BM_ImportMerge(benchmark::State& state)
{
    const auto file = fullFile();
    const bool withNumbers = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto full = std::make_unique<Full>();
        state.ResumeTiming();
        const ImportRead read = readImportBytes(file, ImportSource::ExchangeFile);
        benchmark::DoNotOptimize(
            runImportMerge(full->editor, read.lists, ImportChoice::All, ImportChoice::All, "1", withNumbers));
        state.PauseTiming();
        full.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportMerge)->Arg(0)->Arg(1)->ArgName("withNumbers")->Unit(benchmark::kMicrosecond);

} // namespace
