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

constexpr std::array<std::uint8_t, kBaseChannelRecordSize> kDefaultBaseRecord = {
    0x01, 0x08, 0x92, 0x00, 0x00, 0x27, 0x50, 0x00, 0x03, 0x00, 0x00, 0x01, 0x01,
    0x00, 0x94, 0xC5, 0xF0, 0x00, 0xA1, 0xBE, 0x40, 0xAC, 0x65, 0x36, 0x06};

constexpr std::string_view kProviderName = "your provider";

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
           static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

void PutBe(std::span<std::uint8_t> b, std::size_t at, std::size_t n, std::uint32_t v)
{
    for (std::size_t i = 0; i < n; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

std::string HexDigits(unsigned v, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", width, v);
    return buf;
}

FieldError NotAnInteger(std::string control, const std::string& shown)
{
    return FieldError{std::move(control), "'" + shown + "' is not a valid integer value"};
}

// An LNB frequency in MHz, stored in kHz in a 32-bit field: 0 to
// kLnbFrequencyMaxMhz. None with `error` set otherwise.
std::optional<std::uint32_t> ReadLnbFrequency(const std::string& control, const std::string& text,
                                              FieldError& error)
{
    const auto value = ReadDecimalText(text);
    if (!value) {
        error = NotAnInteger(control, text);
        return std::nullopt;
    }
    if (*value < 0 || static_cast<std::uint32_t>(*value) > kLnbFrequencyMaxMhz) {
        error = FieldError{control, "'" + text + "' is not a valid LNB frequency: it must be from 0 to " +
                                        std::to_string(kLnbFrequencyMaxMhz) + " MHz"};
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

// "0x0" + text read as hexadecimal.
std::optional<std::uint32_t> ReadPrefixedHex(std::string_view text)
{
    return ReadHexText(text);
}

} // namespace

const std::vector<std::string>& TimeZoneItems()
{
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"00:00"};
        for (int h = 1; h < 24; ++h) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "+%02d:00", h);
            v.emplace_back(buf);
        }
        return v;
    }();
    return items;
}

std::string ComboList::Text() const
{
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= items.size())
        return {};
    return items[static_cast<std::size_t>(itemIndex)];
}

void ComboList::SelectOrAdd(std::string_view text)
{
    const auto it = std::ranges::find(items, text);
    if (it != items.end()) {
        itemIndex = static_cast<int>(it - items.begin());
        return;
    }
    items.emplace_back(text);
    itemIndex = static_cast<int>(items.size()) - 1;
}

BaseChannelBlock DefaultBaseChannelBlock()
{
    BaseChannelBlock b;
    b.fill(0xFF);
    std::ranges::copy(kDefaultBaseRecord, b.begin());
    std::ranges::copy(kDefaultBaseRecord, b.begin() + kBaseChannelRecordSize);
    StoreImageCrc16(b);
    return b;
}

std::string SystemSettings::emCh() const
{
    std::string text = "C";
    text += std::to_string(udCh);
    return text;
}

std::string SystemSettings::emFreq() const
{
    return std::to_string(udFreq) + " MHz";
}

int RemodFrequencyForChannel(int channel)
{
    return channel * 8 + 303;
}

int RemodChannelForFrequency(int frequency)
{
    // Rounded down; frequencies below 302 do not occur within the range.
    const int d = frequency - 302;
    return d >= 0 ? d / 8 : -((-d + 7) / 8);
}

void ApplyRemodChannel(SystemSettings& s)
{
    s.udFreq = RemodFrequencyForChannel(s.udCh);
}

void ApplyRemodFrequency(SystemSettings& s)
{
    s.udCh = RemodChannelForFrequency(s.udFreq);
}

int RemodFrequencyFromImage(std::uint16_t value)
{
    if (value < kRemodFrequencyMin || value > kRemodFrequencyMax)
        return kRemodFrequencyFallback;
    return value;
}

int TimeZoneIndexFromByte(std::uint8_t value)
{
    int t = value;
    if (t > 9) {
        t = (t & 0x0F) + 10 * (t >> 4);
        if (t >= 24)
            t = 2;
    }
    return t;
}

