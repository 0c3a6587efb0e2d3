// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_document.h"

#include "config/charset.h"
#include "image/bcd.h"

namespace trq::cli {
namespace {

std::string ItemText(const std::vector<std::string>& items, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return {};
    return items[static_cast<std::size_t>(index)];
}

// A BCD field as its decimal value times `unit`; null when a nibble is not
// a decimal digit.
nlohmann::json BcdNumber(std::uint32_t field, std::uint64_t unit)
{
    const auto value = BcdToDecimal(field);
    return value ? nlohmann::json(*value * unit) : nlohmann::json(nullptr);
}

// A decimal text as a number; null when it is not one.
nlohmann::json DecimalNumber(const std::string& text)
{
    const auto value = ReadDecimalText(text);
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

} // namespace

nlohmann::json ChannelToJson(int slotIndex, const TChannel& ch)
{
    nlohmann::json j;
    j["slot"] = slotIndex + 1;
    j["number"] = ch.Number();
    j["name"] = config::cp1250ToUtf8(ch.Name());
    j["sid"] = ch.Sid();
    j["nid"] = ch.Nid();
    j["tid"] = ch.Tid();
    j["type"] = ch.Type();
    j["radio"] = ch.IsRadio();
    j["active"] = ch.Active();
    j["locked"] = ch.Locked();
    j["pin"] = ch.Pin();
    j["ecm_mode"] = ch.EcmMode();
    j["ecm_field"] = ch.EcmField();
    j["manual_pids"] = ch.ManualPids();
    if (ch.ManualPids()) {
        j["video_pid"] = ch.VideoPid();
        j["audio_pid"] = ch.AudioPid();
        j["pcr_pid"] = ch.PcrPid();
    }
    j["diseqc"] = std::string(1, static_cast<char>('A' + ch.Diseqc()));
    j["record"] = HexText(ch.GetRecord());
    return j;
}

nlohmann::json TransponderToJson(int rowIndex, const TTrq_tp& tp)
{
    nlohmann::json j;
    j["row"] = rowIndex + 1;
    j["frequency"] = tp.FreqText();
    j["symbol_rate"] = tp.SrText();
    // The same as numbers: the frequency field counts 10 kHz, the
    // symbol-rate field 100 symbols per second.
    j["frequency_khz"] = BcdNumber(tp.Freq(), 10);
    j["symbol_rate_sps"] = BcdNumber(tp.Sr(), 100);
    j["polarisation"] = tp.PolLetter();
    j["fec"] = tp.FecText();
    j["satellite"] = tp.Sat();
    j["nid"] = tp.Nid();
    j["tid"] = tp.Tid();
    j["duplicate"] = tp.Duplicate();
    j["record"] = HexText(tp.GetRecord());
    return j;
}

nlohmann::json SettingsToJson(const SystemSettings& s)
{
    nlohmann::json j;
    j["remodulator_mhz"] = s.udFreq;
    j["remodulator_channel"] = s.udCh;
    j["time_zone"] = s.cTime;
    j["last_channel"] = s.lastChannel;
    j["last_channel_number"] = DecimalNumber(s.lastChannel);
    j["screen_format"] = ItemText(kScreenFormatItems, s.cFormat);
    j["panel_lock"] = s.chPLock;
    j["menu_lang"] = config::cp1250ToUtf8(s.cMenu.Text());
    j["audio_lang"] = config::cp1250ToUtf8(s.cAudio.Text());
    j["subtitle_lang"] = config::cp1250ToUtf8(s.cSubtitle.Text());
    j["teletext_lang"] = config::cp1250ToUtf8(s.cTxt.Text());
    j["eline"] = ELineByteFromIndex(s.cLine);
    j["pin_mode"] = ItemText(kPinModeItems, s.cPinMode);
    j["base_channel"] = {
        {"frequency", s.baseFrequency},
        {"polarisation", ItemText(kPolarisationItems, s.basePolarisation)},
        {"fec", ItemText(kBaseFecItems, s.baseFec)},
        {"symbol_rate", s.baseSymbolRate},
        {"shared_dish", s.chShared},
        {"polarisation_control", s.chPolar},
        {"dual_oscillator", s.chDual},
        {"lnb_low", s.lnbLow},
        {"lnb_high", s.lnbHigh},
        {"frequency_mhz", DecimalNumber(s.baseFrequency)},
        {"symbol_rate_ksps", DecimalNumber(s.baseSymbolRate)},
        {"lnb_low_mhz", DecimalNumber(s.lnbLow)},
        {"lnb_high_mhz", DecimalNumber(s.lnbHigh)},
    };
    return j;
}

nlohmann::json DocumentToJson(const Document& doc, const LoadResult& load)
{
    nlohmann::json j;
    nlohmann::json channels = nlohmann::json::array();
    for (int i = 0; i < doc.SlotCount(); ++i)
        if (const TChannel* ch = doc.ChannelAt(i))
            channels.push_back(ChannelToJson(i, *ch));
    nlohmann::json transponders = nlohmann::json::array();
    for (int r = 0; r < doc.TransponderCount(); ++r)
        transponders.push_back(TransponderToJson(r, doc.TransponderAt(r)));
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& m : load.messages)
        messages.push_back(m.text);

    j["channel_count"] = doc.ChannelCount();
    j["channels"] = std::move(channels);
    j["transponders"] = std::move(transponders);
    j["base_channel_block"] = HexText(doc.Settings().block);
    j["settings"] = SettingsToJson(doc.Settings());
    j["messages"] = std::move(messages);
    return j;
}

} // namespace trq::cli
