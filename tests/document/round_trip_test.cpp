// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/image_loader.h"
#include "document/image_writer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace trq {
namespace {

// A varied document: channels in scattered slots with every name layout,
// transponders with repeated keys, and non-default settings.
void FillVaried(Document& doc, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < 120; ++i) {
        const int slot = static_cast<int>(rng() % kSlotCount);
        auto ch = std::make_unique<TChannel>();
        ch->SetKey(static_cast<std::uint32_t>(rng() % 5) << 16 | static_cast<std::uint32_t>(rng() % 7));
        ch->SetSid(static_cast<std::uint16_t>(rng()));
        ch->SetManualPids(rng() % 3 == 0);
        ch->SetEcmMode(static_cast<int>(rng() % 4));
        if (ch->ManualPids())
            ch->SetPids(0x100, 0x101, 0x102);
        if (ch->EcmMode() == kEcmManual || ch->EcmMode() == kEcmFirstForCaId)
            ch->SetEcmField(0x0500);
        ch->SetName("N\xE8" + std::to_string(rng() % 100000));
        ch->SetDiseqc(static_cast<int>(rng() % 4));
        ch->SetPin(rng() % 2 == 0);
        ch->SetRadio(rng() % 2 == 0);
        ch->SetNumber(static_cast<std::uint16_t>(slot + 1));
        doc.ReplaceChannel(slot, std::move(ch));
    }
    for (int r = 0; r < 40; ++r) {
        auto tp = std::make_unique<TTrq_tp>();
        tp->SetNid(static_cast<std::uint16_t>(rng() % 3));
        tp->SetTid(static_cast<std::uint16_t>(rng() % 20));
        tp->SetFreq(0x01170000 + static_cast<std::uint32_t>(r));
        tp->SetPol(rng() % 2 ? 'H' : 'V');
        tp->SetSat(rng() % 2 ? kSatAstra : kSatHotBird);
        const std::uint32_t key = tp->Key();
        doc.AppendTransponder(std::move(tp));
        const int row = doc.TransponderCount() - 1;
        doc.TransponderAt(row).SetDuplicate(doc.MarkDuplicateTransponders(key, row));
    }
    SystemSettings& s = doc.Settings();
    s.cTime = 7;
    s.cMenu.SelectOrAdd("GER");
    s.cLine = 4;
    s.cPinMode = 1;
    s.chPLock = true;
    s.udFreq = 700;
    s.baseFrequency = "11000";
}

TEST(RoundTrip, LoadOfBuiltImageEqualsTheDocumentAndRebuildsIdentically)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Document doc;
        FillVaried(doc, seed);
        const BuildOptions options{ImageDate{2023, 7, 8}, false};
        ImageBuffer first;
        ASSERT_FALSE(BuildSettingsImage(doc, first, options).has_value());

        Document back;
        ASSERT_TRUE(LoadSettingsImage(back, first, "x").Loaded());
        ASSERT_EQ(back.ChannelCount(), doc.ChannelCount());
        for (int i = 0; i < kSlotCount; ++i) {
            const TChannel* a = doc.ChannelAt(i);
            const TChannel* b = back.ChannelAt(i);
            ASSERT_EQ(a == nullptr, b == nullptr) << "slot " << i + 1;
            if (a != nullptr) {
                EXPECT_EQ(a->GetRecord(), b->GetRecord()) << "slot " << i + 1;
                EXPECT_EQ(a->Name(), b->Name());
            }
        }
        ASSERT_EQ(back.TransponderCount(), doc.TransponderCount());
        for (int r = 0; r < doc.TransponderCount(); ++r) {
            EXPECT_EQ(back.TransponderAt(r).GetRecord(), doc.TransponderAt(r).GetRecord());
            EXPECT_EQ(back.TransponderAt(r).Duplicate(), doc.TransponderAt(r).Duplicate());
        }
        // The load takes the two base channel records; the rest of the buffer is rebuilt on save.
        EXPECT_TRUE(std::equal(back.Settings().block.begin(), back.Settings().block.begin() + 50,
                               doc.Settings().block.begin()));
        EXPECT_EQ(back.Settings().cMenu.Text(), "GER");
        EXPECT_EQ(back.Settings().udFreq, 700);

        ImageBuffer second;
        ASSERT_FALSE(BuildSettingsImage(back, second, options).has_value());
        EXPECT_EQ(first, second);
    }
}

} // namespace
} // namespace trq
