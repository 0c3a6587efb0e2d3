// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_fixture.h"

namespace trq::test {
namespace {

// The tests cover the clipboard text format and the editor's copy, cut and paste built on it. A
// block is a marker line, a count line and one line of hex digits per record; the marker decides
// whether the text fits the list in use. The editor tests fill a document, select slots or rows,
// pass the copied text back to paste(), and check positions, selection and focus. Several compare
// a snapshot taken before the paste with the document after undo(). Slot numbers in names and
// selections count from 1, while document and editor indexes count from 0.
TEST(ClipboardBlock, TransponderBlockIsByteExact)
{
    const Transponder tp;
    EXPECT_EQ(formatClipboardBlock(kTransponderClipboardMarker, {hexRecordLine(tp.getRecord())}),
              "TRQEdit_tp\r\n1\r\n0B01070000002750000000000000000830\r\n");
}

TEST(ClipboardBlock, HexLinesDecodeEitherCaseAndStopAtTheFirstNonDigit)
{
    // Filled with nines so that a byte the decoder failed to clear would show up in the
    // comparisons.
    std::array<std::uint8_t, 4> out{9, 9, 9, 9};
    decodeHexRecordLine("0bFf", out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x0B, 0xFF, 0, 0}));
    // Decoding ends at the "x"; the valid digits after it are ignored and the remaining bytes
    // become zero.
    decodeHexRecordLine("12x456789ABCDEF", out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x12, 0, 0, 0}));
    decodeHexRecordLine("0102030405", out); // longer than the record
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

struct ParseCase {
    const char* text;
    int records; // -1: refused
};

class ParseBlockTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBlockTest, AcceptsOnlyWellFormedBlocks)
{
    const auto lines = parseClipboardBlock(GetParam().text, kChannelClipboardMarker);
    if (GetParam().records < 0) {
        EXPECT_FALSE(lines.has_value());
    } else {
        // An assertion that ends the test here, because the next line dereferences the optional.
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(static_cast<int>(lines->size()), GetParam().records);
    }
}

// Any of the three line endings works, and the last line may lack one. An empty line counts as a
// record, which is why one blank line is accepted for a count of 1 but refused as an extra after
// "AA". The marker must match in case, and the count must be a positive number that fits and
// equals the lines present: 5 with four lines fails.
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
    fill({});
    auto ch = makeChannel("AB", 0x00010002, 0x0064);
    ch->savePosition(7, 99); // copying resets group and sequence
    doc.replaceChannel(5, std::move(ch));
    doc.replaceChannel(6, makeChannel("X"));
    doc.renumberSlots();
    // Selected out of order on purpose; the text must still list slots 5, 6 and 7.
    selectSlots({7, 5, 6});
    const std::optional<std::string> text = editor.copy();
    ASSERT_TRUE(text.has_value());
    // Slot 5 is empty and gives 68 zeros, the same length as a channel line. Slot 6 has index 5,
    // so the "0005" in its line replaces the sequence 99 set above. The name "AB" takes four
    // digits per letter, 0041 and 0042.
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
                         hexRecordLine(doc.channelAt(6)->getRecord()) + "\r\n");
    EXPECT_EQ(doc.channelAt(5)->group(), 0); // set in the channel itself too
    EXPECT_EQ(doc.channelAt(6)->sequence(), 6);
    // Copying rewrites group and sequence in the channels, yet this must not count as an edit of
    // the document.
    EXPECT_FALSE(doc.channelsModified());
}

TEST_F(EditorTest, CopyNeedsAFocusedListWithASelection)
{
    fill({1}, 2);
    editor.clearSlotSelection();
    EXPECT_FALSE(editor.copy().has_value());
    selectSlots({1});
    editor.setFocusControl(FocusControl::None);
    EXPECT_FALSE(editor.copy().has_value());
    // The panel's channel list can hold the focus too, but copy() takes nothing from it.
    editor.setFocusControl(FocusControl::PanelChannelList);
    EXPECT_FALSE(editor.copy().has_value());
    editor.showTransponderView();
    editor.setRowSelection({1});
    EXPECT_EQ(editor.copy(), formatClipboardBlock(kTransponderClipboardMarker,
                                                  {hexRecordLine(doc.transponderAt(1).getRecord())}));
}

