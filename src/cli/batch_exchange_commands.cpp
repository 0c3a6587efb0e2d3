// SPDX-License-Identifier: GPL-3.0-or-later
// The import and export commands of the file formats: each format names
// its commands (exchange/file_formats.h: export-trq, export-text,
// import-trq, import-bin, list-dvb, ...) and the entry points they run, the
// windows' own code paths. They never write trqedit.ini.

#include "cli/batch_session.h"
#include "exchange/file_formats.h"

#include <ostream>
#include <string>
#include <system_error>

namespace trq::cli {
namespace {

ExportChoice ParseExportChoice(const std::string& option, const std::string& value)
{
    if (value == "all")
        return ExportChoice::All;
    if (value == "selected")
        return ExportChoice::Selected;
    if (value == "none")
        return ExportChoice::None;
    throw ScriptError(option + " takes all, selected or none");
}

ImportChoice ParseImportChoice(const std::string& option, const std::string& value)
{
    if (value == "all")
        return ImportChoice::All;
    if (value == "no-duplicates")
        return ImportChoice::NoDuplicates;
    if (value == "none")
        return ImportChoice::None;
    throw ScriptError(option + " takes all, no-duplicates or none");
}

// The value after an option word.
const std::string& OptionValue(const std::vector<std::string>& args, std::size_t& i)
{
    if (i + 1 >= args.size())
        throw ScriptError(args[i] + " needs a value");
    return args[++i];
}

} // namespace

bool BatchSession::RunFormatCommand(const Args& args)
{
    const std::string& word = args.front();
    if (word.empty())
        return false;
    for (const FileFormat& format : FileFormats()) {
        if (word == format.listCommand && format.readForeign) {
            ListForeign(args, format);
            return true;
        }
        if (word == format.readCommand) {
            if (format.readImport)
                Import(args, format);
            else if (format.readForeign)
                ImportForeign(args, format);
            else if (format.openLyngsat)
                LyngsatOpen(args, format);
            else
                continue;
            return true;
        }
        if (word == format.writeCommand) {
            if (format.writeExport)
                Export(args, format);
            else if (format.saveLyngsat)
                LyngsatSave(args, format);
            else
                continue;
            return true;
        }
    }
    return false;
}

void BatchSession::Export(const Args& args, const FileFormat& format)
{
    // Only the text export has its columns.
    const bool text = format.id == FileFormatId::TextExport;
    const std::string usage = std::string(format.writeCommand) +
                              " PATH [--channels all|selected|none] [--transponders all|selected|none]" +
                              (text ? " [--columns KEY,KEY,...]" : "");
    ExportChoice channels = ExportChoice::All;
    ExportChoice transponders = ExportChoice::All;
    TextColumns columns = DefaultTextColumns();
    const std::string path = PathAmongOptions(args, usage, [&](std::size_t& i) {
        if (args[i] == "--channels") {
            channels = ParseExportChoice(args[i], OptionValue(args, i));
        } else if (args[i] == "--transponders") {
            transponders = ParseExportChoice(args[i], OptionValue(args, i));
        } else if (text && args[i] == "--columns") {
            std::string error;
            const auto parsed = ParseTextColumns(OptionValue(args, i), &error);
            if (!parsed)
                throw ScriptError(error);
            columns = *parsed;
        } else {
            return false;
        }
        return true;
    });
    const ExportItems items = GatherExport(editor_, channels, transponders);
    try {
        format.writeExport(doc_, path, items, columns);
    } catch (const std::system_error& e) {
        throw ScriptError("cannot write " + path + ": " + e.what());
    }
}

void BatchSession::Import(const Args& args, const FileFormat& format)
{
    const std::string usage = std::string(format.readCommand) +
                              " PATH [--channels all|no-duplicates|none] "
                              "[--transponders all|no-duplicates|none] [--before TEXT | --with-numbers]";
    // The import window's start state.
    ImportChoice channels = ImportChoice::All;
    ImportChoice transponders = ImportChoice::NoDuplicates;
    std::string before = "1";
    bool withNumbers = false;
    bool beforeGiven = false;
    const std::string path = PathAmongOptions(args, usage, [&](std::size_t& i) {
        if (args[i] == "--channels") {
            channels = ParseImportChoice(args[i], OptionValue(args, i));
        } else if (args[i] == "--transponders") {
            transponders = ParseImportChoice(args[i], OptionValue(args, i));
        } else if (args[i] == "--before") {
            before = OptionValue(args, i);
            beforeGiven = true;
        } else if (args[i] == "--with-numbers") {
            withNumbers = true;
        } else {
            return false;
        }
        return true;
    });
    if (beforeGiven && withNumbers)
        throw ScriptError("usage: " + usage);

    const ImportRead read = format.readImport(path, messages_);
    for (const UserMessage& m : read.messages)
        Message(m.text);
    out_ << "read: " << read.lists.channels.size() << " channels, " << read.lists.transponders.size()
         << " transponders\n";
    Report(format.mergeImport(editor_, read.lists, channels, transponders, before, withNumbers));
}

} // namespace trq::cli
