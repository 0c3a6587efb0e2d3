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
void fillVaried(Document& doc, unsigned seed)
{
    // The generator starts from the given seed, so a failing seed can be run again.
    std::mt19937 rng(seed);
    for (int i = 0; i < 120; ++i) {
        // Slots may be drawn twice, in which case the later channel replaces the earlier one. The
        // document can therefore hold fewer than 120 channels, and the test compares counts
        // between documents, not with 120.
        const int slot = static_cast<int>(rng() % kSlotCount);
        auto ch = std::make_unique<Channel>();
        // NIDs run from 0 to 4 here but only from 0 to 2 for the transponders below, so some
        // channels have no matching row.
        ch->setKey(static_cast<std::uint32_t>(rng() % 5) << 16 | static_cast<std::uint32_t>(rng() % 7));
        ch->setSid(static_cast<std::uint16_t>(rng()));
        ch->setManualPids(rng() % 3 == 0);
        ch->setEcmMode(static_cast<int>(rng() % 4));
        if (ch->manualPids())
            ch->setPids(0x100, 0x101, 0x102);
        if (ch->ecmMode() == kEcmManual || ch->ecmMode() == kEcmFirstForCaId)
            ch->setEcmField(0x0500);
        // The name comes after the PIDs and the ECM settings because those affect how much of a
        // name a channel can keep. The byte 0xE8 puts a character outside ASCII into each name.
        ch->setName("N\xE8" + std::to_string(rng() % 100000));
        ch->setDiseqc(static_cast<int>(rng() % 4));
        ch->setPin(rng() % 2 == 0);
        ch->setRadio(rng() % 2 == 0);
        // A channel's number is its slot index plus one.
        ch->setNumber(static_cast<std::uint16_t>(slot + 1));
        doc.replaceChannel(slot, std::move(ch));
    }
    for (int r = 0; r < 40; ++r) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(static_cast<std::uint16_t>(rng() % 3));
        tp->setTid(static_cast<std::uint16_t>(rng() % 20));
        // Each row has its own frequency, so rows with the same key can still be told apart if the
        // load swaps them.
        tp->setFreq(0x01170000 + static_cast<std::uint32_t>(r));
        tp->setPol(rng() % 2 ? 'H' : 'V');
        tp->setSat(rng() % 2 ? kSatAstra : kSatHotBird);
        // The key is read before the move, since tp is empty afterwards.
        const std::uint32_t key = tp->key();
        doc.appendTransponder(std::move(tp));
        const int row = doc.transponderCount() - 1;
        // The row must be in the list before the marking call, which is given its index. The
        // returned value becomes the row's own mark.
        doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(key, row));
    }
    SystemSettings& s = doc.settings();
    s.timeZoneHours = 7;
    s.menuLanguage = "GER";
    s.eLineSeconds = 20;
    s.pinMode = PinMode::Once;
    s.frontPanelLock = true;
    s.remodulatorFrequency = 700;
    s.baseFrequency = "11000";
}

TEST(roundTrip, LoadOfBuiltImageEqualsTheDocumentAndRebuildsIdentically)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Document doc;
        fillVaried(doc, seed);
        // A fixed date, used for both builds, keeps the two images comparable byte for byte on
        // whatever day the test runs.
        const BuildOptions options{ImageDate{2023, 7, 8}, false};
        ImageBuffer first;
        // The build returns an optional error, so an empty result means success.
        ASSERT_FALSE(buildSettingsImage(doc, first, options).has_value());

        Document back;
        ASSERT_TRUE(loadSettingsImage(back, first, "x").loaded());
        ASSERT_EQ(back.channelCount(), doc.channelCount());
        for (int i = 0; i < kSlotCount; ++i) {
            const Channel* a = doc.channelAt(i);
            const Channel* b = back.channelAt(i);
            // Both slots must be empty or both filled. Stopping here on a mismatch keeps b from
            // being dereferenced as null below.
            ASSERT_EQ(a == nullptr, b == nullptr) << "slot " << i + 1;
            if (a != nullptr) {
                EXPECT_EQ(a->getRecord(), b->getRecord()) << "slot " << i + 1;
                EXPECT_EQ(a->name(), b->name());
            }
        }
        // Equal counts are required before the loop, which indexes both lists by the same row.
        ASSERT_EQ(back.transponderCount(), doc.transponderCount());
        for (int r = 0; r < doc.transponderCount(); ++r) {
            EXPECT_EQ(back.transponderAt(r).getRecord(), doc.transponderAt(r).getRecord());
            EXPECT_EQ(back.transponderAt(r).duplicate(), doc.transponderAt(r).duplicate());
        }
        // The load takes the two base channel records; the rest of the buffer is rebuilt on save.
        EXPECT_TRUE(std::equal(back.settings().block.begin(), back.settings().block.begin() + 50,
                               doc.settings().block.begin()));
        EXPECT_EQ(back.settings().menuLanguage, "GER");
        EXPECT_EQ(back.settings().remodulatorFrequency, 700);

        ImageBuffer second;
        // The second image is built from the loaded document alone. Equality with the first
        // catches values that the load lost and the field checks above do not cover.
        ASSERT_FALSE(buildSettingsImage(back, second, options).has_value());
        EXPECT_EQ(first, second);
    }
}

} // namespace
} // namespace trq
