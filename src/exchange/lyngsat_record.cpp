// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/lyngsat_record.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trq {
namespace {

std::optional<int> transponderOfChannel(const LyngsatDatabase& db, const LyngsatEntry& channel)
{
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
        if ((c != ';' || lastCell) && c != '\r' && c != '\n')
            cell.push_back(c);
    }
    return cell;
}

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
    if (channelEntry < 0 || channelEntry >= db.channels.entryCount())
        return targets;
    targets.channel = channelEntry;
    targets.transponder = transponderOfChannel(db, db.channels.entry(channelEntry));
    return targets;
}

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
    return 0;
}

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
    f.cCh.clear();
    cChEntries_.clear();
    if (!targets_.transponder) {
        f.tpTitle = "Transponder";
        f.eFreq.clear();
        f.cSr.clear();
        f.cFec.clear();
        f.eTid.clear();
        f.eNid.clear();
        f.eSat.clear();
        f.eProv.clear();
        f.eUpdTp.clear();
        f.cPol = "V";
        return;
    }
    const LyngsatEntry& tp = db_.transponders.entry(*targets_.transponder);
    f.tpTitle = "Transponder " + tp.caption;
    f.eFreq = tp.cell(kTpFrequency);
    f.cSr = tp.cell(kTpSr);
    f.cFec = tp.cell(kTpFec);
    f.eTid = tp.cell(kTpTid);
    f.eNid = tp.cell(kTpNid);
    f.eProv = tp.cell(kTpProvider);
    f.eUpdTp = tp.cell(kTpUpdated);
    f.eSat = tp.cell(kTpSatellite);
    f.cPol = tp.cell(kTpPol) == "V" ? "V" : "H";
    for (const LyngsatEntry& ch : db_.channels.entries()) {
        if (ch.cell(kChTp) == tp.caption) {
            f.cCh.push_back(ch.cell(kChFullName));
            cChEntries_.push_back(ch.position);
        }
    }
}

void LyngsatRecordEditor::fillChannelPanel()
{
    LyngsatRecordForm& f = form_;
    if (!targets_.channel) {
        f.eFName.clear();
        f.eName.clear();
        f.eSid.clear();
        f.ePack.clear();
        f.eAudio.clear();
        f.eDesc.clear();
        f.eUpd.clear();
        f.eEnc.clear();
        f.cType.clear();
        f.cTpNr = 0;
        return;
    }
    const LyngsatEntry& ch = db_.channels.entry(*targets_.channel);
    f.cType = ch.icon == LyngsatIcon::Radio ? "Radio" : "TV";
    f.eFName = ch.cell(kChFullName);
    f.eName = ch.cell(kChName);
    f.eSid = ch.cell(kChSid);
    f.eEnc = ch.cell(kChEncryption);
    f.ePack = ch.cell(kChPack);
    f.eAudio = ch.cell(kChAudio);
    f.eUpd = ch.cell(kChUpdated);
    f.eDesc = ch.cell(kChDescription);
    f.cTpNr = lyngsatWholeNumber(ch.cell(kChTp), 1);
    if (f.cTpNr < 1 || f.cTpNr > db_.transponders.entryCount())
        f.cTpNr = 0; // not in the choice list: nothing chosen
}

void LyngsatRecordEditor::chooseTransponder(int number)
{
    if (number < 1 || number > db_.transponders.entryCount())
        return;
    form_.cTpNr = number;
    targets_.transponder = number - 1;
    fillTransponderPanel();
}

void LyngsatRecordEditor::chooseChannel(int index)
{
    if (index < 0 || index >= static_cast<int>(cChEntries_.size()))
        return;
    targets_.channel = cChEntries_[static_cast<std::size_t>(index)];
    fillChannelPanel();
}

bool LyngsatRecordEditor::setField(std::string_view field, std::string_view value)
{
    const std::size_t limit = lyngsatFieldLimit(field);
    if (limit != 0 && value.size() > limit)
        return false;
    LyngsatRecordForm& f = form_;
    if (field == "cTpNr") {
        const int number = lyngsatWholeNumber(value, 0);
        if (number < 1 || number > db_.transponders.entryCount())
            return false;
        chooseTransponder(number);
        return true;
    }
    if (field == "cCh") {
        const auto it = std::find(f.cCh.begin(), f.cCh.end(), value);
        if (it == f.cCh.end())
            return false;
        chooseChannel(static_cast<int>(it - f.cCh.begin()));
        return true;
    }
    if (field == "cType") {
        if (value != "Radio" && value != "TV")
            return false;
        f.cType = std::string(value);
        return true;
    }
    if (field == "cPol") {
        if (value != "V" && value != "H")
            return false;
        f.cPol = std::string(value);
        return true;
    }
    const std::pair<std::string_view, std::string*> texts[] = {
        {"eFName", &f.eFName}, {"eName", &f.eName}, {"eSid", &f.eSid},   {"ePack", &f.ePack},
        {"eAudio", &f.eAudio}, {"eDesc", &f.eDesc}, {"eUpd", &f.eUpd},   {"eEnc", &f.eEnc},
        {"eFreq", &f.eFreq},   {"cSr", &f.cSr},     {"cFec", &f.cFec},   {"eTid", &f.eTid},
        {"eNid", &f.eNid},     {"eSat", &f.eSat},   {"eProv", &f.eProv}, {"eUpdTp", &f.eUpdTp},
    };
    for (const auto& [name, text] : texts) {
        if (name == field) {
            *text = std::string(value);
            return true;
        }
    }
    return false;
}

void LyngsatRecordEditor::apply()
{
    const LyngsatRecordForm& f = form_;
    if (targets_.channel) {
        LyngsatEntry& ch = db_.channels.entry(*targets_.channel);
        const bool tv = f.cType == "TV";
        ch.icon = tv ? LyngsatIcon::Tv : LyngsatIcon::Radio;
        ch.caption = tv ? "TV" : "Radio";
        ch.cell(kChFullName) = cellText(f.eFName);
        ch.cell(kChName) = cellText(f.eName);
        ch.cell(kChSid) = cellText(f.eSid);
        ch.cell(kChEncryption) = cellText(f.eEnc);
        ch.cell(kChPack) = cellText(f.ePack);
        ch.cell(kChAudio) = cellText(f.eAudio);
        ch.cell(kChUpdated) = cellText(f.eUpd);
        ch.cell(kChDescription) = cellText(f.eDesc);
        ch.cell(kChTp) = std::to_string(f.cTpNr);
        if (std::find(form_.cCh.begin(), form_.cCh.end(), ch.cell(kChFullName)) == form_.cCh.end()) {
            form_.cCh.push_back(ch.cell(kChFullName));
            cChEntries_.push_back(ch.position);
        }
    }
    if (targets_.transponder) {
        LyngsatEntry& tp = db_.transponders.entry(*targets_.transponder);
        tp.cell(kTpFrequency) = cellText(f.eFreq);
        tp.cell(kTpPol) = f.cPol == "V" ? "V" : "H";
        tp.cell(kTpSr) = cellText(f.cSr);
        tp.cell(kTpFec) = cellText(f.cFec);
        tp.cell(kTpTid) = cellText(f.eTid);
        tp.cell(kTpNid) = cellText(f.eNid);
        tp.cell(kTpProvider) = cellText(f.eProv);
        tp.cell(kTpUpdated) = cellText(f.eUpdTp);
        tp.cell(kTpSatellite) = cellText(f.eSat, true);
    }
}

} // namespace trq
