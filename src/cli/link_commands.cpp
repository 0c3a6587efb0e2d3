// trq read|write|verify|clear: one whole receiver session each. The port is
// opened, the receiver is woken (switch it on when asked), the operation
// runs, the receiver is taken out of its mode and the port is closed.
// Link settings default to section "RWopts" of trqedit.ini.

#include "cli/commands.h"
#include "cli/link_console.h"
#include "config/language.h"
#include "config/messages.h"
#include "config/options.h"
#include "config/paths.h"
#include "link/engine.h"
#include "link/qt_serial_port.h"

#include <QCoreApplication>
#include <atomic>
#include <csignal>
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

// Builds the link settings from trqedit.ini and the command line; none (with
// the reason printed) when they are not usable.
std::optional<link::LinkSettings> makeSettings(const LinkArgs& a, LinkOp op, config::OptionSet& options)
{
    options = config::loadOptionSet(config::configFilePath());
    // --port wins over the configured port (Port, or Device beyond COM5).
    if (!a.port.empty())
        options.setPortName(a.port);
    if (a.tuner)
        options.cfgTuner = *a.tuner == "TRB2100" ? config::kTunerTrb2100 : config::kTunerTrq4200;
    if (a.method) {
        const int method = *a.method == "service" ? config::kMethodServiceMenu : config::kMethodLoader;
        if (method == config::kMethodServiceMenu && options.cfgTuner == config::kTunerTrb2100) {
            std::cerr << "The TRB2100 has no service menu; use --method loader.\n";
            return std::nullopt;
        }
        options.cfgMethod = method;
    }
    if (a.baud) {
        for (std::size_t i = 0; i < config::kBaudRates.size(); ++i)
            if (config::kBaudRates[i] == *a.baud)
                options.cfgBaud = static_cast<int>(i);
    }
    if (a.delay)
        options.cfgDelay = *a.delay;
    std::string error;
    const auto ls = config::linkSettings(options, &error);
    if (!ls) {
        std::cerr << "Link settings not usable: " << error << '\n';
        return std::nullopt;
    }
    link::LinkSettings s;
    s.tuner = ls->tuner == config::kTunerTrb2100 ? link::Tuner::TRB2100 : link::Tuner::TRQ4200;
    s.method = ls->method == config::kMethodServiceMenu ? link::Method::ServiceMenu : link::Method::Loader;
    s.baudIndex = ls->baudIndex;
    s.delayMs = ls->delayMs;
    s.portText = ls->portName;
    if (a.loaderDir) {
        s.loaderDir = *a.loaderDir;
    } else if (const auto loader = config::loaderFilePath(ls->tuner)) {
        s.loaderDir = loader->parent_path();
    } else {
        s.loaderDir = config::programFolder();
    }
    if (op == LinkOp::Clear && s.method != link::Method::Loader) {
        std::cerr << "Clear needs the loader method.\n";
        return std::nullopt;
    }
    return s;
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

int runSession(const LinkArgs& a, LinkOp op)
{
    config::OptionSet options;
    const auto settings = makeSettings(a, op, options);
    if (!settings)
        return kExitRefused;

    // QSerialPort needs an event dispatcher on this thread (no loop runs).
    std::unique_ptr<QCoreApplication> app;
    static int qtArgc = 1;
    static char qtName[] = "trq";
    static char* qtArgv[] = {qtName, nullptr};
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);

    // Texts of the configured language (English without a language file).
    const config::LanguageTexts language = config::loadLanguage(options.cfgLanguage);
    const auto table = config::filledLinkMessageTable(&language);
    link::LinkMessages messages;
    for (int n = 0; n < link::kLinkMessageCount; ++n)
        messages.setText(n, table[static_cast<std::size_t>(n)]);
    const auto mainTable = config::filledMessageTable(&language);

    LinkConsole console;
    link::QtSerialPort port(link::portDeviceForName(settings->portText));
    link::LinkEngine engine(port, *settings, console.callbacks(), messages);
    engine.setWrongFileText(mainTable[config::kMsgWrongFile]);
    SignalGuard guard(engine.cancelFlag());

    console.line(messages.text(link::kEEtext1));
    const link::Outcome connected = engine.connect();
    link::Outcome outcome = connected;
    if (connected == link::Outcome::Ok) {
        switch (op) {
        case LinkOp::Read:
            outcome = engine.readCommand(a.file).outcome;
            break;
        case LinkOp::Write:
            outcome = engine.writeCommand(a.file).outcome;
            break;
        case LinkOp::Verify:
            engine.setLinkFileName(a.file);
            outcome = engine.verifyCommand().outcome;
            break;
        case LinkOp::Clear:
            outcome = engine.clearCommand().outcome;
            break;
        }
    } else if (connected == link::Outcome::Refused) {
        outcome = link::Outcome::Failed;
    }
    engine.close();
    if (outcome == link::Outcome::Cancelled)
        console.line("Cancelled.");
    return exitCodeFor(outcome);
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
    switch (op) {
    case LinkOp::Read:
        cmd->add_option("FILE", args->file, "Image file to create (replaced only by a complete read)")
            ->required();
        break;
    case LinkOp::Write:
        cmd->add_option("FILE", args->file, "Image file (32768 bytes) to write")
            ->required()
            ->check(CLI::ExistingFile);
        break;
    case LinkOp::Verify:
        cmd->add_option("FILE", args->file, "Image file to compare with the EEPROM")
            ->required()
            ->check(CLI::ExistingFile);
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