TEST_F(EditorTest, PasteChannelsBeforeSlotOnePushesTheListDown)
{
    // Slots 6 and 7 sit just after an empty one, so the copied range 5 to 7 includes a gap that
    // the paste has to keep.
    fill({6, 7, 997, 998, 999});
    selectSlots({5, 6, 7});
    const std::string text = *editor.copy();
    const ListsSnapshot before = snap(doc);

    editor.activateSlot(0, false);
    const EditResult r = editor.paste(text);
    EXPECT_TRUE(r.performed);
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 1), "");
    EXPECT_EQ(nameAt(doc, 2), "C6");
    EXPECT_EQ(nameAt(doc, 3), "C7");
    // Three slots were inserted in front, so the originals moved from 6 and 7 to 9 and 10.
    EXPECT_EQ(nameAt(doc, 9), "C6");
    EXPECT_EQ(nameAt(doc, 10), "C7");
    EXPECT_EQ(doc.channelCount(), 4); // 997-999 were pushed off the end
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{1, 2, 3}));
    // The last pasted slot gets the focus: index 2 is slot 3, the number reported on the next
    // line.
    EXPECT_EQ(editor.slotSelection().focused(), 2);
    EXPECT_EQ(editor.currentChannelNumber(), 3);

    editor.undo();
    // Undo also has to bring back the three channels that fell off the end.
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, PasteChannelsNearTheEndKeeps999Slots)
{
    fill({1, 999});
    selectSlots({1, 2, 3, 4});
    const std::string text = *editor.copy();
    const ListsSnapshot before = snap(doc);
    // Index 997 is slot 998, so only two of the four copied slots fit.
    editor.activateSlot(997, false);
    editor.paste(text);
    expectConsistent(doc, editor);
    EXPECT_EQ(nameAt(doc, 998), "C1");
    EXPECT_EQ(nameAt(doc, 999), "");
    // What remains is C1 in slot 1 and its copy in slot 998; the old C999 was pushed out.
    EXPECT_EQ(doc.channelCount(), 2);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{998, 999}));
    editor.undo();
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, InvalidChannelLineBecomesAnEmptySlot)
{
    fill({});
    Channel good;
    good.setName("OK");
    std::string bad = hexRecordLine(good.getRecord());
    bad[64] = '0'; // byte 32 no longer 0x80
    editor.activateSlot(0, false);
    // Line two is the only valid one. A bad line keeps its place as an empty slot, so "OK" still
    // lands in slot 2.
    editor.paste("TRQEdit_ch\r\n3\r\n" + bad + "\r\n" + hexRecordLine(good.getRecord()) + "\r\nzz\r\n");
    EXPECT_EQ(nameAt(doc, 1), "");
    EXPECT_EQ(nameAt(doc, 2), "OK");
    EXPECT_EQ(nameAt(doc, 3), "");
    EXPECT_EQ(doc.channelCount(), 1);
    EXPECT_EQ(selectedSlotNumbers(), (std::vector<int>{1, 2, 3}));
}

