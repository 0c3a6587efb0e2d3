// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/foreign_import.h"

#include <algorithm>

namespace trq {

// Ends in one of three ways: an empty list without messages for a file over the limit, an empty
// list with the read error, or the listing made by fromBytes. The early returns keep the cleared
// bytes of a failed read from being parsed. A readable file of zero bytes has no message and does
// go on to fromBytes.
ForeignImportList ForeignImportList::read(const std::filesystem::path& path, ForeignFormat format)
{
    ForeignFileRead file = readForeignFile(path);
    if (file.tooLong)
        return ForeignImportList(format); // lists nothing and says nothing
    if (!file.messages.empty()) {
        ForeignImportList list(format);
        list.messages_ = std::move(file.messages);
        return list;
    }
    return fromBytes(file.bytes, format);
}

// Fills only the listing that belongs to the format; the other stays default-constructed. The
// accessors below choose by the same format_, so they read the filled one.
ForeignImportList ForeignImportList::fromBytes(std::span<const std::uint8_t> bytes, ForeignFormat format)
{
    ForeignImportList list(format);
    if (format == ForeignFormat::Dvb) {
        list.dvb_ = listDvbFile(bytes);
    } else {
        list.pioneer_ = listPioneerFile(bytes);
        list.messages_ = list.pioneer_.messages;
        // Added after the parser's own messages, which keeps the display order; an empty text
        // means there is nothing to report.
        const std::string lost = pioneerRowsWithoutTransponderText(list.pioneer_.rowsWithoutTransponder);
        if (!lost.empty())
            list.messages_.push_back(fixedMessage(lost, "Info"));
    }
    return list;
}

// The reference points into this object and is valid only as long as the list lives and is not
// assigned to.
const std::vector<ForeignRow>& ForeignImportList::rows() const
{
    return format_ == ForeignFormat::Dvb ? dvb_.rows : pioneer_.rows;
}

int ForeignImportList::channelCount() const
{
    return format_ == ForeignFormat::Dvb ? dvb_.channelCount : pioneer_.channelCount;
}

int ForeignImportList::insertPosition(std::string_view text) const
{
    return format_ == ForeignFormat::Dvb ? dvbInsertPosition(text) : pioneerInsertPosition(text);
}

ForeignTransfer ForeignImportList::transfer(const std::vector<bool>& ticked) const
{
    return format_ == ForeignFormat::Dvb ? dvbTransfer(dvb_, ticked) : pioneerTransfer(pioneer_, ticked);
}

std::optional<EditResult> runForeignTransfer(Editor& editor, const ForeignImportList& list,
                                             const std::vector<bool>& ticked, std::string_view insertBefore)
{
    const int count = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
    // Checked before anything is edited. With 999 slots, 990 channels and 10 ticked rows make 1000
    // and are refused, while 9 ticked rows still fit.
    if (!countChecked(count, editor.doc().channelCount()).okEnabled)
        return std::nullopt;
    return transferForeignChannels(editor, list.transfer(ticked), list.insertPosition(insertBefore));
}

} // namespace trq
