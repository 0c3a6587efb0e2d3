// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as a settings image, then checks that writing the
// loaded document and loading the result gives the same document and that
// writing that again gives the same bytes.
//
// Inputs of 32768 bytes or more are taken as an image (first 32768 bytes);
// shorter inputs are also laid into a blank image from the directory on, with
// the signature set, so that the directory and the chains are reached.

#include "document/image_loader.h"
#include "document/image_writer.h"
#include "image/layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace trq;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void roundTrip(Document& first)
{
    const BuildOptions options{ImageDate{2020, 2, 29}, false};
    ImageBuffer built;
    check(!buildSettingsImage(first, built, options).has_value());

    Document second;
    check(loadSettingsImage(second, built, "again").loaded());

    // The first 300 channels in slot order come back in the same slots.
    int written = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const Channel* a = first.channelAt(i);
        const Channel* b = second.channelAt(i);
        if (a != nullptr && written < kChannelCapacity) {
            ++written;
            check(b != nullptr && a->getRecord() == b->getRecord() && a->name() == b->name());
        } else {
            check(b == nullptr);
        }
    }
    check(second.channelCount() == written);

    // The first 150 rows come back in order; marks match when all were written.
    const int rows = std::min(first.transponderCount(), kTransponderCapacity);
    check(second.transponderCount() == rows);
    for (int r = 0; r < rows; ++r) {
        check(first.transponderAt(r).getRecord() == second.transponderAt(r).getRecord());
        if (first.transponderCount() <= kTransponderCapacity)
            check(first.transponderAt(r).duplicate() == second.transponderAt(r).duplicate());
    }

    ImageBuffer rebuilt;
    check(!buildSettingsImage(second, rebuilt, options).has_value());
    check(built == rebuilt);
}

void loadAndCheck(std::span<const std::uint8_t> bytes)
{
    Document doc;
    const LoadResult result = loadSettingsImage(doc, bytes, "fuzz");
    if (result.loaded())
        roundTrip(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    loadAndCheck(input);

    std::vector<std::uint8_t> image(kImageSize, 0xFF);
    std::fill(image.begin(), image.begin() + kPrefixSize, 0x00);
    if (size >= kImageSize) {
        std::copy(data, data + kImageSize, image.begin());
    } else {
        std::copy(data, data + std::min(size, kImageSize - kDirectoryOffset),
                  image.begin() + kDirectoryOffset);
    }
    image[kSignatureOffset] = kSignature0;
    image[kSignatureOffset + 1] = kSignature1;
    loadAndCheck(image);
    return 0;
}
