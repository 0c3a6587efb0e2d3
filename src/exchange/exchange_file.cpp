// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/exchange_file.h"

#include <algorithm>
#include <string>

namespace trq {
namespace {

// Writes and reads the exchange file: a letter, two 16-bit counts, then the channel records and
// the transponder records. The writer emits one layout; the reader picks the record sizes by the
// letter and sends old records through oldChannel and oldTransponder, which rearrange their
// fields, while current ones go straight to the decoders. This helper and putBe16 handle the
// big-endian numbers; it checks no bounds, so callers must have made sure that both bytes are
// there.
std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]);
}

void putBe16(std::vector<std::uint8_t>& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// A channel of the older layout: key, SID, number, type and name on the
// record defaults.
Channel oldChannel(std::span<const std::uint8_t> r)
{
    Channel channel;
    channel.setKey(static_cast<std::uint32_t>(be16(r, 0)) << 16 | be16(r, 2));
    channel.setSid(be16(r, 4));
    channel.setNumber(be16(r, 6));
    channel.setRadio(r[9] != 2);
    std::string name;
    // The name has at most 11 bytes, 12 to 22, and needs no NUL when it fills them all.
    for (std::size_t i = 12; i < kOldChannelRecordSize && r[i] != 0; ++i)
        name.push_back(static_cast<char>(r[i]));
    channel.setName(name);
    return channel;
}

// A transponder of the older layout: NID, TID, frequency, symbol rate,
// polarisation and FEC index on the record defaults.
Transponder oldTransponder(std::span<const std::uint8_t> r)
{
    // Starting from the defaults gives a defined value to the bytes that the older layout has no
    // field for.
    Transponder::Record record = Transponder::defaultRecord();
    std::copy_n(r.begin() + 5, 4, record.begin() + 1);  // frequency field
    std::copy_n(r.begin() + 10, 3, record.begin() + 6); // symbol-rate field
    std::copy_n(r.begin() + 1, 2, record.begin() + 11); // NID
    std::copy_n(r.begin() + 3, 2, record.begin() + 13); // TID
    record[15] = r[13] == Transponder::kPolH ? Transponder::kPolH : Transponder::kPolV;
    // The index moves into the high four bits: 3 becomes 0x30. The cast drops what does not fit,
    // so 17 gives 0x10 just as 1 does.
    record[16] = static_cast<std::uint8_t>(r[14] * 16);
    Transponder transponder;
    transponder.decode(record);
    return transponder;
}

} // namespace

std::vector<std::uint8_t> buildExchangeFile(std::span<Channel* const> channels,
                                            std::span<const Transponder* const> transponders)
{
    // Capped so that the counts in the header agree with the records written; putBe16 would keep
    // just the low 16 bits of a larger number.
    const std::size_t c = std::min<std::size_t>(channels.size(), 0xFFFF);
    const std::size_t t = std::min<std::size_t>(transponders.size(), 0xFFFF);
    std::vector<std::uint8_t> out;
    out.reserve(kExchangeHeaderSize + c * kChannelRecordSize + t * kTransponderRecordSize);
    out.push_back(kExchangeLetter);
    putBe16(out, c);
    putBe16(out, t);
    for (std::size_t i = 0; i < c; ++i) {
        const auto& record = channels[i]->savePosition(1, static_cast<std::uint16_t>(i));
        out.insert(out.end(), record.begin(), record.end());
    }
    for (std::size_t i = 0; i < t; ++i) {
        const auto& record = transponders[i]->getRecord();
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

ExchangeReadResult readExchangeFile(std::span<const std::uint8_t> bytes)
{
    ExchangeReadResult result;
    if (bytes.size() < kExchangeHeaderSize || (bytes[0] != kExchangeLetter && bytes[0] != kOldExchangeLetter))
        return result;
    const bool old = bytes[0] == kOldExchangeLetter;
    const std::size_t channelSize = old ? kOldChannelRecordSize : kChannelRecordSize;
    const std::size_t transponderSize = old ? kOldTransponderRecordSize : kTransponderRecordSize;
    const std::size_t c = be16(bytes, 1);
    const std::size_t t = be16(bytes, 3);
    const std::span<const std::uint8_t> body = bytes.subspan(kExchangeHeaderSize);

    // Only whole records that are present are read: a count never makes the
    // reader invent records or look past the end.
    const std::size_t channelsPresent = std::min(c, body.size() / channelSize);
    // The transponders start where the header's count puts them, not after the channels found.
    // With 2 channels and 1 transponder counted and a 'P' body of 75 bytes, 75 / 34 gives both
    // channels, 7 bytes are left, 7 / 17 gives no transponder, and the status is Truncated.
    const std::size_t channelBytes = c * channelSize;
    // The size test guards the subtraction, which would wrap round to a huge unsigned number when
    // the channels are cut short.
    const std::size_t transpondersPresent =
        body.size() > channelBytes ? std::min(t, (body.size() - channelBytes) / transponderSize) : 0;
    // Bytes beyond the counted records are ignored and still give Read.
    result.status = channelsPresent == c && transpondersPresent == t ? ExchangeReadStatus::Read
                                                                     : ExchangeReadStatus::Truncated;

    result.lists.channels.reserve(channelsPresent);
    for (std::size_t i = 0; i < channelsPresent; ++i) {
        const auto record = body.subspan(i * channelSize, channelSize);
        if (old) {
            result.lists.channels.push_back(oldChannel(record));
        } else {
            Channel channel;
            channel.decode(record.first<kChannelRecordSize>()); // an invalid record keeps the defaults
            result.lists.channels.push_back(std::move(channel));
        }
    }
    result.lists.transponders.reserve(transpondersPresent);
    for (std::size_t i = 0; i < transpondersPresent; ++i) {
        const auto record = body.subspan(channelBytes + i * transponderSize, transponderSize);
        if (old) {
            result.lists.transponders.push_back(oldTransponder(record));
        } else {
            Transponder transponder;
            transponder.decode(record.first<kTransponderRecordSize>());
            result.lists.transponders.push_back(std::move(transponder));
        }
    }
    return result;
}

} // namespace trq
