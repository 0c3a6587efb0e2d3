// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/layout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// The system settings live in two image areas:
//  - the base channel block (block 0): a 25-byte base channel record
//      0-2 frequency MHz (BCD) | 3-4 zero | 5-7 symbol rate ksym/s BCD + one 0 digit |
//      8 FEC (1 "1/2" .. 5 "7/8", 255 "1") | 9 polarisation (0 H, 1 V) |
//      10 shared dish | 11 dual oscillator | 12 polarisation control |
//      13-16 LNB low kHz | 17-20 LNB high kHz | 21-24 CRC-32 of 0-20
//    stored twice (bytes 0-24 and 25-49), then 0xFF, link FF FF and the CRC-16;
//  - the system settings table: a 5-block chain of 640 data bytes.
// Between loading and saving they are held as the values of the base channel
// properties window's controls; `SystemSettings` carries exactly those values
// (texts of edits, item indexes of drop-down lists, check states), named
// after the controls, plus the window's 132-byte block buffer.

using BaseChannelBlock = std::array<std::uint8_t, kBlockSize>;
inline constexpr std::size_t kBaseChannelRecordSize = 25;

// Item lists of the window's drop-down lists.
inline const std::vector<std::string> kPolarisationItems = {"H", "V"};                          // ComboBox1
inline const std::vector<std::string> kBaseFecItems = {"1/2", "2/3", "3/4", "5/6", "7/8", "1"}; // ComboBox2
inline const std::vector<std::string> kSymbolRateItems = {"22000", "27500"}; // ComboBox3 (editable)
inline const std::vector<std::string> kLanguageItems = {
    "ENG", "POL", "CZE", "HUN", "SLO"}; // menuLanguage, audioLanguage, teletextLanguage
inline const std::vector<std::string> kSubtitleItems = {"XXX", "ENG", "POL",
                                                        "CZE", "HUN", "SLO"};           // subtitleLanguage
inline const std::vector<std::string> kPinModeItems = {"Always", "Once", "Never"};      // pinMode
inline const std::vector<std::string> kScreenFormatItems = {"4:3", "16:9"};             // screenFormat
inline const std::vector<std::string> kELineItems = {"Off", "5s", "10s", "15s", "20s"}; // eLineDuration
// timeZone: "00:00", "+01:00" ... "+23:00" (index = hours).
const std::vector<std::string>& timeZoneItems();

// Remodulator ranges (up-down controls remodulatorChannel and remodulatorFrequency).
inline constexpr int kRemodChannelMin = 21;
inline constexpr int kRemodChannelMax = 69;
inline constexpr int kRemodFrequencyMin = 470;
inline constexpr int kRemodFrequencyMax = 862;
inline constexpr int kRemodFrequencyFallback = 571;

// Edit2 and Edit3 (LNB low and high, MHz) are stored in kHz in 32 bits.
inline constexpr std::uint32_t kLnbFrequencyMaxMhz = 4294967;

// Edit4 (last seen channel) takes at most this many characters.
inline constexpr int kLastChannelMaxLength = 3;

// "13456" and FEC "1/2": what "Save invalid base channel params" puts in the fields.
inline constexpr std::string_view kInvalidBaseFrequency = "13456";

// A drop-down list whose items can grow (the language lists).
struct ComboList {
    std::vector<std::string> items;
    int itemIndex = -1; // -1: nothing selected

    // The selected item's text, or "" when nothing is selected.
    std::string Text() const;
    // Selects the item equal to `text` (exact comparison), adding it first when missing.
    void selectOrAdd(std::string_view text);

    bool operator==(const ComboList&) const = default;
};

// The 132-byte buffer at start: 01 08 92 00 00 27 50 00 03 00 00 01 01 00 94 C5 F0
// 00 A1 BE 40 AC 65 36 06 twice, 0xFF up to byte 131, then the block CRC-16.
BaseChannelBlock defaultBaseChannelBlock();

struct SystemSettings {
    // grBase "Base channel"
    std::string baseFrequency = "10892";  // Edit1: frequency, MHz, BCD digits as typed
    int basePolarisation = 0;             // ComboBox1: index into kPolarisationItems
    int baseFec = 2;                      // ComboBox2: index into kBaseFecItems
    std::string baseSymbolRate = "27500"; // ComboBox3: symbol rate text (editable combo box)
    // grAnt "Antenna config"
    bool sharedDish = false;
    bool polarisationControl = true;
    bool dualOscillator = true;
    std::string lnbLow = "9750";   // Edit2: LNB low, MHz
    std::string lnbHigh = "10600"; // Edit3: LNB high, MHz
    // grLang "Language"
    ComboList menuLanguage{kLanguageItems, 0};
    ComboList audioLanguage{kLanguageItems, 0};
    ComboList teletextLanguage{kLanguageItems, 0};
    ComboList subtitleLanguage{kSubtitleItems, 0};
    // grGeneral "General settings"
    bool frontPanelLock = false;
    int pinMode = 2;                // "Never"
    int screenFormat = 0;           // "4:3"
    int eLineDuration = 1;          // "5s"
    std::string lastChannel = "1";  // Edit4: last seen channel, at most 3 characters
    int timeZone = 2;               // "+02:00"
    int remodulatorChannel = 33;    // remodulator channel
    int remodulatorFrequency = 567; // remodulator frequency, MHz
    // The window's block buffer: what the next save writes to block 0 after
    // rebuilding the base channel record from the fields.
    BaseChannelBlock block = defaultBaseChannelBlock();

