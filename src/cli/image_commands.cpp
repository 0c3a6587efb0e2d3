// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"
#include "cli/diff_command.h"
#include "cli/image_io.h"
#include "cli/json_document.h"
#include "config/messages.h"
#include "document/document.h"
#include "document/document_cycle.h"
#include "document/image_loader.h"
#include "document/image_writer.h"
#include "document/safe_file.h"
#include "image/checksum.h"
#include "image/layout.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace trq::cli {
namespace {

// Options shared by the commands that write an image.
struct WriteOptions {
    // Empty means that no date was given; makeBuildOptions then leaves the date of the build
    // options untouched.
    std::string date;
    bool saveInvalid = true;
};

// The options are bound by reference and written during the parse, so `opts` must live until then;
// a local variable of the registering function would not do. Without the two flags, saveInvalid
// keeps its default of true.
void addWriteOptions(CLI::App* cmd, WriteOptions& opts, bool withSaveInvalid)
{
    cmd->add_option("--date", opts.date, "Date for the transponder table head, YYYY-MM-DD (default: today)");
    if (withSaveInvalid) {
        // Two flags rather than one with a negation, which --help would show
        // as one odd name.
        cmd->add_flag("--save-invalid", opts.saveInvalid,
                      "Write the base channel as 13456 MHz, FEC 1/2 (\"Save invalid base channel params\"; "
                      "the default)");
        cmd->add_flag_callback(
            "--no-save-invalid", [&opts] { opts.saveInvalid = false; },
            "Write the base channel as it is set");
    }
}

// Turns the options into build options; nullopt (message printed) on a bad date.
std::optional<BuildOptions> makeBuildOptions(const WriteOptions& opts)
{
    BuildOptions build;
    build.saveInvalidBaseParams = opts.saveInvalid;
    if (!opts.date.empty()) {
        const auto date = ImageDate::parse(opts.date);
        if (!date) {
            std::cerr << "Invalid date \"" << opts.date << "\", expected YYYY-MM-DD\n";
            return std::nullopt;
        }
        build.date = *date;
    }
    return build;
}

// Messages go to standard error because standard output may be carrying the image itself. The dump
// command does not use this, as it puts the messages into its JSON.
void printLoadMessages(const LoadResult& load)
{
    for (const auto& m : load.messages)
        std::cerr << m.text << '\n';
}

// Loads the image at `path` ("-": standard input) into `doc`. A refused
// file is named on standard error with the reason, and gives none.
std::optional<LoadResult> loadImage(Document& doc, const std::string& path)
{
    // A file can be refused at two points: here when it cannot be read or has the wrong size, and
    // below when the loader finds no signature.
    const ImageFileRead read = readImageFile(path);
    if (!read.image) {
        std::cerr << wrongFileLine(path, read.problem) << '\n';
        return std::nullopt;
    }
    LoadResult load = loadSettingsImage(doc, *read.image, path);
    // Only this status refuses the image here. With any other the result goes back to the caller,
    // whose task it is to show the messages.
    if (load.status == LoadStatus::WrongSignature) {
        std::cerr << wrongFileLine(path, noSignatureReason()) << '\n';
        return std::nullopt;
    }
    return load;
}

// Builds the document's image and writes it to standard output.
int writeImageToStandardOutput(Document& doc, const BuildOptions& build)
{
    ImageBuffer image;
    // The image is built completely in memory first, so a field error leaves standard output
    // without a single byte. It counts as refused input, whereas a failed write below counts as an
    // operation that did not succeed.
    if (const auto error = buildSettingsImage(doc, image, build)) {
        std::cerr << baseChannelFieldName(error->field) << ": " << error->message << '\n';
        return kExitRefused;
    }
    if (const std::error_code ec = writeStandardOutput(image)) {
        std::cerr << "Cannot write to standard output: " << ec.message() << '\n';
        return kExitNegative;
    }
    return kExitOk;
}

// Builds the document's image and writes it safely to `out` ("-" or
// /dev/stdout: standard output).
int writeImage(Document& doc, const std::string& out, const BuildOptions& build)
{
    if (isStandardOutput(out))
        return writeImageToStandardOutput(doc, build);
    // One call both builds and writes the file, so its status has to tell a rejected base channel
    // field from a failed write. Only the first kind carries a fieldError.
    const SaveResult saved = saveDocumentFile(doc, out, build);
    switch (saved.status) {
    case SaveStatus::Saved:
        return kExitOk;
    case SaveStatus::FieldError:
        std::cerr << baseChannelFieldName(saved.fieldError->field) << ": " << saved.fieldError->message
                  << '\n';
        return kExitRefused;
    // Leaves the switch for the shared failure message below. Having no default case lets the
    // compiler warn when a new status is not handled.
    case SaveStatus::WriteFailed:
        break;
    }
    std::cerr << "Cannot write " << out << ": " << saved.writeError.message() << '\n';
    return kExitNegative;
}

void registerDump(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("dump", "Print a settings image's channels, transponders and settings as JSON");
    cmd->add_option("IMAGE", *path, "Settings image file (- reads standard input)")->required();
    cmd->callback([path, &exitCode] {
        // The document lives only as long as one run of the callback; the JSON is made from it
        // before it goes away.
        Document doc;
        const auto load = loadImage(doc, *path);
        if (!load) {
            exitCode = kExitRefused;
            return;
        }
        // Load messages are part of the JSON, so standard output holds exactly one document.
        // Invalid UTF-8 is replaced rather than ending the command with an exception.
        std::cout << documentToJson(doc, *load).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
        exitCode = kExitOk;
    });
}

// A command that writes a settings image: the OUT argument, the write
// options and, when the command runs, a document that `fill` makes ready
// (false: refused, nothing written) before it is written to OUT.
void addImageWriter(CLI::App* cmd, int& exitCode, std::function<bool(Document&)> fill)
{
    struct Args {
        std::string out;
        WriteOptions write;
    };
    // Shared with the callback because the parse fills these in after this function has returned.
    auto args = std::make_shared<Args>();
    cmd->add_option("OUT", args->out, "Settings image to write (- or /dev/stdout writes standard output)")
        ->required();
    addWriteOptions(cmd, args->write, true);
    cmd->callback([args, &exitCode, fill = std::move(fill)] {
        const auto build = makeBuildOptions(args->write);
        Document doc;
        // The date is tested first, so a bad one ends the command before `fill` reads any input.
        // Both steps print their own reason, which is why nothing is printed here.
        if (!build || !fill(doc)) {
            exitCode = kExitRefused;
            return;
        }
        // By now `fill` has read its input to the end and closed the matter of refusal, so "resave
        // a.bin a.bin" does not start writing the file while still reading it.
        exitCode = writeImage(doc, args->out, *build);
    });
}

void registerResave(CLI::App& app, int& exitCode)
{
    auto in = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("resave", "Load a settings image and write it again as the editor saves it");
    // CLI11 assigns positional arguments in the order they are added. IN has to be added before
    // addImageWriter adds OUT, or the two would change places on the command line.
    cmd->add_option("IN", *in, "Settings image to read (- reads standard input)")->required();
    addImageWriter(cmd, exitCode, [in](Document& doc) {
        const auto load = loadImage(doc, *in);
        if (!load)
            return false;
        printLoadMessages(*load);
        return true;
    });
}

// The fill step does nothing: a default-constructed Document already is the empty document to
// write.
void registerNew(CLI::App& app, int& exitCode)
{
    auto* cmd =
        app.add_subcommand("new", "Write the settings image of an empty document with default settings");
    addImageWriter(cmd, exitCode, [](Document&) { return true; });
}

// Checksums of an image read from standard input, written to standard output.
int recalculateStandardStreams()
{
    // Only the size is tested on this path, not the signature. The whole image is in memory before
    // the first byte goes out.
    ImageFileRead read = readImageFile("-");
    if (!read.image) {
        std::cerr << wrongFileLine("-", read.problem) << '\n';
        return kExitRefused;
    }
    recalculateChecksums(*read.image);
    if (const std::error_code ec = writeStandardOutput(*read.image)) {
        std::cerr << "Cannot write to standard output: " << ec.message() << '\n';
        return kExitNegative;
    }
    return kExitOk;
}

// Why a file cannot have its checksums recalculated in place.
std::string checksumRefusalReason(const std::string& path)
{
    // The checksum result says that the file was refused but is not used for the reason, so the
    // tests are repeated here to find one. The target test reports by throwing and comes first; an
    // unreadable file or a wrong size is found second.
    try {
        checkWritableTarget(path);
    } catch (const std::system_error& e) {
        return e.code().message();
    }
    const ImageFileRead read = readImageFile(path);
    // When the file passes both tests this time, the general text is used so that the line still
    // has a reason.
    return read.image ? std::string("cannot be read") : read.problem;
}

void registerChecksum(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd =
        app.add_subcommand("checksum", "Recalculate every checksum of a settings image file in place");
    cmd->add_option("FILE", *path, "Settings image file (-: from standard input to standard output)")
        ->required();
    cmd->callback([path, &exitCode] {
        // Standard input has no file to change in place, so "-" turns the command into a filter
        // and must be caught before the path is used as a file name.
        if (isStandardInput(*path)) {
            exitCode = recalculateStandardStreams();
            return;
        }
        const ChecksumResult result = recalculateFileChecksums(*path);
        switch (result.status) {
        case ChecksumStatus::Recalculated:
            // Taking the first message relies on a Recalculated result having at least one.
            std::cout << result.messages.front().message.text << '\n';
            exitCode = kExitOk;
            return;
        case ChecksumStatus::WrongFile:
            std::cerr << wrongFileLine(*path, checksumRefusalReason(*path)) << '\n';
            exitCode = kExitRefused;
            return;
        case ChecksumStatus::WriteFailed:
            break;
        }
        std::cerr << "Cannot write " << *path << ": " << result.writeError.message() << '\n';
        exitCode = kExitNegative;
    });
}

void registerCheck(CLI::App& app, int& exitCode)
{
    auto path = std::make_shared<std::string>();
    auto* cmd = app.add_subcommand("check", "Verify the checksums of a settings image file");
    cmd->add_option("FILE", *path, "Settings image file (- reads standard input)")->required();
    cmd->callback([path, &exitCode] {
        const ImageFileRead read = readImageFile(*path);
        if (!read.image) {
            std::cerr << wrongFileLine(*path, read.problem) << '\n';
            exitCode = kExitRefused;
            return;
        }
        // An empty list means that every checksum matches. Mismatches are the result of this
        // command and go to standard output with exit code 1; a file that cannot be checked goes
        // to standard error with exit code 2.
        const auto problems = verifyChecksums(*read.image);
        for (const auto& p : problems)
            std::cout << p.description << '\n';
        if (problems.empty())
            std::cout << "All checksums are right.\n";
        exitCode = problems.empty() ? kExitOk : kExitNegative;
    });
}

} // namespace

// CLI11 lists subcommands in the order they are added, so this order shows in --help. Every
// callback keeps a reference to exitCode, which must outlive the parse.
void registerImageCommands(CLI::App& app, int& exitCode)
{
    registerDump(app, exitCode);
    registerResave(app, exitCode);
    registerNew(app, exitCode);
    registerChecksum(app, exitCode);
    registerCheck(app, exitCode);
    registerDiff(app, exitCode);
}

} // namespace trq::cli
