// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built trq tool through the shell, the way a user's script does.

#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace trq::test {

// One word for sh: in single quotes, a single quote inside written as '\''.
inline std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The tool as a shell word.
inline std::string trqCommand()
{
    return shellQuote(TRQ_BINARY_DIR "/bin/trq");
}

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line; its standard output and error go to files in
// `dir` and come back as texts with the exit code (-1 when killed).
inline RunResult runShell(const std::string& command, const std::filesystem::path& dir)
{
    const std::filesystem::path out = dir / "stdout.txt";
    const std::filesystem::path err = dir / "stderr.txt";
    const int status =
        std::system((command + " >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string())).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

// Runs trq with `args`, each one word.
inline RunResult runTrq(const std::vector<std::string>& args, const std::filesystem::path& dir)
{
    std::string command = trqCommand();
    for (const std::string& arg : args)
        command += " " + shellQuote(arg);
    return runShell(command, dir);
}

} // namespace trq::test
