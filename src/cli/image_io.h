#pragma once

#include "document/image_writer.h"

#include <optional>
#include <string>

namespace trq::cli {

// Reads a file that must be a 32768-byte settings image (its content is not
// tested). nullopt when it is missing, unreadable or of another length.
std::optional<ImageBuffer> ReadImage(const std::string& path);

} // namespace trq::cli
