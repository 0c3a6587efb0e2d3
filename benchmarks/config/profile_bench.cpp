// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and exit with a large trqedit.ini or language file: reading the
// option set, the placement keys and a whole language, and saving the option
// set back. The text is parsed once, so the cost grows with the file's size,
// not with the file's size times the number of keys read.
#include "config/caption_table.h"
#include "config/language.h"
#include "config/messages.h"
#include "config/options.h"
#include "config/profile.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// About `megabytes` of unknown sections and keys, with the program's own
// sections at the end (the worst place for a reader that scans).
std::string largeProfile(int megabytes)
{
    std::string text;
    const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
    text.reserve(size + 4096);
    for (int section = 0; text.size() < size; ++section) {
        text += "[Unknown" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 1000 && text.size() < size; ++key)
            text += "SomeKey" + std::to_string(key) + "=some value of a plugin\r\n";
    }
    text += "[RWopts]\r\nPort=2\r\nBaudRate=1\r\nDelay=5\r\n[Hex]\r\nTID=1\r\n[Language]\r\nLang=Polski\r\n";
    text += trq::config::languageTemplate();
    return text;
}

void BM_LoadOptionSetFromLargeProfile(benchmark::State& state)
{
    const std::string text = largeProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const trq::config::Profile profile = trq::config::Profile::fromText(text);
        benchmark::DoNotOptimize(trq::config::loadOptionSet(profile));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LoadOptionSetFromLargeProfile)->Arg(1)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SaveOptionSetIntoLargeProfile(benchmark::State& state)
{
    const std::string text = largeProfile(static_cast<int>(state.range(0)));
    trq::config::OptionSet options;
    options.hexNetworkId = true;
    options.setPortName("/dev/ttyUSB0");
    for (auto _ : state) {
        trq::config::Profile profile = trq::config::Profile::fromText(text);
        trq::config::saveOptionSet(profile, options);
        benchmark::DoNotOptimize(profile.toText());
    }
}
BENCHMARK(BM_SaveOptionSetIntoLargeProfile)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_LoadWholeLanguageFromLargeFile(benchmark::State& state)
{
    const std::string text = largeProfile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto texts = trq::config::LanguageTexts::fromText(text, "Large");
        trq::config::CaptionTable table;
        table.load(texts);
        benchmark::DoNotOptimize(trq::config::filledMessageTable(&texts));
        benchmark::DoNotOptimize(trq::config::filledLinkMessageTable(&texts));
    }
}
BENCHMARK(BM_LoadWholeLanguageFromLargeFile)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
