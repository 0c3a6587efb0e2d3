// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a Lyngsat channel file and a transponder file (the input split at
// its first 0x1E byte), writes both back, reads the written pair and checks
// that nothing changed; then ticks every channel and transfers them into a
// new document when the transfer accepts them, and undoes it.

#include "document/document.h"
#include "document/editor.h"
#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_transfer.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool sameRows(const trq::LyngsatList& a, const trq::LyngsatList& b, bool lastTextCellMayHoldSeparator)
{
    if (a.captions() != b.captions() || a.entryCount() != b.entryCount())
        return false;
    for (int i = 0; i < a.entryCount(); ++i) {
        const trq::LyngsatEntry& x = a.entry(i);
        const trq::LyngsatEntry& y = b.entry(i);
        if (lastTextCellMayHoldSeparator && x.cells[8].find(';') != std::string::npos)
            continue;
        if (x.caption != y.caption || x.cells != y.cells || x.position != y.position)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\x1e');
    const std::string_view channelText = input.substr(0, split);
    const std::string_view tpText =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    trq::LyngsatDatabase first;
    trq::readLyngsatChannels(first.channels, channelText, "fuzz", 0);
    trq::readLyngsatTransponders(first.transponders, tpText, "fuzz");
    const auto tpLines = trq::splitLyngsatLines(tpText);
    FUZZ_CHECK(first.transponders.entryCount() ==
               (tpLines.empty() ? 0 : static_cast<int>(tpLines.size()) - 1));
    FUZZ_CHECK(first.channels.rowCount() == first.channels.entryCount());

    const std::string channelsWritten = trq::writeLyngsatChannels(first.channels);
    const std::string tpWritten = trq::writeLyngsatTransponders(first.transponders);
    trq::LyngsatDatabase second;
    trq::readLyngsatChannels(second.channels, channelsWritten, "other", 0);
    trq::readLyngsatTransponders(second.transponders, tpWritten, "other");
    // Channel cells never hold ";", so the channels come back unchanged. A
    // transponder file without the satellite column keeps the rest of each
    // line in one cell, which a written pair splits at its first ";".
    FUZZ_CHECK(sameRows(first.channels, second.channels, false));
    FUZZ_CHECK(sameRows(first.transponders, second.transponders, true));
    FUZZ_CHECK(trq::writeLyngsatChannels(second.channels) == channelsWritten);
    FUZZ_CHECK(trq::writeLyngsatTransponders(second.transponders) == tpWritten);

    // Filter and sort the way the window does; the entries stay.
    first.channels.setFilterOn(true);
    first.channels.applyFilter(size % trq::kLyngsatColumns, input.substr(0, size % 3));
    first.channels.sortBy(static_cast<int>(size % 7), size % 2 == 0);
    first.channels.setFilterOn(false);
    FUZZ_CHECK(first.channels.rowCount() <= first.channels.entryCount());

    for (int i = 0; i < first.channels.entryCount(); ++i)
        first.channels.setTicked(i, true);
    const trq::LyngsatTransferPlan plan = trq::planLyngsatTransfer(first, input.substr(0, size % 4));
    FUZZ_CHECK(plan.problems.empty() ==
               (plan.transfer.channels.size() == static_cast<std::size_t>(first.channels.entryCount())));
    trq::Document doc;
    trq::Editor editor(doc);
    if (trq::runLyngsatTransfer(editor, plan)) {
        FUZZ_CHECK(doc.channelCount() <= trq::kSlotCount);
        editor.undoChannelStep();
    }
    return 0;
}
