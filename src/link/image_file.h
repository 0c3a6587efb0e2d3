#pragma once

// Reading an image file that is to be sent to the receiver or compared with
// it. The file is checked before anything is read: only a regular file of
// exactly 32768 bytes is accepted, and never more than that is read, so a
// device, a pipe or a huge file is refused at once instead of being read
// without end.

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
    bool ok() const { return status == ImageFileStatus::Ok; }
};

ImageFile readImageFile(const std::filesystem::path& file);

} // namespace trq::link
