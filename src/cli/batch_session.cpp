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

void ExpectArgs(const std::vector<std::string>& args, std::size_t n, std::string_view usage)
{
    if (args.size() != n + 1)
        throw ScriptError("usage: " + std::string(usage));
}

std::string PathAmongOptions(const std::vector<std::string>& args, std::string_view usage,
                             const std::function<bool(std::size_t& i)>& option)
{
    std::string path;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (option(i))
            continue;
        if (!path.empty() || args[i].rfind("--", 0) == 0)
            throw ScriptError("usage: " + std::string(usage));
        path = args[i];
    }
    if (path.empty())
        throw ScriptError("usage: " + std::string(usage));
    return path;
}

BatchSession::BatchSession(std::ostream& out)
    : out_(out), messages_(config::defaultMessageTable()), editor_(doc_, options_, messages_)
{
    lastLoad_.status = LoadStatus::Loaded;
    editor_.DocumentReplaced();
}

namespace {

enum class LineRead { Line, End, TooLong };

// Reads one line (without its LF) of at most kMaxScriptLineLength bytes. A
// read error sets the stream's badbit and ends the reading like the end.
LineRead ReadScriptLine(std::istream& in, std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        const auto c = in.get();
        if (c == std::char_traits<char>::eof())
            return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n')
            return LineRead::Line;
        if (line.size() >= kMaxScriptLineLength)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

} // namespace

int BatchSession::Run(std::istream& in, std::ostream& err)
{
    std::string line;
    int number = 0;
    for (;;) {
        const LineRead read = ReadScriptLine(in, line);
        if (read == LineRead::End)
            break;
        ++number;
        if (read == LineRead::TooLong) {
            out_.flush();
            err << "line " << number << ": longer than " << kMaxScriptLineLength << " bytes\n";
            return kExitRefused;
        }
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3); // UTF-8 byte order mark
        try {
            RunLine(line);
        } catch (const ScriptError& e) {
            out_.flush();
            err << "line " << number << ": " << e.what() << '\n';
            return kExitRefused;
        } catch (const std::exception& e) {
            out_.flush();
            err << "line " << number << ": " << e.what() << '\n';
            return kExitRefused;
        }
    }
    out_.flush();
    if (in.bad()) {
        err << "the script could not be read to its end (after line " << number << ")\n";
        return kExitRefused;
    }
    return 0;
}

void BatchSession::RunLine(std::string_view line)
{
    std::string error;
    const auto words = SplitScriptLine(line, &error);
    if (!words)
        throw ScriptError(error);
    if (words->empty())
        return;
    Dispatch(*words);
}

void BatchSession::Dispatch(const Args& args)
{
    using Handler = void (BatchSession::*)(const Args&);
    static const std::map<std::string, Handler, std::less<>> kCommands = {
        {"open", &BatchSession::Open},
        {"new", &BatchSession::New},
        {"save", &BatchSession::Save},
        {"view", &BatchSession::View},
        {"select", &BatchSession::Select},
        {"focus", &BatchSession::Focus},
        {"delete", &BatchSession::Delete},
        {"insert", &BatchSession::Insert},
        {"clear", &BatchSession::Clear},
        {"move", &BatchSession::Move},
        {"drop", &BatchSession::Drop},
        {"copy", &BatchSession::Copy},
        {"cut", &BatchSession::Cut},
        {"paste", &BatchSession::Paste},
        {"undo", &BatchSession::Undo},
        {"clipboard", &BatchSession::Clipboard},
        {"clipboard-set", &BatchSession::ClipboardSet},
        {"select-by", &BatchSession::SelectBy},
        {"select-tp", &BatchSession::SelectTp},
        {"set", &BatchSession::Set},
        {"swap-diseqc", &BatchSession::SwapDiseqc},
        {"edit-channel", &BatchSession::EditChannel},
        {"edit-tp", &BatchSession::EditTp},
        {"find", &BatchSession::Find},
        {"find-next", &BatchSession::FindNext},
        {"find-prev", &BatchSession::FindPrev},
        {"hex", &BatchSession::Hex},
        {"panel", &BatchSession::Panel},
        {"dump", &BatchSession::Dump},
        {"channels-on-tp", &BatchSession::ChannelsOnTp},
        {"lyngsat-load", &BatchSession::LyngsatLoad},
        {"lyngsat-rows", &BatchSession::LyngsatRows},
        {"lyngsat-filter", &BatchSession::LyngsatFilter},
        {"lyngsat-tick", &BatchSession::LyngsatTick},
        {"lyngsat-edit", &BatchSession::LyngsatEdit},
        {"lyngsat-import", &BatchSession::LyngsatImport},
    };
    const auto it = kCommands.find(args.front());
    if (it == kCommands.end()) {
        // The import and export commands come from the file formats.
        if (RunFormatCommand(args))
            return;
        throw ScriptError("unknown command \"" + args.front() + "\"");
    }
    (this->*(it->second))(args);
}

void BatchSession::Message(const std::string& text)
{
    out_ << "message: " << config::cp1250ToUtf8(text) << '\n';
}

