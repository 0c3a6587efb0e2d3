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
// Between loading and saving `SystemSettings` holds their values. The base
// channel's frequency, symbol rate and LNB frequencies are kept as the user
// typed them (the save checks them); everything else holds its value. The
// base channel block itself is kept too, as the next save's starting point.

using BaseChannelBlock = std::array<std::uint8_t, kBlockSize>;
inline constexpr std::size_t kBaseChannelRecordSize = 25;

enum class Polarisation : std::uint8_t { Horizontal = 0, Vertical = 1 };
// The forward error correction code rates, in the order of their image codes.
enum class CodeRate : std::uint8_t { Half, TwoThirds, ThreeQuarters, FiveSixths, SevenEighths, One };
// When the receiver asks for the PIN code.
enum class PinMode : std::uint8_t { Always = 0, Once = 1, Never = 2 };
enum class ScreenFormat : std::uint8_t { Standard = 0, Wide = 1 }; // 4:3, 16:9

// The texts of the values, in the order of the enumerations above (the
// system settings window lists them in this order too).
inline const std::vector<std::string> kPolarisationItems = {"H", "V"};
inline const std::vector<std::string> kBaseFecItems = {"1/2", "2/3", "3/4", "5/6", "7/8", "1"};
inline const std::vector<std::string> kPinModeItems = {"Always", "Once", "Never"};
inline const std::vector<std::string> kScreenFormatItems = {"4:3", "16:9"};
// The usual symbol rates (any other can be typed).
inline const std::vector<std::string> kSymbolRateItems = {"22000", "27500"};
// The language codes the receiver knows; an image may hold others.
inline const std::vector<std::string> kLanguageItems = {"ENG", "POL", "CZE", "HUN", "SLO"};
// Subtitles may also be off ("XXX").
inline const std::vector<std::string> kSubtitleItems = {"XXX", "ENG", "POL", "CZE", "HUN", "SLO"};
// The E-line (channel information bar) durations: 0 (off), 5, 10, 15 and 20 seconds.
inline constexpr int kELineStepSeconds = 5;
inline const std::vector<std::string> kELineItems = {"Off", "5s", "10s", "15s", "20s"};
// The time zones: "00:00", "+01:00" ... "+23:00" (item = hours east of UTC).
const std::vector<std::string>& timeZoneItems();

// The text of a value ("" for none).
std::string polarisationText(std::optional<Polarisation> polarisation);
std::string codeRateText(std::optional<CodeRate> rate);
std::string pinModeText(PinMode mode);
std::string screenFormatText(ScreenFormat format);
std::string eLineText(int seconds);  // "Off", "5s" ... "20s"; "" for another duration
std::string timeZoneText(int hours); // "+02:00"; "" outside 0-23

// Remodulator ranges (UHF channel and frequency).
inline constexpr int kRemodChannelMin = 21;
inline constexpr int kRemodChannelMax = 69;
inline constexpr int kRemodFrequencyMin = 470;
inline constexpr int kRemodFrequencyMax = 862;
inline constexpr int kRemodFrequencyFallback = 571;

// LNB frequencies (MHz) are stored in kHz in 32 bits.
inline constexpr std::uint32_t kLnbFrequencyMaxMhz = 4294967;

// The last seen channel's number takes at most this many characters.
inline constexpr int kLastChannelMaxLength = 3;

// "13456" and FEC "1/2": what "Save invalid base channel params" puts in the base channel.
inline constexpr std::string_view kInvalidBaseFrequency = "13456";

// The 132-byte buffer at start: 01 08 92 00 00 27 50 00 03 00 00 01 01 00 94 C5 F0
// 00 A1 BE 40 AC 65 36 06 twice, 0xFF up to byte 131, then the block CRC-16.
BaseChannelBlock defaultBaseChannelBlock();

struct SystemSettings {
    // Base channel
    std::string baseFrequency = "10892"; // MHz, BCD digits as typed
    // None when the image's byte names no polarisation (saved as 0xFF).
    std::optional<Polarisation> basePolarisation = Polarisation::Horizontal;
    // None when the image's byte names no code rate (saved as 0).
    std::optional<CodeRate> baseFec = CodeRate::ThreeQuarters;
    std::string baseSymbolRate = "27500"; // ksym/s as typed
    // Antenna
    bool sharedDish = false;
    bool polarisationControl = true;
    bool dualOscillator = true;
    std::string lnbLow = "9750";   // MHz as typed
    std::string lnbHigh = "10600"; // MHz as typed
    // Languages: three-letter codes, 8-bit bytes as stored
    std::string menuLanguage = "ENG";
    std::string audioLanguage = "ENG";
    std::string teletextLanguage = "ENG";
    std::string subtitleLanguage = "XXX";
    // General
    bool frontPanelLock = false;
    PinMode pinMode = PinMode::Never;
    ScreenFormat screenFormat = ScreenFormat::Standard;
    int eLineSeconds = 5;           // 0 (off), 5, 10, 15 or 20
    std::string lastChannel = "1";  // last seen channel's number as typed, at most 3 characters
    int timeZoneHours = 2;          // 0-23 hours east of UTC
    int remodulatorChannel = 33;    // UHF channel
    int remodulatorFrequency = 567; // MHz
    // What the next save writes to block 0 after rebuilding the base channel
    // record from the fields above.
    BaseChannelBlock block = defaultBaseChannelBlock();

