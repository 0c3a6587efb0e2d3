// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace trq::cli {

// The error for a first word that names no command of `app` ("trq nosuch"),
// with the list of the commands there are; none when the command line names
// a command or gives only options.
std::optional<std::string> unknownCommandError(const CLI::App& app, int argc, const char* const* argv);

} // namespace trq::cli
