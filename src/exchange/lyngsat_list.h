// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lists of the Lyngsat import window as data: every record read from the
// database ("entries", in load order) and the rows on screen, a filtered and
// sorted subset of them. Each row refers to its entry by the entry's
// position, so sorting and filtering never lose a record: Save writes the
// entries, OK transfers the ticked entries, the ticked count counts them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

enum class LyngsatListKind { Channels, Transponders };

// Every list has eleven columns: column 0 shows the entry's caption, the
// others its cells 0 to 9.
inline constexpr int kLyngsatColumns = 11;
inline constexpr int kLyngsatCells = kLyngsatColumns - 1;

// Columns of the channel list.
enum LyngsatChannelColumn : int {
    kChType = 0, // caption: "Radio" or "TV"
    kChFullName,
    kChName,
    kChSid,
    kChEncryption,
    kChPack,
    kChAudio,
    kChUpdated,
    kChDescription,
    kChTp, // overall 1-based transponder number, or empty
    kChSatellite,
};

// Columns of the transponder list.
enum LyngsatTpColumn : int {
    kTpIdx = 0, // caption: the overall 1-based record number
    kTpFrequency,
    kTpPol,
    kTpSr,
    kTpFec,
    kTpTid,
    kTpNid,
    kTpTpText, // free text, kept
    kTpProvider,
    kTpUpdated,
    kTpSatellite,
};

// The cell index of a column (column - 1); column 0 is the caption.
constexpr int lyngsatCell(int column)
{
    return column - 1;
}

// The icon of a channel entry (the slot icons of the main window).
enum class LyngsatIcon { Tv, Radio, NoSid };

struct LyngsatEntry {
    bool ticked = false;                          // channels only
    LyngsatIcon icon = LyngsatIcon::Tv;           // channels only
    int position = 0;                             // index in the full list (load order)
    std::string caption;                          // column 0
    std::array<std::string, kLyngsatCells> cells; // columns 1 to 10 (8-bit text)

    const std::string& cell(int column) const { return cells[static_cast<std::size_t>(column - 1)]; }
    std::string& cell(int column) { return cells[static_cast<std::size_t>(column - 1)]; }
    // Column 0 gives the caption.
    const std::string& text(int column) const { return column == 0 ? caption : cell(column); }
};

// The default captions of the columns, in column order.
const std::array<std::string, kLyngsatColumns>& defaultLyngsatCaptions(LyngsatListKind kind);

// Columns that sort as numbers: "SID" and "Tp." of the channel list; "Idx",
// "Frequency", "SR", "TID" and "NID" of the transponder list.
bool isNumericLyngsatColumn(LyngsatListKind kind, int column);

// Whether `text` contains `filter`, compared without regard to case (the
// windows-1250 upper case of both).
bool lyngsatFilterMatches(std::string_view text, std::string_view filter);

// A whole number as the database readers and the transfer read it: optional
// blanks, an optional sign, decimal digits, within the int range; anything
// else gives `fallback`.
int lyngsatWholeNumber(std::string_view text, int fallback);
bool isLyngsatWholeNumber(std::string_view text);

class LyngsatList {
public:
    explicit LyngsatList(LyngsatListKind kind);

    LyngsatListKind kind() const { return kind_; }

    // --- captions ------------------------------------------------------
    const std::array<std::string, kLyngsatColumns>& captions() const { return captions_; }
    void setCaption(int column, std::string text);

    // --- entries (the full list, load order) ---------------------------
    int entryCount() const { return static_cast<int>(entries_.size()); }
    const LyngsatEntry& entry(int position) const { return entries_[static_cast<std::size_t>(position)]; }
    LyngsatEntry& entry(int position) { return entries_[static_cast<std::size_t>(position)]; }
    const std::vector<LyngsatEntry>& entries() const { return entries_; }
    // Appends an entry (its position is set to its index) and shows it as
    // the last row.
    void append(LyngsatEntry entry);
    // Empties entries and rows; the captions and the filter switch stay (a
    // new fill shows every row, with the filter bar when it is on).
    void clear();

    // --- rows on screen ------------------------------------------------
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The entry position a row shows.
    int rowEntry(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const std::vector<int>& rows() const { return rows_; }
    // The row that shows an entry, or -1 when it is filtered out.
    int rowOfEntry(int position) const;
    // Find text of a row: the caption and the ten cells, each followed by LF.
    std::string rowText(int row) const;
    // "shown/all" (Label2, tpCount).
    std::string countText() const;

    // --- filter ----------------------------------------------------------
    bool filterOn() const { return filterOn_; }
    // Switching the filter off rebuilds the rows from the entries in load
    // order when fewer rows than entries are shown (otherwise the rows and
    // their order stay). Switching it on changes no row.
    void setFilterOn(bool on);
    // One press of a column's filter button: removes every row on screen
    // whose text in that column does not contain `text` (without regard to
    // case). Filters therefore narrow step by step: a broader text never
    // brings rows back. Does nothing while the filter is off. Returns the
    // number of rows removed.
    int applyFilter(int column, std::string_view text);

    // --- sorting ---------------------------------------------------------
    // The order of texts: given the texts of the rows (8-bit), the rank of
    // each, equal texts with equal ranks. The window ranks them by the
    // user's locale.
    using TextRanking = std::function<std::vector<int>(const std::vector<std::string>& texts)>;
    // Sorts the rows on screen by a column: numeric columns by value (rows
    // whose text is not a number first, by text), other columns by their
    // text, ranked by `ranking` or else by the windows-1250 upper case of
    // their bytes; equal rows keep load order.
    void sortBy(int column, bool ascending = true, const TextRanking& ranking = {});

    // --- ticks (channel list) ---------------------------------------------
    void setTicked(int position, bool on) { entry(position).ticked = on; }
    // "Check all visible" / "Uncheck all visible": every row on screen;
    // entries filtered out keep their state.
    void tickVisible(bool on);
    // Ticked entries, filtered out or not.
    int tickedCount() const;

private:
    LyngsatListKind kind_;
    std::array<std::string, kLyngsatColumns> captions_;
    std::vector<LyngsatEntry> entries_;
    std::vector<int> rows_;
    bool filterOn_ = false;
};

// Both lists of the window.
struct LyngsatDatabase {
    LyngsatList channels{LyngsatListKind::Channels};
    LyngsatList transponders{LyngsatListKind::Transponders};

    void clear()
    {
        channels.clear();
        transponders.clear();
    }
    LyngsatList& list(LyngsatListKind kind)
    {
        return kind == LyngsatListKind::Channels ? channels : transponders;
    }
    const LyngsatList& list(LyngsatListKind kind) const
    {
        return kind == LyngsatListKind::Channels ? channels : transponders;
    }
};

// The ticked count's pictures: n ticked entries beside the main list's c
// channels. Above 300 in all the warning shows (Image1), from 1000 on the
// "too many" picture (Image2) instead. OK is never refused: the transfer
// trims the slot list back to 999 slots.
struct LyngsatCheckedCount {
    int ticked = 0;
    bool warning = false;
    bool tooMany = false;
};
LyngsatCheckedCount countLyngsatChecked(int ticked, int channelCount);

} // namespace trq
