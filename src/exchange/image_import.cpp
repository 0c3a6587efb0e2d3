// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/image_import.h"

#include "image/chain.h"
#include "image/layout.h"

#include <exception>

namespace trq {
namespace {

constexpr const char* kWrongLengthCaption = "TRQEdit";
constexpr std::uint8_t kFirstChannelGroupId = 4;
constexpr std::uint8_t kLastChannelGroupId = 15;

// Appends to `out` record by record, so whatever was decoded before a stop or an exception stays
// there. The loop bound leaves out a partial record at the end of the chain and guarantees that
// the fixed-size view fits.
void readTransponders(std::span<const std::uint8_t> data, std::vector<Transponder>& out)
{
    for (std::size_t i = kTransponderTableHeadSize; i + kTransponderRecordSize <= data.size();
         i += kTransponderRecordSize) {
        Transponder transponder;
        if (!transponder.decode(data.subspan(i).first<kTransponderRecordSize>()))
            break;
        out.push_back(std::move(transponder));
    }
}

// Same walk as for the transponders, but a channel table has no head, so the first record is at
// offset 0. A record that decode rejects ends this table only; later groups are still read.
void readChannels(std::span<const std::uint8_t> data, std::vector<Channel>& out)
{
    for (std::size_t i = 0; i + kChannelRecordSize <= data.size(); i += kChannelRecordSize) {
        Channel channel;
        if (!channel.decode(data.subspan(i).first<kChannelRecordSize>()))
            break;
        out.push_back(std::move(channel));
    }
}

} // namespace

ImageImportResult readImageTables(std::span<const std::uint8_t> image, const config::MessageTable& messages)
{
    ImageImportResult result;
    // The size is checked first, as the signature and directory reads below work at fixed places
    // in the image. Each of the two failures has its own message and returns empty lists.
    if (image.size() != kImageSize) {
        result.messages.push_back(tableMessage(messages, config::kMsgWrongFile, kWrongLengthCaption));
        return result;
    }
    if (!hasImageSizeAndSignature(image)) {
        result.messages.push_back(fixedMessage(kImportWrongFile));
        return result;
    }
    // Channel groups are appended to one common list in directory order, not in order of their
    // identifiers: group 7 listed before group 4 has its channels first.
    for (int entry = 0; entry < kDirectoryEntryCount; ++entry) {
        const std::uint8_t id = readDirectoryEntry(image, entry).tableIdLow();
        const bool transponders = id == kTransponderTableId;
        const bool channels = id >= kFirstChannelGroupId && id <= kLastChannelGroupId;
        if (!transponders && !channels)
            continue;
        // A broken chain drops its table without a message, unlike a decoding exception, which is
        // reported below.
        const auto data = readEntryChain(image, entry);
        if (!data)
            continue;
        // A table that cannot be decoded keeps what was read before it, and
        // the walk goes on with the next entry.
        try {
            if (transponders)
                readTransponders(*data, result.lists.transponders);
            else
                readChannels(*data, result.lists.channels);
        } catch (const std::exception&) {
            // Each failing table adds its own message, so two corrupted channel groups report the
            // same text twice.
            result.messages.push_back(
                fixedMessage(transponders ? kImportTpCorrupted : kImportChannelsCorrupted));
        }
    }
    return result;
}

} // namespace trq
