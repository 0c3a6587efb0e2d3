// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/channel_editor_rules.h"
#include "document/document.h"
#include "document/edit_result.h"
#include "document/editor.h"
#include "document/find_commands.h"
#include "document/image_loader.h"
#include "document/transponder_editor_rules.h"
#include "exchange/file_formats.h"
#include "exchange/foreign_import.h"
#include "exchange/lyngsat_list.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trq::cli {

// The longest script line read; a longer one stops the script.
inline constexpr std::size_t kMaxScriptLineLength = 1 << 20;
// The largest file `clipboard-set` reads: far more than any channel or
// transponder block (a 999-slot channel block is about 70 KB).
inline constexpr std::size_t kMaxClipboardFileSize = 8 << 20;

// A command of a script could not run: wrong arguments, a file that could
// not be read or written, a command the shown view does not offer.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `trq batch` scripts: one document with its editing state, the option
// set (defaults; the hex view options changed by `hex`), the English message
// table, an internal clipboard and the find window's fields. Output goes to
// `out`: the texts of `clipboard`, `panel` and `dump`, and one line
// "message: TEXT" for every message box a command would show.
class BatchSession {
public:
    explicit BatchSession(std::ostream& out);
    BatchSession(const BatchSession&) = delete;
    BatchSession& operator=(const BatchSession&) = delete;

    // Runs every line of `in` until the end or the first failing line, which
    // is reported on `err` as "line N: reason". Returns the exit code: 0, or
    // 2 for a failing line, a line longer than kMaxScriptLineLength or a
    // script that could not be read to its end.
    int run(std::istream& in, std::ostream& err);

    // Runs one line (blank lines and comments do nothing); throws ScriptError.
    void runLine(std::string_view line);

    const Document& doc() const { return doc_; }
    const Editor& editor() const { return editor_; }

private:
    using Args = std::vector<std::string>;

    void dispatch(const Args& args);
    void report(const EditResult& result);
    void printMessage(const std::string& text);

    // batch_session.cpp: files, views, selection, structural commands, output.
    void open(const Args& args);
    void newDocument(const Args& args);
    void save(const Args& args);
    void view(const Args& args);
    void select(const Args& args);
    void focus(const Args& args);
    void deleteSelected(const Args& args);
    void insert(const Args& args);
    void clear(const Args& args);
    void move(const Args& args);
    void drop(const Args& args);
    void copy(const Args& args);
    void cut(const Args& args);
    void paste(const Args& args);
    void undo(const Args& args);
    void clipboard(const Args& args);
    void clipboardSet(const Args& args);
    void panel(const Args& args);
    void dump(const Args& args);
    void channelsOnTp(const Args& args);

    // batch_edit_commands.cpp: select-by, select-tp, set, swap, editors, find, hex.
    void selectBy(const Args& args);
    void selectTp(const Args& args);
    void set(const Args& args);
    void swapDiseqc(const Args& args);
    void editChannel(const Args& args);
    void editTp(const Args& args);
    void find(const Args& args);
    void findNext(const Args& args);
    void findPrev(const Args& args);
    void hex(const Args& args);
    // Fills the transponder editor from FIELD=VALUE words or seven texts.
    void fillTransponderForm(const Args& args, std::size_t first);
    std::unique_ptr<Transponder> transponderFromForm();

    // batch_exchange_commands.cpp: the import and export commands of the file
    // formats (exchange/file_formats.h); false for a word no format names.
    bool runFormatCommand(const Args& args);
    void exportFile(const Args& args, const FileFormat& format);
    void importFile(const Args& args, const FileFormat& format);

    // batch_foreign_commands.cpp: list-dvb, list-pioneer, import-dvb, import-pioneer.
    void listForeign(const Args& args, const FileFormat& format);
    void importForeign(const Args& args, const FileFormat& format);

    // batch_lyngsat_commands.cpp: the Lyngsat import window and its record editor.
    void lyngsatOpen(const Args& args, const FileFormat& format);
    void lyngsatLoad(const Args& args);
    void lyngsatRows(const Args& args);
    void lyngsatFilter(const Args& args);
    void lyngsatTick(const Args& args);
    void lyngsatEdit(const Args& args);
    void lyngsatSave(const Args& args, const FileFormat& format);
    void lyngsatImport(const Args& args);
    void lyngsatShown(const std::vector<UserMessage>& messages);

    // Refuses `command` (named `name` in the message) when the editor does
    // not offer it now.
    void require(EditorCommand command, const std::string& name) const;

    std::ostream& out_;
    Document doc_;
    config::OptionSet options_;
    config::MessageTable messages_;
    Editor editor_;
    LoadResult lastLoad_;
    std::string clipboard_;
    FindState find_;
    ChannelEditorForm channelForm_;
    TransponderEditorForm transponderForm_;
    LyngsatDatabase lyngsat_;
};

// Exactly `n` arguments after the command word, or ScriptError with `usage`.
void expectArgs(const std::vector<std::string>& args, std::size_t n, std::string_view usage);

// The arguments of a file command: one PATH (the first word that does not
// start with "--") among options. `option` is given the index of every other
// word; it takes the option there (moving the index past its value) and
// returns true, or returns false for a word it does not know. An unknown
// word, a second PATH or none is ScriptError with `usage`.
std::string pathAmongOptions(const std::vector<std::string>& args, std::string_view usage,
                             const std::function<bool(std::size_t& i)>& option);

} // namespace trq::cli
