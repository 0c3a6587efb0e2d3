// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/document.h"

#include <array>
#include <string>
#include <string_view>

namespace trq {

// ---- transponder list -------------------------------------------------------

enum class ColumnAlignment { Left, Right, Centre };

struct TransponderColumn {
    std::string_view caption; // default caption
    std::string_view key;     // key in language section "TpGrid"
    ColumnAlignment alignment;
};

// The eight columns of the transponder list: "Tp." (the row position) and the
// seven cells Frequency, Polarisation, SR, FEC, TID, NID, Satellite.
inline constexpr std::array<TransponderColumn, 8> kTransponderColumns = {{
    {"Tp.", "Tp", ColumnAlignment::Left},
    {"Frequency", "Freq", ColumnAlignment::Right},
    {"Polarisation", "Pol", ColumnAlignment::Centre},
    {"SR", "Sr", ColumnAlignment::Right},
    {"FEC", "Fec", ColumnAlignment::Centre},
    {"TID", "Tid", ColumnAlignment::Centre},
    {"NID", "Nid", ColumnAlignment::Centre},
    {"Satellite", "Sat", ColumnAlignment::Centre},
}};

// Indexes into TransponderCells.
enum TransponderCell : int { kCellFreq, kCellPol, kCellSr, kCellFec, kCellTid, kCellNid, kCellSat };
using TransponderCells = std::array<std::string, 7>;

// "HotBird" for 318, "Astra" for 32, message-table entry 17 ("Other") otherwise.
std::string satelliteText(std::uint16_t code, const config::MessageTable& messages);

// One cell of a row, by itself: what the list paints cell by cell.
std::string transponderCellText(const Transponder& tp, TransponderCell cell, const config::OptionSet& options,
                                const config::MessageTable& messages);

// The seven cells of a row (what RefreshTransponderItem writes): frequency
// "10700,00", "H"/"V", SR "27500", the FEC text, TID and NID by their hex
// options, the satellite name.
TransponderCells transponderCellTexts(const Transponder& tp, const config::OptionSet& options,
                                      const config::MessageTable& messages);

struct TransponderRowTexts {
    std::string caption; // the 1-based row position
    TransponderCells cells;
};
TransponderRowTexts transponderRow(const Document& doc, int row, const config::OptionSet& options,
                                   const config::MessageTable& messages);

// ---- channel panel -------------------------------------------------------------

struct PanelCheck {
    bool checked = false;
    std::string caption; // "ON", "OFF", or empty for an empty slot
    friend bool operator==(const PanelCheck&, const PanelCheck&) = default;
};

// The channel panel's head and values.
struct ChannelPanelTexts {
    std::string name = "_";
    std::string type = "_";
    std::string sid = "_";
    std::string ecm = "_";
    std::string pids = "_";
    bool pidsNarrowFont = false; // "Arial Narrow" for manual PIDs, else "MS Sans Serif"
    PanelCheck active, locked, pin;
    std::string diseqc = "_";
    std::string transponder = "_";
    std::string nidTidLines;
    friend bool operator==(const ChannelPanelTexts&, const ChannelPanelTexts&) = default;
};

// "ON" or "OFF".
std::string onOffText(bool on);

// The panel for an empty slot: the bare slot number as head, "_" values,
// unchecked boxes with empty captions, no NID/TID lines.
ChannelPanelTexts emptySlotPanelTexts(int slotNumber);

// The panel for a channel. `tpText` is the Tp value (transponder number,
// "None", or empty), chosen by the caller.
ChannelPanelTexts channelPanelTextsFor(const Channel& channel, std::string tpText,
                                       const config::OptionSet& options);

// ECM value: "Auto", the ECM PID (by the ECM PID option), "1st PMT " or
// "CA ID: " with the CA ID as four hex digits.
std::string ecmPanelText(const Channel& channel, const config::OptionSet& options);

// ---- transponder panel ------------------------------------------------------------

struct TransponderPanelTexts {
    std::string title = "Transponder";
    std::string frequency = "_", polarisation = "_", symbolRate = "_", fec = "_", tid = "_", nid = "_",
                satellite = "_";
    friend bool operator==(const TransponderPanelTexts&, const TransponderPanelTexts&) = default;
};

// Row index -1 gives head "Transponder" and "_" values; a row gives head
// message-table entry 16 and the row caption, and the row's seven cells.
TransponderPanelTexts transponderPanelTextsFor(const Document& doc, int row, const config::OptionSet& options,
                                               const config::MessageTable& messages);

// A line of the panel channel list: number, " - ", name.
std::string panelChannelLine(const Channel& channel);

} // namespace trq
