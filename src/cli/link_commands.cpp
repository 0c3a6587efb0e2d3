// SPDX-License-Identifier: GPL-3.0-or-later
// trq read|write|verify|clear: one whole receiver session each. The port is
// opened, the receiver is woken (switch it on when asked), the operation
// runs, the receiver is taken out of its mode and the port is closed.
// Link settings default to section "RWopts" of trqedit.ini.

#include "cli/commands.h"
#include "cli/image_io.h"
#include "cli/link_console.h"
#include "config/options.h"
#include "config/paths.h"
#include "link/qt_serial_port.h"
#include "link/session.h"

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace trq::cli {
namespace {

enum class LinkOp { Read, Write, Verify, Clear };

struct LinkArgs {
    std::string port;
    std::optional<std::string> tuner, method, delay;
    std::optional<int> baud;
    std::optional<std::string> loaderDir;
    std::string file;
    // write and clear: the backup made first; write: the verify after it.
    bool noBackup = false;
    std::optional<std::string> backupDir;
    std::optional<bool> verify;
};

// The cancel flag of the running session, set by SIGINT/SIGTERM.
std::atomic<std::atomic<bool>*> g_cancelFlag{nullptr};

extern "C" void onLinkSignal(int)
{
    if (std::atomic<bool>* flag = g_cancelFlag.load())
        flag->store(true);
}

class SignalGuard {
public:
    explicit SignalGuard(std::atomic<bool>& flag)
    {
        g_cancelFlag.store(&flag);
        struct sigaction sa {};
        sa.sa_handler = onLinkSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        sigaction(SIGINT, &sa, &oldInt_);
        sigaction(SIGTERM, &sa, &oldTerm_);
    }
    ~SignalGuard()
    {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
        g_cancelFlag.store(nullptr);
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

// The session's setup from trqedit.ini and the command line; none (with the
// reason printed) when it is not usable.
std::optional<link::SessionSetup> makeSetup(const LinkArgs& a, LinkOp op)
{
    config::OptionSet options = config::loadOptionSet(config::configFilePath());
    // --port wins over the configured port (Port, or Device beyond COM5).
    if (!a.port.empty())
        options.setPortName(a.port);
    if (a.tuner)
        options.tunerModel = *a.tuner == "TRB2100" ? config::kTunerTrb2100 : config::kTunerTrq4200;
    if (a.method) {
        const int method = *a.method == "service" ? config::kMethodServiceMenu : config::kMethodLoader;
        if (method == config::kMethodServiceMenu && options.tunerModel == config::kTunerTrb2100) {
            std::cerr << "The TRB2100 has no service menu; use --method loader.\n";
            return std::nullopt;
        }
        options.writeMethod = method;
    }
    if (a.baud) {
        for (std::size_t i = 0; i < config::kBaudRates.size(); ++i)
            if (config::kBaudRates[i] == *a.baud)
                options.baudRateIndex = static_cast<int>(i);
    }
    if (a.delay)
        options.delayText = *a.delay;
    std::string error;
    auto setup = link::sessionSetup(options, &error);
    if (!setup) {
        std::cerr << "Link settings not usable: " << error << '\n';
        return std::nullopt;
    }
    if (a.loaderDir)
        setup->settings.loaderDir = *a.loaderDir;
    if (a.noBackup)
        setup->safety.backup = false;
    if (a.backupDir) {
        // Naming the folder asks for the backup, whatever trqedit.ini says.
        setup->safety.backup = true;
        setup->safety.backupFolder = *a.backupDir;
    }
    if (a.verify)
        setup->safety.verifyAfterWrite = *a.verify;
    if (op == LinkOp::Clear && setup->settings.method != link::Method::Loader) {
        std::cerr << "Clear needs the loader method.\n";
        return std::nullopt;
    }
    return setup;
}

int exitCodeFor(link::Outcome outcome)
{
    switch (outcome) {
    case link::Outcome::Ok:
        return kExitOk;
    case link::Outcome::Refused:
        return kExitRefused;
    default:
        return kExitNegative;
    }
}

link::Operation operationFor(LinkOp op)
{
    switch (op) {
    case LinkOp::Read:
        return link::Operation::Read;
    case LinkOp::Write:
        return link::Operation::Write;
    case LinkOp::Verify:
        return link::Operation::Verify;
    case LinkOp::Clear:
        break;
    }
    return link::Operation::Clear;
}

// The session reads and writes files: standard input ("-") and standard
// output ("-", /dev/stdout) go through a private temporary folder that is
// removed again.
class StreamFolder {
public:
    StreamFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "trq-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
    }
    ~StreamFolder()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    StreamFolder(const StreamFolder&) = delete;
    StreamFolder& operator=(const StreamFolder&) = delete;

    bool usable() const { return !folder_.empty(); }
    std::filesystem::path file() const { return folder_ / "image.bin"; }

private:
    std::filesystem::path folder_;
};

int runSessionOn(const LinkArgs& a, LinkOp op);

int runSession(const LinkArgs& a, LinkOp op)
{
    const bool fromInput = (op == LinkOp::Write || op == LinkOp::Verify) && isStandardInput(a.file);
    const bool toOutput = op == LinkOp::Read && isStandardOutput(a.file);
    if (!fromInput && !toOutput)
        return runSessionOn(a, op);

    StreamFolder folder;
    if (!folder.usable()) {
        std::cerr << "Error: no temporary folder for standard " << (fromInput ? "input" : "output") << '\n';
        return kExitRefused;
    }
    LinkArgs args = a;
    args.file = folder.file().string();
    if (fromInput) {
        const ImageFileRead read = readImageFile("-");
        if (!read.image) {
            std::cerr << wrongFileLine("-", read.problem) << '\n';
            return kExitRefused;
        }
        std::ofstream out(args.file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(read.image->data()),
                  static_cast<std::streamsize>(read.image->size()));
        if (!out.flush()) {
            std::cerr << "Error: cannot keep standard input in " << args.file << '\n';
            return kExitRefused;
        }
    }
    const int status = runSessionOn(args, op);
    if (toOutput && status == 0) {
        const ImageFileRead read = readImageFile(args.file);
        if (!read.image) {
            std::cerr << wrongFileLine(args.file, read.problem) << '\n';
            return kExitRefused;
        }
        if (const std::error_code e = writeStandardOutput(*read.image)) {
            std::cerr << "Error: standard output: " << e.message() << '\n';
            return kExitRefused;
        }
    }
    return status;
}

int runSessionOn(const LinkArgs& a, LinkOp op)
{
    auto setup = makeSetup(a, op);
    if (!setup)
        return kExitRefused;

    // QSerialPort needs an event dispatcher on this thread (no loop runs).
    std::unique_ptr<QCoreApplication> app;
    static int qtArgc = 1;
    static char qtName[] = "trq";
    static char* qtArgv[] = {qtName, nullptr};
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);

    LinkConsole console;
    const std::string firstLine = setup->messages.text(link::kEEtext1);
    link::QtSerialPort port(link::portDeviceForName(setup->settings.portName));
    link::LinkSession session(port, std::move(*setup), console.callbacks());
    SignalGuard guard(session.engine().cancelFlag());

    // A source that cannot be sent is refused before the receiver is woken.
    const link::Operation operation = operationFor(op);
    if (!session.checkFile(operation, a.file))
        return kExitRefused;
    if (!session.checkLoader())
        return kExitRefused;
    // The port is opened before the user is asked to switch the receiver
    // off: a wrong port, or one the user may not use, fails at once.
    if (!port.open()) {
        link::MessageBox box;
        box.caption = "Error";
        box.text = port.errorText();
        console.box(box);
        return kExitNegative;
    }
    // An image that is not a valid settings image is written all the same
    // (a raw backup goes back as it was read), with the warning the editor
    // asks about.
    if (operation == link::Operation::Write) {
        if (const auto warning = session.imageWarning(a.file))
            console.line(*warning);
    }
    console.line(firstLine);
    link::CommandResult result{link::Outcome::Failed, 0};
    const link::Outcome connected = session.connect();
    if (connected == link::Outcome::Ok)
        result = session.run(operation, a.file);
    else if (connected == link::Outcome::Cancelled)
        result.outcome = connected;
    session.close();
    if (result.outcome == link::Outcome::Cancelled)
        console.line("Cancelled.");
    // A write or clear that started and did not end leaves the receiver
    // with part of its settings.
    if (connected == link::Outcome::Ok && (op == LinkOp::Write || op == LinkOp::Clear) &&
        result.outcome != link::Outcome::Ok && result.outcome != link::Outcome::Refused)
        console.line(session.engine().messages().note(config::kNoteIncomplete));
    return exitCodeFor(result.outcome);
}

void addLinkCommand(CLI::App& app, int& exitCode, LinkOp op, const char* name, const char* help)
{
    auto args = std::make_shared<LinkArgs>();
    CLI::App* cmd = app.add_subcommand(name, help);
    cmd->add_option("--port", args->port,
                    "Serial device: COM1..COM5 or a device path (e.g. /dev/ttyUSB0) (default: trqedit.ini)");
    cmd->add_option("--tuner", args->tuner, "Receiver model (default: trqedit.ini, else TRQ4200)")
        ->check(CLI::IsMember({"TRQ4200", "TRB2100"}));
    cmd->add_option("--method", args->method, "Transfer method (default: trqedit.ini, else loader)")
        ->check(CLI::IsMember({"loader", "service"}));
    cmd->add_option("--baud", args->baud, "Link speed after connecting (default: trqedit.ini, else 115200)")
        ->check(CLI::IsMember({19200, 38400, 57600, 115200}));
    cmd->add_option("--delay", args->delay, "Pause unit in ms (default: trqedit.ini, else 2)")
        ->check(CLI::Range(0, 999));
    cmd->add_option("--loader-dir", args->loaderDir, "Folder of load2100.ldr / load4200.ldr")
        ->check(CLI::ExistingDirectory);
    if (op == LinkOp::Write || op == LinkOp::Clear) {
        auto* noBackup = cmd->add_flag("--no-backup", args->noBackup,
                                       "Do not save the receiver's settings first (default: trqedit.ini, "
                                       "Opts/Backup, else saved in the Backups folder)");
        cmd->add_option(
               "--backup-dir", args->backupDir,
               "Save the backup in DIR (even with Opts/Backup=0; default: Backups in the program's folder)")
            ->excludes(noBackup);
    }
    if (op == LinkOp::Write) {
        auto* verify = cmd->add_flag_callback(
            "--verify", [args] { args->verify = true; },
            "Read the EEPROM back and compare it after writing (default: trqedit.ini, Opts/VerifyWrite, "
            "else on)");
        cmd->add_flag_callback(
               "--no-verify", [args] { args->verify = false; }, "Do not compare after writing")
            ->excludes(verify);
    }
    switch (op) {
    case LinkOp::Read:
        cmd->add_option("FILE", args->file,
                        "Image file to create (replaced only by a complete read; - for standard output)")
            ->required();
        break;
    case LinkOp::Write:
        cmd->add_option("FILE", args->file, "Image file (32768 bytes) to write (- for standard input)")
            ->required()
            ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
        break;
    case LinkOp::Verify:
        cmd->add_option("FILE", args->file, "Image file to compare with the EEPROM (- for standard input)")
            ->required()
            ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
        break;
    case LinkOp::Clear:
        break;
    }
    cmd->callback([args, op, &exitCode] { exitCode = runSession(*args, op); });
}

} // namespace

void registerLinkCommands(CLI::App& app, int& exitCode)
{
    addLinkCommand(app, exitCode, LinkOp::Read, "read", "Read the receiver's EEPROM into an image file");
    addLinkCommand(app, exitCode, LinkOp::Write, "write", "Write an image file into the receiver's EEPROM");
    addLinkCommand(app, exitCode, LinkOp::Verify, "verify",
                   "Compare the receiver's EEPROM with an image file");
    addLinkCommand(app, exitCode, LinkOp::Clear, "clear", "Clear the receiver's EEPROM (loader method)");
}

} // namespace trq::cli
