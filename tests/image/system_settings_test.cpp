// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/chain.h"
#include "image/crc.h"
#include "image/system_settings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks how receiver settings turn into image bytes and back. Block 0 holds the base channel as
// two copies of a 25-byte record, here in its default form, followed by 0xFF padding and a CRC-16.
// The other settings form a 640-byte table chained through blocks 1 to 5. Writing converts the
// text fields into the settings' own block first, so a save also changes the settings object, and
// a conversion error leaves the image blocks alone. Reading takes two calls, loadBaseChannel for
// the record and decodeSystemSettings for the table, and replaces bad table values with fallbacks.
const Bytes kDefaultRecord = {0x01, 0x08, 0x92, 0x00, 0x00, 0x27, 0x50, 0x00, 0x03, 0x00, 0x00, 0x01, 0x01,
                              0x00, 0x94, 0xC5, 0xF0, 0x00, 0xA1, 0xBE, 0x40, 0xAC, 0x65, 0x36, 0x06};

// Reports every channel slot as filled, so a last channel such as 42 is kept and not replaced by
// 1.
bool anySlot(int)
{
    return true;
}

// Takes the settings by reference because the writer updates them, both the block and, with
// invalidParams, the visible fields. The slots callback tells the writer whether a channel number
// is in use.
Bytes writeImage(SystemSettings& s, bool invalidParams = false, std::function<bool(int)> slots = anySlot)
{
    Bytes img(kImageSize);
    fillBlankImage(img);
    EXPECT_EQ(writeSystemSettings(s, img, invalidParams, slots), std::nullopt);
    return img;
}

Bytes tableOf(const Bytes& img)
{
    auto data = readChain(img, kSystemTableBlockCount, kSystemTableFirstBlock);
    // A fatal assertion cannot be used in a function that returns a value, so a broken chain is
    // recorded as a failure and an empty table is returned.
    EXPECT_TRUE(data);
    return data ? *data : Bytes{};
}

// In the record, 01 08 92 holds the digits of 10892 and 27 50 00 those of 27500 plus a spare zero.
// Byte 8 is the code rate and byte 9 the polarisation. Bytes 13 to 16 are 0x0094C5F0 = 9750000 and
// bytes 17 to 20 are 0x00A1BE40 = 10600000, the LNB frequencies in kHz. A CRC-32 closes the
// record, and the second copy starts at byte 25.
TEST(BaseChannel, DefaultBlock)
{
    const BaseChannelBlock b = defaultBaseChannelBlock();
    EXPECT_TRUE(std::equal(kDefaultRecord.begin(), kDefaultRecord.end(), b.begin()));
    EXPECT_TRUE(std::equal(kDefaultRecord.begin(), kDefaultRecord.end(), b.begin() + 25));
    EXPECT_TRUE(std::all_of(b.begin() + 50, b.begin() + 130, [](auto v) { return v == 0xFF; }));
    EXPECT_TRUE(imageCrc16Ok(b));
}

TEST(BaseChannel, DefaultFieldsWriteTheDefaultBlockAndReadBack)
{
    SystemSettings s;
    // Starting from zeros proves that the write supplies the whole block, including the padding,
    // the second copy and the checksums.
    s.block.fill(0x00);
    ASSERT_EQ(writeBaseChannel(s), std::nullopt);
    EXPECT_EQ(s.block, defaultBaseChannelBlock());

    SystemSettings shown;
    // Each field is moved away from its default, so the values expected below can only come from
    // the block.
    shown.baseFrequency = shown.baseSymbolRate = shown.lnbLow = shown.lnbHigh = "";
    shown.basePolarisation = std::nullopt;
    shown.baseFec = std::nullopt;
    shown.sharedDish = true;
    shown.polarisationControl = shown.dualOscillator = false;
    fillBaseChannelFields(shown);
    EXPECT_EQ(shown.baseFrequency, "10892");
    EXPECT_EQ(shown.baseSymbolRate, "27500");
    EXPECT_EQ(shown.baseFec, CodeRate::ThreeQuarters);
    EXPECT_EQ(shown.basePolarisation, Polarisation::Horizontal);
    EXPECT_EQ(shown.lnbLow, "9750");
    EXPECT_EQ(shown.lnbHigh, "10600");
    EXPECT_FALSE(shown.sharedDish);
    EXPECT_TRUE(shown.polarisationControl);
    EXPECT_TRUE(shown.dualOscillator);
}

