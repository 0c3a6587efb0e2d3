// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_texts.h"

#include "document/hex_format.h"
#include "image/bcd.h"

namespace trq {

std::string satelliteText(std::uint16_t code, const config::MessageTable& messages)
{
    if (code == kSatAstra)
        return "Astra";
    if (code == kSatHotBird)
        return "HotBird";
    // Only this name comes from the message table; the other two are fixed text.
    return messages[config::kMsgOther];
}

std::string transponderCellText(const Transponder& tp, TransponderCell cell, const config::OptionSet& options,
                                const config::MessageTable& messages)
{
    // One case for each enumerator and no default, so a compiler with switch warnings on can point
    // out a cell added to the enum but not handled here.
    switch (cell) {
    case kCellFreq:
        return tp.freqText();
    case kCellPol:
        return tp.polLetter();
    case kCellSr:
        return tp.srText();
    case kCellFec:
        return tp.fecText();
    case kCellTid:
        return formatValue(tp.tid(), options.hexTransportStreamId);
    case kCellNid:
        return formatValue(tp.nid(), options.hexNetworkId);
    case kCellSat:
        return satelliteText(tp.sat(), messages);
    }
    // Reached only for a value outside the enumerators, which gives an empty cell.
    return {};
}

TransponderCells transponderCellTexts(const Transponder& tp, const config::OptionSet& options,
                                      const config::MessageTable& messages)
{
    TransponderCells cells;
    // The loop index is cast to the enumerator, so the enum order is the array order. A new cell
    // needs an enumerator, a larger array and a case in transponderCellText.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = transponderCellText(tp, static_cast<TransponderCell>(i), options, messages);
    return cells;
}

TransponderRowTexts transponderRow(const Document& doc, int row, const config::OptionSet& options,
                                   const config::MessageTable& messages)
{
    // The row index is 0-based and the caption 1-based: row 0 reads "1". The row is not checked
    // here, so the caller must pass an existing one.
    return {std::to_string(row + 1), transponderCellTexts(doc.transponderAt(row), options, messages)};
}

std::string onOffText(bool on)
{
    return on ? "ON" : "OFF";
}

ChannelPanelTexts emptySlotPanelTexts(int slotNumber)
{
    // Only the head is set. Everything else keeps its member default, so a field added to the
    // struct needs a default that suits an empty slot.
    ChannelPanelTexts t;
    t.name = std::to_string(slotNumber);
    return t;
}

std::string ecmPanelText(const Channel& channel, const config::OptionSet& options)
{
    // The mode decides how the one ECM field is read: as a PID in manual mode, as a CA ID in CA ID
    // mode, and not at all in the others.
    switch (channel.ecmMode()) {
    case kEcmManual:
        return formatValue(channel.ecmField(), options.hexEcmPid);
    case kEcmFirstFromPmt:
        return "1st PMT ";
    case kEcmFirstForCaId:
        // A CA ID is shown in hex whatever the options say; a field of 0x0500 gives "CA ID: 0500".
        return "CA ID: " + hex4(channel.ecmField());
    default:
        return "Auto";
    }
}

ChannelPanelTexts channelPanelTextsFor(const Channel& channel, std::string tpText,
                                       const config::OptionSet& options)
{
    ChannelPanelTexts t;
    t.name = std::to_string(channel.number()) + " - " + channel.name();
    t.type = channel.isRadio() ? "Radio" : "TV";
    t.locked = {channel.locked(), onOffText(channel.locked())};
    t.active = {channel.active(), onOffText(channel.active())};
    t.pin = {channel.pin(), onOffText(channel.pin())};
    t.ecm = ecmPanelText(channel, options);
    t.sid = formatValue(channel.sid(), options.hexServiceId);
    // Manual PIDs are listed as audio/video/PCR, all three in the format of the one A/V option.
    if (channel.manualPids()) {
        t.pidsNarrowFont = true;
        t.pids = formatValue(channel.audioPid(), options.hexAudioVideoPids) + "/" +
                 formatValue(channel.videoPid(), options.hexAudioVideoPids) + "/" +
                 formatValue(channel.pcrPid(), options.hexAudioVideoPids);
    } else {
        t.pidsNarrowFont = false;
        t.pids = "Auto";
    }
    // Counts on from the letter A: input 0 gives "A" and input 3 gives "D".
    t.diseqc = std::string(1, static_cast<char>('A' + channel.diseqc()));
    t.nidTidLines = "NID: " + formatValue(channel.nid(), options.hexNetworkId) +
                    "\nTID: " + formatValue(channel.tid(), options.hexTransportStreamId);
    t.transponder = std::move(tpText);
    return t;
}

TransponderPanelTexts transponderPanelTextsFor(const Document& doc, int row, const config::OptionSet& options,
                                               const config::MessageTable& messages)
{
    TransponderPanelTexts t;
    // Covers -1 as well as an index past the end, and keeps transponderRow from being called with
    // a row that does not exist.
    if (row < 0 || row >= doc.transponderCount())
        return t;
    const TransponderRowTexts r = transponderRow(doc, row, options, messages);
    // Nothing is put between the two parts, so any space before the number has to come from the
    // table entry. Row 4 appends "5".
    t.title = messages[config::kMsgTransponder] + r.caption;
    t.frequency = r.cells[kCellFreq];
    t.polarisation = r.cells[kCellPol];
    t.symbolRate = r.cells[kCellSr];
    t.fec = r.cells[kCellFec];
    t.tid = r.cells[kCellTid];
    t.nid = r.cells[kCellNid];
    t.satellite = r.cells[kCellSat];
    return t;
}

std::string panelChannelLine(const Channel& channel)
{
    // Same format as the head built in channelPanelTextsFor; change both together to keep list and
    // panel alike.
    return std::to_string(channel.number()) + " - " + channel.name();
}

} // namespace trq
