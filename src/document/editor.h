// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/command_availability.h"
#include "document/document.h"
#include "document/edit_result.h"
#include "document/list_merge.h"
#include "document/list_selection.h"
#include "document/undo.h"
#include "document/user_message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

// Which list the main window shows.
enum class ListView { Channels, Transponders };

// Which control has the keyboard focus; Delete, copy, cut, Paste and Undo act
// on it.
enum class FocusControl {
    None,             // some other control (a panel, a tool bar, nothing)
    SlotList,         // the channel slot list
    TransponderList,  // the transponder list
    PanelChannelList, // the transponder panel's channel list TpChList
};

// The channel editor's fields that "Insert channel on transponder" applies
// after OK, already read and checked by the channel editor's rules.
struct NewChannelValues {
    std::string name;        // EName (8-bit codes as stored)
    std::uint16_t sid = 0;   // ESid read by the SID option
    int transponderRow = -1; // the row chosen in ETp, -1 when nothing is chosen
    bool radio = false;      // EType "Radio" (otherwise "TV")
    bool locked = false;     // ELock
    bool pin = false;        // EPin
};

// A position typed into the position question: a whole decimal number from
// 1 to 999 (blanks around it are allowed); none otherwise.
std::optional<int> parseSlotPosition(std::string_view text);

// The main window's editing state and its structural commands, over a
// Document it does not own (the document must outlive the editor):
//
//  * the shown list, the control with the keyboard focus, the selection and
//    focused item of both lists;
//  * the panel state: current channel number, current transponder index,
//    what the channel panel shows, the panel channel list;
//  * the two undo histories, the Undo controls' enabled state, the closing
//    flag;
//  * the option set and message table the commands read (held by reference;
//    by default the built-in defaults).
//
// Every command returns an EditResult; the window applies it and then reads
// the new state from here. Commands from elsewhere (set commands, editors,
// importers) are written as
//
//     editor.beginCommand();
//     editor.beginChannelUndoStep();
//     editor.recordChannelUndo(UndoKind::ChangedSlot, i, std::make_unique<Channel>(*ch));
//     ... change the channel ...; editor.slotChannelEdited(i);
//     return editor.endCommand();
//
// using the primitives below, which keep selection, focus, channel count and
// the change report in step with the document. Changing the Document's lists
// directly (outside these primitives) must be followed by documentReplaced().
class Editor {
public:
    explicit Editor(Document& doc);
    Editor(Document& doc, const config::OptionSet& options, const config::MessageTable& messages);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // ---- collaborators --------------------------------------------------------

    Document& doc() { return doc_; }
    const Document& doc() const { return doc_; }
    // Held by reference: the referenced objects must outlive the editor.
    void setOptions(const config::OptionSet& options) { options_ = &options; }
    void setMessages(const config::MessageTable& messages) { messages_ = &messages; }
    const config::OptionSet& options() const { return *options_; }
    const config::MessageTable& messages() const { return *messages_; }

    // ---- editing state ----------------------------------------------------------

    ListView view() const { return view_; }
    FocusControl focus() const { return focus_; }

    // What can be done now: whether `command` is offered for the shown list
    // and the focused control, and whether running it would act on the
    // selection and state there are. The window's items and the batch tool
    // both follow this answer.
    CommandAvailability availability(EditorCommand command) const;

    // Selection and focus of the slot list (one entry per slot) and of the
    // transponder list (one entry per row). Mutable access is for commands
    // inside BeginCommand/endCommand (EndCommand reports what moved).
    const ListSelection& slotSelection() const { return slotSel_; }
    const ListSelection& rowSelection() const { return rowSel_; }
    ListSelection& slotSelection() { return slotSel_; }
    ListSelection& rowSelection() { return rowSel_; }
    // Number of selected items of the shown list (status panel 1).
    int shownSelectedCount() const;

    // Slot number (1-based) shown in the channel panel; 1 at start.
    int currentChannelNumber() const { return currentChannelNumber_; }
    // Row shown in the transponder panel; -1 (none) at start.
    int currentTransponderIndex() const { return currentTransponderIndex_; }
    // What the last ShowChannelDetails showed: the slot whose channel it
    // showed (-1: the "_" texts of an empty slot) and whether it looked up the
    // channel's transponder (Tp text "None" when not found) or not (Tp text
    // from the current transponder index, empty for -1).
    int channelPanelSlot() const { return channelPanelSlot_; }
    bool channelPanelWithTransponder() const { return channelPanelWithTransponder_; }

    // Closing flag: while set, slots that leave the list free their channels
    // and nothing is recorded.
    bool closing() const { return closing_; }
    void setClosing(bool on) { closing_ = on; }

