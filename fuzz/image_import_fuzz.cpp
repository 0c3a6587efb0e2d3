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

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readAndCheck(std::span<const std::uint8_t> bytes)
{
    const ImageImportResult read = readImageTables(bytes);
    if (bytes.size() != kImageSize)
        check(read.lists.channels.empty() && read.lists.transponders.empty() && read.messages.size() == 1);
    // Each of the 26 entries reads at most 255 blocks of 128 bytes.
    const std::size_t most = kDirectoryEntryCount * 255 * kBlockDataSize;
    check(read.lists.channels.size() * kChannelRecordSize <= most);
    check(read.lists.transponders.size() * kTransponderRecordSize <= most);
    for (const Channel& c : read.lists.channels)
        check(Channel::isValidRecord(c.getRecord()));
    for (const Transponder& t : read.lists.transponders)
        check(Transponder::isValidRecord(t.getRecord()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readAndCheck(std::span<const std::uint8_t>(data, size));

    std::vector<std::uint8_t> image(kImageSize, 0xFF);
    std::fill(image.begin(), image.begin() + kPrefixSize, 0x00);
    if (size >= kImageSize)
        std::copy(data, data + kImageSize, image.begin());
    else
        std::copy(data, data + std::min(size, kImageSize - kDirectoryOffset),
                  image.begin() + kDirectoryOffset);
    image[kSignatureOffset] = kSignature0;
    image[kSignatureOffset + 1] = kSignature1;
    readAndCheck(image);
    return 0;
}
