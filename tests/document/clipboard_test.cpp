// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_fixture.h"

namespace trq::test {
namespace {

TEST(ClipboardBlock, TransponderBlockIsByteExact)
{
    const TTrq_tp tp;
    EXPECT_EQ(FormatClipboardBlock(kTransponderClipboardMarker, {HexRecordLine(tp.GetRecord())}),
              "TRQEdit_tp\r\n1\r\n0B01070000002750000000000000000830\r\n");
}

TEST(ClipboardBlock, HexLinesDecodeEitherCaseAndStopAtTheFirstNonDigit)
{
    std::array<std::uint8_t, 4> out{9, 9, 9, 9};
    DecodeHexRecordLine("0bFf", out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x0B, 0xFF, 0, 0}));
    DecodeHexRecordLine("12x456789ABCDEF", out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x12, 0, 0, 0}));
    DecodeHexRecordLine("0102030405", out); // longer than the record
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

struct ParseCase {
    const char* text;
    int records; // -1: refused
};

class ParseBlockTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBlockTest, AcceptsOnlyWellFormedBlocks)
{
    const auto lines = ParseClipboardBlock(GetParam().text, kChannelClipboardMarker);
    if (GetParam().records < 0) {
        EXPECT_FALSE(lines.has_value());
    } else {
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(static_cast<int>(lines->size()), GetParam().records);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseBlockTest,
    ::testing::Values(ParseCase{"TRQEdit_ch\r\n2\r\nAA\r\nBB\r\n", 2}, ParseCase{"TRQEdit_ch\n1\nAA", 1},
                      ParseCase{"TRQEdit_ch\r1\rAA\r", 1}, ParseCase{"TRQEdit_ch\r\n1\r\n\r\n", 1},
                      ParseCase{"trqedit_ch\r\n1\r\nAA\r\n", -1}, ParseCase{"TRQEdit_tp\r\n1\r\nAA\r\n", -1},
                      ParseCase{"TRQEdit_ch\r\n5\r\nA\r\nB\r\nC\r\nD\r\n", -1},
                      ParseCase{"TRQEdit_ch\r\n1\r\nAA\r\n\r\n", -1},
                      ParseCase{"TRQEdit_ch\r\nx\r\nAA\r\n", -1}, ParseCase{"TRQEdit_ch\r\n0\r\n", -1},
                      ParseCase{"TRQEdit_ch\r\n-1\r\nAA\r\n", -1},
                      ParseCase{"TRQEdit_ch\r\n99999999999999999999\r\nAA\r\n", -1}, ParseCase{"", -1},
                      ParseCase{"Hello world", -1}));

TEST_F(EditorTest, CopyChannelsGivesOneLinePerSelectedSlotInSlotOrder)
{
    Fill({});
    auto ch = MakeChannel("AB", 0x00010002, 0x0064);
    ch->SavePosition(7, 99); // copying resets group and sequence
    doc.ReplaceChannel(5, std::move(ch));
    doc.ReplaceChannel(6, MakeChannel("X"));
    doc.RenumberSlots();
    SelectSlots({7, 5, 6});
    const std::optional<std::string> text = editor.Copy();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "TRQEdit_ch\r\n3\r\n" + std::string(68, '0') + "\r\n" +
                         "00010002"
                         "0064"
                         "01"
                         "0006"
                         "00"
                         "0005"
                         "00410042" +
                         std::string(28, '0') +
                         "01"
                         "00"
                         "8000\r\n" +
                         HexRecordLine(doc.ChannelAt(6)->GetRecord()) + "\r\n");
    EXPECT_EQ(doc.ChannelAt(5)->Group(), 0); // set in the channel itself too
    EXPECT_EQ(doc.ChannelAt(6)->Sequence(), 6);
    EXPECT_FALSE(doc.ChannelsModified());
}