    // ---- panel channel list -----------------------------------------------------
    //
    // The lines of the transponder panel's channel list, as slot indexes in
    // slot order, filled for one NID-TID key. The list is refilled for its key
    // after every command that changes the slot list, so a line never refers
    // to a slot whose channel has gone; PanelChannelAt still checks the slot.

    const std::vector<int>& panelChannelSlots() const { return panelSlots_; }
    // Key the list was filled for; none when it is empty by ShowTransponderDetails
    // or select mode.
    std::optional<std::uint32_t> panelChannelKey() const { return panelKey_; }
    // Selected line, -1 for none.
    int panelChannelLine() const { return panelLine_; }
    // The channel of a line, or null when the line does not exist or its slot
    // no longer holds a channel with the list's key.
    const Channel* panelChannelAt(int line) const;
    // Line text: number, " - ", name.
    std::string panelChannelText(int line) const;

    // showChannelsOnTransponder(key, select mode): list mode fills the panel
    // channel list with every channel of the key in slot order; select mode
    // empties it, clears the slot selection and selects every slot whose
    // channel has the key (focus and panels unchanged).
    EditResult showChannelsOnTransponder(std::uint32_t key, bool selectMode);
    // A line of the panel channel list was clicked or reached with the arrow
    // keys: it becomes the selected line and showChannelDetails(its channel,
    // without transponder).
    EditResult selectPanelChannelLine(int line);

    // ---- views, focus, selection events -------------------------------------------

    // Switching to the channel view: the slot list gets the focus; if no slot
    // is focused slot 1 is; showChannelDetails(focused slot, with transponder).
    EditResult showChannelView();
    // Switching to the transponder view: the transponder list gets the focus.
    EditResult showTransponderView();
    // The keyboard focus moved (into or out of the panel channel list and the
    // like); updates the Undo controls.
    EditResult setFocusControl(FocusControl control);

    // The slot list's current slot changed: focus `slot` (selecting it when
    // `select`), showChannelDetails(its channel or none, with transponder).
    EditResult activateSlot(int slot, bool select = true);
    // The transponder list's current row changed: focus `row` (selecting it when
    // `select`), showTransponderDetails(row).
    EditResult activateRow(int row, bool select = true);

    // Selection helpers (no panel update).
    EditResult setSlotSelection(const std::vector<int>& slots, int focused = -2); // -2: keep focus
    EditResult selectAllSlots();
    EditResult clearSlotSelection();
    EditResult setRowSelection(const std::vector<int>& rows, int focused = -2);
    EditResult selectAllRows();
    EditResult clearRowSelection();

    // After the document's lists were replaced as a whole (a loaded image,
    // New): ClearUndoHistory, Undo disabled, both selections cleared and
    // sized to the lists, the panel channel list emptied, slot 1 focused,
    // showChannelDetails(slot 1, with transponder).
    EditResult documentReplaced();

    // ---- structural commands --------------------------------------------------------

    // Delete: acts on the control with the focus (slot list: remove the
    // selected slots and append empty ones; panel channel list: take the
    // selected line's channel out of its slot; transponder list: remove the
    // selected rows). Nothing selected or another control: nothing.
    EditResult deleteSelected();
    // Insert in the channel view: an empty slot before the focused one,
    // the last slot drops off.
    EditResult insertEmptySlot();
    // Insert in the transponder view after the transponder editor gave
    // a new transponder: appended, selected, focused, duplicate mark computed.
    EditResult addTransponder(std::unique_ptr<Transponder> transponder);
    // Clear: empties the selected slots in place.
    EditResult clear();
    // True when Move to... would ask for a position (a slot is selected).
    bool canMove() const { return slotSel_.selectedCount() > 0; }
    // Move to... after the position question was answered with OK: `answer`
    // is the typed text. Not a number from 1 to 999: "Wrong value!!!" and
    // nothing else.
    EditResult moveTo(std::string_view answer);
    // Slots dragged within the slot list: the selected slots land just before `targetSlot`
    // (-1 or out of range: nothing).
    EditResult drop(int targetSlot);

    // Inserting a channel from the transponder panel's menu. Possible only while the panel shows a
    // transponder; then the window asks the position and calls
    // InsertChannelOnTransponder with the answer. `runEditor` runs the channel
    // editor prepared for a new channel at that position (caption: message
    // 4, a blank and the answer) and returns its values, or none on Cancel.
    bool canInsertChannelOnTransponder() const { return currentTransponderIndex_ >= 0; }
    EditResult
    insertChannelOnTransponder(std::string_view answer,
                               const std::function<std::optional<NewChannelValues>(int position)>& runEditor);

