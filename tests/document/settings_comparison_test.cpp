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

// Checks compareSettings by building two Documents, changing one or both and matching the returned
// SettingsComparison as a whole. In the table cases both documents start out alike from fillBase,
// so the case's change function accounts for everything reported. A separate test shuffles a full
// channel list and works out the expected moves itself, and the last one checks the texts, names
// and keys used to show single fields. Slots and rows are 0-based indexes in the calls and
// expectations, while the number stored in a channel is its slot plus one.
std::unique_ptr<Channel> sampleChannel(const std::string& name, std::uint16_t nid, std::uint16_t tid,
                                       std::uint16_t sid)
{
    auto ch = std::make_unique<Channel>();
    ch->setName(name);
    ch->setKey(makeNidTidKey(nid, tid));
    ch->setSid(sid);
    return ch;
}

void put(Document& doc, int slot, std::unique_ptr<Channel> ch)
{
    // Has to come before the move below, which leaves ch null. Slot 9 gives number 10.
    ch->setNumber(static_cast<std::uint16_t>(slot + 1));
    doc.replaceChannel(slot, std::move(ch));
}

// Moves the channel of `from` into the empty slot `to`.
void move(Document& doc, int from, int to)
{
    // put renumbers the channel, so a move from 2 to 6 turns number 3 into 7. The MovedChannel
    // case still expects an empty field mask, so the number does not count as a changed field.
    put(doc, to, doc.takeChannel(from));
}

// Rows are appended, so the order of calls decides the row index that the expectations use. Symbol
// rate, polarisation and satellite keep the values the constructor gives them.
void addTp(Document& doc, std::uint16_t nid, std::uint16_t tid, std::uint32_t mhz)
{
    auto tp = std::make_unique<Transponder>();
    tp->setNid(nid);
    tp->setTid(tid);
    tp->setFreq(frequencyFieldFromMHz(mhz));
    doc.appendTransponder(std::move(tp));
}

// Three transponders; channels in slots 1, 2, 3, 5 and 10 (0-based 0, 1, 2,
// 4, 9), the last without a transponder.
void fillBase(Document& doc)
{
    // Cases refer to these as rows 0, 1 and 2. ARD and ZDF share row 0, RTL is the one channel on
    // row 1, and Radio is on row 2.
    addTp(doc, 1, 1, 10700);
    addTp(doc, 1, 2, 11000);
    addTp(doc, 2, 1, 12000);
    put(doc, 0, sampleChannel("ARD", 1, 1, 100));
    put(doc, 1, sampleChannel("ZDF", 1, 1, 101));
    put(doc, 2, sampleChannel("RTL", 1, 2, 200));
    auto radio = sampleChannel("Radio", 2, 1, 300);
    radio->setRadio(true);
    put(doc, 4, std::move(radio));
    put(doc, 9, sampleChannel("NoTp", 9, 9, 5));
}

struct ComparisonCase {
    const char* name;
    // Runs after both documents are filled and may alter either of them.
    std::function<void(Document& a, Document& b)> change;
    // The complete result, compared as a whole: an extra difference fails the case just as a
    // missing one does.
    SettingsComparison expected;
};

// Starts from an empty comparison, so a table entry sets just the lists it expects to be filled
// and the others are required to stay empty.
SettingsComparison expect(std::function<void(SettingsComparison&)> fill)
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
    fillBase(a);
    fillBase(b);
    GetParam().change(a, b);
    const SettingsComparison got = compareSettings(a, b);
    EXPECT_EQ(got, GetParam().expected);
    // Ties equal() to the count: it must be true exactly when the expected result counts no
    // differences.
    EXPECT_EQ(got.equal(), GetParam().expected.differenceCount() == 0);
}

