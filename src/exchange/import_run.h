// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The import window's run, shared with `trq batch`: reading the chosen file
// into the import lists and merging them on OK.

#include "config/messages.h"
#include "document/editor.h"
#include "document/list_merge.h"
#include "document/user_message.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace trq {

enum class ImportSource { ExchangeFile, SettingsImage };

struct ImportRead {
    ImportLists lists;
    // What the read shows the user, in order (a file that cannot be read:
    // the system's reason; "Wrong file!!!"; a table that failed).
    std::vector<UserMessage> messages;
};

// Reads the file as the source says and sorts the channel list by channel
// number, ascending. A file that does not exist or cannot be read reads
// nothing and reports the system's reason. An exchange file whose counts
// claim more records than it holds gives the whole records present and
// "Wrong file!!!".
ImportRead readImportFile(const std::filesystem::path& path, ImportSource source,
                          const config::MessageTable& messages = config::defaultMessageTable());

// Same for bytes already read.
ImportRead readImportBytes(std::span<const std::uint8_t> bytes, ImportSource source,
                           const config::MessageTable& messages = config::defaultMessageTable());

// OK of the import window: unless `withNumbers`, `before` (the "Before
// channel" text) must be a whole number, otherwise "Wrong value!!!" and
// nothing is merged (the result is not performed). Then Editor::MergeImport
// with start index before - 1.
EditResult runImportMerge(Editor& editor, const ImportLists& lists, ImportChoice channels,
                          ImportChoice transponders, std::string_view before, bool withNumbers);

} // namespace trq
