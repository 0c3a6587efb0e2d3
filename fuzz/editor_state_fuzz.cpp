// SPDX-License-Identifier: GPL-3.0-or-later
// Turns bytes into a small document and a sequence of editing commands, and
// checks after every command the rules every document keeps (see
// CheckInvariants). After a command that recorded an undo step, the input may
// ask for an undo at once: the lists must then be exactly as before the
// command.

#include "document/panel_commands.h"
#include "document/select_commands.h"
#include "fuzz_check.h"
#include "fuzz_document.h"

#include <numeric>
#include <string>

namespace {

using namespace trq;
using namespace trq::fuzz;

// The near range ends at 70 because fillDocument only fills slots 0-63, so it takes in every
// filled slot and a few empty ones past them.
int slotArg(FuzzedDataProvider& in)
{
    // Mostly near the filled slots, sometimes anywhere up to the last slot.
    return in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 70) : in.ConsumeIntegralInRange(0, kSlotCount - 1);
}

// Draws up to six indices and returns them sorted and distinct, each below count and no higher
// than 80. With count 5, draws of 3, 1 and 3 give {1, 3}. The result may be empty, which makes an
// empty selection.
std::vector<int> Items(FuzzedDataProvider& in, int count)
{
    std::vector<int> items;
    // An empty list has no index to draw: the range below would run from 0 to -1, and
    // ConsumeIntegralInRange aborts when the minimum exceeds the maximum.
    if (count <= 0)
        return items;
    const int n = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < n; ++i)
        items.push_back(in.ConsumeIntegralInRange(0, std::min(count - 1, 80)));
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

// Builds a row from input bytes under the same limits as fillDocument, so that an added row can
// share its key with one already in the list and the duplicate marks get exercised.
std::unique_ptr<Transponder> newTransponder(FuzzedDataProvider& in)
{
    Transponder::Record record{};
    // ConsumeBytes returns fewer bytes than asked for when the input runs short; the rest of the
    // record then keeps its zeros.
    const auto bytes = in.ConsumeBytes<std::uint8_t>(record.size());
    std::copy(bytes.begin(), bytes.end(), record.begin());
    // The fixed bytes are set after the copy, or the input would overwrite them. Bytes 12 and 14
    // keep only their low two bits, so 0xFE becomes 2.
    record[0] = Transponder::kMarker;
    record[11] = record[13] = 0;
    record[12] = static_cast<std::uint8_t>(record[12] & 3);
    record[14] = static_cast<std::uint8_t>(record[14] & 3);
    auto tp = std::make_unique<Transponder>();
    tp->decode(record);
    return tp;
}

// What one undo after a command must give back.
enum class UndoCheck {
    None,           // the command records no undo step
    Exact,          // the lists exactly as before
    ExceptPositions // the same, but for the group and sequence bytes a copy rewrites
};

