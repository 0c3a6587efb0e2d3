// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and exit with a large trqedit.ini on disk (unknown sections padded
// with many keys): the settings store reads the file once at start and
// writes it once at exit, against the former way of every window reading the
// file for itself (four whole reads at start; at exit two reads and a write).
#include "config/options.h"
#include "config/profile.h"
#include "config/settings_store.h"
#include "config/window_state.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path largeIni(int megabytes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("trq-settings-bench-" + std::to_string(::getpid()) + "-" + std::to_string(megabytes) + ".ini");
    std::string text = "[RWopts]\r\nPort=2\r\nDelay=5\r\n[MainForm]\r\nTop=10\r\nLeft=20\r\n"
                       "[MRU]\r\nMRU1=/home/user/a.bin\r\n";
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    text.reserve(size + 64);
    for (int section = 0; text.size() < size; ++section) {
        text += "[Plugin" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 10000 && text.size() < size; ++key)
            text += "Key" + std::to_string(key) + "=a value some other program keeps here\r\n";
    }
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

void BM_StoreStart(benchmark::State& state)
{
    const auto file = largeIni(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        trq::config::SettingsStore store(file);
        benchmark::DoNotOptimize(store.options());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_StoreStart)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreExit(benchmark::State& state)
{
    const auto file = largeIni(static_cast<int>(state.range(0)));
    trq::config::SettingsStore store(file);
    int top = 0;
    for (auto _ : state) {
        // The window moved and a file was opened since the last exit.
        trq::config::RecentFiles recent = store.recentFiles();
        recent.add("/home/user/" + std::to_string(top) + ".bin");
        store.setPlacement({++top, 20, 725, 562});
        store.setRecentFiles(recent);
        if (!store.save())
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_StoreExit)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The former start: the main window (options, recent files), its placement,
// the configuration window and the export window each read the file.
void BM_FormerStart(benchmark::State& state)
{
    const auto file = largeIni(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int reader = 0; reader < 4; ++reader) {
            const auto profile = trq::config::Profile::fromFile(file);
            benchmark::DoNotOptimize(trq::config::loadOptionSet(profile));
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_FormerStart)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The former exit: the placement read, changed and written; then the recent
// files read again.
void BM_FormerExit(benchmark::State& state)
{
    const auto file = largeIni(static_cast<int>(state.range(0)));
    int top = 0;
    for (auto _ : state) {
        auto profile = trq::config::Profile::fromFile(file);
        trq::config::saveWindowPlacement(profile, {++top, 20, 725, 562});
        profile.save();
        auto again = trq::config::Profile::fromFile(file);
        trq::config::saveRecentFiles(again, trq::config::loadRecentFiles(again));
        if (again.modified())
            again.save();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_FormerExit)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
