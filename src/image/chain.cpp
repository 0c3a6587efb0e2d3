// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/chain.h"

#include <stdexcept>

namespace trq {

// Moves table data between the linked blocks of a settings image and one continuous run of bytes.
// Reading follows the stored links, so blocks may come in any order; writing uses consecutive
// blocks and finds them by arithmetic. ChainWriter edits the caller's image in place, and its
// write and fill leave links and checksums alone, so finish must come after the last change.
std::optional<std::vector<std::uint8_t>> readChain(std::span<const std::uint8_t> image, unsigned blockCount,
                                                   unsigned firstBlock)
{
    if (image.size() < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(blockCount) * kBlockDataSize);
    std::size_t p = kBlocksOffset + kBlockSize * (firstBlock & 0xFFU);
    // The count bounds the walk, so links that form a circle repeat blocks but cannot keep it
    // running.
    for (unsigned i = 0; i < blockCount; ++i) {
        if (p > kChainPositionLimit)
            return std::nullopt;
        data.insert(data.end(), image.begin() + static_cast<std::ptrdiff_t>(p),
                    image.begin() + static_cast<std::ptrdiff_t>(p + kBlockDataSize));
        const unsigned next = image[p + kBlockLinkOffset + 1];
        p = kBlocksOffset + kBlockSize * next;
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> readEntryChain(std::span<const std::uint8_t> image, int entry)
{
    const DirectoryEntry e = readDirectoryEntry(image, entry);
    return readChain(image, e.blockCount, e.firstBlockLow());
}

// Holds a view, not a copy, so the buffer must outlive the writer. The checks made here let the
// other methods index the image without repeating them.
ChainWriter::ChainWriter(std::span<std::uint8_t> image, int firstBlock, int blockCount)
    : image_(image), firstBlock_(firstBlock), blockCount_(blockCount)
{
    if (image.size() < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
    if (firstBlock < 0 || blockCount < 1 || firstBlock + blockCount > kBlockCount)
        throw std::out_of_range("chain blocks outside the block area");
}

std::size_t ChainWriter::capacity() const
{
    return static_cast<std::size_t>(blockCount_) * kBlockDataSize;
}

std::size_t ChainWriter::imageOffset(std::size_t offset) const
{
    if (offset >= capacity())
        throw std::out_of_range("chain-data offset past the chain");
    // With first block 10, offset 300 falls in block 12 at data byte 44, since 300 = 2 x 128 + 44.
    return blockOffset(firstBlock_ + static_cast<int>(offset / kBlockDataSize)) + offset % kBlockDataSize;
}

bool ChainWriter::write(std::size_t offset, std::span<const std::uint8_t> bytes)
{
    // Testing the offset first keeps the subtraction from wrapping below zero. An empty write
    // exactly at the end succeeds.
    if (offset > capacity() || bytes.size() > capacity() - offset)
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image_[imageOffset(offset + i)] = bytes[i];
    return true;
}

void ChainWriter::fill(std::size_t offset, std::size_t length, std::uint8_t value)
{
    // Comparing i - offset with length avoids the sum offset + length, which could wrap for a very
    // large length.
    for (std::size_t i = offset; i < capacity() && i - offset < length; ++i)
        image_[imageOffset(i)] = value;
}

void ChainWriter::finish()
{
    for (int i = 0; i < blockCount_; ++i) {
        const int block = firstBlock_ + i;
        // For three blocks from 10, the links are 11, 12 and then the end mark.
        setBlockLink(image_, block,
                     i + 1 < blockCount_ ? static_cast<std::uint16_t>(block + 1) : kEndOfChain);
        updateBlockCrc(image_, block);
    }
}

} // namespace trq
