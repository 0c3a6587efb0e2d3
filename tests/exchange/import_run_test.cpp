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

class ExchangeRunTest : public EditorTest {
protected:
    TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(ExchangeRunTest, ExportedFileImportsBackInSlotOrderAfterTheRows)
{
    Fill({4, 9, 30}, 3);
    const ListsSnapshot original = Snap(doc);
    const auto path = dir_ / "out.trq";
    WriteExport(doc, path, GatherExport(editor, ExportChoice::All, ExportChoice::All), ExportFormat::Exchange,
                DefaultTextColumns());
    EXPECT_EQ(std::filesystem::file_size(path), 5u + 3 * 34 + 3 * 17);

    Document target;
    Editor targetEditor(target);
    targetEditor.DocumentReplaced();
    target.AppendTransponder(MakeTp(7, 7));
    targetEditor.DocumentReplaced();
    const ImportRead read = ReadImportFile(path, ImportSource::ExchangeFile);
    EXPECT_TRUE(read.messages.empty());
    RunImportMerge(targetEditor, read.lists, ImportChoice::All, ImportChoice::All, "1", false);
    ExpectConsistent(target, targetEditor);
    EXPECT_EQ(NameAt(target, 1), "C4");
    EXPECT_EQ(NameAt(target, 2), "C9");
    EXPECT_EQ(NameAt(target, 3), "C30");
    ASSERT_EQ(target.TransponderCount(), 4);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(target.TransponderAt(r + 1).GetRecord(), doc.TransponderAt(r).GetRecord());

    // Into the image it came from, with the numbers: the same channels again,
    // and "Don't duplicate NID-TID" adds no row.
    const ImportRead again = ReadImportFile(path, ImportSource::ExchangeFile);
    RunImportMerge(editor, again.lists, ImportChoice::NoDuplicates, ImportChoice::NoDuplicates, "", true);
    EXPECT_EQ(Snap(doc).rows, original.rows);
    EXPECT_EQ(doc.ChannelCount(), 3);
}

TEST_F(ExchangeRunTest, ChannelsAreSortedByNumberWhenRead)
{
    auto a = MakeChannel("Five");
    a->SetNumber(5);
    auto b = MakeChannel("Three");
    b->SetNumber(3);
    std::vector<TChannel*> channels{a.get(), b.get()};
    const auto file = BuildExport(doc, {}, ExportFormat::Exchange, {}); // header only
    ASSERT_EQ(file.size(), 5u);
    std::vector<std::uint8_t> bytes{'P', 0, 2, 0, 0};
    for (const TChannel* c : channels)
        bytes.insert(bytes.end(), c->GetRecord().begin(), c->GetRecord().end());
    const ImportRead read = ReadImportBytes(bytes, ImportSource::ExchangeFile);
    ASSERT_EQ(read.lists.channels.size(), 2u);
    EXPECT_EQ(read.lists.channels[0].Name(), "Three");
}

TEST_F(ExchangeRunTest, UnreadableOrShortFiles)
{
    const ImportRead missing = ReadImportFile(dir_ / "nothing.trq", ImportSource::ExchangeFile);
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_NE(missing.messages[0].text.find("No such file"), std::string::npos);
    EXPECT_TRUE(missing.lists.channels.empty());

    const ImportRead folder = ReadImportFile(dir_, ImportSource::SettingsImage);
    ASSERT_EQ(folder.messages.size(), 1u);
    EXPECT_EQ(folder.messages[0].entry, -1);

    // Counts that claim more than the file holds: the whole records and "Wrong file!!!".
    std::ofstream(dir_ / "short.trq", std::ios::binary)
        << std::string("P\0\2\0\0", 5) << std::string(34 + 10, '\0');
    const ImportRead shortFile = ReadImportFile(dir_ / "short.trq", ImportSource::ExchangeFile);
    ASSERT_EQ(shortFile.messages.size(), 1u);
    EXPECT_EQ(shortFile.messages[0].text, "Wrong file!!!");
    EXPECT_EQ(shortFile.lists.channels.size(), 1u);
}

TEST_F(ExchangeRunTest, BeforeChannelMustBeAWholeNumber)
{
    Fill({1});
    ImportLists lists;
    lists.channels.push_back(*MakeChannel("New"));
    lists.channels.back().SetNumber(2);
    const EditResult refused =
        RunImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "2x", false);
    EXPECT_FALSE(refused.performed);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].text, "Wrong value!!!");
    EXPECT_FALSE(editor.ChannelUndo().HasOpenStep());
    EXPECT_EQ(NameAt(doc, 1), "C1");

    // With the numbers the text is not read at all.
    RunImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "2x", true);
    EXPECT_TRUE(editor.ChannelUndo().HasOpenStep());

    RunImportMerge(editor, lists, ImportChoice::All, ImportChoice::All, "-4", false);
    EXPECT_EQ(NameAt(doc, 1), "New");
}

TEST_F(ExchangeRunTest, SelectedOnlyExportsSelectedSlotsAndRowsInListOrder)
{
    Fill({2, 3, 5}, 4);
    SelectSlots({5, 1, 2});
    editor.SetRowSelection({3, 1});
    const ExportItems items = GatherExport(editor, ExportChoice::Selected, ExportChoice::Selected);
    EXPECT_EQ(items.slotIndexes, (std::vector<int>{1, 4})); // slot 1 is empty
    EXPECT_EQ(items.rows, (std::vector<int>{1, 3}));
    const ExportItems none = GatherExport(editor, ExportChoice::None, ExportChoice::None);
    EXPECT_TRUE(none.slotIndexes.empty() && none.rows.empty());
}

} // namespace
} // namespace trq::test
