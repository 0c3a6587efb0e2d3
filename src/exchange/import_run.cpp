// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/import_run.h"

#include "document/safe_file.h"
#include "exchange/exchange_file.h"
#include "exchange/image_import.h"
#include "image/layout.h"

#include <algorithm>
#include <system_error>

namespace trq {

ImportRead readImportBytes(std::span<const std::uint8_t> bytes, ImportSource source,
                           const config::MessageTable& messages)
{
    ImportRead read;
    if (source == ImportSource::ExchangeFile) {
        ExchangeReadResult file = readExchangeFile(bytes);
        // The message does not discard the lists: the records read before the problem are still
        // moved into the result and can be imported.
        if (file.status != ExchangeReadStatus::Read)
            read.messages.push_back(tableMessage(messages, config::kMsgWrongFile));
        read.lists = std::move(file.lists);
    } else {
        ImageImportResult image = readImageTables(bytes, messages);
        read.lists = std::move(image.lists);
        read.messages = std::move(image.messages);
    }
    // Stable, so channels with the same number keep their order in the file: 5 (first), 2, 5
    // (second) becomes 2, 5 (first), 5 (second). The transponders keep the order in which they
    // were read.
    std::stable_sort(read.lists.channels.begin(), read.lists.channels.end(),
                     [](const Channel& a, const Channel& b) { return a.number() < b.number(); });
    return read;
}

ImportRead readImportFile(const std::filesystem::path& path, ImportSource source,
                          const config::MessageTable& messages)
{
    // Read no more than the format can use, and no more than the file holds:
    // one byte past an image tells a longer file.
    const std::size_t formatLimit =
        source == ImportSource::ExchangeFile ? kMaxExchangeFileSize : kImageSize + 1;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // When the size query fails, its result is the largest value and adding 1 would wrap to 0, so
    // the format's limit is used instead. Otherwise a 1000-byte file asks for 1001 bytes, and a
    // 40000-byte image for 32769, which then fails the exact size check.
    const std::size_t limit =
        ec ? formatLimit : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, formatLimit));
    std::vector<std::uint8_t> bytes;
    try {
        // The size query above reports nothing itself; a missing or unreadable file becomes a
        // message only here.
        bytes = readFilePrefix(path, limit);
    } catch (const std::system_error& e) {
        ImportRead read;
        read.messages.push_back(fixedMessage(e.what()));
        return read;
    }
    return readImportBytes(bytes, source, messages);
}

EditResult runImportMerge(Editor& editor, const ImportLists& lists, ImportChoice channels,
                          ImportChoice transponders, std::string_view before, bool withNumbers)
{
    ImportMergeOptions options;
    options.channels = channels;
    options.transponders = transponders;
    options.withNumbers = withNumbers;
    // With `withNumbers` the text is not even parsed, so an invalid one does not stop the merge.
    if (!withNumbers) {
        const auto number = parseInsertBefore(before);
        if (!number) {
            EditResult refused;
            refused.messages.push_back(editor.tableMessage(config::kMsgWrongValue));
            return refused;
        }
        // Turns the 1-based channel number into an index: 12 gives 11, 1 gives 0, and 0 or a
        // negative number is raised to 0.
        options.beforeIndex = std::max(0, *number - 1);
    }
    return editor.mergeImport(lists, options);
}

} // namespace trq