// Runs one command and tells what an undo right after it restores.
UndoCheck runCommand(FuzzedDataProvider& in, Editor& editor, std::string& clipboard)
{
    Document& doc = editor.doc();
    // Taken before the command runs; it bounds the row arguments drawn below.
    const int rows = doc.transponderCount();
    // The upper bound must follow the cases: 0-22 have labels and 23 reaches the default branch.
    switch (in.ConsumeIntegralInRange(0, 23)) {
    case 0:
        editor.showChannelView();
        return UndoCheck::None;
    case 1:
        editor.showTransponderView();
        return UndoCheck::None;
    case 2:
        editor.setFocusControl(static_cast<FocusControl>(in.ConsumeIntegralInRange(0, 3)));
        return UndoCheck::None;
    case 3:
        editor.activateSlot(slotArg(in), in.ConsumeBool());
        return UndoCheck::None;
    case 4:
        // Without rows the range would be 0 to -1, which the provider refuses.
        if (rows > 0)
            editor.activateRow(in.ConsumeIntegralInRange(0, rows - 1), in.ConsumeBool());
        return UndoCheck::None;
    case 5:
        // The focus can be drawn as -2, one below the -1 that stands for none. The focused item
        // must still be -1 or more when checkInvariants looks at it afterwards.
        editor.setSlotSelection(Items(in, kSlotCount), in.ConsumeIntegralInRange(-2, 70));
        return UndoCheck::None;
    case 6:
        editor.setRowSelection(Items(in, rows), rows == 0 ? -1 : in.ConsumeIntegralInRange(-2, rows - 1));
        return UndoCheck::None;
    case 7:
        editor.deleteSelected();
        return UndoCheck::Exact;
    case 8:
        editor.insertEmptySlot();
        return UndoCheck::Exact;
    case 9:
        editor.addTransponder(newTransponder(in));
        return UndoCheck::Exact;
    case 10:
        editor.clear();
        return UndoCheck::Exact;
    case 11:
        editor.moveTo(in.ConsumeRandomLengthString(5));
        return UndoCheck::Exact;
    case 12:
        editor.drop(in.ConsumeIntegralInRange(-1, 80));
        return UndoCheck::Exact;
    case 13:
        // When there is nothing to copy, the text of an earlier copy or cut stays for later
        // pastes.
        if (auto text = editor.copy())
            clipboard = *text;
        return UndoCheck::None;
    // The undo is compared without the group and sequence bytes, since a cut also copies and the
    // copy rewrites them in the channels.
    case 14: {
        auto cut = editor.cut();
        if (cut.clipboard)
            clipboard = *cut.clipboard;
        return UndoCheck::ExceptPositions;
    }
    case 15:
        editor.paste(clipboard);
        return UndoCheck::Exact;
    case 16:
        editor.undo();
        return UndoCheck::None;
    case 17:
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0:
            selectTvChannels(editor);
            break;
        case 1:
            selectRadioChannels(editor);
            break;
        case 2:
            selectByDiseqc(editor, static_cast<DiseqcInput>(in.ConsumeIntegralInRange(0, 3)));
            break;
        case 3:
            selectWithoutTp(editor);
            break;
        case 4:
            selectDuplicated(editor);
            break;
        case 5:
            selectDuplicatedOnTp(editor);
            break;
        case 6:
            invertSlotSelection(editor);
            break;
        case 7:
            selectRowsWithoutChannels(editor);
            break;
        case 8:
            invertRowSelection(editor);
            break;
        default:
            selectAllSlots(editor);
            break;
        }
        return UndoCheck::None;
    case 18:
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            setActiveOnSelected(editor, in.ConsumeBool());
            break;
        case 1:
            setLockedOnSelected(editor, in.ConsumeBool());
            break;
        case 2:
            setPinOnSelected(editor, in.ConsumeBool());
            break;
        case 3:
            setEcmModeOnSelected(editor, static_cast<EcmMode>(in.ConsumeIntegralInRange(0, 2)));
            break;
        case 4:
            setCaSystemOnSelected(editor, static_cast<CaSystemId>(in.ConsumeIntegralInRange(0, 5)));
            break;
        default:
            setDiseqcOnSelected(editor, static_cast<DiseqcInput>(in.ConsumeIntegralInRange(0, 3)));
            break;
        }
        return UndoCheck::Exact;
    case 19: {
        // Both inputs are drawn before they are compared, so an equal pair uses up the same input
        // as a swap.
        const int x = in.ConsumeIntegralInRange(0, 3);
        const int y = in.ConsumeIntegralInRange(0, 3);
        if (x != y)
            swapDiseqc(editor, static_cast<DiseqcInput>(x),
                       static_cast<DiseqcInput>(y)); // records no undo step
        return UndoCheck::None;
    }
    // Shuffles the row indices from the end down, so order stays a permutation with each row
    // exactly once. With three rows, position 2 swaps with one of 0-2, then position 1 with one of
    // 0-1. With no rows the order is empty and the loop does not run.
    case 20: {
        std::vector<int> order(static_cast<std::size_t>(rows));
        std::iota(order.begin(), order.end(), 0);
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[in.ConsumeIntegralInRange<std::size_t>(0, i - 1)]);
        editor.applyRowOrder(order);
        return UndoCheck::None;
    }
    case 21:
        if (rows > 0)
            editor.showChannelsOnTransponder(doc.transponderAt(in.ConsumeIntegralInRange(0, rows - 1)).key(),
                                             in.ConsumeBool());
        return UndoCheck::None;
    case 22:
        editor.selectPanelChannelLine(in.ConsumeIntegralInRange(-1, 8));
        return UndoCheck::None;
    default: {
        if (!editor.canInsertChannelOnTransponder())
            return UndoCheck::None;
        // All answers are drawn before the call, so the input used does not depend on whether the
        // editor invokes the callback.
        NewChannelValues values;
        values.name = in.ConsumeRandomLengthString(10);
        values.sid = in.ConsumeIntegral<std::uint16_t>();
        values.transponderRow = rows == 0 ? -1 : in.ConsumeIntegralInRange(-1, rows - 1);
        values.radio = in.ConsumeBool();
        values.locked = in.ConsumeBool();
        values.pin = in.ConsumeBool();
        const bool ok = in.ConsumeBool();
        // The typed number runs from 0 to 1000, one past each end of the valid 1-999. The callback
        // returns no values when ok is false, which stands for a refused entry.
        editor.insertChannelOnTransponder(std::to_string(in.ConsumeIntegralInRange(0, 1000)),
                                          [&](int) -> std::optional<NewChannelValues> {
                                              if (!ok)
                                                  return std::nullopt;
                                              return values;
                                          });
        return UndoCheck::Exact;
    }
    }
}

} // namespace

