#include "cli/image_io.h"

#include "document/safe_file.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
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
    // A file without any write permission is read-only for this command even
    // for a user (root) the system would let write it: the in-place update
    // replaces the file through a rename, which would otherwise bypass it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & 0222) == 0)
        return std::nullopt;
    {
        // Opening for reading and writing neither truncates nor creates.
        std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
        if (!probe)
            return std::nullopt;
    }
    return ReadImage(path);
}

} // namespace trq::cli
