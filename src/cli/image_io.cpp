// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/image_io.h"

#include "config/messages.h"
#include "document/safe_file.h"
#include "image/layout.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

namespace trq::cli {
bool IsStandardInput(const std::string& path)
{
    return path == "-";
}

bool IsStandardOutput(const std::string& path)
{
    return path == "-" || path == "/dev/stdout";
}

ImageFileRead ReadImageFile(const std::string& path)
{
    ImageFileRead read;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = IsStandardInput(path) ? readDescriptor(STDIN_FILENO, kImageSize + 1, "standard input")
                                      : readFilePrefix(path, kImageSize + 1);
    } catch (const std::system_error& e) {
        read.problem = e.code().message();
        return read;
    }
    if (bytes.size() != kImageSize) {
        read.problem = bytes.size() > kImageSize
                           ? "wrong size: more than " + std::to_string(kImageSize) + " bytes"
                           : "wrong size: " + std::to_string(bytes.size()) + " bytes instead of " +
                                 std::to_string(kImageSize);
        return read;
    }
    read.image.emplace();
    std::copy(bytes.begin(), bytes.end(), read.image->begin());
    return read;
}

std::optional<ImageBuffer> ReadImage(const std::string& path)
{
    return ReadImageFile(path).image;
}

std::error_code WriteStandardOutput(std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {errno, std::generic_category()};
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::string WrongFileLine(const std::string& path, const std::string& reason)
{
    return config::defaultMessageTable()[config::kMsgWrongFile] + " " + path + ": " + reason;
}

std::string NoSignatureReason()
{
    return "no settings image signature (\"4G\" at offset " + std::to_string(kSignatureOffset) + ")";
}

} // namespace trq::cli
