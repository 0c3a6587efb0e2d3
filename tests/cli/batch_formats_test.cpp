// SPDX-License-Identifier: GPL-3.0-or-later
// Every batch command a file format names runs that format's command: the
// word is known and, without its arguments, answers with its own usage.

#include "cli/batch_session.h"
#include "exchange/file_formats.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace trq::cli {
namespace {

TEST(BatchFormats, EveryCommandOfTheFileFormatsExists)
{
    int commands = 0;
    for (const FileFormat& f : fileFormats()) {
        for (const std::string_view word : {f.readCommand, f.listCommand, f.writeCommand}) {
            if (word.empty())
                continue;
            ++commands;
            std::ostringstream out;
            BatchSession session(out);
            try {
                session.runLine(word);
                ADD_FAILURE() << word << " ran without a path";
            } catch (const ScriptError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("usage: " + std::string(word) + " PATH", 0), 0u)
                    << f.name << ": " << e.what();
            }
        }
    }
    // import-bin; import-trq, export-trq; export-text; list-dvb, import-dvb;
    // list-pioneer, import-pioneer; lyngsat-open, lyngsat-save.
    EXPECT_EQ(commands, 10);
}

// The file commands read one PATH among their options; what they cannot
// read is refused before any file is touched (none of these paths exists).
TEST(BatchFormats, FileCommandsRefuseWhatIsNotOnePathAmongTheirOptions)
{
    const struct {
        const char* line;
        const char* error; // the start of the refusal
    } cases[] = {
        {"export-text a.txt b.txt", "usage: export-text PATH"},
        {"export-text --bogus a.txt", "usage: export-text PATH"},
        {"export-text --channels", "--channels needs a value"},
        {"export-text --channels all", "usage: export-text PATH"},
        {"export-trq a.trq --columns name", "usage: export-trq PATH"}, // only the text export has columns
        {"import-trq a.trq --before 3 --with-numbers", "usage: import-trq PATH"},
        {"import-trq a.trq b.trq", "usage: import-trq PATH"},
        {"import-dvb a.dvb --tick", "usage: import-dvb PATH"}, // --tick without its value
        {"import-dvb --before 2 a.dvb b.dvb", "usage: import-dvb PATH"},
        {"import-pioneer -- a.rcu", "usage: import-pioneer PATH"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        BatchSession session(out);
        try {
            session.runLine(c.line);
            ADD_FAILURE() << c.line << " ran";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.line << ": " << e.what();
        }
    }
}

} // namespace
} // namespace trq::cli