    // ---- clipboard -------------------------------------------------------------------

    // Copy: the text to put on the clipboard (replacing what is there),
    // or none when nothing is copied (another control focused, nothing
    // selected). Copying a channel sets its group byte to 0 and its sequence
    // field to its slot index.
    std::optional<std::string> copy();
    std::optional<std::string> copyChannels();
    std::optional<std::string> copyTransponders();
    // Cut: Copy, then Delete.
    struct CutResult {
        std::optional<std::string> clipboard;
        EditResult result;
    };
    CutResult cut();
    // Paste with the clipboard's text: into the focused list. Text that
    // is not a block of that list's kind changes nothing except clearing the
    // list's selection.
    EditResult paste(std::string_view clipboardText);

    // ---- merging lists from elsewhere --------------------------------------------------
    //
    // The one pattern by which paste and every import hand channels and
    // transponders to the lists (see list_merge.h). MergeChannelSlots and
    // MergeTransponderRows need an open undo step in their list.

    // Inserts a slot for every entry in order (a null entry gives an empty
    // slot) as `placement` says, each recorded as an inserted slot right after
    // its insertion. Returns the indexes the slots got, in order.
    std::vector<int> mergeChannelSlots(std::vector<std::unique_ptr<Channel>> channels,
                                       const SlotPlacement& placement);
    // While the slot list has more than 999 slots, removes slot 999 (slot
    // deletion rule: recorded as a deleted slot, the channel count follows).
    void trimSlots();
    // Inserts the transponders as one block of rows, in order, starting at
    // `placement.index` (the end of the list for -1): every row is inserted
    // at that index from the last to the first, each recorded as an added
    // transponder with that same index and refreshed. Returns the index.
    int mergeTransponderRows(std::vector<std::unique_ptr<Transponder>> transponders,
                             const RowPlacement& placement);
    // The import merge, one undo step per list merged: drops duplicates as
    // chosen; channels (unless None) are inserted before options.beforeIndex
    // or at their own numbers, the list is trimmed back to 999 slots and
    // renumbered, and the first imported channel is focused, scrolled into
    // view and shown; transponders (unless None) are appended after the
    // last row without duplicate marks. A list that receives nothing gets
    // no undo step and no modified mark. Channels that do not fit in the
    // 999 slots (a slot past the end, a number of 0 or above 999) are left
    // out and counted in a message (notImportedMessage).
    EditResult mergeImport(const ImportLists& lists, const ImportMergeOptions& options);

    // ---- undo --------------------------------------------------------------------------

    const UndoHistory& channelUndo() const { return channelUndo_; }
    const UndoHistory& transponderUndo() const { return transponderUndo_; }

    void beginChannelUndoStep();
    // Sets the channel-list modified flag, appends the record to the open
    // channel step and updates the Undo controls. Kinds 0-2 only.
    void recordChannelUndo(UndoKind kind, int index, std::unique_ptr<Channel> channel = nullptr);
    void beginTransponderUndoStep();
    // The same for the transponder list. Kinds 3-5; an added-transponder
    // record owns nothing (a transponder passed with it is not kept).
    void recordTransponderUndo(UndoKind kind, int index, std::unique_ptr<Transponder> transponder = nullptr);

    // Undo controls (bUndo, mUndo, pUndo) enabled.
    bool undoEnabled() const { return undoEnabled_; }
    void enableUndo(bool on);
    // Whether Undo would act on the channel history: in the channel view, and
    // in the transponder view while the panel channel list has the focus.
    bool undoActsOnChannels() const;
    // Enables the Undo controls exactly when the history Undo would act on
    // has an open step.
    void refreshUndoEnabled();

    // The transponder list was sorted by a column: puts the rows in `order` (order[i] is the former index of
    // the row that goes to i; a permutation of every row, otherwise
    // std::invalid_argument and nothing changes). Selection, focus and the
    // shown row follow their rows; then the rows are renumbered, row 0 is
    // focused when none is, showTransponderDetails(the focused row), it is
    // scrolled into view, and with two or more rows the transponder undo
    // history is cleared.
    EditResult applyRowOrder(const std::vector<int>& order);

    // Discards every step of both lists; Undo disabled.
    void clearUndoHistory();
    // Discards every transponder step; Undo controls refreshed (called after
    // sorting the transponder list).
    EditResult clearTransponderUndoHistory();

    // Undo: the channel view gives the slot list the focus and runs
    // UndoChannelStep; the transponder view runs UndoChannelStep while the
    // panel channel list has the focus, UndoTransponderStep otherwise.
    EditResult undo();
    EditResult undoChannelStep();
    EditResult undoTransponderStep();

