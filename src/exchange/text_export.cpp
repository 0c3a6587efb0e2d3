// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/text_export.h"

#include <cctype>
#include <cstdio>

namespace trq {
namespace {

// Builds a plain-text list of channels and transponders from a set of on/off switches, one for
// each piece of a line. The switches come from the defaults, from a profile or from a
// comma-separated key list, and all three ways go through the one table of keys below, indexed by
// TextColumn. buildTextExport hands the switches to the two line builders, which return bare
// lines, and adds headings and line ends itself.
constexpr std::string_view kLineEnd = "\r\n";

// Row order must match the TextColumn enumerators, because rows are found by position: row 8,
// tpNumber, belongs to kColTpNumber. A row moved without its enumerator would load and save a
// piece under another piece's key.
const std::array<TextColumnInfo, kTextColumnCount> kColumns = {{
    {"chNumber", "chNr", true},
    {"chName", "chName", true},
    {"chType", "chType", true},
    {"chSid", "chSid", false},
    {"chTid", "chTid", false},
    {"chNid", "chNid", false},
    {"chPin", "chPin", false},
    {"chLock", "chLock", false},
    {"tpNumber", "tpNr", true},
    {"tpFreq", "tpFreq", true},
    {"tpPol", "tpPol", true},
    {"tpFec", "tpFec", false},
    {"tpSr", "tpSr", false},
    {"tpTid", "tpTid", false},
    {"tpNid", "tpNid", false},
    {"tpSat", "tpSat", false},
}};

// printf of one number into a fixed pattern (patterns are the program's own).
template <typename... Args> std::string format(const char* pattern, Args... args)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

bool sameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a char with an 8-bit code
        // can be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

const std::array<TextColumnInfo, kTextColumnCount>& textColumnTable()
{
    return kColumns;
}

TextColumns defaultTextColumns()
{
    TextColumns columns{};
    for (int i = 0; i < kTextColumnCount; ++i)
        columns[static_cast<std::size_t>(i)] = kColumns[static_cast<std::size_t>(i)].defaultOn;
    return columns;
}

TextColumns loadTextColumns(const config::Profile& profile)
{
    TextColumns columns{};
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        columns[i] = profile.readBool(kTextExportSection, kColumns[i].key, kColumns[i].defaultOn);
    return columns;
}

void saveTextColumns(config::Profile& profile, const TextColumns& columns)
{
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        profile.writeBool(kTextExportSection, kColumns[i].key, columns[i]);
}

// Starts with every piece off, not from the defaults, so an empty list succeeds with nothing
// chosen. Empty entries are skipped and a repeated key changes nothing, but blanks are not
// trimmed: "chName, chType" fails on " chType".
std::optional<TextColumns> parseTextColumns(std::string_view keys, std::string* error)
{
    TextColumns columns{};
    while (!keys.empty()) {
        const std::size_t comma = keys.find(',');
        const std::string_view key = keys.substr(0, comma);
        // The last key has no comma after it; npos + 1 would wrap to 0 and give back the same
        // text, so the loop would never end.
        keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
        if (key.empty())
            continue;
        bool found = false;
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            if (sameKey(key, kColumns[i].key)) {
                columns[i] = true;
                found = true;
            }
        }
        if (!found) {
            if (error != nullptr)
                *error = "unknown column \"" + std::string(key) + "\"";
            return std::nullopt;
        }
    }
    return columns;
}

std::string channelTextLine(const Channel& channel, int slot, const TextColumns& c)
{
    std::string line;
    if (c[kColChNumber])
        line += std::to_string(slot + 1) + ". ";
    if (c[kColChName]) {
        line += channel.name();
        // Short names are filled to nine characters and a blank follows, so "News" takes ten
        // places. Longer names are kept whole and push the rest of the line right.
        if (channel.name().size() < 9)
            line.append(9 - channel.name().size(), ' ');
        line += ' ';
    }
    if (c[kColChType])
        line += channel.isRadio() ? "Radio " : "  TV  ";
    if (c[kColChSid])
        line += format("SID:%5d  ", static_cast<int>(channel.sid()));
    if (c[kColChTid])
        line += format("TID:%5d  ", static_cast<int>(channel.tid()));
    if (c[kColChNid])
        line += format("NID:%5d  ", static_cast<int>(channel.nid()));
    if (c[kColChPin])
        line += channel.pin() ? "PIN: ON  " : "PIN:OFF  ";
    if (c[kColChLock])
        line += channel.locked() ? "Lock: ON" : "Lock:OFF";
    return line;
}

std::string transponderTextLine(const Transponder& t, int position, const TextColumns& c)
{
    std::string line;
    if (c[kColTpNumber])
        line += std::to_string(position) + ". ";
    // Hexadecimal output shows each four bits as one digit, the last two after the comma:
    // 0x1072975 splits into 0x10729 and 0x75 and prints as "10729,75 ".
    if (c[kColTpFreq])
        line +=
            format("%5X,%02X ", static_cast<unsigned>(t.freq() >> 8), static_cast<unsigned>(t.freq() & 0xFF));
    if (c[kColTpPol])
        line += t.polLetter() + "  ";
    if (c[kColTpFec])
        line += "FEC: " + t.fecText() + "  ";
    // The lowest four bits are dropped, so 0x275000 prints as 27500.
    if (c[kColTpSr])
        line += format("SR: %5X  ", static_cast<unsigned>(t.sr() >> 4));
    if (c[kColTpTid])
        line += format("TID:%5d  ", static_cast<int>(t.tid()));
    if (c[kColTpNid])
        line += format("NID:%5d  ", static_cast<int>(t.nid()));
    if (c[kColTpSat])
        line += std::to_string(t.sat());
    return line;
}

std::string buildTextExport(const Document& doc, const std::vector<int>& slotIndexes,
                            const std::vector<int>& rows, const TextColumns& columns)
{
    std::string text;
    // Only an estimate: 64 characters a line, and 32 for the headings and the empty line, which
    // take 30 with their line ends. Longer text just reallocates.
    text.reserve(64 * (slotIndexes.size() + rows.size()) + 32);
    bool channelSection = false;
    for (const int slot : slotIndexes) {
        const Channel* channel = doc.channelAt(slot);
        if (channel == nullptr)
            continue;
        // The heading waits for the first slot that holds a channel, so a list of empty slots
        // writes none. Numbers follow the slot, not the count: slots 0 and 2 print as 1 and 3.
        if (!channelSection) {
            text += "[CHANNELS]";
            text += kLineEnd;
            channelSection = true;
        }
        text += channelTextLine(*channel, slot, columns);
        text += kLineEnd;
    }
    if (!rows.empty()) {
        text += kLineEnd;
        text += "[TRANSPONDERS]";
        text += kLineEnd;
        int position = 0;
        for (const int row : rows) {
            text += transponderTextLine(doc.transponderAt(row), ++position, columns);
            text += kLineEnd;
        }
    }
    return text;
}

} // namespace trq