// Each step takes a snapshot, runs one command and checks the rules. The undo comparison follows
// only if the command may have recorded a step, the input asks for it, and exactly one list
// changed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Document doc;
    fillDocument(in, doc);
    Editor editor(doc);
    editor.documentReplaced();
    // Checks the starting state too, so a later failure can be put down to a command.
    checkInvariants(editor);
    // Outlives the single step, so a paste can use what a much earlier command copied.
    std::string clipboard;

    // An exhausted provider returns the minimum of each range, so going on without input would
    // only repeat command 0.
    for (int step = 0; step < 40 && in.remaining_bytes() > 0; ++step) {
        const ListsSnapshot before = Snapshot(doc);
        const UndoCheck check = runCommand(in, editor, clipboard);
        checkInvariants(editor);
        if (check == UndoCheck::None || !in.ConsumeBool())
            continue;
        const ListsSnapshot after = Snapshot(doc);
        const bool channelsChanged = after.channels != before.channels || after.slotCount != before.slotCount;
        const bool rowsChanged = after.rows != before.rows;
        if (channelsChanged == rowsChanged)
            continue; // nothing changed, or both lists (not one undo step)
        // One undo acts on one list, chosen by the editor's state after the command. If rows
        // changed but undo would act on channels, it would not take back this command, so the
        // comparison is skipped.
        const bool onChannels = editor.undoActsOnChannels();
        if (channelsChanged != onChannels)
            continue;
        // Looks at the history of the list that changed; without an open step there, the undo is
        // not compared with the snapshot.
        if (!(onChannels ? editor.channelUndo() : editor.transponderUndo()).hasOpenStep())
            continue;
        editor.undo();
        checkInvariants(editor);
        // withoutPositions clears bytes only in channel records, so rows, duplicate marks and
        // counts must match exactly in both branches.
        if (check == UndoCheck::Exact)
            FUZZ_CHECK(Snapshot(doc) == before);
        else
            FUZZ_CHECK(withoutPositions(Snapshot(doc)) == withoutPositions(before));
    }
    return 0;
}
