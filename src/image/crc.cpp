// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/crc.h"

#include <stdexcept>

namespace trq {

namespace {

// Takes each byte through eight LSB-first steps. For 128, seven shifts bring the set bit down to
// bit 0 and the eighth pushes it out, so the entry is 0xA001.
constexpr std::array<std::uint16_t, 256> makeTable()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t v = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            // The low bit must be read before the shift discards it, since it decides whether the
            // polynomial is applied.
            const bool out = (v & 1U) != 0;
            v = static_cast<std::uint16_t>(v >> 1);
            if (out)
                v ^= 0xA001;
        }
        t[i] = v;
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> kTable = makeTable();

// MSB-first counterpart of makeTable: the byte starts in the top eight bits. For 1, seven shifts
// reach 0x80000000 and the eighth applies the polynomial, giving 0x04C11DB7.
constexpr std::array<std::uint32_t, 256> makeCrc32Table()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t v = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            v = (v & 0x80000000U) ? (v << 1) ^ 0x04C11DB7U : (v << 1);
        t[i] = v;
    }
    return t;
}

constexpr std::array<std::uint32_t, 256> kCrc32Table = makeCrc32Table();

} // namespace

const std::array<std::uint16_t, 256>& imageCrc16Table()
{
    return kTable;
}

std::uint16_t computeImageCrc16(std::span<const std::uint8_t> record)
{
    if (record.size() < 2)
        throw std::invalid_argument("CRC-16 record shorter than its checksum");
    std::uint16_t c = 0xFFFF;
    const std::size_t n = record.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Written as i + 2 >= n to pick the last two positions. Feeding zeros there makes the
        // result independent of the stored checksum, so storing it again changes nothing.
        const std::uint8_t b = i + 2 >= n ? 0 : record[i];
        // The high byte of the register selects the entry; the cast drops the bits that the shift
        // moves above bit 15.
        c = static_cast<std::uint16_t>(kTable[((c >> 8) ^ b) & 0xFFU] ^ (c << 8));
    }
    return c;
}

void storeImageCrc16(std::span<std::uint8_t> record)
{
    // Must stay first: it throws for records under two bytes, before size() - 2 below could wrap
    // around.
    const std::uint16_t c = computeImageCrc16(record);
    record[record.size() - 2] = static_cast<std::uint8_t>(c >> 8);
    record[record.size() - 1] = static_cast<std::uint8_t>(c & 0xFF);
}

std::uint16_t storedImageCrc16(std::span<const std::uint8_t> record)
{
    if (record.size() < 2)
        throw std::invalid_argument("CRC-16 record shorter than its checksum");
    return static_cast<std::uint16_t>(record[record.size() - 2] << 8 | record[record.size() - 1]);
}

bool imageCrc16Ok(std::span<const std::uint8_t> record)
{
    return storedImageCrc16(record) == computeImageCrc16(record);
}

std::uint32_t crc32Mpeg2(std::span<const std::uint8_t> data)
{
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::uint8_t b : data)
        c = (c << 8) ^ kCrc32Table[((c >> 24) ^ b) & 0xFFU];
    return c;
}

void storeCrc32(std::span<std::uint8_t> dataAndCrc)
{
    if (dataAndCrc.size() < 4)
        throw std::invalid_argument("CRC-32 record shorter than its checksum");
    const std::size_t n = dataAndCrc.size() - 4;
    // With exactly four bytes there is no data, and the initial value 0xFFFFFFFF is what gets
    // stored.
    const std::uint32_t c = crc32Mpeg2(dataAndCrc.first(n));
    // The shift runs 24, 16, 8, 0, so the most significant byte comes first, as storedCrc32 reads
    // it back.
    for (int i = 0; i < 4; ++i)
        dataAndCrc[n + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c >> (24 - 8 * i));
}

std::uint32_t storedCrc32(std::span<const std::uint8_t> dataAndCrc)
{
    if (dataAndCrc.size() < 4)
        throw std::invalid_argument("CRC-32 record shorter than its checksum");
    const std::size_t n = dataAndCrc.size() - 4;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | dataAndCrc[n + static_cast<std::size_t>(i)];
    return v;
}

} // namespace trq