TEST_F(EditorTest, ForeignTextOnlyClearsTheSelection)
{
    fill({1, 2}, 2);
    const ListsSnapshot before = snap(doc);
    const std::string tpBlock =
        formatClipboardBlock(kTransponderClipboardMarker, {hexRecordLine(doc.transponderAt(0).getRecord())});
    // In turn: plain text, no text, a block for the other list, a marker in the wrong case, and a
    // count of 5 with four lines.
    for (const std::string& text :
         {std::string("hello"), std::string(), tpBlock, std::string("trqedit_ch\r\n1\r\n00\r\n"),
          std::string("TRQEdit_ch\r\n5\r\n00\r\n00\r\n00\r\n00\r\n")}) {
        // Selected again on each round, because the refused paste before it cleared the selection.
        selectSlots({1, 2});
        const EditResult r = editor.paste(text);
        EXPECT_FALSE(r.performed);
        EXPECT_EQ(editor.slotSelection().selectedCount(), 0);
        EXPECT_EQ(snap(doc), before);
    }
    editor.showTransponderView();
    editor.setRowSelection({0, 1}, 0);
    EXPECT_FALSE(editor.paste("TRQEdit_ch\r\n1\r\n00\r\n").performed);
    EXPECT_EQ(editor.rowSelection().selectedCount(), 0);
    EXPECT_EQ(snap(doc), before);
    EXPECT_EQ(editor.channelUndo().depth(), 0u);
    EXPECT_EQ(editor.transponderUndo().depth(), 0u);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(EditorTest, PasteTranspondersAfterTheFocusedRowInLineOrder)
{
    fill({}, 3); // keys (1,1) (1,2) (1,3)
    editor.showTransponderView();
    const ListsSnapshot before = snap(doc);
    const std::string block =
        formatClipboardBlock(kTransponderClipboardMarker, {hexRecordLine(makeTp(7, 7)->getRecord()),
                                                           hexRecordLine(makeTp(1, 1)->getRecord()),
                                                           hexRecordLine(makeTp(8, 8)->getRecord())});
    // Row 1 has the focus, so the block goes in at indexes 2 to 4 and the old row 2 moves to 5.
    editor.activateRow(1);
    editor.paste(block);
    ASSERT_EQ(doc.transponderCount(), 6);
    EXPECT_EQ(doc.transponderAt(2).key(), makeNidTidKey(7, 7));
    EXPECT_EQ(doc.transponderAt(3).key(), makeNidTidKey(1, 1));
    EXPECT_EQ(doc.transponderAt(4).key(), makeNidTidKey(8, 8));
    // The pasted (1,1) is kept although row 0 has the same key; both rows get the duplicate flag.
    EXPECT_TRUE(doc.transponderAt(3).duplicate());
    EXPECT_TRUE(doc.transponderAt(0).duplicate());
    EXPECT_EQ(editor.rowSelection().selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(editor.rowSelection().focused(), 2);
    EXPECT_EQ(editor.currentTransponderIndex(), 2);
    // Each record holds index 2, not 2, 3 and 4: the lines go in from last to first at one spot,
    // which pushes earlier arrivals down.
    for (const UndoRecord& rec : *editor.transponderUndo().openStep())
        EXPECT_EQ(rec.index, 2);

    editor.undo();
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, InvalidTransponderLineEndsThePasteKeepingTheLinesBelow)
{
    fill({}, 1);
    editor.showTransponderView();
    editor.clearRowSelection();
    // Without a focused row the paste goes to the end of the list.
    editor.rowSelection().setFocused(-1);
    std::string bad = hexRecordLine(makeTp(5, 5)->getRecord());
    bad[1] = 'C'; // marker 0x0C
    editor.paste(
        formatClipboardBlock(kTransponderClipboardMarker, {hexRecordLine(makeTp(4, 4)->getRecord()), bad,
                                                           hexRecordLine(makeTp(6, 6)->getRecord())}));
    // Lines are taken from the last upwards: (6,6) goes in, the bad line stops the paste, and
    // (4,4) is never reached. One row plus one makes two.
    ASSERT_EQ(doc.transponderCount(), 2); // appended at the end: only the last line
    EXPECT_EQ(doc.transponderAt(1).key(), makeNidTidKey(6, 6));
}

TEST_F(EditorTest, CopyFromTranspondersPastesNothingIntoSlots)
{
    fill({1}, 1);
    editor.showTransponderView();
    editor.setRowSelection({0});
    const std::string text = *editor.copy();
    editor.showChannelView();
    const ListsSnapshot before = snap(doc);
    EXPECT_FALSE(editor.paste(text).performed);
    EXPECT_EQ(snap(doc), before);
}

TEST_F(EditorTest, CutCopiesThenDeletes)
{
    fill({2, 3});
    selectSlots({2});
    const Editor::CutResult cut = editor.cut();
    ASSERT_TRUE(cut.clipboard.has_value());
    EXPECT_EQ(cut.clipboard->substr(0, 15), "TRQEdit_ch\r\n1\r\n");
    // Deleting closes the gap, so C3 moves up from slot 3 to slot 2.
    EXPECT_EQ(nameAt(doc, 2), "C3");
    EXPECT_TRUE(cut.result.performed);
    editor.activateSlot(0, false);
    editor.paste(*cut.clipboard);
    EXPECT_EQ(nameAt(doc, 1), "C2");
    // Pasting in front of slot 1 pushes C3 down again, from 2 to 3.
    EXPECT_EQ(nameAt(doc, 3), "C3");
}

} // namespace
} // namespace trq::test
