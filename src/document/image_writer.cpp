// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_writer.h"

#include "document/safe_file.h"
#include "image/chain.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace trq {
namespace {

// Transponder table head: bytes 1-2 the year (4 bits + 8 bits), 3 the month,
// 4 the day, bytes 8, 10, 12, 14 the fixed values 1-4, byte 18 the number of
// records that follow.
constexpr std::size_t kHeadYearHigh = 1;
constexpr std::size_t kHeadYearLow = 2;
constexpr std::size_t kHeadMonth = 3;
constexpr std::size_t kHeadDay = 4;
// The count has a single byte, so the writer masks it to 8 bits; the 150 records a table can hold
// fit.
constexpr std::size_t kHeadCount = 18;

// The transponder chain is 20 blocks: 19 + 149 x 17 = 2552 of its 2560 bytes.
// A 150th record does not fit whole, so a full table gets a 21st block (block
// 36, otherwise unused); every record then lies inside the chain, carries its
// block checksum and loads back.
int transponderChainBlocks(std::size_t records)
{
    // Rounds up to whole blocks of 128 data bytes: 149 records give 2552 bytes and 20 blocks, 150
    // give 2569 bytes and 21.
    const std::size_t bytes = kTransponderTableHeadSize + records * kTransponderRecordSize;
    const std::size_t blocks = (bytes + kBlockDataSize - 1) / kBlockDataSize;
    // A short table still takes the full 20 blocks, so the result only differs from the usual size
    // for a full table.
    return std::max(kTransponderTableBlockCount, static_cast<int>(blocks));
}

// Both counts come from buildSettingsImage. A zero writes no entry for that kind of table, which
// leaves its place marked unused.
void writeDirectory(std::span<std::uint8_t> image, int transponderBlocks, int groups)
{
    writeImageHeader(image);
    // Every entry is marked unused first and the ones in use are then written over it. In the
    // other order this loop would wipe them.
    for (int e = 0; e < kDirectoryEntryCount; ++e)
        writeUnusedDirectoryEntry(image, e);
    writeDirectoryEntry(image, kSystemEntryIndex, kSystemTableId, kSystemTableBlockCount, kSystemTableType,
                        kSystemTableFirstBlock);
    if (transponderBlocks > 0)
        writeDirectoryEntry(image, kTransponderEntryIndex, kTransponderTableId,
                            static_cast<std::uint8_t>(transponderBlocks), kTransponderTableType,
                            kTransponderTableFirstBlock);
    // The first block comes from the same function that writeChannelGroups uses to place the data,
    // so entry and data always point to the same chain.
    for (int g = 0; g < groups; ++g)
        writeDirectoryEntry(image, kFirstChannelGroupEntryIndex + g,
                            static_cast<std::uint16_t>(kChannelGroupTableIdBase + g), kChannelGroupBlockCount,
                            kChannelGroupTableType, static_cast<std::uint16_t>(channelGroupFirstBlock(g)));
}

// `blocks` must be the number given to the directory entry, and `records` must not exceed what
// those blocks hold.
void writeTransponderTable(const Document& doc, std::span<std::uint8_t> image, std::size_t records,
                           int blocks, const ImageDate& date)
{
    ChainWriter chain(image, kTransponderTableFirstBlock, blocks);
    // Clears the whole chain first, so that the bytes after the last record are zero and not the
    // blank pattern.
    chain.fill(0, chain.capacity(), 0x00);
    std::array<std::uint8_t, kTransponderTableHeadSize> head{};
    // The year is split over 12 bits: 2024 is 0x7E8, so this byte gets 0x07 and the next one 0xE8.
    head[kHeadYearHigh] = static_cast<std::uint8_t>((date.year >> 8) & 0x0F);
    head[kHeadYearLow] = static_cast<std::uint8_t>(date.year & 0xFF);
    head[kHeadMonth] = static_cast<std::uint8_t>(date.month);
    head[kHeadDay] = static_cast<std::uint8_t>(date.day);
    head[8] = 1;
    head[10] = 2;
    head[12] = 3;
    head[14] = 4;
    head[kHeadCount] = static_cast<std::uint8_t>(records & 0xFF);
    chain.write(0, head);
    // Records follow the 19-byte head without gaps: record 2 starts at 19 + 2 x 17 = 53.
    for (std::size_t i = 0; i < records; ++i)
        chain.write(kTransponderTableHeadSize + i * kTransponderRecordSize,
                    doc.transponderAt(static_cast<int>(i)).getRecord());
    chain.finish();
}

// Channel packer: the first `count` channels in slot order, 28 per group,
// each group closed with zero records and zero fill.
void writeChannelGroups(Document& doc, std::span<std::uint8_t> image, int count, int groups)
{
    int written = 0;
    // All groups are cleared before any record is written. The loop below opens a new writer for
    // each channel, so clearing there would erase the group's earlier records.
    for (int g = 0; g < groups; ++g) {
        ChainWriter chain(image, channelGroupFirstBlock(g), kChannelGroupBlockCount);
        chain.fill(0, chain.capacity(), 0x00);
    }
    // Stops at `count` even if more channels follow, as the document may hold more than the image
    // can.
    for (int slot = 0; slot < doc.slotCount() && written < count; ++slot) {
        Channel* channel = doc.channelAt(slot);
        // An empty slot uses up no record: channels in slots 0 and 5 become records 0 and 1.
        if (channel == nullptr)
            continue;
        // With 28 channels per group, the channel with `written` 30 goes to group 1 at position 2.
        const int group = written / kChannelsPerGroup;
        // This changes the channel in the document as well as giving the record to write, which is
        // why the document is not const here.
        const auto& record =
            channel->savePosition(static_cast<std::uint8_t>(group), static_cast<std::uint16_t>(written));
        ChainWriter chain(image, channelGroupFirstBlock(group), kChannelGroupBlockCount);
        chain.write(static_cast<std::size_t>(written % kChannelsPerGroup) * kChannelRecordSize, record);
        ++written;
    }
    // The groups are finished in a pass of their own, once no more records will be written to
    // them.
    for (int g = 0; g < groups; ++g)
        ChainWriter(image, channelGroupFirstBlock(g), kChannelGroupBlockCount).finish();
}

} // namespace