    // ---- building blocks for commands -------------------------------------------------
    //
    // BeginCommand/EndCommand bracket one command (nestable). The document
    // collects its change reports into one list update meanwhile. EndCommand
    // returns what happened since the matching BeginCommand: the document
    // change, and flags for selection, focus, panels, undo state, view and
    // focus control that moved.
    void beginCommand();
    EditResult endCommand();
    // Drops the innermost command bracket without a result (for unwinding
    // after an exception); what the command changed stays changed.
    void abandonCommand();

    // BeginCommand on construction; finish() returns EndCommand's result; a
    // scope left without finish() (an exception) abandons the command, so the
    // document's list update is always closed.
    class CommandScope {
    public:
        explicit CommandScope(Editor& editor) : editor_(editor) { editor_.beginCommand(); }
        ~CommandScope()
        {
            if (!ended_)
                editor_.abandonCommand();
        }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;
        EditResult finish()
        {
            ended_ = true;
            return editor_.endCommand();
        }

    private:
        Editor& editor_;
        bool ended_ = false;
    };

    // Slot list. None of these records undo information except RemoveSlot,
    // which applies the slot deletion rule (recordChannelUndo(the channel,
    // deleted slot, index) unless closing; with the closing flag the channel
    // is freed). They keep the channel count and the selection in step.
    void insertSlotAt(int index, std::unique_ptr<Channel> channel, bool selected = false);
    void removeSlot(int index);
    std::unique_ptr<Channel> replaceSlotChannel(int index, std::unique_ptr<Channel> channel);
    // A slot's channel was changed in place (fields, name, SID, type).
    void slotChannelEdited(int index);
    void renumberSlots();
    void updateChannelCount();

    // Transponder list. InsertRowAt and RemoveRow leave duplicate marks to
    // the caller (MarkDuplicateTransponders / RecheckDuplicateTransponders).
    void insertRowAt(int row, std::unique_ptr<Transponder> transponder, bool selected = false);
    std::unique_ptr<Transponder> removeRow(int row);
    std::unique_ptr<Transponder> replaceRow(int row, std::unique_ptr<Transponder> transponder);
    void rowEdited(int row);
    bool markDuplicateTransponders(std::uint32_t key, int exceptIndex);
    void recheckDuplicateTransponders(std::uint32_t key, int exceptIndex);
    void renumberTransponders();
    void refreshTransponderItem(int row);
    void updateTransponderCount();

    // ShowChannelDetails: `slot` < 0 or an empty slot shows the "_" texts
    // for the focused slot (focusing slot 1 when none is) and
    // showTransponderDetails(-1); a channel sets the current channel number
    // to its number and, with `withTransponder`, showTransponderDetails(the
    // first row with its key, or -1).
    void showChannelDetails(int slot, bool withTransponder);
    // ShowTransponderDetails: current transponder index := row (-1: none);
    // the panel channel list is emptied, then filled for the row's key when
    // the "Auto show channels on tp" option is on.
    void showTransponderDetails(int row);

    void scrollToSlot(int slot);
    void scrollToRow(int row);
    void addMessage(UserMessage message);
    UserMessage tableMessage(int entry) const;

private:
    struct Snapshot;
    struct Frame;

    void noteChange(const DocumentChange& change);
    void noteFlags(unsigned flags);
    void notePerformed();
    void syncSelectionSizes();
    void refillPanelChannelList();
    void resetPanelChannelList();

    EditResult deleteSlots();
    EditResult deletePanelChannel();
    EditResult deleteRows();
    EditResult pasteChannels(int slot, std::string_view text);
    EditResult pasteTransponders(int row, std::string_view text);
    void moveSelectedSlots(int position);

    Document& doc_;
    const config::OptionSet* options_;
    const config::MessageTable* messages_;

    ListView view_ = ListView::Channels;
    FocusControl focus_ = FocusControl::SlotList;
    ListSelection slotSel_;
    ListSelection rowSel_;

    int currentChannelNumber_ = 1;
    int currentTransponderIndex_ = -1;
    int channelPanelSlot_ = -1;
    bool channelPanelWithTransponder_ = true;

    std::vector<int> panelSlots_;
    std::optional<std::uint32_t> panelKey_;
    int panelLine_ = -1;

    UndoHistory channelUndo_;
    UndoHistory transponderUndo_;
    bool undoEnabled_ = false;
    bool closing_ = false;

    std::vector<std::unique_ptr<Frame>> frames_;
};

} // namespace trq
