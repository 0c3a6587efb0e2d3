// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/file_formats.h"

#include "exchange/lyngsat_file.h"

#include <array>
#include <stdexcept>

namespace trq {
namespace {

// The settings image: the document's open and save, the Read/Write window,
// the image import and the comparison all show this one filter.
FileFormat settingsImageFormat()
{
    // The braces fill the id, name, filter and default suffix in that order. Function pointers not
    // set afterwards stay null, and reads() and writes() answer from those pointers.
    FileFormat f{FileFormatId::SettingsImage, "bin", "TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*",
                 "bin"};
    // A lambda that captures nothing converts to the plain function pointer the field holds, so
    // the callbacks here must take all their data as arguments.
    f.openDocument = [](Editor& editor, const std::filesystem::path& path,
                        const config::MessageTable& messages) {
        return openDocumentFile(editor, path, messages);
    };
    f.saveDocument = saveDocumentFile;
    // Fixes the source argument: readImportFile also serves the exchange file, and the descriptor
    // picks the decoder.
    f.readImport = [](const std::filesystem::path& path, const config::MessageTable& messages) {
        return readImportFile(path, ImportSource::SettingsImage, messages);
    };
    f.mergeImport = runImportMerge;
    // The document's own open and save are the batch's "open" and "save".
    f.readCommand = "import-bin";
    return f;
}

FileFormat exchangeFileFormat()
{
    FileFormat f{FileFormatId::ExchangeFile, "trq", "Binary file (*.trq)|*.trq", "trq"};
    f.readImport = [](const std::filesystem::path& path, const config::MessageTable& messages) {
        return readImportFile(path, ImportSource::ExchangeFile, messages);
    };
    f.mergeImport = runImportMerge;
    // The document is passed as non-const because building an exchange export changes the exported
    // channels. The columns are only passed on to keep the common signature.
    f.writeExport = [](Document& doc, const std::filesystem::path& path, const ExportItems& items,
                       const TextColumns& columns) {
        writeExport(doc, path, items, ExportFormat::Exchange, columns);
    };
    f.readCommand = "import-trq";
    f.writeCommand = "export-trq";
    return f;
}

// Write only: with no read pointer set reads() is false, and the empty readCommand offers no
// import command.
FileFormat textExportFormat()
{
    FileFormat f{FileFormatId::TextExport, "text", "Text file (*.txt)|*.txt", "txt"};
    f.writeExport = [](Document& doc, const std::filesystem::path& path, const ExportItems& items,
                       const TextColumns& columns) {
        writeExport(doc, path, items, ExportFormat::Text, columns);
    };
    f.writeCommand = "export-text";
    return f;
}

// Read only. The list that readForeign returns is the one to hand to transferForeign, together
// with one tick per row.
FileFormat dvbSettingsFormat()
{
    FileFormat f{FileFormatId::DvbSettings, "dvb", "DVB settings (*.dvb)|*.dvb", "dvb"};
    f.readForeign = [](const std::filesystem::path& path) {
        return ForeignImportList::read(path, ForeignFormat::Dvb);
    };
    f.transferForeign = runForeignTransfer;
    f.readCommand = "import-dvb";
    f.listCommand = "list-dvb";
    return f;
}

FileFormat pioneerPatchFormat()
{
    // One filter entry holds several patterns, split by semicolons. It shares *.bin with the
    // settings image, so an extension alone does not identify a format.
    FileFormat f{FileFormatId::PioneerPatch, "pioneer", "Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin",
                 ""};
    f.readForeign = [](const std::filesystem::path& path) {
        return ForeignImportList::read(path, ForeignFormat::Pioneer);
    };
    f.transferForeign = runForeignTransfer;
    f.readCommand = "import-pioneer";
    f.listCommand = "list-pioneer";
    return f;
}

// A satellite's channel file; its transponder file goes with it by name
// (lyngsat_file.h).
FileFormat lyngsatDatabaseFormat()
{
    FileFormat f{FileFormatId::LyngsatDatabase, "lyngsat", "Lyngsat channels (*.csv)|*.csv", "csv"};
    f.openLyngsat = openLyngsatDatabase;
    f.saveLyngsat = saveLyngsatDatabase;
    f.readCommand = "lyngsat-open";
    f.writeCommand = "lyngsat-save";
    return f;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the references and
// pointers handed out by the two lookups below stay valid. Raise the array size with each format
// added: too many initialisers do not compile, while a size too large leaves a default entry with
// an empty name and the id SettingsImage.
std::span<const FileFormat> fileFormats()
{
    static const std::array<FileFormat, 6> kFormats = {settingsImageFormat(), exchangeFileFormat(),
                                                       textExportFormat(),    dvbSettingsFormat(),
                                                       pioneerPatchFormat(),  lyngsatDatabaseFormat()};
    return kFormats;
}

// For ids known in code, where a miss is a programming error and throws. Use findFileFormat for
// names that come from input.
const FileFormat& fileFormatOf(FileFormatId id)
{
    for (const FileFormat& f : fileFormats())
        if (f.id == id)
            return f;
    throw std::invalid_argument("no such file format");
}

// The match is exact, including case: "trq" is found, "TRQ" gives null. The pointer refers to the
// static table and must not be deleted.
const FileFormat* findFileFormat(std::string_view name)
{
    for (const FileFormat& f : fileFormats())
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace trq
