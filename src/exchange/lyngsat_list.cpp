// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/lyngsat_list.h"

#include "document/find.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace trq {

// Keeps a list's records and its visible rows in two vectors: append() grows both together,
// applyFilter() erases positions from the rows, sortBy() reorders the ones left, and
// setFilterOn(false) refills them from the entries. Row lookups rely on an entry's position being
// its index in the entry vector, which append() sets. Cells stay text throughout, so numbers are
// parsed on demand: strictly for whole numbers, more loosely for sort keys.
const std::array<std::string, kLyngsatColumns>& defaultLyngsatCaptions(LyngsatListKind kind)
{
    static const std::array<std::string, kLyngsatColumns> kChannelCaptions = {
        "Type",  "Full Name", "Name",        "SID", "Encryption", "Pack",
        "Audio", "Updated",   "Description", "Tp.", "Satellite"};
    static const std::array<std::string, kLyngsatColumns> kTransponderCaptions = {
        "Idx", "Frequency", "Pol.", "SR", "FEC", "TID", "NID", "Tp.", "Provider", "Updated", "Satellite"};
    return kind == LyngsatListKind::Channels ? kChannelCaptions : kTransponderCaptions;
}

bool isNumericLyngsatColumn(LyngsatListKind kind, int column)
{
    if (kind == LyngsatListKind::Channels)
        return column == kChSid || column == kChTp;
    return column == kTpIdx || column == kTpFrequency || column == kTpSr || column == kTpTid ||
           column == kTpNid;
}

bool lyngsatFilterMatches(std::string_view text, std::string_view filter)
{
    // An empty filter keeps every row, empty cells included, and skips the two case conversions.
    if (filter.empty())
        return true;
    const std::string hay = upperCaseCp1250(text);
    const std::string needle = upperCaseCp1250(filter);
    return hay.find(needle) != std::string::npos;
}

namespace {

std::optional<int> parseWholeNumber(std::string_view text)
{
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first;
    // a minus sign it reads itself.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole rest of the text must be consumed: "12" gives 12, while "12a", "12 " and
    // "99999999999" (beyond a 32-bit int) give no value.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Numeric sort key: a decimal number (digits with an optional fraction).
std::optional<double> sortNumber(std::string_view text)
{
    // Blanks are dropped at both ends here, unlike in parseWholeNumber(), so "12 " still sorts as
    // 12.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    // The fixed format reads no exponent: "1e3" stops at the "e", is not fully consumed and so
    // sorts as text.
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

int lyngsatWholeNumber(std::string_view text, int fallback)
{
    return parseWholeNumber(text).value_or(fallback);
}

bool isLyngsatWholeNumber(std::string_view text)
{
    return parseWholeNumber(text).has_value();
}

LyngsatList::LyngsatList(LyngsatListKind kind) : kind_(kind), captions_(defaultLyngsatCaptions(kind)) {}

void LyngsatList::setCaption(int column, std::string text)
{
    captions_[static_cast<std::size_t>(column)] = std::move(text);
}

void LyngsatList::append(LyngsatEntry entry)
{
    // Taken before the push, so the count is the index the entry is about to get; the first entry
    // gets 0.
    entry.position = entryCount();
    rows_.push_back(entry.position);
    entries_.push_back(std::move(entry));
}

void LyngsatList::clear()
{
    entries_.clear();
    rows_.clear();
}

int LyngsatList::rowOfEntry(int position) const
{
    // A linear search is needed because sorting leaves the positions in rows_ in no fixed order.
    const auto it = std::find(rows_.begin(), rows_.end(), position);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::string LyngsatList::rowText(int row) const
{
    const LyngsatEntry& shown = entry(rowEntry(row));
    std::string text = shown.caption + '\n';
    for (const std::string& cell : shown.cells) {
        text += cell;
        text += '\n';
    }
    return text;
}

std::string LyngsatList::countText() const
{
    return std::to_string(rowCount()) + "/" + std::to_string(entryCount());
}

void LyngsatList::setFilterOn(bool on)
{
    filterOn_ = on;
    // No position occurs twice in rows_, so equal counts mean nothing is filtered out and the
    // current sort order can stay.
    if (on || rowCount() >= entryCount())
        return;
    rows_.resize(entries_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = static_cast<int>(i);
}

int LyngsatList::applyFilter(int column, std::string_view text)
{
    if (!filterOn_ || column < 0 || column >= kLyngsatColumns)
        return 0;
    // Only positions are erased; the entries and their ticks stay. With rows 0, 1, 2 and a match
    // in entry 1 alone, rows_ becomes {1} and 2 is returned.
    const auto removed = std::erase_if(
        rows_, [&](int position) { return !lyngsatFilterMatches(entry(position).text(column), text); });
    return static_cast<int>(removed);
}

void LyngsatList::sortBy(int column, bool ascending, const TextRanking& ranking)
{
    if (column < 0 || column >= kLyngsatColumns)
        return;
    const bool numeric = isNumericLyngsatColumn(kind_, column);
    // Sort data is gathered once per row, so comparisons neither parse nor convert case. With a
    // ranking the text stays empty, without one the rank stays 0, so the comparison below serves
    // both cases.
    struct Key {
        std::optional<double> number;
        std::string text; // without a ranking
        int rank = 0;     // with one
        int position;
    };
    std::vector<Key> keys;
    keys.reserve(rows_.size());
    std::vector<std::string> texts;
    if (ranking)
        texts.reserve(rows_.size());
    for (const int position : rows_) {
        const std::string& text = entry(position).text(column);
        keys.push_back({numeric ? sortNumber(text) : std::nullopt,
                        ranking ? std::string() : upperCaseCp1250(text), 0, position});
        if (ranking)
            texts.push_back(text);
    }
    if (ranking) {
        // texts was filled in step with keys, so rank i belongs to key i. If the ranking returns
        // too few ranks, the remaining keys keep rank 0.
        const std::vector<int> ranks = ranking(texts);
        for (std::size_t i = 0; i < keys.size() && i < ranks.size(); ++i)
            keys[i].rank = ranks[i];
    }
    const auto less = [](const Key& a, const Key& b) {
        if (a.number.has_value() != b.number.has_value())
            return !a.number.has_value();
        // Equal numbers fall through to the text: without a ranking, "07" comes before "7".
        if (a.number && *a.number != *b.number)
            return *a.number < *b.number;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.text < b.text;
    };
    // Neither key being less means a tie, which goes by load order in both directions. Descending
    // is therefore not the mirror of ascending: texts B, A, B at positions 0, 1, 2 give 0, 2, 1.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const bool ab = less(a, b);
        const bool ba = less(b, a);
        if (!ab && !ba)
            return a.position < b.position;
        return ascending ? ab : ba;
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        rows_[i] = keys[i].position;
}

void LyngsatList::tickVisible(bool on)
{
    for (const int position : rows_)
        entry(position).ticked = on;
}

int LyngsatList::tickedCount() const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const LyngsatEntry& e) { return e.ticked; }));
}

LyngsatCheckedCount countLyngsatChecked(int ticked, int channelCount)
{
    LyngsatCheckedCount count;
    count.ticked = ticked;
    // The count is what the main list would hold after the transfer: 290 channels and 10 ticked
    // make 300 and set neither flag, 301 to 999 set the warning, and 1000 sets only tooMany.
    const int all = channelCount + ticked;
    if (all > 300) {
        count.warning = all < 1000;
        count.tooMany = all >= 1000;
    }
    return count;
}

} // namespace trq
