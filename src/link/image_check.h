// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The check an image gets before it is written into the receiver: the
// settings image signature and every checksum the receiver relies on. An
// image that fails it is not refused: a raw backup restored as it was read
// may hold anything. The editor's window asks before it goes on; the
// command-line tool prints the same warning and goes on.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq::config {
class TextSource;
} // namespace trq::config

namespace trq::link {

// The texts of the warning (language keys in section "Eeprom").
struct ImageCheckTexts {
    std::string notValid = "This file is not a valid settings image:"; // BadImage
    std::string noSignature = "no settings image signature";           // NoSignature
};

// The texts of a language file; English where it has none. In the file's
// own character set, like the link messages.
ImageCheckTexts imageCheckTexts(const config::TextSource* language);

// How many problems the warning lists; "..." stands for the rest.
inline constexpr std::size_t kImageProblemsListed = 5;

// What is wrong with a 32768-byte image: no signature, then each checksum
// that does not match, in image order (at most kImageProblemsListed, then
// "..."). Empty when the receiver can use the image as it is.
std::vector<std::string> imageProblems(std::span<const std::uint8_t> image, const ImageCheckTexts& texts);

// The warning about `file`: the first text, the file's name and, after an
// empty line, one problem a line. No line end after the last problem.
std::string invalidImageWarning(std::string_view file, const std::vector<std::string>& problems,
                                const ImageCheckTexts& texts);

} // namespace trq::link
