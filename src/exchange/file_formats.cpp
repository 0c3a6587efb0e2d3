// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/file_formats.h"

#include "exchange/lyngsat_file.h"

#include <array>
#include <stdexcept>

namespace trq {
namespace {

// The settings image: the document's open and save, the Read/Write window,
// the image import and the comparison all show this one filter.
FileFormat SettingsImageFormat()
{
    FileFormat f{FileFormatId::SettingsImage, "bin", "TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*",
                 "bin"};
    f.openDocument = [](Editor& editor, const std::filesystem::path& path,
                        const config::MessageTable& messages) {
        return OpenDocumentFile(editor, path, messages);
    };
    f.saveDocument = SaveDocumentFile;
    f.readImport = [](const std::filesystem::path& path, const config::MessageTable& messages) {
        return ReadImportFile(path, ImportSource::SettingsImage, messages);
    };
    f.mergeImport = RunImportMerge;
    // The document's own open and save are the batch's "open" and "save".
    f.readCommand = "import-bin";
    return f;
}

FileFormat ExchangeFileFormat()
{
    FileFormat f{FileFormatId::ExchangeFile, "trq", "Binary file (*.trq)|*.trq", "trq"};
    f.readImport = [](const std::filesystem::path& path, const config::MessageTable& messages) {
        return ReadImportFile(path, ImportSource::ExchangeFile, messages);
    };
    f.mergeImport = RunImportMerge;
    f.writeExport = [](Document& doc, const std::filesystem::path& path, const ExportItems& items,
                       const TextColumns& columns) {
        WriteExport(doc, path, items, ExportFormat::Exchange, columns);
    };
    f.readCommand = "import-trq";
    f.writeCommand = "export-trq";
    return f;
}

FileFormat TextExportFormat()
{
    FileFormat f{FileFormatId::TextExport, "text", "Text file (*.txt)|*.txt", "txt"};
    f.writeExport = [](Document& doc, const std::filesystem::path& path, const ExportItems& items,
                       const TextColumns& columns) {
        WriteExport(doc, path, items, ExportFormat::Text, columns);
    };
    f.writeCommand = "export-text";
    return f;
}

FileFormat DvbSettingsFormat()
{
    FileFormat f{FileFormatId::DvbSettings, "dvb", "DVB settings (*.dvb)|*.dvb", "dvb"};
    f.readForeign = [](const std::filesystem::path& path) {
        return ForeignImportList::Read(path, ForeignFormat::Dvb);
    };
    f.transferForeign = RunForeignTransfer;
    f.readCommand = "import-dvb";
    f.listCommand = "list-dvb";
    return f;
}

FileFormat PioneerPatchFormat()
{
    FileFormat f{FileFormatId::PioneerPatch, "pioneer", "Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin",
                 ""};
    f.readForeign = [](const std::filesystem::path& path) {
        return ForeignImportList::Read(path, ForeignFormat::Pioneer);
    };
    f.transferForeign = RunForeignTransfer;
    f.readCommand = "import-pioneer";
    f.listCommand = "list-pioneer";
    return f;
}

// A satellite's channel file; its transponder file goes with it by name
// (lyngsat_file.h).
FileFormat LyngsatDatabaseFormat()
{
    FileFormat f{FileFormatId::LyngsatDatabase, "lyngsat", "Lyngsat channels (*.csv)|*.csv", "csv"};
    f.openLyngsat = OpenLyngsatDatabase;
    f.saveLyngsat = SaveLyngsatDatabase;
    f.readCommand = "lyngsat-open";
    f.writeCommand = "lyngsat-save";
    return f;
}

} // namespace

std::span<const FileFormat> FileFormats()
{
    static const std::array<FileFormat, 6> kFormats = {SettingsImageFormat(), ExchangeFileFormat(),
                                                       TextExportFormat(),    DvbSettingsFormat(),
                                                       PioneerPatchFormat(),  LyngsatDatabaseFormat()};
    return kFormats;
}

const FileFormat& FileFormatOf(FileFormatId id)
{
    for (const FileFormat& f : FileFormats())
        if (f.id == id)
            return f;
    throw std::invalid_argument("no such file format");
}

const FileFormat* FindFileFormat(std::string_view name)
{
    for (const FileFormat& f : FileFormats())
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace trq
