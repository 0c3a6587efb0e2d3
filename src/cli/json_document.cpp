// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_document.h"

#include "config/charset.h"
#include "image/bcd.h"

namespace trq::cli {
namespace {

// A BCD field as its decimal value times `unit`; null when a nibble is not
// a decimal digit.
nlohmann::json bcdNumber(std::uint32_t field, std::uint64_t unit)
{
    const auto value = bcdToDecimal(field);
    // The unit is 64 bits wide because the product can exceed 32 bits: the eight digits 99999999
    // times 100 make 9999999900.
    return value ? nlohmann::json(*value * unit) : nlohmann::json(nullptr);
}

// A decimal text as a number; null when it is not one.
nlohmann::json decimalNumber(const std::string& text)
{
    // Null keeps a text that is no number apart from a real 0.
    const auto value = readDecimalText(text);
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

// Takes the zero-based slot and writes it one-based. The dump and the diff command share this
// record, so a change of keys shows in both outputs.
nlohmann::json channelToJson(int slotIndex, const Channel& ch)
{
    nlohmann::json j;
    j["slot"] = slotIndex + 1;
    j["number"] = ch.number();
    // The JSON library expects UTF-8 strings, so the stored windows-1250 name has to be converted
    // first.
    j["name"] = config::cp1250ToUtf8(ch.name());
    j["sid"] = ch.sid();
    j["nid"] = ch.nid();
    j["tid"] = ch.tid();
    j["type"] = ch.type();
    j["radio"] = ch.isRadio();
    j["active"] = ch.active();
    j["locked"] = ch.locked();
    j["pin"] = ch.pin();
    j["ecm_mode"] = ch.ecmMode();
    j["ecm_field"] = ch.ecmField();
    j["manual_pids"] = ch.manualPids();
    // The three PIDs appear only when they are set manually; a reader has to look at manual_pids
    // before expecting them.
    if (ch.manualPids()) {
        j["video_pid"] = ch.videoPid();
        j["audio_pid"] = ch.audioPid();
        j["pcr_pid"] = ch.pcrPid();
    }
    // Turns the number into a letter, 0 into "A" and 1 into "B". It is wrapped in a string because
    // the JSON library would store a bare char as a number.
    j["diseqc"] = std::string(1, static_cast<char>('A' + ch.diseqc()));
    j["record"] = hexText(ch.getRecord());
    return j;
}

nlohmann::json transponderToJson(int rowIndex, const Transponder& tp)
{
    nlohmann::json j;
    j["row"] = rowIndex + 1;
    j["frequency"] = tp.freqText();
    j["symbol_rate"] = tp.srText();
    // The same as numbers: the frequency field counts 10 kHz, the
    // symbol-rate field 100 symbols per second.
    j["frequency_khz"] = bcdNumber(tp.freq(), 10);
    // The digits 275000 give 27500000 symbols per second, the same rate as 27500 in thousands.
    j["symbol_rate_sps"] = bcdNumber(tp.sr(), 100);
    j["polarisation"] = tp.polLetter();
    j["fec"] = tp.fecText();
    j["satellite"] = tp.sat();
    j["nid"] = tp.nid();
    j["tid"] = tp.tid();
    j["duplicate"] = tp.duplicate();
    j["record"] = hexText(tp.getRecord());
    return j;
}

// Values that are kept as text are written as that text, and some again as numbers under a second
// key. The text shows what is stored even when the number is null.
nlohmann::json settingsToJson(const SystemSettings& s)
{
    nlohmann::json j;
    j["remodulator_mhz"] = s.remodulatorFrequency;
    j["remodulator_channel"] = s.remodulatorChannel;
    j["time_zone"] = s.timeZoneHours;
    j["last_channel"] = s.lastChannel;
    j["last_channel_number"] = decimalNumber(s.lastChannel);
    j["screen_format"] = screenFormatText(s.screenFormat);
    j["panel_lock"] = s.frontPanelLock;
    j["menu_lang"] = config::cp1250ToUtf8(s.menuLanguage);
    j["audio_lang"] = config::cp1250ToUtf8(s.audioLanguage);
    j["subtitle_lang"] = config::cp1250ToUtf8(s.subtitleLanguage);
    j["teletext_lang"] = config::cp1250ToUtf8(s.teletextLanguage);
    j["eline"] = eLineByte(s.eLineSeconds);
    j["pin_mode"] = pinModeText(s.pinMode);
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    j["base_channel"] = {
        {"frequency", s.baseFrequency},
        {"polarisation", polarisationText(s.basePolarisation)},
        {"fec", codeRateText(s.baseFec)},
        {"symbol_rate", s.baseSymbolRate},
        {"shared_dish", s.sharedDish},
        {"polarisation_control", s.polarisationControl},
        {"dual_oscillator", s.dualOscillator},
        {"lnb_low", s.lnbLow},
        {"lnb_high", s.lnbHigh},
        {"frequency_mhz", decimalNumber(s.baseFrequency)},
        {"symbol_rate_ksps", decimalNumber(s.baseSymbolRate)},
        {"lnb_low_mhz", decimalNumber(s.lnbLow)},
        {"lnb_high_mhz", decimalNumber(s.lnbHigh)},
    };
    return j;
}

// The load result should be the one from loading this document, since its messages are written
// beside the document's content.
nlohmann::json documentToJson(const Document& doc, const LoadResult& load)
{
    nlohmann::json j;
    nlohmann::json channels = nlohmann::json::array();
    // Empty slots are skipped, so an entry's place in the array is not its slot. With only the
    // first and third slots occupied, the array has two entries, with "slot" 1 and 3.
    for (int i = 0; i < doc.slotCount(); ++i)
        if (const Channel* ch = doc.channelAt(i))
            channels.push_back(channelToJson(i, *ch));
    nlohmann::json transponders = nlohmann::json::array();
    for (int r = 0; r < doc.transponderCount(); ++r)
        transponders.push_back(transponderToJson(r, doc.transponderAt(r)));
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& m : load.messages)
        messages.push_back(m.text);

    // The library's default json type sorts object keys, so the order of these assignments does
    // not affect the printed document.
    j["channel_count"] = doc.channelCount();
    j["channels"] = std::move(channels);
    j["transponders"] = std::move(transponders);
    j["base_channel_block"] = hexText(doc.settings().block);
    j["settings"] = settingsToJson(doc.settings());
    j["messages"] = std::move(messages);
    return j;
}

} // namespace trq::cli
