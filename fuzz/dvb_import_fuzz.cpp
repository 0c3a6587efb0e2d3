// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a DVB settings file, converts every row and transfers the first 999
// rows into a new document, its transponders merged.

#include "document/document.h"
#include "document/editor.h"
#include "document/foreign_merge.h"
#include "exchange/dvb_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const trq::DvbListing listing = trq::listDvbFile(std::span(data, size));
    std::vector<bool> ticked(listing.rows.size(), false);
    for (std::size_t i = 0; i < ticked.size() && i < trq::kSlotCount; ++i)
        ticked[i] = true;
    const trq::ForeignTransfer transfer = trq::dvbTransfer(listing, ticked);
    trq::Document doc;
    trq::Editor editor(doc);
    trq::transferForeignChannels(editor, transfer, size > 0 ? data[0] : 0);
    editor.undoChannelStep();
    return 0;
}
