// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/lyngsat_record.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trq {
namespace {

// Edits one channel record and one transponder record through a form. The targets say which
// entries are meant, show() copies them into the form, setField() and the choose methods change
// the form, and apply() writes it back; until then the database is untouched. Choosing another
// transponder or channel moves that target and refills its panel, which drops edits there that
// were not applied.
std::optional<int> transponderOfChannel(const LyngsatDatabase& db, const LyngsatEntry& channel)
{
    // An empty or unreadable "Tp." counts as 1 and so leads to the first transponder, if one is
    // loaded. The number is 1-based and the result an entry position: "3" gives 2, while "5" with
    // four transponders gives none.
    const int number = lyngsatWholeNumber(channel.cell(kChTp), 1);
    if (number < 1 || number > db.transponders.entryCount())
        return std::nullopt;
    return number - 1;
}

// A text as a cell may hold it: without line breaks, and without the field
// separator unless it is the last cell of a line (which takes the rest of
// the line when read).
std::string cellText(std::string_view text, bool lastCell = false)
{
    std::string cell;
    cell.reserve(text.size());
    for (const char c : text) {
        // A stray ";" would shift the later fields when the line is read back, and a line break
        // would split the record. "A;B" becomes "AB", or stays "A;B" as a last cell.
        if ((c != ';' || lastCell) && c != '\r' && c != '\n')
            cell.push_back(c);
    }
    return cell;
}

// The longest value setField() accepts for a field, counted in bytes.
struct FieldLimit {
    std::string_view field;
    std::size_t limit;
};
constexpr std::array<FieldLimit, 7> kFieldLimits = {{
    {"eName", 9},
    {"eSid", 5},
    {"eFreq", 8},
    {"cSr", 5},
    {"cFec", 3},
    {"eTid", 5},
    {"eNid", 5},
}};

} // namespace

LyngsatTargets lyngsatTargetsOfChannel(const LyngsatDatabase& db, int channelEntry)
{
    LyngsatTargets targets;
    // An entry number out of range leaves both targets unset, so the editor then shows empty
    // panels.
    if (channelEntry < 0 || channelEntry >= db.channels.entryCount())
        return targets;
    targets.channel = channelEntry;
    targets.transponder = transponderOfChannel(db, db.channels.entry(channelEntry));
    return targets;
}

// The channel target stays unset, so apply() writes the transponder alone unless a channel is
// chosen first.
LyngsatTargets lyngsatTargetsOfTransponder(const LyngsatDatabase& db, int tpEntry)
{
    LyngsatTargets targets;
    if (tpEntry >= 0 && tpEntry < db.transponders.entryCount())
        targets.transponder = tpEntry;
    return targets;
}

std::size_t lyngsatFieldLimit(std::string_view field)
{
    for (const FieldLimit& f : kFieldLimits) {
        if (f.field == field)
            return f.limit;
    }
    // 0 stands for "no limit", which covers unknown fields too; setField() rejects those later.
    return 0;
}

// Only the selection is stored here. The form is filled by show(), which has to run before
// apply(), or the records would be overwritten from an unfilled form.
LyngsatRecordEditor::LyngsatRecordEditor(LyngsatDatabase& db, LyngsatTargets targets)
    : db_(db), targets_(targets)
{
}

void LyngsatRecordEditor::show()
{
    fillTransponderPanel();
    fillChannelPanel();
}