std::uint8_t TimeZoneByteFromIndex(int index)
{
    if (index < 0 || index >= 24)
        index = 2;
    return ByteToBcd(static_cast<unsigned>(index));
}

int ELineIndexFromByte(std::uint8_t value)
{
    switch (value) {
    case 0:
        return 0;
    case 5:
        return 1;
    case 10:
        return 2;
    case 15:
        return 3;
    case 20:
        return 4;
    default:
        return 1;
    }
}

std::uint8_t ELineByteFromIndex(int index)
{
    if (index >= 0 && index <= 4)
        return static_cast<std::uint8_t>(index * 5);
    return 5;
}

int PinModeIndexFromByte(std::uint8_t value)
{
    return value <= 2 ? value : 2;
}

std::uint16_t LastSeenChannelToWrite(std::string_view text,
                                     const std::function<bool(int number)>& slotHasChannel)
{
    const auto v = ReadDecimalText(text);
    int n = v ? *v : 1;
    if (n < 1 || n > 999)
        n = 1;
    if (!slotHasChannel || !slotHasChannel(n))
        n = 1;
    return static_cast<std::uint16_t>(n);
}

std::string LanguageToWrite(std::string_view text)
{
    return text.size() == 3 ? std::string(text) : std::string("ENG");
}

void FillBaseChannelFields(SystemSettings& s)
{
    const auto& b = s.block;
    s.baseFrequency = HexDigits(b[0], 1) + HexDigits(b[1], 2) + HexDigits(b[2], 2);
    s.baseSymbolRate = HexDigits(b[5], 2) + HexDigits(b[6], 2) + HexDigits(b[7] >> 4, 1);
    // An item index outside the list selects nothing.
    const int fec = b[8] == 255 ? 5 : b[8] - 1;
    s.baseFec = fec >= 0 && fec < static_cast<int>(kBaseFecItems.size()) ? fec : -1;
    s.basePolarisation = b[9] < kPolarisationItems.size() ? b[9] : -1;
    s.lnbLow = std::to_string(Be32(b, 13) / 1000);
    s.lnbHigh = std::to_string(Be32(b, 17) / 1000);
    s.chShared = b[10] != 0;
    s.chDual = b[11] != 0;
    s.chPolar = b[12] != 0;
}

void LoadBaseChannel(SystemSettings& s, std::span<const std::uint8_t> first50)
{
    if (first50.size() < 2 * kBaseChannelRecordSize)
        throw std::invalid_argument("base channel load needs 50 bytes");
    std::copy_n(first50.begin(), 2 * kBaseChannelRecordSize, s.block.begin());
    FillBaseChannelFields(s);
}

std::optional<FieldError> WriteBaseChannel(SystemSettings& s)
{
    auto& b = s.block;
    const auto freq = ReadPrefixedHex(s.baseFrequency);
    if (!freq)
        return NotAnInteger("Edit1", "0x0" + s.baseFrequency);
    PutBe(b, 0, 3, *freq & 0xFFFFFF);
    b[3] = 0;
    b[4] = 0;
    const auto sr = ReadPrefixedHex(s.baseSymbolRate + "0");
    if (!sr)
        return NotAnInteger("ComboBox3", "0x0" + s.baseSymbolRate + "0");
    PutBe(b, 5, 3, *sr & 0xFFFFFF);
    b[8] = s.baseFec + 1 == 6 ? 255 : static_cast<std::uint8_t>(s.baseFec + 1);
    b[9] = static_cast<std::uint8_t>(s.basePolarisation);
    b[10] = s.chShared ? 1 : 0;
    b[11] = s.chDual ? 1 : 0;
    b[12] = s.chPolar ? 1 : 0;
    FieldError error;
    const auto low = ReadLnbFrequency("Edit2", s.lnbLow, error);
    if (!low)
        return error;
    PutBe(b, 13, 4, *low * 1000U);
    const auto high = ReadLnbFrequency("Edit3", s.lnbHigh, error);
    if (!high)
        return error;
    PutBe(b, 17, 4, *high * 1000U);
    StoreCrc32(std::span<std::uint8_t>(b).first(kBaseChannelRecordSize));
    std::copy_n(b.begin(), kBaseChannelRecordSize, b.begin() + kBaseChannelRecordSize);
    std::fill(b.begin() + 2 * kBaseChannelRecordSize, b.end(), std::uint8_t{0xFF});
    StoreImageCrc16(b);
    return std::nullopt;
}

