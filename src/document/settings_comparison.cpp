// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/settings_comparison.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>
#include <unordered_map>

namespace trq {
namespace {

// What items are paired by: an optional text and up to seven numbers. A
// round's mask says which parts count: bit 0 the text, bit i + 1 number i.
struct Identity {
    std::string_view text;
    std::array<std::uint64_t, 7> numbers{};
};

struct Item {
    Identity id;
    int index = -1; // slot or row
};

bool LessMasked(const Identity& x, const Identity& y, unsigned mask)
{
    if ((mask & 1u) != 0 && x.text != y.text)
        return x.text < y.text;
    for (std::size_t i = 0; i < x.numbers.size(); ++i)
        if ((mask & (2u << i)) != 0 && x.numbers[i] != y.numbers[i])
            return x.numbers[i] < y.numbers[i];
    return false;
}

// Pairs the items of A with those of B round by round (see the header):
// pairA[i] / pairB[j] receive the index in the other list's item vector, -1
// while unpaired.
void PairInRounds(const std::vector<Item>& a, const std::vector<Item>& b, std::span<const unsigned> rounds,
                  std::vector<int>& pairA, std::vector<int>& pairB)
{
    pairA.assign(a.size(), -1);
    pairB.assign(b.size(), -1);
    struct Ref {
        const Item* item;
        int position; // in a or b
        bool fromA;
    };
    std::vector<Ref> refs;
    refs.reserve(a.size() + b.size());
    std::vector<int> groupA;
    std::vector<int> groupB;
    for (const unsigned mask : rounds) {
        refs.clear();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (pairA[i] < 0)
                refs.push_back({&a[i], static_cast<int>(i), true});
        for (std::size_t j = 0; j < b.size(); ++j)
            if (pairB[j] < 0)
                refs.push_back({&b[j], static_cast<int>(j), false});
        // Groups of equal identity, each in slot (row) order.
        std::sort(refs.begin(), refs.end(), [mask](const Ref& x, const Ref& y) {
            if (LessMasked(x.item->id, y.item->id, mask))
                return true;
            if (LessMasked(y.item->id, x.item->id, mask))
                return false;
            return std::tie(x.item->index, x.fromA) < std::tie(y.item->index, y.fromA);
        });
        for (std::size_t start = 0; start < refs.size();) {
            std::size_t end = start + 1;
            while (end < refs.size() && !LessMasked(refs[start].item->id, refs[end].item->id, mask))
                ++end;
            groupA.clear();
            groupB.clear();
            for (std::size_t k = start; k < end; ++k)
                (refs[k].fromA ? groupA : groupB).push_back(refs[k].position);
            start = end;
            if (groupA.empty() || groupB.empty())
                continue;
            // Same slot first (both lists are in slot order) ...
            for (std::size_t i = 0, j = 0; i < groupA.size() && j < groupB.size();) {
                const int slotA = a[static_cast<std::size_t>(groupA[i])].index;
                const int slotB = b[static_cast<std::size_t>(groupB[j])].index;
                if (slotA < slotB) {
                    ++i;
                } else if (slotB < slotA) {
                    ++j;
                } else {
                    pairA[static_cast<std::size_t>(groupA[i])] = groupB[j];
                    pairB[static_cast<std::size_t>(groupB[j])] = groupA[i];
                    ++i;
                    ++j;
                }
            }
            // ... then the rest in order.
            std::size_t j = 0;
            for (const int i : groupA) {
                if (pairA[static_cast<std::size_t>(i)] >= 0)
                    continue;
                while (j < groupB.size() && pairB[static_cast<std::size_t>(groupB[j])] >= 0)
                    ++j;
                if (j == groupB.size())
                    break;
                pairA[static_cast<std::size_t>(i)] = groupB[j];
                pairB[static_cast<std::size_t>(groupB[j])] = i;
            }
        }
    }
}

// ---- channels -------------------------------------------------------------------------------

constexpr unsigned kByName = 1u << 0;
constexpr unsigned kBySid = 1u << 1;
constexpr unsigned kByKey = 1u << 2;
constexpr unsigned kByFrequency = 1u << 3;
constexpr unsigned kChannelRounds[] = {kByName | kBySid | kByKey | kByFrequency,
                                       kBySid | kByKey | kByFrequency, kByName | kByKey | kByFrequency,
                                       kByName | kBySid};

// "No transponder" as a frequency: apart from every frequency field.
constexpr std::uint64_t kNoTransponder = std::uint64_t{1} << 32;

std::vector<Item> ChannelItems(const Document& doc)
{
    // The frequency of the first row of each key, found once (a channel
    // belongs to the first row with its key).
    std::unordered_map<std::uint32_t, std::uint32_t> frequencyOfKey;
    frequencyOfKey.reserve(static_cast<std::size_t>(doc.TransponderCount()));
    for (int row = 0; row < doc.TransponderCount(); ++row)
        frequencyOfKey.emplace(doc.TransponderAt(row).Key(), doc.TransponderAt(row).Freq());
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(doc.ChannelCount()));
    for (int slot = 0; slot < doc.SlotCount(); ++slot) {
        const TChannel* ch = doc.ChannelAt(slot);
        if (ch == nullptr)
            continue;
        Item item;
        item.index = slot;
        item.id.text = ch->Name();
        item.id.numbers[0] = ch->Sid();
        item.id.numbers[1] = ch->Key();
        const auto freq = frequencyOfKey.find(ch->Key());
        item.id.numbers[2] = freq != frequencyOfKey.end() ? freq->second : kNoTransponder;
        items.push_back(item);
    }
    return items;
}

bool HoldsEcmField(const TChannel& ch)
{
    return ch.NameCapacity() < 9;
}

// The differences of two paired channels, with their items (identities).
unsigned ChannelDifferences(const Item& itemX, const TChannel& x, const Item& itemY, const TChannel& y)
{
    unsigned d = 0;
    if (x.Name() != y.Name())
        d |= kChannelName;
    if (x.Sid() != y.Sid())
        d |= kChannelSid;
    if (x.Key() != y.Key())
        d |= kChannelTransponder;
    if (itemX.id.numbers[2] != itemY.id.numbers[2])
        d |= kChannelFrequency;
    if (x.Type() != y.Type())
        d |= kChannelType;
    if (x.Active() != y.Active())
        d |= kChannelActive;
    if (x.Locked() != y.Locked())
        d |= kChannelLocked;
    if (x.Pin() != y.Pin())
        d |= kChannelPin;
    if (x.EcmMode() != y.EcmMode())
        d |= kChannelEcmMode;
    if (HoldsEcmField(x) && HoldsEcmField(y) && x.EcmField() != y.EcmField())
        d |= kChannelEcmPid;
    if (x.ManualPids() != y.ManualPids())
        d |= kChannelManualPids;
    if (x.ManualPids() && y.ManualPids() &&
        (x.VideoPid() != y.VideoPid() || x.AudioPid() != y.AudioPid() || x.PcrPid() != y.PcrPid()))
        d |= kChannelPids;
    if (x.Diseqc() != y.Diseqc())
        d |= kChannelDiseqc;
    return d;
}

// ---- transponders ---------------------------------------------------------------------------

constexpr unsigned kTpByFrequency = 1u << 1;
constexpr unsigned kTpBySymbolRate = 1u << 2;
constexpr unsigned kTpByPolarisation = 1u << 3;
constexpr unsigned kTpByFec = 1u << 4;
constexpr unsigned kTpBySatellite = 1u << 5;
constexpr unsigned kTpByKey = 1u << 6; // NID and TID together
constexpr unsigned kTransponderRounds[] = {
    kTpByFrequency | kTpBySymbolRate | kTpByPolarisation | kTpByFec | kTpBySatellite | kTpByKey,
    kTpByKey | kTpByFrequency, kTpByKey, kTpByFrequency | kTpByPolarisation};

std::vector<Item> TransponderItems(const Document& doc)
{
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(doc.TransponderCount()));
    for (int row = 0; row < doc.TransponderCount(); ++row) {
        const TTrq_tp& tp = doc.TransponderAt(row);
        Item item;
        item.index = row;
        item.id.numbers[0] = tp.Freq();
        item.id.numbers[1] = tp.Sr();
        item.id.numbers[2] = tp.GetRecord()[15];
        item.id.numbers[3] = tp.FecCode();
        item.id.numbers[4] = tp.Sat();
        item.id.numbers[5] = tp.Key();
        items.push_back(item);
    }
    return items;
}

