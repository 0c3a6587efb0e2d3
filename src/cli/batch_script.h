// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq::cli {

// One script line split into words. Words are separated by blanks or tabs;
// double quotes group a text with blanks ("My file.bin", EName="Das Erste"),
// and inside them \" and \\ stand for a quote and a backslash. A '#' that
// begins a word outside quotes starts a comment that runs to the end of the
// line. nullopt (with a reason in `error`) for an unterminated quote.
std::optional<std::vector<std::string>> splitScriptLine(std::string_view line, std::string* error = nullptr);

// A list of 1-based items over a list of `count` items: "all", "none", or
// numbers and ranges separated by commas ("1,3,5-9"). Returns the 0-based
// indexes in ascending order without repeats; nullopt (with a reason) for a
// malformed list or an item outside 1..count.
std::optional<std::vector<int>> parseItemList(std::string_view text, int count, std::string* error = nullptr);

// A positive decimal number without sign; nullopt otherwise.
std::optional<int> parsePositive(std::string_view text);

// "on"/"off" -> true/false.
std::optional<bool> parseOnOff(std::string_view text);

// "A"-"D" (either case) -> 0-3.
std::optional<int> parseDiseqcLetter(std::string_view text);

} // namespace trq::cli
