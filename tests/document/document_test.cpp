// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"
#include "document/settings_commands.h"

#include <gtest/gtest.h>
#include <vector>

namespace trq {
namespace {

// Sets just the two values that makeNidTidKey() combines, since duplicates are matched by that
// key.
std::unique_ptr<Transponder> tp(std::uint16_t nid, std::uint16_t tid)
{
    auto tp = std::make_unique<Transponder>();
    tp->setNid(nid);
    tp->setTid(tid);
    return tp;
}

// Appends a row as a command does: the new row's mark is what
// MarkDuplicateTransponders finds.
void addRow(Document& doc, std::uint16_t nid, std::uint16_t tid)
{
    // The row is appended first because the marking call needs its index. That call marks the
    // earlier rows with the same key, and its result becomes the new row's own mark: adding (1,1)
    // after (1,1) and (1,2) marks row 0 through the call and row 2 through the result.
    doc.appendTransponder(tp(nid, tid));
    const int row = doc.transponderCount() - 1;
    doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(row).key(), row));
}

// An unmarked row has no twin, so its removal cannot affect other marks. For a marked row the
// recheck runs while the row is still in the list, as its key and index are needed; passing the
// index lets the recheck leave that row out, so a lone remaining twin loses its mark.
void deleteRow(Document& doc, int row)
{
    if (doc.transponderAt(row).duplicate())
        doc.recheckDuplicateTransponders(doc.transponderAt(row).key(), row);
    doc.removeTransponder(row);
}

// Collects the marks in row order, so one comparison covers both the marks and the number of rows.
std::vector<bool> marks(const Document& doc)
{
    std::vector<bool> marks;
    for (int r = 0; r < doc.transponderCount(); ++r)
        marks.push_back(doc.transponderAt(r).duplicate());
    return marks;
}

// Rows 0, 2 and 3 share the key (1,1) and row 1 has (1,2). A mark must spread back to the first
// row when a twin arrives, and go only when a single row with that key is left.
TEST(DuplicateMarks, FollowRowsArrivingAndLeaving)
{
    Document doc;
    addRow(doc, 1, 1);
    addRow(doc, 1, 2);
    EXPECT_EQ(marks(doc), (std::vector<bool>{false, false}));
    addRow(doc, 1, 1);
    addRow(doc, 1, 1);
    EXPECT_EQ(marks(doc), (std::vector<bool>{true, false, true, true}));
    EXPECT_TRUE(doc.hasDuplicateTransponders());

    deleteRow(doc, 3); // of three, two remain marked
    EXPECT_EQ(marks(doc), (std::vector<bool>{true, false, true}));
    deleteRow(doc, 0); // of two, the remaining one loses its mark
    EXPECT_EQ(marks(doc), (std::vector<bool>{false, false}));
    EXPECT_FALSE(doc.hasDuplicateTransponders());
    // After rows 3 and 0 are gone the list is (1,2), (1,1), so the search finds row 1; a key that
    // no row has gives -1.
    EXPECT_EQ(doc.findTransponderRow(makeNidTidKey(1, 1)), 1);
    EXPECT_EQ(doc.findTransponderRow(makeNidTidKey(9, 9)), -1);
}

TEST(SlotList, OperationsKeepTheChannelCount)
{
    Document doc;
    EXPECT_EQ(doc.slotCount(), kSlotCount);
    doc.replaceChannel(0, std::make_unique<Channel>());
    doc.replaceChannel(0, std::make_unique<Channel>()); // replacing keeps the count
    // The new channel takes index 0 and pushes the first one to index 1, which is where
    // removeSlot(1) finds it below.
    doc.insertSlot(0, std::make_unique<Channel>());
    doc.insertSlot(5);
    EXPECT_EQ(doc.channelCount(), 2);
    // At document level an insertion makes the list longer. Bringing it back to kSlotCount is up
    // to the caller, as the two removals below do.
    EXPECT_EQ(doc.slotCount(), kSlotCount + 2);
    EXPECT_NE(doc.removeSlot(1), nullptr);
    // The empty slot inserted at 5 moved to 4 when slot 1 was removed, so there is no channel to
    // return.
    EXPECT_EQ(doc.removeSlot(4), nullptr);
    // takeChannel() empties the slot but leaves it in place, so the channel count drops and the
    // slot count does not. The number is still 0 because renumberSlots() was not called.
    EXPECT_EQ(doc.takeChannel(0)->number(), 0);
    EXPECT_EQ(doc.channelCount(), 0);
    EXPECT_EQ(doc.slotCount(), kSlotCount);
    EXPECT_THROW(doc.channelAt(kSlotCount), std::out_of_range);
    EXPECT_THROW(doc.insertSlot(kSlotCount + 1), std::out_of_range);
}

// The insertion at the front moves the radio channel from index 3 to 4, so renumbering gives it
// number 5. The slot behind it holds a channel without a sid and gets its own icon, distinct from
// that of an empty slot.
TEST(SlotList, RenumberCaptionsAndIcons)
{
    Document doc;
    auto radio = std::make_unique<Channel>();
    radio->setName("Jazz");
    radio->setSid(4);
    radio->setRadio(true);
    doc.replaceChannel(3, std::move(radio));
    doc.replaceChannel(4, std::make_unique<Channel>());
    doc.insertSlot(0);
    doc.renumberSlots();
    EXPECT_EQ(doc.channelAt(4)->number(), 5);
    EXPECT_EQ(doc.slotCaption(4), "5 - Jazz");
    EXPECT_EQ(doc.slotCaption(0), "1");
    EXPECT_EQ(doc.slotIconAt(0), SlotIcon::Empty);
    EXPECT_EQ(doc.slotIconAt(4), SlotIcon::Radio);
    EXPECT_EQ(doc.slotIconAt(5), SlotIcon::NoSid);
    // With its sid still 4, clearing the radio flag is enough to turn the icon into the TV one.
    doc.channelAt(4)->setRadio(false);
    EXPECT_EQ(doc.slotIconAt(4), SlotIcon::Tv);
}