// Both numbers are shown as five digits with leading zeros kept. The frequency uses the last five
// of its six digits, so 00 09 75 gives 00975. The symbol rate uses the first five, so 02 20 05
// gives 02200 and the final 5 is dropped.
TEST(BaseChannel, FieldsFromBlockBytes)
{
    SystemSettings s;
    s.block[0] = 0x00;
    s.block[1] = 0x09;
    s.block[2] = 0x75;
    s.block[5] = 0x02;
    s.block[6] = 0x20;
    s.block[7] = 0x05;
    s.block[9] = 1;
    fillBaseChannelFields(s);
    EXPECT_EQ(s.baseFrequency, "00975");
    EXPECT_EQ(s.baseSymbolRate, "02200");
    EXPECT_EQ(s.basePolarisation, Polarisation::Vertical);

    // Two codes, 6 and 255, are read as rate One, while 0 and 7 select no rate.
    const std::pair<std::uint8_t, std::optional<CodeRate>> fec[] = {
        {1, CodeRate::Half}, {5, CodeRate::SevenEighths}, {255, CodeRate::One},
        {6, CodeRate::One},  {0, std::nullopt},           {7, std::nullopt}};
    for (auto [byte, rate] : fec) {
        s.block[8] = byte;
        fillBaseChannelFields(s);
        EXPECT_EQ(s.baseFec, rate) << int(byte);
    }
    s.block[9] = 2;
    fillBaseChannelFields(s);
    EXPECT_EQ(s.basePolarisation, std::nullopt);
    // No value is saved as the codes no value is read from.
    ASSERT_EQ(writeBaseChannel(s), std::nullopt);
    // The loop ended with byte 7 and no rate, so the 0 found here was put there by the write. The
    // unknown polarisation 2 became 0xFF in the same way.
    EXPECT_EQ(s.block[8], 0);
    EXPECT_EQ(s.block[9], 0xFF);
}

TEST(BaseChannel, FecOneIsStoredAs255AndShownAgain)
{
    SystemSettings s;
    s.baseFec = CodeRate::One;
    ASSERT_EQ(writeBaseChannel(s), std::nullopt);
    EXPECT_EQ(s.block[8], 255);
    // Byte 33 is the code rate of the second copy, 25 + 8.
    EXPECT_EQ(s.block[33], 255);
    // A different rate is set first to show that the field is refilled from the block.
    s.baseFec = CodeRate::Half;
    fillBaseChannelFields(s);
    EXPECT_EQ(s.baseFec, CodeRate::One);
}

// Each character fills four bits. The frequency is padded on the left, so 1A2B becomes 00 1A 2B,
// and the symbol rate on the right, so 2750F becomes 27 50 F0. The CRC-32 covers the 21 bytes
// before it.
TEST(BaseChannel, HexLettersAreStoredAsTheyAre)
{
    SystemSettings s;
    s.baseFrequency = "1A2B";
    s.baseSymbolRate = "2750F";
    ASSERT_EQ(writeBaseChannel(s), std::nullopt);
    EXPECT_EQ(Bytes(s.block.begin(), s.block.begin() + 8), (Bytes{0x00, 0x1A, 0x2B, 0, 0, 0x27, 0x50, 0xF0}));
    EXPECT_EQ(crc32Mpeg2(std::span(s.block).first(21)), storedCrc32(std::span(s.block).first(25)));
}

