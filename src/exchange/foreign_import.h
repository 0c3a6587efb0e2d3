// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run of the DVB and Pioneer PATCH import windows, shared with `trq
// batch`: the file read and listed on show, and the transfer on OK.

#include "document/edit_result.h"
#include "document/editor.h"
#include "document/foreign_merge.h"
#include "exchange/dvb_file.h"
#include "exchange/foreign_rows.h"
#include "exchange/pioneer_file.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace trq {

enum class ForeignFormat { Dvb, Pioneer };

// What an import window holds from show to close.
class ForeignImportList {
public:
    explicit ForeignImportList(ForeignFormat format = ForeignFormat::Dvb) : format_(format) {}

    // Reads and lists a file. A file that cannot be read lists nothing and
    // reports the system's reason; a file over 524288 bytes lists nothing.
    static ForeignImportList read(const std::filesystem::path& path, ForeignFormat format);
    static ForeignImportList fromBytes(std::span<const std::uint8_t> bytes, ForeignFormat format);

    ForeignFormat format() const { return format_; }
    const std::vector<ForeignRow>& rows() const;
    int rowCount() const { return static_cast<int>(rows().size()); }
    // What ChCount shows: whole entries of a DVB file, listed rows of a PATCH file.
    int channelCount() const;
    // What the window shows after listing (a read error, missing tables,
    // rows that lose their transponder), in order.
    const std::vector<UserMessage>& messages() const { return messages_; }

    // The 0-based slot "Insert before" gives, by the format's rule.
    int insertPosition(std::string_view text) const;
    // What OK hands to the document for the ticked rows (one flag per row).
    ForeignTransfer transfer(const std::vector<bool>& ticked) const;

private:
    ForeignFormat format_;
    DvbListing dvb_;
    PioneerListing pioneer_;
    std::vector<UserMessage> messages_;
};

// OK: when the ticked rows fit the slot list (countChecked), transfers them
// before the slot "Insert before" gives; otherwise nothing changes and the
// result is none (the window keeps OK disabled then).
std::optional<EditResult> runForeignTransfer(Editor& editor, const ForeignImportList& list,
                                             const std::vector<bool>& ticked, std::string_view insertBefore);

} // namespace trq
