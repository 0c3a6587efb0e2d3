// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The export window's run, shared with `trq batch`: what is exported and
// writing the file.

#include "document/editor.h"
#include "exchange/text_export.h"

#include <filesystem>
#include <vector>

namespace trq {

// One radio group of the export window.
enum class ExportChoice { All, Selected, None };

enum class ExportFormat { Text, Exchange };

// The slots (holding a channel) and rows to export: All takes every slot with
// a channel in slot order and every row in list order; Selected the selected
// ones in the same orders; None nothing.
struct ExportItems {
    std::vector<int> slotIndexes;
    std::vector<int> rows;
};
ExportItems gatherExport(const Editor& editor, ExportChoice channels, ExportChoice transponders);

// The bytes of the export. The exchange format sets each exported channel's
// group byte and sequence field (see exchange_file.h); `columns` is used by
// the text format only.
std::vector<std::uint8_t> buildExport(Document& doc, const ExportItems& items, ExportFormat format,
                                      const TextColumns& columns);

// Builds the export and writes it atomically to `path`, replacing any file of
// that name. Throws std::system_error (nothing written) when it cannot.
void writeExport(Document& doc, const std::filesystem::path& path, const ExportItems& items,
                 ExportFormat format, const TextColumns& columns);

} // namespace trq
