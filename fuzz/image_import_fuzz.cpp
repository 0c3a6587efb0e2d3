// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the channel and transponder tables of arbitrary bytes taken as a
// settings image for an import. Inputs shorter than an image are laid into a
// blank image from the directory on, with the tag set, so that the directory
// and the chains are reached; the input as it stands is read too. Every
// record read must pass its validity test, and no more records can come out
// than the block area holds.

#include "exchange/image_import.h"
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

void ReadAndCheck(std::span<const std::uint8_t> bytes)
{
    const ImageImportResult read = ReadImageTables(bytes);
    if (bytes.size() != kImageSize)
        Check(read.lists.channels.empty() && read.lists.transponders.empty() && read.messages.size() == 1);
    // Each of the 26 entries reads at most 255 blocks of 128 bytes.
    const std::size_t most = kDirectoryEntryCount * 255 * kBlockDataSize;
    Check(read.lists.channels.size() * kChannelRecordSize <= most);
    Check(read.lists.transponders.size() * kTransponderRecordSize <= most);
    for (const TChannel& c : read.lists.channels)
        Check(TChannel::IsValidRecord(c.GetRecord()));
    for (const TTrq_tp& t : read.lists.transponders)
        Check(TTrq_tp::IsValidRecord(t.GetRecord()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAndCheck(std::span<const std::uint8_t>(data, size));

    std::vector<std::uint8_t> image(kImageSize, 0xFF);
    std::fill(image.begin(), image.begin() + kPrefixSize, 0x00);
    if (size >= kImageSize)
        std::copy(data, data + kImageSize, image.begin());
    else
        std::copy(data, data + std::min(size, kImageSize - kDirectoryOffset),
                  image.begin() + kDirectoryOffset);
    image[kSignatureOffset] = kSignature0;
    image[kSignatureOffset + 1] = kSignature1;
    ReadAndCheck(image);
    return 0;
}
