// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"
#include "cli/commands.h"
#include "config/version.h"

#include <iostream>
#include <string>

// Registers the subcommands, parses the command line and returns the exit code. The register
// functions take exitCode by reference, so a callback run by parse can set it before it is
// returned.
int main(int argc, char** argv)
{
    CLI::App app{"trq - settings image tool for the TRQ4200 and TRB2100 receivers"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "trq (TRQEdit) " + std::string(trq::config::kProgramVersion),
                         "Print the program's version and exit");
    int exitCode = trq::cli::kExitOk;
    trq::cli::registerImageCommands(app, exitCode);
    trq::cli::registerBatchCommand(app, exitCode);
    trq::cli::registerLanguageCommands(app, exitCode);
#ifdef TRQ_HAVE_LINK
    trq::cli::registerLinkCommands(app, exitCode);
#endif
    if (const auto unknown = trq::cli::unknownCommandError(app, argc, argv)) {
        std::cerr << *unknown << '\n';
        return trq::cli::kExitRefused;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version; exit prints their text and returns 0, which
        // maps to kExitOk, while real parse errors give kExitRefused.
        const int rc = app.exit(e);
        return rc == 0 ? trq::cli::kExitOk : trq::cli::kExitRefused;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return trq::cli::kExitRefused;
    }
    return exitCode;
}
