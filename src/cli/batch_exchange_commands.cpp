// Batch commands of the export and import windows: export-trq, export-text,
// import-trq, import-bin. They run the windows' own code paths and never
// write trqedit.ini.

#include "cli/batch_session.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"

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

void BatchSession::ExportTrq(const Args& args)
{
    Export(args, false);
}

void BatchSession::ExportText(const Args& args)
{
    Export(args, true);
}

void BatchSession::ImportTrq(const Args& args)
{
    Import(args, false);
}

void BatchSession::ImportBin(const Args& args)
{
    Import(args, true);
}

void BatchSession::Export(const Args& args, bool text)
{
    const std::string usage = text ? "export-text PATH [--channels all|selected|none] "
                                     "[--transponders all|selected|none] [--columns KEY,KEY,...]"
                                   : "export-trq PATH [--channels all|selected|none] "
                                     "[--transponders all|selected|none]";
    std::string path;
    ExportChoice channels = ExportChoice::All;
    ExportChoice transponders = ExportChoice::All;
    TextColumns columns = DefaultTextColumns();
    for (std::size_t i = 1; i < args.size(); ++i) {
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
        } else if (path.empty() && args[i].rfind("--", 0) != 0) {
            path = args[i];
        } else {
            throw ScriptError("usage: " + usage);
        }
    }
    if (path.empty())
        throw ScriptError("usage: " + usage);
    const ExportItems items = GatherExport(editor_, channels, transponders);
    try {
        WriteExport(doc_, path, items, text ? ExportFormat::Text : ExportFormat::Exchange, columns);
    } catch (const std::system_error& e) {
        throw ScriptError("cannot write " + path + ": " + e.what());
    }
}

void BatchSession::Import(const Args& args, bool image)
{
    const std::string usage = std::string(image ? "import-bin" : "import-trq") +
                              " PATH [--channels all|no-duplicates|none] "
                              "[--transponders all|no-duplicates|none] [--before TEXT | --with-numbers]";
    std::string path;
    // The import window's start state.
    ImportChoice channels = ImportChoice::All;
    ImportChoice transponders = ImportChoice::NoDuplicates;
    std::string before = "1";
    bool withNumbers = false;
    bool beforeGiven = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--channels") {
            channels = ParseImportChoice(args[i], OptionValue(args, i));
        } else if (args[i] == "--transponders") {
            transponders = ParseImportChoice(args[i], OptionValue(args, i));
        } else if (args[i] == "--before") {
            before = OptionValue(args, i);
            beforeGiven = true;
        } else if (args[i] == "--with-numbers") {
            withNumbers = true;
        } else if (path.empty() && args[i].rfind("--", 0) != 0) {
            path = args[i];
        } else {
            throw ScriptError("usage: " + usage);
        }
    }
    if (path.empty() || (beforeGiven && withNumbers))
        throw ScriptError("usage: " + usage);

    const ImportRead read =
        ReadImportFile(path, image ? ImportSource::SettingsImage : ImportSource::ExchangeFile, messages_);
    for (const UserMessage& m : read.messages)
        Message(m.text);
    out_ << "read: " << read.lists.channels.size() << " channels, " << read.lists.transponders.size()
         << " transponders\n";
    Report(RunImportMerge(editor_, read.lists, channels, transponders, before, withNumbers));
}

} // namespace trq::cli