const ComparisonCase kCases[] = {
    {"EqualDocuments", [](Document&, Document&) {}, {}},
    {"MovedChannel", [](Document&, Document& b) { move(b, 2, 6); }, expect([](SettingsComparison& c) {
         // A pair holds the index in A, the index in B and a mask of changed fields. A plain move
         // has mask 0.
         c.movedChannels = {{2, 6, 0}};
     })},
    {"RenamedChannel", [](Document&, Document& b) { b.channelAt(1)->setName("ZDFneo"); },
     expect([](SettingsComparison& c) {
         c.changedChannels = {{1, 1, kChannelName}};
     })},
    {"ChangedSid", [](Document&, Document& b) { b.channelAt(2)->setSid(201); },
     expect([](SettingsComparison& c) {
         c.changedChannels = {{2, 2, kChannelSid}};
     })},
    {"ChannelOnlyInA", [](Document&, Document& b) { b.takeChannel(4); },
     expect([](SettingsComparison& c) { c.channelsOnlyInA = {4}; })},
    {"ChannelOnlyInB", [](Document&, Document& b) { put(b, 20, sampleChannel("New", 1, 2, 7)); },
     expect([](SettingsComparison& c) { c.channelsOnlyInB = {20}; })},
    // A renamed channel whose SID changed too is another channel.
    {"RenamedWithOtherSidIsAnotherChannel",
     [](Document&, Document& b) {
         b.channelAt(1)->setName("Other");
         b.channelAt(1)->setSid(999);
     },
     expect([](SettingsComparison& c) {
         c.channelsOnlyInA = {1};
         c.channelsOnlyInB = {1};
     })},
    {"ChannelOnAnotherTransponder",
     [](Document&, Document& b) { b.channelAt(0)->setKey(makeNidTidKey(1, 2)); },
     expect([](SettingsComparison& c) {
         // Key 1-2 leads to row 1 at 11000 MHz instead of row 0 at 10700, so changing the key
         // alone sets the frequency bit as well.
         c.changedChannels = {{0, 0, kChannelTransponder | kChannelFrequency}};
     })},
    {"MovedAndChangedIsReportedOnceAsChanged",
     [](Document&, Document& b) {
         // The move has to come first: slot 6 is empty after fillBase, and the next two lines need
         // a channel there.
         move(b, 2, 6);
         b.channelAt(6)->setPin(true);
         b.channelAt(6)->setDiseqc(2);
     },
     expect([](SettingsComparison& c) {
         c.changedChannels = {{2, 6, kChannelPin | kChannelDiseqc}};
     })},
    {"StatusAndTypeFields",
     [](Document&, Document& b) {
         b.channelAt(0)->setActive(false);
         b.channelAt(0)->setLocked(true);
         b.channelAt(4)->setRadio(false);
     },
     expect([](SettingsComparison& c) {
         c.changedChannels = {{0, 0, kChannelActive | kChannelLocked}, {4, 4, kChannelType}};
     })},
    {"TransponderChanged",
     [](Document&, Document& b) {
         b.transponderAt(1).setSr(symbolRateFieldFromKsps(22000));
         // Neither field is set by addTp, so the case counts on 22000 and 'V' both differing from
         // the constructor's values.
         b.transponderAt(1).setPol('V');
     },
     expect([](SettingsComparison& c) {
         // RTL uses this row but is not listed as changed; of the transponder's own fields the
         // cases here carry just the frequency over to its channels.
         c.changedTransponders = {{1, 1, kTransponderSymbolRate | kTransponderPolarisation}};
     })},
    // The channels on a transponder whose frequency changed are changed too:
    // their frequency is part of what they are.
    {"TransponderFrequencyChanged",
     [](Document&, Document& b) { b.transponderAt(1).setFreq(frequencyFieldFromMHz(11001)); },
     expect([](SettingsComparison& c) {
         c.changedTransponders = {{1, 1, kTransponderFrequency}};
         c.changedChannels = {{2, 2, kChannelFrequency}};
     })},
    {"TransponderOnlyInEither",
     [](Document& a, Document& b) {
         // Both documents already have rows 0 to 2, so each new row gets index 3. The keys 7-7 and
         // 8-8 differ, so the equal index does not pair them.
         addTp(a, 7, 7, 12500);
         addTp(b, 8, 8, 12600);
     },
     expect([](SettingsComparison& c) {
         c.transpondersOnlyInA = {3};
         c.transpondersOnlyInB = {3};
     })},
    {"TransponderRowOrderIsNotADifference",
     [](Document&, Document& b) {
         // B's rows become 1-2, 2-1, 1-1 while A keeps 1-1, 1-2, 2-1. Nothing is reported because
         // rows are matched by key, not by position.
         auto first = b.removeTransponder(0);
         b.appendTransponder(std::move(first));
     },
     {}},
    {"SettingsFieldChanged", [](Document&, Document& b) { b.settings().lnbLow = "9751"; },
     expect([](SettingsComparison& c) { c.changedSettings = {SettingsField::LnbLow}; })},
    {"SettingsFieldsInWindowOrder",
     [](Document&, Document& b) {
         // The fields are assigned in the reverse of the expected order, so the result must follow
         // the order of the fields and not that of the edits.
         b.settings().remodulatorFrequency = 600;
         b.settings().menuLanguage = "POL";
         b.settings().sharedDish = true;
     },
     expect([](SettingsComparison& c) {
         c.changedSettings = {SettingsField::SharedDish, SettingsField::MenuLanguage,
                              SettingsField::Remodulator};
     })},
    // Two identical channels: the one in the same slot stays unmoved, the
    // other pairs with the remaining copy.
    {"DuplicatesPairUnmovedFirst",
     [](Document& a, Document& b) {
         // ARD ends up in slots 0 and 5 of A and in 5 and 30 of B. Pairing simply in slot order
         // would give two moves, 0 to 5 and 5 to 30; keeping slot 5 with itself leaves the single
         // move 0 to 30.
         put(a, 5, sampleChannel("ARD", 1, 1, 100));
         put(b, 5, sampleChannel("ARD", 1, 1, 100));
         move(b, 0, 30);
     },
     expect([](SettingsComparison& c) {
         c.movedChannels = {{0, 30, 0}};
     })},
    {"SurplusDuplicateIsOnlyInItsList",
     [](Document& a, Document&) { put(a, 5, sampleChannel("ARD", 1, 1, 100)); },
     expect([](SettingsComparison& c) { c.channelsOnlyInA = {5}; })},
    // The exact copy is paired first; the renamed one is then found as renamed.
    {"ExactPairBeatsRename",
     [](Document& a, Document& b) {
         put(a, 6, sampleChannel("ZDF", 1, 1, 101));
         put(b, 6, sampleChannel("ZDF", 1, 1, 101));
         // A now has ZDF in slots 1 and 6, B has ZDF HD in 1 and ZDF in 6. If A's slot 1 took B's
         // slot 6 first, a move and a changed pair from 6 to 1 would come out instead.
         b.channelAt(1)->setName("ZDF HD");
     },
     expect([](SettingsComparison& c) {
         c.changedChannels = {{1, 1, kChannelName}};
     })},
};

