// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/export_run.h"

#include "document/safe_file.h"
#include "exchange/exchange_file.h"

namespace trq {

ExportItems GatherExport(const Editor& editor, ExportChoice channels, ExportChoice transponders)
{
    const Document& doc = editor.Doc();
    ExportItems items;
    if (channels != ExportChoice::None) {
        for (int slot = 0; slot < doc.SlotCount(); ++slot) {
            if (doc.SlotHasChannel(slot) &&
                (channels == ExportChoice::All || editor.SlotSelection().IsSelected(slot)))
                items.slotIndexes.push_back(slot);
        }
    }
    if (transponders != ExportChoice::None) {
        for (int row = 0; row < doc.TransponderCount(); ++row) {
            if (transponders == ExportChoice::All || editor.RowSelection().IsSelected(row))
                items.rows.push_back(row);
        }
    }
    return items;
}

std::vector<std::uint8_t> BuildExport(Document& doc, const ExportItems& items, ExportFormat format,
                                      const TextColumns& columns)
{
    if (format == ExportFormat::Text) {
        const std::string text = BuildTextExport(doc, items.slotIndexes, items.rows, columns);
        return {text.begin(), text.end()};
    }
    std::vector<TChannel*> channels;
    channels.reserve(items.slotIndexes.size());
    for (const int slot : items.slotIndexes) {
        if (TChannel* channel = doc.ChannelAt(slot))
            channels.push_back(channel);
    }
    std::vector<const TTrq_tp*> transponders;
    transponders.reserve(items.rows.size());
    for (const int row : items.rows)
        transponders.push_back(&doc.TransponderAt(row));
    return BuildExchangeFile(channels, transponders);
}

void WriteExport(Document& doc, const std::filesystem::path& path, const ExportItems& items,
                 ExportFormat format, const TextColumns& columns)
{
    writeFileSafely(path, BuildExport(doc, items, format, columns));
}

} // namespace trq
