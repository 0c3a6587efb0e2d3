// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_session.h"

#include "cli/batch_script.h"
#include "cli/commands.h"
#include "cli/json_document.h"
#include "config/charset.h"
#include "document/document_cycle.h"
#include "document/image_writer.h"
#include "document/panel_commands.h"
#include "fileio/safe_file.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace trq::cli {

// Runs a batch script line by line against one document, its editor and a text clipboard. Each
// line is read, split into words and sent to a handler, which checks its arguments, calls the
// editor or the file functions and prints the resulting messages. A handler refuses by throwing,
// and run turns that into a numbered error and stops. The document, selection, clipboard and last
// load result carry over from line to line, so the outcome of a command depends on those before
// it. Numbers in scripts and output count from 1, while the editor takes indexes from 0.
void expectArgs(const std::vector<std::string>& args, std::size_t n, std::string_view usage)
{
    // The command word itself is args[0], hence one more than n.
    if (args.size() != n + 1)
        throw ScriptError("usage: " + std::string(usage));
}

std::string pathAmongOptions(const std::vector<std::string>& args, std::string_view usage,
                             const std::function<bool(std::size_t& i)>& option)
{
    std::string path;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // The callback gets the index by reference and may move it past a value; the loop then
        // goes on with the word after that.
        if (option(i))
            continue;
        if (!path.empty() || args[i].rfind("--", 0) == 0)
            throw ScriptError("usage: " + std::string(usage));
        path = args[i];
    }
    // A quoted empty word leaves the path empty too and is refused like a missing one.
    if (path.empty())
        throw ScriptError("usage: " + std::string(usage));
    return path;
}

// The editor is built from the document, options and message table, so those must stay declared
// before it in the class: members are constructed in the order of their declaration.
BatchSession::BatchSession(std::ostream& out)
    : out_(out), messages_(config::defaultMessageTable()), editor_(doc_, options_, messages_)
{
    // The empty starting document counts as loaded, as after `new`, since dump passes this result
    // on even when no file was opened.
    lastLoad_.status = LoadStatus::Loaded;
    editor_.documentReplaced();
}

