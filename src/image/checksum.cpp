// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/checksum.h"

#include "image/crc.h"
#include "image/layout.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace trq {

namespace {

// The three CRC-32 protected records of the base channel block: data start
// and length within the block; the CRC-32 follows the data.
struct BaseRecord {
    // Offset of the first data byte, counted from the start of the block and not of the image.
    std::size_t start;
    // Leaves out the four CRC bytes, so code that needs data and checksum together takes length +
    // 4. For the first record that is 0 + 21 + 4 = 25, exactly where the second one starts.
    std::size_t length;
};
constexpr std::array<BaseRecord, 3> kBaseRecords = {{{0, 21}, {25, 21}, {50, 36}}};

// Stricter than the size test in layout.cpp, which also accepts longer buffers: here a longer one
// is refused too.
void requireExactImage(std::size_t size)
{
    if (size != kImageSize)
        throw std::invalid_argument("settings image must be exactly 32768 bytes");
}

std::string hex(std::uint32_t v, int width)
{
    // Eight hex digits are the most a 32-bit value can give, so 16 characters hold them with the
    // terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, static_cast<unsigned>(v));
    return buf;
}

// Builds the report for a record the caller has already found to be wrong. Both checksums are
// worked out again here, for the numeric fields and for the text.
ChecksumProblem crc16Problem(ChecksumProblem::Kind kind, int index, const std::string& what,
                             std::span<const std::uint8_t> record)
{
    const std::uint16_t stored = storedImageCrc16(record);
    const std::uint16_t expected = computeImageCrc16(record);
    return {kind, index, stored, expected,
            what + ": CRC-16 is " + hex(stored, 4) + ", should be " + hex(expected, 4)};
}

} // namespace

void recalculateChecksums(std::span<std::uint8_t> image)
{
    requireExactImage(image.size());
    for (int k = 0; k < kDirectoryEntryCount; ++k)
        storeImageCrc16(image.subspan(directoryEntryOffset(k), kDirectoryEntrySize));
    auto block0 = blockBytes(image, kBaseChannelBlock);
    // Has to run before the block loop below: the CRC-16 of block 0 also covers these CRC-32
    // bytes, so the other order would leave it out of date.
    for (const BaseRecord& r : kBaseRecords)
        storeCrc32(std::span<std::uint8_t>(block0).subspan(r.start, r.length + 4));
    for (int n = 0; n < kBlockCount; ++n)
        updateBlockCrc(image, n);
}

std::vector<ChecksumProblem> verifyChecksums(std::span<const std::uint8_t> image)
{
    requireExactImage(image.size());
    std::vector<ChecksumProblem> problems;

    const auto header = image.subspan(kHeaderOffset, kHeaderSize);
    if (!imageCrc16Ok(header))
        problems.push_back(crc16Problem(ChecksumProblem::Kind::HeaderCrc, 0, "header", header));

    // Block 0 is put in by hand because no directory entry leads to it. The set keeps a block
    // shared by several chains from being reported twice and gives the blocks in ascending order.
    std::set<int> blocks{kBaseChannelBlock};
    // Collected apart so that broken chains can be added after all other problems, as the header
    // promises.
    std::vector<ChecksumProblem> broken;
    for (int k = 0; k < kDirectoryEntryCount; ++k) {
        const DirectoryEntry e = readDirectoryEntry(image, k);
        // An unused entry is skipped whole: neither its CRC nor its first block is looked at.
        if (e.blockCount == 0)
            continue;
        const auto bytes = image.subspan(directoryEntryOffset(k), kDirectoryEntrySize);
        if (!imageCrc16Ok(bytes))
            problems.push_back(crc16Problem(ChecksumProblem::Kind::DirectoryEntryCrc, k,
                                            "directory entry " + std::to_string(k), bytes));
        // Walk the chain the way a loader does: low bytes of the block numbers.
        unsigned block = e.firstBlockLow();
        // The block count bounds the walk, so a chain that links back to itself still ends, after
        // 255 steps at most. The link of the last counted block is read but not tested.
        for (unsigned i = 0; i < e.blockCount; ++i) {
            // An end mark of FFFF has the low byte 255, which is above 243. With a count of 5 and
            // the mark in the third block, the report says block 255 after 3 of 5 blocks.
            if (block >= static_cast<unsigned>(kBlockCount)) {
                broken.push_back({ChecksumProblem::Kind::BrokenChain, k, block, 0,
                                  "directory entry " + std::to_string(k) + ": chain reaches block " +
                                      std::to_string(block) + " after " + std::to_string(i) + " of " +
                                      std::to_string(e.blockCount) + " blocks"});
                break;
            }
            blocks.insert(static_cast<int>(block));
            // Links are big-endian, so the second link byte is the low one.
            block = blockBytes(image, static_cast<int>(block))[kBlockLinkOffset + 1];
        }
    }

    const auto block0 = blockBytes(image, kBaseChannelBlock);
    for (std::size_t i = 0; i < kBaseRecords.size(); ++i) {
        const auto rec =
            std::span<const std::uint8_t>(block0).subspan(kBaseRecords[i].start, kBaseRecords[i].length + 4);
        // The test covers data and checksum together, 36 + 4 = 40 bytes; one byte other than 0xFF
        // makes the record count as filled.
        if (i == 2 && std::ranges::all_of(rec, [](std::uint8_t b) { return b == 0xFF; }))
            continue; // the third record is unused
        const std::uint32_t stored = storedCrc32(rec);
        const std::uint32_t expected = crc32Mpeg2(rec.first(kBaseRecords[i].length));
        if (stored != expected)
            problems.push_back({ChecksumProblem::Kind::BaseChannelCrc32, static_cast<int>(i), stored,
                                expected,
                                "base channel record " + std::to_string(i + 1) + ": CRC-32 is " +
                                    hex(stored, 8) + ", should be " + hex(expected, 8)});
    }

    for (int n : blocks) {
        const auto bytes = blockBytes(image, n);
        if (!imageCrc16Ok(bytes))
            problems.push_back(
                crc16Problem(ChecksumProblem::Kind::BlockCrc, n, "block " + std::to_string(n), bytes));
    }
    problems.insert(problems.end(), broken.begin(), broken.end());
    return problems;
}

} // namespace trq
