// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trq {

// Recomputes, in place, the checksums of a 32768-byte buffer (no other test is
// made; the header's own CRC is left unchanged):
//  - the CRC-16 of each of the 26 directory entries;
//  - the three CRC-32 values of the base channel block: of block bytes 0-20
//    into 21-24, 25-45 into 46-49 and 50-85 into 86-89;
//  - the CRC-16 of each of the 244 blocks (block 0 after its CRC-32 values).
// Throws std::invalid_argument unless the buffer is exactly 32768 bytes.
void recalculateChecksums(std::span<std::uint8_t> image);

// One checksum that does not match what its bytes give, or a chain whose walk
// leaves the block area (the loader would drop that table).
struct ChecksumProblem {
    enum class Kind {
        HeaderCrc,         // bytes 282-283
        DirectoryEntryCrc, // index = entry number
        BlockCrc,          // index = block number
        BaseChannelCrc32,  // index = record 0, 1 or 2 of the base channel block
        BrokenChain,       // index = entry number; the walk passed block 243
    };
    Kind kind;
    int index = 0;
    std::uint32_t stored = 0;   // checksum found (for BrokenChain: the block number due)
    std::uint32_t expected = 0; // checksum computed (0 for BrokenChain)
    std::string description;    // e.g. "block 17: CRC-16 is 1234, should be ABCD"
};

// Verifies what the receiver relies on: the header CRC-16; every used
// directory entry (block count not 0); block 0 and every block reached by the
// chain of a used entry; the two base channel record CRC-32s, and the third
// record's CRC-32 when that record is filled (its 40 bytes are not all 0xFF,
// the state in which the editor leaves it). Items come in image order: header,
// entries, base channel records, blocks, broken chains. Throws
// std::invalid_argument unless the buffer is exactly 32768 bytes.
std::vector<ChecksumProblem> verifyChecksums(std::span<const std::uint8_t> image);

} // namespace trq