namespace {

// TooLong is kept apart from End so that run can refuse the script instead of taking the cut for
// its end.
enum class LineRead { Line, End, TooLong };

// Reads one line (without its LF) of at most kMaxScriptLineLength bytes. A
// read error sets the stream's badbit and ends the reading like the end.
LineRead readScriptLine(std::istream& in, std::string& line)
{
    line.clear();
    // Tells a last line without LF from the real end. A script that ends in LF gives End on the
    // next call, not an extra empty line.
    bool any = false;
    for (;;) {
        const auto c = in.get();
        if (c == std::char_traits<char>::eof())
            return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n')
            return LineRead::Line;
        // Tested before the byte is added, so a line of exactly the limit passes when its LF
        // follows, and one more byte is refused.
        if (line.size() >= kMaxScriptLineLength)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

} // namespace

int BatchSession::run(std::istream& in, std::ostream& err)
{
    std::string line;
    int number = 0;
    for (;;) {
        const LineRead read = readScriptLine(in, line);
        if (read == LineRead::End)
            break;
        // Blank lines and comments count too, so the number agrees with what a text editor shows.
        ++number;
        if (read == LineRead::TooLong) {
            // The output is flushed before the error is written, so that the results of earlier
            // lines come out ahead of it.
            out_.flush();
            err << "line " << number << ": longer than " << kMaxScriptLineLength << " bytes\n";
            return kExitRefused;
        }
        // Left in place, the mark would stick to the first word and make its command unknown.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3); // UTF-8 byte order mark
        try {
            runLine(line);
        } catch (const ScriptError& e) {
            out_.flush();
            err << "line " << number << ": " << e.what() << '\n';
            return kExitRefused;
        } catch (const std::exception& e) {
            // Exceptions that a handler did not turn into a ScriptError end the script in the same
            // way and do not leave run.
            out_.flush();
            err << "line " << number << ": " << e.what() << '\n';
            return kExitRefused;
        }
    }
    out_.flush();
    // A read error ends the loop just like the end of the script, so the stream has to be asked
    // which of the two it was.
    if (in.bad()) {
        err << "the script could not be read to its end (after line " << number << ")\n";
        return kExitRefused;
    }
    return 0;
}

void BatchSession::runLine(std::string_view line)
{
    std::string error;
    const auto words = splitScriptLine(line, &error);
    if (!words)
        throw ScriptError(error);
    // dispatch looks at the first word without a check, so an empty list must not get there.
    if (words->empty())
        return;
    dispatch(*words);
}

// Finds the handler by the first word and passes on all the words, so that handlers find their
// first argument at args[1].
void BatchSession::dispatch(const Args& args)
{
    using Handler = void (BatchSession::*)(const Args&);
    // Built once, on first use. The table is searched before the file formats, so a word listed
    // here wins over the same word named by a format.
    static const std::map<std::string, Handler, std::less<>> kCommands = {
        {"open", &BatchSession::open},
        {"new", &BatchSession::newDocument},
        {"save", &BatchSession::save},
        {"view", &BatchSession::view},
        {"select", &BatchSession::select},
        {"focus", &BatchSession::focus},
        {"delete", &BatchSession::deleteSelected},
        {"insert", &BatchSession::insert},
        {"clear", &BatchSession::clear},
        {"move", &BatchSession::move},
        {"drop", &BatchSession::drop},
        {"copy", &BatchSession::copy},
        {"cut", &BatchSession::cut},
        {"paste", &BatchSession::paste},
        {"undo", &BatchSession::undo},
        {"clipboard", &BatchSession::clipboard},
        {"clipboard-set", &BatchSession::clipboardSet},
        {"select-by", &BatchSession::selectBy},
        {"select-tp", &BatchSession::selectTp},
        {"set", &BatchSession::set},
        {"swap-diseqc", &BatchSession::swapDiseqc},
        {"edit-channel", &BatchSession::editChannel},
        {"edit-tp", &BatchSession::editTp},
        {"find", &BatchSession::find},
        {"find-next", &BatchSession::findNext},
        {"find-prev", &BatchSession::findPrev},
        {"hex", &BatchSession::hex},
        {"panel", &BatchSession::panel},
        {"dump", &BatchSession::dump},
        {"channels-on-tp", &BatchSession::channelsOnTp},
        {"lyngsat-load", &BatchSession::lyngsatLoad},
        {"lyngsat-rows", &BatchSession::lyngsatRows},
        {"lyngsat-filter", &BatchSession::lyngsatFilter},
        {"lyngsat-tick", &BatchSession::lyngsatTick},
        {"lyngsat-edit", &BatchSession::lyngsatEdit},
        {"lyngsat-import", &BatchSession::lyngsatImport},
    };
    const auto it = kCommands.find(args.front());
    if (it == kCommands.end()) {
        // The import and export commands come from the file formats.
        if (runFormatCommand(args))
            return;
        throw ScriptError("unknown command \"" + args.front() + "\"");
    }
    (this->*(it->second))(args);
}

void BatchSession::printMessage(const std::string& text)
{
    // Message texts are in CP1250, while the output of the session is UTF-8.
    out_ << "message: " << config::cp1250ToUtf8(text) << '\n';
}

void BatchSession::report(const EditResult& result)
{
    for (const UserMessage& m : result.messages)
        printMessage(m.text);
}

// Called before a command acts. When the command is not offered, the view in the answer decides
// the hint: a command tied to one view names the `view` line that would make it available.
void BatchSession::require(EditorCommand command, const std::string& name) const
{
    const CommandAvailability availability = editor_.availability(command);
    if (availability.offered)
        return;
    if (availability.view == ListView::Channels)
        throw ScriptError(name + " works in the channel view (use: view channels)");
    if (availability.view == ListView::Transponders)
        throw ScriptError(name + " works in the transponder view (use: view transponders)");
    throw ScriptError(name + " cannot be used now");
}

// ---- files ---------------------------------------------------------------------------------

void BatchSession::open(const Args& args)
{
    expectArgs(args, 1, "open PATH");
    OpenResult opened = openDocumentFile(editor_, args[1], messages_);
    // The messages are printed before the result is checked, so that the reasons for a failed
    // opening are shown as well.
    for (const CycleMessage& m : opened.messages)
        printMessage(m.message.text);
    if (!opened.opened())
        throw ScriptError("cannot open " + args[1] + " as a settings image");
    // Replaced only after a successful opening; a refused file leaves the earlier load result for
    // dump.
    lastLoad_ = std::move(opened.load);
    report(opened.edit);
}

void BatchSession::newDocument(const Args& args)
{
    expectArgs(args, 0, "new");
    // Drops the findings of the file loaded before, which do not apply to the new document.
    lastLoad_ = LoadResult{};
    lastLoad_.status = LoadStatus::Loaded;
    report(startNewDocument(editor_));
}

void BatchSession::save(const Args& args)
{
    std::string path;
    BuildOptions build;
    // Whether invalid base parameters may be saved comes from the session's options, not from a
    // word of the command.
    build.saveInvalidBaseParams = options_.saveInvalidBaseChannel;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--date") {
            // The value is the next word, so --date cannot come last. Before or after the path
            // makes no difference.
            if (i + 1 >= args.size())
                throw ScriptError("--date needs YYYY-MM-DD");
            const auto date = ImageDate::parse(args[++i]);
            if (!date)
                throw ScriptError("invalid date \"" + args[i] + "\", expected YYYY-MM-DD");
            // Without --date the build options keep their own default.
            build.date = *date;
        } else if (path.empty()) {
            path = args[i];
        } else {
            throw ScriptError("usage: save PATH [--date YYYY-MM-DD]");
        }
    }
    if (path.empty())
        throw ScriptError("usage: save PATH [--date YYYY-MM-DD]");
    const SaveResult saved = saveDocumentFile(doc_, path, build);
    // The field error is read only under this status; a failed write carries a system error code
    // instead.
    if (saved.status == SaveStatus::FieldError)
        throw ScriptError(
            "cannot build the image: " + std::string(baseChannelFieldName(saved.fieldError->field)) + ": " +
            saved.fieldError->message);
    if (saved.status == SaveStatus::WriteFailed)
        throw ScriptError("cannot write " + path + ": " + saved.writeError.message());
}

