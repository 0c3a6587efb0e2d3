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

// Measures checksum and chain routines on an image built in memory. sampleImage lays out a blank
// image with a transponder table and every channel group, and the benchmarks for whole images and
// chains build it once before their loops; the CRC benchmark uses a single block of constant
// bytes.
std::vector<std::uint8_t> sampleImage()
{
    std::vector<std::uint8_t> img(trq::kImageSize);
    trq::fillBlankImage(img);
    trq::writeImageHeader(img);
    // Marks every entry unused first; the entries written below then replace theirs.
    for (int k = 0; k < trq::kDirectoryEntryCount; ++k)
        trq::writeUnusedDirectoryEntry(img, k);
    trq::writeDirectoryEntry(img, 1, trq::kTransponderTableId, 20, trq::kTransponderTableType, 16);
    // The first block 16 and the 20 must agree with the directory entry above and with the
    // readChain call in BM_ReadChain.
    trq::ChainWriter(img, 16, 20).finish();
    for (int g = 0; g < trq::kMaxChannelGroups; ++g) {
        trq::writeDirectoryEntry(img, 2 + g, static_cast<std::uint16_t>(trq::kChannelGroupTableIdBase + g), 8,
                                 trq::kChannelGroupTableType,
                                 static_cast<std::uint16_t>(trq::channelGroupFirstBlock(g)));
        trq::ChainWriter(img, trq::channelGroupFirstBlock(g), 8).finish();
    }
    return img;
}

void BM_BlockCrc16(benchmark::State& state)
{
    std::vector<std::uint8_t> block(trq::kBlockSize, 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::computeImageCrc16(block));
    // Widened before multiplying, so the total is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * trq::kBlockSize);
}
BENCHMARK(BM_BlockCrc16);

void BM_RecalculateChecksums(benchmark::State& state)
{
    auto img = sampleImage();
    for (auto _ : state) {
        trq::recalculateChecksums(img);
        // Makes the compiler treat the image as read here, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * trq::kImageSize);
}
BENCHMARK(BM_RecalculateChecksums);

void BM_VerifyChecksums(benchmark::State& state)
{
    const auto img = sampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::verifyChecksums(img));
}
BENCHMARK(BM_VerifyChecksums);

void BM_ReadChain(benchmark::State& state)
{
    const auto img = sampleImage();
    for (auto _ : state)
        benchmark::DoNotOptimize(trq::readChain(img, 20, 16));
}
BENCHMARK(BM_ReadChain);

} // namespace
