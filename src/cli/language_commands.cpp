// SPDX-License-Identifier: GPL-3.0-or-later
// trq language-template: the English language file that translations start
// from, written from the built-in texts.
#include "cli/commands.h"
#include "config/language.h"
#include "config/profile.h"

#include <iostream>
#include <memory>
#include <string>

namespace trq::cli {

// Adds the language-template command, whose callback writes the built-in English texts to standard
// output, or to FILE when one is named, and reports success or failure through exitCode.
void registerLanguageCommands(CLI::App& app, int& exitCode)
{
    // CLI11 fills the string and runs the callback after this function has returned; the
    // callback's copy of the pointer keeps it alive.
    auto file = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("language-template",
                                       "Write the English language file (every key with its built-in text)");
    cmd->add_option("FILE", *file, "File to write (default: standard output)");
    cmd->callback([file, &exitCode] {
        const std::string text = config::languageTemplate();
        if (file->empty()) {
            std::cout << text << std::flush;
            // The flush comes first so that a failed write shows in the stream state here.
            exitCode = std::cout ? kExitOk : kExitNegative;
            return;
        }
        std::string error;
        if (!config::writeFileAtomically(*file, text, &error)) {
            std::cerr << "Cannot write " << *file << ": " << error << '\n';
            exitCode = kExitNegative;
            return;
        }
        exitCode = kExitOk;
    });
}

} // namespace trq::cli