// Fields are converted and stored in block order, and the first bad one ends the write. Earlier
// fields then already hold their new bytes, so after an error the block is a mix of new and old
// values.
TEST(BaseChannel, ConversionErrorStopsAtTheFailingField)
{
    struct Case {
        BaseChannelField field;
        void (*spoil)(SystemSettings&);
        std::size_t writtenUpTo; // bytes below this were rewritten before the failure
    };
    const Case cases[] = {
        {BaseChannelField::Frequency, [](SystemSettings& s) { s.baseFrequency = "10.9"; }, 0},
        {BaseChannelField::SymbolRate, [](SystemSettings& s) { s.baseSymbolRate = "27 500"; }, 5},
        {BaseChannelField::LnbLow, [](SystemSettings& s) { s.lnbLow = "low"; }, 13},
        {BaseChannelField::LnbHigh, [](SystemSettings& s) { s.lnbHigh = ""; }, 17},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        // These values differ from the defaults, so a byte written too far would show up against
        // the saved copy.
        s.baseFrequency = "11000";
        s.baseSymbolRate = "22000";
        s.baseFec = CodeRate::Half;
        s.sharedDish = true;
        s.lnbLow = "9000";
        c.spoil(s);
        const BaseChannelBlock before = s.block;
        const auto error = writeBaseChannel(s);
        const std::string_view name = baseChannelFieldName(c.field);
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->field, c.field);
        EXPECT_NE(error->message.find("is not a valid integer value"), std::string::npos);
        // The comparison runs to the end of the block, so it also proves that the second copy and
        // both checksums were not touched.
        EXPECT_TRUE(std::equal(s.block.begin() + static_cast<std::ptrdiff_t>(c.writtenUpTo), s.block.end(),
                               before.begin() + static_cast<std::ptrdiff_t>(c.writtenUpTo)))
            << name;
        if (c.writtenUpTo >= 5) {
            // 11000 is stored as 01 10 00, while the default has 0x08 in this byte. This confirms
            // that the frequency was written before the later field failed.
            EXPECT_EQ(s.block[1], 0x10) << name;
        }
    }
}

// The LNB fields are MHz stored as kHz in 32 bits: what the field cannot hold
// is refused instead of wrapping around.
TEST(BaseChannel, RefusesLnbFrequenciesTheFieldCannotHold)
{
    struct Case {
        const char* low;
        const char* high;
        std::optional<BaseChannelField> refused; // none when accepted
    };
    // The largest 32-bit value is 4294967295 kHz, so 4294967 MHz fits and 4294968 MHz does not. An
    // entry of 9750000, the kHz figure typed as MHz, would need 9750000000 and would wrap to
    // 1160065408.
    const Case cases[] = {
        {"9750000", "10600", BaseChannelField::LnbLow},
        {"-1", "10600", BaseChannelField::LnbLow},
        {"9750", "4294968", BaseChannelField::LnbHigh},
        {"9750", "-10600", BaseChannelField::LnbHigh},
        {"0", "4294967", std::nullopt},
        {"9750", "10600", std::nullopt},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        s.lnbLow = c.low;
        s.lnbHigh = c.high;
        const BaseChannelBlock before = s.block;
        const auto error = writeBaseChannel(s);
        if (!c.refused) {
            ASSERT_FALSE(error) << c.low << " " << c.high;
            fillBaseChannelFields(s);
            // LNB values come back without leading zeros, so "0" stays "0", unlike the five-digit
            // frequency and symbol rate.
            EXPECT_EQ(s.lnbLow, c.low);
            EXPECT_EQ(s.lnbHigh, c.high);
            continue;
        }
        ASSERT_TRUE(error) << c.low << " " << c.high;
        EXPECT_EQ(error->field, c.refused);
        EXPECT_NE(error->message.find("is not a valid LNB frequency"), std::string::npos) << error->message;
        // Checking starts at the refused field itself, because the bytes before it belong to
        // fields that were already written.
        const std::size_t field = c.refused == BaseChannelField::LnbLow ? 13 : 17;
        EXPECT_TRUE(std::equal(s.block.begin() + static_cast<std::ptrdiff_t>(field), s.block.end(),
                               before.begin() + static_cast<std::ptrdiff_t>(field)))
            << baseChannelFieldName(*c.refused);
    }
}