void BatchSession::Report(const EditResult& result)
{
    for (const UserMessage& m : result.messages)
        Message(m.text);
}

void BatchSession::Require(EditorCommand command, const std::string& name) const
{
    const CommandAvailability availability = editor_.Availability(command);
    if (availability.offered)
        return;
    if (availability.view == ListView::Channels)
        throw ScriptError(name + " works in the channel view (use: view channels)");
    if (availability.view == ListView::Transponders)
        throw ScriptError(name + " works in the transponder view (use: view transponders)");
    throw ScriptError(name + " cannot be used now");
}

// ---- files ---------------------------------------------------------------------------------

void BatchSession::Open(const Args& args)
{
    ExpectArgs(args, 1, "open PATH");
    OpenResult opened = OpenDocumentFile(editor_, args[1], messages_);
    for (const CycleMessage& m : opened.messages)
        Message(m.message.text);
    if (!opened.Opened())
        throw ScriptError("cannot open " + args[1] + " as a settings image");
    lastLoad_ = std::move(opened.load);
    Report(opened.edit);
}

void BatchSession::New(const Args& args)
{
    ExpectArgs(args, 0, "new");
    lastLoad_ = LoadResult{};
    lastLoad_.status = LoadStatus::Loaded;
    Report(StartNewDocument(editor_));
}

void BatchSession::Save(const Args& args)
{
    std::string path;
    BuildOptions build;
    build.saveInvalidBaseParams = options_.saveInvalidBaseChannel;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--date") {
            if (i + 1 >= args.size())
                throw ScriptError("--date needs YYYY-MM-DD");
            const auto date = ImageDate::Parse(args[++i]);
            if (!date)
                throw ScriptError("invalid date \"" + args[i] + "\", expected YYYY-MM-DD");
            build.date = *date;
        } else if (path.empty()) {
            path = args[i];
        } else {
            throw ScriptError("usage: save PATH [--date YYYY-MM-DD]");
        }
    }
    if (path.empty())
        throw ScriptError("usage: save PATH [--date YYYY-MM-DD]");
    const SaveResult saved = SaveDocumentFile(doc_, path, build);
    if (saved.status == SaveStatus::FieldError)
        throw ScriptError("cannot build the image: " + saved.fieldError->control + ": " +
                          saved.fieldError->message);
    if (saved.status == SaveStatus::WriteFailed)
        throw ScriptError("cannot write " + path + ": " + saved.writeError.message());
}

// ---- views and selection -----------------------------------------------------------------------

void BatchSession::View(const Args& args)
{
    ExpectArgs(args, 1, "view channels|transponders");
    if (args[1] == "channels")
        Report(editor_.ShowChannelView());
    else if (args[1] == "transponders")
        Report(editor_.ShowTransponderView());
    else
        throw ScriptError("usage: view channels|transponders");
}

void BatchSession::Select(const Args& args)
{
    ExpectArgs(args, 1, "select all|none|ITEMS (items like 1,3,5-9)");
    const bool channels = editor_.View() == ListView::Channels;
    std::string error;
    const auto items = ParseItemList(args[1], channels ? doc_.SlotCount() : doc_.TransponderCount(), &error);
    if (!items)
        throw ScriptError(error);
    Report(channels ? editor_.SetSlotSelection(*items) : editor_.SetRowSelection(*items));
}

void BatchSession::Focus(const Args& args)
{
    ExpectArgs(args, 1, "focus N");
    const bool channels = editor_.View() == ListView::Channels;
    const int count = channels ? doc_.SlotCount() : doc_.TransponderCount();
    const auto n = ParsePositive(args[1]);
    if (!n || *n > count)
        throw ScriptError("focus needs an item from 1 to " + std::to_string(count));
    Report(channels ? editor_.ActivateSlot(*n - 1, false) : editor_.ActivateRow(*n - 1, false));
}

// ---- structural commands ---------------------------------------------------------------------------

void BatchSession::Delete(const Args& args)
{
    ExpectArgs(args, 0, "delete");
    Report(editor_.Delete());
}

void BatchSession::Insert(const Args& args)
{
    if (editor_.View() == ListView::Channels) {
        ExpectArgs(args, 0, "insert (in the channel view it takes no arguments)");
        Report(editor_.InsertEmptySlot());
        return;
    }
    ShowTransponderEditor(transponderForm_, nullptr, options_);
    FillTransponderForm(args, 1);
    Report(editor_.AddTransponder(TransponderFromForm()));
}

void BatchSession::Clear(const Args& args)
{
    ExpectArgs(args, 0, "clear");
    Require(EditorCommand::Clear, "clear");
    Report(editor_.Clear());
}

void BatchSession::Move(const Args& args)
{
    ExpectArgs(args, 1, "move N");
    Require(EditorCommand::Move, "move");
    if (!editor_.Availability(EditorCommand::Move).acts)
        return;
    Report(editor_.MoveTo(args[1]));
}

