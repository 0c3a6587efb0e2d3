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

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkSlots(const Document& doc)
{
    check(doc.slotCount() == kSlotCount);
    int count = 0;
    for (int i = 0; i < doc.slotCount(); ++i) {
        if (const Channel* ch = doc.channelAt(i)) {
            ++count;
            check(ch->number() == i + 1);
        }
    }
    check(count == doc.channelCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const ExchangeReadResult read = readExchangeFile(input);
    const std::size_t body = size > kExchangeHeaderSize ? size - kExchangeHeaderSize : 0;
    check(read.lists.channels.size() * kOldChannelRecordSize <= body);
    check(read.lists.transponders.size() * kOldTransponderRecordSize <= body);
    if (read.status == ExchangeReadStatus::WrongFile)
        check(read.lists.channels.empty() && read.lists.transponders.empty());

    // What was read writes and reads back unchanged.
    std::vector<Channel> channels = read.lists.channels;
    std::vector<Channel*> pointers;
    for (Channel& c : channels)
        pointers.push_back(&c);
    std::vector<const Transponder*> rows;
    for (const Transponder& t : read.lists.transponders)
        rows.push_back(&t);
    const ExchangeReadResult again = readExchangeFile(buildExchangeFile(pointers, rows));
    check(again.status == ExchangeReadStatus::Read);
    check(again.lists.channels.size() == channels.size());
    for (std::size_t i = 0; i < channels.size(); ++i)
        check(again.lists.channels[i].getRecord() == channels[i].getRecord());
    check(again.lists.transponders.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        check(again.lists.transponders[i].getRecord() == rows[i]->getRecord());

    // Merge with the numbers or before a position chosen by the input.
    Document doc;
    Editor editor(doc);
    editor.documentReplaced();
    ImportMergeOptions options;
    options.channels = ImportChoice::All;
    options.transponders = ImportChoice::All;
    options.withNumbers = size > 1 && (data[size - 1] & 1) != 0;
    options.beforeIndex = size > 2 ? data[size - 2] * 4 : 0;
    editor.mergeImport(read.lists, options);
    checkSlots(doc);
    check(doc.transponderCount() == static_cast<int>(read.lists.transponders.size()));
    editor.showTransponderView();
    editor.undo();
    editor.showChannelView();
    editor.undo();
    checkSlots(doc);
    check(doc.channelCount() == 0 && doc.transponderCount() == 0);
    return 0;
}
