// SPDX-License-Identifier: GPL-3.0-or-later
// Lists a Pioneer PATCH file, converts every row and transfers them into a
// new document, their transponders merged.
//
// An input of at least one 64 KB block is the file itself. A shorter input
// is a compact form the seeds use: byte 0 is the number of blocks n (1-8),
// the rest splits into n equal parts, and part k is laid into block k from
// its offset 32 on (the table names, the length and the table).

#include "document/document.h"
#include "document/editor.h"
#include "document/foreign_merge.h"
#include "exchange/pioneer_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> file;
    if (size >= trq::kPioneerBlockSize) {
        file.assign(data, data + size);
    } else if (size > 1) {
        const std::size_t blocks = std::clamp<std::size_t>(data[0], 1, 8);
        const std::size_t part = std::min<std::size_t>((size - 1) / blocks, trq::kPioneerBlockSize - 32);
        file.assign(blocks * trq::kPioneerBlockSize, 0);
        for (std::size_t k = 0; k < blocks; ++k)
            std::copy_n(data + 1 + k * part, part,
                        file.begin() + static_cast<std::ptrdiff_t>(k * trq::kPioneerBlockSize + 32));
    }
    const trq::PioneerListing listing = trq::listPioneerFile(file);
    const std::vector<bool> ticked(listing.rows.size(), true);
    const trq::ForeignTransfer transfer = trq::pioneerTransfer(listing, ticked);
    trq::Document doc;
    trq::Editor editor(doc);
    trq::transferForeignChannels(editor, transfer, 0);
    editor.undoTransponderStep();
    editor.undoChannelStep();
    return 0;
}
