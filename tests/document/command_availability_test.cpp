// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/command_availability.h"
#include "document/editor.h"
#include "edit_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace trq {
namespace {

using test::makeChannel;
using test::makeTp;

// The commands in the order of the expectation strings below.
constexpr EditorCommand kCommands[] = {
    EditorCommand::SelectChannels,
    EditorCommand::SetOnChannels,
    EditorCommand::SelectTransponders,
    EditorCommand::Edit,
    EditorCommand::Clear,
    EditorCommand::Move,
    EditorCommand::Drop,
    EditorCommand::InsertChannelOnTransponder,
    EditorCommand::Undo,
};

// One letter per command: 'a' offered and acting, 'o' offered without
// anything to act on, '-' not offered.
char letter(const CommandAvailability& a)
{
    // The acts flag is looked at only for an offered command, so '-' hides it.
    return !a.offered ? '-' : a.acts ? 'a' : 'o';
}

// One row of the table: how to bring the editor into a state, and the letter expected for each
// command in kCommands order. Adding or moving a command there means changing every expected
// string.
struct State {
    const char* name;
    bool transponder; // the document has the transponder of its channel
    std::function<void(Editor&)> setup;
    const char* expected; // SelCh SetCh SelTp Edit Clear Move Drop InsCh Undo
};

class Availability : public ::testing::TestWithParam<State> {};

TEST_P(Availability, FollowsViewSelectionFocusAndUndoState)
{
    const State& state = GetParam();
    Document doc;
    doc.replaceChannel(0, makeChannel("One", 0x00010001));
    doc.replaceChannel(1, makeChannel("Two", 0x00010001));
    if (state.transponder)
        doc.appendTransponder(makeTp(1, 1));
    doc.renumberSlots();
    Editor editor(doc);
    // The channels were put into the document directly, so the editor is told before setup runs;
    // setup then starts from a fresh editor.
    editor.documentReplaced();
    state.setup(editor);

    std::string letters;
    for (const EditorCommand command : kCommands)
        letters += letter(editor.availability(command));
    // Comparing whole strings shows the letters of all commands in one failure message.
    EXPECT_EQ(letters, state.expected);
}

const State kStates[] = {
    {"channels_nothing_selected", false, [](Editor&) {}, "aa-aaoao-"},
    {"channels_slot_selected_transponder_shown", true, [](Editor& e) { e.setSlotSelection({1}, 1); },
     "aa-aaaaa-"},
    {"channels_after_an_edit", false,
     [](Editor& e) {
         // The insertion leaves a step to undo. Clearing the selection afterwards makes Undo the
         // only letter that differs from the first row.
         e.insertEmptySlot();
         e.setSlotSelection({}, 0);
     },
     "aa-aaoaoa"},
    {"transponders_list_focused", true, [](Editor& e) { e.showTransponderView(); }, "--a----a-"},
    {"transponders_slot_still_selected", false,
     [](Editor& e) {
         // The selected slot does not bring the channel commands into this view. Inserting on a
         // transponder is offered but has none to act on, hence 'o'.
         e.setSlotSelection({0}, 0);
         e.showTransponderView();
     },
     "--a----o-"},
    {"transponders_channel_step_open", true,
     [](Editor& e) {
         // A channel step is open, but Undo stays '-' while the transponder list has the focus.
         e.insertEmptySlot();
         e.showTransponderView();
     },
     "--a----a-"},
    {"transponders_panel_list_focused", true,
     [](Editor& e) {
         // Same step as in the row above; moving the focus to the panel's channel list is what
         // adds Edit and Undo.
         e.insertEmptySlot();
         e.showTransponderView();
         e.setFocusControl(FocusControl::PanelChannelList);
     },
     "--aa---aa"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(States, Availability, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Availability, NamesTheViewThatOffersACommand)
{
    Document doc;
    Editor editor(doc);
    editor.documentReplaced();
    editor.showTransponderView();
    // Clear is not offered in the transponder view shown here, yet the answer still names the view
    // where it is.
    EXPECT_EQ(editor.availability(EditorCommand::Clear).view, ListView::Channels);
    EXPECT_EQ(editor.availability(EditorCommand::SetOnChannels).view, ListView::Channels);
    EXPECT_EQ(editor.availability(EditorCommand::SelectTransponders).view, ListView::Transponders);
    // Undo and Edit are offered in both views, depending on focus, so there is no single view to
    // name.
    EXPECT_FALSE(editor.availability(EditorCommand::Undo).view.has_value());
    EXPECT_FALSE(editor.availability(EditorCommand::Edit).view.has_value());
}

} // namespace
} // namespace trq
