// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trq {

// Reads a table's chain data: the 128 data bytes of each of `blockCount`
// blocks in chain order, starting at `firstBlock` and following the link of
// each block read. Only the low byte of the first block number and of each
// link is used. The walk fails (nullopt) as soon as a block that is due lies
// past block 243, which includes a chain that ends (link 0xFFFF) before
// `blockCount` blocks were read. The link of the last block read is not
// examined and no checksum is verified. A block count of 0 gives empty data.
// `image` must be at least 32768 bytes long.
std::optional<std::vector<std::uint8_t>> readChain(std::span<const std::uint8_t> image, unsigned blockCount,
                                                   unsigned firstBlock);

// Reads the chain of directory entry `entry` with its block count (byte 2)
// and first block (byte 7).
std::optional<std::vector<std::uint8_t>> readEntryChain(std::span<const std::uint8_t> image, int entry);

// Lays table data into a chain of consecutive blocks firstBlock,
// firstBlock + 1, ... Chain-data offset o lies in block firstBlock + o / 128 at
// data byte o % 128; records that pass a block's data end continue at data
// byte 0 of the next block, never touching the link and CRC bytes.
class ChainWriter {
public:
    // Throws std::out_of_range when the blocks do not all lie within 0-243.
    ChainWriter(std::span<std::uint8_t> image, int firstBlock, int blockCount);

    // blockCount x 128.
    std::size_t capacity() const;

    // Copies `bytes` to chain-data offset `offset`. Returns false and writes
    // nothing when the bytes would run past the chain's data.
    bool write(std::size_t offset, std::span<const std::uint8_t> bytes);

    // Sets `length` chain-data bytes from `offset` to `value` (clipped to the chain).
    void fill(std::size_t offset, std::size_t length, std::uint8_t value);

    // Image offset of chain-data offset `offset` (offset < capacity()).
    std::size_t imageOffset(std::size_t offset) const;

    // Gives every block but the last the link 0x00, next block number, the last
    // 0xFF 0xFF, and then each block its CRC-16.
    void finish();

private:
    std::span<std::uint8_t> image_;
    int firstBlock_;
    int blockCount_;
};

} // namespace trq
