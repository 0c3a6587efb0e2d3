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
    for (const FileFormat& f : FileFormats()) {
        for (const std::string_view word : {f.readCommand, f.listCommand, f.writeCommand}) {
            if (word.empty())
                continue;
            ++commands;
            std::ostringstream out;
            BatchSession session(out);
            try {
                session.RunLine(word);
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

} // namespace
} // namespace trq::cli
