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
    // A view, not a copy: the characters it points to must outlive the item. Transponder items
    // leave it empty.
    std::string_view text;
    // Channels fill the first three numbers and transponders the first six. The rest stay 0 and so
    // can never tell two items apart.
    std::array<std::uint64_t, 7> numbers{};
};

// Ties an identity to the place it came from. The index is not the position in the item vector:
// empty slots yield no item, so the item at position 3 may have slot 10.
struct Item {
    Identity id;
    int index = -1; // slot or row
};

// A strict ordering over the parts the mask selects, as std::sort needs. Two items of which
// neither is less agree on every selected part, and that is how pairInRounds finds its groups.
bool lessMasked(const Identity& x, const Identity& y, unsigned mask)
{
    if ((mask & 1u) != 0 && x.text != y.text)
        return x.text < y.text;
    // Bit 0 is taken by the text, so number i is tested with 2u << i: i = 2 tests the value 8,
    // which is kByFrequency for channels.
    for (std::size_t i = 0; i < x.numbers.size(); ++i)
        if ((mask & (2u << i)) != 0 && x.numbers[i] != y.numbers[i])
            return x.numbers[i] < y.numbers[i];
    return false;
}

// Pairs the items of A with those of B round by round (see the header):
// pairA[i] / pairB[j] receive the index in the other list's item vector, -1
// while unpaired.
void pairInRounds(const std::vector<Item>& a, const std::vector<Item>& b, std::span<const unsigned> rounds,
                  std::vector<int>& pairA, std::vector<int>& pairB)
{
    // Resetting both vectors here lets compareSettings use the same two for channels and then for
    // transponders.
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
    // The order of the rounds matters: a pair is final once made, so the strict masks must come
    // before the loose ones. Otherwise a loose match could take an item whose exact counterpart is
    // still waiting.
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
            if (lessMasked(x.item->id, y.item->id, mask))
                return true;
            if (lessMasked(y.item->id, x.item->id, mask))
                return false;
            // Equal identities are ordered by slot, and in the same slot B comes before A because
            // false sorts before true. This fixes the order completely, which std::sort would not
            // do for ties.
            return std::tie(x.item->index, x.fromA) < std::tie(y.item->index, y.fromA);
        });
        for (std::size_t start = 0; start < refs.size();) {
            std::size_t end = start + 1;
            // The list is sorted, so a later item is never less than the first of the group.
            // Testing one direction is therefore enough to know that they are equal under the
            // mask.
            while (end < refs.size() && !lessMasked(refs[start].item->id, refs[end].item->id, mask))
                ++end;
            groupA.clear();
            groupB.clear();
            for (std::size_t k = start; k < end; ++k)
                (refs[k].fromA ? groupA : groupB).push_back(refs[k].position);
            // Set before the check below, so that a group skipped by continue still moves the loop
            // forward.
            start = end;
            // A group with members from one list only has nothing to pair. Its items stay at -1
            // and enter the next round.
            if (groupA.empty() || groupB.empty())
                continue;
            // Same slot first (both lists are in slot order) ...
            for (std::size_t i = 0, j = 0; i < groupA.size() && j < groupB.size();) {
                // Both groups ascend by slot, so one merge pass finds the shared slots. With A in
                // slots 2, 5, 9 and B in 5, 7, this pass pairs 5 with 5; the next one pairs 2 with
                // 7 and leaves 9 unpaired.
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
                // Skips the items of B taken by the same-slot pass and the one paired in the
                // previous turn. As j only grows, the whole pass stays linear in the size of the
                // group.
                while (j < groupB.size() && pairB[static_cast<std::size_t>(groupB[j])] >= 0)
                    ++j;
                // B has run out, so the remaining items of A wait for a later round or end up as
                // only in A.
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
// Number 0 of a channel item is the SID, number 1 the key and number 2 the frequency. These bits
// must stay in step with the order in which channelItems fills them.
constexpr unsigned kBySid = 1u << 1;
constexpr unsigned kByKey = 1u << 2;
constexpr unsigned kByFrequency = 1u << 3;
// As numbers the masks are 15, 14, 13 and 3. The last one leaves out both key and frequency, so it
// is the round that can pair a channel across different transponders.
constexpr unsigned kChannelRounds[] = {kByName | kBySid | kByKey | kByFrequency,
                                       kBySid | kByKey | kByFrequency, kByName | kByKey | kByFrequency,
                                       kByName | kBySid};

// "No transponder" as a frequency: apart from every frequency field.
constexpr std::uint64_t kNoTransponder = std::uint64_t{1} << 32;

// Lists the occupied slots in ascending order. compareSettings walks this vector, so its result
// lists inherit that order.
std::vector<Item> channelItems(const Document& doc)
{
    // The frequency of the first row of each key, found once (a channel
    // belongs to the first row with its key).
    std::unordered_map<std::uint32_t, std::uint32_t> frequencyOfKey;
    frequencyOfKey.reserve(static_cast<std::size_t>(doc.transponderCount()));
    // emplace leaves an existing entry alone, so a later row with a repeated key does not replace
    // the frequency of the first one.
    for (int row = 0; row < doc.transponderCount(); ++row)
        frequencyOfKey.emplace(doc.transponderAt(row).key(), doc.transponderAt(row).freq());
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(doc.channelCount()));
    // The loop runs to slotCount, not channelCount, because occupied slots may have empty ones
    // between them.
    for (int slot = 0; slot < doc.slotCount(); ++slot) {
        const Channel* ch = doc.channelAt(slot);
        if (ch == nullptr)
            continue;
        Item item;
        item.index = slot;
        item.id.text = ch->name();
        item.id.numbers[0] = ch->sid();
        item.id.numbers[1] = ch->key();
        const auto freq = frequencyOfKey.find(ch->key());
        item.id.numbers[2] = freq != frequencyOfKey.end() ? freq->second : kNoTransponder;
        items.push_back(item);
    }
    return items;
}

// Goes by the name capacity of the record: 8 or less counts as holding the field, 9 or more as not
// holding it.
bool holdsEcmField(const Channel& ch)
{
    return ch.nameCapacity() < 9;
}

// The differences of two paired channels, with their items (identities).
unsigned channelDifferences(const Item& itemX, const Channel& x, const Item& itemY, const Channel& y)
{
    unsigned d = 0;
    if (x.name() != y.name())
        d |= kChannelName;
    if (x.sid() != y.sid())
        d |= kChannelSid;
    if (x.key() != y.key())
        d |= kChannelTransponder;
    // The frequency comes from the items because the channel itself only refers to a transponder
    // by key. Two channels with the same key still differ here when that transponder has another
    // frequency in each document.
    if (itemX.id.numbers[2] != itemY.id.numbers[2])
        d |= kChannelFrequency;
    if (x.type() != y.type())
        d |= kChannelType;
    if (x.active() != y.active())
        d |= kChannelActive;
    if (x.locked() != y.locked())
        d |= kChannelLocked;
    if (x.pin() != y.pin())
        d |= kChannelPin;
    if (x.ecmMode() != y.ecmMode())
        d |= kChannelEcmMode;
    // If only one record has the field, there is nothing comparable on the other side and no
    // difference is set.
    if (holdsEcmField(x) && holdsEcmField(y) && x.ecmField() != y.ecmField())
        d |= kChannelEcmPid;
    if (x.manualPids() != y.manualPids())
        d |= kChannelManualPids;
    // When only one channel has manual PIDs, the flag above already reports it, and the PID values
    // are not added as a second difference.
    if (x.manualPids() && y.manualPids() &&
        (x.videoPid() != y.videoPid() || x.audioPid() != y.audioPid() || x.pcrPid() != y.pcrPid()))
        d |= kChannelPids;
    if (x.diseqc() != y.diseqc())
        d |= kChannelDiseqc;
    return d;
}

// ---- transponders ---------------------------------------------------------------------------

constexpr unsigned kTpByFrequency = 1u << 1;
// The bits start at 1 because transponders have no text: bit 1 is number 0, the frequency, and bit
// 6 is number 5, the key. They must follow the order used in transponderItems.
constexpr unsigned kTpBySymbolRate = 1u << 2;
constexpr unsigned kTpByPolarisation = 1u << 3;
constexpr unsigned kTpByFec = 1u << 4;
constexpr unsigned kTpBySatellite = 1u << 5;
constexpr unsigned kTpByKey = 1u << 6; // NID and TID together
// As numbers the masks are 126, 66, 64 and 10. A transponder whose frequency changed is still
// found by its key in round three, and one whose key changed by frequency and polarisation in
// round four.
constexpr unsigned kTransponderRounds[] = {
    kTpByFrequency | kTpBySymbolRate | kTpByPolarisation | kTpByFec | kTpBySatellite | kTpByKey,
    kTpByKey | kTpByFrequency, kTpByKey, kTpByFrequency | kTpByPolarisation};

// Gives one item per row, so here position and row are the same number, unlike for channels.
std::vector<Item> transponderItems(const Document& doc)
{
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(doc.transponderCount()));
    for (int row = 0; row < doc.transponderCount(); ++row) {
        const Transponder& tp = doc.transponderAt(row);
        Item item;
        item.index = row;
        item.id.numbers[0] = tp.freq();
        item.id.numbers[1] = tp.sr();
        // The polarisation is the raw record byte, the same one transponderDifferences compares,
        // so that pairing and reporting agree on what is equal.
        item.id.numbers[2] = tp.getRecord()[15];
        item.id.numbers[3] = tp.fecCode();
        item.id.numbers[4] = tp.sat();
        item.id.numbers[5] = tp.key();
        items.push_back(item);
    }
    return items;
}

