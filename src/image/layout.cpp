// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/layout.h"

#include "image/crc.h"

#include <algorithm>
#include <stdexcept>

namespace trq {

namespace {

// A lower bound only: longer buffers pass, and the functions here work on the first 32768 bytes.
void requireImage(std::size_t size)
{
    if (size < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
}

// The number is signed, so a negative one is caught here before directoryEntryOffset converts it
// to an unsigned offset, where it would become huge.
void requireEntry(int entry)
{
    if (entry < 0 || entry >= kDirectoryEntryCount)
        throw std::out_of_range("directory entry number out of range");
}

void requireBlock(int block)
{
    if (block < 0 || block >= kBlockCount)
        throw std::out_of_range("block number out of range");
}

// Makes no bounds test of its own; the caller must ensure that at + 1 lies within the span.
std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void putBe16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

} // namespace

bool hasImageSizeAndSignature(std::span<const std::uint8_t> image)
{
    // The size is compared first, and && stops there on a mismatch, so the signature bytes are
    // read only when they exist.
    return image.size() == kImageSize && image[kSignatureOffset] == kSignature0 &&
           image[kSignatureOffset + 1] == kSignature1;
}

DirectoryEntry readDirectoryEntry(std::span<const std::uint8_t> image, int entry)
{
    requireImage(image.size());
    requireEntry(entry);
    // Entry 25 covers 284 + 250 = 534 up to 543, the last byte before the blocks.
    const auto e = image.subspan(directoryEntryOffset(entry), kDirectoryEntrySize);
    DirectoryEntry d;
    d.tableId = be16(e, 0);
    d.blockCount = e[2];
    d.used = e[3];
    d.tableType = be16(e, 4);
    d.firstBlock = be16(e, 6);
    // The checksum is handed over as stored and not compared; verifyChecksums does the comparison.
    d.crc = be16(e, 8);
    return d;
}

void writeDirectoryEntry(std::span<std::uint8_t> image, int entry, std::uint16_t tableId,
                         std::uint8_t blockCount, std::uint16_t tableType, std::uint16_t firstBlock)
{
    requireImage(image.size());
    requireEntry(entry);
    auto e = image.subspan(directoryEntryOffset(entry), kDirectoryEntrySize);
    putBe16(e, 0, tableId);
    e[2] = blockCount;
    e[3] = 0x01;
    putBe16(e, 4, tableType);
    putBe16(e, 6, firstBlock);
    // Must follow the field writes, because the CRC covers them. The span is a view, so the bytes
    // land directly in the image.
    storeImageCrc16(e);
}

void writeUnusedDirectoryEntry(std::span<std::uint8_t> image, int entry)
{
    requireImage(image.size());
    requireEntry(entry);
    // The constant already ends in its checksum bytes, so no CRC is computed here.
    std::ranges::copy(kUnusedEntryBytes,
                      image.begin() + static_cast<std::ptrdiff_t>(directoryEntryOffset(entry)));
}

void writeImageHeader(std::span<std::uint8_t> image)
{
    requireImage(image.size());
    // The checksum bytes are part of the constant as well; a change to kHeaderBytes has to bring
    // its last two bytes up to date.
    std::ranges::copy(kHeaderBytes, image.begin() + static_cast<std::ptrdiff_t>(kHeaderOffset));
}

void writeVersionTag(std::span<std::uint8_t> image)
{
    requireImage(image.size());
    std::ranges::copy(kVersionTag, image.begin() + static_cast<std::ptrdiff_t>(kVersionTagOffset));
}

std::span<std::uint8_t, kBlockSize> blockBytes(std::span<std::uint8_t> image, int block)
{
    requireImage(image.size());
    requireBlock(block);
    // Returns a view into the caller's buffer, valid only as long as that buffer. Block 243 starts
    // at 544 + 132 * 243 = 32620 and ends at 32751, just before the version tag.
    return image.subspan(blockOffset(block)).first<kBlockSize>();
}

std::span<const std::uint8_t, kBlockSize> blockBytes(std::span<const std::uint8_t> image, int block)
{
    requireImage(image.size());
    requireBlock(block);
    return image.subspan(blockOffset(block)).first<kBlockSize>();
}

std::uint16_t blockLink(std::span<const std::uint8_t> image, int block)
{
    return be16(blockBytes(image, block), kBlockLinkOffset);
}

void setBlockLink(std::span<std::uint8_t> image, int block, std::uint16_t next)
{
    // The link lies inside the range of the block's CRC-16, so updateBlockCrc has to be called
    // after the last change to data or link.
    putBe16(blockBytes(image, block), kBlockLinkOffset, next);
}

void updateBlockCrc(std::span<std::uint8_t> image, int block)
{
    storeImageCrc16(blockBytes(image, block));
}

void fillBlankImage(std::span<std::uint8_t> image)
{
    requireImage(image.size());
    std::fill(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(kPrefixSize), std::uint8_t{0x00});
    // Header, directory and version tag are overwritten with 0xFF too, so this has to come before
    // the functions that write them. The fill stops at kImageSize, leaving the tail of a longer
    // buffer alone.
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(kPrefixSize),
              image.begin() + static_cast<std::ptrdiff_t>(kImageSize), std::uint8_t{0xFF});
}

} // namespace trq
