// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading an image file that is to be sent to the receiver or compared with
// it. The file is checked before anything is read: only a regular file of
// exactly 32768 bytes is accepted, and never more than that is read, so a
// device, a pipe or a huge file is refused at once instead of being read
// without end.

#include "link/messages.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace trq::link {

enum class ImageFileStatus {
    Ok,
    Missing,    // no such file
    NotRegular, // a folder, device, pipe, socket ...
    WrongSize,  // a regular file, but not 32768 bytes
    Unreadable, // could not be opened or read
};

struct ImageFile {
    ImageFileStatus status = ImageFileStatus::Missing;
    std::vector<std::uint8_t> data; // the 32768 bytes when status is Ok
    std::string reason;             // what was wrong, for the log
    std::uintmax_t size = 0;        // the size found (WrongSize)
    bool ok() const { return status == ImageFileStatus::Ok; }
};

ImageFile readImageFile(const std::filesystem::path& file);

// What was wrong with the file, for the log, in the language of `messages`
// where it has a text for it.
std::string imageFileReason(const std::filesystem::path& file, const ImageFile& image,
                            const LinkMessages& messages);

} // namespace trq::link