// The case name becomes part of the test name, so it must be unique in the table and made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, ComparisonTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 999 slots full on both sides (300 transponders), B a shuffle of A: every
// channel is found moved to exactly where the shuffle put it.
TEST(ComparisonOfFullDocuments, ShuffledSlotsAreAllMovesToTheirNewPlace)
{
    Document a;
    Document b;
    for (int r = 0; r < 300; ++r) {
        // The TID alone makes every key distinct, and both sides get identical rows.
        addTp(a, static_cast<std::uint16_t>(r % 5), static_cast<std::uint16_t>(r), 10700 + r);
        addTp(b, static_cast<std::uint16_t>(r % 5), static_cast<std::uint16_t>(r), 10700 + r);
    }
    // to[i] is the slot in B for the channel in slot i of A.
    std::vector<int> to(kSlotCount);
    std::iota(to.begin(), to.end(), 0);
    // The fixed seed makes runs repeatable. Standard libraries may still shuffle differently, so
    // the expectations below read `to` instead of naming slots.
    std::mt19937 random(23);
    std::shuffle(to.begin(), to.end(), random);
    // The key repeats the r % 5 rule of the rows so that each channel finds its transponder.
    // Channel 301 becomes Ch150 on 1-1 with SID 301, and channel 300 shares the name but sits on
    // 0-0.
    auto make = [](int i) {
        // Pairs of channels share a name, so that a name alone pairs nothing.
        return sampleChannel("Ch" + std::to_string(i / 2), static_cast<std::uint16_t>(i % 300 % 5),
                             static_cast<std::uint16_t>(i % 300), static_cast<std::uint16_t>(i));
    };
    for (int i = 0; i < kSlotCount; ++i) {
        put(a, i, make(i));
        put(b, to[static_cast<std::size_t>(i)], make(i));
    }
    // Two changes hidden in the shuffle.
    b.channelAt(to[10])->setName("Renamed");
    // Above any SID that make hands out, so the channel cannot be taken for another one. Its name
    // and key still identify it.
    b.channelAt(to[500])->setSid(60000);

    const SettingsComparison c = compareSettings(a, b);
    EXPECT_TRUE(c.channelsOnlyInA.empty());
    EXPECT_TRUE(c.channelsOnlyInB.empty());
    EXPECT_TRUE(c.changedTransponders.empty());
    ASSERT_EQ(c.changedChannels.size(), 2u);
    EXPECT_EQ(c.changedChannels[0], (ChannelPair{10, to[10], kChannelName}));
    EXPECT_EQ(c.changedChannels[1], (ChannelPair{500, to[500], kChannelSid}));
    std::vector<ChannelPair> moved;
    // Built in ascending order of A's slots because the vectors are compared in order. Slots the
    // shuffle left in place are not moves, and 10 and 500 are already reported as changed.
    for (int i = 0; i < kSlotCount; ++i)
        if (i != 10 && i != 500 && to[static_cast<std::size_t>(i)] != i)
            moved.push_back({i, to[static_cast<std::size_t>(i)], 0});
    // Guards the comparison below against a shuffle that moved hardly anything.
    EXPECT_GT(moved.size(), 900u);
    EXPECT_EQ(c.movedChannels, moved);
}

