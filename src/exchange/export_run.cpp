// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/export_run.h"

#include "document/safe_file.h"
#include "exchange/exchange_file.h"

namespace trq {

// Turns the user's choice into the bytes of an export file and writes it. gatherExport lists slot
// and row indexes in ascending order, without empty slots; buildExport makes text or an exchange
// file from them; writeExport saves the result. Since the items are plain indexes, the document
// must keep its slots and rows in place between gathering and building.
ExportItems gatherExport(const Editor& editor, ExportChoice channels, ExportChoice transponders)
{
    const Document& doc = editor.doc();
    ExportItems items;
    if (channels != ExportChoice::None) {
        for (int slot = 0; slot < doc.slotCount(); ++slot) {
            if (doc.slotHasChannel(slot) &&
                (channels == ExportChoice::All || editor.slotSelection().isSelected(slot)))
                items.slotIndexes.push_back(slot);
        }
    }
    if (transponders != ExportChoice::None) {
        for (int row = 0; row < doc.transponderCount(); ++row) {
            if (transponders == ExportChoice::All || editor.rowSelection().isSelected(row))
                items.rows.push_back(row);
        }
    }
    return items;
}

std::vector<std::uint8_t> buildExport(Document& doc, const ExportItems& items, ExportFormat format,
                                      const TextColumns& columns)
{
    if (format == ExportFormat::Text) {
        const std::string text = buildTextExport(doc, items.slotIndexes, items.rows, columns);
        return {text.begin(), text.end()};
    }
    std::vector<Channel*> channels;
    channels.reserve(items.slotIndexes.size());
    for (const int slot : items.slotIndexes) {
        // A slot without a channel is passed over, as buildExchangeFile dereferences each pointer
        // it gets.
        if (Channel* channel = doc.channelAt(slot))
            channels.push_back(channel);
    }
    std::vector<const Transponder*> transponders;
    transponders.reserve(items.rows.size());
    for (const int row : items.rows)
        transponders.push_back(&doc.transponderAt(row));
    return buildExchangeFile(channels, transponders);
}

void writeExport(Document& doc, const std::filesystem::path& path, const ExportItems& items,
                 ExportFormat format, const TextColumns& columns)
{
    // The content is built completely before the write begins, so an exception while building
    // leaves the file at this path untouched.
    writeFileSafely(path, buildExport(doc, items, format, columns));
}

} // namespace trq
