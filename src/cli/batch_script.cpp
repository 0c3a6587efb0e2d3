// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_script.h"

#include <algorithm>
#include <charconv>

namespace trq::cli {

// Turns script text into words and the words into numbers, item lists and switches. The splitter
// goes through the line once, keeping track of whether it is inside a word and inside quotes. The
// parsers touch no session state and signal bad input with nullopt, which lets the caller choose
// the error. parseItemList relies on parsePositive for each number, so both follow the same
// limits.
std::optional<std::vector<std::string>> splitScriptLine(std::string_view line, std::string* error)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Other backslashes stay as they are, so "C:\dir" in quotes keeps its one backslash.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                // A closing quote does not end the word: a"b c"d is the single word ab cd.
                quoted = false;
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // The flag is tested, not the text, so that a quoted empty text "" still counts as a
            // word.
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Inside a word the sign is ordinary text: a#b stays whole.
        if (c == '#' && !inWord)
            break;
        inWord = true;
        if (c == '"')
            quoted = true;
        else
            word += c;
    }
    if (quoted) {
        if (error != nullptr)
            *error = "unterminated quote";
        return std::nullopt;
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::optional<int> parsePositive(std::string_view text)
{
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit int and the conversion
    // cannot overflow.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value <= 0)
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> parseItemList(std::string_view text, int count, std::string* error)
{
    auto fail = [error](std::string why) -> std::optional<std::vector<int>> {
        if (error != nullptr)
            *error = std::move(why);
        return std::nullopt;
    };
    std::vector<int> items;
    if (text == "none")
        return items;
    if (text == "all") {
        for (int i = 0; i < count; ++i)
            items.push_back(i);
        return items;
    }
    // One flag per item sorts the result and drops repeats: "3,1-2,3" yields 0, 1, 2.
    std::vector<char> chosen(static_cast<std::size_t>(std::max(count, 0)), 0);
    std::size_t pos = 0;
    // The end position is included so that an empty last part is seen: "1," is refused, and so is
    // an empty text.
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::string_view part =
            text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        const std::size_t dash = part.find('-');
        const auto first = parsePositive(part.substr(0, dash));
        // A single number is a range onto itself. "5-" and "1-2-3" fail here, as what follows the
        // first dash is no plain number.
        const auto last = dash == std::string_view::npos ? first : parsePositive(part.substr(dash + 1));
        if (!first || !last || *last < *first)
            return fail("bad item list \"" + std::string(text) + "\" (use all, none or items like 1,3,5-9)");
        // Checking the upper end is enough, since the lower one is not greater. It must come
        // before the flags are written, which have room for count items only.
        if (*last > count)
            return fail("item " + std::to_string(*last) + " is beyond the list's " + std::to_string(count) +
                        " items");
        for (int i = *first; i <= *last; ++i)
            chosen[static_cast<std::size_t>(i - 1)] = 1;
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    for (int i = 0; i < count; ++i)
        if (chosen[static_cast<std::size_t>(i)])
            items.push_back(i);
    return items;
}

std::optional<bool> parseOnOff(std::string_view text)
{
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    return std::nullopt;
}

std::optional<int> parseDiseqcLetter(std::string_view text)
{
    if (text.size() != 1)
        return std::nullopt;
    const char c = text.front();
    if (c >= 'A' && c <= 'D')
        return c - 'A';
    if (c >= 'a' && c <= 'd')
        return c - 'a';
    return std::nullopt;
}

} // namespace trq::cli