TEST(BaseChannel, LoadTakesFiftyBytesAndKeepsTheRest)
{
    SystemSettings s;
    s.block[60] = 0x12;
    Bytes first50(kDefaultRecord);
    first50[1] = 0x10; // 11000 MHz
    first50[2] = 0x00;
    first50.insert(first50.end(), first50.begin(), first50.end());
    loadBaseChannel(s, first50);
    EXPECT_EQ(s.baseFrequency, "11000");
    EXPECT_EQ(s.block[26], 0x10);
    EXPECT_EQ(s.block[60], 0x12);
    // Both 25-byte copies must be present, so 49 bytes are refused.
    EXPECT_THROW(loadBaseChannel(s, std::span(first50).first(49)), std::invalid_argument);

    // Written back unchanged by a save with the invalid-parameters option off.
    const Bytes img = writeImage(s);
    EXPECT_EQ(img[blockOffset(0) + 0], 0x01);
    EXPECT_EQ(img[blockOffset(0) + 1], 0x10);
    EXPECT_EQ(img[blockOffset(0) + 2], 0x00);
    // The 0x12 that survived loading does not reach the image, because the save fills the padding
    // with 0xFF again.
    EXPECT_EQ(img[blockOffset(0) + 60], 0xFF);
}

// With the option on, the writer replaces the frequency with 13456 (01 34 56) and the code rate
// with 1/2 in both copies. The caller's settings change too, so they no longer hold what was
// entered. The CRC-16 matches the replaced bytes.
TEST(SystemSettingsWriter, InvalidBaseParamsOption)
{
    SystemSettings s;
    const Bytes img = writeImage(s, true);
    const std::size_t b0 = blockOffset(0);
    EXPECT_EQ(Bytes(img.begin() + b0, img.begin() + b0 + 3), (Bytes{0x01, 0x34, 0x56}));
    EXPECT_EQ(img[b0 + 8], 1);
    EXPECT_EQ(img[b0 + 25 + 1], 0x34);
    EXPECT_EQ(s.baseFrequency, "13456");
    EXPECT_EQ(s.baseFec, CodeRate::Half);
    EXPECT_TRUE(imageCrc16Ok(std::span(img).subspan(b0, kBlockSize)));
}

TEST(SystemSettingsWriter, DefaultsLayout)
{
    SystemSettings s;
    const Bytes img = writeImage(s);
    const std::size_t b0 = blockOffset(0);
    EXPECT_TRUE(std::equal(s.block.begin(), s.block.end(), img.begin() + b0));
    EXPECT_EQ(s.block, defaultBaseChannelBlock());
    EXPECT_EQ(std::string(img.end() - 16, img.end()), "TRQEdit v. 1.4.0");

    const Bytes d = tableOf(img);
    ASSERT_EQ(d.size(), 640u);
    // Expected bytes start at zero and only the known ones are set, so the full comparison below
    // also catches stray writes.
    Bytes expected(640, 0);
    // 567 is 0x0237, stored as 02 37.
    expected[8] = 567 >> 8;
    expected[9] = 567 & 0xFF;
    expected[26] = expected[27] = 0xFF;
    expected[28] = 0x3B;
    expected[29] = 0x3E;
    // Bytes 30 and 31 hold the last channel, here 1, and byte 32 holds the time zone hours as two
    // decimal digits.
    expected[31] = 1;
    expected[32] = 0x02;
    std::fill(expected.begin() + 159, expected.begin() + 167, 0xFF);
    const std::string provider = "your provider";
    // Sixteen 30-byte text fields hold the provider text: two at 59 and 89, and fourteen from 167
    // on. The last starts at 167 + 30 * 13 = 557 and so ends right before byte 587.
    std::vector<std::size_t> names = {59, 89};
    for (std::size_t k = 0; k < 14; ++k)
        names.push_back(167 + 30 * k);
    for (std::size_t at : names)
        std::copy(provider.begin(), provider.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t at : {50, 53, 119})
        std::copy_n("ENG", 3, expected.begin() + static_cast<std::ptrdiff_t>(at));
    // XXX is the subtitle code for "off". The other three languages default to ENG.
    std::copy_n("XXX", 3, expected.begin() + 56);
    expected[587] = 5;
    expected[592] = 2;
    expected[593] = 1;
    EXPECT_EQ(d, expected);
    EXPECT_EQ(names.back() + 30, 587u);

    for (int n = 1; n <= 5; ++n) {
        // Each block links to the next one, and 0xFFFF in block 5 ends the chain.
        EXPECT_EQ(blockLink(img, n), n < 5 ? n + 1 : 0xFFFF) << n;
        EXPECT_TRUE(imageCrc16Ok(std::span(img).subspan(blockOffset(n), kBlockSize))) << n;
    }
    EXPECT_EQ(img[blockOffset(6)], 0xFF); // nothing outside the table
}