// Tests TID and NID apart although pairing uses them as one key, so that a listing can name the
// half that changed.
unsigned transponderDifferences(const Transponder& x, const Transponder& y)
{
    unsigned d = 0;
    if (x.freq() != y.freq())
        d |= kTransponderFrequency;
    if (x.getRecord()[15] != y.getRecord()[15])
        d |= kTransponderPolarisation;
    if (x.sr() != y.sr())
        d |= kTransponderSymbolRate;
    if (x.fecCode() != y.fecCode())
        d |= kTransponderFec;
    if (x.tid() != y.tid())
        d |= kTransponderTid;
    if (x.nid() != y.nid())
        d |= kTransponderNid;
    if (x.sat() != y.sat())
        d |= kTransponderSatellite;
    return d;
}

// ---- system settings ------------------------------------------------------------------------

std::string onOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

// A changed channel counts once however many field bits it carries, and a pair that both moved and
// changed sits in one list only, so it is not counted twice.
std::size_t SettingsComparison::differenceCount() const
{
    return channelsOnlyInA.size() + channelsOnlyInB.size() + movedChannels.size() + changedChannels.size() +
           transpondersOnlyInA.size() + transpondersOnlyInB.size() + changedTransponders.size() +
           changedSettings.size();
}

// Makes three passes that do not depend on each other: channels, transponders, then settings
// fields. The first two build items, pair them and sort each pair or leftover into a result list;
// the settings need no pairing.
SettingsComparison compareSettings(const Document& a, const Document& b)
{
    SettingsComparison out;
    std::vector<int> pairA;
    std::vector<int> pairB;

    const std::vector<Item> channelsA = channelItems(a);
    const std::vector<Item> channelsB = channelItems(b);
    pairInRounds(channelsA, channelsB, kChannelRounds, pairA, pairB);
    for (std::size_t i = 0; i < channelsA.size(); ++i) {
        const int slotA = channelsA[i].index;
        if (pairA[i] < 0) {
            out.channelsOnlyInA.push_back(slotA);
            continue;
        }
        const Item& itemB = channelsB[static_cast<std::size_t>(pairA[i])];
        const int slotB = itemB.index;
        const unsigned fields =
            channelDifferences(channelsA[i], *a.channelAt(slotA), itemB, *b.channelAt(slotB));
        // A changed field takes precedence over a move. Slot 4 paired with slot 7 gives a moved
        // pair {4, 7, 0} if all fields agree, but a changed pair {4, 7, 2} if the SID differs.
        if (fields != 0)
            out.changedChannels.push_back({slotA, slotB, fields});
        else if (slotA != slotB)
            out.movedChannels.push_back({slotA, slotB, 0});
    }
    // The pairs were all reported from the side of A, so only the leftovers of B remain to be
    // collected.
    for (std::size_t j = 0; j < channelsB.size(); ++j)
        if (pairB[j] < 0)
            out.channelsOnlyInB.push_back(channelsB[j].index);

    const std::vector<Item> tpA = transponderItems(a);
    const std::vector<Item> tpB = transponderItems(b);
    pairInRounds(tpA, tpB, kTransponderRounds, pairA, pairB);
    for (std::size_t i = 0; i < tpA.size(); ++i) {
        const int rowA = tpA[i].index;
        if (pairA[i] < 0) {
            out.transpondersOnlyInA.push_back(rowA);
            continue;
        }
        const int rowB = tpB[static_cast<std::size_t>(pairA[i])].index;
        const unsigned fields = transponderDifferences(a.transponderAt(rowA), b.transponderAt(rowB));
        // No else branch as for channels: an equal pair in different rows is dropped, because row
        // order does not count as a difference.
        if (fields != 0)
            out.changedTransponders.push_back({rowA, rowB, fields});
    }
    for (std::size_t j = 0; j < tpB.size(); ++j)
        if (pairB[j] < 0)
            out.transpondersOnlyInB.push_back(tpB[j].index);

    // The cast relies on the enumerators running from 0 without gaps. A new field also needs a
    // higher kSettingsFieldCount, or it is never compared.
    for (int f = 0; f < kSettingsFieldCount; ++f) {
        const auto field = static_cast<SettingsField>(f);
        // Values are compared as display text, so two stored values that read the same count as
        // equal.
        if (settingsFieldText(a.settings(), field) != settingsFieldText(b.settings(), field))
            out.changedSettings.push_back(field);
    }
    return out;
}

