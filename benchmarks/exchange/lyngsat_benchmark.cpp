// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat database: reading 20 satellites with 5000 channels and 1000
// transponders in all from their folders, filtering the channel list, and
// transferring 300 ticked channels into a document with 100 transponders.

#include "document/document.h"
#include "document/editor.h"
#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_transfer.h"
#include "lyngsat_fixture.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace trq {
namespace {

using namespace trq::test;

// Times reading, filtering, sorting and transferring a channel database kept as CSV files, one
// folder per satellite. The folders are generated on first use and shared by all benchmarks. The
// read benchmark loads them in every iteration; the others load once off the clock and then work
// on the lists in memory. These three counts set the size of everything: 20 * 250 = 5000 channels
// and 20 * 50 = 1000 transponders.
constexpr int kSatellites = 20;
constexpr int kChannelsPerSatellite = 250;
constexpr int kTranspondersPerSatellite = 50;

// The folders of the 20 satellites, written once.
const LyngsatFolder& database()
{
    // The static is initialised on the first call only and keeps the folder until the program
    // ends, so every later call reads the same files.
    static const std::unique_ptr<LyngsatFolder> kFolder = [] {
        auto f = std::make_unique<LyngsatFolder>();
        for (int s = 0; s < kSatellites; ++s) {
            const std::string sat = "Sat " + std::to_string(s);
            std::string channels = std::string(kLyngsatChannelHeader) + "\n";
            for (int c = 0; c < kChannelsPerSatellite; ++c) {
                // Numbers run on across the satellites, so no two channels share a name: s = 2 and
                // c = 3 give 503.
                const std::string n = std::to_string(s * kChannelsPerSatellite + c);
                // SIDs start again at 1000 for each satellite, so each one occurs 20 times. One
                // channel in five is radio, and the value from c % 50 runs from 1 to 50, with five
                // channels to each.
                channels += lyngsatChannelLine("Channel full name " + n, "Chan " + n,
                                               std::to_string(1000 + c), c % 5 == 0 ? "Radio" : "TV",
                                               std::to_string(1 + c % kTranspondersPerSatellite), sat) +
                            "\n";
            }
            std::string tps = std::string(kLyngsatTpHeader) + "\n";
            // The value s * 100 + t is unique over all satellites because t stays below 100: s = 3
            // and t = 7 give 307.
            for (int t = 0; t < kTranspondersPerSatellite; ++t)
                tps += lyngsatTpLine(std::to_string(10700 + t * 20), t % 2 ? "V" : "H", "27500", "3/4",
                                     std::to_string(s * 100 + t), std::to_string(1 + s), sat) +
                       "\n";
            f->write("Database/" + sat + "/channels.csv", channels);
            f->write("Database/" + sat + "/tp.csv", tps);
        }
        return f;
    }();
    return *kFolder;
}

std::vector<std::string> satelliteNames()
{
    std::vector<std::string> names;
    // Must give the same names as the folders written in database(), since they are used to find
    // them.
    for (int s = 0; s < kSatellites; ++s)
        names.push_back("Sat " + std::to_string(s));
    return names;
}

void load(LyngsatDatabase& db)
{
    const std::vector<std::string> names = satelliteNames();
    loadLyngsatSatellites(db, database().root() / "Database", names);
}

void BM_LyngsatRead20Satellites(benchmark::State& state)
{
    const std::vector<std::string> names = satelliteNames();
    for (auto _ : state) {
        LyngsatDatabase db;
        loadLyngsatSatellites(db, database().root() / "Database", names);
        benchmark::DoNotOptimize(db.channels.entryCount());
    }
}
BENCHMARK(BM_LyngsatRead20Satellites)->Unit(benchmark::kMillisecond);

// Three presses narrowing 5000 rows, then the filter switched off.
void BM_LyngsatFilter5000(benchmark::State& state)
{
    LyngsatDatabase db;
    load(db);
    for (auto _ : state) {
        db.channels.setFilterOn(true);
        // The filter texts differ in case from the stored values, "tv" against "TV" for one, so
        // rows are left only if the match ignores case.
        db.channels.applyFilter(kChFullName, "NAME 1");
        db.channels.applyFilter(kChType, "tv");
        db.channels.applyFilter(kChSatellite, "sat 1");
        benchmark::DoNotOptimize(db.channels.rowCount());
        // Brings back the full list, so the next iteration narrows 5000 rows again.
        db.channels.setFilterOn(false);
    }
}
BENCHMARK(BM_LyngsatFilter5000)->Unit(benchmark::kMillisecond);

void BM_LyngsatSort5000(benchmark::State& state)
{
    LyngsatDatabase db;
    load(db);
    bool ascending = true;
    for (auto _ : state) {
        db.channels.sortBy(kChSid, ascending);
        db.channels.sortBy(kChName, ascending);
        // Turning the direction round keeps the next iteration from sorting rows that are already
        // in the wanted order.
        ascending = !ascending;
        benchmark::DoNotOptimize(db.channels.rowEntry(0));
    }
}
BENCHMARK(BM_LyngsatSort5000)->Unit(benchmark::kMillisecond);

// 300 ticked channels spread over the satellites.
void BM_LyngsatTransfer300(benchmark::State& state)
{
    LyngsatDatabase db;
    load(db);
    // The last index is 299 * 16 = 4784, inside the 5000 rows and in the last satellite. The ticks
    // are set once, so the transfer has to leave them in place for the next iteration.
    for (int i = 0; i < 300; ++i)
        db.channels.setTicked(i * 16, true);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<Document>();
        for (int r = 0; r < 100; ++r) {
            auto tp = std::make_unique<Transponder>();
            tp->setNid(1);
            tp->setTid(static_cast<std::uint16_t>(r * 3));
            doc->appendTransponder(std::move(tp));
        }
        auto editor = std::make_unique<Editor>(*doc);
        editor->documentReplaced();
        state.ResumeTiming();
        // Planning is timed together with the transfer, as both run after the clock resumes.
        const auto result = runLyngsatTransfer(*editor, planLyngsatTransfer(db, "1"));
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        editor.reset();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LyngsatTransfer300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace trq
