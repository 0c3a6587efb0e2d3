#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace trq {

// Writes `bytes` to `target` without ever leaving a half-written file behind:
// the data goes to a temporary file in the target's folder, is flushed to
// disk, and only then renamed over the target. An existing target keeps its
// permission bits; a symbolic link is followed so that the file it points to
// is replaced, not the link. Throws std::system_error on failure, in which
// case the target is untouched and the temporary file removed.
void writeFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Reads at most `limit` bytes from the start of a file (callers that expect
// an exact size ask for one byte more to detect longer files). Throws
// std::system_error when the file cannot be opened or read.
std::vector<std::uint8_t> readFilePrefix(const std::filesystem::path& path, std::size_t limit);

} // namespace trq
