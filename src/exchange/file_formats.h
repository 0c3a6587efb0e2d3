// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every file format the editor reads or writes, described once: its name,
// the filter its file dialogs show, whether it is read and/or written, the
// functions that read, merge and write it, and the `trq batch` commands
// that run them. The windows build their file dialogs from these
// descriptors and `trq batch` finds its import and export commands here.
//
// A format is read in one of three ways, each with its own entry points:
//  - into the import window's two lists, merged on OK (exchange file,
//    settings image);
//  - into a DVB/PATCH import list whose ticked rows are transferred on OK;
//  - into the Lyngsat import window's database.
// The settings image is also the document itself (open and save).

#include "config/messages.h"
#include "document/document_cycle.h"
#include "document/editor.h"
#include "exchange/export_run.h"
#include "exchange/file_format_id.h"
#include "exchange/foreign_import.h"
#include "exchange/import_run.h"
#include "exchange/lyngsat_list.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace trq {

struct FileFormat {
    FileFormatId id{};
    // Short and unique ("bin", "trq", ...).
    std::string_view name{};
    // The file dialogs' filter, "Description (*.ext)|*.ext[|Description|*.*]".
    std::string_view filter{};
    // The extension a save dialog adds (without the dot); empty: none.
    std::string_view defaultSuffix{};

    // The document: open and save (settings image only).
    OpenResult (*openDocument)(Editor& editor, const std::filesystem::path& path,
                               const config::MessageTable& messages) = nullptr;
    SaveResult (*saveDocument)(Document& doc, const std::filesystem::path& path,
                               const BuildOptions& options) = nullptr;

    // Into the import window's lists, and their merge on OK.
    ImportRead (*readImport)(const std::filesystem::path& path,
                             const config::MessageTable& messages) = nullptr;
    EditResult (*mergeImport)(Editor& editor, const ImportLists& lists, ImportChoice channels,
                              ImportChoice transponders, std::string_view before, bool withNumbers) = nullptr;

    // Into a DVB/PATCH import list, and the transfer of its ticked rows.
    ForeignImportList (*readForeign)(const std::filesystem::path& path) = nullptr;
    std::optional<EditResult> (*transferForeign)(Editor& editor, const ForeignImportList& list,
                                                 const std::vector<bool>& ticked,
                                                 std::string_view insertBefore) = nullptr;

    // Into the Lyngsat import window's database, and the database saved.
    std::vector<UserMessage> (*openLyngsat)(LyngsatDatabase& db,
                                            const std::filesystem::path& channelFile) = nullptr;
    void (*saveLyngsat)(const LyngsatDatabase& db, const std::filesystem::path& channelFile) = nullptr;

    // The export window's file (throws std::system_error when it cannot be written).
    void (*writeExport)(Document& doc, const std::filesystem::path& path, const ExportItems& items,
                        const TextColumns& columns) = nullptr;

    // The `trq batch` commands (empty: none): `readCommand` reads a file
    // (and merges it where reading is importing), `listCommand` lists it
    // without changing the document, `writeCommand` writes one.
    std::string_view readCommand{};
    std::string_view listCommand{};
    std::string_view writeCommand{};

    bool reads() const { return openDocument || readImport || readForeign || openLyngsat; }
    bool writes() const { return saveDocument || writeExport || saveLyngsat; }
};

// Every format, each once.
std::span<const FileFormat> fileFormats();

const FileFormat& fileFormatOf(FileFormatId id);

// The format with that name; null for none.
const FileFormat* findFileFormat(std::string_view name);

} // namespace trq