void LyngsatRecordEditor::fillTransponderPanel()
{
    LyngsatRecordForm& f = form_;
    // channelNames and channelEntries_ run in parallel: index i of one belongs to index i of the
    // other, so they are cleared and extended together.
    f.channelNames.clear();
    channelEntries_.clear();
    if (!targets_.transponder) {
        f.tpTitle = "Transponder";
        f.frequency.clear();
        f.symbolRate.clear();
        f.fec.clear();
        f.tid.clear();
        f.nid.clear();
        f.satellite.clear();
        f.provider.clear();
        f.transponderUpdated.clear();
        f.polarisation = "V";
        return;
    }
    const LyngsatEntry& tp = db_.transponders.entry(*targets_.transponder);
    f.tpTitle = "Transponder " + tp.caption;
    f.frequency = tp.cell(kTpFrequency);
    f.symbolRate = tp.cell(kTpSr);
    f.fec = tp.cell(kTpFec);
    f.tid = tp.cell(kTpTid);
    f.nid = tp.cell(kTpNid);
    f.provider = tp.cell(kTpProvider);
    f.transponderUpdated = tp.cell(kTpUpdated);
    f.satellite = tp.cell(kTpSatellite);
    // Any text other than "V" shows as "H", and apply() then stores that "H" in the cell.
    f.polarisation = tp.cell(kTpPol) == "V" ? "V" : "H";
    for (const LyngsatEntry& ch : db_.channels.entries()) {
        // The link is compared as text, not as a number: a channel with "07" is not listed under
        // transponder "7".
        if (ch.cell(kChTp) == tp.caption) {
            f.channelNames.push_back(ch.cell(kChFullName));
            channelEntries_.push_back(ch.position);
        }
    }
}

void LyngsatRecordEditor::fillChannelPanel()
{
    LyngsatRecordForm& f = form_;
    if (!targets_.channel) {
        f.fullName.clear();
        f.name.clear();
        f.sid.clear();
        f.package.clear();
        f.audio.clear();
        f.description.clear();
        f.updated.clear();
        f.encryption.clear();
        f.type.clear();
        f.transponderNumber = 0;
        return;
    }
    const LyngsatEntry& ch = db_.channels.entry(*targets_.channel);
    // A channel with the no-SID icon also shows as "TV", as only the radio icon gives "Radio".
    f.type = ch.icon == LyngsatIcon::Radio ? "Radio" : "TV";
    f.fullName = ch.cell(kChFullName);
    f.name = ch.cell(kChName);
    f.sid = ch.cell(kChSid);
    f.encryption = ch.cell(kChEncryption);
    f.package = ch.cell(kChPack);
    f.audio = ch.cell(kChAudio);
    f.updated = ch.cell(kChUpdated);
    f.description = ch.cell(kChDescription);
    // Read with the same fallback of 1 as in transponderOfChannel(), so the number shown agrees
    // with the transponder first targeted for the channel.
    f.transponderNumber = lyngsatWholeNumber(ch.cell(kChTp), 1);
    if (f.transponderNumber < 1 || f.transponderNumber > db_.transponders.entryCount())
        f.transponderNumber = 0; // not in the choice list: nothing chosen
}

// Moves the target as well as the number, so apply() links the channel to the chosen transponder
// and writes the transponder panel to that entry. The channel panel keeps its other edits. A
// number out of range changes nothing.
void LyngsatRecordEditor::chooseTransponder(int number)
{
    if (number < 1 || number > db_.transponders.entryCount())
        return;
    form_.transponderNumber = number;
    targets_.transponder = number - 1;
    fillTransponderPanel();
}

// The index counts within the channels listed for the current transponder, not within the whole
// database; channelEntries_ turns it into an entry position. The transponder panel is left alone.
void LyngsatRecordEditor::chooseChannel(int index)
{
    if (index < 0 || index >= static_cast<int>(channelEntries_.size()))
        return;
    targets_.channel = channelEntries_[static_cast<std::size_t>(index)];
    fillChannelPanel();
}

