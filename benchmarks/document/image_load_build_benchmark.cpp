// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and building a full image: 300 channels spread over the 999 slots
// and 150 transponders.

#include "document/image_loader.h"
#include "document/image_writer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trq;

void FillFull(Document& doc)
{
    for (int i = 0; i < kChannelCapacity; ++i) {
        const int slot = i * 3;
        auto ch = std::make_unique<TChannel>();
        ch->SetName("Channel");
        ch->SetSid(static_cast<std::uint16_t>(i + 1));
        ch->SetKey(MakeNidTidKey(1, static_cast<std::uint16_t>(i % kTransponderCapacity)));
        ch->SetNumber(static_cast<std::uint16_t>(slot + 1));
        doc.ReplaceChannel(slot, std::move(ch));
    }
    for (int r = 0; r < kTransponderCapacity; ++r) {
        auto tp = std::make_unique<TTrq_tp>();
        tp->SetNid(1);
        tp->SetTid(static_cast<std::uint16_t>(r));
        doc.AppendTransponder(std::move(tp));
        doc.TransponderAt(r).SetDuplicate(doc.MarkDuplicateTransponders(doc.TransponderAt(r).Key(), r));
    }
}

const BuildOptions kOptions{ImageDate{2024, 1, 1}, false};

void BM_BuildFullImage(benchmark::State& state)
{
    Document doc;
    FillFull(doc);
    ImageBuffer image;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildSettingsImage(doc, image, kOptions));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildFullImage);

void BM_LoadFullImage(benchmark::State& state)
{
    Document source;
    FillFull(source);
    ImageBuffer image;
    BuildSettingsImage(source, image, kOptions);
    Document doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSettingsImage(doc, image, "bench"));
}
BENCHMARK(BM_LoadFullImage);

} // namespace
