// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/image_file.h"

#include "link/engine.h"

#include <fstream>
#include <system_error>

namespace trq::link {

// Loads an image file in stages, from the cheapest check to the read itself, and returns at the
// first one that fails with a status and an English reason. The data is filled in only on success.
// imageFileReason later turns the result into a log text, translated where the messages allow it.
ImageFile readImageFile(const std::filesystem::path& file)
{
    ImageFile r;
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    // Any error while looking the file up is reported as Missing, not only a file that does not
    // exist. Symbolic links are followed, so a link to a regular file passes the next check.
    if (ec || !std::filesystem::exists(st)) {
        r.status = ImageFileStatus::Missing;
        r.reason = file.string() + ": no such file";
        return r;
    }
    if (!std::filesystem::is_regular_file(st)) {
        r.status = ImageFileStatus::NotRegular;
        r.reason = file.string() + ": not a regular file";
        return r;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        r.status = ImageFileStatus::Unreadable;
        r.reason = file.string() + ": " + ec.message();
        return r;
    }
    if (size != static_cast<std::uintmax_t>(kEepromSize)) {
        r.status = ImageFileStatus::WrongSize;
        r.size = size;
        r.reason = file.string() + ": " + std::to_string(size) + " bytes, not " + std::to_string(kEepromSize);
        return r;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.status = ImageFileStatus::Unreadable;
        r.reason = file.string() + ": cannot be opened";
        return r;
    }
    // One byte more than an image tells a file that grew since it was looked at.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(kEepromSize) + 1);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const auto got = in.gcount();
    // Asking for 32769 bytes from a good file hits its end and sets the fail bit, so only bad()
    // marks a real error and the byte count decides the rest.
    if (in.bad()) {
        r.status = ImageFileStatus::Unreadable;
        r.reason = file.string() + ": read error";
        return r;
    }
    if (got != kEepromSize) {
        r.status = ImageFileStatus::WrongSize;
        // For a file that has grown this is 32769, the most that is read, not its real size.
        r.size = static_cast<std::uintmax_t>(got);
        r.reason = file.string() + ": changed size while being read";
        return r;
    }
    data.resize(static_cast<std::size_t>(kEepromSize));
    r.status = ImageFileStatus::Ok;
    r.data = std::move(data);
    return r;
}

// Only WrongSize is worded anew from the note and the size; the other statuses keep the stored
// reason.
std::string imageFileReason(const std::filesystem::path& file, const ImageFile& image,
                            const LinkMessages& messages)
{
    if (image.status != ImageFileStatus::WrongSize)
        return image.reason;
    return file.string() + ": " +
           formatMessage(messages.note(config::kNoteWrongSize), {static_cast<long long>(image.size)});
}

} // namespace trq::link
