// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Generators of small DVB settings files and Pioneer PATCH files, built field
// by field from the layouts the importers read. Used by the tests and by the
// generator of the fuzz seeds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trq::test {

// Builds byte images of the two foreign formats from small recipe structs whose defaults describe
// an ordinary entry, so a test sets just the fields it cares about. A DVB file is a plain run of
// 64-byte entries. A PATCH file is put together in two steps: a table is built from its recipes,
// then patchBlock wraps it in a 64 KB block under a name. Fields are big-endian, except the
// block's length, which is little-endian. The put helpers overwrite bytes in place, so the buffer
// must already have its full size.
inline void putBe16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

inline void putBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    putBe16(b, at, static_cast<std::uint16_t>(v >> 16));
    putBe16(b, at + 2, static_cast<std::uint16_t>(v));
}

// ---- DVB settings file ----------------------------------------------------------

struct DvbRecipe {
    std::string name;
    std::uint16_t sid = 100;
    // Byte 8 is the high byte of this value: 11000 is 0x2AF8 and gives 0x2A. A value below 256
    // would leave byte 8 at 0 as well and so look like a packet entry.
    std::uint16_t mhz = 11000; // 0: a packet entry (byte 8 is 0)
    std::uint16_t ksps = 27500;
    std::uint8_t fec = 4;
    std::uint8_t pol = 0; // 0 H, 1 V
    std::uint8_t type = 1;
    std::uint16_t tid = 1;
    std::uint16_t nid = 1;
};

// A packet is a heading row without a service. Clearing mhz is what makes byte 8 zero; the symbol
// rate, FEC, TID and NID keep their defaults.
inline DvbRecipe dvbPacket(const std::string& name)
{
    DvbRecipe s;
    s.name = name;
    s.mhz = 0;
    s.sid = 0;
    s.type = 0;
    return s;
}

inline DvbRecipe dvbTv(const std::string& name, std::uint16_t tid = 1, std::uint16_t mhz = 11000)
{
    DvbRecipe s;
    s.name = name;
    s.tid = tid;
    s.mhz = mhz;
    return s;
}

inline std::vector<std::uint8_t> dvbBytes(const std::vector<DvbRecipe>& entries)
{
    // Starts from zeros, so a short name is padded with NULs up to its 24 bytes.
    std::vector<std::uint8_t> b(entries.size() * 64, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const DvbRecipe& s = entries[i];
        const std::size_t at = i * 64;
        // Bytes the importer does not read carry noise, so a misplaced read shows.
        for (const std::size_t unused : {0u, 1u, 2u, 3u, 6u, 7u, 15u, 20u, 26u, 28u, 29u, 56u, 61u})
            b[at + unused] = 0xA5;
        putBe16(b, at + 4, s.sid);
        putBe16(b, at + 8, s.mhz);
        putBe16(b, at + 10, s.ksps);
        b[at + 12] = s.fec;
        b[at + 14] = s.pol;
        b[at + 27] = s.type;
        putBe16(b, at + 30, s.tid);
        // Longer names are cut at 24 bytes. A name that fills the field has no NUL after it and is
        // followed directly by the noise in byte 56, so a reader that runs past the field is
        // noticed.
        for (std::size_t c = 0; c < s.name.size() && c < 24; ++c)
            b[at + 32 + c] = static_cast<std::uint8_t>(s.name[c]);
        putBe16(b, at + 62, s.nid);
    }
    return b;
}

// ---- Pioneer PATCH file ------------------------------------------------------------

struct PatchChannelRecipe {
    std::string name;
    std::uint8_t tp = 1; // 1-based transponder number, 0 none
    std::uint16_t sid = 100;
    // Two bits wide, so 0 to 3. A larger value would spill into the bits above when it is shifted
    // into place.
    std::uint8_t diseqc = 0; // bits 3-4 of byte 16
    std::uint16_t video = 0x0100;
    std::uint16_t audio = 0x0101;
    std::uint16_t ecm = 0xFFFF;
};

// A packet row has no transponder and no SID or audio, with 0xFFFF standing for none. The video
// value stays at its default, so it does not tell a packet from a channel.
inline PatchChannelRecipe patchPacket(const std::string& name)
{
    PatchChannelRecipe s;
    s.name = name;
    s.tp = 0;
    s.sid = 0xFFFF;
    s.audio = 0xFFFF;
    return s;
}

struct PatchTpRecipe {
    // Stored as 32 bits in hertz, so 1'200'000'000 is 1200 MHz.
    std::uint32_t ifHz = 1'200'000'000;
    std::uint16_t tid = 1;
    std::uint16_t nid = 1;
    std::uint8_t srIndex = 2;
    std::uint8_t fec = 2;
    std::uint8_t flags = 0;
};