// ---- views and selection -----------------------------------------------------------------------

void BatchSession::view(const Args& args)
{
    expectArgs(args, 1, "view channels|transponders");
    if (args[1] == "channels")
        report(editor_.showChannelView());
    else if (args[1] == "transponders")
        report(editor_.showTransponderView());
    else
        throw ScriptError("usage: view channels|transponders");
}

void BatchSession::select(const Args& args)
{
    expectArgs(args, 1, "select all|none|ITEMS (items like 1,3,5-9)");
    // The shown view decides what the numbers mean: slots in the channel view, rows in the
    // transponder view. The upper limit follows the same choice.
    const bool channels = editor_.view() == ListView::Channels;
    std::string error;
    const auto items = parseItemList(args[1], channels ? doc_.slotCount() : doc_.transponderCount(), &error);
    if (!items)
        throw ScriptError(error);
    report(channels ? editor_.setSlotSelection(*items) : editor_.setRowSelection(*items));
}

void BatchSession::focus(const Args& args)
{
    expectArgs(args, 1, "focus N");
    const bool channels = editor_.view() == ListView::Channels;
    const int count = channels ? doc_.slotCount() : doc_.transponderCount();
    const auto n = parsePositive(args[1]);
    // The upper end is checked here because parsePositive knows no limit. With no items every
    // number is refused.
    if (!n || *n > count)
        throw ScriptError("focus needs an item from 1 to " + std::to_string(count));
    report(channels ? editor_.activateSlot(*n - 1, false) : editor_.activateRow(*n - 1, false));
}