void BatchSession::Drop(const Args& args)
{
    ExpectArgs(args, 1, "drop N");
    Require(EditorCommand::Drop, "drop");
    const auto n = ParsePositive(args[1]);
    if (!n || *n > doc_.SlotCount())
        throw ScriptError("drop needs a slot from 1 to " + std::to_string(doc_.SlotCount()));
    Report(editor_.Drop(*n - 1));
}

void BatchSession::Copy(const Args& args)
{
    ExpectArgs(args, 0, "copy");
    if (auto text = editor_.Copy())
        clipboard_ = std::move(*text);
}

void BatchSession::Cut(const Args& args)
{
    ExpectArgs(args, 0, "cut");
    Editor::CutResult cut = editor_.Cut();
    if (cut.clipboard)
        clipboard_ = std::move(*cut.clipboard);
    Report(cut.result);
}

void BatchSession::Paste(const Args& args)
{
    ExpectArgs(args, 0, "paste");
    Report(editor_.Paste(clipboard_));
}

void BatchSession::Undo(const Args& args)
{
    ExpectArgs(args, 0, "undo");
    Report(editor_.Undo());
}

// ---- clipboard and output ------------------------------------------------------------------------------

void BatchSession::Clipboard(const Args& args)
{
    ExpectArgs(args, 0, "clipboard");
    out_ << clipboard_;
    if (!clipboard_.empty() && clipboard_.back() != '\n')
        out_ << '\n';
}

void BatchSession::ClipboardSet(const Args& args)
{
    ExpectArgs(args, 1, "clipboard-set PATH");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readWholeFile(args[1], kMaxClipboardFileSize);
    } catch (const std::system_error& e) {
        throw ScriptError("cannot read " + args[1] + ": " + e.code().message());
    }
    clipboard_.assign(bytes.begin(), bytes.end());
}

namespace {

nlohmann::json CheckJson(const PanelCheck& check)
{
    return {{"checked", check.checked}, {"caption", check.caption}};
}

} // namespace

void BatchSession::Panel(const Args& args)
{
    ExpectArgs(args, 0, "panel");
    const ChannelPanelTexts ch = ChannelPanelTextsOf(editor_);
    const TransponderPanelTexts tp = TransponderPanelTextsOf(editor_);
    nlohmann::json j;
    j["channel_number"] = editor_.CurrentChannelNumber();
    j["transponder_index"] = editor_.CurrentTransponderIndex() < 0
                                 ? nlohmann::json(nullptr)
                                 : nlohmann::json(editor_.CurrentTransponderIndex() + 1);
    j["channel"] = {
        {"ChName", config::cp1250ToUtf8(ch.ChName)},
        {"ChType", ch.ChType},
        {"ChSid", ch.ChSid},
        {"ChEcm", ch.ChEcm},
        {"lPidy", ch.lPidy},
        {"lPidyFont", ch.lPidyNarrowFont ? "Arial Narrow" : "MS Sans Serif"},
        {"ChActive", CheckJson(ch.ChActive)},
        {"ChLock", CheckJson(ch.ChLock)},
        {"ChPin", CheckJson(ch.ChPin)},
        {"Diseqc", ch.Diseqc},
        {"ChTp", config::cp1250ToUtf8(ch.ChTp)},
        {"NoTp", ch.NoTp},
    };
    j["transponder"] = {
        {"TpName", config::cp1250ToUtf8(tp.TpName)},
        {"TpFreq", tp.TpFreq},
        {"TpPol", tp.TpPol},
        {"TpSr", tp.TpSr},
        {"TpFec", tp.TpFec},
        {"TpTid", tp.TpTid},
        {"TpNid", tp.TpNid},
        {"TpSat", config::cp1250ToUtf8(tp.TpSat)},
    };
    nlohmann::json lines = nlohmann::json::array();
    for (const std::string& line : PanelChannelLines(editor_))
        lines.push_back(config::cp1250ToUtf8(line));
    j["channels_on_tp"] = std::move(lines);
    out_ << j.dump(2) << '\n';
}

void BatchSession::Dump(const Args& args)
{
    ExpectArgs(args, 0, "dump");
    nlohmann::json j = DocumentToJson(doc_, lastLoad_);
    const bool channels = editor_.View() == ListView::Channels;
    const ListSelection& sel = channels ? editor_.SlotSelection() : editor_.RowSelection();
    nlohmann::json selected = nlohmann::json::array();
    for (const int i : sel.Selected())
        selected.push_back(i + 1);
    j["view"] = channels ? "channels" : "transponders";
    j["selected"] = std::move(selected);
    j["focused"] = sel.Focused() < 0 ? nlohmann::json(nullptr) : nlohmann::json(sel.Focused() + 1);
    out_ << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void BatchSession::ChannelsOnTp(const Args& args)
{
    if (args.size() > 2 || (args.size() == 2 && args[1] != "select"))
        throw ScriptError("usage: channels-on-tp [select]");
    const int row = editor_.CurrentTransponderIndex();
    if (row < 0)
        return;
    Report(editor_.ShowChannelsOnTransponder(doc_.TransponderAt(row).Key(), args.size() == 2));
}

} // namespace trq::cli