TEST(SystemSettingsWriter, FieldRules)
{
    struct Case {
        const char* name;
        void (*set)(SystemSettings&);
        std::size_t offset;
        Bytes bytes;
    };
    // Values that cannot be used are replaced and not reported. Hours outside 0 to 23 become 2, a
    // last channel that is not a filled slot becomes 1, an unlisted E-line time becomes 5, and a
    // language code that is not three characters long becomes ENG. Hours are stored as decimal
    // digits, so 23 gives 0x23, while 862 is plain binary, 03 5E. The PIN mode takes two bytes,
    // and the second is 1 only for Never.
    const Case cases[] = {
        {"TimeZone23", [](SystemSettings& s) { s.timeZoneHours = 23; }, 32, {0x23}},
        {"TimeZoneNone", [](SystemSettings& s) { s.timeZoneHours = -1; }, 32, {0x02}},
        {"TimeZone24", [](SystemSettings& s) { s.timeZoneHours = 24; }, 32, {0x02}},
        {"LastChannelFilled", [](SystemSettings& s) { s.lastChannel = "5"; }, 30, {0x00, 0x05}},
        {"LastChannelEmptySlot", [](SystemSettings& s) { s.lastChannel = "6"; }, 30, {0x00, 0x01}},
        {"LastChannelTooHigh", [](SystemSettings& s) { s.lastChannel = "1200"; }, 30, {0x00, 0x01}},
        {"LastChannelZero", [](SystemSettings& s) { s.lastChannel = "0"; }, 30, {0x00, 0x01}},
        {"LastChannelNotANumber", [](SystemSettings& s) { s.lastChannel = "x"; }, 30, {0x00, 0x01}},
        {"Format169", [](SystemSettings& s) { s.screenFormat = ScreenFormat::Wide; }, 39, {1}},
        {"Format43", [](SystemSettings& s) { s.screenFormat = ScreenFormat::Standard; }, 39, {0}},
        {"PanelLock", [](SystemSettings& s) { s.frontPanelLock = true; }, 49, {1}},
        {"ELineOff", [](SystemSettings& s) { s.eLineSeconds = 0; }, 587, {0}},
        {"ELine20", [](SystemSettings& s) { s.eLineSeconds = 20; }, 587, {20}},
        {"ELineOther", [](SystemSettings& s) { s.eLineSeconds = 7; }, 587, {5}},
        {"ELineNegative", [](SystemSettings& s) { s.eLineSeconds = -5; }, 587, {5}},
        {"PinAlways", [](SystemSettings& s) { s.pinMode = PinMode::Always; }, 592, {0, 0}},
        {"PinOnce", [](SystemSettings& s) { s.pinMode = PinMode::Once; }, 592, {1, 0}},
        {"PinNever", [](SystemSettings& s) { s.pinMode = PinMode::Never; }, 592, {2, 1}},
        {"Remodulator", [](SystemSettings& s) { s.remodulatorFrequency = 862; }, 8, {0x03, 0x5E}},
        {"MenuLanguageNone", [](SystemSettings& s) { s.menuLanguage.clear(); }, 50, {'E', 'N', 'G'}},
        {"AudioLanguagePol", [](SystemSettings& s) { s.audioLanguage = "POL"; }, 53, {'P', 'O', 'L'}},
        {"TeletextLongCode", [](SystemSettings& s) { s.teletextLanguage = "DEUT"; }, 119, {'E', 'N', 'G'}},
        {"SubtitleSlo", [](SystemSettings& s) { s.subtitleLanguage = "SLO"; }, 56, {'S', 'L', 'O'}},
        {"SubtitleOff", [](SystemSettings&) {}, 56, {'X', 'X', 'X'}},
    };
    for (const Case& c : cases) {
        SystemSettings s;
        c.set(s);
        // Only slots 1 and 5 count as filled here, which is why channel 5 is kept and channel 6
        // falls back to 1.
        const Bytes d = tableOf(writeImage(s, false, [](int n) { return n == 1 || n == 5; }));
        EXPECT_EQ(Bytes(d.begin() + static_cast<std::ptrdiff_t>(c.offset),
                        d.begin() + static_cast<std::ptrdiff_t>(c.offset + c.bytes.size())),
                  c.bytes)
            << c.name;
    }
}

