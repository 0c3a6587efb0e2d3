// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as an exchange file (both layouts), checks that no
// record is invented past the end, that writing what was read and reading it
// again gives the same records, and merges the lists into a document the way
// the import window's OK does, checking the list invariants after it and
// after undoing it.

#include "document/editor.h"
#include "exchange/exchange_file.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace trq;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckSlots(const Document& doc)
{
    Check(doc.SlotCount() == kSlotCount);
    int count = 0;
    for (int i = 0; i < doc.SlotCount(); ++i) {
        if (const TChannel* ch = doc.ChannelAt(i)) {
            ++count;
            Check(ch->Number() == i + 1);
        }
    }
    Check(count == doc.ChannelCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const ExchangeReadResult read = ReadExchangeFile(input);
    const std::size_t body = size > kExchangeHeaderSize ? size - kExchangeHeaderSize : 0;
    Check(read.lists.channels.size() * kOldChannelRecordSize <= body);
    Check(read.lists.transponders.size() * kOldTransponderRecordSize <= body);
    if (read.status == ExchangeReadStatus::WrongFile)
        Check(read.lists.channels.empty() && read.lists.transponders.empty());

    // What was read writes and reads back unchanged.
    std::vector<TChannel> channels = read.lists.channels;
    std::vector<TChannel*> pointers;
    for (TChannel& c : channels)
        pointers.push_back(&c);
    std::vector<const TTrq_tp*> rows;
    for (const TTrq_tp& t : read.lists.transponders)
        rows.push_back(&t);
    const ExchangeReadResult again = ReadExchangeFile(BuildExchangeFile(pointers, rows));
    Check(again.status == ExchangeReadStatus::Read);
    Check(again.lists.channels.size() == channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i)
        Check(again.lists.channels[i].GetRecord() == channels[i].GetRecord());
    Check(again.lists.transponders.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        Check(again.lists.transponders[i].GetRecord() == rows[i]->GetRecord());

    // Merge with the numbers or before a position chosen by the input.
    Document doc;
    Editor editor(doc);
    editor.DocumentReplaced();
    ImportMergeOptions options;
    options.channels = ImportChoice::All;
    options.transponders = ImportChoice::All;
    options.withNumbers = size > 1 && (data[size - 1] & 1) != 0;
    options.beforeIndex = size > 2 ? data[size - 2] * 4 : 0;
    editor.MergeImport(read.lists, options);
    CheckSlots(doc);
    Check(doc.TransponderCount() == static_cast<int>(read.lists.transponders.size()));
    editor.ShowTransponderView();
    editor.Undo();
    editor.ShowChannelView();
    editor.Undo();
    CheckSlots(doc);
    Check(doc.ChannelCount() == 0 && doc.TransponderCount() == 0);
    return 0;
}