ImageDate ImageDate::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills our own structure instead of a shared static one. Its year counts from
    // 1900 and its month from 0, hence the additions below.
    localtime_r(&now, &local);
    return ImageDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<ImageDate> ImageDate::parse(std::string_view text)
{
    // The length check comes first, so that every index used below lies inside the text.
    // "2024-3-05" already fails here with 9 characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Takes digits only, so a sign or blank gives nullopt. With at most four digits the value
    // cannot overflow.
    auto number = [&](std::size_t pos, std::size_t len) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*y},
                                          std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    // Rejects what the digits alone allow, such as month 13, day 00 or 2023-02-29.
    if (!ymd.ok())
        return std::nullopt;
    return ImageDate{*y, *m, *d};
}

std::optional<FieldError> buildSettingsImage(Document& doc, ImageBuffer& image, const BuildOptions& options)
{
    const std::span<std::uint8_t> out(image);
    fillBlankImage(out);

    // Surplus transponders are left out without an error here; saveChecks is where the user hears
    // about them.
    const std::size_t records =
        std::min<std::size_t>(static_cast<std::size_t>(doc.transponderCount()), kTransponderCapacity);
    const int transponderBlocks = records > 0 ? transponderChainBlocks(records) : 0;
    const int channels = std::min(doc.channelCount(), kChannelCapacity);
    // Rounds up to whole groups: 29 channels need 2 groups, 300 need 11, and none need 0.
    const int groups = (channels + kChannelsPerGroup - 1) / kChannelsPerGroup;

    writeDirectory(out, transponderBlocks, groups);
    if (records > 0)
        writeTransponderTable(doc, out, records, transponderBlocks, options.date);
    if (channels > 0)
        writeChannelGroups(doc, out, channels, groups);

    // The callback gets a channel number counted from 1 and answers whether that slot is filled.
    // Zero, numbers past the list and empty slots all give false.
    auto error = writeSystemSettings(doc.settings(), out, options.saveInvalidBaseParams, [&doc](int number) {
        return number >= 1 && number <= doc.slotCount() && doc.slotHasChannel(number - 1);
    });
    // Sent on failure too, because the settings may have been changed before the error was found.
    doc.notifySettingsChanged();
    return error;
}

std::vector<SaveQuestion> saveChecks(const Document& doc, bool warningsEnabled, const config::MessageTable& m)
{
    std::vector<SaveQuestion> questions;
    if (!warningsEnabled)
        return questions;
    const auto caption = m[config::kMsgWarning];
    const auto& cont = m[config::kMsgContinue];
    if (doc.hasDuplicateTransponders())
        questions.push_back(
            {SaveWarning::DuplicateTransponders,
             UserMessage{config::kMsgTpWarn1,
                         m[config::kMsgTpWarn1] + "\n" + m[config::kMsgTpWarn2] + "\n" + cont, caption}});
    // Exactly 300 channels still fit, so the question only comes from the 301st on.
    if (doc.channelCount() > kChannelCapacity)
        questions.push_back(
            {SaveWarning::TooManyChannels,
             UserMessage{config::kMsgMaxChannels, m[config::kMsgMaxChannels] + "\n" + cont, caption}});
    if (doc.transponderCount() > kTransponderCapacity)
        questions.push_back({SaveWarning::TooManyTransponders,
                             UserMessage{config::kMsgMaxTransponders,
                                         m[config::kMsgMaxTransponders] + "\n" + cont, caption}});
    return questions;
}

std::optional<FieldError> saveSettingsImageFile(Document& doc, const std::filesystem::path& path,
                                                const BuildOptions& options)
{
    ImageBuffer image;
    // Returns before the file is touched, but channels already written to the buffer keep their
    // new group and sequence values.
    if (auto error = buildSettingsImage(doc, image, options))
        return error;
    writeFileSafely(path, image);
    // An exception from the write skips this line, so the document still counts as modified.
    doc.clearModified();
    return std::nullopt;
}

} // namespace trq