TEST(SystemSettingsWriter, ConversionErrorAbandonsTheWrite)
{
    SystemSettings s;
    // The high LNB frequency is the last text field converted, so the others have already
    // succeeded, yet none of them may reach the image.
    s.lnbHigh = "high";
    Bytes img(kImageSize);
    fillBlankImage(img);
    const auto error = writeSystemSettings(s, img, false, anySlot);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, BaseChannelField::LnbHigh);
    // The first 268 bytes are left out because a blank image holds zeros there.
    EXPECT_TRUE(std::all_of(img.begin() + 268, img.end(), [](auto v) { return v == 0xFF; }));
}

// Builds a zero-filled table with the given bytes placed at their offsets. Each part must fit
// within size, since the copy does not enlarge the table. The default of 640 is the length at
// which the decoder reads all its fields.
Bytes tableWith(std::initializer_list<std::pair<std::size_t, Bytes>> parts, std::size_t size = 640)
{
    Bytes d(size, 0);
    for (const auto& [at, bytes] : parts)
        std::copy(bytes.begin(), bytes.end(), d.begin() + static_cast<std::ptrdiff_t>(at));
    return d;
}

TEST(SystemSettingsDecoder, RemodulatorFallback)
{
    // Frequencies from 470 to 862 are kept. Others, such as 469 and 900, become 571 with channel
    // 33. The channels shown fit 21 + (f - 470) / 8 rounded down: 862 gives 21 + 49 = 70.
    const std::pair<std::uint16_t, std::pair<int, int>> table[] = {{900, {571, 33}}, {469, {571, 33}},
                                                                   {470, {470, 21}}, {567, {567, 33}},
                                                                   {862, {862, 70}}, {0, {571, 33}}};
    for (auto [value, expect] : table) {
        SystemSettings s;
        decodeSystemSettings(
            s, tableWith({{8, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}}}));
        EXPECT_EQ(s.remodulatorFrequency, expect.first) << value;
        EXPECT_EQ(s.remodulatorChannel, expect.second) << value;
    }
    SystemSettings s;
    decodeSystemSettings(s, tableWith({{8, {0x01, 0xD6}}}));
    EXPECT_EQ(s.remodulatorFrequencyText(), "470 MHz");
    EXPECT_EQ(s.remodulatorChannelText(), "C21");
}

TEST(SystemSettingsDecoder, TimeZone)
{
    // The byte is read as tens and units without checking the digits, so 0x0A gives 0 * 10 + 10 =
    // 10. Results above 23 become 2: 0x24 gives 24, and 0xFF gives 15 * 10 + 15 = 165.
    const std::pair<std::uint8_t, int> table[] = {{0x00, 0}, {0x07, 7}, {0x09, 9},  {0x10, 10}, {0x23, 23},
                                                  {0x24, 2}, {0x25, 2}, {0x0A, 10}, {0xFF, 2}};
    for (auto [byte, index] : table) {
        SystemSettings s;
        // Starting at 5 shows that the fallback sets 2 and does not just keep the old value.
        s.timeZoneHours = 5;
        decodeSystemSettings(s, tableWith({{32, {byte}}}));
        EXPECT_EQ(s.timeZoneHours, index) << int(byte);
    }
    EXPECT_EQ(timeZoneItems().size(), 24u);
    EXPECT_EQ(timeZoneItems()[0], "00:00");
    EXPECT_EQ(timeZoneItems()[2], "+02:00");
    EXPECT_EQ(timeZoneItems()[23], "+23:00");
}

