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

// Works on one Lyngsat database that the session holds in lyngsat_, with a channel list and a
// transponder list. Open and load fill it, the row, filter, tick and edit commands work on its
// lists, save writes it out and import transfers it into the document. The state lasts from one
// command to the next, so a row number means the row shown at that moment and a changed filter can
// change which entry it names. A finished import empties the database; a refused one throws before
// that.
LyngsatListKind listKind(const std::string& word, const std::string& usage)
{
    // Singular and plural are both taken, since lyngsat-edit names one record and the other
    // commands name a list.
    if (word == "channels" || word == "channel")
        return LyngsatListKind::Channels;
    if (word == "transponders" || word == "transponder")
        return LyngsatListKind::Transponders;
    throw ScriptError("usage: " + usage);
}

int rowNumber(const std::string& word, int rowCount)
{
    // parsePositive refuses 0, so the index returned below is never negative. With 5 rows, "5"
    // gives 4 and "6" is refused.
    const std::optional<int> row = parsePositive(word);
    if (!row || *row > rowCount)
        throw ScriptError("row " + word + " is not shown (rows 1-" + std::to_string(rowCount) + ")");
    return *row - 1;
}

} // namespace

// The window is shown after a fill: what it reports, then its counts.
void BatchSession::lyngsatShown(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages)
        printMessage(m.text);
    out_ << "lyngsat: " << lyngsat_.channels.entryCount() << " channels, "
         << lyngsat_.transponders.entryCount() << " transponders\n";
}

void BatchSession::lyngsatOpen(const Args& args, const FileFormat& format)
{
    // The format supplies the command word for the usage text as well as the function that fills
    // the database.
    expectArgs(args, 1, std::string(format.readCommand) + " PATH");
    lyngsatShown(format.openLyngsat(lyngsat_, args[1]));
}

void BatchSession::lyngsatLoad(const Args& args)
{
    // The command word counts as the first argument, so two words are the least that name a
    // satellite.
    if (args.size() < 2)
        throw ScriptError("usage: lyngsat-load NAME...");
    const std::vector<std::string> names(args.begin() + 1, args.end());
    lyngsatShown(loadLyngsatSatellites(lyngsat_, lyngsatDatabaseFolder(config::dataFolder()), names));
}

void BatchSession::lyngsatRows(const Args& args)
{
    const std::string usage = "lyngsat-rows channels|transponders";
    expectArgs(args, 1, usage);
    const LyngsatList& list = lyngsat_.list(listKind(args[1], usage));
    const bool channels = list.kind() == LyngsatListKind::Channels;
    std::string line;
    for (const std::string& caption : list.captions())
        line += (line.empty() ? "" : "\t") + caption;
    // The lists hold CP1250 text; the line is put together in that encoding and converted once, as
    // a whole.
    out_ << config::cp1250ToUtf8(line) << '\n';
    // rows() gives the entry positions in the order shown, so the nth line printed after the
    // captions is the row that lyngsat-tick and lyngsat-edit call n.
    for (const int position : list.rows()) {
        const LyngsatEntry& entry = list.entry(position);
        // Only channel rows start with a tick mark, 1 or 0, in a field of its own.
        line = channels ? std::string(entry.ticked ? "1\t" : "0\t") : std::string();
        line += entry.caption;
        for (const std::string& cell : entry.cells)
            line += '\t' + cell;
        out_ << config::cp1250ToUtf8(line) << '\n';
    }
}

void BatchSession::lyngsatFilter(const Args& args)
{
    const std::string usage = "lyngsat-filter channels|transponders COLUMN TEXT | channels|transponders off";
    if (args.size() < 3)
        throw ScriptError("usage: " + usage);
    LyngsatList& list = lyngsat_.list(listKind(args[1], usage));
    // Three words are valid only with "off"; expectArgs below insists on four for a column and its
    // text.
    if (args.size() == 3 && args[2] == "off") {
        list.setFilterOn(false);
    } else {
        expectArgs(args, 3, usage);
        // Columns count from 0, which parsePositive refuses, so "0" is taken separately.
        const std::optional<int> column = args[2] == "0" ? std::optional<int>(0) : parsePositive(args[2]);
        if (!column || *column >= kLyngsatColumns)
            throw ScriptError("column " + args[2] + " is not a column (0-" +
                              std::to_string(kLyngsatColumns - 1) + ")");
        // Pressing a filter button needs the filter bar shown.
        if (!list.filterOn())
            list.setFilterOn(true);
        // The text is converted from the script's UTF-8 to the CP1250 of the cells it is meant
        // for.
        list.applyFilter(*column, config::utf8ToCp1250(args[3]));
    }
    out_ << "rows: " << list.countText() << '\n';
}

