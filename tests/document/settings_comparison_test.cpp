// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/settings_comparison.h"
#include "image/bcd.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <random>
#include <string>

namespace trq {
namespace {

std::unique_ptr<TChannel> Channel(const std::string& name, std::uint16_t nid, std::uint16_t tid,
                                  std::uint16_t sid)
{
    auto ch = std::make_unique<TChannel>();
    ch->SetName(name);
    ch->SetKey(MakeNidTidKey(nid, tid));
    ch->SetSid(sid);
    return ch;
}

void Put(Document& doc, int slot, std::unique_ptr<TChannel> ch)
{
    ch->SetNumber(static_cast<std::uint16_t>(slot + 1));
    doc.ReplaceChannel(slot, std::move(ch));
}

// Moves the channel of `from` into the empty slot `to`.
void Move(Document& doc, int from, int to)
{
    Put(doc, to, doc.TakeChannel(from));
}

void AddTp(Document& doc, std::uint16_t nid, std::uint16_t tid, std::uint32_t mhz)
{
    auto tp = std::make_unique<TTrq_tp>();
    tp->SetNid(nid);
    tp->SetTid(tid);
    tp->SetFreq(FrequencyFieldFromMHz(mhz));
    doc.AppendTransponder(std::move(tp));
}

// Three transponders; channels in slots 1, 2, 3, 5 and 10 (0-based 0, 1, 2,
// 4, 9), the last without a transponder.
void FillBase(Document& doc)
{
    AddTp(doc, 1, 1, 10700);
    AddTp(doc, 1, 2, 11000);
    AddTp(doc, 2, 1, 12000);
    Put(doc, 0, Channel("ARD", 1, 1, 100));
    Put(doc, 1, Channel("ZDF", 1, 1, 101));
    Put(doc, 2, Channel("RTL", 1, 2, 200));
    auto radio = Channel("Radio", 2, 1, 300);
    radio->SetRadio(true);
    Put(doc, 4, std::move(radio));
    Put(doc, 9, Channel("NoTp", 9, 9, 5));
}

struct ComparisonCase {
    const char* name;
    std::function<void(Document& a, Document& b)> change;
    SettingsComparison expected;
};

SettingsComparison Expect(std::function<void(SettingsComparison&)> fill)
{
    SettingsComparison c;
    fill(c);
    return c;
}

class ComparisonTable : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ComparisonTable, ReportsExactlyTheDifferences)
{
    Document a;
    Document b;
    FillBase(a);
    FillBase(b);
    GetParam().change(a, b);
    const SettingsComparison got = CompareSettings(a, b);
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_EQ(got.Equal(), GetParam().expected.DifferenceCount() == 0);
}

const ComparisonCase kCases[] = {
    {"EqualDocuments", [](Document&, Document&) {}, {}},
    {"MovedChannel", [](Document&, Document& b) { Move(b, 2, 6); }, Expect([](SettingsComparison& c) {
         c.movedChannels = {{2, 6, 0}};
     })},
    {"RenamedChannel", [](Document&, Document& b) { b.ChannelAt(1)->SetName("ZDFneo"); },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{1, 1, kChannelName}};
     })},
    {"ChangedSid", [](Document&, Document& b) { b.ChannelAt(2)->SetSid(201); },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{2, 2, kChannelSid}};
     })},
    {"ChannelOnlyInA", [](Document&, Document& b) { b.TakeChannel(4); },
     Expect([](SettingsComparison& c) { c.channelsOnlyInA = {4}; })},
    {"ChannelOnlyInB", [](Document&, Document& b) { Put(b, 20, Channel("New", 1, 2, 7)); },
     Expect([](SettingsComparison& c) { c.channelsOnlyInB = {20}; })},
    // A renamed channel whose SID changed too is another channel.
    {"RenamedWithOtherSidIsAnotherChannel",
     [](Document&, Document& b) {
         b.ChannelAt(1)->SetName("Other");
         b.ChannelAt(1)->SetSid(999);
     },
     Expect([](SettingsComparison& c) {
         c.channelsOnlyInA = {1};
         c.channelsOnlyInB = {1};
     })},
    {"ChannelOnAnotherTransponder",
     [](Document&, Document& b) { b.ChannelAt(0)->SetKey(MakeNidTidKey(1, 2)); },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{0, 0, kChannelTransponder | kChannelFrequency}};
     })},
    {"MovedAndChangedIsReportedOnceAsChanged",
     [](Document&, Document& b) {
         Move(b, 2, 6);
         b.ChannelAt(6)->SetPin(true);
         b.ChannelAt(6)->SetDiseqc(2);
     },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{2, 6, kChannelPin | kChannelDiseqc}};
     })},
    {"StatusAndTypeFields",
     [](Document&, Document& b) {
         b.ChannelAt(0)->SetActive(false);
         b.ChannelAt(0)->SetLocked(true);
         b.ChannelAt(4)->SetRadio(false);
     },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{0, 0, kChannelActive | kChannelLocked}, {4, 4, kChannelType}};
     })},
    {"TransponderChanged",
     [](Document&, Document& b) {
         b.TransponderAt(1).SetSr(SymbolRateFieldFromKsps(22000));
         b.TransponderAt(1).SetPol('V');
     },
     Expect([](SettingsComparison& c) {
         c.changedTransponders = {{1, 1, kTransponderSymbolRate | kTransponderPolarisation}};
     })},
    // The channels on a transponder whose frequency changed are changed too:
    // their frequency is part of what they are.
    {"TransponderFrequencyChanged",
     [](Document&, Document& b) { b.TransponderAt(1).SetFreq(FrequencyFieldFromMHz(11001)); },
     Expect([](SettingsComparison& c) {
         c.changedTransponders = {{1, 1, kTransponderFrequency}};
         c.changedChannels = {{2, 2, kChannelFrequency}};
     })},
    {"TransponderOnlyInEither",
     [](Document& a, Document& b) {
         AddTp(a, 7, 7, 12500);
         AddTp(b, 8, 8, 12600);
     },
     Expect([](SettingsComparison& c) {
         c.transpondersOnlyInA = {3};
         c.transpondersOnlyInB = {3};
     })},
    {"TransponderRowOrderIsNotADifference",
     [](Document&, Document& b) {
         auto first = b.RemoveTransponder(0);
         b.AppendTransponder(std::move(first));
     },
     {}},
    {"SettingsFieldChanged", [](Document&, Document& b) { b.Settings().lnbLow = "9751"; },
     Expect([](SettingsComparison& c) { c.changedSettings = {SettingsField::LnbLow}; })},
    {"SettingsFieldsInWindowOrder",
     [](Document&, Document& b) {
         b.Settings().udFreq = 600;
         b.Settings().cMenu.itemIndex = 1;
         b.Settings().chShared = true;
     },
     Expect([](SettingsComparison& c) {
         c.changedSettings = {SettingsField::SharedDish, SettingsField::MenuLanguage,
                              SettingsField::Remodulator};
     })},
    // Two identical channels: the one in the same slot stays unmoved, the
    // other pairs with the remaining copy.
    {"DuplicatesPairUnmovedFirst",
     [](Document& a, Document& b) {
         Put(a, 5, Channel("ARD", 1, 1, 100));
         Put(b, 5, Channel("ARD", 1, 1, 100));
         Move(b, 0, 30);
     },
     Expect([](SettingsComparison& c) {
         c.movedChannels = {{0, 30, 0}};
     })},
    {"SurplusDuplicateIsOnlyInItsList", [](Document& a, Document&) { Put(a, 5, Channel("ARD", 1, 1, 100)); },
     Expect([](SettingsComparison& c) { c.channelsOnlyInA = {5}; })},
    // The exact copy is paired first; the renamed one is then found as renamed.
    {"ExactPairBeatsRename",
     [](Document& a, Document& b) {
         Put(a, 6, Channel("ZDF", 1, 1, 101));
         Put(b, 6, Channel("ZDF", 1, 1, 101));
         b.ChannelAt(1)->SetName("ZDF HD");
     },
     Expect([](SettingsComparison& c) {
         c.changedChannels = {{1, 1, kChannelName}};
     })},
};

