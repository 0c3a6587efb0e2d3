// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two full documents: 999 slots holding channels, 300
// transponders, the second a shuffle of the first with a few changes.

#include "document/document.h"
#include "document/settings_comparison.h"
#include "image/bcd.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace trq {
namespace {

// Times the settings comparison on two documents built in memory from the same channels and
// transponders: once for a differing pair, once for a document against itself. Both are filled by
// one routine that is told the slot of each channel, so only the order differs until a few fields
// are changed afterwards. The slot list has to be a permutation of all slot indexes, because a
// repeated slot would replace an earlier channel.
void fill(Document& doc, const std::vector<int>& slotOf)
{
    for (int r = 0; r < 300; ++r) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(static_cast<std::uint16_t>(1 + r % 3));
        tp->setTid(static_cast<std::uint16_t>(r));
        tp->setFreq(frequencyFieldFromMHz(10700 + static_cast<std::uint32_t>(r)));
        doc.appendTransponder(std::move(tp));
    }
    for (int i = 0; i < kSlotCount; ++i) {
        auto ch = std::make_unique<Channel>();
        ch->setName("Channel" + std::to_string(i % 400)); // names repeat
        ch->setSid(static_cast<std::uint16_t>(i));
        // The key repeats the NID and TID of row i % 300, so every channel has its transponder: i
        // = 305 gives TID 5 and NID 1 + 5 % 3 = 3, the same as row 5.
        ch->setKey(
            makeNidTidKey(static_cast<std::uint16_t>(1 + i % 300 % 3), static_cast<std::uint16_t>(i % 300)));
        const int slot = slotOf[static_cast<std::size_t>(i)];
        ch->setNumber(static_cast<std::uint16_t>(slot + 1));
        doc.replaceChannel(slot, std::move(ch));
    }
}

struct TwoDocuments {
    TwoDocuments()
    {
        std::vector<int> same(kSlotCount);
        std::iota(same.begin(), same.end(), 0);
        std::vector<int> shuffled = same;
        // The fixed seed gives the same order in each run of a build, which keeps timings
        // comparable.
        std::mt19937 random(7);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        fill(a, same);
        fill(b, shuffled);
        // Renames slots 0, 40 up to 760 and sets the PIN on 7, 47 up to 767, so no slot gets both
        // changes.
        for (int i = 0; i < 20; ++i) {
            b.channelAt(i * 40)->setName("Renamed" + std::to_string(i));
            b.channelAt(i * 40 + 7)->setPin(true);
        }
        b.transponderAt(5).setSr(0x220000);
        b.settings().lnbLow = "9751";
    }
    Document a;
    Document b;
};

void BM_CompareFullDocuments(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count.
    static TwoDocuments docs;
    std::size_t differences = 0;
    for (auto _ : state) {
        const SettingsComparison c = compareSettings(docs.a, docs.b);
        differences = c.differenceCount();
        benchmark::DoNotOptimize(differences);
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareFullDocuments)->Unit(benchmark::kMicrosecond);

void BM_CompareEqualDocuments(benchmark::State& state)
{
    static TwoDocuments docs;
    for (auto _ : state) {
        const SettingsComparison c = compareSettings(docs.a, docs.a);
        benchmark::DoNotOptimize(c.equal());
    }
}
BENCHMARK(BM_CompareEqualDocuments)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace trq
