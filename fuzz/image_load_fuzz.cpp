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

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void RoundTrip(Document& first)
{
    const BuildOptions options{ImageDate{2020, 2, 29}, false};
    ImageBuffer built;
    Check(!BuildSettingsImage(first, built, options).has_value());

    Document second;
    Check(LoadSettingsImage(second, built, "again").Loaded());

    // The first 300 channels in slot order come back in the same slots.
    int written = 0;
    for (int i = 0; i < kSlotCount; ++i) {
        const TChannel* a = first.ChannelAt(i);
        const TChannel* b = second.ChannelAt(i);
        if (a != nullptr && written < kChannelCapacity) {
            ++written;
            Check(b != nullptr && a->GetRecord() == b->GetRecord() && a->Name() == b->Name());
        } else {
            Check(b == nullptr);
        }
    }
    Check(second.ChannelCount() == written);

    // The first 150 rows come back in order; marks match when all were written.
    const int rows = std::min(first.TransponderCount(), kTransponderCapacity);
    Check(second.TransponderCount() == rows);
    for (int r = 0; r < rows; ++r) {
        Check(first.TransponderAt(r).GetRecord() == second.TransponderAt(r).GetRecord());
        if (first.TransponderCount() <= kTransponderCapacity)
            Check(first.TransponderAt(r).Duplicate() == second.TransponderAt(r).Duplicate());
    }

    ImageBuffer rebuilt;
    Check(!BuildSettingsImage(second, rebuilt, options).has_value());
    Check(built == rebuilt);
}

void LoadAndCheck(std::span<const std::uint8_t> bytes)
{
    Document doc;
    const LoadResult result = LoadSettingsImage(doc, bytes, "fuzz");
    if (result.Loaded())
        RoundTrip(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    LoadAndCheck(input);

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
    LoadAndCheck(image);
    return 0;
}