TEST(SystemSettingsDecoder, GeneralFieldsAndLanguages)
{
    SystemSettings s;
    // 01 2C is 300, and the lock byte 7 shows that values other than 1 also switch the lock on.
    decodeSystemSettings(s, tableWith({{30, {0x01, 0x2C}},
                                       {39, {1}},
                                       {49, {7}},
                                       {50, {'G', 'E', 'R'}},
                                       {53, {'P', 'O', 'L'}},
                                       {56, {'E', 'N', 'G'}},
                                       {119, {'C', 'Z', 'E'}},
                                       {587, {15}},
                                       {592, {1}}}));
    EXPECT_EQ(s.lastChannel, "300");
    EXPECT_EQ(s.screenFormat, ScreenFormat::Wide);
    EXPECT_TRUE(s.frontPanelLock);
    EXPECT_EQ(s.menuLanguage, "GER");
    EXPECT_EQ(s.audioLanguage, "POL");
    EXPECT_EQ(s.subtitleLanguage, "ENG");
    EXPECT_EQ(s.teletextLanguage, "CZE");
    EXPECT_EQ(s.eLineSeconds, 15);
    EXPECT_EQ(s.pinMode, PinMode::Once);

    // Decoding into the same object replaces the earlier values, so the zero format byte turns
    // Wide back to Standard.
    decodeSystemSettings(s, tableWith({{50, {'G', 'E', 'R'}}}));
    EXPECT_EQ(s.menuLanguage, "GER");
    // Screen format other than 1 selects 4:3.
    EXPECT_EQ(s.screenFormat, ScreenFormat::Standard);

    const Bytes d = tableOf(writeImage(s));
    EXPECT_EQ(std::string(d.begin() + 50, d.begin() + 53), "GER");
}

TEST(SystemSettingsDecoder, ELineAndPinFallbacks)
{
    // Only 0, 5, 10, 15 and 20 are kept, and other values become 5.
    const std::pair<std::uint8_t, int> eline[] = {{0, 0},   {5, 5}, {10, 10}, {15, 15},
                                                  {20, 20}, {7, 5}, {255, 5}};
    for (auto [byte, seconds] : eline) {
        SystemSettings s;
        s.eLineSeconds = 0;
        decodeSystemSettings(s, tableWith({{587, {byte}}}));
        EXPECT_EQ(s.eLineSeconds, seconds) << int(byte);
    }
    // Codes above 2 are read as Never. The mode is set to Always beforehand, so Never must come
    // from the decoder.
    const std::pair<std::uint8_t, PinMode> pin[] = {{0, PinMode::Always},
                                                    {1, PinMode::Once},
                                                    {2, PinMode::Never},
                                                    {3, PinMode::Never},
                                                    {200, PinMode::Never}};
    for (auto [byte, mode] : pin) {
        SystemSettings s;
        s.pinMode = PinMode::Always;
        decodeSystemSettings(s, tableWith({{592, {byte}}}));
        EXPECT_EQ(s.pinMode, mode) << int(byte);
    }
    // E-line 7 is saved as 5.
    SystemSettings s;
    // The decoder has already turned 7 into 5, so the writer's own replacement is not what this
    // line tests.
    decodeSystemSettings(s, tableWith({{587, {7}}}));
    EXPECT_EQ(tableOf(writeImage(s))[587], 5);
}

TEST(SystemSettingsDecoder, LengthDecidesWhatIsRead)
{
    const Bytes full = tableWith({{8, {0x02, 0x00}}, {39, {1}}, {587, {0}}, {592, {0}}});
    struct Case {
        std::size_t size;
        bool general;
        bool tail;
    };
    // From 128 bytes on, the general fields are read. The E-line and PIN bytes are read only at
    // exactly 640, so 639 leaves them at their defaults although bytes 587 and 592 exist, and so
    // does 768.
    for (Case c : {Case{127, false, false}, Case{128, true, false}, Case{639, true, false},
                   Case{640, true, true}, Case{768, true, false}}) {
        Bytes d(full);
        d.resize(c.size, 0);
        SystemSettings s;
        decodeSystemSettings(s, d);
        EXPECT_EQ(s.remodulatorFrequency, c.general ? 512 : 567) << c.size;
        EXPECT_EQ(s.screenFormat, c.general ? ScreenFormat::Wide : ScreenFormat::Standard) << c.size;
        EXPECT_EQ(s.menuLanguage, c.general ? std::string(3, '\0') : "ENG")
            << c.size; // three zero bytes become a code
        EXPECT_EQ(s.eLineSeconds, c.tail ? 0 : 5) << c.size;
        EXPECT_EQ(s.pinMode, c.tail ? PinMode::Always : PinMode::Never) << c.size;
    }
}

