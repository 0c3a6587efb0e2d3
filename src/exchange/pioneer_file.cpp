// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/pioneer_file.h"

#include "image/bcd.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace trq {
namespace {

// Reads a Pioneer channel list into rows for display and turns the ticked rows into channels and
// transponders for the document. listPioneerFile finds the tables by block name and copies their
// records into a PioneerListing, so the file's bytes are not needed afterwards. pioneerTransfer
// later works from that listing, and row i, channel record i and tick i must mean the same entry.
// Both steps resolve a channel's transponder through pioneerTransponderIndex, so the count of rows
// without one agrees with what the transfer does.
constexpr std::array<std::uint16_t, 15> kDefaultSymbolRates = {
    22000, 27195, 27500, 29900, 30000, 28000, 25550, 18056, 20000, 27800, 26000, 22500, 21100, 24500, 19540};

constexpr std::size_t kNameOffset1 = 32;
constexpr std::size_t kNameOffset2 = 48;
constexpr std::size_t kLengthOffset = 64;

// The values index kTableNames and the tables found in the file, so their order must match the
// names below.
enum Table { kChannels, kTransponders, kSymbolRates, kTableCount };
constexpr std::array<const char*, kTableCount> kTableNames = {"TCS", "TPT", "TSR"};

// The table a block carries, when both of its names equal one table name
// with its NUL byte.
std::optional<Table> blockTable(std::span<const std::uint8_t> block)
{
    for (int t = 0; t < kTableCount; ++t) {
        const char* name = kTableNames[static_cast<std::size_t>(t)];
        // Comparing four bytes includes the NUL, so a longer name that merely starts with "TCS"
        // does not match. The block must reach past both names; the caller passes whole blocks.
        if (std::memcmp(&block[kNameOffset1], name, 4) == 0 &&
            std::memcmp(&block[kNameOffset2], name, 4) == 0)
            return static_cast<Table>(t);
    }
    return std::nullopt;
}

ForeignRowKind pioneerRowKind(const PioneerChannelRecord& r)
{
    // Tested before the video PID, since a packet entry may have FFFF there too and would
    // otherwise be listed as radio.
    if (be16(&r[18]) == 0xFFFF && be16(&r[22]) == 0xFFFF)
        return ForeignRowKind::Packet;
    return be16(&r[20]) == 0xFFFF ? ForeignRowKind::Radio : ForeignRowKind::Tv;
}

template <std::size_t N> std::vector<std::array<std::uint8_t, N>> records(std::span<const std::uint8_t> table)
{
    // Only whole records count: a 40-byte table of 12-byte records gives three, and the last 4
    // bytes are dropped.
    std::vector<std::array<std::uint8_t, N>> records(table.size() / N);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(i * N), N, records[i].begin());
    return records;
}

} // namespace

std::span<const std::uint16_t> pioneerDefaultSymbolRates()
{
    return kDefaultSymbolRates;
}

PioneerListing listPioneerFile(std::span<const std::uint8_t> bytes)
{
    PioneerListing listing;
    if (bytes.size() > kForeignFileLimit)
        return listing;

    std::array<std::optional<std::span<const std::uint8_t>>, kTableCount> tables;
    // The division rounds down, so an incomplete block at the end of the file is not looked at.
    for (std::size_t k = 0; k < bytes.size() / kPioneerBlockSize; ++k) {
        const auto block = bytes.subspan(k * kPioneerBlockSize, kPioneerBlockSize);
        const auto table = blockTable(block);
        if (!table)
            continue;
        // The stored length can be as high as 65535, but only 65468 bytes follow the header, so it
        // is capped to stay inside the block.
        const std::size_t length =
            std::min<std::size_t>(le16(&block[kLengthOffset]), kPioneerBlockSize - kPioneerHeaderSize);
        tables[*table] = block.subspan(kPioneerHeaderSize, length);
    }
    if (!tables[kChannels] || !tables[kTransponders]) {
        listing.messages.push_back(fixedMessage(kPioneerTablesMissing, kPioneerErrorCaption));
        return listing;
    }

    listing.transponders = records<kPioneerTransponderSize>(*tables[kTransponders]);
    if (const auto& rates = tables[kSymbolRates]) {
        // A table of three bytes or fewer has no count byte and yields no rates. The built-in
        // rates are not used then, because the table does exist.
        const std::size_t claimed = rates->size() > 3 ? (*rates)[3] : 0;
        // Stops at the claimed count or at the last entry whose two bytes fit. With 14 bytes,
        // entries 0 and 1 fit, while entry 2 would need 16.
        for (std::size_t j = 0; j < claimed && 6 + 4 * j + 2 <= rates->size(); ++j)
            listing.symbolRates.push_back(be16(&(*rates)[6 + 4 * j]));
    } else {
        listing.symbolRates.assign(kDefaultSymbolRates.begin(), kDefaultSymbolRates.end());
    }

    const auto channelTable = *tables[kChannels];
    const std::size_t records = channelTable.size() / kPioneerChannelSize;
    for (std::size_t i = 0; i < records; ++i) {
        PioneerChannelRecord record;
        std::copy_n(channelTable.begin() + static_cast<std::ptrdiff_t>(i * kPioneerChannelSize),
                    kPioneerChannelSize, record.begin());
        // Skipped before either list grows, which keeps rows and channels at equal indexes.
        if (be16(&record[18]) == 0)
            continue;
        ForeignRow row;
        row.kind = pioneerRowKind(record);
        row.caption = nulEndedText(std::span(record).first(16));
        listing.rows.push_back(std::move(row));
        listing.channels.push_back(record);
    }
    listing.channelCount = static_cast<int>(listing.rows.size());
    for (const PioneerChannelRecord& record : listing.channels) {
        // Number 0 means the channel names no transponder, so it is not counted as having lost
        // one. The count has to wait until the transponders and symbol rates are loaded.
        if (record[17] != 0 && pioneerTransponderIndex(listing, record) < 0)
            ++listing.rowsWithoutTransponder;
    }
    return listing;
}

