// SPDX-License-Identifier: GPL-3.0-or-later
// Batch commands of the DVB and Pioneer PATCH import windows: list-dvb,
// list-pioneer, import-dvb, import-pioneer. They run the windows' own code
// paths (the listing on show, the transfer on OK); the file formats name
// them (exchange/file_formats.h).

#include "cli/batch_script.h"
#include "cli/batch_session.h"
#include "config/charset.h"
#include "exchange/file_formats.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace trq::cli {

// Reads a foreign channel file into a list of rows, then either prints the rows or transfers the
// ticked ones into the document. Both commands leave the reading to the format and print its
// messages before their own output. The list is local to each command, so an import reads its file
// again.
void BatchSession::listForeign(const Args& args, const FileFormat& format)
{
    expectArgs(args, 1, std::string(format.listCommand) + " PATH");
    const ForeignImportList list = format.readForeign(args[1]);
    for (const UserMessage& m : list.messages())
        printMessage(m.text);
    int n = 0;
    for (const ForeignRow& row : list.rows())
        out_ << ++n << '\t' << foreignRowKindName(row.kind) << '\t' << config::cp1250ToUtf8(row.caption)
             << '\n';
    out_ << "channels: " << list.channelCount() << '\n';
}

void BatchSession::importForeign(const Args& args, const FileFormat& format)
{
    const std::string usage = std::string(format.readCommand) + " PATH [--tick LIST] [--before TEXT]";
    std::string tick = "none";
    std::string before = "1"; // the window's start text
    const std::string path = pathAmongOptions(args, usage, [&](std::size_t& i) {
        // An option as the last word has no value and falls through to false; pathAmongOptions
        // then refuses it because it starts with "--".
        if ((args[i] == "--tick" || args[i] == "--before") && i + 1 < args.size()) {
            (args[i] == "--tick" ? tick : before) = args[i + 1];
            // Steps over the value, which would otherwise be taken for the path.
            ++i;
            return true;
        }
        return false;
    });

    const ForeignImportList list = format.readForeign(path);
    for (const UserMessage& m : list.messages())
        printMessage(m.text);
    std::string error;
    // The items "2,4" become the indexes 1 and 3; the default "none" gives an empty list, not an
    // error.
    const auto rows = parseItemList(tick, list.rowCount(), &error);
    if (!rows)
        throw ScriptError(error);
    std::vector<bool> ticked(static_cast<std::size_t>(list.rowCount()), false);
    for (const int row : *rows)
        ticked[static_cast<std::size_t>(row)] = true;

    // Counted before the transfer changes the document, so that the difference below is the number
    // of transponders it added.
    const int transpondersBefore = doc_.transponderCount();
    const auto result = format.transferForeign(editor_, list, ticked, before);
    if (!result)
        throw ScriptError(std::to_string(rows->size()) + " ticked rows do not fit beside the " +
                          std::to_string(doc_.channelCount()) + " channels of the list; nothing imported");
    report(*result);
    out_ << "imported: " << foreignChannelsThatFit(rows->size(), list.insertPosition(before)) << " channels, "
         << doc_.transponderCount() - transpondersBefore << " transponders\n";
}

} // namespace trq::cli