void BatchSession::lyngsatTick(const Args& args)
{
    expectArgs(args, 1, "lyngsat-tick LIST|visible|none-visible");
    // Ticks belong to the channel list alone, so this command takes no list name.
    LyngsatList& list = lyngsat_.channels;
    if (args[1] == "visible" || args[1] == "none-visible") {
        list.tickVisible(args[1] == "visible");
    } else {
        std::string error;
        // The whole item list is checked before the first tick is set, so a bad item leaves the
        // ticks as they were.
        const auto rows = parseItemList(args[1], list.rowCount(), &error);
        if (!rows)
            throw ScriptError(error);
        // Ticks are added to those already set: "none" changes nothing here, while "none-visible"
        // goes through tickVisible(false). rowEntry turns the shown row into its entry, so with a
        // filter on, row 1 need not be entry 0.
        for (const int row : *rows)
            list.setTicked(list.rowEntry(row), true);
    }
    out_ << "checked: " << list.tickedCount() << '\n';
}

void BatchSession::lyngsatEdit(const Args& args)
{
    const std::string usage = "lyngsat-edit channel|transponder ROW FIELD=VALUE...";
    if (args.size() < 3)
        throw ScriptError("usage: " + usage);
    const LyngsatListKind kind = listKind(args[1], usage);
    const LyngsatList& list = lyngsat_.list(kind);
    // Two steps lead from the word to the record: "3" becomes row index 2, and rowEntry gives the
    // entry shown there.
    const int entry = list.rowEntry(rowNumber(args[2], list.rowCount()));
    // The same entry number means different records in the two lists, so the kind decides which
    // lookup finds the records to edit.
    const LyngsatTargets targets = kind == LyngsatListKind::Channels
                                       ? lyngsatTargetsOfChannel(lyngsat_, entry)
                                       : lyngsatTargetsOfTransponder(lyngsat_, entry);
    // A double click opens the record editor only with a transponder to show.
    if (!targets.transponder)
        throw ScriptError("the record editor opens only on a row whose Tp. names a transponder");
    LyngsatRecordEditor editor(lyngsat_, targets);
    editor.show();
    // The words from index 3 on are fields, set in the order given. With no such word the editor
    // is still shown and applied.
    for (std::size_t i = 3; i < args.size(); ++i) {
        // Only the first '=' divides the word, so "A=B=C" sets field A to "B=C".
        const std::size_t eq = args[i].find('=');
        if (eq == std::string::npos)
            throw ScriptError("usage: " + usage);
        const std::string field = args[i].substr(0, eq);
        const std::string value = config::utf8ToCp1250(std::string_view(args[i]).substr(eq + 1));
        // The message repeats the value from the script word, still in UTF-8, not the converted
        // copy.
        if (!editor.setField(field, value))
            throw ScriptError("the record editor refuses " + field + "=" + args[i].substr(eq + 1));
    }
    // Reached only when the editor has accepted every field; a refused one throws before anything
    // is applied.
    editor.apply();
}

void BatchSession::lyngsatSave(const Args& args, const FileFormat& format)
{
    expectArgs(args, 1, std::string(format.writeCommand) + " PATH");
    // A system error becomes a ScriptError so that the reason says which action failed.
    try {
        format.saveLyngsat(lyngsat_, args[1]);
    } catch (const std::system_error& e) {
        throw ScriptError(std::string("Lyngsat database not saved: ") + e.what());
    }
}

void BatchSession::lyngsatImport(const Args& args)
{
    const std::string usage = "lyngsat-import [--before TEXT]";
    std::string before = "1"; // the window's start text
    // Just two forms are valid: the command alone, or the option together with its value.
    if (args.size() == 3 && args[1] == "--before")
        before = args[2];
    else if (args.size() != 1)
        throw ScriptError("usage: " + usage);
    // The plan is made first and kept, because both the refusal text and the channel count below
    // are taken from it.
    const LyngsatTransferPlan plan = planLyngsatTransfer(lyngsat_, before);
    const int transpondersBefore = doc_.transponderCount();
    const auto result = runLyngsatTransfer(editor_, plan);
    if (!result)
        throw ScriptError(plan.problems.message().text);
    report(*result);
    out_ << "imported: " << foreignChannelsThatFit(plan.transfer.channels.size(), plan.position)
         << " channels, " << doc_.transponderCount() - transpondersBefore << " transponders\n";
    // Comes last, after the result has been reported, and only for a transfer that succeeded.
    lyngsat_.clear();
}

} // namespace trq::cli
