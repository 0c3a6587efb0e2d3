// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch_script.h"
#include "cli/batch_session.h"
#include "config/charset.h"
#include "document/editor_apply.h"
#include "document/hex_format.h"
#include "document/panel_commands.h"
#include "document/select_commands.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

namespace trq::cli {
namespace {

// Turns the words of a script line into calls on the editor: selecting and setting channels,
// editing a channel or transponder, finding text and switching the hex view. args[0] is the
// command word, so the parameters start at args[1]. Words are checked first and a wrong one throws
// ScriptError; otherwise the command's result goes to report(). The edit commands prepare a form,
// enter the given fields into it and then apply it. The find commands share find_, and the forms,
// options_ and messages_ belong to the session, so they last from one line to the next.
bool onOffArg(const std::string& text, const std::string& usage)
{
    const auto on = parseOnOff(text);
    if (!on)
        throw ScriptError("usage: " + usage);
    return *on;
}

DiseqcInput diseqcArg(const std::string& text, const std::string& usage)
{
    const auto input = parseDiseqcLetter(text);
    if (!input)
        throw ScriptError("usage: " + usage);
    // The mask keeps the number within 0 to 3, one value for each input A to D, before the cast.
    return static_cast<DiseqcInput>(*input & 3);
}

// Splits FIELD=VALUE; ScriptError when there is no '='.
std::pair<std::string, std::string> fieldAssignment(const std::string& word)
{
    // The split is at the first '=', so a value may hold more of them: "EName=A=B" gives the field
    // EName and the value "A=B". "EName=" gives an empty value, while "=A" is refused because it
    // names no field.
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
        throw ScriptError("expected FIELD=VALUE, got \"" + word + "\"");
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// Refuses a field name the editor does not have, listing those it has.
template <std::size_t N>
void requireKnownField(const std::string& field, const std::array<std::string_view, N>& fields,
                       const char* editor)
{
    // The match is exact, capitals included. On a miss the names are joined with spaces, so the
    // script's author sees what can be written instead.
    if (std::find(fields.begin(), fields.end(), field) != fields.end())
        return;
    std::string names;
    for (const std::string_view name : fields)
        names += (names.empty() ? "" : " ") + std::string(name);
    throw ScriptError("unknown " + std::string(editor) + " field \"" + field +
                      "\"; the fields are: " + names);
}

} // namespace

// ---- select commands ------------------------------------------------------------------------

void BatchSession::selectBy(const Args& args)
{
    static const std::string kUsage =
        "select-by tv|radio|radio-tv|diseqc A-D|sat hotbird|astra|other|pin on|off|active on|off|"
        "lock on|off|avpid manual|auto|ecm 0-3|without-tp|duplicated|duplicated-on-tp|invert";
    // The size counts the command word too: two words are a bare kind, three a kind with its
    // argument. Whether this kind wants the argument is left to noArg and needArg in the branches
    // below.
    if (args.size() < 2 || args.size() > 3)
        throw ScriptError("usage: " + kUsage);
    require(EditorCommand::SelectChannels, "select-by");
    const std::string& kind = args[1];
    const bool hasArg = args.size() == 3;
    const std::string arg = hasArg ? args[2] : std::string();
    // Stops a line such as "select-by tv on", which passes the count above; without it the extra
    // word would be dropped silently.
    auto noArg = [&] {
        if (hasArg)
            throw ScriptError("select-by " + kind + " takes no argument");
    };
    auto needArg = [&] {
        if (!hasArg)
            throw ScriptError("usage: " + kUsage);
    };
    EditResult result;
    if (kind == "tv") {
        noArg();
        result = selectTvChannels(editor_);
    } else if (kind == "radio") {
        noArg();
        result = selectRadioChannels(editor_);
    } else if (kind == "radio-tv") {
        noArg();
        result = selectRadioAndTvChannels(editor_);
    } else if (kind == "diseqc") {
        needArg();
        result = selectByDiseqc(editor_, diseqcArg(arg, "select-by diseqc A-D"));
    } else if (kind == "sat") {
        needArg();
        // Starts as Other so that the chain below needs no branch to set it: "other" falls through
        // unchanged, and a word that is none of the three throws.
        SatelliteGroup group = SatelliteGroup::Other;
        if (arg == "hotbird")
            group = SatelliteGroup::HotBird;
        else if (arg == "astra")
            group = SatelliteGroup::Astra;
        else if (arg != "other")
            throw ScriptError("usage: select-by sat hotbird|astra|other");
        result = selectFromSat(editor_, group);
    } else if (kind == "pin" || kind == "active" || kind == "lock") {
        needArg();
        const bool on = onOffArg(arg, "select-by " + kind + " on|off");
        result = kind == "pin"      ? selectByPin(editor_, on)
                 : kind == "active" ? selectByActive(editor_, on)
                                    : selectByLock(editor_, on);
    } else if (kind == "avpid") {
        needArg();
        if (arg != "manual" && arg != "auto")
            throw ScriptError("usage: select-by avpid manual|auto");
        result = selectByAvPid(editor_, arg == "manual");
    } else if (kind == "ecm") {
        needArg();
        // The length test comes first, so "12" is refused rather than read as 1, and arg[0] is not
        // looked at when the word is empty. After it, subtracting '0' gives 0 to 3 for the cast.
        if (arg.size() != 1 || arg[0] < '0' || arg[0] > '3')
            throw ScriptError("usage: select-by ecm 0-3");
        result = selectByEcmMode(editor_, static_cast<EcmMode>(arg[0] - '0'));
    } else if (kind == "without-tp") {
        noArg();
        result = selectWithoutTp(editor_);
    } else if (kind == "duplicated") {
        noArg();
        result = selectDuplicated(editor_);
    } else if (kind == "duplicated-on-tp") {
        noArg();
        result = selectDuplicatedOnTp(editor_);
    } else if (kind == "invert") {
        noArg();
        result = invertSlotSelection(editor_);
    } else {
        throw ScriptError("usage: " + kUsage);
    }
    // The branches leave their result here to be reported once. A refused word has thrown before
    // this, so nothing is reported for it.
    report(result);
}

void BatchSession::selectTp(const Args& args)
{
    expectArgs(args, 1, "select-tp all|without-channels|hotbird|astra|other|invert");
    require(EditorCommand::SelectTransponders, "select-tp");
    const std::string& kind = args[1];
    if (kind == "all")
        report(selectAllRows(editor_));
    else if (kind == "without-channels")
        report(selectRowsWithoutChannels(editor_));
    else if (kind == "hotbird")
        report(selectRowsFromSat(editor_, SatelliteGroup::HotBird));
    else if (kind == "astra")
        report(selectRowsFromSat(editor_, SatelliteGroup::Astra));
    else if (kind == "other")
        report(selectRowsFromSat(editor_, SatelliteGroup::Other));
    else if (kind == "invert")
        report(invertRowSelection(editor_));
    else
        throw ScriptError("usage: select-tp all|without-channels|hotbird|astra|other|invert");
}

// ---- set commands -----------------------------------------------------------------------------------

void BatchSession::set(const Args& args)
{
    static const std::string kUsage = "set active|locked|pin on|off | set ecm 0|1|2 | set ca "
                                      "seca|nagraVision|viaccess|cryptoWorks|conax|irdeto | "
                                      "set diseqc A-D";
    expectArgs(args, 2, kUsage);
    // Asked once for the whole family: active, locked, pin, ecm, ca and diseqc share the same
    // editor command.
    require(EditorCommand::SetOnChannels, "set");
    const std::string& what = args[1];
    const std::string& value = args[2];
    if (what == "active" || what == "locked" || what == "pin") {
        const bool on = onOffArg(value, "set " + what + " on|off");
        report(what == "active"   ? setActiveOnSelected(editor_, on)
               : what == "locked" ? setLockedOnSelected(editor_, on)
                                  : setPinOnSelected(editor_, on));
    } else if (what == "ecm") {
        // Setting stops at 2, whereas select-by ecm also accepts 3. Comparing whole words
        // guarantees a single digit for the cast below.
        if (value != "0" && value != "1" && value != "2")
            throw ScriptError("usage: set ecm 0|1|2");
        report(setEcmModeOnSelected(editor_, static_cast<EcmMode>(value[0] - '0')));
    } else if (what == "ca") {
        static const std::map<std::string, CaSystemId, std::less<>> kNames = {
            {"seca", CaSystemId::Seca},         {"nagraVision", CaSystemId::NagraVision},
            {"viaccess", CaSystemId::Viaccess}, {"cryptoWorks", CaSystemId::CryptoWorks},
            {"conax", CaSystemId::Conax},       {"irdeto", CaSystemId::Irdeto}};
        // The lookup is case-sensitive: "nagraVision" is found, "NagraVision" is not and gets the
        // usage text.
        const auto it = kNames.find(value);
        if (it == kNames.end())
            throw ScriptError("usage: set ca seca|nagraVision|viaccess|cryptoWorks|conax|irdeto");
        report(setCaSystemOnSelected(editor_, it->second));
    } else if (what == "diseqc") {
        report(setDiseqcOnSelected(editor_, diseqcArg(value, "set diseqc A-D")));
    } else {
        throw ScriptError("usage: " + kUsage);
    }
}

void BatchSession::swapDiseqc(const Args& args)
{
    expectArgs(args, 2, "swap-diseqc X Y (X, Y: A-D)");
    const DiseqcInput x = diseqcArg(args[1], "swap-diseqc X Y (X, Y: A-D)");
    const DiseqcInput y = diseqcArg(args[2], "swap-diseqc X Y (X, Y: A-D)");
    // Compared after parsing, so it is the inputs that must differ and not just the words typed.
    if (x == y)
        throw ScriptError("swap-diseqc needs two different inputs");
    // The trq:: is needed: inside this method the plain name finds the member swapDiseqc, which
    // hides the function of the same name in the namespace.
    report(trq::swapDiseqc(editor_, x, y));
}

// ---- editors ------------------------------------------------------------------------------------------

void BatchSession::editChannel(const Args& args)
{
    if (args.size() < 2)
        throw ScriptError("usage: edit-channel N FIELD=VALUE...");
    const auto n = parsePositive(args[1]);
    // Tests for a missing number before reading it. Slots are numbered from 1, and *n is handed on
    // unchanged to both the prepare and the apply call; editTp, by contrast, subtracts 1 to get a
    // row.
    if (!n || *n > doc_.slotCount())
        throw ScriptError("edit-channel needs a slot from 1 to " + std::to_string(doc_.slotCount()));
    // Has to come before the loop, which enters its values into this same form. With no
    // FIELD=VALUE words the loop does nothing and the form is applied as prepared.
    prepareEditChannelSlot(editor_, channelForm_, *n);
    for (std::size_t i = 2; i < args.size(); ++i) {
        const auto [field, value] = fieldAssignment(args[i]);
        requireKnownField(field, kChannelEditorFields, "channel");
        // Script text is UTF-8 and the channel name is entered as CP1250, so EName is converted.
        // Values of the other fields go in as typed.
        const std::string text = field == "EName" ? config::utf8ToCp1250(value) : value;
        FieldEntry entry = enterChannelField(channelForm_, field, text, options_, messages_);
        // A refused value ends the line before applyEditChannelSlot, so the values entered ahead
        // of it are not applied to the slot either. An accepted value may still bring a message,
        // which is printed while the loop goes on.
        if (!entry.accepted)
            throw ScriptError(entry.error);
        if (entry.message)
            printMessage(entry.message->text);
    }
    closeChannelEditor(channelForm_);
    report(applyEditChannelSlot(editor_, channelForm_, *n));
}

// Enters the words from index first on into transponderForm_, either as FIELD=VALUE pairs or as
// the seven plain texts in the editor's field order. Without such words the form stays as the
// caller left it. It changes just the form; building a transponder from it is the work of
// transponderFromForm.
void BatchSession::fillTransponderForm(const Args& args, std::size_t first)
{
    const std::size_t count = args.size() - first;
    if (count == 0)
        return;
    // The first word decides for the whole line. After a pair, a later word without '=' is refused
    // by fieldAssignment; after a plain word, an '=' further on is taken as part of that text.
    const bool named = args[first].find('=') != std::string::npos;
    // Plain texts are matched to fields by position, so a short list would leave it open which
    // ones were meant. Pairs may be any number.
    if (!named && count != kTransponderEditorFields.size())
        throw ScriptError(
            "give the transponder editor's seven texts (freq pol sr fec tid nid sat) or FIELD=VALUE words");
    for (std::size_t i = 0; i < count; ++i) {
        std::string field, value;
        if (named)
            std::tie(field, value) = fieldAssignment(args[first + i]);
        else
            field = kTransponderEditorFields[i], value = args[first + i];
        requireKnownField(field, kTransponderEditorFields, "transponder");
        // Each text is converted to CP1250 before the form takes it, while the error message
        // quotes the word as it was typed.
        if (!setTransponderFieldText(transponderForm_, field, config::utf8ToCp1250(value), messages_))
            throw ScriptError("no value \"" + value + "\" for transponder field " + field);
    }
}

// Builds a transponder from the form and closes the form on both ways out. The caller owns the
// result, which is never null: a refusal throws instead.
std::unique_ptr<Transponder> BatchSession::transponderFromForm()
{
    auto tp = transponderFromEditor(transponderForm_, options_);
    if (!tp) {
        std::string wrong;
        // Joins the names of the fields marked wrong, with a comma between them. With
        // frequencyWrong and nidWrong set the text ends as "eFreq, eNid".
        auto add = [&wrong](bool on, const char* name) {
            if (on)
                wrong += std::string(wrong.empty() ? "" : ", ") + name;
        };
        // The marks are read before closeTransponderEditor is given the form.
        add(transponderForm_.frequencyWrong, "eFreq");
        add(transponderForm_.symbolRateWrong, "cSr");
        add(transponderForm_.tidWrong, "eTid");
        add(transponderForm_.nidWrong, "eNid");
        closeTransponderEditor(transponderForm_);
        throw ScriptError("the transponder editor refuses " + wrong);
    }
    closeTransponderEditor(transponderForm_);
    return tp;
}

void BatchSession::editTp(const Args& args)
{
    if (args.size() < 2)
        throw ScriptError("usage: edit-tp N FIELD=VALUE...");
    const auto n = parsePositive(args[1]);
    if (!n || *n > doc_.transponderCount())
        throw ScriptError("edit-tp needs a transponder from 1 to " + std::to_string(doc_.transponderCount()));
    // The script counts transponders from 1 and the editor counts rows from 0, so "edit-tp 3"
    // works on row 2, here and in the apply call below.
    prepareEditTransponderRow(editor_, transponderForm_, *n - 1);
    // An edit takes named fields alone. Without this pass, seven plain words would be accepted by
    // fillTransponderForm as a full list of texts.
    for (std::size_t i = 2; i < args.size(); ++i)
        if (args[i].find('=') == std::string::npos)
            throw ScriptError("expected FIELD=VALUE, got \"" + args[i] + "\"");
    fillTransponderForm(args, 2);
    // Ownership of the new transponder passes to the editor call. If the form is refused,
    // transponderFromForm throws and the row is not applied.
    report(applyEditTransponderRow(editor_, *n - 1, transponderFromForm()));
}

// ---- find ------------------------------------------------------------------------------------------------

void BatchSession::find(const Args& args)
{
    // Starts from fresh options, so a --case or --up from an earlier find does not carry over.
    // Options may stand before or after the text; the first other word is the text and a second
    // one is refused.
    FindOptions fields;
    bool haveText = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--case")
            fields.caseSensitive = true;
        else if (args[i] == "--whole")
            fields.wholeWords = true;
        else if (args[i] == "--up")
            fields.topToBottom = false;
        else if (!haveText) {
            // Uses the same conversion to CP1250 as editChannel does for names, so that letters
            // outside ASCII can match.
            fields.text = config::utf8ToCp1250(args[i]);
            haveText = true;
        } else
            throw ScriptError("usage: find TEXT [--case] [--whole] [--up]");
    }
    if (!haveText)
        throw ScriptError("usage: find TEXT [--case] [--whole] [--up]");
    // find_ is the session's find state; find-next and find-prev take their options from it.
    report(confirmFind(editor_, find_, std::move(fields)));
}

void BatchSession::findNext(const Args& args)
{
    expectArgs(args, 0, "find-next");
    report(runFind(editor_, FindCommand::FindNext, find_.options));
}

void BatchSession::findPrev(const Args& args)
{
    expectArgs(args, 0, "find-prev");
    // Takes no text of its own and searches with the options held in find_, as findNext does.
    report(runFind(editor_, FindCommand::FindPrevious, find_.options));
}

// ---- hex view
// ------------------------------------------------------------------------------------------------

void BatchSession::hex(const Args& args)
{
    expectArgs(args, 2, "hex sid|tid|nid|ecm|avpid on|off");
    const auto option = hexOptionFromName(args[1]);
    if (!option)
        throw ScriptError("usage: hex sid|tid|nid|ecm|avpid on|off");
    const bool on = onOffArg(args[2], "hex sid|tid|nid|ecm|avpid on|off");
    // Works on the same options_ that editChannel and transponderFromForm pass to the editors.
    // Both words have been checked by now, so a wrong on/off leaves the view as it was.
    report(setHexView(editor_, options_, *option, on));
}

} // namespace trq::cli
