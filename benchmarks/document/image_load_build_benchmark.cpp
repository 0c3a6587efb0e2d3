// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and building a full image: 300 channels spread over the 999 slots
// and 150 transponders.

#include "document/image_loader.h"
#include "document/image_writer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trq;

// Times building a settings image from a document and loading one back. Both benchmarks start from
// the same filled document; the load benchmark first builds its image off the clock. Channels go
// into every third slot and their keys cycle through the transponder rows, so each channel has a
// transponder.
void fillFull(Document& doc)
{
    for (int i = 0; i < kChannelCapacity; ++i) {
        const int slot = i * 3;
        auto ch = std::make_unique<Channel>();
        ch->setName("Channel");
        ch->setSid(static_cast<std::uint16_t>(i + 1));
        ch->setKey(makeNidTidKey(1, static_cast<std::uint16_t>(i % kTransponderCapacity)));
        ch->setNumber(static_cast<std::uint16_t>(slot + 1));
        doc.replaceChannel(slot, std::move(ch));
    }
    for (int r = 0; r < kTransponderCapacity; ++r) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(1);
        tp->setTid(static_cast<std::uint16_t>(r));
        doc.appendTransponder(std::move(tp));
        doc.transponderAt(r).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(r).key(), r));
    }
}

// The date is fixed, so the build input does not change from one day to the next.
const BuildOptions kOptions{ImageDate{2024, 1, 1}, false};

void BM_BuildFullImage(benchmark::State& state)
{
    Document doc;
    fillFull(doc);
    ImageBuffer image;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildSettingsImage(doc, image, kOptions));
        // Makes the compiler treat the image bytes as read, so their writes are not dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildFullImage);

void BM_LoadFullImage(benchmark::State& state)
{
    Document source;
    fillFull(source);
    ImageBuffer image;
    buildSettingsImage(source, image, kOptions);
    // Reused for all iterations: from the second one on, the load replaces the content left by the
    // one before.
    Document doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadSettingsImage(doc, image, "bench"));
}
BENCHMARK(BM_LoadFullImage);

} // namespace
