// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_loader.h"

#include "document/safe_file.h"
#include "image/chain.h"
#include "image/layout.h"

#include <memory>
#include <system_error>

namespace trq {
namespace {

// Caption of the box that refuses a file of the wrong length.
constexpr const char* kWrongLengthCaption = "TRQEdit";

// Number of bytes of block 0 handed to the base channel load: the base
// channel record and its copy.
constexpr std::size_t kBaseChannelLoadSize = 50;

} // namespace

// Steps through the data in whole records, so a shorter remainder at the end is not read. Only
// slots that were empty are counted: records numbered 5, 5 and 7 in an empty document return 2.
// Slots filled before a fault stay filled.
int decodeChannelGroup(Document& doc, std::span<const std::uint8_t> data, bool& fault)
{
    fault = false;
    int added = 0;
    for (std::size_t i = 0; i + kChannelRecordSize <= data.size(); i += kChannelRecordSize) {
        auto channel = std::make_unique<Channel>();
        if (!channel->decode(data.subspan(i).first<kChannelRecordSize>()))
            break; // the group ends at its first invalid record
        const int number = channel->number();
        // A number above the range skips just this record, while 0, which would give index -1,
        // ends the group.
        if (number > kSlotCount)
            continue;
        if (number == 0) {
            fault = true;
            break;
        }
        const int index = number - 1;
        // This has to be asked before replaceChannel, after which the slot is no longer empty.
        if (!doc.slotHasChannel(index))
            ++added;
        doc.replaceChannel(index, std::move(channel)); // a later record wins
    }
    return added;
}

void decodeTransponderTable(Document& doc, std::span<const std::uint8_t> data)
{
    for (std::size_t i = kTransponderTableHeadSize; i + kTransponderRecordSize <= data.size();
         i += kTransponderRecordSize) {
        auto tp = std::make_unique<Transponder>();
        if (!tp->decode(data.subspan(i).first<kTransponderRecordSize>()))
            break;
        // The key is read first because the move below leaves tp null.
        const std::uint32_t key = tp->key();
        doc.appendTransponder(std::move(tp));
        const int row = doc.transponderCount() - 1;
        // The new row is already in the list at this point, so its own index is passed along with
        // the key.
        doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(key, row));
    }
}

LoadResult loadSettingsImage(Document& doc, std::span<const std::uint8_t> image, const std::string& path,
                             const config::MessageTable& messages)
{
    LoadResult result;
    // Both checks come before the first change to the document, which is why a refused image
    // leaves it as it was. The fixed offsets used further down also rely on the full length.
    if (image.size() != kImageSize) {
        result.status = LoadStatus::WrongFile;
        result.messages.push_back(tableMessage(messages, config::kMsgWrongFile, kWrongLengthCaption));
        return result;
    }
    if (!hasImageSizeAndSignature(image)) {
        result.status = LoadStatus::WrongSignature;
        result.messages.push_back(tableMessage(messages, config::kMsgWrongFile));
        return result;
    }

    Document::UpdateScope update(doc);
    doc.setFileName(path);
    doc.clearLists();

    // Directory order matters: if two channel groups hold the same number, the group of the later
    // entry wins.
    for (int entry = 0; entry < kDirectoryEntryCount; ++entry) {
        const DirectoryEntry dir = readDirectoryEntry(image, entry);
        const std::uint8_t type = dir.tableTypeLow();
        const bool channels = type == kChannelGroupTableType;
        const bool transponders = type == kTransponderTableType && dir.tableIdLow() == kTransponderTableId;
        const bool settings = type == kSystemTableType;
        if (!channels && !transponders && !settings)
            continue;
        const auto data = readEntryChain(image, entry);
        if (!data)
            continue; // a chain that leaves the block area: the table is left out
        if (channels) {
            bool fault = false;
            // A fault ends only this group. The loop goes on with the next entry, and the load
            // still counts as successful.
            decodeChannelGroup(doc, *data, fault);
            if (fault)
                result.messages.push_back(fixedMessage(kChannelReadError));
        } else if (transponders) {
            decodeTransponderTable(doc, *data);
        } else {
            decodeSystemSettings(doc.settings(), *data);
        }
    }

    // This part is read straight from its block, not through a directory entry, and is applied
    // after any settings table decoded above.
    loadBaseChannel(doc.settings(), image.subspan(blockOffset(kBaseChannelBlock), kBaseChannelLoadSize));
    doc.notifySettingsChanged();
    // Clearing comes last, so that changes made while loading do not leave the document marked as
    // modified.
    doc.clearModified();
    result.status = LoadStatus::Loaded;
    return result;
}

LoadResult loadSettingsImageFile(Document& doc, const std::filesystem::path& path,
                                 const config::MessageTable& messages)
{
    std::vector<std::uint8_t> bytes;
    try {
        // The one extra byte exposes files that are too long: they yield 32769 bytes and fail the
        // length check, whereas a read cut at 32768 would let them pass.
        bytes = readFilePrefix(path, kImageSize + 1);
    } catch (const std::system_error&) {
        // A file that cannot be read gets the same status and message as one of the wrong length,
        // and the document is not touched.
        LoadResult result;
        result.status = LoadStatus::WrongFile;
        result.messages.push_back(tableMessage(messages, config::kMsgWrongFile, kWrongLengthCaption));
        return result;
    }
    return loadSettingsImage(doc, bytes, path.string(), messages);
}

} // namespace trq
