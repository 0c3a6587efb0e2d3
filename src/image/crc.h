// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace trq {

// The image CRC-16 protects the header, each directory entry and each block.
// It uses the byte table of the reflected CRC-16 (polynomial 0x8005, table
// built LSB first with 0xA001) but updates the register MSB first, starts at
// 0xFFFF and feeds the two checksum bytes themselves (as zeros) through the
// update. The result is stored big-endian in the record's last two bytes.

// The 256-entry table: T[1] = 0xC0C1, T[2] = 0xC181, T[128] = 0xA001.
const std::array<std::uint16_t, 256>& imageCrc16Table();

// CRC-16 of a record of N >= 2 bytes whose last two bytes hold the checksum;
// those two bytes are treated as zero whatever they contain.
std::uint16_t computeImageCrc16(std::span<const std::uint8_t> record);

// Computes the CRC-16 of the record and stores it in its last two bytes.
void storeImageCrc16(std::span<std::uint8_t> record);

// The checksum stored in the record's last two bytes (big-endian).
std::uint16_t storedImageCrc16(std::span<const std::uint8_t> record);

// True when the stored checksum equals the computed one.
bool imageCrc16Ok(std::span<const std::uint8_t> record);

// CRC-32/MPEG-2: polynomial 0x04C11DB7, initial 0xFFFFFFFF, MSB first, no
// reflection, no final XOR (check value of "123456789" is 0x0376E6E7).
std::uint32_t crc32Mpeg2(std::span<const std::uint8_t> data);

// For a record of N data bytes followed by 4 checksum bytes (span of N + 4):
// stores the CRC-32 of the data bytes big-endian in the last 4 bytes.
void storeCrc32(std::span<std::uint8_t> dataAndCrc);

// The CRC-32 stored in the last 4 bytes of a data-plus-checksum span.
std::uint32_t storedCrc32(std::span<const std::uint8_t> dataAndCrc);

} // namespace trq
