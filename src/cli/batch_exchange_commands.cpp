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

// Finds the format whose command word starts the script line and runs the handler that fits the
// entry points this format has. The export and import handlers collect the path and options
// through pathAmongOptions, with a callback that consumes the option words. Export then gathers
// the chosen items and lets the format write them; import reads the file, prints its messages and
// counts, and reports the merge into the document. Bad options and failed writes become
// ScriptError.
ExportChoice parseExportChoice(const std::string& option, const std::string& value)
{
    if (value == "all")
        return ExportChoice::All;
    if (value == "selected")
        return ExportChoice::Selected;
    if (value == "none")
        return ExportChoice::None;
    throw ScriptError(option + " takes all, selected or none");
}

ImportChoice parseImportChoice(const std::string& option, const std::string& value)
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
const std::string& optionValue(const std::vector<std::string>& args, std::size_t& i)
{
    // Moves the caller's index onto the value, so the scan goes on after it. An option at the end
    // of the line, as in "export-trq PATH --channels", has no value and throws.
    if (i + 1 >= args.size())
        throw ScriptError(args[i] + " needs a value");
    return args[++i];
}

} // namespace

bool BatchSession::runFormatCommand(const Args& args)
{
    const std::string& word = args.front();
    // An empty word would equal the command name of a format that leaves that name empty.
    if (word.empty())
        return false;
    for (const FileFormat& format : fileFormats()) {
        // A matching name is not enough: the entry point must be set as well, otherwise the word
        // is tried against the next command.
        if (word == format.listCommand && format.readForeign) {
            listForeign(args, format);
            return true;
        }
        // The entry point that is set decides how the file is opened. If none is, the search goes
        // on with the next format, so formats may share a word as long as one of them can serve
        // it.
        if (word == format.readCommand) {
            if (format.readImport)
                importFile(args, format);
            else if (format.readForeign)
                importForeign(args, format);
            else if (format.openLyngsat)
                lyngsatOpen(args, format);
            else
                continue;
            return true;
        }
        if (word == format.writeCommand) {
            if (format.writeExport)
                exportFile(args, format);
            else if (format.saveLyngsat)
                lyngsatSave(args, format);
            else
                continue;
            return true;
        }
    }
    // Tells the caller that no format took the word; failures inside a command are thrown, not
    // returned.
    return false;
}

void BatchSession::exportFile(const Args& args, const FileFormat& format)
{
    // Only the text export has its columns.
    const bool text = format.id == FileFormatId::TextExport;
    const std::string usage = std::string(format.writeCommand) +
                              " PATH [--channels all|selected|none] [--transponders all|selected|none]" +
                              (text ? " [--columns KEY,KEY,...]" : "");
    ExportChoice channels = ExportChoice::All;
    ExportChoice transponders = ExportChoice::All;
    TextColumns columns = defaultTextColumns();
    // The callback answers true for a word it has consumed, with i already on its value, and false
    // for one it does not know, such as the path. --columns counts as known just for the text
    // export.
    const std::string path = pathAmongOptions(args, usage, [&](std::size_t& i) {
        if (args[i] == "--channels") {
            channels = parseExportChoice(args[i], optionValue(args, i));
        } else if (args[i] == "--transponders") {
            transponders = parseExportChoice(args[i], optionValue(args, i));
        } else if (text && args[i] == "--columns") {
            std::string error;
            const auto parsed = parseTextColumns(optionValue(args, i), &error);
            if (!parsed)
                throw ScriptError(error);
            columns = *parsed;
        } else {
            return false;
        }
        return true;
    });
    const ExportItems items = gatherExport(editor_, channels, transponders);
    // A write failure, such as a folder that does not exist, arrives as system_error and becomes
    // an error of this script line. Other exceptions pass through.
    try {
        format.writeExport(doc_, path, items, columns);
    } catch (const std::system_error& e) {
        throw ScriptError("cannot write " + path + ": " + e.what());
    }
}

void BatchSession::importFile(const Args& args, const FileFormat& format)
{
    const std::string usage = std::string(format.readCommand) +
                              " PATH [--channels all|no-duplicates|none] "
                              "[--transponders all|no-duplicates|none] [--before TEXT | --with-numbers]";
    // The import window's start state.
    ImportChoice channels = ImportChoice::All;
    ImportChoice transponders = ImportChoice::NoDuplicates;
    std::string before = "1";
    bool withNumbers = false;
    // Remembered separately because before already holds "1": an explicit "--before 1" would
    // otherwise look like the default and slip past the conflict test with --with-numbers.
    bool beforeGiven = false;
    const std::string path = pathAmongOptions(args, usage, [&](std::size_t& i) {
        if (args[i] == "--channels") {
            channels = parseImportChoice(args[i], optionValue(args, i));
        } else if (args[i] == "--transponders") {
            transponders = parseImportChoice(args[i], optionValue(args, i));
        } else if (args[i] == "--before") {
            before = optionValue(args, i);
            beforeGiven = true;
        } else if (args[i] == "--with-numbers") {
            withNumbers = true;
        } else {
            return false;
        }
        return true;
    });
    // Tested after the scan, so the two options conflict in either order.
    if (beforeGiven && withNumbers)
        throw ScriptError("usage: " + usage);

    // Reading is finished, and its messages are printed, before the merge touches the document.
    const ImportRead read = format.readImport(path, messages_);
    for (const UserMessage& m : read.messages)
        printMessage(m.text);
    // These are the numbers found in the file. The merge may take fewer, for example with none or
    // no-duplicates.
    out_ << "read: " << read.lists.channels.size() << " channels, " << read.lists.transponders.size()
         << " transponders\n";
    // before goes on as text; this method does not check that it is a number.
    report(format.mergeImport(editor_, read.lists, channels, transponders, before, withNumbers));
}

} // namespace trq::cli
