// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/dvb_file.h"

#include "image/bcd.h"

#include <algorithm>
#include <set>

namespace trq {
namespace {

// Reads receiver settings files of 64-byte entries and turns the ticked ones into channels and
// transponders. listDvbFile copies the entries and gives each a row for display; dvbTransfer then
// takes the ticks by row index, builds a channel from each ticked entry and reduces its
// transponder bytes to a group, so that a transponder shared by several channels is made once. An
// entry whose byte 8 is zero is a packet: it yields a channel but no transponder.
ForeignRowKind dvbRowKind(const DvbEntry& e)
{
    if (e[8] == 0)
        return ForeignRowKind::Packet;
    return e[27] == 1 ? ForeignRowKind::Tv : ForeignRowKind::Radio;
}

std::uint8_t dvbFecCode(std::uint8_t fec)
{
    switch (fec) {
    case 1:
        return 0x60;
    case 2:
        return 0x10;
    case 3:
        return 0x20;
    case 4:
        return 0x30;
    case 6:
        return 0x40;
    case 7:
        return 0x50;
    default:
        return Transponder::defaultRecord()[16];
    }
}

} // namespace

DvbListing listDvbFile(std::span<const std::uint8_t> bytes)
{
    DvbListing listing;
    if (bytes.size() > kForeignFileLimit)
        return listing;
    listing.channelCount = static_cast<int>(bytes.size() / kDvbEntrySize);
    // Rounds up only when the tail reaches into the name field: 96 bytes give 127 / 64 = 1 row and
    // 97 bytes give 128 / 64 = 2, while channelCount is 1 for both.
    const std::size_t rows = (bytes.size() + kDvbEntrySize - 1 - kDvbNameOffset) / kDvbEntrySize;
    listing.entries.reserve(rows);
    listing.rows.reserve(rows);
    for (std::size_t offset = 0; offset + kDvbNameOffset < bytes.size(); offset += kDvbEntrySize) {
        DvbEntry entry{};
        const std::size_t n = std::min(kDvbEntrySize, bytes.size() - offset);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), n, entry.begin());
        ForeignRow row;
        row.kind = dvbRowKind(entry);
        row.caption = nulEndedText(std::span(entry).subspan(kDvbNameOffset, kDvbNameSize));
        listing.entries.push_back(entry);
        listing.rows.push_back(std::move(row));
    }
    return listing;
}

Channel dvbChannel(const DvbEntry& e)
{
    Channel channel;
    channel.setName(nulEndedText(std::span(e).subspan(kDvbNameOffset, 9)));
    channel.setRadio(e[27] == 2);
    channel.setSid(be16(&e[4]));
    channel.setKey(makeNidTidKey(be16(&e[62]), be16(&e[30])));
    return channel;
}

DvbTransponderBytes dvbTransponderBytesOf(const DvbEntry& e)
{
    return {e[8], e[9], e[10], e[11], e[12], e[13], e[14], e[30], e[31], e[62], e[63]};
}

Transponder dvbTransponder(const DvbTransponderBytes& b)
{
    Transponder tp;
    Transponder::Record record = Transponder::defaultRecord();
    record[15] = static_cast<std::uint8_t>(b[6] | 0x08);
    record[16] = dvbFecCode(b[4]);
    // Decoding comes first because it takes in the whole record; the setters after it then
    // overwrite the default frequency, symbol rate, TID and NID.
    tp.decode(record);
    tp.setFreq(frequencyFieldFromMHz(be16(&b[0])));
    tp.setSr(symbolRateFieldFromKsps(be16(&b[2])));
    tp.setTid(be16(&b[7]));
    tp.setNid(be16(&b[9]));
    if (b[10] == 0x3E)
        tp.setSat(kSatHotBird);
    return tp;
}

ForeignTransfer dvbTransfer(const DvbListing& listing, const std::vector<bool>& ticked)
{
    ForeignTransfer transfer;
    std::vector<DvbTransponderBytes> groups;
    std::set<DvbTransponderBytes> seen;
    const std::size_t rows = std::min(ticked.size(), listing.entries.size());
    // Walks backwards, which puts the groups in last-to-first order; the channels are turned round
    // afterwards and the groups are not. Ticked entries with the transponders A, B, A, C give the
    // groups C, A, B.
    for (std::size_t i = rows; i-- > 0;) {
        if (!ticked[i])
            continue;
        const DvbEntry& entry = listing.entries[i];
        transfer.channels.push_back(dvbChannel(entry));
        if (entry[8] == 0)
            continue;
        const DvbTransponderBytes group = dvbTransponderBytesOf(entry);
        if (seen.insert(group).second)
            groups.push_back(group);
    }
    std::reverse(transfer.channels.begin(), transfer.channels.end());
    transfer.transponders.reserve(groups.size());
    for (const DvbTransponderBytes& group : groups)
        transfer.transponders.push_back(dvbTransponder(group));
    return transfer;
}

} // namespace trq
