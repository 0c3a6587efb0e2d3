// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A comparison of two settings documents, A and B (typically the open
// document and an image file, or the open document and the receiver's
// EEPROM): channels only in A, only in B, moved and changed; transponders
// only in A, only in B and changed; system settings fields that differ.
//
// Pairing rule for channels. Channels are paired by content, never by slot.
// A channel's identity is its name (8-bit codes as stored), its SID, its
// transponder reference (NID-TID key) and the frequency of its transponder
// (the first row with that key; "no transponder" is a value of its own).
// Pairing runs in four rounds over the channels still unpaired; each round
// pairs channels that agree on:
//   1. name, SID, key and frequency (the same channel);
//   2. SID, key and frequency (the channel was renamed);
//   3. name, key and frequency (its SID changed);
//   4. name and SID (it went to another transponder or frequency).
// Within a round, channels that agree form a group. Inside a group a channel
// of A is first paired with the channel of B in the same slot, if there is
// one; the others are paired in slot order (the first remaining of A with the
// first remaining of B, and so on). So two identical channels in one list
// pair with identical channels of the other list one for one, unmoved ones
// first, and a surplus copy is reported as only in that list.
// Every pair is reported exactly once: as changed when any compared field
// differs (its slot may differ as well: the pair then says so), else as moved
// when the slots differ; an unmoved equal pair is not reported. Channels left
// after round 4 are only in A or only in B. The number, group and sequence
// bytes of a record follow the slot and are not compared.
//
// Transponders are paired the same way, by row order inside a group, in four
// rounds: every field equal; NID-TID key and frequency; key; frequency and
// polarisation. A pair is reported as changed when a field differs; the row
// order of the transponder list is not compared. Duplicate marks are not
// compared.
//
// System settings are compared field by field as the base channel window
// shows them (the remodulator as one field); the 132-byte block buffer
// follows those fields and is not compared.
//
// The work is n log n in the number of channels and transponders (sorting).

#include "document/document.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// Compared fields of a paired channel (bits of ChannelPair::fields).
enum ChannelField : unsigned {
    kChannelName = 1u << 0,
    kChannelSid = 1u << 1,
    kChannelTransponder = 1u << 2, // NID-TID key
    kChannelFrequency = 1u << 3,   // frequency of the channel's transponder
    kChannelType = 1u << 4,
    kChannelActive = 1u << 5,
    kChannelLocked = 1u << 6,
    kChannelPin = 1u << 7,
    kChannelEcmMode = 1u << 8,
    kChannelEcmPid = 1u << 9, // compared when both records hold the ECM field
    kChannelManualPids = 1u << 10,
    kChannelPids = 1u << 11, // video, audio and PCR PID; compared when both have manual PIDs
    kChannelDiseqc = 1u << 12,
};
inline constexpr int kChannelFieldCount = 13;

// Compared fields of a paired transponder (bits of TransponderPair::fields).
enum TransponderField : unsigned {
    kTransponderFrequency = 1u << 0,
    kTransponderPolarisation = 1u << 1,
    kTransponderSymbolRate = 1u << 2,
    kTransponderFec = 1u << 3,
    kTransponderTid = 1u << 4,
    kTransponderNid = 1u << 5,
    kTransponderSatellite = 1u << 6,
};
inline constexpr int kTransponderFieldCount = 7;

// System settings fields, in the order of the base channel window.
enum class SettingsField {
    BaseFrequency,
    BasePolarisation,
    BaseFec,
    BaseSymbolRate,
    SharedDish,
    PolarisationControl,
    DualOscillator,
    LnbLow,
    LnbHigh,
    MenuLanguage,
    AudioLanguage,
    TeletextLanguage,
    SubtitleLanguage,
    PanelLock,
    PinMode,
    ScreenFormat,
    ELine,
    LastChannel,
    TimeZone,
    Remodulator,
};
inline constexpr int kSettingsFieldCount = 20;

// A channel of A paired with one of B (0-based slots).
struct ChannelPair {
    int slotA = -1;
    int slotB = -1;
    unsigned fields = 0; // ChannelField bits that differ

    bool moved() const { return slotA != slotB; }
    friend bool operator==(const ChannelPair&, const ChannelPair&) = default;
};

// A transponder row of A paired with one of B (0-based rows).
struct TransponderPair {
    int rowA = -1;
    int rowB = -1;
    unsigned fields = 0; // TransponderField bits that differ

    friend bool operator==(const TransponderPair&, const TransponderPair&) = default;
};

struct SettingsComparison {
    std::vector<int> channelsOnlyInA;                 // slots of A, ascending
    std::vector<int> channelsOnlyInB;                 // slots of B, ascending
    std::vector<ChannelPair> movedChannels;           // no field differs, the slot does; by slot of A
    std::vector<ChannelPair> changedChannels;         // some field differs; by slot of A
    std::vector<int> transpondersOnlyInA;             // rows of A, ascending
    std::vector<int> transpondersOnlyInB;             // rows of B, ascending
    std::vector<TransponderPair> changedTransponders; // by row of A
    std::vector<SettingsField> changedSettings;       // in the order of SettingsField

    // Number of reported differences (lines of a listing).
    std::size_t differenceCount() const;
    bool equal() const { return differenceCount() == 0; }

    friend bool operator==(const SettingsComparison&, const SettingsComparison&) = default;
};

SettingsComparison compareSettings(const Document& a, const Document& b);

// ---- field names and values, for listings ---------------------------------------------------

// A short English name of a field ("name", "SID", "frequency", ...) and the
// name used as a JSON key ("name", "sid", "frequency", ...).
std::string_view channelFieldName(ChannelField field);
std::string_view channelFieldKey(ChannelField field);
std::string_view transponderFieldName(TransponderField field);
std::string_view transponderFieldKey(TransponderField field);
std::string_view settingsFieldName(SettingsField field);
std::string_view settingsFieldKey(SettingsField field);

// The fields of a bit set, in bit order.
std::vector<ChannelField> channelFields(unsigned bits);
std::vector<TransponderField> transponderFields(unsigned bits);

// The value of a field as text: the name as stored (8-bit codes), numbers in
// decimal, the frequency as the lists show it ("10700,00"; "" for a channel
// without a transponder), switches as "on"/"off", DiSEqC as a letter, the
// PIDs as "video/audio/PCR".
std::string channelFieldText(const Document& doc, int slot, ChannelField field);
std::string transponderFieldText(const Transponder& tp, TransponderField field);
std::string settingsFieldText(const SystemSettings& settings, SettingsField field);

} // namespace trq