// One 64 KB block carrying a table under `name`.
inline std::vector<std::uint8_t> patchBlock(const std::string& name, const std::vector<std::uint8_t>& table,
                                            std::optional<std::uint16_t> length = std::nullopt)
{
    // The block has its full 65536 bytes however short the table is; what follows the table is
    // zero.
    std::vector<std::uint8_t> b(65536, 0);
    for (std::size_t c = 0; c < name.size() && c < 4; ++c) {
        b[32 + c] = static_cast<std::uint8_t>(name[c]);
        b[48 + c] = static_cast<std::uint8_t>(name[c]);
    }
    // Passing a length makes the block claim a size other than the table's, for testing how a
    // reader copes. The field has 16 bits, low byte first: 300 is stored as 0x2C, 0x01.
    const std::uint16_t len = length.value_or(static_cast<std::uint16_t>(table.size()));
    b[64] = static_cast<std::uint8_t>(len);
    b[65] = static_cast<std::uint8_t>(len >> 8);
    // The table starts at byte 68, leaving room for 65468 bytes, or 2182 channels of 30 bytes.
    // Anything beyond is cut off so the block keeps its size.
    for (std::size_t i = 0; i < table.size() && 68 + i < b.size(); ++i)
        b[68 + i] = table[i];
    return b;
}

inline std::vector<std::uint8_t> patchChannelTable(const std::vector<PatchChannelRecipe>& channels)
{
    std::vector<std::uint8_t> t(channels.size() * 30, 0);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const PatchChannelRecipe& s = channels[i];
        const std::size_t at = i * 30;
        for (std::size_t c = 0; c < s.name.size() && c < 16; ++c)
            t[at + c] = static_cast<std::uint8_t>(s.name[c]);
        // Shifting by 3 puts the value in bits 3 and 4: 2 becomes 0x10.
        t[at + 16] = static_cast<std::uint8_t>(s.diseqc << 3);
        t[at + 17] = s.tp;
        putBe16(t, at + 18, s.sid);
        putBe16(t, at + 20, s.video);
        putBe16(t, at + 22, s.audio);
        putBe16(t, at + 24, s.ecm);
        putBe32(t, at + 26, 0xDEADBEEF); // not used by the importer
    }
    return t;
}

inline std::vector<std::uint8_t> patchTransponderTable(const std::vector<PatchTpRecipe>& tps)
{
    std::vector<std::uint8_t> t(tps.size() * 12, 0);
    for (std::size_t i = 0; i < tps.size(); ++i) {
        const PatchTpRecipe& s = tps[i];
        const std::size_t at = i * 12;
        putBe32(t, at, s.ifHz);
        putBe16(t, at + 4, s.tid);
        putBe16(t, at + 6, s.nid);
        t[at + 8] = 0x77; // not read from the file
        t[at + 9] = s.srIndex;
        t[at + 10] = s.fec;
        t[at + 11] = s.flags;
    }
    return t;
}

// A 6-byte head followed by 4 bytes per rate, with the rate in the first two: rate 0 is at byte 6,
// rate 1 at byte 10. The count in byte 3 is a single byte, so at most 255 rates can be stated.
inline std::vector<std::uint8_t> patchRateTable(const std::vector<std::uint16_t>& rates)
{
    std::vector<std::uint8_t> t(6 + rates.size() * 4, 0);
    t[3] = static_cast<std::uint8_t>(rates.size());
    for (std::size_t j = 0; j < rates.size(); ++j)
        putBe16(t, 6 + 4 * j, rates[j]);
    return t;
}

// A PATCH file: channel block, transponder block and, when given, a
// symbol-rate block.
inline std::vector<std::uint8_t>
patchBytes(const std::vector<PatchChannelRecipe>& channels, const std::vector<PatchTpRecipe>& tps,
           const std::optional<std::vector<std::uint16_t>>& rates = std::nullopt)
{
    // Blocks are joined without gaps, so each starts at a multiple of 65536: TCS at 0, TPT at
    // 65536, TSR at 131072.
    std::vector<std::uint8_t> b = patchBlock("TCS", patchChannelTable(channels));
    const std::vector<std::uint8_t> tpt = patchBlock("TPT", patchTransponderTable(tps));
    b.insert(b.end(), tpt.begin(), tpt.end());
    // An empty list of rates still adds a block, with a count of 0; only nullopt leaves the block
    // out.
    if (rates) {
        const std::vector<std::uint8_t> tsr = patchBlock("TSR", patchRateTable(*rates));
        b.insert(b.end(), tsr.begin(), tsr.end());
    }
    return b;
}

} // namespace trq::test
