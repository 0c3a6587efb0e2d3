// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"
#include "document/settings_commands.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

std::unique_ptr<TTrq_tp> Tp(std::uint16_t nid, std::uint16_t tid)
{
    auto tp = std::make_unique<TTrq_tp>();
    tp->SetNid(nid);
    tp->SetTid(tid);
    return tp;
}

// Appends a row as a command does: the new row's mark is what
// MarkDuplicateTransponders finds.
void AddRow(Document& doc, std::uint16_t nid, std::uint16_t tid)
{
    doc.AppendTransponder(Tp(nid, tid));
    const int row = doc.TransponderCount() - 1;
    doc.TransponderAt(row).SetDuplicate(doc.MarkDuplicateTransponders(doc.TransponderAt(row).Key(), row));
}

void DeleteRow(Document& doc, int row)
{
    if (doc.TransponderAt(row).Duplicate())
        doc.RecheckDuplicateTransponders(doc.TransponderAt(row).Key(), row);
    doc.RemoveTransponder(row);
}

std::vector<bool> Marks(const Document& doc)
{
    std::vector<bool> marks;
    for (int r = 0; r < doc.TransponderCount(); ++r)
        marks.push_back(doc.TransponderAt(r).Duplicate());
    return marks;
}

TEST(DuplicateMarks, FollowRowsArrivingAndLeaving)
{
    Document doc;
    AddRow(doc, 1, 1);
    AddRow(doc, 1, 2);
    EXPECT_EQ(Marks(doc), (std::vector<bool>{false, false}));
    AddRow(doc, 1, 1);
    AddRow(doc, 1, 1);
    EXPECT_EQ(Marks(doc), (std::vector<bool>{true, false, true, true}));
    EXPECT_TRUE(doc.HasDuplicateTransponders());

    DeleteRow(doc, 3); // of three, two remain marked
    EXPECT_EQ(Marks(doc), (std::vector<bool>{true, false, true}));
    DeleteRow(doc, 0); // of two, the remaining one loses its mark
    EXPECT_EQ(Marks(doc), (std::vector<bool>{false, false}));
    EXPECT_FALSE(doc.HasDuplicateTransponders());
    EXPECT_EQ(doc.FindTransponderRow(MakeNidTidKey(1, 1)), 1);
    EXPECT_EQ(doc.FindTransponderRow(MakeNidTidKey(9, 9)), -1);
}

TEST(SlotList, OperationsKeepTheChannelCount)
{
    Document doc;
    EXPECT_EQ(doc.SlotCount(), kSlotCount);
    doc.ReplaceChannel(0, std::make_unique<TChannel>());
    doc.ReplaceChannel(0, std::make_unique<TChannel>()); // replacing keeps the count
    doc.InsertSlot(0, std::make_unique<TChannel>());
    doc.InsertSlot(5);
    EXPECT_EQ(doc.ChannelCount(), 2);
    EXPECT_EQ(doc.SlotCount(), kSlotCount + 2);
    EXPECT_NE(doc.RemoveSlot(1), nullptr);
    EXPECT_EQ(doc.RemoveSlot(4), nullptr);
    EXPECT_EQ(doc.TakeChannel(0)->Number(), 0);
    EXPECT_EQ(doc.ChannelCount(), 0);
    EXPECT_EQ(doc.SlotCount(), kSlotCount);
    EXPECT_THROW(doc.ChannelAt(kSlotCount), std::out_of_range);
    EXPECT_THROW(doc.InsertSlot(kSlotCount + 1), std::out_of_range);
}

TEST(SlotList, RenumberCaptionsAndIcons)
{
    Document doc;
    auto radio = std::make_unique<TChannel>();
    radio->SetName("Jazz");
    radio->SetSid(4);
    radio->SetRadio(true);
    doc.ReplaceChannel(3, std::move(radio));
    doc.ReplaceChannel(4, std::make_unique<TChannel>());
    doc.InsertSlot(0);
    doc.RenumberSlots();
    EXPECT_EQ(doc.ChannelAt(4)->Number(), 5);
    EXPECT_EQ(doc.SlotCaption(4), "5 - Jazz");
    EXPECT_EQ(doc.SlotCaption(0), "1");
    EXPECT_EQ(doc.SlotIconAt(0), SlotIcon::Empty);
    EXPECT_EQ(doc.SlotIconAt(4), SlotIcon::Radio);
    EXPECT_EQ(doc.SlotIconAt(5), SlotIcon::NoSid);
    doc.ChannelAt(4)->SetRadio(false);
    EXPECT_EQ(doc.SlotIconAt(4), SlotIcon::Tv);
}

