// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_session.h"
#include "cli/commands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace trq::cli {

// Adds the "batch" subcommand and hands its script to a BatchSession that prints to standard
// output. Option parsing fills the shared script string first; the callback then chooses standard
// input or a file and stores what the session returns in exitCode. A script that cannot be opened
// is refused on standard error with kExitRefused, before a line of it runs. exitCode is captured
// by reference, so the caller's variable must outlive the parsing of the app.
void registerBatchCommand(CLI::App& app, int& exitCode)
{
    // add_option keeps a reference to this string and the callback runs after this function has
    // returned, so a plain local would dangle. The copy of the pointer in the lambda keeps the
    // string alive. It stays "-" when SCRIPT is not given, which selects standard input.
    auto script = std::make_shared<std::string>("-");
    auto* cmd = app.add_subcommand(
        "batch", "Run a script of document commands, one per line ('-' or none: standard input)");
    cmd->add_option("SCRIPT", *script, "Script file, or - for standard input");
    cmd->footer(
        "Commands: open PATH | new | save PATH [--date YYYY-MM-DD] | view channels|transponders |\n"
        "  select all|none|1,3,5-9 | focus N | delete | insert [TP-FIELDS] | clear | move N | drop N |\n"
        "  copy | cut | paste | undo | clipboard | clipboard-set PATH | select-by KIND [ARG] |\n"
        "  select-tp all|without-channels|hotbird|astra|other|invert | set active|locked|pin on|off |\n"
        "  set ecm 0|1|2 | set ca NAME | set diseqc A-D | swap-diseqc X Y | edit-channel N FIELD=VALUE... |\n"
        "  edit-tp N FIELD=VALUE... | find TEXT [--case] [--whole] [--up] | find-next | find-prev |\n"
        "  hex sid|tid|nid|ecm|avpid on|off | channels-on-tp [select] | panel | dump |\n"
        "  export-trq PATH [--channels C] [--transponders T] (C, T: all|selected|none) |\n"
        "  export-text PATH [--channels C] [--transponders T] [--columns chNumber,chName,...] |\n"
        "  import-trq|import-bin PATH [--channels C] [--transponders T] [--before N | --with-numbers]\n"
        "  (C, T: all|no-duplicates|none) |\n"
        "  list-dvb|list-pioneer PATH | import-dvb|import-pioneer PATH [--tick 1,3,5-9|all] [--before N] |\n"
        "  lyngsat-open PATH | lyngsat-load NAME... | lyngsat-rows channels|transponders |\n"
        "  lyngsat-filter channels|transponders COLUMN TEXT | lyngsat-filter channels|transponders off |\n"
        "  lyngsat-tick 1,3,5-9|visible|none-visible | lyngsat-edit channel|transponder ROW FIELD=VALUE... "
        "|\n"
        "  lyngsat-save PATH | lyngsat-import [--before N]\n"
        "'#' starts a comment. The first failing line stops the script (exit code 2).");
    cmd->callback([script, &exitCode] {
        BatchSession session(std::cout);
        if (*script == "-") {
            exitCode = session.run(std::cin, std::cerr);
            return;
        }
        std::error_code ec;
        // On some platforms a folder opens as a stream without an error, so it is refused by name
        // here. With the error_code a missing path gives false instead of throwing, and the open
        // below reports it.
        if (std::filesystem::is_directory(*script, ec)) {
            std::cerr << "Cannot read script " << *script << ": it is a folder\n";
            exitCode = kExitRefused;
            return;
        }
        // Binary mode passes line ends on as they stand in the file.
        std::ifstream in(*script, std::ios::binary);
        if (!in) {
            std::cerr << "Cannot read script " << *script << '\n';
            exitCode = kExitRefused;
            return;
        }
        exitCode = session.run(in, std::cerr);
    });
}

} // namespace trq::cli
