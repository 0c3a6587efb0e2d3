// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/options.h"

#include <algorithm>

namespace trq::config {

namespace {

// Moves the option set between its in-memory form, the ini profile and the settings handed to the
// serial link. Loading turns out-of-range list values into -1 and clamps the delay, while saving
// checks the delay text before the first write and refuses one outside the range. Deriving link
// settings is stricter about selections: a missing port, baud rate or tuner stops it with a
// reason. The section names here and the key strings below must be the same in the load and save
// functions, or a saved option comes back as its default.
constexpr std::string_view kRW = "RWopts";
constexpr std::string_view kHex = "Hex";
constexpr std::string_view kOpts = "Opts";
constexpr std::string_view kLanguage = "Language";

// An item index read from the file; outside the list means no selection.
int itemIndex(int value, std::size_t count)
{
    // The sign is tested first because a negative value cast to size_t would become huge; -1
    // itself passes through as "no selection".
    return (value >= 0 && static_cast<std::size_t>(value) < count) ? value : -1;
}

int clampDelay(int delay)
{
    // Brings 1500 down to 999 and -5 up to 0; checkOptionSet also uses it as a range test by
    // looking for a changed value.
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
    // A device path wins over comPort, which may still hold an earlier COM choice.
    if (!serialDevice.empty())
        return serialDevice;
    // comPort may be -1, so it is range-checked before it indexes the list; the result is then an
    // empty name, which linkSettings reports as no port.
    if (comPort >= 0 && static_cast<std::size_t>(comPort) < kPortItems.size())
        return std::string(kPortItems[static_cast<std::size_t>(comPort)]);
    return {};
}

void OptionSet::setPortName(std::string_view name)
{
    for (std::size_t i = 0; i < kPortItems.size(); ++i) {
        // "com3" matches item 2, so comPort becomes 2. The device must be cleared as well, since
        // portName would otherwise keep returning it.
        if (sameName(name, kPortItems[i])) {
            comPort = static_cast<int>(i);
            serialDevice.clear();
            return;
        }
    }
    if (name.empty()) {
        comPort = -1;
        serialDevice.clear();
        return;
    }
    // comPort keeps its old value here; it is simply not consulted while a device is set.
    serialDevice = std::string(name);
}

void OptionSet::setTuner(int tuner)
{
    tunerModel = tuner;
    // Keeps the rule that a TRB2100 goes with the Loader method. Other tuners leave writeMethod as
    // it was, so going back to the TRQ4200 does not restore an earlier Service menu choice.
    if (tuner == kTunerTrb2100)
        writeMethod = kMethodLoader;
}

OptionSet loadOptionSet(const Profile& profile)
{
    OptionSet o;
    // Port is stored counting from 1 and held counting from 0: a stored 1 gives index 0 (COM1),
    // while 0 gives -1 and 6 gives 5, which is past the five items and also ends as -1.
    o.comPort = itemIndex(profile.readInteger(kRW, "Port", 1) - 1, kPortItems.size());
    o.baudRateIndex = itemIndex(profile.readInteger(kRW, "BaudRate", 3), kBaudItems.size());
    o.serialDevice = profile.readString(kRW, "Device");
    // Clamping at load means that the delay of a freshly loaded set passes checkOptionSet, even if
    // the file held 5000.
    o.delayText = std::to_string(clampDelay(profile.readInteger(kRW, "Delay", 2)));
    o.tunerModel = itemIndex(profile.readInteger(kRW, "Tuner", 1), kTunerItems.size());
    // The tuner has to be read before this point, because it decides whether the stored Method
    // counts. An unselected tuner (-1) still reads Method.
    if (o.tunerModel != kTunerTrb2100)
        o.writeMethod = itemIndex(profile.readInteger(kRW, "Method", 0), kMethodItems.size());
    else
        o.writeMethod = kMethodLoader;

    o.hexServiceId = profile.readBool(kHex, "SID", false);
    o.hexTransportStreamId = profile.readBool(kHex, "TID", false);
    o.hexNetworkId = profile.readBool(kHex, "NID", false);
    o.hexEcmPid = profile.readBool(kHex, "ECM", false);
    o.hexAudioVideoPids = profile.readBool(kHex, "AVPid", false);

    o.saveInvalidBaseChannel = profile.readBool(kOpts, "SaveInalid", true);
    o.chooseFileToWrite = profile.readBool(kOpts, "SelectFile", true);
    o.importWithNumbers = profile.readBool(kOpts, "ImportNr", false);
    o.autoShowTransponderChannels = profile.readBool(kOpts, "AutoCh", false);
    o.showWarnings = profile.readBool(kOpts, "Warning", true);
    o.backupBeforeWrite = profile.readBool(kOpts, "Backup", true);
    o.verifyAfterWrite = profile.readBool(kOpts, "VerifyWrite", true);

    o.languageName = profile.readString(kLanguage, "Lang", "English");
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
    // The sign is stripped only from the copy used for checking; the full text, sign included, is
    // what gets converted at the end.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // Nine digits give at most 999999999, which fits a 32-bit int, whereas ten could overflow it.
    // A lone "-" leaves no digits and is refused here too.
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return parseProfileInteger(text);
}

bool checkOptionSet(const OptionSet& o, std::string* error)
{
    std::optional<int> delay = parseDelay(o.delayText);
    // "1000" parses but clamps to 999, so the two values differ and the text is refused; "999" is
    // unchanged and passes. The empty case is tested first, so the dereference is valid.
    if (!delay || *delay != clampDelay(*delay)) {
        if (error)
            *error = delayError(o.delayText);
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
    // The check above has already parsed this same text successfully, so the value is present when
    // it is dereferenced below.
    const std::optional<int> delay = parseDelay(o.delayText);
    if (o.serialDevice.empty()) {
        // The inverse of the load: index 0 is written as 1, and no selection (-1) as 0, which
        // loads as -1 again. Device must go, because a leftover path would take precedence over
        // the COM port at the next load.
        profile.writeInteger(kRW, "Port", o.comPort + 1);
        profile.deleteKey(kRW, "Device");
    } else {
        profile.writeString(kRW, "Device", o.serialDevice);
    }
    // These are list indexes, not rates or names; a -1 is written as it stands and reads back as
    // no selection.
    profile.writeInteger(kRW, "BaudRate", o.baudRateIndex);
    profile.writeInteger(kRW, "Tuner", o.tunerModel);
    // Applies the TRB2100 rule once more, since tunerModel is a public field and can be set
    // without going through setTuner.
    profile.writeInteger(kRW, "Method", o.tunerModel == kTunerTrb2100 ? kMethodLoader : o.writeMethod);
    profile.writeInteger(kRW, "Delay", *delay);

    profile.writeBool(kHex, "SID", o.hexServiceId);
    profile.writeBool(kHex, "TID", o.hexTransportStreamId);
    profile.writeBool(kHex, "NID", o.hexNetworkId);
    profile.writeBool(kHex, "ECM", o.hexEcmPid);
    profile.writeBool(kHex, "AVPid", o.hexAudioVideoPids);

    profile.writeString(kLanguage, "Lang", o.languageName);

    profile.writeBool(kOpts, "SaveInalid", o.saveInvalidBaseChannel);
    profile.writeBool(kOpts, "SelectFile", o.chooseFileToWrite);
    profile.writeBool(kOpts, "ImportNr", o.importWithNumbers);
    profile.writeBool(kOpts, "AutoCh", o.autoShowTransponderChannels);
    profile.writeBool(kOpts, "Warning", o.showWarnings);
    profile.writeBool(kOpts, "Backup", o.backupBeforeWrite);
    profile.writeBool(kOpts, "VerifyWrite", o.verifyAfterWrite);
    return true;
}

bool saveOptionSet(const std::filesystem::path& file, const OptionSet& options, std::string* error)
{
    // The existing file is read first so that sections and keys not handled here survive the
    // rewrite. A refused delay returns before save, leaving the file on disk untouched.
    Profile profile = Profile::fromFile(file);
    if (!saveOptionSet(profile, options, error))
        return false;
    return profile.save(error);
}

std::optional<LinkSettings> linkSettings(const OptionSet& o, std::string* error)
{
    // Stores the reason when the caller wants one and returns the empty result, so each check
    // below can leave in one statement. The first failing check decides the message.
    auto fail = [&](const std::string& why) -> std::optional<LinkSettings> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (o.portName().empty())
        return fail("no serial port is chosen");
    // This check guards the kBaudRates lookup further down, which has no bounds test of its own.
    if (o.baudRateIndex < 0 || static_cast<std::size_t>(o.baudRateIndex) >= kBaudRates.size())
        return fail("no baud rate is chosen");
    if (o.tunerModel != kTunerTrb2100 && o.tunerModel != kTunerTrq4200)
        return fail("no tuner is chosen");
    // Unlike saving, a whole number outside the range is accepted here and clamped below: "1000"
    // becomes 999 ms.
    std::optional<int> delay = parseDelay(o.delayText);
    if (!delay)
        return fail(delayError(o.delayText));

    LinkSettings s;
    // Port number 0 marks a device path; COM1 to COM5 give 1 to 5.
    s.portNumber = o.serialDevice.empty() ? o.comPort + 1 : 0;
    s.portName = o.portName();
    s.baudIndex = o.baudRateIndex;
    s.baudRate = kBaudRates[static_cast<std::size_t>(o.baudRateIndex)];
    s.delayMs = clampDelay(*delay);
    s.tuner = o.tunerModel == kTunerTrb2100 ? Tuner::TRB2100 : Tuner::TRQ4200;
    // Service menu needs both the TRQ4200 and that explicit choice; an unselected method (-1)
    // therefore falls to Loader.
    s.method = (o.tunerModel == kTunerTrq4200 && o.writeMethod == kMethodServiceMenu) ? Method::ServiceMenu
                                                                                      : Method::Loader;
    return s;
}

} // namespace trq::config