unsigned TransponderDifferences(const TTrq_tp& x, const TTrq_tp& y)
{
    unsigned d = 0;
    if (x.Freq() != y.Freq())
        d |= kTransponderFrequency;
    if (x.GetRecord()[15] != y.GetRecord()[15])
        d |= kTransponderPolarisation;
    if (x.Sr() != y.Sr())
        d |= kTransponderSymbolRate;
    if (x.FecCode() != y.FecCode())
        d |= kTransponderFec;
    if (x.Tid() != y.Tid())
        d |= kTransponderTid;
    if (x.Nid() != y.Nid())
        d |= kTransponderNid;
    if (x.Sat() != y.Sat())
        d |= kTransponderSatellite;
    return d;
}

// ---- system settings ------------------------------------------------------------------------

std::string ItemText(const std::vector<std::string>& items, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return std::to_string(index);
    return items[static_cast<std::size_t>(index)];
}

std::string OnOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

std::size_t SettingsComparison::DifferenceCount() const
{
    return channelsOnlyInA.size() + channelsOnlyInB.size() + movedChannels.size() + changedChannels.size() +
           transpondersOnlyInA.size() + transpondersOnlyInB.size() + changedTransponders.size() +
           changedSettings.size();
}

SettingsComparison CompareSettings(const Document& a, const Document& b)
{
    SettingsComparison out;
    std::vector<int> pairA;
    std::vector<int> pairB;

    const std::vector<Item> chA = ChannelItems(a);
    const std::vector<Item> chB = ChannelItems(b);
    PairInRounds(chA, chB, kChannelRounds, pairA, pairB);
    for (std::size_t i = 0; i < chA.size(); ++i) {
        const int slotA = chA[i].index;
        if (pairA[i] < 0) {
            out.channelsOnlyInA.push_back(slotA);
            continue;
        }
        const Item& itemB = chB[static_cast<std::size_t>(pairA[i])];
        const int slotB = itemB.index;
        const unsigned fields = ChannelDifferences(chA[i], *a.ChannelAt(slotA), itemB, *b.ChannelAt(slotB));
        if (fields != 0)
            out.changedChannels.push_back({slotA, slotB, fields});
        else if (slotA != slotB)
            out.movedChannels.push_back({slotA, slotB, 0});
    }
    for (std::size_t j = 0; j < chB.size(); ++j)
        if (pairB[j] < 0)
            out.channelsOnlyInB.push_back(chB[j].index);

    const std::vector<Item> tpA = TransponderItems(a);
    const std::vector<Item> tpB = TransponderItems(b);
    PairInRounds(tpA, tpB, kTransponderRounds, pairA, pairB);
    for (std::size_t i = 0; i < tpA.size(); ++i) {
        const int rowA = tpA[i].index;
        if (pairA[i] < 0) {
            out.transpondersOnlyInA.push_back(rowA);
            continue;
        }
        const int rowB = tpB[static_cast<std::size_t>(pairA[i])].index;
        const unsigned fields = TransponderDifferences(a.TransponderAt(rowA), b.TransponderAt(rowB));
        if (fields != 0)
            out.changedTransponders.push_back({rowA, rowB, fields});
    }
    for (std::size_t j = 0; j < tpB.size(); ++j)
        if (pairB[j] < 0)
            out.transpondersOnlyInB.push_back(tpB[j].index);

    for (int f = 0; f < kSettingsFieldCount; ++f) {
        const auto field = static_cast<SettingsField>(f);
        if (SettingsFieldText(a.Settings(), field) != SettingsFieldText(b.Settings(), field))
            out.changedSettings.push_back(field);
    }
    return out;
}

