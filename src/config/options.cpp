// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/options.h"

#include <algorithm>

namespace trq::config {

namespace {

constexpr std::string_view kRW = "RWopts";
constexpr std::string_view kHex = "Hex";
constexpr std::string_view kOpts = "Opts";
constexpr std::string_view kLanguage = "Language";

// An item index read from the file; outside the list means no selection.
int itemIndex(int value, std::size_t count)
{
    return (value >= 0 && static_cast<std::size_t>(value) < count) ? value : -1;
}

int clampDelay(int delay)
{
    return std::clamp(delay, kDelayMin, kDelayMax);
}

std::string delayError(const std::string& text)
{
    return "'" + text + "' is not a valid delay: enter a whole number from " + std::to_string(kDelayMin) +
           " to " + std::to_string(kDelayMax);
}

} // namespace

std::string OptionSet::portName() const
{
    if (!cfgDevice.empty())
        return cfgDevice;
    if (cfgPort >= 0 && static_cast<std::size_t>(cfgPort) < kPortItems.size())
        return std::string(kPortItems[static_cast<std::size_t>(cfgPort)]);
    return {};
}

void OptionSet::setPortName(std::string_view name)
{
    for (std::size_t i = 0; i < kPortItems.size(); ++i) {
        if (sameName(name, kPortItems[i])) {
            cfgPort = static_cast<int>(i);
            cfgDevice.clear();
            return;
        }
    }
    if (name.empty()) {
        cfgPort = -1;
        cfgDevice.clear();
        return;
    }
    cfgDevice = std::string(name);
}

void OptionSet::setTuner(int tuner)
{
    cfgTuner = tuner;
    if (tuner == kTunerTrb2100)
        cfgMethod = kMethodLoader;
}

OptionSet loadOptionSet(const Profile& profile)
{
    OptionSet o;
    o.cfgPort = itemIndex(profile.readInteger(kRW, "Port", 1) - 1, kPortItems.size());
    o.cfgBaud = itemIndex(profile.readInteger(kRW, "BaudRate", 3), kBaudItems.size());
    o.cfgDevice = profile.readString(kRW, "Device");
    o.cfgDelay = std::to_string(clampDelay(profile.readInteger(kRW, "Delay", 2)));
    o.cfgTuner = itemIndex(profile.readInteger(kRW, "Tuner", 1), kTunerItems.size());
    if (o.cfgTuner != kTunerTrb2100)
        o.cfgMethod = itemIndex(profile.readInteger(kRW, "Method", 0), kMethodItems.size());
    else
        o.cfgMethod = kMethodLoader;

    o.cfgSid = profile.readBool(kHex, "SID", false);
    o.cfgTid = profile.readBool(kHex, "TID", false);
    o.cfgNid = profile.readBool(kHex, "NID", false);
    o.cfgEcmPid = profile.readBool(kHex, "ECM", false);
    o.cfgAVpid = profile.readBool(kHex, "AVPid", false);

    o.chSave = profile.readBool(kOpts, "SaveInalid", true);
    o.chSelect = profile.readBool(kOpts, "SelectFile", true);
    o.chImport = profile.readBool(kOpts, "ImportNr", false);
    o.chAuto = profile.readBool(kOpts, "AutoCh", false);
    o.chWarn = profile.readBool(kOpts, "Warning", true);
    o.chBackup = profile.readBool(kOpts, "Backup", true);
    o.chVerify = profile.readBool(kOpts, "VerifyWrite", true);

    o.cfgLanguage = profile.readString(kLanguage, "Lang", "English");
    return o;
}

OptionSet loadOptionSet(const std::filesystem::path& file)
{
    return loadOptionSet(Profile::fromFile(file));
}

std::optional<int> parseDelay(std::string_view text)
{
    // Decimal digits only, as typed in the field (at most three of them, a
    // sign for a value the range refuses anyway): "x1" or "$10" is no delay,
    // though the profile's integer rules would read them as hexadecimal.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return parseProfileInteger(text);
}

bool checkOptionSet(const OptionSet& o, std::string* error)
{
    std::optional<int> delay = parseDelay(o.cfgDelay);
    if (!delay || *delay != clampDelay(*delay)) {
        if (error)
            *error = delayError(o.cfgDelay);
        return false;
    }
    return true;
}

bool saveOptionSet(Profile& profile, const OptionSet& o, std::string* error)
{
    // Check before writing anything, so that a bad Delay never leaves the
    // file half updated.
    if (!checkOptionSet(o, error))
        return false;
    const std::optional<int> delay = parseDelay(o.cfgDelay);
    if (o.cfgDevice.empty()) {
        profile.writeInteger(kRW, "Port", o.cfgPort + 1);
        profile.deleteKey(kRW, "Device");
    } else {
        profile.writeString(kRW, "Device", o.cfgDevice);
    }
    profile.writeInteger(kRW, "BaudRate", o.cfgBaud);
    profile.writeInteger(kRW, "Tuner", o.cfgTuner);
    profile.writeInteger(kRW, "Method", o.cfgTuner == kTunerTrb2100 ? kMethodLoader : o.cfgMethod);
    profile.writeInteger(kRW, "Delay", *delay);

    profile.writeBool(kHex, "SID", o.cfgSid);
    profile.writeBool(kHex, "TID", o.cfgTid);
    profile.writeBool(kHex, "NID", o.cfgNid);
    profile.writeBool(kHex, "ECM", o.cfgEcmPid);
    profile.writeBool(kHex, "AVPid", o.cfgAVpid);

    profile.writeString(kLanguage, "Lang", o.cfgLanguage);

    profile.writeBool(kOpts, "SaveInalid", o.chSave);
    profile.writeBool(kOpts, "SelectFile", o.chSelect);
    profile.writeBool(kOpts, "ImportNr", o.chImport);
    profile.writeBool(kOpts, "AutoCh", o.chAuto);
    profile.writeBool(kOpts, "Warning", o.chWarn);
    profile.writeBool(kOpts, "Backup", o.chBackup);
    profile.writeBool(kOpts, "VerifyWrite", o.chVerify);
    return true;
}

bool saveOptionSet(const std::filesystem::path& file, const OptionSet& options, std::string* error)
{
    Profile profile = Profile::fromFile(file);
    if (!saveOptionSet(profile, options, error))
        return false;
    return profile.save(error);
}

std::optional<LinkSettings> linkSettings(const OptionSet& o, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<LinkSettings> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (o.portName().empty())
        return fail("no serial port is chosen");
    if (o.cfgBaud < 0 || static_cast<std::size_t>(o.cfgBaud) >= kBaudRates.size())
        return fail("no baud rate is chosen");
    if (o.cfgTuner != kTunerTrb2100 && o.cfgTuner != kTunerTrq4200)
        return fail("no tuner is chosen");
    std::optional<int> delay = parseDelay(o.cfgDelay);
    if (!delay)
        return fail(delayError(o.cfgDelay));

    LinkSettings s;
    s.portNumber = o.cfgDevice.empty() ? o.cfgPort + 1 : 0;
    s.portName = o.portName();
    s.baudIndex = o.cfgBaud;
    s.baudRate = kBaudRates[static_cast<std::size_t>(o.cfgBaud)];
    s.delayMs = clampDelay(*delay);
    s.tuner = o.cfgTuner == kTunerTrb2100 ? Tuner::TRB2100 : Tuner::TRQ4200;
    s.method = (o.cfgTuner == kTunerTrq4200 && o.cfgMethod == kMethodServiceMenu) ? Method::ServiceMenu
                                                                                  : Method::Loader;
    return s;
}

} // namespace trq::config