INSTANTIATE_TEST_SUITE_P(Cases, ComparisonTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 999 slots full on both sides (300 transponders), B a shuffle of A: every
// channel is found moved to exactly where the shuffle put it.
TEST(ComparisonOfFullDocuments, ShuffledSlotsAreAllMovesToTheirNewPlace)
{
    Document a;
    Document b;
    for (int r = 0; r < 300; ++r) {
        AddTp(a, static_cast<std::uint16_t>(r % 5), static_cast<std::uint16_t>(r), 10700 + r);
        AddTp(b, static_cast<std::uint16_t>(r % 5), static_cast<std::uint16_t>(r), 10700 + r);
    }
    std::vector<int> to(kSlotCount);
    std::iota(to.begin(), to.end(), 0);
    std::mt19937 random(23);
    std::shuffle(to.begin(), to.end(), random);
    auto make = [](int i) {
        // Pairs of channels share a name, so that a name alone pairs nothing.
        return Channel("Ch" + std::to_string(i / 2), static_cast<std::uint16_t>(i % 300 % 5),
                       static_cast<std::uint16_t>(i % 300), static_cast<std::uint16_t>(i));
    };
    for (int i = 0; i < kSlotCount; ++i) {
        Put(a, i, make(i));
        Put(b, to[static_cast<std::size_t>(i)], make(i));
    }
    // Two changes hidden in the shuffle.
    b.ChannelAt(to[10])->SetName("Renamed");
    b.ChannelAt(to[500])->SetSid(60000);

    const SettingsComparison c = CompareSettings(a, b);
    EXPECT_TRUE(c.channelsOnlyInA.empty());
    EXPECT_TRUE(c.channelsOnlyInB.empty());
    EXPECT_TRUE(c.changedTransponders.empty());
    ASSERT_EQ(c.changedChannels.size(), 2u);
    EXPECT_EQ(c.changedChannels[0], (ChannelPair{10, to[10], kChannelName}));
    EXPECT_EQ(c.changedChannels[1], (ChannelPair{500, to[500], kChannelSid}));
    std::vector<ChannelPair> moved;
    for (int i = 0; i < kSlotCount; ++i)
        if (i != 10 && i != 500 && to[static_cast<std::size_t>(i)] != i)
            moved.push_back({i, to[static_cast<std::size_t>(i)], 0});
    EXPECT_GT(moved.size(), 900u);
    EXPECT_EQ(c.movedChannels, moved);
}

TEST(ComparisonTexts, FieldValuesAsAListingShowsThem)
{
    Document doc;
    FillBase(doc);
    EXPECT_EQ(ChannelFieldText(doc, 2, kChannelName), "RTL");
    EXPECT_EQ(ChannelFieldText(doc, 2, kChannelSid), "200");
    EXPECT_EQ(ChannelFieldText(doc, 2, kChannelTransponder), "1-2");
    EXPECT_EQ(ChannelFieldText(doc, 2, kChannelFrequency), "11000,00");
    EXPECT_EQ(ChannelFieldText(doc, 9, kChannelFrequency), ""); // no transponder
    EXPECT_EQ(ChannelFieldText(doc, 4, kChannelType), "Radio");
    EXPECT_EQ(TransponderFieldText(doc.TransponderAt(0), kTransponderFrequency), "10700,00");
    EXPECT_EQ(SettingsFieldText(doc.Settings(), SettingsField::Remodulator), "C33 567 MHz");
    EXPECT_EQ(ChannelFieldName(kChannelDiseqc), "DiSEqC");
    EXPECT_EQ(ChannelFieldKey(kChannelPids), "pids");
    EXPECT_EQ(TransponderFieldKey(kTransponderSymbolRate), "symbol_rate");
    EXPECT_EQ(SettingsFieldKey(SettingsField::Remodulator), "remodulator");
    EXPECT_EQ(ChannelFields(kChannelSid | kChannelDiseqc),
              (std::vector<ChannelField>{kChannelSid, kChannelDiseqc}));
}

} // namespace
} // namespace trq
