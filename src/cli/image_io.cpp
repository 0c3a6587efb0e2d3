#include "cli/image_io.h"

#include "document/safe_file.h"

#include <algorithm>
#include <system_error>

namespace trq::cli {

std::optional<ImageBuffer> ReadImage(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readFilePrefix(path, kImageSize + 1);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    if (bytes.size() != kImageSize)
        return std::nullopt;
    ImageBuffer image;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

} // namespace trq::cli
