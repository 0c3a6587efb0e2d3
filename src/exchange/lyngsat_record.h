// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Lyngsat record editor ("Lyngsat Edit") as data: one channel entry and
// one transponder entry of the import window's lists (either may be absent),
// the texts of the editor's controls, and Apply, which writes the controls
// back into the entries. The editor keeps no records of its own: what Apply
// wrote stays when the editor is cancelled afterwards.

#include "exchange/lyngsat_list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// The entries the record editor works on, as a mouse press sets them.
struct LyngsatTargets {
    std::optional<int> channel;     // channel entry position
    std::optional<int> transponder; // transponder entry position
};

// Mouse press on a channel row: its entry, and the transponder entry its
// "Tp." names (read as a whole number, 1 when it is not one) when that lies
// between 1 and the number of transponder entries.
LyngsatTargets lyngsatTargetsOfChannel(const LyngsatDatabase& db, int channelEntry);
// Mouse press on a transponder row: that entry, no channel.
LyngsatTargets lyngsatTargetsOfTransponder(const LyngsatDatabase& db, int tpEntry);

// The values of the record editor's controls.
struct LyngsatRecordForm {
    // Channel panel.
    std::string fullName, name, sid, package, audio, description, updated, encryption;
    std::string type;          // "Radio", "TV" or empty (none chosen)
    int transponderNumber = 0; // chosen transponder number 1 ... n, 0 for none
    // Transponder panel.
    std::string tpTitle; // "Transponder" or "Transponder " and the number
    std::string frequency, polarisation, symbolRate, fec, tid, nid, satellite, provider, transponderUpdated;
    std::vector<std::string> channelNames; // full names of the channels on the transponder
};

// Text limits of the edits by object name (0: none): eName 9, eSid 5, eFreq 8,
// cSr 5, cFec 3, eTid 5, eNid 5.
std::size_t lyngsatFieldLimit(std::string_view field);

class LyngsatRecordEditor {
public:
    LyngsatRecordEditor(LyngsatDatabase& db, LyngsatTargets targets);

    // When the window opens: fills the transponder panel, then the channel panel.
    void show();

    const LyngsatRecordForm& form() const { return form_; }
    LyngsatRecordForm& form() { return form_; }
    const LyngsatTargets& targets() const { return targets_; }
    // Entries listed in channelNames, in load order.
    const std::vector<int>& channelsOnTransponder() const { return channelEntries_; }

    // The transponder with that number (1 ... n) becomes the
    // edited one and the transponder panel is refilled; the channel's "Tp."
    // changes only on Apply. Numbers out of range are ignored.
    void chooseTransponder(int number);
    // The channel at that index of channelNames becomes the edited one and
    // the channel panel is refilled.
    void chooseChannel(int index);

    // Sets one control by object name (eName, cTpNr, eFreq, cPol, ...), as
    // typing or choosing in it would: cTpNr and cCh choose (above), cType takes
    // "Radio" or "TV", cPol "V" or "H"; texts longer than the control takes
    // are refused. Returns false (changing nothing) for an unknown name or a
    // refused value.
    bool setField(std::string_view field, std::string_view value);

    // Apply. Channel entry: caption and icon from type ("TV" gives TV,
    // anything else radio), the eight text cells from the edits, "Tp." from
    // transponderNumber (0 when none is chosen); its full name joins channelNames when missing
    // there. Transponder entry: Frequency, Pol., SR, FEC, TID, NID, Provider,
    // Updated and Satellite from the controls ("Tp." stays). Line breaks
    // and the field separator ";" are dropped from the texts (";" stays in
    // a transponder's Satellite, the last field of its line), so a saved
    // database keeps its columns.
    void apply();

private:
    void fillTransponderPanel();
    void fillChannelPanel();

    LyngsatDatabase& db_;
    LyngsatTargets targets_;
    LyngsatRecordForm form_;
    std::vector<int> channelEntries_;
};

} // namespace trq