// ---- structural commands ---------------------------------------------------------------------------

void BatchSession::deleteSelected(const Args& args)
{
    expectArgs(args, 0, "delete");
    report(editor_.deleteSelected());
}

void BatchSession::insert(const Args& args)
{
    // One word serves both views: an empty slot among the channels, or a new transponder made from
    // the arguments.
    if (editor_.view() == ListView::Channels) {
        expectArgs(args, 0, "insert (in the channel view it takes no arguments)");
        report(editor_.insertEmptySlot());
        return;
    }
    // The order matters: the form is shown without a transponder, then filled from the words after
    // the command, and only then read to build the new one.
    showTransponderEditor(transponderForm_, nullptr, options_);
    fillTransponderForm(args, 1);
    report(editor_.addTransponder(transponderFromForm()));
}

void BatchSession::clear(const Args& args)
{
    expectArgs(args, 0, "clear");
    require(EditorCommand::Clear, "clear");
    report(editor_.clear());
}

void BatchSession::move(const Args& args)
{
    expectArgs(args, 1, "move N");
    require(EditorCommand::Move, "move");
    // The command can be offered and still have nothing to act on; the line then ends quietly,
    // without an error.
    if (!editor_.availability(EditorCommand::Move).acts)
        return;
    // The text goes to the editor as written, so its number is not checked here as it is in drop.
    report(editor_.moveTo(args[1]));
}

void BatchSession::drop(const Args& args)
{
    expectArgs(args, 1, "drop N");
    require(EditorCommand::Drop, "drop");
    // Slots count from 1 in the script, so the last valid word is the slot count itself, passed on
    // as count - 1.
    const auto n = parsePositive(args[1]);
    if (!n || *n > doc_.slotCount())
        throw ScriptError("drop needs a slot from 1 to " + std::to_string(doc_.slotCount()));
    report(editor_.drop(*n - 1));
}

void BatchSession::copy(const Args& args)
{
    expectArgs(args, 0, "copy");
    // When the editor has nothing to copy, the clipboard keeps its earlier text.
    if (auto text = editor_.copy())
        clipboard_ = std::move(*text);
}

void BatchSession::cut(const Args& args)
{
    expectArgs(args, 0, "cut");
    Editor::CutResult cut = editor_.cut();
    // The clipboard changes only if the cut delivered text, but the result is reported in both
    // cases, so its messages are not lost.
    if (cut.clipboard)
        clipboard_ = std::move(*cut.clipboard);
    report(cut.result);
}

void BatchSession::paste(const Args& args)
{
    expectArgs(args, 0, "paste");
    // Pastes the session's own clipboard, filled by copy, cut or clipboard-set; the system
    // clipboard is not involved.
    report(editor_.paste(clipboard_));
}

void BatchSession::undo(const Args& args)
{
    expectArgs(args, 0, "undo");
    report(editor_.undo());
}

// ---- clipboard and output ------------------------------------------------------------------------------

void BatchSession::clipboard(const Args& args)
{
    expectArgs(args, 0, "clipboard");
    // Written byte for byte, without the conversion to UTF-8 that messages get.
    out_ << clipboard_;
    // A line end is added only where one is missing, so that the next output starts on its own
    // line. An empty clipboard prints nothing at all.
    if (!clipboard_.empty() && clipboard_.back() != '\n')
        out_ << '\n';
}

void BatchSession::clipboardSet(const Args& args)
{
    expectArgs(args, 1, "clipboard-set PATH");
    // The file is read into a separate buffer first, so a failed read leaves the clipboard
    // unchanged.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readWholeFile(args[1], kMaxClipboardFileSize);
    } catch (const std::system_error& e) {
        throw ScriptError("cannot read " + args[1] + ": " + e.code().message());
    }
    clipboard_.assign(bytes.begin(), bytes.end());
}