    std::string remodulatorChannelText() const;   // "C" + remodulatorChannel, e.g. "C33"
    std::string remodulatorFrequencyText() const; // remodulatorFrequency + " MHz", e.g. "567 MHz"

    bool operator==(const SystemSettings&) const = default;
};

// A base channel field the writer could not convert (the save is abandoned).
enum class BaseChannelField { Frequency, SymbolRate, LnbLow, LnbHigh };
std::string_view baseChannelFieldName(BaseChannelField field); // "base frequency", "LNB low", ...

struct FieldError {
    BaseChannelField field = BaseChannelField::Frequency;
    std::string message; // e.g. "'0x0XYZ' is not a valid integer value"
};

// --- Derivation and validation rules of the fields -------------------------

// Remodulator: frequency = channel x 8 + 303; channel = (frequency - 302) / 8.
int remodFrequencyForChannel(int channel);
int remodChannelForFrequency(int frequency);
// A new remodulator channel sets the frequency; a new frequency sets the channel.
void applyRemodChannel(SystemSettings& s);
void applyRemodFrequency(SystemSettings& s);

// Image remodulator value -> frequency: 470-862 kept, anything else 571.
int remodFrequencyFromImage(std::uint16_t value);
// Image time-zone byte -> hours: 0-9 as is; above 9 read as two BCD digits
// (low nibble + 10 x high nibble); 24 or more gives 2.
int timeZoneFromByte(std::uint8_t value);
// Hours -> image byte: two BCD digits; 2 when the hours are outside 0-23.
std::uint8_t timeZoneByte(int hours);
// Image E-line byte -> seconds: 0, 5, 10, 15, 20 kept, anything else 5.
int eLineSecondsFromByte(std::uint8_t value);
// Seconds -> image byte: 0, 5, 10, 15, 20 kept, anything else 5.
std::uint8_t eLineByte(int seconds);
// Image PIN mode byte -> mode: 0-2 as is, above 2 gives Never.
PinMode pinModeFromByte(std::uint8_t value);
// Last seen channel to write: the text read as decimal (1 when not a number),
// 1 when below 1 or above 999, 1 when that slot holds no channel.
std::uint16_t lastSeenChannelToWrite(std::string_view text,
                                     const std::function<bool(int number)>& slotHasChannel);
// Language code to write: a code that is not exactly 3 characters becomes "ENG".
std::string languageToWrite(std::string_view text);

// --- Base channel block ----------------------------------------------------

// Sets the base channel and antenna values from the record in s.block.
void fillBaseChannelFields(SystemSettings& s);

// Base channel load: block bytes 0-49 := the first 50 bytes of `first50`
// (bytes 50-131 of the buffer are kept), then fills the fields from the block.
// `first50` must hold at least 50 bytes.
void loadBaseChannel(SystemSettings& s, std::span<const std::uint8_t> first50);

// Base channel writer: rebuilds s.block from the base channel and antenna
// values: the record, its CRC-32, the copy in 25-49, 0xFF in 50-131 and the
// block CRC-16. A field that is not a number stops the writer with an error;
// the block keeps what was written before that field.
std::optional<FieldError> writeBaseChannel(SystemSettings& s);

// --- System settings table ---------------------------------------------------

// System settings decoder: the chain data of a type-7 table. With at least
// 128 bytes: remodulator, time zone, last seen channel, screen format, front
// panel lock and the four language codes; with exactly 640 bytes also the
// E-line duration and the PIN code mode. Fields not covered keep their values.
void decodeSystemSettings(SystemSettings& s, std::span<const std::uint8_t> data);

// System settings writer into a whole image buffer (at least 32768 bytes):
//  1. with saveInvalidBaseParams, the base frequency := "13456" and its FEC
//     := 1/2 (the settings keep these values);
//  2. the base channel writer (on error: returns it, nothing below is done);
//  3. s.block to block 0; 4. the version tag;
//  5-12. the system settings table in blocks 1-5 (links 2-5, end FF FF, CRC-16s).
// slotHasChannel(n) tells whether slot n (1-999) holds a channel (an empty
// function counts every slot as empty).
std::optional<FieldError> writeSystemSettings(SystemSettings& s, std::span<std::uint8_t> image,
                                              bool saveInvalidBaseParams,
                                              const std::function<bool(int number)>& slotHasChannel);

} // namespace trq
