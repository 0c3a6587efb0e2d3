// SPDX-License-Identifier: GPL-3.0-or-later
// Batch commands of the Lyngsat import window and its record editor:
// lyngsat-open, lyngsat-load, lyngsat-rows, lyngsat-filter, lyngsat-tick,
// lyngsat-edit, lyngsat-save, lyngsat-import. They run the window's own code
// paths; rows are numbered as shown, from 1.

#include "cli/batch_script.h"
#include "cli/batch_session.h"
#include "config/charset.h"
#include "config/paths.h"
#include "exchange/lyngsat_file.h"
#include "exchange/lyngsat_record.h"
#include "exchange/lyngsat_transfer.h"

#include <ostream>
#include <string>
#include <system_error>

namespace trq::cli {
namespace {

LyngsatListKind ListKind(const std::string& word, const std::string& usage)
{
    if (word == "channels" || word == "channel")
        return LyngsatListKind::Channels;
    if (word == "transponders" || word == "transponder")
        return LyngsatListKind::Transponders;
    throw ScriptError("usage: " + usage);
}

int RowNumber(const std::string& word, int rowCount)
{
    const std::optional<int> row = ParsePositive(word);
    if (!row || *row > rowCount)
        throw ScriptError("row " + word + " is not shown (rows 1-" + std::to_string(rowCount) + ")");
    return *row - 1;
}

} // namespace

// The window is shown after a fill: what it reports, then its counts.
void BatchSession::LyngsatShown(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages)
        Message(m.text);
    out_ << "lyngsat: " << lyngsat_.channels.EntryCount() << " channels, "
         << lyngsat_.transponders.EntryCount() << " transponders\n";
}

void BatchSession::LyngsatOpen(const Args& args, const FileFormat& format)
{
    ExpectArgs(args, 1, std::string(format.readCommand) + " PATH");
    LyngsatShown(format.openLyngsat(lyngsat_, args[1]));
}

void BatchSession::LyngsatLoad(const Args& args)
{
    if (args.size() < 2)
        throw ScriptError("usage: lyngsat-load NAME...");
    const std::vector<std::string> names(args.begin() + 1, args.end());
    LyngsatShown(LoadLyngsatSatellites(lyngsat_, LyngsatDatabaseFolder(config::dataFolder()), names));
}

void BatchSession::LyngsatRows(const Args& args)
{
    const std::string usage = "lyngsat-rows channels|transponders";
    ExpectArgs(args, 1, usage);
    const LyngsatList& list = lyngsat_.List(ListKind(args[1], usage));
    const bool channels = list.Kind() == LyngsatListKind::Channels;
    std::string line;
    for (const std::string& caption : list.Captions())
        line += (line.empty() ? "" : "\t") + caption;
    out_ << config::cp1250ToUtf8(line) << '\n';
    for (const int position : list.Rows()) {
        const LyngsatEntry& entry = list.Entry(position);
        line = channels ? std::string(entry.ticked ? "1\t" : "0\t") : std::string();
        line += entry.caption;
        for (const std::string& cell : entry.cells)
            line += '\t' + cell;
        out_ << config::cp1250ToUtf8(line) << '\n';
    }
}

void BatchSession::LyngsatFilter(const Args& args)
{
    const std::string usage = "lyngsat-filter channels|transponders COLUMN TEXT | channels|transponders off";
    if (args.size() < 3)
        throw ScriptError("usage: " + usage);
    LyngsatList& list = lyngsat_.List(ListKind(args[1], usage));
    if (args.size() == 3 && args[2] == "off") {
        list.SetFilterOn(false);
    } else {
        ExpectArgs(args, 3, usage);
        const std::optional<int> column = args[2] == "0" ? std::optional<int>(0) : ParsePositive(args[2]);
        if (!column || *column >= kLyngsatColumns)
            throw ScriptError("column " + args[2] + " is not a column (0-" +
                              std::to_string(kLyngsatColumns - 1) + ")");
        // Pressing a filter button needs the filter bar shown.
        if (!list.FilterOn())
            list.SetFilterOn(true);
        list.ApplyFilter(*column, config::utf8ToCp1250(args[3]));
    }
    out_ << "rows: " << list.CountText() << '\n';
}

void BatchSession::LyngsatTick(const Args& args)
{
    ExpectArgs(args, 1, "lyngsat-tick LIST|visible|none-visible");
    LyngsatList& list = lyngsat_.channels;
    if (args[1] == "visible" || args[1] == "none-visible") {
        list.TickVisible(args[1] == "visible");
    } else {
        std::string error;
        const auto rows = ParseItemList(args[1], list.RowCount(), &error);
        if (!rows)
            throw ScriptError(error);
        for (const int row : *rows)
            list.SetTicked(list.RowEntry(row), true);
    }
    out_ << "checked: " << list.TickedCount() << '\n';
}

void BatchSession::LyngsatEdit(const Args& args)
{
    const std::string usage = "lyngsat-edit channel|transponder ROW FIELD=VALUE...";
    if (args.size() < 3)
        throw ScriptError("usage: " + usage);
    const LyngsatListKind kind = ListKind(args[1], usage);
    const LyngsatList& list = lyngsat_.List(kind);
    const int entry = list.RowEntry(RowNumber(args[2], list.RowCount()));
    const LyngsatTargets targets = kind == LyngsatListKind::Channels
                                       ? LyngsatTargetsOfChannel(lyngsat_, entry)
                                       : LyngsatTargetsOfTransponder(lyngsat_, entry);
    // A double click opens the record editor only with a transponder to show.
    if (!targets.transponder)
        throw ScriptError("the record editor opens only on a row whose Tp. names a transponder");
    LyngsatRecordEditor editor(lyngsat_, targets);
    editor.Show();
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::size_t eq = args[i].find('=');
        if (eq == std::string::npos)
            throw ScriptError("usage: " + usage);
        const std::string field = args[i].substr(0, eq);
        const std::string value = config::utf8ToCp1250(std::string_view(args[i]).substr(eq + 1));
        if (!editor.SetField(field, value))
            throw ScriptError("the record editor refuses " + field + "=" + args[i].substr(eq + 1));
    }
    editor.Apply();
}

void BatchSession::LyngsatSave(const Args& args, const FileFormat& format)
{
    ExpectArgs(args, 1, std::string(format.writeCommand) + " PATH");
    try {
        format.saveLyngsat(lyngsat_, args[1]);
    } catch (const std::system_error& e) {
        throw ScriptError(std::string("Lyngsat database not saved: ") + e.what());
    }
}

void BatchSession::LyngsatImport(const Args& args)
{
    const std::string usage = "lyngsat-import [--before TEXT]";
    std::string before = "1"; // the window's start text
    if (args.size() == 3 && args[1] == "--before")
        before = args[2];
    else if (args.size() != 1)
        throw ScriptError("usage: " + usage);
    const LyngsatTransferPlan plan = PlanLyngsatTransfer(lyngsat_, before);
    const int transpondersBefore = doc_.TransponderCount();
    const auto result = RunLyngsatTransfer(editor_, plan);
    if (!result)
        throw ScriptError(plan.problems.Message().text);
    Report(*result);
    out_ << "imported: " << ForeignChannelsThatFit(plan.transfer.channels.size(), plan.position)
         << " channels, " << doc_.TransponderCount() - transpondersBefore << " transponders\n";
    lyngsat_.Clear();
}

} // namespace trq::cli