namespace {

nlohmann::json checkJson(const PanelCheck& check)
{
    return {{"checked", check.checked}, {"caption", check.caption}};
}

} // namespace

void BatchSession::panel(const Args& args)
{
    expectArgs(args, 0, "panel");
    const ChannelPanelTexts ch = channelPanelTextsOf(editor_);
    const TransponderPanelTexts tp = transponderPanelTextsOf(editor_);
    nlohmann::json j;
    j["channel_number"] = editor_.currentChannelNumber();
    // A negative index means that there is no current transponder and becomes null; index 0 is
    // printed as 1.
    j["transponder_index"] = editor_.currentTransponderIndex() < 0
                                 ? nlohmann::json(nullptr)
                                 : nlohmann::json(editor_.currentTransponderIndex() + 1);
    // Names are converted because the JSON library expects UTF-8 and, in its default mode, throws
    // on invalid bytes when the text is written.
    j["channel"] = {
        {"ChName", config::cp1250ToUtf8(ch.name)},
        {"ChType", ch.type},
        {"ChSid", ch.sid},
        {"ChEcm", ch.ecm},
        {"lPidy", ch.pids},
        {"lPidyFont", ch.pidsNarrowFont ? "Arial Narrow" : "MS Sans Serif"},
        {"ChActive", checkJson(ch.active)},
        {"ChLock", checkJson(ch.locked)},
        {"ChPin", checkJson(ch.pin)},
        {"Diseqc", ch.diseqc},
        {"ChTp", config::cp1250ToUtf8(ch.transponder)},
        {"NoTp", ch.nidTidLines},
    };
    j["transponder"] = {
        {"TpName", config::cp1250ToUtf8(tp.title)},
        {"TpFreq", tp.frequency},
        {"TpPol", tp.polarisation},
        {"TpSr", tp.symbolRate},
        {"TpFec", tp.fec},
        {"TpTid", tp.tid},
        {"TpNid", tp.nid},
        {"TpSat", config::cp1250ToUtf8(tp.satellite)},
    };
    // Created as an array so that an empty list prints as [] and not as null.
    nlohmann::json lines = nlohmann::json::array();
    for (const std::string& line : panelChannelLines(editor_))
        lines.push_back(config::cp1250ToUtf8(line));
    j["channels_on_tp"] = std::move(lines);
    out_ << j.dump(2) << '\n';
}

void BatchSession::dump(const Args& args)
{
    expectArgs(args, 0, "dump");
    nlohmann::json j = documentToJson(doc_, lastLoad_);
    const bool channels = editor_.view() == ListView::Channels;
    // Slots and rows have selections of their own; the one printed belongs to the shown view.
    const ListSelection& sel = channels ? editor_.slotSelection() : editor_.rowSelection();
    nlohmann::json selected = nlohmann::json::array();
    // Shifted by one, so the numbers can be used again in `select`.
    for (const int i : sel.selected())
        selected.push_back(i + 1);
    j["view"] = channels ? "channels" : "transponders";
    j["selected"] = std::move(selected);
    // A negative focus means that no item has it and is written as null.
    j["focused"] = sel.focused() < 0 ? nlohmann::json(nullptr) : nlohmann::json(sel.focused() + 1);
    // Invalid UTF-8 is written as the replacement character, so one odd text in the document does
    // not stop the whole dump.
    out_ << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void BatchSession::channelsOnTp(const Args& args)
{
    // The only word allowed is "select", so below the argument count alone tells whether it was
    // given.
    if (args.size() > 2 || (args.size() == 2 && args[1] != "select"))
        throw ScriptError("usage: channels-on-tp [select]");
    const int row = editor_.currentTransponderIndex();
    // Without a current transponder there is nothing to show; the command does nothing and the
    // script goes on.
    if (row < 0)
        return;
    report(editor_.showChannelsOnTransponder(doc_.transponderAt(row).key(), args.size() == 2));
}

} // namespace trq::cli
