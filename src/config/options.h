// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The option set: the serial-link settings, the View in HEX options, the
// general options and the language, with their defaults, and how they are
// kept in trqedit.ini.
//
// Options chosen from a list (port, baud rate, tuner, write method) hold the
// list's item index; -1 means "no selection" (a value in the file outside the
// list's range).

#include "config/link_settings.h"
#include "config/profile.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trq::config {

// Items of the configuration window's lists.
inline constexpr std::array<std::string_view, 5> kPortItems = {"COM1", "COM2", "COM3", "COM4", "COM5"};
inline constexpr std::array<std::string_view, 4> kBaudItems = {"19200", "38400", "57600", "115200"};
inline constexpr std::array<int, 4> kBaudRates = {19200, 38400, 57600, 115200};
inline constexpr std::array<std::string_view, 2> kTunerItems = {"TRB2100", "TRQ4200"};
inline constexpr std::array<std::string_view, 2> kMethodItems = {"Loader", "Service menu"};

inline constexpr int kTunerTrb2100 = 0;
inline constexpr int kTunerTrq4200 = 1;
inline constexpr int kMethodLoader = 0;
inline constexpr int kMethodServiceMenu = 1;
inline constexpr std::size_t kDelayMaxLength = 3; // characters of delayText
static_assert(static_cast<int>(Tuner::TRB2100) == kTunerTrb2100 &&
              static_cast<int>(Tuner::TRQ4200) == kTunerTrq4200);
static_assert(static_cast<int>(Method::Loader) == kMethodLoader &&
              static_cast<int>(Method::ServiceMenu) == kMethodServiceMenu);

struct OptionSet {
    // Read/Write options
    int comPort = 0; // 0..4 = COM1..COM5
    // A serial device beyond COM1..COM5 (e.g. "/dev/ttyUSB0"); when it is
    // not empty it is the port in use and comPort is not looked at.
    std::string serialDevice;
    int baudRateIndex = 3;           // index into kBaudRates (115200)
    std::string delayText = "2";     // pause unit in ms, as typed
    int tunerModel = kTunerTrq4200;  // 0 = TRB2100, 1 = TRQ4200
    int writeMethod = kMethodLoader; // 0 = Loader, 1 = Service menu (always 0 for TRB2100)
    // View in HEX
    bool hexServiceId = false;
    bool hexTransportStreamId = false;
    bool hexNetworkId = false;
    bool hexEcmPid = false;
    bool hexAudioVideoPids = false;
    // Options
    bool saveInvalidBaseChannel = true;       // "Save invalid base channel params"
    bool chooseFileToWrite = true;            // "Select file to write to receiver"
    bool importWithNumbers = false;           // "Import channels with their numbers"
    bool autoShowTransponderChannels = false; // "Auto show channels on tp"
    bool showWarnings = true;                 // "Show warnings"
    bool backupBeforeWrite = true;            // "Back up the receiver before writing"
    bool verifyAfterWrite = true;             // "Verify after writing"
    std::string languageName = "English";     // language file name without ".ini"

    // The port in use: "COM1".."COM5" or the device path; empty when there
    // is none.
    std::string portName() const;
    // Chooses a port by name: "COM1".."COM5" (any case) select that item,
    // anything else not empty is a device path.
    void setPortName(std::string_view name);

    // The method combo box is usable only for the TRQ4200.
    bool methodEnabled() const { return tunerModel != kTunerTrb2100; }
    // Choosing a tuner: the TRB2100 forces "Loader".
    void setTuner(int tuner);

    bool operator==(const OptionSet&) const = default;
};

// Reads the option set from a profile (sections RWopts, hex, Opts, Language;
// the transfer safety options are Opts/Backup and Opts/VerifyWrite).
// Missing keys and unreadable numbers give the defaults; Port, BaudRate,
// Tuner or Method outside their list give -1 (no selection); Method is read
// only when Tuner is not 0 (TRB2100), otherwise it is 0. A Delay outside
// 0..999 is brought into that range. A serial device beyond COM1..COM5 is
// kept under the key Device of section RWopts, so that Port keeps its meaning.
// languageName receives the Lang text as stored (default "English"); match it
// against the available languages with findLanguage() (language.h).
OptionSet loadOptionSet(const Profile& profile);
// Reads trqedit.ini at `file` (missing file: defaults).
OptionSet loadOptionSet(const std::filesystem::path& file);

// True when the option set can be written: its Delay text is a whole number
// from 0 to 999; otherwise false with the reason in `error`.
bool checkOptionSet(const OptionSet& options, std::string* error = nullptr);

// Writes the option set into a profile. The Delay text must be a whole number
// from 0 to 999: if it is not, nothing at all is written, false is returned
// and `error` receives the reason. For the TRB2100 Method is written as 0.
// A device path is written as Device (Port is left as it is); a COM port as
// Port, and Device is removed.
bool saveOptionSet(Profile& profile, const OptionSet& options, std::string* error = nullptr);
// Reads trqedit.ini at `file`, writes the option set into it and saves it
// safely, keeping every other section and key.
bool saveOptionSet(const std::filesystem::path& file, const OptionSet& options, std::string* error = nullptr);

// The Delay text read as a whole number: decimal digits only, with an
// optional sign; none for anything else (no hexadecimal, no spaces).
std::optional<int> parseDelay(std::string_view text);

// Derives the link settings (link_settings.h; the loader folder is left
// empty for the link to find). Fails (none, with a reason in `error`) when the
// port, baud rate or tuner has no selection or the Delay text is not a whole
// number. A delay outside 0..999 is brought into that range; a method
// without selection counts as Loader.
std::optional<LinkSettings> linkSettings(const OptionSet& options, std::string* error = nullptr);

} // namespace trq::config