TEST(ChangeReporting, UpdatesBatchChangesIntoOneReport)
{
    Document doc;
    std::vector<DocumentChange> reports;
    doc.setChangeListener([&](const DocumentChange& c) { reports.push_back(c); });

    doc.replaceChannel(10, std::make_unique<Channel>());
    // Outside an update scope a call reports at once, and one call gives one report even when it
    // changes both the content and the count.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].has(DocumentChange::SlotContent));
    EXPECT_TRUE(reports[0].has(DocumentChange::ChannelCount));
    EXPECT_EQ(reports[0].firstSlot, 10);

    {
        // Scopes nest: closing the inner one reports nothing, and the collected changes go out
        // together when the outer one ends.
        Document::UpdateScope outer(doc);
        doc.insertSlot(20);
        {
            Document::UpdateScope inner(doc);
            doc.appendTransponder(tp(1, 1));
        }
        doc.setChannelsModified(true);
        EXPECT_EQ(reports.size(), 1u);
    }
    ASSERT_EQ(reports.size(), 2u);
    const DocumentChange& c = reports[1];
    EXPECT_TRUE(c.has(DocumentChange::SlotStructure));
    EXPECT_TRUE(c.has(DocumentChange::TransponderStructure));
    EXPECT_TRUE(c.has(DocumentChange::Modified));
    // The inserted slot is empty, so the structure changed but the number of channels did not.
    EXPECT_FALSE(c.has(DocumentChange::ChannelCount));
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
        // A plain function pointer is enough because the edits capture nothing.
        void (*edit)(SystemSettings&);
        bool modified;
        bool refused;
    };
    const Case cases[] = {
        {"frequency", [](SystemSettings& s) { s.baseFrequency = "11000"; }, true, false},
        {"time zone", [](SystemSettings& s) { s.timeZoneHours = 5; }, true, false},
        {"menu language", [](SystemSettings& s) { s.menuLanguage = "GER"; }, true, false},
        {"remodulator",
         [](SystemSettings& s) {
             applyRemodChannel(s);
             s.remodulatorChannel = 21;
             applyRemodChannel(s);
         },
         true, false},
        {"nothing", [](SystemSettings&) {}, false, false},
        {"a block of its own is no change", [](SystemSettings& s) { s.block.fill(0); }, false, false},
        {"no number", [](SystemSettings& s) { s.lnbLow = "97x0"; }, false, true},
    };
    for (const Case& c : cases) {
        Document doc;
        std::vector<DocumentChange> reports;
        doc.setChangeListener([&](const DocumentChange& change) { reports.push_back(change); });
        const SystemSettings before = doc.settings();
        // The edit is made on a copy, as a dialog would do, so the document changes only through
        // the command.
        SystemSettings fields = doc.settings();
        c.edit(fields);

        const auto error = applySystemSettings(doc, fields);
        EXPECT_EQ(error.has_value(), c.refused) << c.what;
        EXPECT_EQ(doc.settingsModified(), c.modified) << c.what;
        EXPECT_EQ(doc.isModified(), c.modified) << c.what;
        EXPECT_FALSE(doc.channelsModified() || doc.transpondersModified()) << c.what;
        // A refusal must leave the old settings whole and send no report, not even for fields that
        // were fine.
        if (c.refused) {
            EXPECT_EQ(doc.settings(), before) << c.what; // nothing half-written
            EXPECT_TRUE(reports.empty()) << c.what;
            continue;
        }
        // The fields are taken and the block is rebuilt from them, in one report.
        SystemSettings expected = fields;
        // The block is rebuilt on top of the document's own earlier block, so whatever block the
        // caller passes in is ignored. This is why filling it with zeros counts as no change.
        expected.block = before.block;
        ASSERT_FALSE(writeBaseChannel(expected)) << c.what;
        EXPECT_EQ(doc.settings(), expected) << c.what;
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_TRUE(reports[0].has(DocumentChange::SystemSettings)) << c.what;
        // An accepted command reports the system settings even when nothing differs; Modified is
        // added only for a real change.
        EXPECT_EQ(reports[0].has(DocumentChange::Modified), c.modified) << c.what;
    }
}

TEST(SystemSettingsCommand, SavingOrLoadingClearsTheMark)
{
    Document doc;
    SystemSettings fields = doc.settings();
    fields.baseFrequency = "11000";
    ASSERT_FALSE(applySystemSettings(doc, fields));
    EXPECT_EQ(doc.settings().block[1], 0x10); // 11000 MHz as BCD: 01 10 00
    EXPECT_TRUE(doc.isModified());
    // Stands for what a save or load does to the flags once it is finished.
    doc.clearModified();
    EXPECT_FALSE(doc.settingsModified());
    EXPECT_FALSE(doc.isModified());
    // The same values again: still nothing to save.
    ASSERT_FALSE(applySystemSettings(doc, doc.settings()));
    EXPECT_FALSE(doc.isModified());
}

// A name needs at least three characters to count: "ab" is treated as no file and "a.b" as one.
TEST(Identity, ShortFileNameMeansNoFile)
{
    Document doc;
    EXPECT_FALSE(doc.hasFileName());
    doc.setFileName("ab");
    EXPECT_FALSE(doc.hasFileName());
    doc.setFileName("a.b");
    EXPECT_TRUE(doc.hasFileName());
}

} // namespace
} // namespace trq
