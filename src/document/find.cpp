// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/find.h"

#include "document/panel_texts.h"

namespace trq {

// Finds text in a list by comparing 8-bit row texts. findStartFor turns a command and the focused
// row into a start index and a direction. findInRows hands these to scanRows, which asks a
// callback for one row text after another and tests it with rowTextMatches until one fits.
// slotRowText and transponderRowText build the texts from the document, so the scan itself needs
// no document. The functions keep no state between calls; selection and focus are left to the
// caller.
bool isFindWordChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upperCaseCp1250(char c)
{
    // Where char is signed, codes from 0x80 up are negative and would miss the range tests below,
    // hence the unsigned copy.
    const auto u = static_cast<unsigned char>(c);
    unsigned char r = u;
    if (u >= 'a' && u <= 'z')
        r = static_cast<unsigned char>(u - 0x20);
    else if (u == 0x9A || u == 0x9C || u == 0x9D || u == 0x9E || u == 0x9F)
        r = static_cast<unsigned char>(u - 0x10); // š ś ť ž ź
    else if (u == 0xB3)
        r = 0xA3; // ł
    else if (u == 0xB9)
        r = 0xA5; // ą
    else if (u == 0xBE)
        r = 0xBC; // ľ
    else if (u == 0xBF)
        r = 0xAF; // ż
    else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        r = static_cast<unsigned char>(u - 0x20); // à..ţ except ÷
    return static_cast<char>(r);
}

std::string upperCaseCp1250(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = upperCaseCp1250(c);
    return out;
}

namespace {

bool containsWholeWord(std::string_view row, std::string_view text)
{
    // The search resumes one character after a rejected hit. For "on" in "onion on", the hits at 0
    // and 3 fail because they touch the "i", and the one at 6 passes. The text must not be empty,
    // which rowTextMatches ensures.
    for (std::size_t p = row.find(text); p != std::string_view::npos; p = row.find(text, p + 1)) {
        // Accented letters are not word characters here, so one next to a hit counts as a word
        // boundary.
        const bool startOk = p == 0 || !isFindWordChar(row[p - 1]);
        const std::size_t end = p + text.size();
        const bool endOk = end >= row.size() || !isFindWordChar(row[end]);
        if (startOk && endOk)
            return true;
    }
    return false;
}

} // namespace

bool rowTextMatches(std::string_view rowText, const FindOptions& options)
{
    if (options.text.empty())
        return false;
    // The views below may point into these two strings, so they have to outlive the if block.
    std::string rowUpper;
    std::string textUpper;
    std::string_view row = rowText;
    std::string_view text = options.text;
    if (!options.caseSensitive) {
        rowUpper = upperCaseCp1250(rowText);
        textUpper = upperCaseCp1250(options.text);
        row = rowUpper;
        text = textUpper;
    }
    if (options.wholeWords)
        return containsWholeWord(row, text);
    return row.find(text) != std::string_view::npos;
}

std::string slotRowText(const Document& doc, int slot)
{
    return doc.slotCaption(slot) + "\n";
}

std::string transponderRowText(const Document& doc, int row, const config::OptionSet& options,
                               const config::MessageTable& messages)
{
    const TransponderRowTexts r = transponderRow(doc, row, options, messages);
    // The line feeds keep a search text without line feeds from matching across two cells, and
    // they act as word boundaries.
    std::string text = r.caption + "\n";
    for (const std::string& cell : r.cells)
        text += cell + "\n";
    return text;
}

int scanRows(int start, int rowCount, bool forward, const FindOptions& options,
             const std::function<std::string(int)>& rowText)
{
    if (options.text.empty())
        return -1;
    if (forward) {
        // There is no wrap-around: with 10 rows and row 9 focused, Find next starts at 10, tests
        // nothing and gives -1.
        for (int i = start < 0 ? 0 : start; i < rowCount; ++i)
            if (rowTextMatches(rowText(i), options))
                return i;
    } else {
        // For an empty list the start becomes -1 at most, so the loop does not run.
        for (int i = start >= rowCount ? rowCount - 1 : start; i >= 0; --i)
            if (rowTextMatches(rowText(i), options))
                return i;
    }
    return -1;
}

FindResult findInRows(int start, int rowCount, bool forward, const FindOptions& options,
                      const std::function<std::string(int)>& rowText, const config::MessageTable& messages)
{
    FindResult result;
    if (options.text.empty())
        return result;
    result.searched = true;
    result.row = scanRows(start, rowCount, forward, options, rowText);
    if (result.row < 0)
        result.message = tableMessage(messages, config::kMsgNotFound, "Info");
    return result;
}

FindStart findStartFor(FindCommand command, const FindOptions& options, int focusedRow, int rowCount)
{
    const int last = rowCount - 1;
    switch (command) {
    case FindCommand::Find:
        return options.topToBottom ? FindStart{0, true} : FindStart{last, false};
    case FindCommand::FindNext:
        // The focused row itself is left out, or the same hit would be found again: from row 4 the
        // search starts at 5 or 3. Without a focused row it starts at the end of the list it moves
        // away from.
        if (options.topToBottom)
            return {focusedRow < 0 ? 0 : focusedRow + 1, true};
        return {focusedRow < 0 ? last : focusedRow - 1, false};
    case FindCommand::FindNextDown:
        return {focusedRow < 0 ? 0 : focusedRow + 1, true};
    case FindCommand::FindPrevious:
        return {focusedRow < 0 ? last : focusedRow - 1, false};
    }
    return {0, true};
}

} // namespace trq
