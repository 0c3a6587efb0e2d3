// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/system_settings.h"

#include "image/bcd.h"
#include "image/chain.h"
#include "image/crc.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace trq {

namespace {

// 21 data bytes followed by their four CRC-32 bytes. defaultBaseChannelBlock copies them
// unchanged, so an edited data byte needs a new checksum here.
constexpr std::array<std::uint8_t, kBaseChannelRecordSize> kDefaultBaseRecord = {
    0x01, 0x08, 0x92, 0x00, 0x00, 0x27, 0x50, 0x00, 0x03, 0x00, 0x00, 0x01, 0x01,
    0x00, 0x94, 0xC5, 0xF0, 0x00, 0xA1, 0xBE, 0x40, 0xAC, 0x65, 0x36, 0x06};

constexpr std::string_view kProviderName = "your provider";

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at)
{
    // Each byte is widened to unsigned before the shift; otherwise a top byte of 0x80 or more
    // would be shifted into the sign bit of an int.
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Writes the low n bytes of v, most significant first: n = 3 and 0x123456 give 12 34 56. Higher
// bits are dropped without notice, and the caller must leave room for n bytes.
void putBe(std::span<std::uint8_t> b, std::size_t at, std::size_t n, std::uint32_t v)
{
    for (std::size_t i = 0; i < n; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

// The width is a minimum: with width 1, 0x05 gives "5" and 0x12 still gives "12".
std::string hexDigits(unsigned v, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, v);
    return buf;
}

FieldError notAnInteger(BaseChannelField field, const std::string& shown)
{
    return FieldError{field, "'" + shown + "' is not a valid integer value"};
}

// The text of item `index` of `items`, "" when there is no such item.
std::string itemAt(const std::vector<std::string>& items, int index)
{
    // The negative test has to come before the conversion to size_t, which would turn -1 into a
    // huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return {};
    return items[static_cast<std::size_t>(index)];
}

// An LNB frequency in MHz, stored in kHz in a 32-bit field: 0 to
// kLnbFrequencyMaxMhz. None with `error` set otherwise.
std::optional<std::uint32_t> readLnbFrequency(BaseChannelField field, const std::string& text,
                                              FieldError& error)
{
    const auto value = readDecimalText(text);
    if (!value) {
        error = notAnInteger(field, text);
        return std::nullopt;
    }
    // Negative values are sorted out first, since the cast would make them large positive ones.
    // The result stays in MHz; writeBaseChannel multiplies it by 1000.
    if (*value < 0 || static_cast<std::uint32_t>(*value) > kLnbFrequencyMaxMhz) {
        error = FieldError{field, "'" + text + "' is not a valid LNB frequency: it must be from 0 to " +
                                      std::to_string(kLnbFrequencyMaxMhz) + " MHz"};
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

// "0x0" + text read as hexadecimal.
std::optional<std::uint32_t> readPrefixedHex(std::string_view text)
{
    // The text is passed on as it is; callers put the "0x0" prefix only into their error messages.
    return readHexText(text);
}

} // namespace

const std::vector<std::string>& timeZoneItems()
{
    // Built once, on the first call, and then shared. The index equals the hour, 0 to 23, which is
    // what timeZoneText relies on.
    static const std::vector<std::string> kItems = [] {
        std::vector<std::string> v{"00:00"};
        for (int h = 1; h < 24; ++h) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "+%02d:00", h);
            v.emplace_back(buf);
        }
        return v;
    }();
    return kItems;
}

std::string polarisationText(std::optional<Polarisation> polarisation)
{
    // The enumerator's value is used as the index, so the item list must keep the order of the
    // enum. The other text functions for enums below depend on the same rule.
    return polarisation ? itemAt(kPolarisationItems, static_cast<int>(*polarisation)) : std::string();
}

std::string codeRateText(std::optional<CodeRate> rate)
{
    return rate ? itemAt(kBaseFecItems, static_cast<int>(*rate)) : std::string();
}

std::string pinModeText(PinMode mode)
{
    return itemAt(kPinModeItems, static_cast<int>(mode));
}

std::string screenFormatText(ScreenFormat format)
{
    return itemAt(kScreenFormatItems, static_cast<int>(format));
}

std::string eLineText(int seconds)
{
    // The remainder test keeps a value between two steps from being rounded down to its
    // neighbour's text; such values give an empty string.
    return seconds % kELineStepSeconds == 0 ? itemAt(kELineItems, seconds / kELineStepSeconds)
                                            : std::string();
}

std::string timeZoneText(int hours)
{
    return itemAt(timeZoneItems(), hours);
}

std::string_view baseChannelFieldName(BaseChannelField field)
{
    switch (field) {
    case BaseChannelField::Frequency:
        return "base frequency";
    case BaseChannelField::SymbolRate:
        return "base symbol rate";
    case BaseChannelField::LnbLow:
        return "LNB low";
    case BaseChannelField::LnbHigh:
        return "LNB high";
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

BaseChannelBlock defaultBaseChannelBlock()
{
    BaseChannelBlock b;
    // Whatever the two record copies do not cover stays 0xFF, which leaves the third record in the
    // state that verifyChecksums treats as unused.
    b.fill(0xFF);
    std::ranges::copy(kDefaultBaseRecord, b.begin());
    std::ranges::copy(kDefaultBaseRecord, b.begin() + kBaseChannelRecordSize);
    // Comes last because it covers both copies and the filler, and replaces the final two bytes.
    storeImageCrc16(b);
    return b;
}

std::string SystemSettings::remodulatorChannelText() const
{
    std::string text = "C";
    text += std::to_string(remodulatorChannel);
    return text;
}

std::string SystemSettings::remodulatorFrequencyText() const
{
    return std::to_string(remodulatorFrequency) + " MHz";
}

int remodFrequencyForChannel(int channel)
{
    // Channel 21 gives 21 * 8 + 303 = 471.
    return channel * 8 + 303;
}

int remodChannelForFrequency(int frequency)
{
    // Rounded down; frequencies below 302 do not occur within the range.
    const int d = frequency - 302;
    // Integer division truncates toward zero, so negative differences need their own formula to
    // round down: -1 gives -((1 + 7) / 8) = -1. In the normal case 470 to 477 all give channel 21,
    // and 478 gives 22.
    return d >= 0 ? d / 8 : -((-d + 7) / 8);
}

// Overwrites the frequency with the channel's nominal one. It does not undo applyRemodFrequency:
// 475 becomes channel 21, and going back from there gives 471.
void applyRemodChannel(SystemSettings& s)
{
    s.remodulatorFrequency = remodFrequencyForChannel(s.remodulatorChannel);
}

void applyRemodFrequency(SystemSettings& s)
{
    s.remodulatorChannel = remodChannelForFrequency(s.remodulatorFrequency);
}

int remodFrequencyFromImage(std::uint16_t value)
{
    // Both limits are themselves accepted; anything outside them is replaced, not clamped to the
    // nearer limit.
    if (value < kRemodFrequencyMin || value > kRemodFrequencyMax)
        return kRemodFrequencyFallback;
    return value;
}

// Values up to 9 are the same in binary and BCD and are taken directly. Above that the two digits
// are split: 0x12 gives 2 + 10 * 1 = 12. Results of 24 or more, such as that of 0x24, become 2.
int timeZoneFromByte(std::uint8_t value)
{
    int t = value;
    if (t > 9) {
        t = (t & 0x0F) + 10 * (t >> 4);
        if (t >= 24)
            t = 2;
    }
    return t;
}

std::uint8_t timeZoneByte(int hours)
{
    // Falls back to the same 2 hours that timeZoneFromByte uses for an impossible byte.
    if (hours < 0 || hours >= 24)
        hours = 2;
    return byteToBcd(static_cast<unsigned>(hours));
}

int eLineSecondsFromByte(std::uint8_t value)
{
    // The byte holds plain seconds, so the filter used for writing serves for reading as well.
    return eLineByte(value);
}

std::uint8_t eLineByte(int seconds)
{
    switch (seconds) {
    case 0:
    case 5:
    case 10:
    case 15:
    case 20:
        return static_cast<std::uint8_t>(seconds);
    default:
        // Other values are not rounded: 7 and 25 both become 5.
        return 5;
    }
}

PinMode pinModeFromByte(std::uint8_t value)
{
    // The bytes 0 to 2 are used directly as enumerator values, so the numbering of PinMode is part
    // of the stored format.
    return value <= 2 ? static_cast<PinMode>(value) : PinMode::Never;
}

std::uint16_t lastSeenChannelToWrite(std::string_view text,
                                     const std::function<bool(int number)>& slotHasChannel)
{
    const auto v = readDecimalText(text);
    // Channel 1 is the fallback for unreadable text, for numbers outside 1 to 999 and for numbers
    // without a channel. It is returned even if no channel 1 exists.
    int n = v ? *v : 1;
    if (n < 1 || n > 999)
        n = 1;
    // An empty function object has to be tested first, because calling it would throw
    // std::bad_function_call.
    if (!slotHasChannel || !slotHasChannel(n))
        n = 1;
    return static_cast<std::uint16_t>(n);
}

std::string languageToWrite(std::string_view text)
{
    // Only the length is checked, not the letters. The result is three bytes long in either case,
    // which the fixed-size write in writeSystemSettings needs.
    return text.size() == 3 ? std::string(text) : std::string("ENG");
}

// Derives the editable fields from s.block, the reverse of writeBaseChannel. It reads only the
// first record and checks no checksum.
void fillBaseChannelFields(SystemSettings& s)
{
    const auto& b = s.block;
    // The hex digits are taken as decimal digits: 01 23 45 gives "12345". Width 1 for the first
    // byte leaves out its leading zero.
    s.baseFrequency = hexDigits(b[0], 1) + hexDigits(b[1], 2) + hexDigits(b[2], 2);
    // Only the upper half of the third byte belongs to the text: 12 34 50 gives "12345".
    // writeBaseChannel appends a "0" to fill that half again.
    s.baseSymbolRate = hexDigits(b[5], 2) + hexDigits(b[6], 2) + hexDigits(b[7] >> 4, 1);
    // A code that names no value leaves none.
    const int fec = b[8] == 255 ? static_cast<int>(CodeRate::One) : b[8] - 1;
    s.baseFec = fec >= 0 && fec <= static_cast<int>(CodeRate::One) ? std::optional(static_cast<CodeRate>(fec))
                                                                   : std::nullopt;
    s.basePolarisation = b[9] <= static_cast<int>(Polarisation::Vertical)
                             ? std::optional(static_cast<Polarisation>(b[9]))
                             : std::nullopt;
    // Stored in kHz and shown in whole MHz, so a fraction is cut off: 9750500 gives "9750".
    s.lnbLow = std::to_string(be32(b, 13) / 1000);
    s.lnbHigh = std::to_string(be32(b, 17) / 1000);
    s.sharedDish = b[10] != 0;
    s.dualOscillator = b[11] != 0;
    s.polarisationControl = b[12] != 0;
}

void loadBaseChannel(SystemSettings& s, std::span<const std::uint8_t> first50)
{
    if (first50.size() < 2 * kBaseChannelRecordSize)
        throw std::invalid_argument("base channel load needs 50 bytes");
    // Only the two 25-byte copies are replaced; the rest of s.block, including its CRC-16, keeps
    // its earlier content.
    std::copy_n(first50.begin(), 2 * kBaseChannelRecordSize, s.block.begin());
    fillBaseChannelFields(s);
}

// Encodes the fields into s.block in record order and stops at the first bad one. By then earlier
// fields are already in the block and the checksums are not renewed, so the block must not be used
// after an error.
std::optional<FieldError> writeBaseChannel(SystemSettings& s)
{
    auto& b = s.block;
    const auto freq = readPrefixedHex(s.baseFrequency);
    if (!freq)
        return notAnInteger(BaseChannelField::Frequency, "0x0" + s.baseFrequency);
    // Only six hex digits fit; the mask drops higher ones. "12345" is stored as 01 23 45.
    putBe(b, 0, 3, *freq & 0xFFFFFF);
    b[3] = 0;
    b[4] = 0;
    // The added digit moves the text up by half a byte, so five digits fill three bytes from the
    // left: "12345" becomes 12 34 50.
    const auto sr = readPrefixedHex(s.baseSymbolRate + "0");
    if (!sr)
        return notAnInteger(BaseChannelField::SymbolRate, "0x0" + s.baseSymbolRate + "0");
    putBe(b, 5, 3, *sr & 0xFFFFFF);
    // No value is stored as 0, which fillBaseChannelFields reads back as no value.
    if (!s.baseFec)
        b[8] = 0;
    else if (*s.baseFec == CodeRate::One)
        b[8] = 255;
    else
        b[8] = static_cast<std::uint8_t>(static_cast<int>(*s.baseFec) + 1);
    // 0xFF lies above the last enumerator, so a missing polarisation is also read back as missing.
    b[9] = s.basePolarisation ? static_cast<std::uint8_t>(*s.basePolarisation) : std::uint8_t{0xFF};
    b[10] = s.sharedDish ? 1 : 0;
    b[11] = s.dualOscillator ? 1 : 0;
    b[12] = s.polarisationControl ? 1 : 0;
    FieldError error;
    const auto low = readLnbFrequency(BaseChannelField::LnbLow, s.lnbLow, error);
    if (!low)
        return error;
    putBe(b, 13, 4, *low * 1000U);
    const auto high = readLnbFrequency(BaseChannelField::LnbHigh, s.lnbHigh, error);
    if (!high)
        return error;
    putBe(b, 17, 4, *high * 1000U);
    // The order from here on matters: the CRC-32 goes into the first record, then the finished
    // record is duplicated, then the rest is filled, and the CRC-16 over everything comes last
    // because the fill overwrites its place.
    storeCrc32(std::span<std::uint8_t>(b).first(kBaseChannelRecordSize));
    std::copy_n(b.begin(), kBaseChannelRecordSize, b.begin() + kBaseChannelRecordSize);
    std::fill(b.begin() + 2 * kBaseChannelRecordSize, b.end(), std::uint8_t{0xFF});
    storeImageCrc16(b);
    return std::nullopt;
}

// Takes as much as the length allows: under 128 bytes nothing changes, and the last two settings
// need exactly 640. Settings that are not read keep their previous values.
void decodeSystemSettings(SystemSettings& s, std::span<const std::uint8_t> d)
{
    if (d.size() >= 128) {
        s.remodulatorFrequency = remodFrequencyFromImage(static_cast<std::uint16_t>(d[8] << 8 | d[9]));
        // Derived from the frequency already checked above, so an out-of-range stored value cannot
        // lead to a channel that disagrees with it.
        s.remodulatorChannel = remodChannelForFrequency(s.remodulatorFrequency);
        s.timeZoneHours = timeZoneFromByte(d[32]);
        // Taken over without a range check; lastSeenChannelToWrite applies the limits when saving.
        s.lastChannel = std::to_string(d[30] << 8 | d[31]);
        s.screenFormat = d[39] == 1 ? ScreenFormat::Wide : ScreenFormat::Standard;
        s.frontPanelLock = d[49] != 0;
        const auto code = [&](std::size_t at) {
            // The length is given because the codes have no terminator; zero bytes in the data
            // would become part of the string.
            return std::string(reinterpret_cast<const char*>(d.data() + at), 3);
        };
        s.menuLanguage = code(50);
        s.audioLanguage = code(53);
        s.subtitleLanguage = code(56);
        s.teletextLanguage = code(119);
    }
    // Offsets 587 and 592 lie far beyond the 128 bytes tested above, hence the separate condition.
    if (d.size() == kSystemTableSize) {
        s.eLineSeconds = eLineSecondsFromByte(d[587]);
        s.pinMode = pinModeFromByte(d[592]);
    }
}

std::optional<FieldError> writeSystemSettings(SystemSettings& s, std::span<std::uint8_t> image,
                                              bool saveInvalidBaseParams,
                                              const std::function<bool(int number)>& slotHasChannel)
{
    if (image.size() < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
    if (saveInvalidBaseParams) {
        // Changes the caller's settings, not just the written image, so the replaced values remain
        // in s afterwards.
        s.baseFrequency = std::string(kInvalidBaseFrequency);
        s.baseFec = CodeRate::Half;
    }
    // Done before the first write to the image, so a field error returns with the image unchanged.
    if (auto error = writeBaseChannel(s))
        return error;
    std::ranges::copy(s.block, image.begin() + static_cast<std::ptrdiff_t>(blockOffset(kBaseChannelBlock)));
    writeVersionTag(image);

    ChainWriter table(image, kSystemTableFirstBlock, kSystemTableBlockCount);
    // Clear the chain data together with the trailers of blocks 1-4 (blocks are consecutive).
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(blockOffset(kSystemTableFirstBlock)),
                kBlockSize * (kSystemTableBlockCount - 1) + kBlockDataSize, std::uint8_t{0});
    std::array<std::uint8_t, 8> ff;
    ff.fill(0xFF);
    table.write(26, std::span(ff).first(2));
    const std::array<std::uint8_t, 2> fixed = {0x3B, 0x3E};
    table.write(28, fixed);
    table.write(159, ff);
    const auto name =
        std::span(reinterpret_cast<const std::uint8_t*>(kProviderName.data()), kProviderName.size());
    table.write(59, name);
    table.write(89, name);
    for (std::size_t k = 0; k < 14; ++k)
        table.write(167 + 30 * k, name);

    const auto put = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        table.write(at, std::span(bytes.begin(), bytes.size()));
    };
    const auto remod = static_cast<std::uint16_t>(s.remodulatorFrequency);
    // High byte first, as decodeSystemSettings puts it together; the offsets used here and there
    // must stay the same.
    put(8, {static_cast<std::uint8_t>(remod >> 8), static_cast<std::uint8_t>(remod & 0xFF)});
    put(32, {timeZoneByte(s.timeZoneHours)});
    const std::uint16_t last = lastSeenChannelToWrite(s.lastChannel, slotHasChannel);
    put(30, {static_cast<std::uint8_t>(last >> 8), static_cast<std::uint8_t>(last & 0xFF)});
    put(39, {static_cast<std::uint8_t>(s.screenFormat == ScreenFormat::Standard ? 0 : 1)});
    put(49, {static_cast<std::uint8_t>(s.frontPanelLock ? 1 : 0)});
    put(587, {eLineByte(s.eLineSeconds)});
    // Modes other than Never leave byte 593 at the zero set by the clearing. Never is written as 2
    // with an additional 1 in byte 593.
    if (s.pinMode != PinMode::Never) {
        put(592, {static_cast<std::uint8_t>(s.pinMode)});
    } else {
        put(592, {2});
        put(593, {1});
    }
    const auto lang = [&](std::size_t at, const std::string& language) {
        const std::string code = languageToWrite(language);
        // The fixed length of 3 stays within the string because languageToWrite returns exactly
        // three characters.
        table.write(at, std::span(reinterpret_cast<const std::uint8_t*>(code.data()), 3));
    };
    lang(50, s.menuLanguage);
    lang(53, s.audioLanguage);
    lang(56, s.subtitleLanguage);
    lang(119, s.teletextLanguage);
    table.finish();
    return std::nullopt;
}

} // namespace trq