// ---- names and values -----------------------------------------------------------------------

namespace {

// The two spellings of a field: one for people, one for JSON. Both are views of string literals,
// so the lookups below can return them without any lifetime concern.
struct FieldNames {
    std::string_view name;
    std::string_view key;
};

// Entry i belongs to the bit 1u << i of ChannelField, so the order must match the enum. A missing
// entry would still compile and give an empty name.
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

// Indexed by the bit position of TransponderField; entry 2, for example, belongs to the bit with
// value 4, the symbol rate.
constexpr FieldNames kTransponderNames[kTransponderFieldCount] = {
    {"frequency", "frequency"},
    {"polarisation", "polarisation"},
    {"SR", "symbol_rate"},
    {"FEC", "fec"},
    {"TID", "tid"},
    {"NID", "nid"},
    {"satellite", "satellite"},
};

// Indexed by the enumerator value itself, since SettingsField is a plain sequence and not a set of
// bits.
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

// Counts the shifts needed to bring the value down to 1: 8 gives 3. For several bits the highest
// one decides, so 12 also gives 3, and 0 gives 0.
int bitIndex(unsigned bit)
{
    int i = 0;
    while (bit > 1u) {
        bit >>= 1;
        ++i;
    }
    return i;
}

} // namespace

// Expects a single bit, not a set; channelFields splits a set into such bits.
std::string_view channelFieldName(ChannelField field)
{
    return kChannelNames[bitIndex(field)].name;
}

