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

void focus(Editor& editor, const Place& place)
{
    if (place.channels) {
        editor.showChannelView();
        editor.setSlotSelection({}, place.index);
    } else {
        editor.showTransponderView();
        editor.setFocusControl(FocusControl::TransponderList);
        const int rows = editor.doc().transponderCount();
        editor.setRowSelection({}, rows == 0 ? -1 : std::min(place.index, rows - 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    Document doc;
    fillDocument(in, doc);
    Editor editor(doc);
    editor.documentReplaced();

    Place place;
    place.channels = in.ConsumeBool();
    place.index = in.ConsumeIntegralInRange(-1, place.channels ? kSlotCount - 1 : 20);
    const std::string text = in.ConsumeRemainingBytesAsString();

    focus(editor, place);
    const ListsSnapshot before = Snapshot(doc);
    editor.paste(text);
    checkInvariants(editor);
    const ListsSnapshot pasted = Snapshot(doc);
    const bool changed = !(pasted == before);
    if (!changed)
        return 0;

    editor.undo();
    checkInvariants(editor);
    FUZZ_CHECK(Snapshot(doc) == before);

    focus(editor, place);
    editor.paste(text);
    FUZZ_CHECK(Snapshot(doc) == pasted);
    const auto copied = editor.copy();
    FUZZ_CHECK(copied.has_value());

    editor.undo();
    FUZZ_CHECK(withoutPositions(Snapshot(doc)) == withoutPositions(before));
    focus(editor, place);
    editor.paste(*copied);
    checkInvariants(editor);
    FUZZ_CHECK(withoutPositions(Snapshot(doc)) == withoutPositions(pasted));
    const auto again = editor.copy();
    FUZZ_CHECK(again.has_value() && *again == *copied);
    return 0;
}
