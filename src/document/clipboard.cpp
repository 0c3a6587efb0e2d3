// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/clipboard.h"

#include "image/bcd.h"

#include <charconv>

namespace trq {

namespace {

// Turns record bytes into clipboard text and back. Outgoing records become hex lines, which are
// joined under a marker and a count. Incoming text is cut into lines, checked against that marker
// and count, and handed back as bare record lines to be decoded one at a time. Splitting and
// parsing copy no characters, so the caller's text must outlive the returned views.
std::string_view trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string hexRecordLine(std::span<const std::uint8_t> record)
{
    return hexText(record);
}

void decodeHexRecordLine(std::string_view line, std::span<std::uint8_t> out)
{
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    std::size_t n = 0;
    // Requiring a full pair keeps line[i + 1] in range: "4F0" gives the single byte 0x4F.
    for (std::size_t i = 0; i + 1 < line.size() && n < out.size(); i += 2) {
        const int hi = hexDigitValue(line[i]);
        const int lo = hexDigitValue(line[i + 1]);
        // Both digits are tested before the store, so a half-valid pair such as "1G" writes
        // nothing.
        if (hi < 0 || lo < 0)
            break;
        out[n++] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
}

std::string formatClipboardBlock(std::string_view marker, const std::vector<std::string>& recordLines)
{
    std::string text;
    // A 34-byte record takes 68 digits plus CR LF, 70 characters, so 72 per line avoids regrowth.
    text.reserve(marker.size() + 16 + recordLines.size() * 72);
    text.append(marker);
    text.append("\r\n");
    text.append(std::to_string(recordLines.size()));
    text.append("\r\n");
    for (const std::string& line : recordLines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

std::vector<std::string_view> splitClipboardLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Takes CR LF as one break; otherwise each such ending would add an empty line and
            // upset the count check.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string_view>> parseClipboardBlock(std::string_view text,
                                                                 std::string_view marker)
{
    std::vector<std::string_view> lines = splitClipboardLines(text);
    if (lines.size() <= 2 || lines[0] != marker)
        return std::nullopt;
    const std::string_view countText = trim(lines[1]);
    long long count = -1;
    const char* first = countText.data();
    const char* last = countText.data() + countText.size();
    // std::from_chars accepts a minus but no plus, so "+3" needs its sign skipped.
    if (!countText.empty() && *first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, last, count);
    // Stopping short of the end means trailing characters, so "3x" is refused and not read as 3.
    if (ec != std::errc{} || ptr != last || first == last)
        count = -1;
    // Testing count < 1 first makes the unsigned cast safe from negatives; a count of 3 needs
    // exactly 5 lines.
    if (count < 1 || static_cast<unsigned long long>(count) + 2 != lines.size())
        return std::nullopt;
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

} // namespace trq