// Returns false and leaves the form as it was for a value that is too long, a choice that is not
// offered or an unknown field. With "eSid", "12345" is accepted and "123456" refused.
bool LyngsatRecordEditor::setField(std::string_view field, std::string_view value)
{
    const std::size_t limit = lyngsatFieldLimit(field);
    if (limit != 0 && value.size() > limit)
        return false;
    LyngsatRecordForm& f = form_;
    if (field == "cTpNr") {
        // The fallback 0 lies below the first valid number, so text that is not a number fails the
        // range check.
        const int number = lyngsatWholeNumber(value, 0);
        if (number < 1 || number > db_.transponders.entryCount())
            return false;
        chooseTransponder(number);
        return true;
    }
    if (field == "cCh") {
        // With equal names the first one listed is taken; the others can be reached only by index
        // through chooseChannel().
        const auto it = std::find(f.channelNames.begin(), f.channelNames.end(), value);
        if (it == f.channelNames.end())
            return false;
        chooseChannel(static_cast<int>(it - f.channelNames.begin()));
        return true;
    }
    if (field == "cType") {
        if (value != "Radio" && value != "TV")
            return false;
        f.type = std::string(value);
        return true;
    }
    if (field == "cPol") {
        if (value != "V" && value != "H")
            return false;
        f.polarisation = std::string(value);
        return true;
    }
    // Free-text fields map straight to form members. Their text is stored unchanged here;
    // separators and line breaks are removed only in apply().
    const std::pair<std::string_view, std::string*> texts[] = {
        {"eFName", &f.fullName}, {"eName", &f.name},
        {"eSid", &f.sid},        {"ePack", &f.package},
        {"eAudio", &f.audio},    {"eDesc", &f.description},
        {"eUpd", &f.updated},    {"eEnc", &f.encryption},
        {"eFreq", &f.frequency}, {"cSr", &f.symbolRate},
        {"cFec", &f.fec},        {"eTid", &f.tid},
        {"eNid", &f.nid},        {"eSat", &f.satellite},
        {"eProv", &f.provider},  {"eUpdTp", &f.transponderUpdated},
    };
    for (const auto& [name, text] : texts) {
        if (name == field) {
            *text = std::string(value);
            return true;
        }
    }
    return false;
}

// Each target is written on its own, so an unset one leaves its list untouched. The form keeps its
// raw text, while the cells get the cleaned text.
void LyngsatRecordEditor::apply()
{
    const LyngsatRecordForm& f = form_;
    if (targets_.channel) {
        LyngsatEntry& ch = db_.channels.entry(*targets_.channel);
        const bool tv = f.type == "TV";
        ch.icon = tv ? LyngsatIcon::Tv : LyngsatIcon::Radio;
        ch.caption = tv ? "TV" : "Radio";
        ch.cell(kChFullName) = cellText(f.fullName);
        ch.cell(kChName) = cellText(f.name);
        ch.cell(kChSid) = cellText(f.sid);
        ch.cell(kChEncryption) = cellText(f.encryption);
        ch.cell(kChPack) = cellText(f.package);
        ch.cell(kChAudio) = cellText(f.audio);
        ch.cell(kChUpdated) = cellText(f.updated);
        ch.cell(kChDescription) = cellText(f.description);
        ch.cell(kChTp) = std::to_string(f.transponderNumber);
        // The cleaned cell is looked up, not the raw form text. A name not yet listed is added to
        // both parallel lists, so that its index in channelNames still leads chooseChannel() to
        // this entry.
        if (std::find(form_.channelNames.begin(), form_.channelNames.end(), ch.cell(kChFullName)) ==
            form_.channelNames.end()) {
            form_.channelNames.push_back(ch.cell(kChFullName));
            channelEntries_.push_back(ch.position);
        }
    }
    if (targets_.transponder) {
        LyngsatEntry& tp = db_.transponders.entry(*targets_.transponder);
        tp.cell(kTpFrequency) = cellText(f.frequency);
        tp.cell(kTpPol) = f.polarisation == "V" ? "V" : "H";
        tp.cell(kTpSr) = cellText(f.symbolRate);
        tp.cell(kTpFec) = cellText(f.fec);
        tp.cell(kTpTid) = cellText(f.tid);
        tp.cell(kTpNid) = cellText(f.nid);
        tp.cell(kTpProvider) = cellText(f.provider);
        tp.cell(kTpUpdated) = cellText(f.transponderUpdated);
        // The satellite is the last field of a transponder line and takes the rest of that line
        // when read, so it may keep its ";".
        tp.cell(kTpSatellite) = cellText(f.satellite, true);
    }
}

} // namespace trq
