// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/image_io.h"

#include "config/messages.h"
#include "document/safe_file.h"
#include "image/layout.h"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace trq::cli {
// Reads whole settings images from files or standard input, writes bytes to standard output and
// words the lines that refuse a file. The reading and writing helpers report failure by throwing
// std::system_error; it is caught here and returned as a reason or an error code. Reading tests
// the length only, so a caller that needs the signature must test it separately.
bool isStandardInput(const std::string& path)
{
    return path == "-";
}

bool isStandardOutput(const std::string& path)
{
    return path == "-" || path == "/dev/stdout";
}

ImageFileRead readImageFile(const std::string& path)
{
    ImageFileRead read;
    std::vector<std::uint8_t> bytes;
    try {
        // Asking for one byte more than an image holds reveals a file that is too long without
        // reading all of it.
        bytes = isStandardInput(path) ? readDescriptor(STDIN_FILENO, kImageSize + 1, "standard input")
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
    // The size was tested above, so the copy fills the buffer exactly.
    read.image.emplace();
    std::copy(bytes.begin(), bytes.end(), read.image->begin());
    return read;
}

std::optional<ImageBuffer> readImage(const std::string& path)
{
    return readImageFile(path).image;
}

std::error_code writeStandardOutput(std::span<const std::uint8_t> bytes)
{
    try {
        writeDescriptor(STDOUT_FILENO, bytes, "standard output");
    } catch (const std::system_error& e) {
        return e.code();
    }
    // A default error code means success and tests as false in the callers' if statements.
    return {};
}

std::string wrongFileLine(const std::string& path, const std::string& reason)
{
    return config::defaultMessageTable()[config::kMsgWrongFile] + " " + path + ": " + reason;
}

std::string noSignatureReason()
{
    return "no settings image signature (\"4G\" at offset " + std::to_string(kSignatureOffset) + ")";
}

} // namespace trq::cli
