#pragma once

#include "document/image_writer.h"

#include <optional>
#include <string>

namespace trq::cli {

// Reads a file that must be a 32768-byte settings image (its content is not
// tested). nullopt when it is missing, unreadable or of another length.
std::optional<ImageBuffer> ReadImage(const std::string& path);

// As ReadImage, but also nullopt when the file cannot be opened for writing
// (for example a read-only file), for commands that update it in place.
std::optional<ImageBuffer> ReadImageForUpdate(const std::string& path);

} // namespace trq::cli
