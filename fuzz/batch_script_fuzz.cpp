// SPDX-License-Identifier: GPL-3.0-or-later
// Runs arbitrary text as a `trq batch` script, line by line, on one session,
// and checks the document's rules after every line. Lines whose command
// reads or writes files (open, save, clipboard-set) are skipped, so the
// target never touches the file system.

#include "cli/batch_script.h"
#include "cli/batch_session.h"
#include "fuzz_document.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trq;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    cli::BatchSession session(out);
    std::size_t pos = 0;
    int lines = 0;
    while (pos < script.size() && lines++ < 200) {
        std::size_t end = script.find('\n', pos);
        if (end == std::string_view::npos)
            end = script.size();
        const std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        const auto words = cli::splitScriptLine(line);
        if (words && !words->empty() &&
            ((*words)[0] == "open" || (*words)[0] == "save" || (*words)[0] == "clipboard-set"))
            continue;
        try {
            session.runLine(line);
        } catch (const std::exception&) {
            // a refused line (the session reports it and stops a real script)
        }
        fuzz::checkInvariants(session.editor());
        if (out.tellp() > (1 << 20))
            out.str({});
    }
    return 0;
}
