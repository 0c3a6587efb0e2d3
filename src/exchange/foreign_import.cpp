// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/foreign_import.h"

#include <algorithm>

namespace trq {

ForeignImportList ForeignImportList::Read(const std::filesystem::path& path, ForeignFormat format)
{
    ForeignFileRead file = ReadForeignFile(path);
    if (file.tooLong)
        return ForeignImportList(format); // lists nothing and says nothing
    if (!file.messages.empty()) {
        ForeignImportList list(format);
        list.messages_ = std::move(file.messages);
        return list;
    }
    return FromBytes(file.bytes, format);
}

ForeignImportList ForeignImportList::FromBytes(std::span<const std::uint8_t> bytes, ForeignFormat format)
{
    ForeignImportList list(format);
    if (format == ForeignFormat::Dvb) {
        list.dvb_ = ListDvbFile(bytes);
    } else {
        list.pioneer_ = ListPioneerFile(bytes);
        list.messages_ = list.pioneer_.messages;
        const std::string lost = PioneerRowsWithoutTransponderText(list.pioneer_.rowsWithoutTransponder);
        if (!lost.empty())
            list.messages_.push_back(FixedMessage(lost, "Info"));
    }
    return list;
}

const std::vector<ForeignRow>& ForeignImportList::Rows() const
{
    return format_ == ForeignFormat::Dvb ? dvb_.rows : pioneer_.rows;
}

int ForeignImportList::ChannelCount() const
{
    return format_ == ForeignFormat::Dvb ? dvb_.channelCount : pioneer_.channelCount;
}

int ForeignImportList::InsertPosition(std::string_view text) const
{
    return format_ == ForeignFormat::Dvb ? DvbInsertPosition(text) : PioneerInsertPosition(text);
}

ForeignTransfer ForeignImportList::Transfer(const std::vector<bool>& ticked) const
{
    return format_ == ForeignFormat::Dvb ? DvbTransfer(dvb_, ticked) : PioneerTransfer(pioneer_, ticked);
}

std::optional<EditResult> RunForeignTransfer(Editor& editor, const ForeignImportList& list,
                                             const std::vector<bool>& ticked, std::string_view insertBefore)
{
    const int count = static_cast<int>(std::count(ticked.begin(), ticked.end(), true));
    if (!CountChecked(count, editor.Doc().ChannelCount()).okEnabled)
        return std::nullopt;
    return TransferForeignChannels(editor, list.Transfer(ticked), list.InsertPosition(insertBefore));
}

} // namespace trq