TEST(ComparisonTexts, FieldValuesAsAListingShowsThem)
{
    Document doc;
    fillBase(doc);
    EXPECT_EQ(channelFieldText(doc, 2, kChannelName), "RTL");
    EXPECT_EQ(channelFieldText(doc, 2, kChannelSid), "200");
    EXPECT_EQ(channelFieldText(doc, 2, kChannelTransponder), "1-2");
    EXPECT_EQ(channelFieldText(doc, 2, kChannelFrequency), "11000,00");
    EXPECT_EQ(channelFieldText(doc, 9, kChannelFrequency), ""); // no transponder
    EXPECT_EQ(channelFieldText(doc, 4, kChannelType), "Radio");
    EXPECT_EQ(transponderFieldText(doc.transponderAt(0), kTransponderFrequency), "10700,00");
    // fillBase leaves the settings alone, so this is the text of a new document's values.
    EXPECT_EQ(settingsFieldText(doc.settings(), SettingsField::Remodulator), "C33 567 MHz");
    EXPECT_EQ(channelFieldName(kChannelDiseqc), "DiSEqC");
    EXPECT_EQ(channelFieldKey(kChannelPids), "pids");
    EXPECT_EQ(transponderFieldKey(kTransponderSymbolRate), "symbol_rate");
    EXPECT_EQ(settingsFieldKey(SettingsField::Remodulator), "remodulator");
    // Splits a mask back into its single fields.
    EXPECT_EQ(channelFields(kChannelSid | kChannelDiseqc),
              (std::vector<ChannelField>{kChannelSid, kChannelDiseqc}));
}

} // namespace
} // namespace trq