TEST(ChangeReporting, UpdatesBatchChangesIntoOneReport)
{
    Document doc;
    std::vector<DocumentChange> reports;
    doc.SetChangeListener([&](const DocumentChange& c) { reports.push_back(c); });

    doc.ReplaceChannel(10, std::make_unique<TChannel>());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].Has(DocumentChange::SlotContent));
    EXPECT_TRUE(reports[0].Has(DocumentChange::ChannelCount));
    EXPECT_EQ(reports[0].firstSlot, 10);

    {
        Document::UpdateScope outer(doc);
        doc.InsertSlot(20);
        {
            Document::UpdateScope inner(doc);
            doc.AppendTransponder(Tp(1, 1));
        }
        doc.SetChannelsModified(true);
        EXPECT_EQ(reports.size(), 1u);
    }
    ASSERT_EQ(reports.size(), 2u);
    const DocumentChange& c = reports[1];
    EXPECT_TRUE(c.Has(DocumentChange::SlotStructure));
    EXPECT_TRUE(c.Has(DocumentChange::TransponderStructure));
    EXPECT_TRUE(c.Has(DocumentChange::Modified));
    EXPECT_FALSE(c.Has(DocumentChange::ChannelCount));
    EXPECT_EQ(c.firstSlot, 20);
    EXPECT_EQ(c.firstRow, 0);
}

// The base channel window's OK goes through one command: a change of the
// system settings is an unsaved change of the document; a refused field
// changes nothing.
TEST(SystemSettingsCommand, AChangeMarksTheDocumentModified)
{
    struct Case {
        const char* what;
        void (*edit)(SystemSettings&);
        bool modified;
        bool refused;
    };
    const Case cases[] = {
        {"frequency", [](SystemSettings& s) { s.baseFrequency = "11000"; }, true, false},
        {"time zone", [](SystemSettings& s) { s.cTime = 5; }, true, false},
        {"menu language", [](SystemSettings& s) { s.cMenu.SelectOrAdd("GER"); }, true, false},
        {"remodulator",
         [](SystemSettings& s) {
             ApplyRemodChannel(s);
             s.udCh = 21;
             ApplyRemodChannel(s);
         },
         true, false},
        {"nothing", [](SystemSettings&) {}, false, false},
        {"a block of its own is no change", [](SystemSettings& s) { s.block.fill(0); }, false, false},
        {"no number", [](SystemSettings& s) { s.lnbLow = "97x0"; }, false, true},
    };
    for (const Case& c : cases) {
        Document doc;
        std::vector<DocumentChange> reports;
        doc.SetChangeListener([&](const DocumentChange& change) { reports.push_back(change); });
        const SystemSettings before = doc.Settings();
        SystemSettings fields = doc.Settings();
        c.edit(fields);

        const auto error = ApplySystemSettings(doc, fields);
        EXPECT_EQ(error.has_value(), c.refused) << c.what;
        EXPECT_EQ(doc.SettingsModified(), c.modified) << c.what;
        EXPECT_EQ(doc.IsModified(), c.modified) << c.what;
        EXPECT_FALSE(doc.ChannelsModified() || doc.TranspondersModified()) << c.what;
        if (c.refused) {
            EXPECT_EQ(doc.Settings(), before) << c.what; // nothing half-written
            EXPECT_TRUE(reports.empty()) << c.what;
            continue;
        }
        // The fields are taken and the block is rebuilt from them, in one report.
        SystemSettings expected = fields;
        expected.block = before.block;
        ASSERT_FALSE(WriteBaseChannel(expected)) << c.what;
        EXPECT_EQ(doc.Settings(), expected) << c.what;
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_TRUE(reports[0].Has(DocumentChange::SystemSettings)) << c.what;
        EXPECT_EQ(reports[0].Has(DocumentChange::Modified), c.modified) << c.what;
    }
}

TEST(SystemSettingsCommand, SavingOrLoadingClearsTheMark)
{
    Document doc;
    SystemSettings fields = doc.Settings();
    fields.baseFrequency = "11000";
    ASSERT_FALSE(ApplySystemSettings(doc, fields));
    EXPECT_EQ(doc.Settings().block[1], 0x10); // 11000 MHz as BCD: 01 10 00
    EXPECT_TRUE(doc.IsModified());
    doc.ClearModified();
    EXPECT_FALSE(doc.SettingsModified());
    EXPECT_FALSE(doc.IsModified());
    // The same values again: still nothing to save.
    ASSERT_FALSE(ApplySystemSettings(doc, doc.Settings()));
    EXPECT_FALSE(doc.IsModified());
}

TEST(Identity, ShortFileNameMeansNoFile)
{
    Document doc;
    EXPECT_FALSE(doc.HasFileName());
    doc.SetFileName("ab");
    EXPECT_FALSE(doc.HasFileName());
    doc.SetFileName("a.b");
    EXPECT_TRUE(doc.HasFileName());
}

} // namespace
} // namespace trq