// ---- names and values -----------------------------------------------------------------------

namespace {

struct FieldNames {
    std::string_view name;
    std::string_view key;
};

constexpr FieldNames kChannelNames[kChannelFieldCount] = {
    {"name", "name"},
    {"SID", "sid"},
    {"transponder", "transponder"},
    {"frequency", "frequency"},
    {"type", "type"},
    {"active", "active"},
    {"locked", "locked"},
    {"PIN", "pin"},
    {"ECM mode", "ecm_mode"},
    {"ECM PID", "ecm_pid"},
    {"manual AV PID", "manual_pids"},
    {"AV PIDs", "pids"},
    {"DiSEqC", "diseqc"},
};

constexpr FieldNames kTransponderNames[kTransponderFieldCount] = {
    {"frequency", "frequency"},
    {"polarisation", "polarisation"},
    {"SR", "symbol_rate"},
    {"FEC", "fec"},
    {"TID", "tid"},
    {"NID", "nid"},
    {"satellite", "satellite"},
};

constexpr FieldNames kSettingsNames[kSettingsFieldCount] = {
    {"base channel frequency", "base_frequency"},
    {"base channel polarisation", "base_polarisation"},
    {"base channel FEC", "base_fec"},
    {"base channel SR", "base_symbol_rate"},
    {"shared dish", "shared_dish"},
    {"polarisation control", "polarisation_control"},
    {"dual oscillator", "dual_oscillator"},
    {"LNB low", "lnb_low"},
    {"LNB high", "lnb_high"},
    {"menu language", "menu_lang"},
    {"audio language", "audio_lang"},
    {"teletext language", "teletext_lang"},
    {"subtitles", "subtitle_lang"},
    {"front panel lock", "panel_lock"},
    {"PIN code mode", "pin_mode"},
    {"screen format", "screen_format"},
    {"E-line duration", "eline"},
    {"last seen channel", "last_channel"},
    {"time zone", "time_zone"},
    {"remodulator", "remodulator"},
};

int BitIndex(unsigned bit)
{
    int i = 0;
    while (bit > 1u) {
        bit >>= 1;
        ++i;
    }
    return i;
}

} // namespace