TEST_F(EditorTest, CopyNeedsAFocusedListWithASelection)
{
    Fill({1}, 2);
    editor.ClearSlotSelection();
    EXPECT_FALSE(editor.Copy().has_value());
    SelectSlots({1});
    editor.SetFocusControl(FocusControl::None);
    EXPECT_FALSE(editor.Copy().has_value());
    editor.SetFocusControl(FocusControl::PanelChannelList);
    EXPECT_FALSE(editor.Copy().has_value());
    editor.ShowTransponderView();
    editor.SetRowSelection({1});
    EXPECT_EQ(editor.Copy(), FormatClipboardBlock(kTransponderClipboardMarker,
                                                  {HexRecordLine(doc.TransponderAt(1).GetRecord())}));
}

TEST_F(EditorTest, PasteChannelsBeforeSlotOnePushesTheListDown)
{
    Fill({6, 7, 997, 998, 999});
    SelectSlots({5, 6, 7});
    const std::string text = *editor.Copy();
    const ListsSnapshot before = Snap(doc);

    editor.ActivateSlot(0, false);
    const EditResult r = editor.Paste(text);
    EXPECT_TRUE(r.performed);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 1), "");
    EXPECT_EQ(NameAt(doc, 2), "C6");
    EXPECT_EQ(NameAt(doc, 3), "C7");
    EXPECT_EQ(NameAt(doc, 9), "C6");
    EXPECT_EQ(NameAt(doc, 10), "C7");
    EXPECT_EQ(doc.ChannelCount(), 4); // 997-999 were pushed off the end
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor.SlotSelection().Focused(), 2);
    EXPECT_EQ(editor.CurrentChannelNumber(), 3);

    editor.Undo();
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(EditorTest, PasteChannelsNearTheEndKeeps999Slots)
{
    Fill({1, 999});
    SelectSlots({1, 2, 3, 4});
    const std::string text = *editor.Copy();
    const ListsSnapshot before = Snap(doc);
    editor.ActivateSlot(997, false);
    editor.Paste(text);
    ExpectConsistent(doc, editor);
    EXPECT_EQ(NameAt(doc, 998), "C1");
    EXPECT_EQ(NameAt(doc, 999), "");
    EXPECT_EQ(doc.ChannelCount(), 2);
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{998, 999}));
    editor.Undo();
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(EditorTest, InvalidChannelLineBecomesAnEmptySlot)
{
    Fill({});
    TChannel good;
    good.SetName("OK");
    std::string bad = HexRecordLine(good.GetRecord());
    bad[64] = '0'; // byte 32 no longer 0x80
    editor.ActivateSlot(0, false);
    editor.Paste("TRQEdit_ch\r\n3\r\n" + bad + "\r\n" + HexRecordLine(good.GetRecord()) + "\r\nzz\r\n");
    EXPECT_EQ(NameAt(doc, 1), "");
    EXPECT_EQ(NameAt(doc, 2), "OK");
    EXPECT_EQ(NameAt(doc, 3), "");
    EXPECT_EQ(doc.ChannelCount(), 1);
    EXPECT_EQ(SelectedSlotNumbers(), (std::vector<int>{1, 2, 3}));
}

