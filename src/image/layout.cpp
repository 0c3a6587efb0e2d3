// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/layout.h"

#include "image/crc.h"

#include <algorithm>
#include <stdexcept>

namespace trq {

namespace {

void RequireImage(std::size_t size)
{
    if (size < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
}

void RequireEntry(int entry)
{
    if (entry < 0 || entry >= kDirectoryEntryCount)
        throw std::out_of_range("directory entry number out of range");
}

void RequireBlock(int block)
{
    if (block < 0 || block >= kBlockCount)
        throw std::out_of_range("block number out of range");
}

std::uint16_t Be16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void PutBe16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

} // namespace

bool HasImageSizeAndSignature(std::span<const std::uint8_t> image)
{
    return image.size() == kImageSize && image[kSignatureOffset] == kSignature0 &&
           image[kSignatureOffset + 1] == kSignature1;
}

DirectoryEntry ReadDirectoryEntry(std::span<const std::uint8_t> image, int entry)
{
    RequireImage(image.size());
    RequireEntry(entry);
    const auto e = image.subspan(DirectoryEntryOffset(entry), kDirectoryEntrySize);
    DirectoryEntry d;
    d.tableId = Be16(e, 0);
    d.blockCount = e[2];
    d.used = e[3];
    d.tableType = Be16(e, 4);
    d.firstBlock = Be16(e, 6);
    d.crc = Be16(e, 8);
    return d;
}

void WriteDirectoryEntry(std::span<std::uint8_t> image, int entry, std::uint16_t tableId,
                         std::uint8_t blockCount, std::uint16_t tableType, std::uint16_t firstBlock)
{
    RequireImage(image.size());
    RequireEntry(entry);
    auto e = image.subspan(DirectoryEntryOffset(entry), kDirectoryEntrySize);
    PutBe16(e, 0, tableId);
    e[2] = blockCount;
    e[3] = 0x01;
    PutBe16(e, 4, tableType);
    PutBe16(e, 6, firstBlock);
    StoreImageCrc16(e);
}

void WriteUnusedDirectoryEntry(std::span<std::uint8_t> image, int entry)
{
    RequireImage(image.size());
    RequireEntry(entry);
    std::ranges::copy(kUnusedEntryBytes,
                      image.begin() + static_cast<std::ptrdiff_t>(DirectoryEntryOffset(entry)));
}

void WriteImageHeader(std::span<std::uint8_t> image)
{
    RequireImage(image.size());
    std::ranges::copy(kHeaderBytes, image.begin() + static_cast<std::ptrdiff_t>(kHeaderOffset));
}

void WriteVersionTag(std::span<std::uint8_t> image)
{
    RequireImage(image.size());
    std::ranges::copy(kVersionTag, image.begin() + static_cast<std::ptrdiff_t>(kVersionTagOffset));
}

std::span<std::uint8_t, kBlockSize> BlockBytes(std::span<std::uint8_t> image, int block)
{
    RequireImage(image.size());
    RequireBlock(block);
    return image.subspan(BlockOffset(block)).first<kBlockSize>();
}

std::span<const std::uint8_t, kBlockSize> BlockBytes(std::span<const std::uint8_t> image, int block)
{
    RequireImage(image.size());
    RequireBlock(block);
    return image.subspan(BlockOffset(block)).first<kBlockSize>();
}

std::uint16_t BlockLink(std::span<const std::uint8_t> image, int block)
{
    return Be16(BlockBytes(image, block), kBlockLinkOffset);
}

void SetBlockLink(std::span<std::uint8_t> image, int block, std::uint16_t next)
{
    PutBe16(BlockBytes(image, block), kBlockLinkOffset, next);
}

void UpdateBlockCrc(std::span<std::uint8_t> image, int block)
{
    StoreImageCrc16(BlockBytes(image, block));
}

void FillBlankImage(std::span<std::uint8_t> image)
{
    RequireImage(image.size());
    std::fill(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(kPrefixSize), std::uint8_t{0x00});
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(kPrefixSize),
              image.begin() + static_cast<std::ptrdiff_t>(kImageSize), std::uint8_t{0xFF});
}

} // namespace trq
