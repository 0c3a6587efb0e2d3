// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "document/document.h"
#include "document/user_message.h"
#include "image/layout.h"
#include "image/system_settings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace trq {

// A calendar date for the transponder table head.
struct ImageDate {
    int year = 2000;
    int month = 1; // 1-12
    int day = 1;   // 1-31

    // Today's date in local time.
    static ImageDate today();
    // Parses "YYYY-MM-DD" (a real calendar date); nullopt otherwise.
    static std::optional<ImageDate> parse(std::string_view text);

    friend bool operator==(const ImageDate&, const ImageDate&) = default;
};

struct BuildOptions {
    ImageDate date = ImageDate::today();
    // "Save invalid base channel params" (on by default): the base channel is
    // written as 13456 MHz with FEC 1/2, and the settings keep those values.
    bool saveInvalidBaseParams = true;
};

using ImageBuffer = std::array<std::uint8_t, kImageSize>;

// BuildSettingsImage: fills `image` from the document. The image is built from
// scratch: blank pattern (0x00 up to byte 267, 0xFF after), header and
// directory, the transponder table (blocks 16-35; at most 150 records), the
// channel groups of 28 records (from block 40 on; the first 300 channels in
// slot order), then the base channel block, the system settings table and the
// version tag.
//
// Writing changes the document too: every written channel gets its group
// byte and sequence field, and the system settings follow the writer (the
// invalid-base-parameters option rewrites two fields, the base channel block
// is rebuilt from the fields).
//
// Returns the field that could not be converted when the base channel fields
// hold a text that is no number; the image is then incomplete and must not be
// written.
std::optional<FieldError> buildSettingsImage(Document& doc, ImageBuffer& image, const BuildOptions& options);

// The warnings a save asks about, in order, each a Yes/No question (caption
// message-table entry 18); a No cancels the save.
enum class SaveWarning {
    DuplicateTransponders, // some row carries the duplicate mark
    TooManyChannels,       // more than 300 channels
    TooManyTransponders,   // more than 150 rows
};

struct SaveQuestion {
    SaveWarning warning;
    UserMessage message;
};

// Save checks: empty when warnings are off (option "Show warnings").
std::vector<SaveQuestion> saveChecks(const Document& doc, bool warningsEnabled,
                                     const config::MessageTable& messages = config::defaultMessageTable());

// Builds the image and writes it to `path` safely (temporary file, flush,
// rename). On success clears both modified flags. Returns the field error of
// buildSettingsImage (nothing written, flags kept); throws std::system_error
// when the file cannot be written (flags kept, target untouched).
// The caller runs the save checks first and decides about the file name.
std::optional<FieldError> saveSettingsImageFile(Document& doc, const std::filesystem::path& path,
                                                const BuildOptions& options);

} // namespace trq
