// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace trq {

// Layout of the 32768-byte settings image (the receiver's EEPROM content).
// All multi-byte numbers are big-endian.

inline constexpr std::size_t kImageSize = 32768;

// Bytes 0-267 are not interpreted and written as 0x00.
inline constexpr std::size_t kPrefixSize = 268;

// Image header, bytes 268-283.
inline constexpr std::size_t kHeaderOffset = 268;
inline constexpr std::size_t kHeaderSize = 16;
inline constexpr std::size_t kSignatureOffset = 268; // "4G", the only bytes a loader tests
inline constexpr std::uint8_t kSignature0 = 0x34;
inline constexpr std::uint8_t kSignature1 = 0x47;
inline constexpr std::array<std::uint8_t, kHeaderSize> kHeaderBytes = {
    0x34, 0x47, 0x00, 0x03, 0x00, 0x1A, 0x00, 0xF4, 0x01, 0x14, 0x00, 0x00, 0x00, 0x00, 0x3B, 0x80};

// Directory, bytes 284-543: 26 entries of 10 bytes.
inline constexpr std::size_t kDirectoryOffset = 284;
inline constexpr std::size_t kDirectoryEntrySize = 10;
inline constexpr int kDirectoryEntryCount = 26;
inline constexpr std::array<std::uint8_t, kDirectoryEntrySize> kUnusedEntryBytes = {
    0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xD3, 0x01};

// Table identifiers (entry bytes 0-1) and table types (entry bytes 4-5).
inline constexpr std::uint16_t kSystemTableId = 0x0001;
inline constexpr std::uint16_t kTransponderTableId = 0x0003;
inline constexpr std::uint16_t kChannelGroupTableIdBase = 0x0004; // + group number
inline constexpr std::uint16_t kSystemTableType = 7;
inline constexpr std::uint16_t kTransponderTableType = 1;
inline constexpr std::uint16_t kChannelGroupTableType = 4;

// Blocks, bytes 544-32751: 244 blocks of 132 bytes (128 data, 2 link, 2 CRC-16).
inline constexpr std::size_t kBlocksOffset = 544;
inline constexpr std::size_t kBlockSize = 132;
inline constexpr std::size_t kBlockDataSize = 128;
inline constexpr std::size_t kBlockLinkOffset = 128; // within a block
inline constexpr std::size_t kBlockCrcOffset = 130;  // within a block
inline constexpr int kBlockCount = 244;
// A chain walk may read at image offset p only while p <= 32640 (which admits
// blocks 0-243; block 243 starts at 32620).
inline constexpr std::size_t kChainPositionLimit = 32640;
inline constexpr std::uint16_t kEndOfChain = 0xFFFF;

// Version tag, bytes 32752-32767, no terminator.
inline constexpr std::size_t kVersionTagOffset = 32752;
inline constexpr std::string_view kVersionTag = "TRQEdit v. 1.4.0";
static_assert(kVersionTag.size() == 16);

// Where the writer places the tables.
inline constexpr int kBaseChannelBlock = 0; // not a chain, not in the directory
inline constexpr int kSystemTableFirstBlock = 1;
inline constexpr int kSystemTableBlockCount = 5;
inline constexpr std::size_t kSystemTableSize = 640; // chain data bytes
inline constexpr int kTransponderTableFirstBlock = 16;
inline constexpr int kTransponderTableBlockCount = 20;
inline constexpr std::size_t kTransponderTableHeadSize = 19;
inline constexpr int kChannelGroupBlockCount = 8;
inline constexpr int kChannelsPerGroup = 28;
inline constexpr int kMaxChannelGroups = 11;
inline constexpr int kChannelCapacity = 300;
inline constexpr int kTransponderCapacity = 150;
inline constexpr std::size_t kTransponderRecordSize = 17;
inline constexpr std::size_t kChannelRecordSize = 34;

// Directory entries used by the writer: 0 system settings, 1 transponders, 2 + g channel group g.
inline constexpr int kSystemEntryIndex = 0;
inline constexpr int kTransponderEntryIndex = 1;
inline constexpr int kFirstChannelGroupEntryIndex = 2;

constexpr int channelGroupFirstBlock(int group)
{
    return 40 + 16 * group;
}
constexpr std::size_t blockOffset(int block)
{
    return kBlocksOffset + kBlockSize * static_cast<std::size_t>(block);
}
constexpr std::size_t directoryEntryOffset(int entry)
{
    return kDirectoryOffset + kDirectoryEntrySize * static_cast<std::size_t>(entry);
}

// A directory entry as stored. A loader uses only the low bytes: the table
// type from byte 5, the identifier's low byte from byte 1, the block count from
// byte 2 and the first block from byte 7.
struct DirectoryEntry {
    std::uint16_t tableId = 0;    // bytes 0-1
    std::uint8_t blockCount = 0;  // byte 2
    std::uint8_t used = 0;        // byte 3, 0x01 in a used entry
    std::uint16_t tableType = 0;  // bytes 4-5
    std::uint16_t firstBlock = 0; // bytes 6-7
    std::uint16_t crc = 0;        // bytes 8-9

    std::uint8_t tableIdLow() const { return static_cast<std::uint8_t>(tableId & 0xFF); }
    std::uint8_t tableTypeLow() const { return static_cast<std::uint8_t>(tableType & 0xFF); }
    std::uint8_t firstBlockLow() const { return static_cast<std::uint8_t>(firstBlock & 0xFF); }
};

// True when `image` is exactly 32768 bytes with the "4G" signature.
bool hasImageSizeAndSignature(std::span<const std::uint8_t> image);

// The functions below need a span of at least kImageSize bytes and throw
// std::invalid_argument otherwise.

// Reads directory entry `entry` (0-25).
DirectoryEntry readDirectoryEntry(std::span<const std::uint8_t> image, int entry);

// Writes a used entry (byte 3 = 0x01) with its CRC-16.
void writeDirectoryEntry(std::span<std::uint8_t> image, int entry, std::uint16_t tableId,
                         std::uint8_t blockCount, std::uint16_t tableType, std::uint16_t firstBlock);

// Writes FF FF 00 00 FF FF FF FF D3 01.
void writeUnusedDirectoryEntry(std::span<std::uint8_t> image, int entry);

// Writes the fixed 16-byte header at 268-283.
void writeImageHeader(std::span<std::uint8_t> image);

// Writes "TRQEdit v. 1.4.0" at 32752-32767.
void writeVersionTag(std::span<std::uint8_t> image);

// The 132 bytes of block `block` (0-243).
std::span<std::uint8_t, kBlockSize> blockBytes(std::span<std::uint8_t> image, int block);
std::span<const std::uint8_t, kBlockSize> blockBytes(std::span<const std::uint8_t> image, int block);

// Block link (bytes 128-129 of the block).
std::uint16_t blockLink(std::span<const std::uint8_t> image, int block);
void setBlockLink(std::span<std::uint8_t> image, int block, std::uint16_t next);

// Recomputes and stores the block's CRC-16 (bytes 130-131).
void updateBlockCrc(std::span<std::uint8_t> image, int block);

// Fills bytes 0-267 with 0x00 and 268-32767 with 0xFF: the blank image a writer starts from.
void fillBlankImage(std::span<std::uint8_t> image);

} // namespace trq
