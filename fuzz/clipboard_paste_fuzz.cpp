// SPDX-License-Identifier: GPL-3.0-or-later
// Pastes arbitrary clipboard text into a small document at any focus:
//  - one undo restores the lists exactly;
//  - pasting, copying what was pasted and pasting that copy at the same place
//    gives the same lists (copying only renumbers group and sequence bytes),
//    and copying again gives the same text;
//  - after every step the document keeps its rules.
//
// Input: the document (see FillDocument), then the focus and position, then
// the clipboard text (the rest).

#include "document/clipboard.h"
#include "fuzz_check.h"
#include "fuzz_document.h"

#include <string>

namespace {

using namespace trq;
using namespace trq::fuzz;

struct Place {
    bool channels = true;
    int index = -1; // focused slot or row, -1 for none
};

void Focus(Editor& editor, const Place& place)
{
    if (place.channels) {
        editor.ShowChannelView();
        editor.SetSlotSelection({}, place.index);
    } else {
        editor.ShowTransponderView();
        editor.SetFocusControl(FocusControl::TransponderList);
        const int rows = editor.Doc().TransponderCount();
        editor.SetRowSelection({}, rows == 0 ? -1 : std::min(place.index, rows - 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Document doc;
    FillDocument(in, doc);
    Editor editor(doc);
    editor.DocumentReplaced();

    Place place;
    place.channels = in.ConsumeBool();
    place.index = in.ConsumeIntegralInRange(-1, place.channels ? kSlotCount - 1 : 20);
    const std::string text = in.ConsumeRemainingBytesAsString();

    Focus(editor, place);
    const ListsSnapshot before = Snapshot(doc);
    editor.Paste(text);
    CheckInvariants(editor);
    const ListsSnapshot pasted = Snapshot(doc);
    const bool changed = !(pasted == before);
    if (!changed)
        return 0;

    editor.Undo();
    CheckInvariants(editor);
    FUZZ_CHECK(Snapshot(doc) == before);

    Focus(editor, place);
    editor.Paste(text);
    FUZZ_CHECK(Snapshot(doc) == pasted);
    const auto copied = editor.Copy();
    FUZZ_CHECK(copied.has_value());

    editor.Undo();
    FUZZ_CHECK(WithoutPositions(Snapshot(doc)) == WithoutPositions(before));
    Focus(editor, place);
    editor.Paste(*copied);
    CheckInvariants(editor);
    FUZZ_CHECK(WithoutPositions(Snapshot(doc)) == WithoutPositions(pasted));
    const auto again = editor.Copy();
    FUZZ_CHECK(again.has_value() && *again == *copied);
    return 0;
}