std::string pioneerRowsWithoutTransponderText(int rows)
{
    if (rows <= 0)
        return {};
    return std::to_string(rows) + (rows == 1 ? " channel refers" : " channels refer") +
           " to a transponder or symbol rate missing from the file and will be imported without a "
           "transponder.";
}

int pioneerTransponderIndex(const PioneerListing& listing, const PioneerChannelRecord& channel)
{
    const int number = channel[17];
    if (number == 0 || number > static_cast<int>(listing.transponders.size()))
        return -1;
    const PioneerTransponderRecord& tp = listing.transponders[static_cast<std::size_t>(number - 1)];
    // Rejecting an index beyond the rates here lets pioneerTransfer look up the rate without
    // another check.
    if (tp[9] >= listing.symbolRates.size())
        return -1;
    return number - 1;
}

Channel pioneerChannel(const PioneerChannelRecord& r)
{
    Channel channel;
    if (r[24] != 0xFF) {
        channel.setEcmMode(kEcmManual);
        channel.setEcmField(be16(&r[24]));
    }
    // Bits 3 and 4 give 0 to 3; a byte of 0x10 gives 2.
    channel.setDiseqc((r[16] >> 3) & 0x03);
    channel.setName(nulEndedText(std::span(r).first(16)));
    channel.setRadio(r[20] == 0xFF);
    const std::uint16_t sid = be16(&r[18]);
    channel.setSid(sid == 0xFFFF ? 0 : sid);
    // NID forms the upper half of the key and TID the lower half.
    channel.setKey(static_cast<std::uint32_t>(le16(&r[28])) << 16 | le16(&r[26]));
    return channel;
}

Transponder pioneerTransponder(const PioneerTransponderRecord& r, std::uint16_t symbolRate)
{
    Transponder tp;
    Transponder::Record record = Transponder::defaultRecord();
    const std::uint8_t flags = r[11];
    record[15] = (flags & 0x02) != 0 ? Transponder::kPolH : Transponder::kPolV;
    // Codes 0 to 5 become 0x10 to 0x60; a higher code leaves the default record's value.
    if (r[10] <= 5)
        record[16] = static_cast<std::uint8_t>((r[10] + 1) * 16);
    // Loads the whole default record, so the setters for single fields have to come after it.
    tp.decode(record);
    // Hz divided by 10000 gives units of 10 kHz, to which 9750 MHz is added, or 10600 MHz in the
    // high band. An intermediate frequency of 1966000000 Hz gives 196600, and with the high-band
    // flag 1256600, which is 12566.00 MHz.
    std::uint32_t frequency = be32(&r[0]) / 10000 + 975000;
    if ((flags & 0x01) != 0)
        frequency += 85000;
    tp.setFreq(decimalToBcd(frequency));
    tp.setSr(symbolRateFieldFromKsps(symbolRate));
    const std::uint16_t nid = be16(&r[6]);
    tp.setNid(nid);
    tp.setTid(be16(&r[4]));
    // Only the low byte is compared, so an NID of 0x013E matches.
    if ((nid & 0xFF) == 0x3E)
        tp.setSat(kSatHotBird);
    return tp;
}

ForeignTransfer pioneerTransfer(const PioneerListing& listing, const std::vector<bool>& ticked)
{
    ForeignTransfer transfer;
    std::vector<bool> used(listing.transponders.size(), false);
    // Ticks beyond the channels are ignored, and channels beyond the ticks count as not ticked.
    const std::size_t rows = std::min(ticked.size(), listing.channels.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (!ticked[i])
            continue;
        PioneerChannelRecord record = listing.channels[i];
        const int tp = pioneerTransponderIndex(listing, record);
        // Clears the key bytes in the copy, so a channel without a transponder gets key 0 whatever
        // the file held there.
        std::fill(record.begin() + 26, record.end(), std::uint8_t{0});
        if (tp >= 0) {
            // The table's TID and NID, each turned little-endian, and the flags.
            const PioneerTransponderRecord& t = listing.transponders[static_cast<std::size_t>(tp)];
            record[26] = t[5];
            record[27] = t[4];
            record[28] = t[7];
            record[29] = t[6];
            // Replaces the channel's own byte 16, so its DiSEqC value comes from the transponder's
            // flags. Without a transponder the channel's byte stays in effect.
            record[16] = t[11];
            used[static_cast<std::size_t>(tp)] = true;
        }
        transfer.channels.push_back(pioneerChannel(record));
    }
    // Going through the marks adds a transponder once even when several ticked channels share it.
    for (std::size_t t = 0; t < used.size(); ++t) {
        if (used[t]) {
            const PioneerTransponderRecord& r = listing.transponders[t];
            transfer.transponders.push_back(pioneerTransponder(r, listing.symbolRates[r[9]]));
        }
    }
    return transfer;
}

} // namespace trq
