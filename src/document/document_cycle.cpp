// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document_cycle.h"

#include "document/editor.h"
#include "fileio/safe_file.h"
#include "image/checksum.h"
#include "image/layout.h"

#include <cstdint>

namespace trq {

namespace {

// Fixed captions of the boxes that report a file operation.
constexpr const char* kErrorCaption = "Error";
constexpr const char* kInfoCaption = "Info";

} // namespace

CycleMessage writeFailureMessage(const std::filesystem::path& path, const std::error_code& error)
{
    return CycleMessage{
        fixedMessage("Cannot write " + path.string() + ":\n" + error.message(), kErrorCaption),
        MessageKind::Error, true};
}

OpenResult openDocumentFile(Editor& editor, const std::filesystem::path& path,
                            const config::MessageTable& messages)
{
    Document& doc = editor.doc();
    OpenResult result;
    {
        Document::UpdateScope update(doc);
        result.load = loadSettingsImageFile(doc, path, messages);
    }
    // A file of the wrong length (or one that cannot be read) is refused in
    // an error box; every other message of a load is a plain box.
    const MessageKind kind =
        result.load.status == LoadStatus::WrongFile ? MessageKind::Error : MessageKind::Plain;
    for (const UserMessage& m : result.load.messages)
        result.messages.push_back(CycleMessage{m, kind, false});
    if (!result.opened())
        return result;
    result.edit = editor.documentReplaced();
    doc.clearModified();
    return result;
}

EditResult startNewDocument(Editor& editor)
{
    Document& doc = editor.doc();
    doc.setFileName(std::string());
    doc.clearLists();
    EditResult result = editor.documentReplaced();
    doc.clearModified();
    return result;
}

SaveResult saveDocumentFile(Document& doc, const std::filesystem::path& path, const BuildOptions& options)
{
    SaveResult result;
    try {
        if (auto error = saveSettingsImageFile(doc, path, options)) {
            result.status = SaveStatus::FieldError;
            result.messages.push_back(
                CycleMessage{fixedMessage(error->message, kErrorCaption), MessageKind::Error, true});
            result.fieldError = std::move(error);
            return result;
        }
    } catch (const std::system_error& e) {
        result.status = SaveStatus::WriteFailed;
        result.writeError = e.code();
        result.messages.push_back(writeFailureMessage(path, e.code()));
        return result;
    }
    doc.setFileName(path.string());
    return result;
}

ChecksumResult recalculateFileChecksums(const std::filesystem::path& path,
                                        const config::MessageTable& messages)
{
    ChecksumResult result;
    // The file is updated in place: it must be a regular file the user may
    // write, checked before it is read, and exactly an image long.
    std::vector<std::uint8_t> bytes;
    try {
        checkWritableTarget(path);
        bytes = readFilePrefix(path, kImageSize + 1);
    } catch (const std::system_error&) {
        bytes.clear();
    }
    if (bytes.size() != kImageSize) {
        result.status = ChecksumStatus::WrongFile;
        result.messages.push_back(CycleMessage{tableMessage(messages, config::kMsgWrongFile, kErrorCaption),
                                               MessageKind::Error, false});
        return result;
    }
    recalculateChecksums(bytes);
    try {
        writeFileSafely(path, bytes);
    } catch (const std::system_error& e) {
        result.status = ChecksumStatus::WriteFailed;
        result.writeError = e.code();
        result.messages.push_back(writeFailureMessage(path, e.code()));
        return result;
    }
    result.messages.push_back(CycleMessage{tableMessage(messages, config::kMsgCrcCalculated, kInfoCaption),
                                           MessageKind::Information, false});
    return result;
}

} // namespace trq