std::string_view ChannelFieldName(ChannelField field)
{
    return kChannelNames[BitIndex(field)].name;
}

std::string_view ChannelFieldKey(ChannelField field)
{
    return kChannelNames[BitIndex(field)].key;
}

std::string_view TransponderFieldName(TransponderField field)
{
    return kTransponderNames[BitIndex(field)].name;
}

std::string_view TransponderFieldKey(TransponderField field)
{
    return kTransponderNames[BitIndex(field)].key;
}

std::string_view SettingsFieldName(SettingsField field)
{
    return kSettingsNames[static_cast<int>(field)].name;
}

std::string_view SettingsFieldKey(SettingsField field)
{
    return kSettingsNames[static_cast<int>(field)].key;
}

std::vector<ChannelField> ChannelFields(unsigned bits)
{
    std::vector<ChannelField> out;
    for (int i = 0; i < kChannelFieldCount; ++i)
        if ((bits & (1u << i)) != 0)
            out.push_back(static_cast<ChannelField>(1u << i));
    return out;
}

std::vector<TransponderField> TransponderFields(unsigned bits)
{
    std::vector<TransponderField> out;
    for (int i = 0; i < kTransponderFieldCount; ++i)
        if ((bits & (1u << i)) != 0)
            out.push_back(static_cast<TransponderField>(1u << i));
    return out;
}

