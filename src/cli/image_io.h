// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/image_writer.h"

#include <optional>
#include <span>
#include <string>
#include <system_error>

namespace trq::cli {

// Reads a file that must be a 32768-byte settings image (its content is not
// tested). nullopt when it is missing, unreadable or of another length.
std::optional<ImageBuffer> readImage(const std::string& path);

// A settings image named on the command line, or why it is not one.
struct ImageFileRead {
    std::optional<ImageBuffer> image;
    std::string problem; // with no image: the system's reason, or the wrong size
};

// As ReadImage, with the reason of a refusal. "-" reads standard input.
ImageFileRead readImageFile(const std::string& path);

// The path names standard input ("-") / standard output ("-" or /dev/stdout).
bool isStandardInput(const std::string& path);
bool isStandardOutput(const std::string& path);

// Writes the bytes to standard output; an errno code when that fails.
std::error_code writeStandardOutput(std::span<const std::uint8_t> bytes);

// The line that refuses a file: the message-table text "Wrong file!!!", the
// path and the reason ("Wrong file!!! a.bin: No such file or directory").
std::string wrongFileLine(const std::string& path, const std::string& reason);

// The reason of an image that has no settings-image signature.
std::string noSignatureReason();

} // namespace trq::cli