TEST(SystemSettings, RoundTripThroughTheImage)
{
    SystemSettings a;
    a.baseFrequency = "11778";
    a.basePolarisation = Polarisation::Vertical;
    a.baseFec = CodeRate::SevenEighths;
    a.baseSymbolRate = "22000";
    a.sharedDish = true;
    a.dualOscillator = false;
    a.lnbLow = "10000";
    a.lnbHigh = "10750";
    a.menuLanguage = "HUN";
    a.audioLanguage = "GER";
    a.subtitleLanguage = "POL";
    a.teletextLanguage = "SLO";
    a.frontPanelLock = true;
    a.pinMode = PinMode::Always;
    a.screenFormat = ScreenFormat::Wide;
    a.eLineSeconds = 20;
    a.lastChannel = "42";
    a.timeZoneHours = 13;
    a.remodulatorChannel = 60;
    // The table stores the frequency and not the channel, so the channel has to be converted
    // before writing: 471 + 8 * (60 - 21) = 783. Decoding works the channel out again.
    applyRemodChannel(a);
    EXPECT_EQ(a.remodulatorFrequency, 783);
    const Bytes img = writeImage(a);

    SystemSettings b;
    // Only the two record copies are loaded. The rest of b's block keeps its own content, which is
    // why the block comparison below stops at 50 bytes.
    loadBaseChannel(b, std::span(img).subspan(blockOffset(0), 50));
    decodeSystemSettings(b, tableOf(img));
    EXPECT_EQ(b.baseFrequency, a.baseFrequency);
    EXPECT_EQ(b.basePolarisation, a.basePolarisation);
    EXPECT_EQ(b.baseFec, a.baseFec);
    EXPECT_EQ(b.baseSymbolRate, a.baseSymbolRate);
    EXPECT_EQ(b.sharedDish, a.sharedDish);
    EXPECT_EQ(b.dualOscillator, a.dualOscillator);
    EXPECT_EQ(b.polarisationControl, a.polarisationControl);
    EXPECT_EQ(b.lnbLow, a.lnbLow);
    EXPECT_EQ(b.lnbHigh, a.lnbHigh);
    EXPECT_EQ(b.menuLanguage, a.menuLanguage);
    EXPECT_EQ(b.audioLanguage, "GER");
    EXPECT_EQ(b.subtitleLanguage, a.subtitleLanguage);
    EXPECT_EQ(b.teletextLanguage, a.teletextLanguage);
    EXPECT_EQ(b.frontPanelLock, a.frontPanelLock);
    EXPECT_EQ(b.pinMode, a.pinMode);
    EXPECT_EQ(b.screenFormat, a.screenFormat);
    EXPECT_EQ(b.eLineSeconds, a.eLineSeconds);
    EXPECT_EQ(b.lastChannel, a.lastChannel);
    EXPECT_EQ(b.timeZoneHours, a.timeZoneHours);
    EXPECT_EQ(b.remodulatorFrequency, a.remodulatorFrequency);
    EXPECT_EQ(b.remodulatorChannel, a.remodulatorChannel);
    EXPECT_TRUE(std::equal(b.block.begin(), b.block.begin() + 50, a.block.begin()));
    // Writing the decoded values again gives the same image.
    EXPECT_EQ(writeImage(b), img);
}

// Channel to frequency gives 471 for channel 21 and 8 MHz more per channel. In the other direction
// a channel begins 1 MHz below that, so 574 already gives 34 while 573 still gives 33. Going from
// 574 to its channel and back would therefore give 575.
TEST(SystemSettings, RemodulatorControls)
{
    SystemSettings s;
    EXPECT_EQ(s.remodulatorChannelText(), "C33");
    EXPECT_EQ(s.remodulatorFrequencyText(), "567 MHz");
    s.remodulatorFrequency = 575;
    applyRemodFrequency(s);
    EXPECT_EQ(s.remodulatorChannel, 34);
    s.remodulatorFrequency = 574;
    applyRemodFrequency(s);
    EXPECT_EQ(s.remodulatorChannel, 34);
    s.remodulatorFrequency = 573;
    applyRemodFrequency(s);
    EXPECT_EQ(s.remodulatorChannel, 33);
    s.remodulatorChannel = 21;
    applyRemodChannel(s);
    EXPECT_EQ(s.remodulatorFrequency, 471);
}

} // namespace
} // namespace trq