std::string ChannelFieldText(const Document& doc, int slot, ChannelField field)
{
    const TChannel* ch = doc.ChannelAt(slot);
    if (ch == nullptr)
        return {};
    switch (field) {
    case kChannelName:
        return ch->Name();
    case kChannelSid:
        return std::to_string(ch->Sid());
    case kChannelTransponder:
        return std::to_string(ch->Nid()) + "-" + std::to_string(ch->Tid());
    case kChannelFrequency: {
        const int row = doc.FindTransponderRow(ch->Key());
        return row < 0 ? std::string() : doc.TransponderAt(row).FreqText();
    }
    case kChannelType:
        return ch->Type() == 1 ? "TV" : ch->Type() == 2 ? "Radio" : std::to_string(ch->Type());
    case kChannelActive:
        return OnOff(ch->Active());
    case kChannelLocked:
        return OnOff(ch->Locked());
    case kChannelPin:
        return OnOff(ch->Pin());
    case kChannelEcmMode:
        return std::to_string(ch->EcmMode());
    case kChannelEcmPid:
        return std::to_string(ch->EcmField());
    case kChannelManualPids:
        return OnOff(ch->ManualPids());
    case kChannelPids:
        return std::to_string(ch->VideoPid()) + "/" + std::to_string(ch->AudioPid()) + "/" +
               std::to_string(ch->PcrPid());
    case kChannelDiseqc:
        return std::string(1, static_cast<char>('A' + ch->Diseqc()));
    }
    return {};
}

std::string TransponderFieldText(const TTrq_tp& tp, TransponderField field)
{
    switch (field) {
    case kTransponderFrequency:
        return tp.FreqText();
    case kTransponderPolarisation:
        return tp.PolLetter();
    case kTransponderSymbolRate:
        return tp.SrText();
    case kTransponderFec:
        return tp.FecText();
    case kTransponderTid:
        return std::to_string(tp.Tid());
    case kTransponderNid:
        return std::to_string(tp.Nid());
    case kTransponderSatellite:
        return std::to_string(tp.Sat());
    }
    return {};
}

std::string SettingsFieldText(const SystemSettings& s, SettingsField field)
{
    switch (field) {
    case SettingsField::BaseFrequency:
        return s.baseFrequency;
    case SettingsField::BasePolarisation:
        return ItemText(kPolarisationItems, s.basePolarisation);
    case SettingsField::BaseFec:
        return ItemText(kBaseFecItems, s.baseFec);
    case SettingsField::BaseSymbolRate:
        return s.baseSymbolRate;
    case SettingsField::SharedDish:
        return OnOff(s.chShared);
    case SettingsField::PolarisationControl:
        return OnOff(s.chPolar);
    case SettingsField::DualOscillator:
        return OnOff(s.chDual);
    case SettingsField::LnbLow:
        return s.lnbLow;
    case SettingsField::LnbHigh:
        return s.lnbHigh;
    case SettingsField::MenuLanguage:
        return s.cMenu.Text();
    case SettingsField::AudioLanguage:
        return s.cAudio.Text();
    case SettingsField::TeletextLanguage:
        return s.cTxt.Text();
    case SettingsField::SubtitleLanguage:
        return s.cSubtitle.Text();
    case SettingsField::PanelLock:
        return OnOff(s.chPLock);
    case SettingsField::PinMode:
        return ItemText(kPinModeItems, s.cPinMode);
    case SettingsField::ScreenFormat:
        return ItemText(kScreenFormatItems, s.cFormat);
    case SettingsField::ELine:
        return ItemText(kELineItems, s.cLine);
    case SettingsField::LastChannel:
        return s.lastChannel;
    case SettingsField::TimeZone:
        return ItemText(TimeZoneItems(), s.cTime);
    case SettingsField::Remodulator:
        return s.emCh() + " " + s.emFreq();
    }
    return {};
}

} // namespace trq
