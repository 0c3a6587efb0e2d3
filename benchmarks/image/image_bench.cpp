// SPDX-License-Identifier: GPL-3.0-or-later
// Checksum work over whole settings images: what `trq checksum` and
// `trq check` do per file, and the per-record costs beneath them.
#include "image/chain.h"
#include "image/checksum.h"
#include "image/crc.h"
#include "image/layout.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<std::uint8_t> SampleImage()
{
    std::vector<std::uint8_t> img(trq::kImageSize);
    trq::FillBlankImage(img);
    trq::WriteImageHeader(img);
    for (int k = 0; k < trq::kDirectoryEntryCount; ++k)
        trq::WriteUnusedDirectoryEntry(img, k);
    trq::WriteDirectoryEntry(img, 1, trq::kTransponderTableId, 20, trq::kTransponderTableType, 16);
    trq::ChainWriter(img, 16, 20).finish();
    for (int g = 0; g < trq::kMaxChannelGroups; ++g) {
        trq::WriteDirectoryEntry(img, 2 + g, static_cast<std::uint16_t>(trq::kChannelGroupTableIdBase + g), 8,
                                 trq::kChannelGroupTableType,
                                 static_cast<std::uint16_t>(trq::ChannelGroupFirstBlock(g)));
        trq::ChainWriter(img, trq::ChannelGroupFirstBlock(g), 8).finish();
    }
    return img;
}

void BM_BlockCrc16(benchmark::State& state)
{
    std::vector<std::uint8_t> block(trq::kBlockSize, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::ComputeImageCrc16(block));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * trq::kBlockSize);
}
BENCHMARK(BM_BlockCrc16);

void BM_RecalculateChecksums(benchmark::State& state)
{
    auto img = SampleImage();
    for (auto _ : state) {
        trq::RecalculateChecksums(img);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * trq::kImageSize);
}
BENCHMARK(BM_RecalculateChecksums);

void BM_VerifyChecksums(benchmark::State& state)
{
    const auto img = SampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::VerifyChecksums(img));
}
BENCHMARK(BM_VerifyChecksums);

void BM_ReadChain(benchmark::State& state)
{
    const auto img = SampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::ReadChain(img, 20, 16));
}
BENCHMARK(BM_ReadChain);

} // namespace
