#include "cli/image_io.h"

#include "document/safe_file.h"

#include <algorithm>
#include <fstream>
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

std::optional<ImageBuffer> ReadImageForUpdate(const std::string& path)
{
    {
        // Opening for reading and writing neither truncates nor creates.
        std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
        if (!probe)
            return std::nullopt;
    }
    return ReadImage(path);
}

} // namespace trq::cli