void DecodeSystemSettings(SystemSettings& s, std::span<const std::uint8_t> d)
{
    if (d.size() >= 128) {
        s.udFreq = RemodFrequencyFromImage(static_cast<std::uint16_t>(d[8] << 8 | d[9]));
        s.udCh = RemodChannelForFrequency(s.udFreq);
        s.cTime = TimeZoneIndexFromByte(d[32]);
        s.lastChannel = std::to_string(d[30] << 8 | d[31]);
        s.cFormat = d[39] == 1 ? 1 : 0;
        s.chPLock = d[49] != 0;
        const auto code = [&](std::size_t at) {
            return std::string(reinterpret_cast<const char*>(d.data() + at), 3);
        };
        s.cMenu.SelectOrAdd(code(50));
        s.cAudio.SelectOrAdd(code(53));
        s.cSubtitle.SelectOrAdd(code(56));
        s.cTxt.SelectOrAdd(code(119));
    }
    if (d.size() == kSystemTableSize) {
        s.cLine = ELineIndexFromByte(d[587]);
        s.cPinMode = PinModeIndexFromByte(d[592]);
    }
}

std::optional<FieldError> WriteSystemSettings(SystemSettings& s, std::span<std::uint8_t> image,
                                              bool saveInvalidBaseParams,
                                              const std::function<bool(int number)>& slotHasChannel)
{
    if (image.size() < kImageSize)
        throw std::invalid_argument("settings image buffer shorter than 32768 bytes");
    if (saveInvalidBaseParams) {
        s.baseFrequency = std::string(kInvalidBaseFrequency);
        s.baseFec = 0;
    }
    if (auto error = WriteBaseChannel(s))
        return error;
    std::ranges::copy(s.block, image.begin() + static_cast<std::ptrdiff_t>(BlockOffset(kBaseChannelBlock)));
    WriteVersionTag(image);

    ChainWriter table(image, kSystemTableFirstBlock, kSystemTableBlockCount);
    // Clear the chain data together with the trailers of blocks 1-4 (blocks are consecutive).
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(BlockOffset(kSystemTableFirstBlock)),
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
    const auto remod = static_cast<std::uint16_t>(s.udFreq);
    put(8, {static_cast<std::uint8_t>(remod >> 8), static_cast<std::uint8_t>(remod & 0xFF)});
    put(32, {TimeZoneByteFromIndex(s.cTime)});
    const std::uint16_t last = LastSeenChannelToWrite(s.lastChannel, slotHasChannel);
    put(30, {static_cast<std::uint8_t>(last >> 8), static_cast<std::uint8_t>(last & 0xFF)});
    put(39, {static_cast<std::uint8_t>(s.cFormat == 0 ? 0 : 1)});
    put(49, {static_cast<std::uint8_t>(s.chPLock ? 1 : 0)});
    put(587, {ELineByteFromIndex(s.cLine)});
    if (s.cPinMode == 0 || s.cPinMode == 1) {
        put(592, {static_cast<std::uint8_t>(s.cPinMode)});
    } else {
        put(592, {2});
        put(593, {1});
    }
    const auto lang = [&](std::size_t at, const ComboList& list) {
        const std::string code = LanguageToWrite(list.Text());
        table.write(at, std::span(reinterpret_cast<const std::uint8_t*>(code.data()), 3));
    };
    lang(50, s.cMenu);
    lang(53, s.cAudio);
    lang(56, s.cSubtitle);
    lang(119, s.cTxt);
    table.finish();
    return std::nullopt;
}

} // namespace trq
