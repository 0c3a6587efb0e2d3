#include "cli/commands.h"
#include "cli/diff_command.h"
#include "cli/image_io.h"
#include "cli/json_document.h"
#include "config/messages.h"
#include "document/document.h"
#include "document/document_cycle.h"
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "image/checksum.h"
#include "image/layout.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace trq::cli {
namespace {

const std::string& WrongFileText()
{
    return config::defaultMessageTable()[config::kMsgWrongFile];
}

// Options shared by the commands that write an image.
struct WriteOptions {
    std::string date;
    bool saveInvalid = true;
};

void AddWriteOptions(CLI::App* cmd, WriteOptions& opts, bool withSaveInvalid)
{
    cmd->add_option("--date", opts.date, "Date for the transponder table head, YYYY-MM-DD (default: today)");
    if (withSaveInvalid)
        cmd->add_flag("--save-invalid,!--no-save-invalid", opts.saveInvalid,
                      "Write the base channel as 13456 MHz, FEC 1/2 (\"Save invalid base channel params\"; "
                      "default on)");
}

// Turns the options into build options; nullopt (message printed) on a bad date.
std::optional<BuildOptions> MakeBuildOptions(const WriteOptions& opts)
{
    BuildOptions build;
    build.saveInvalidBaseParams = opts.saveInvalid;
    if (!opts.date.empty()) {
        const auto date = ImageDate::Parse(opts.date);
        if (!date) {
            std::cerr << "Invalid date \"" << opts.date << "\", expected YYYY-MM-DD\n";
            return std::nullopt;
        }
        build.date = *date;
    }
    return build;
}

void PrintLoadMessages(const LoadResult& load)
{
    for (const auto& m : load.messages)
        std::cerr << m.text << '\n';
}

// Builds the document's image and writes it safely to `out`.
int WriteImage(Document& doc, const std::string& out, const BuildOptions& build)
{
    const SaveResult saved = SaveDocumentFile(doc, out, build);
    switch (saved.status) {
    case SaveStatus::Saved:
        return kExitOk;
    case SaveStatus::FieldError:
        std::cerr << saved.fieldError->control << ": " << saved.fieldError->message << '\n';
        return kExitRefused;
    case SaveStatus::WriteFailed:
        break;
    }
    std::cerr << "Cannot write " << out << ": " << saved.writeError.message() << '\n';
    return kExitNegative;
}

void RegisterDump(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("dump", "Print a settings image's channels, transponders and settings as JSON");
    cmd->add_option("IMAGE", *path, "Settings image file")->required();
    cmd->callback([path, &exitCode] {
        Document doc;
        const LoadResult load = LoadSettingsImageFile(doc, *path);
        if (!load.Loaded()) {
            PrintLoadMessages(load);
            exitCode = kExitRefused;
            return;
        }
        std::cout << DocumentToJson(doc, load).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
        exitCode = kExitOk;
    });
}

void RegisterResave(CLI::App& app, int& exitCode)
{
    struct Args {
        std::string in, out;
        WriteOptions write;
    };
    auto args = std::make_shared<Args>();
    auto* cmd =
        app.add_subcommand("resave", "Load a settings image and write it again as the editor saves it");
    cmd->add_option("IN", args->in, "Settings image to read")->required();
    cmd->add_option("OUT", args->out, "Settings image to write")->required();
    AddWriteOptions(cmd, args->write, true);
    cmd->callback([args, &exitCode] {
        const auto build = MakeBuildOptions(args->write);
        if (!build) {
            exitCode = kExitRefused;
            return;
        }
        Document doc;
        const LoadResult load = LoadSettingsImageFile(doc, args->in);
        PrintLoadMessages(load);
        if (!load.Loaded()) {
            exitCode = kExitRefused;
            return;
        }
        exitCode = WriteImage(doc, args->out, *build);
    });
}

void RegisterNew(CLI::App& app, int& exitCode)
{
    struct Args {
        std::string out;
        WriteOptions write;
    };
    auto args = std::make_shared<Args>();
    auto* cmd =
        app.add_subcommand("new", "Write the settings image of an empty document with default settings");
    cmd->add_option("OUT", args->out, "Settings image to write")->required();
    AddWriteOptions(cmd, args->write, true);
    cmd->callback([args, &exitCode] {
        const auto build = MakeBuildOptions(args->write);
        if (!build) {
            exitCode = kExitRefused;
            return;
        }
        Document doc;
        exitCode = WriteImage(doc, args->out, *build);
    });
}

void RegisterChecksum(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("checksum", "Recalculate every checksum of a settings image file in place");
    cmd->add_option("FILE", *path, "Settings image file")->required();
    cmd->callback([path, &exitCode] {
        const ChecksumResult result = RecalculateFileChecksums(*path);
        switch (result.status) {
        case ChecksumStatus::Recalculated:
            std::cout << result.messages.front().message.text << '\n';
            exitCode = kExitOk;
            return;
        case ChecksumStatus::WrongFile:
            std::cerr << result.messages.front().message.text << '\n';
            exitCode = kExitRefused;
            return;
        case ChecksumStatus::WriteFailed:
            break;
        }
        std::cerr << "Cannot write " << *path << ": " << result.writeError.message() << '\n';
        exitCode = kExitNegative;
    });
}

void RegisterCheck(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd = app.add_subcommand("check", "Verify the checksums of a settings image file");
    cmd->add_option("FILE", *path, "Settings image file")->required();
    cmd->callback([path, &exitCode] {
        auto image = ReadImage(*path);
        if (!image) {
            std::cerr << WrongFileText() << '\n';
            exitCode = kExitRefused;
            return;
        }
        const auto problems = VerifyChecksums(*image);
        for (const auto& p : problems)
            std::cout << p.description << '\n';
        if (problems.empty())
            std::cout << "All checksums are right.\n";
        exitCode = problems.empty() ? kExitOk : kExitNegative;
    });
}

} // namespace

void registerImageCommands(CLI::App& app, int& exitCode)
{
    RegisterDump(app, exitCode);
    RegisterResave(app, exitCode);
    RegisterNew(app, exitCode);
    RegisterChecksum(app, exitCode);
    RegisterCheck(app, exitCode);
    RegisterDiff(app, exitCode);
}

} // namespace trq::cli