TEST_F(EditorTest, ForeignTextOnlyClearsTheSelection)
{
    Fill({1, 2}, 2);
    const ListsSnapshot before = Snap(doc);
    const std::string tpBlock =
        FormatClipboardBlock(kTransponderClipboardMarker, {HexRecordLine(doc.TransponderAt(0).GetRecord())});
    for (const std::string& text :
         {std::string("hello"), std::string(), tpBlock, std::string("trqedit_ch\r\n1\r\n00\r\n"),
          std::string("TRQEdit_ch\r\n5\r\n00\r\n00\r\n00\r\n00\r\n")}) {
        SelectSlots({1, 2});
        const EditResult r = editor.Paste(text);
        EXPECT_FALSE(r.performed);
        EXPECT_EQ(editor.SlotSelection().SelectedCount(), 0);
        EXPECT_EQ(Snap(doc), before);
    }
    editor.ShowTransponderView();
    editor.SetRowSelection({0, 1}, 0);
    EXPECT_FALSE(editor.Paste("TRQEdit_ch\r\n1\r\n00\r\n").performed);
    EXPECT_EQ(editor.RowSelection().SelectedCount(), 0);
    EXPECT_EQ(Snap(doc), before);
    EXPECT_EQ(editor.ChannelUndo().Depth(), 0u);
    EXPECT_EQ(editor.TransponderUndo().Depth(), 0u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(EditorTest, PasteTranspondersAfterTheFocusedRowInLineOrder)
{
    Fill({}, 3); // keys (1,1) (1,2) (1,3)
    editor.ShowTransponderView();
    const ListsSnapshot before = Snap(doc);
    const std::string block =
        FormatClipboardBlock(kTransponderClipboardMarker, {HexRecordLine(MakeTp(7, 7)->GetRecord()),
                                                           HexRecordLine(MakeTp(1, 1)->GetRecord()),
                                                           HexRecordLine(MakeTp(8, 8)->GetRecord())});
    editor.ActivateRow(1);
    editor.Paste(block);
    ASSERT_EQ(doc.TransponderCount(), 6);
    EXPECT_EQ(doc.TransponderAt(2).Key(), MakeNidTidKey(7, 7));
    EXPECT_EQ(doc.TransponderAt(3).Key(), MakeNidTidKey(1, 1));
    EXPECT_EQ(doc.TransponderAt(4).Key(), MakeNidTidKey(8, 8));
    EXPECT_TRUE(doc.TransponderAt(3).Duplicate());
    EXPECT_TRUE(doc.TransponderAt(0).Duplicate());
    EXPECT_EQ(editor.RowSelection().Selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(editor.RowSelection().Focused(), 2);
    EXPECT_EQ(editor.CurrentTransponderIndex(), 2);
    for (const UndoRecord& rec : *editor.TransponderUndo().OpenStep())
        EXPECT_EQ(rec.index, 2);

    editor.Undo();
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(EditorTest, InvalidTransponderLineEndsThePasteKeepingTheLinesBelow)
{
    Fill({}, 1);
    editor.ShowTransponderView();
    editor.ClearRowSelection();
    editor.RowSelection().SetFocused(-1);
    std::string bad = HexRecordLine(MakeTp(5, 5)->GetRecord());
    bad[1] = 'C'; // marker 0x0C
    editor.Paste(
        FormatClipboardBlock(kTransponderClipboardMarker, {HexRecordLine(MakeTp(4, 4)->GetRecord()), bad,
                                                           HexRecordLine(MakeTp(6, 6)->GetRecord())}));
    ASSERT_EQ(doc.TransponderCount(), 2); // appended at the end: only the last line
    EXPECT_EQ(doc.TransponderAt(1).Key(), MakeNidTidKey(6, 6));
}

TEST_F(EditorTest, CopyFromTranspondersPastesNothingIntoSlots)
{
    Fill({1}, 1);
    editor.ShowTransponderView();
    editor.SetRowSelection({0});
    const std::string text = *editor.Copy();
    editor.ShowChannelView();
    const ListsSnapshot before = Snap(doc);
    EXPECT_FALSE(editor.Paste(text).performed);
    EXPECT_EQ(Snap(doc), before);
}

TEST_F(EditorTest, CutCopiesThenDeletes)
{
    Fill({2, 3});
    SelectSlots({2});
    const Editor::CutResult cut = editor.Cut();
    ASSERT_TRUE(cut.clipboard.has_value());
    EXPECT_EQ(cut.clipboard->substr(0, 15), "TRQEdit_ch\r\n1\r\n");
    EXPECT_EQ(NameAt(doc, 2), "C3");
    EXPECT_TRUE(cut.result.performed);
    editor.ActivateSlot(0, false);
    editor.Paste(*cut.clipboard);
    EXPECT_EQ(NameAt(doc, 1), "C2");
    EXPECT_EQ(NameAt(doc, 3), "C3");
}

} // namespace
} // namespace trq::test
