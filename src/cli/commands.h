// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

namespace trq::cli {

// Exit codes shared by every subcommand.
enum ExitCode : int {
    kExitOk = 0,       // success
    kExitNegative = 1, // a check or an operation that ran but did not succeed
    kExitRefused = 2,  // refused input: wrong file, bad arguments, script error
};

// Each family of subcommands registers itself on the application. A
// subcommand's callback stores its exit code in `exitCode`.
void registerImageCommands(CLI::App& app, int& exitCode);
void registerBatchCommand(CLI::App& app, int& exitCode);
void registerLanguageCommands(CLI::App& app, int& exitCode);
#ifdef TRQ_HAVE_LINK
void registerLinkCommands(CLI::App& app, int& exitCode);
#endif

} // namespace trq::cli
