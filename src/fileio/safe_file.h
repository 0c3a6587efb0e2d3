// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

namespace trq {

// Reasons of this library's own refusals, beside the system's errno codes.
enum class FileRefusal {
    NotRegularFile = 1, // a folder, device, FIFO, socket, or a link to one
    DanglingLink,       // a symbolic link whose file does not exist
    ReadOnly,           // a file without any write permission bit
};
const std::error_category& fileRefusalCategory();
// The hook std::error_code looks up for FileRefusal, so it keeps the standard's name.
std::error_code make_error_code(FileRefusal refusal); // NOLINT(readability-identifier-naming)

// Writes `bytes` to `target` without ever leaving a half-written file behind:
// the data goes to a temporary file in the target's folder (unnamed where the
// system allows it, so a killed save leaves nothing), is flushed to disk, and
// only then takes the target's name. The one rule for every writer:
//  - a symbolic link is followed to the regular file it points to, which is
//    replaced (the link stays); a link to nothing or to anything else is refused;
//  - an existing target must be a regular file the user may write (a file
//    without any write permission bit counts as read-only even for root); it
//    keeps its permission bits;
//  - a new file gets the permissions the umask gives new files.
// A save killed at the one moment a temporary file has a name (an existing
// target is replaced by renaming a named temporary file over it) leaves a
// file ".NAME.xxxxxxxx" beside the target; the next save of the target
// removes those older than kStaleTemporarySeconds.
// Throws std::system_error whose code carries the reason (an errno value or a
// FileRefusal) and whose what() names the file; the target is then untouched.
inline constexpr long kStaleTemporarySeconds = 60;
void writeFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void writeFileSafely(const std::filesystem::path& target, std::string_view bytes);

// The file a save of `target` would replace (a symbolic link followed), after
// the checks above; throws std::system_error when the save would be refused.
std::filesystem::path checkWritableTarget(const std::filesystem::path& target);

// Reads at most `limit` bytes from the start of a regular file (callers that
// expect an exact size ask for one byte more to detect longer files). The
// kind of file is checked before it is opened: anything but a regular file
// (or a link to one) is refused, so a FIFO or a device never blocks or feeds
// endless data. Throws std::system_error.
std::vector<std::uint8_t> readFilePrefix(const std::filesystem::path& path, std::size_t limit);

// Writes all of `bytes` to an open descriptor (standard output, a pipe, a
// temporary file). Throws std::system_error whose what() names `name`.
void writeDescriptor(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& name);

// Reads at most `limit` bytes from an open descriptor (standard input, a
// pipe), until its end; the descriptor stays open. Throws std::system_error
// whose what() names `name`.
std::vector<std::uint8_t> readDescriptor(int fd, std::size_t limit, const std::filesystem::path& name);

// Reads a whole regular file of at most `maxSize` bytes; a larger file is
// refused (errc::file_too_large) before anything is read. Throws
// std::system_error.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maxSize);

} // namespace trq

template <> struct std::is_error_code_enum<trq::FileRefusal> : std::true_type {
};
