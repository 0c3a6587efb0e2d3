// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <string_view>

namespace trq::cli {

std::optional<std::string> unknownCommandError(const CLI::App& app, int argc, const char* const* argv)
{
    // The tool's own options take no value, so the first word that is not an
    // option is the command.
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--")
            return std::nullopt;
        if (word.starts_with('-'))
            continue;
        std::string names;
        for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
            if (command->get_name() == word)
                return std::nullopt;
            names += (names.empty() ? "" : ", ") + command->get_name();
        }
        return "Unknown command \"" + std::string(word) + "\"; the commands are: " + names +
               "\nRun with --help for more information.";
    }
    return std::nullopt;
}

} // namespace trq::cli