std::string_view channelFieldKey(ChannelField field)
{
    return kChannelNames[bitIndex(field)].key;
}

std::string_view transponderFieldName(TransponderField field)
{
    return kTransponderNames[bitIndex(field)].name;
}

std::string_view transponderFieldKey(TransponderField field)
{
    return kTransponderNames[bitIndex(field)].key;
}

std::string_view settingsFieldName(SettingsField field)
{
    return kSettingsNames[static_cast<int>(field)].name;
}

std::string_view settingsFieldKey(SettingsField field)
{
    return kSettingsNames[static_cast<int>(field)].key;
}

// Bits from kChannelFieldCount upwards are ignored. The set 10, binary 1010, gives kChannelSid and
// then kChannelFrequency.
std::vector<ChannelField> channelFields(unsigned bits)
{
    std::vector<ChannelField> out;
    for (int i = 0; i < kChannelFieldCount; ++i)
        if ((bits & (1u << i)) != 0)
            out.push_back(static_cast<ChannelField>(1u << i));
    return out;
}

// Works like channelFields: the set 5 gives frequency and symbol rate, and 0 gives an empty list.
std::vector<TransponderField> transponderFields(unsigned bits)
{
    std::vector<TransponderField> out;
    for (int i = 0; i < kTransponderFieldCount; ++i)
        if ((bits & (1u << i)) != 0)
            out.push_back(static_cast<TransponderField>(1u << i));
    return out;
}