    std::string remodulatorChannelText() const;   // "C" + remodulatorChannel, e.g. "C33"
    std::string remodulatorFrequencyText() const; // remodulatorFrequency + " MHz", e.g. "567 MHz"

    bool operator==(const SystemSettings&) const = default;
};

// A field text the writer could not convert (the save is abandoned).
struct FieldError {
    std::string control; // "Edit1", "ComboBox3", "Edit2" or "Edit3"
    std::string message; // e.g. "'0x0XYZ' is not a valid integer value"
};

// --- Derivation and validation rules of the fields -------------------------

// Remodulator: frequency = channel x 8 + 303; channel = (frequency - 302) / 8.
int remodFrequencyForChannel(int channel);
int remodChannelForFrequency(int frequency);
// Click on remodulatorChannel: remodulatorFrequency follows remodulatorChannel. Click on
// remodulatorFrequency: remodulatorChannel follows remodulatorFrequency.
void applyRemodChannel(SystemSettings& s);
void applyRemodFrequency(SystemSettings& s);

// Image remodulator value -> remodulatorFrequency: 470-862 kept, anything else 571.
int remodFrequencyFromImage(std::uint16_t value);
// Image time-zone byte -> timeZone index: 0-9 as is; above 9 read as two BCD
// digits (low nibble + 10 x high nibble); 24 or more gives 2.
int timeZoneIndexFromByte(std::uint8_t value);
// timeZone index -> image byte: two BCD digits; 2 when the index is no item.
std::uint8_t timeZoneByteFromIndex(int index);
// Image E-line byte -> eLineDuration index: 0, 5, 10, 15, 20 -> 0-4, anything else 1 ("5s").
int eLineIndexFromByte(std::uint8_t value);
// eLineDuration index -> seconds: 0-4 -> 0, 5, 10, 15, 20; none or other -> 5.
std::uint8_t eLineByteFromIndex(int index);
// Image PIN mode byte -> pinMode index: 0-2 as is, above 2 gives 2 ("Never").
int pinModeIndexFromByte(std::uint8_t value);
// Last seen channel to write: Edit4 read as decimal (1 when not a number),
// 1 when below 1 or above 999, 1 when that slot holds no channel.
std::uint16_t lastSeenChannelToWrite(std::string_view text,
                                     const std::function<bool(int number)>& slotHasChannel);
// Language text to write: a text that is not exactly 3 characters becomes "ENG".
std::string languageToWrite(std::string_view text);

// --- Base channel block ----------------------------------------------------

// Fills Edit1, ComboBox3, ComboBox2, ComboBox1, Edit2, Edit3, sharedDish,
// dualOscillator and polarisationControl from the record in s.block (what the window does when shown).
void fillBaseChannelFields(SystemSettings& s);

// Base channel load: block bytes 0-49 := the first 50 bytes of `first50`
// (bytes 50-131 of the buffer are kept), then fills the fields from the block.
// `first50` must hold at least 50 bytes.
void loadBaseChannel(SystemSettings& s, std::span<const std::uint8_t> first50);

// Base channel writer (the window's OK): rebuilds s.block from the base
// channel and antenna fields: the record, its CRC-32, the copy in 25-49, 0xFF
// in 50-131 and the block CRC-16. A field that is not a number stops the
// writer with an error; the block keeps what was written before that field.
std::optional<FieldError> writeBaseChannel(SystemSettings& s);

// --- System settings table ---------------------------------------------------

// System settings decoder: the chain data of a type-7 table. With at least
// 128 bytes: remodulator, time zone, last seen channel, screen format, front
// panel lock and the four languages (a code missing from a list is added);
// with exactly 640 bytes also the E-line duration and the PIN code mode.
// Fields not covered keep their values.
void decodeSystemSettings(SystemSettings& s, std::span<const std::uint8_t> data);

// System settings writer into a whole image buffer (at least 32768 bytes):
//  1. with saveInvalidBaseParams, Edit1 := "13456" and ComboBox2 := 0 ("1/2")
//     (the fields keep these values);
//  2. the base channel writer (on error: returns it, nothing below is done);
//  3. s.block to block 0; 4. the version tag;
//  5-12. the system settings table in blocks 1-5 (links 2-5, end FF FF, CRC-16s).
// slotHasChannel(n) tells whether slot n (1-999) holds a channel (an empty
// function counts every slot as empty).
std::optional<FieldError> writeSystemSettings(SystemSettings& s, std::span<std::uint8_t> image,
                                              bool saveInvalidBaseParams,
                                              const std::function<bool(int number)>& slotHasChannel);

} // namespace trq
