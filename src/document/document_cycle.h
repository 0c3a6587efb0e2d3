// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The document cycle shared by the main window and the `trq` tool: opening a
// settings image into the editor, starting an empty document, saving the
// document as an image, and recalculating the checksums of an image file in
// place. Each returns what the user is to be shown as data; the caller
// decides how to show it (message boxes, lines on a terminal).

#include "config/messages.h"
#include "document/edit_result.h"
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "document/user_message.h"
#include "image/system_settings.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace trq {

class Editor;

// How a message of the document cycle is shown.
enum class MessageKind {
    Plain,       // a box without an icon
    Information, // an information box
    Error,       // an error box
};

struct CycleMessage {
    UserMessage message;
    MessageKind kind = MessageKind::Plain;
    // The text names a file or a system reason and is UTF-8. Otherwise it is
    // a message-table text or a fixed English text, in the 8-bit charset of
    // the receiver's texts.
    bool utf8 = false;

    friend bool operator==(const CycleMessage&, const CycleMessage&) = default;
};

// ---- Open -------------------------------------------------------------------------------------------

struct OpenResult {
    LoadResult load;                    // the loader's status and messages
    std::vector<CycleMessage> messages; // the load's messages as shown
    EditResult edit;                    // what the editor did after a load

    bool opened() const { return load.loaded(); }
};

// Loads the settings image at `path` into the editor's document. A loaded
// image becomes the document (file name `path`, both modified flags clear)
// and the editor starts over on it (Editor::DocumentReplaced). A refused file
// changes nothing: its message is an error box for a file of the wrong
// length or one that cannot be read, a plain box for a wrong signature.
// The caller asks the unsaved-changes question first.
OpenResult openDocumentFile(Editor& editor, const std::filesystem::path& path,
                            const config::MessageTable& messages = config::defaultMessageTable());

// ---- New --------------------------------------------------------------------------------------------

// Empties both lists and the file name, clears both modified flags and lets
// the editor start over; the system settings stay as they are. The caller
// asks the unsaved-changes question first.
EditResult startNewDocument(Editor& editor);

// ---- Save -------------------------------------------------------------------------------------------

enum class SaveStatus {
    Saved,       // the image was written; the document carries `path` and is unmodified
    FieldError,  // the base channel fields hold no number: nothing was built or written
    WriteFailed, // the image was built but could not be written: the target is untouched
};

struct SaveResult {
    SaveStatus status = SaveStatus::Saved;
    std::optional<FieldError> fieldError; // with FieldError
    std::error_code writeError;           // with WriteFailed
    std::vector<CycleMessage> messages;   // an error box for either failure

    bool saved() const { return status == SaveStatus::Saved; }
    // The image was built: the system settings now follow the writer.
    bool built() const { return status != SaveStatus::FieldError; }
};

// Builds the document's image and writes it safely to `path` (see
// SaveSettingsImageFile). On success the document takes `path` as its file
// name. The caller runs the save checks first.
SaveResult saveDocumentFile(Document& doc, const std::filesystem::path& path, const BuildOptions& options);

// ---- Checksums of a file ----------------------------------------------------------------------------

enum class ChecksumStatus {
    Recalculated, // every checksum was recalculated and the file written back
    WrongFile,    // not a regular file the user may write, or not 32768 bytes: unchanged
    WriteFailed,  // the new bytes could not be written: the file is unchanged
};

struct ChecksumResult {
    ChecksumStatus status = ChecksumStatus::Recalculated;
    std::error_code writeError;         // with WriteFailed
    std::vector<CycleMessage> messages; // "CRC calculated." (Info) or the error box
};

// Recalculates every checksum of the image file at `path` in place (any
// 32768-byte file: its content is not examined). The document is not
// involved.
ChecksumResult recalculateFileChecksums(const std::filesystem::path& path,
                                        const config::MessageTable& messages = config::defaultMessageTable());

// The error text of a file that could not be written: "Cannot write PATH:"
// and the system's reason on a second line.
CycleMessage writeFailureMessage(const std::filesystem::path& path, const std::error_code& error);

} // namespace trq