// An empty slot gives an empty text for every field, and so does a value that is not a single
// enumerator.
std::string channelFieldText(const Document& doc, int slot, ChannelField field)
{
    const Channel* ch = doc.channelAt(slot);
    if (ch == nullptr)
        return {};
    switch (field) {
    case kChannelName:
        return ch->name();
    case kChannelSid:
        return std::to_string(ch->sid());
    case kChannelTransponder:
        return std::to_string(ch->nid()) + "-" + std::to_string(ch->tid());
    case kChannelFrequency: {
        // Looks the key up in the document passed in, so the slot must belong to that same
        // document.
        const int row = doc.findTransponderRow(ch->key());
        return row < 0 ? std::string() : doc.transponderAt(row).freqText();
    }
    case kChannelType:
        // Types other than 1 and 2 have no word and are shown as their number.
        return ch->type() == 1 ? "TV" : ch->type() == 2 ? "Radio" : std::to_string(ch->type());
    case kChannelActive:
        return onOff(ch->active());
    case kChannelLocked:
        return onOff(ch->locked());
    case kChannelPin:
        return onOff(ch->pin());
    case kChannelEcmMode:
        return std::to_string(ch->ecmMode());
    case kChannelEcmPid:
        return std::to_string(ch->ecmField());
    case kChannelManualPids:
        return onOff(ch->manualPids());
    case kChannelPids:
        return std::to_string(ch->videoPid()) + "/" + std::to_string(ch->audioPid()) + "/" +
               std::to_string(ch->pcrPid());
    case kChannelDiseqc:
        // Counts on from the letter A: 0 gives A and 3 gives D.
        return std::string(1, static_cast<char>('A' + ch->diseqc()));
    }
    return {};
}

// Needs no document, unlike the channel version, because a transponder carries all of its compared
// values itself.
std::string transponderFieldText(const Transponder& tp, TransponderField field)
{
    switch (field) {
    case kTransponderFrequency:
        return tp.freqText();
    case kTransponderPolarisation:
        return tp.polLetter();
    case kTransponderSymbolRate:
        return tp.srText();
    case kTransponderFec:
        return tp.fecText();
    case kTransponderTid:
        return std::to_string(tp.tid());
    case kTransponderNid:
        return std::to_string(tp.nid());
    case kTransponderSatellite:
        return std::to_string(tp.sat());
    }
    return {};
}

// Serves both the listing and the comparison in compareSettings. Changing how a value is worded
// here can therefore change which settings count as different.
std::string settingsFieldText(const SystemSettings& s, SettingsField field)
{
    switch (field) {
    case SettingsField::BaseFrequency:
        return s.baseFrequency;
    case SettingsField::BasePolarisation:
        return polarisationText(s.basePolarisation);
    case SettingsField::BaseFec:
        return codeRateText(s.baseFec);
    case SettingsField::BaseSymbolRate:
        return s.baseSymbolRate;
    case SettingsField::SharedDish:
        return onOff(s.sharedDish);
    case SettingsField::PolarisationControl:
        return onOff(s.polarisationControl);
    case SettingsField::DualOscillator:
        return onOff(s.dualOscillator);
    case SettingsField::LnbLow:
        return s.lnbLow;
    case SettingsField::LnbHigh:
        return s.lnbHigh;
    case SettingsField::MenuLanguage:
        return s.menuLanguage;
    case SettingsField::AudioLanguage:
        return s.audioLanguage;
    case SettingsField::TeletextLanguage:
        return s.teletextLanguage;
    case SettingsField::SubtitleLanguage:
        return s.subtitleLanguage;
    case SettingsField::PanelLock:
        return onOff(s.frontPanelLock);
    case SettingsField::PinMode:
        return pinModeText(s.pinMode);
    case SettingsField::ScreenFormat:
        return screenFormatText(s.screenFormat);
    case SettingsField::ELine:
        return eLineText(s.eLineSeconds);
    case SettingsField::LastChannel:
        return s.lastChannel;
    case SettingsField::TimeZone:
        return timeZoneText(s.timeZoneHours);
    case SettingsField::Remodulator:
        // Joins two texts into one value, so a change in either the channel or the frequency marks
        // the single remodulator field.
        return s.remodulatorChannelText() + " " + s.remodulatorFrequencyText();
    }
    return {};
}

} // namespace trq
