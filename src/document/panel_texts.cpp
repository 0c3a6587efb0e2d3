// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/panel_texts.h"

#include "document/hex_format.h"
#include "image/bcd.h"

namespace trq {

std::string SatelliteText(std::uint16_t code, const config::MessageTable& messages)
{
    if (code == kSatAstra)
        return "Astra";
    if (code == kSatHotBird)
        return "HotBird";
    return messages[config::kMsgOther];
}

std::string TransponderCellText(const TTrq_tp& tp, TransponderCell cell, const config::OptionSet& options,
                                const config::MessageTable& messages)
{
    switch (cell) {
    case kCellFreq:
        return tp.FreqText();
    case kCellPol:
        return tp.PolLetter();
    case kCellSr:
        return tp.SrText();
    case kCellFec:
        return tp.FecText();
    case kCellTid:
        return FormatValue(tp.Tid(), options.hexTransportStreamId);
    case kCellNid:
        return FormatValue(tp.Nid(), options.hexNetworkId);
    case kCellSat:
        return SatelliteText(tp.Sat(), messages);
    }
    return {};
}

TransponderCells TransponderCellTexts(const TTrq_tp& tp, const config::OptionSet& options,
                                      const config::MessageTable& messages)
{
    TransponderCells cells;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = TransponderCellText(tp, static_cast<TransponderCell>(i), options, messages);
    return cells;
}

TransponderRowTexts TransponderRow(const Document& doc, int row, const config::OptionSet& options,
                                   const config::MessageTable& messages)
{
    return {std::to_string(row + 1), TransponderCellTexts(doc.TransponderAt(row), options, messages)};
}

std::string OnOffText(bool on)
{
    return on ? "ON" : "OFF";
}

ChannelPanelTexts EmptySlotPanelTexts(int slotNumber)
{
    ChannelPanelTexts t;
    t.ChName = std::to_string(slotNumber);
    return t;
}

std::string EcmPanelText(const TChannel& channel, const config::OptionSet& options)
{
    switch (channel.EcmMode()) {
    case kEcmManual:
        return FormatValue(channel.EcmField(), options.hexEcmPid);
    case kEcmFirstFromPmt:
        return "1st PMT ";
    case kEcmFirstForCaId:
        return "CA ID: " + Hex4(channel.EcmField());
    default:
        return "Auto";
    }
}

ChannelPanelTexts ChannelPanelTextsFor(const TChannel& channel, std::string tpText,
                                       const config::OptionSet& options)
{
    ChannelPanelTexts t;
    t.ChName = std::to_string(channel.Number()) + " - " + channel.Name();
    t.ChType = channel.IsRadio() ? "Radio" : "TV";
    t.ChLock = {channel.Locked(), OnOffText(channel.Locked())};
    t.ChActive = {channel.Active(), OnOffText(channel.Active())};
    t.ChPin = {channel.Pin(), OnOffText(channel.Pin())};
    t.ChEcm = EcmPanelText(channel, options);
    t.ChSid = FormatValue(channel.Sid(), options.hexServiceId);
    if (channel.ManualPids()) {
        t.lPidyNarrowFont = true;
        t.lPidy = FormatValue(channel.AudioPid(), options.hexAudioVideoPids) + "/" +
                  FormatValue(channel.VideoPid(), options.hexAudioVideoPids) + "/" +
                  FormatValue(channel.PcrPid(), options.hexAudioVideoPids);
    } else {
        t.lPidyNarrowFont = false;
        t.lPidy = "Auto";
    }
    t.Diseqc = std::string(1, static_cast<char>('A' + channel.Diseqc()));
    t.NoTp = "NID: " + FormatValue(channel.Nid(), options.hexNetworkId) +
             "\nTID: " + FormatValue(channel.Tid(), options.hexTransportStreamId);
    t.ChTp = std::move(tpText);
    return t;
}

TransponderPanelTexts TransponderPanelTextsFor(const Document& doc, int row, const config::OptionSet& options,
                                               const config::MessageTable& messages)
{
    TransponderPanelTexts t;
    if (row < 0 || row >= doc.TransponderCount())
        return t;
    const TransponderRowTexts r = TransponderRow(doc, row, options, messages);
    t.TpName = messages[config::kMsgTransponder] + r.caption;
    t.TpFreq = r.cells[kCellFreq];
    t.TpPol = r.cells[kCellPol];
    t.TpSr = r.cells[kCellSr];
    t.TpFec = r.cells[kCellFec];
    t.TpTid = r.cells[kCellTid];
    t.TpNid = r.cells[kCellNid];
    t.TpSat = r.cells[kCellSat];
    return t;
}

std::string PanelChannelLine(const TChannel& channel)
{
    return std::to_string(channel.Number()) + " - " + channel.Name();
}

} // namespace trq
