// SPDX-License-Identifier: GPL-3.0-or-later
// The export and import runs the windows and `trq batch` share: files that
// cannot be read, the "Before channel" text, export then import.

#include "edit_fixture.h"
#include "exchange/export_run.h"
#include "exchange/import_run.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Runs export and import end to end: items gathered from an editor are written to a file, read
// back and merged into a document. Reading and merging are separate steps, and each reports its
// own messages. The fixture adds a temporary folder to the editor and document it inherits.
// Several tests compare the document before and after a merge, so the order of the merges within a
// test matters.
class ExchangeRunTest : public EditorTest {
protected:
    TempFolder folder_;
    // Bound to a path held by folder_, which must stay declared first because members are
    // initialised in declaration order.
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(ExchangeRunTest, ExportedFileImportsBackInSlotOrderAfterTheRows)
{
    fill({4, 9, 30}, 3);
    // Taken before any merge, as the reference for the last part of the test.
    const ListsSnapshot original = snap(doc);
    const auto path = dir_ / "out.trq";
    writeExport(doc, path, gatherExport(editor, ExportChoice::All, ExportChoice::All), ExportFormat::Exchange,
                defaultTextColumns());
    // 5 + 102 + 51 = 158 bytes: only the three occupied slots are written, not the gaps between
    // them.
    EXPECT_EQ(std::filesystem::file_size(path), 5u + 3 * 34 + 3 * 17);

    Document target;
    Editor targetEditor(target);
    // The document is changed directly, not through the editor, so the editor has to be told again
    // after the append.
    targetEditor.documentReplaced();
    target.appendTransponder(makeTp(7, 7));
    targetEditor.documentReplaced();
    const ImportRead read = readImportFile(path, ImportSource::ExchangeFile);
    EXPECT_TRUE(read.messages.empty());
    // Without the numbers, the channels go in one after another from channel 1, so 4, 9 and 30 end
    // up in slots 1, 2 and 3.
    runImportMerge(targetEditor, read.lists, ImportChoice::All, ImportChoice::All, "1", false);
    expectConsistent(target, targetEditor);
    EXPECT_EQ(nameAt(target, 1), "C4");
    EXPECT_EQ(nameAt(target, 2), "C9");
    EXPECT_EQ(nameAt(target, 3), "C30");
    // The target's own row stays at index 0 and the imported ones follow, which is why the
    // comparison below is shifted by one.
    ASSERT_EQ(target.transponderCount(), 4);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(target.transponderAt(r + 1).getRecord(), doc.transponderAt(r).getRecord());

    // Into the image it came from, with the numbers: the same channels again,
    // and "Don't duplicate NID-TID" adds no row.
    const ImportRead again = readImportFile(path, ImportSource::ExchangeFile);
    // The empty "Before channel" text does no harm here, since the numbers are used instead.
    runImportMerge(editor, again.lists, ImportChoice::NoDuplicates, ImportChoice::NoDuplicates, "", true);
    EXPECT_EQ(snap(doc).rows, original.rows);
    EXPECT_EQ(doc.channelCount(), 3);
}

TEST_F(ExchangeRunTest, ChannelsAreSortedByNumberWhenRead)
{
    auto a = makeChannel("Five");
    a->setNumber(5);
    auto b = makeChannel("Three");
    b->setNumber(3);
    std::vector<Channel*> channels{a.get(), b.get()};
    const auto file = buildExport(doc, {}, ExportFormat::Exchange, {}); // header only
    ASSERT_EQ(file.size(), 5u);
    // Header of a file with two channels and no transponders, put together by hand so that number
    // 5 comes before number 3.
    std::vector<std::uint8_t> bytes{'P', 0, 2, 0, 0};
    for (const Channel* c : channels)
        bytes.insert(bytes.end(), c->getRecord().begin(), c->getRecord().end());
    const ImportRead read = readImportBytes(bytes, ImportSource::ExchangeFile);
    ASSERT_EQ(read.lists.channels.size(), 2u);
    // readExchangeFile keeps the file's order; the sorting happens in this layer above it.
    EXPECT_EQ(read.lists.channels[0].name(), "Three");
}

TEST_F(ExchangeRunTest, UnreadableOrShortFiles)
{
    const ImportRead missing = readImportFile(dir_ / "nothing.trq", ImportSource::ExchangeFile);
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_NE(missing.messages[0].text.find("No such file"), std::string::npos);
    EXPECT_TRUE(missing.lists.channels.empty());

    // A folder exists but cannot be read as a file. The message has entry -1 as it does not come
    // from the message table.
    const ImportRead folder = readImportFile(dir_, ImportSource::SettingsImage);
    ASSERT_EQ(folder.messages.size(), 1u);
    EXPECT_EQ(folder.messages[0].entry, -1);

    // Counts that claim more than the file holds: the whole records and "Wrong file!!!".
    std::ofstream(dir_ / "short.trq", std::ios::binary)
        << std::string("P\0\2\0\0", 5) << std::string(34 + 10, '\0');
    // The header claims two channels, but only one whole record and 10 bytes of the next follow.
    // The whole one is kept alongside the message.
    const ImportRead shortFile = readImportFile(dir_ / "short.trq", ImportSource::ExchangeFile);
    ASSERT_EQ(shortFile.messages.size(), 1u);
    EXPECT_EQ(shortFile.messages[0].text, "Wrong file!!!");
    EXPECT_EQ(shortFile.lists.channels.size(), 1u);
}

TEST_F(ExchangeRunTest, BeforeChannelMustBeAWholeNumber)
{
    fill({1});
    ImportLists lists;
    lists.channels.push_back(*makeChannel("New"));
    lists.channels.back().setNumber(2);
    const EditResult refused =
        runImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "2x", false);
    EXPECT_FALSE(refused.performed);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].text, "Wrong value!!!");
    // The text is checked before anything is changed, so a refused merge leaves no undo step and
    // no altered slot.
    EXPECT_FALSE(editor.channelUndo().hasOpenStep());
    EXPECT_EQ(nameAt(doc, 1), "C1");

    // With the numbers the text is not read at all.
    runImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "2x", true);
    EXPECT_TRUE(editor.channelUndo().hasOpenStep());

    // A negative number is still a whole number, so it is accepted and the channel goes to the
    // first slot.
    runImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "-4", false);
    EXPECT_EQ(nameAt(doc, 1), "New");
}

TEST_F(ExchangeRunTest, SelectedOnlyExportsSelectedSlotsAndRowsInListOrder)
{
    fill({2, 3, 5}, 4);
    // Slots are given from 1 and out of order. The export lists them from 0 in list order and
    // skips those without a channel: 5, 1, 2 becomes 1, 4. Slot 3 has a channel but is not
    // selected.
    selectSlots({5, 1, 2});
    editor.setRowSelection({3, 1});
    const ExportItems items = gatherExport(editor, ExportChoice::Selected, ExportChoice::Selected);
    EXPECT_EQ(items.slotIndexes, (std::vector<int>{1, 4})); // slot 1 is empty
    EXPECT_EQ(items.rows, (std::vector<int>{1, 3}));
    // None wins over the selection that is still in place.
    const ExportItems none = gatherExport(editor, ExportChoice::None, ExportChoice::None);
    EXPECT_TRUE(none.slotIndexes.empty() && none.rows.empty());
}

} // namespace
} // namespace trq::test
