// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/editor.h"

#include <stdexcept>
#include <string>

namespace trq {

namespace {

// A function-local static lives until the program ends, so the pointer that the constructor keeps
// to it stays valid.
const config::OptionSet& defaultOptions()
{
    static const config::OptionSet kDefaultOptions;
    return kDefaultOptions;
}

} // namespace

// State compared at EndCommand to tell the window what moved.
struct Editor::Snapshot {
    // Full copies rather than change marks, so a command that alters something and puts it back
    // raises no flag for it.
    ListSelection slots;
    ListSelection rows;
    ListView view;
    FocusControl focus;
    bool undoEnabled;
    std::vector<int> panelSlots;
    int panelLine;
};

// One open command: the result it is gathering and the state it started from. Frames form a stack,
// because one command may run inside another.
struct Editor::Frame {
    EditResult result;
    Snapshot before;
};

// Accepts 1 to 999 with blanks around it, one leading plus sign and leading zeros: " +007 " gives
// 7. A blank after the plus, a minus sign or any other character gives nullopt, as do 0 and 1000.
std::optional<int> parseSlotPosition(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // At most nine digits, so that value cannot overflow a 32-bit int in the loop below; the
    // largest sum is 999999999.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value >= 1000)
        return std::nullopt;
    return value;
}

Editor::Editor(Document& doc) : Editor(doc, defaultOptions(), config::defaultMessageTable()) {}

// Only the addresses of options and messages are kept, so both objects must outlive the editor.
Editor::Editor(Document& doc, const config::OptionSet& options, const config::MessageTable& messages)
    : doc_(doc), options_(&options), messages_(&messages), slotSel_(doc.slotCount()),
      rowSel_(doc.transponderCount())
{
}

// Defined here because frames_ owns Frame objects, and Frame is a complete type only in this
// source file.
Editor::~Editor() = default;

int Editor::shownSelectedCount() const
{
    return view_ == ListView::Channels ? slotSel_.selectedCount() : rowSel_.selectedCount();
}

// ---- command frames ----------------------------------------------------------------

void Editor::beginCommand()
{
    // Comes before the snapshot, so that a selection reset because the document changed outside
    // the editor is not reported as the work of this command. It also gives the primitives
    // selections that match the lists.
    syncSelectionSizes();
    auto frame = std::make_unique<Frame>(Frame{
        EditResult{},
        Snapshot{slotSel_, rowSel_, view_, focus_, undoEnabled_, panelSlots_, panelLine_},
    });
    frames_.push_back(std::move(frame));
    // Each beginUpdate is matched by one endUpdate, in endCommand or in abandonCommand.
    doc_.beginUpdate();
}

// Closes the innermost command: brings the panel list up to date, compares the editor with the
// snapshot to set the flags, and passes the result on to an enclosing command. Without an open
// command it returns an empty result.
EditResult Editor::endCommand()
{
    if (frames_.empty())
        return {};
    {
        const DocumentChange& change = frames_.back()->result.change;
        // Only changes to slots can make panelSlots_ stale, and it matters only while a key is
        // set. The refill has to come before the comparison below, or PanelChannelList would be
        // missed.
        if (panelKey_ && (change.has(DocumentChange::SlotStructure) ||
                          change.has(DocumentChange::SlotContent) || change.has(DocumentChange::Reset)))
            refillPanelChannelList();
    }
    std::unique_ptr<Frame> frame = std::move(frames_.back());
    frames_.pop_back();
    // Only the result is moved out; the snapshot stays in the frame, which lives until the
    // function returns, so b remains valid.
    EditResult result = std::move(frame->result);
    const Snapshot& b = frame->before;
    if (!b.slots.sameSelection(slotSel_))
        result.flags |= EditResult::SlotSelection;
    if (b.slots.focused() != slotSel_.focused())
        result.flags |= EditResult::SlotFocus;
    if (!b.rows.sameSelection(rowSel_))
        result.flags |= EditResult::RowSelection;
    if (b.rows.focused() != rowSel_.focused())
        result.flags |= EditResult::RowFocus;
    if (b.view != view_)
        result.flags |= EditResult::View;
    if (b.focus != focus_)
        result.flags |= EditResult::FocusControl;
    if (b.undoEnabled != undoEnabled_)
        result.flags |= EditResult::UndoEnabled;
    if (b.panelSlots != panelSlots_ || b.panelLine != panelLine_)
        result.flags |= EditResult::PanelChannelList;
    doc_.endUpdate();
    // The outer command takes over the flags, changes and messages of the inner one. Flags are
    // only added, so a change made by the inner command stays reported even if the outer one
    // reverses it.
    if (!frames_.empty())
        frames_.back()->result.merge(result);
    return result;
}

// Drops the innermost frame and its result without merging it into an outer one. It ends the
// document update but rolls nothing back: changes already made to the lists stay.
void Editor::abandonCommand()
{
    if (frames_.empty())
        return;
    frames_.pop_back();
    doc_.endUpdate();
}

// Like the other note functions and addMessage, this writes to the innermost open command and does
// nothing when there is none.
void Editor::noteChange(const DocumentChange& change)
{
    if (!frames_.empty())
        frames_.back()->result.change.merge(change);
}

void Editor::noteFlags(unsigned flags)
{
    if (!frames_.empty())
        frames_.back()->result.flags |= flags;
}

void Editor::notePerformed()
{
    if (!frames_.empty())
        frames_.back()->result.performed = true;
}

// The last call in a command wins, since only one slot is kept.
void Editor::scrollToSlot(int slot)
{
    if (!frames_.empty())
        frames_.back()->result.scrollToSlot = slot;
}

void Editor::scrollToRow(int row)
{
    if (!frames_.empty())
        frames_.back()->result.scrollToRow = row;
}

void Editor::addMessage(UserMessage message)
{
    if (!frames_.empty())
        frames_.back()->result.messages.push_back(std::move(message));
}

UserMessage Editor::tableMessage(int entry) const
{
    // Qualified in full, because the plain name would find this member function instead of the
    // free one.
    return ::trq::tableMessage(*messages_, entry);
}

void Editor::syncSelectionSizes()
{
    // The lists were changed behind the editor's back: start afresh rather
    // than keep a selection that no longer matches the items.
    if (slotSel_.count() != doc_.slotCount())
        slotSel_.reset(doc_.slotCount());
    if (rowSel_.count() != doc_.transponderCount())
        rowSel_.reset(doc_.transponderCount());
    // A row number past the end would make the panel refer to a transponder that is not there.
    if (currentTransponderIndex_ >= doc_.transponderCount())
        currentTransponderIndex_ = -1;
}

// ---- slot list primitives ------------------------------------------------------------

void Editor::insertSlotAt(int index, std::unique_ptr<Channel> channel, bool selected)
{
    // Asked before the move, after which channel is null either way.
    const bool hasChannel = channel != nullptr;
    doc_.insertSlot(index, std::move(channel));
    slotSel_.insert(index, selected);
    DocumentChange change;
    // Every slot from the insertion point to the end now holds something else, so the whole tail
    // is reported.
    change.addSlots(DocumentChange::SlotStructure, index, doc_.slotCount() - 1);
    if (hasChannel)
        change.flags |= DocumentChange::ChannelCount;
    noteChange(change);
    notePerformed();
}

void Editor::removeSlot(int index)
{
    // Both checks come before the first change, so a throw leaves the document, the selection and
    // the history as they were.
    if (index < 0 || index >= doc_.slotCount())
        throw std::out_of_range("slot index " + std::to_string(index));
    if (!closing_ && !channelUndo_.hasOpenStep())
        throw std::logic_error("slot removed without an open undo step");
    std::unique_ptr<Channel> channel = doc_.removeSlot(index);
    slotSel_.remove(index);
    DocumentChange change;
    // slotCount() is already the reduced count, so the range ends at the former last index:
    // removing slot 3 of 10 reports 3 to 9, where 9 no longer exists.
    change.addSlots(DocumentChange::SlotStructure, index, doc_.slotCount());
    if (channel)
        change.flags |= DocumentChange::ChannelCount;
    noteChange(change);
    notePerformed();
    // The record takes ownership of the channel, or of null for an empty slot.
    if (!closing_)
        recordChannelUndo(UndoKind::DeletedSlot, index, std::move(channel));
    // with the closing flag the channel is freed here
}

// Writes no undo record. The old channel goes back to the caller, which has to hand it to
// recordChannelUndo if the change is to be undone.
std::unique_ptr<Channel> Editor::replaceSlotChannel(int index, std::unique_ptr<Channel> channel)
{
    // Replacing one channel by another leaves the count alone; only filling or emptying a slot
    // changes it, and only then is the flag set.
    const int before = doc_.channelCount();
    std::unique_ptr<Channel> old = doc_.replaceChannel(index, std::move(channel));
    DocumentChange change;
    change.addSlots(DocumentChange::SlotContent, index, index);
    if (before != doc_.channelCount())
        change.flags |= DocumentChange::ChannelCount;
    noteChange(change);
    notePerformed();
    return old;
}

// For a channel changed in place: reports the slot, but writes no undo record.
void Editor::slotChannelEdited(int index)
{
    DocumentChange change;
    change.addSlots(DocumentChange::SlotContent, index, index);
    noteChange(change);
    notePerformed();
}

void Editor::renumberSlots()
{
    doc_.renumberSlots();
    noteFlags(EditResult::SlotCaptions);
}

void Editor::updateChannelCount()
{
    noteFlags(EditResult::ChannelCount);
}

// ---- transponder list primitives --------------------------------------------------------

void Editor::insertRowAt(int row, std::unique_ptr<Transponder> transponder, bool selected)
{
    doc_.insertTransponder(row, std::move(transponder));
    rowSel_.insert(row, selected);
    // Keeps the panel on the same transponder: if it shows row 4 and a row goes in at 4 or before,
    // that transponder is now at 5.
    if (currentTransponderIndex_ >= row)
        ++currentTransponderIndex_;
    DocumentChange change;
    change.addRows(DocumentChange::TransponderStructure, row, doc_.transponderCount() - 1);
    noteChange(change);
    notePerformed();
}

// Takes the row out and returns the transponder, without an undo record; deleteRows writes that
// itself.
std::unique_ptr<Transponder> Editor::removeRow(int row)
{
    std::unique_ptr<Transponder> transponder = doc_.removeTransponder(row);
    rowSel_.remove(row);
    if (currentTransponderIndex_ == row) {
        // The panel must not keep showing (and acting on) a row that has left.
        showTransponderDetails(-1);
    } else if (currentTransponderIndex_ > row) {
        --currentTransponderIndex_;
    }
    DocumentChange change;
    // As in removeSlot, the count is already reduced, so the range includes the former last row.
    change.addRows(DocumentChange::TransponderStructure, row, doc_.transponderCount());
    noteChange(change);
    notePerformed();
    return transponder;
}

std::unique_ptr<Transponder> Editor::replaceRow(int row, std::unique_ptr<Transponder> transponder)
{
    std::unique_ptr<Transponder> old = doc_.replaceTransponder(row, std::move(transponder));
    DocumentChange change;
    change.addRows(DocumentChange::TransponderContent, row, row);
    noteChange(change);
    notePerformed();
    return old;
}

void Editor::rowEdited(int row)
{
    DocumentChange change;
    change.addRows(DocumentChange::TransponderContent, row, row);
    noteChange(change);
    notePerformed();
}

// Returns whether the document found another row with this key, leaving out exceptIndex. Marks may
// change on any row, so the whole list is reported.
bool Editor::markDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    const bool found = doc_.markDuplicateTransponders(key, exceptIndex);
    DocumentChange change;
    change.addRows(DocumentChange::DuplicateMarks, 0, doc_.transponderCount() - 1);
    noteChange(change);
    return found;
}

void Editor::recheckDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    doc_.recheckDuplicateTransponders(key, exceptIndex);
    DocumentChange change;
    change.addRows(DocumentChange::DuplicateMarks, 0, doc_.transponderCount() - 1);
    noteChange(change);
}

// Changes nothing in the document; it only asks the window to rewrite the row captions.
void Editor::renumberTransponders()
{
    noteFlags(EditResult::RowCaptions);
}

// Reports the row for redrawing without marking the command as performed, which is where it
// differs from rowEdited.
void Editor::refreshTransponderItem(int row)
{
    DocumentChange change;
    change.addRows(DocumentChange::TransponderContent, row, row);
    noteChange(change);
}

void Editor::updateTransponderCount()
{
    noteFlags(EditResult::TransponderCount);
}

// ---- panels ---------------------------------------------------------------------------------

void Editor::showChannelDetails(int slot, bool withTransponder)
{
    noteFlags(EditResult::ChannelPanel);
    // A slot outside the list and an empty slot are treated alike: both give null and take the
    // branch below.
    const Channel* channel = slot >= 0 && slot < doc_.slotCount() ? doc_.channelAt(slot) : nullptr;
    channelPanelWithTransponder_ = withTransponder;
    if (channel == nullptr) {
        // The panel needs a number even without a channel, so it uses that of the focused slot,
        // and the first slot gets the focus if none has it. The transponder panel is cleared here
        // whatever withTransponder says.
        if (slotSel_.focused() < 0)
            slotSel_.setFocused(0);
        currentChannelNumber_ = slotSel_.focused() + 1;
        channelPanelSlot_ = -1;
        showTransponderDetails(-1);
        return;
    }
    currentChannelNumber_ = channel->number();
    channelPanelSlot_ = slot;
    // Passing false leaves the transponder panel and the panel channel list alone. Callers working
    // from a line of that list rely on this, because showTransponderDetails would reset the list
    // and its selected line.
    if (withTransponder)
        showTransponderDetails(doc_.findTransponderRow(channel->key()));
}

// Any row outside the list counts as none. The panel channel list is always reset, and is filled
// for the new transponder only if the option asks for it.
void Editor::showTransponderDetails(int row)
{
    noteFlags(EditResult::TransponderPanel);
    if (row < 0 || row >= doc_.transponderCount())
        row = -1;
    currentTransponderIndex_ = row;
    resetPanelChannelList();
    if (row >= 0 && options_->autoShowTransponderChannels) {
        panelKey_ = doc_.transponderAt(row).key();
        refillPanelChannelList();
    }
}

void Editor::resetPanelChannelList()
{
    panelSlots_.clear();
    // Without a key endCommand no longer refills the list, so it stays empty until another one is
    // set.
    panelKey_.reset();
    panelLine_ = -1;
}

// Scans all slots for channels with the current key and lists them in slot order.
void Editor::refillPanelChannelList()
{
    if (!panelKey_) {
        panelSlots_.clear();
        panelLine_ = -1;
        return;
    }
    std::vector<int> slots;
    for (int i = 0; i < doc_.slotCount(); ++i) {
        const Channel* channel = doc_.channelAt(i);
        if (channel != nullptr && channel->key() == *panelKey_)
            slots.push_back(i);
    }
    panelSlots_ = std::move(slots);
    if (panelLine_ >= static_cast<int>(panelSlots_.size()))
        panelLine_ = static_cast<int>(panelSlots_.size()) - 1;
}

// Returns null for a stale line as well. Inside a command the slots may have shifted while
// panelSlots_ still holds old indices, as it is refilled only at the end, so the slot range and
// the channel's key are checked again.
const Channel* Editor::panelChannelAt(int line) const
{
    if (!panelKey_ || line < 0 || line >= static_cast<int>(panelSlots_.size()))
        return nullptr;
    const int slot = panelSlots_[static_cast<std::size_t>(line)];
    if (slot < 0 || slot >= doc_.slotCount())
        return nullptr;
    const Channel* channel = doc_.channelAt(slot);
    if (channel == nullptr || channel->key() != *panelKey_)
        return nullptr;
    return channel;
}

std::string Editor::panelChannelText(int line) const
{
    const Channel* channel = panelChannelAt(line);
    if (channel == nullptr)
        return {};
    return std::to_string(channel->number()) + " - " + channel->name();
}

// In select mode the matching slots replace the slot selection and the panel list stays empty;
// otherwise they fill the panel list and the selection is untouched.
EditResult Editor::showChannelsOnTransponder(std::uint32_t key, bool selectMode)
{
    CommandScope scope(*this);
    resetPanelChannelList();
    if (selectMode) {
        slotSel_.clear();
        for (int i = 0; i < doc_.slotCount(); ++i) {
            const Channel* channel = doc_.channelAt(i);
            if (channel != nullptr && channel->key() == key)
                slotSel_.select(i);
        }
    } else {
        panelKey_ = key;
        refillPanelChannelList();
    }
    return scope.finish();
}

EditResult Editor::selectPanelChannelLine(int line)
{
    CommandScope scope(*this);
    if (panelChannelAt(line) != nullptr) {
        panelLine_ = line;
        // False keeps the list this line belongs to, together with the line just set.
        showChannelDetails(panelSlots_[static_cast<std::size_t>(line)], false);
    }
    return scope.finish();
}

// ---- views, focus, selection --------------------------------------------------------------------

EditResult Editor::showChannelView()
{
    CommandScope scope(*this);
    view_ = ListView::Channels;
    focus_ = FocusControl::SlotList;
    // Must follow the new view and focus, since both decide which history the Undo state is taken
    // from.
    refreshUndoEnabled();
    if (slotSel_.focused() < 0)
        slotSel_.setFocused(0);
    showChannelDetails(slotSel_.focused(), true);
    return scope.finish();
}

EditResult Editor::showTransponderView()
{
    CommandScope scope(*this);
    view_ = ListView::Transponders;
    focus_ = FocusControl::TransponderList;
    refreshUndoEnabled();
    return scope.finish();
}

// Undo is refreshed because the focus can switch histories: in the transponder view, moving to the
// panel channel list makes Undo act on channels.
EditResult Editor::setFocusControl(FocusControl control)
{
    CommandScope scope(*this);
    focus_ = control;
    refreshUndoEnabled();
    return scope.finish();
}

// Focuses the slot and shows its channel and transponder. With select it is added to the
// selection, which is not cleared first. A slot outside the list is ignored.
EditResult Editor::activateSlot(int slot, bool select)
{
    CommandScope scope(*this);
    if (slot >= 0 && slot < doc_.slotCount()) {
        slotSel_.setFocused(slot);
        if (select)
            slotSel_.select(slot);
        showChannelDetails(slot, true);
    }
    return scope.finish();
}

EditResult Editor::activateRow(int row, bool select)
{
    CommandScope scope(*this);
    if (row >= 0 && row < doc_.transponderCount()) {
        rowSel_.setFocused(row);
        if (select)
            rowSel_.select(row);
        showTransponderDetails(row);
    }
    return scope.finish();
}

// Replaces the selection. A focused value of -2 leaves the focus where it is; any other value is
// passed on as the new focus. setRowSelection follows the same rule.
EditResult Editor::setSlotSelection(const std::vector<int>& slots, int focused)
{
    CommandScope scope(*this);
    slotSel_.clear();
    for (const int s : slots)
        slotSel_.select(s);
    if (focused != -2)
        slotSel_.setFocused(focused);
    return scope.finish();
}

EditResult Editor::selectAllSlots()
{
    CommandScope scope(*this);
    slotSel_.selectAll();
    return scope.finish();
}

EditResult Editor::clearSlotSelection()
{
    CommandScope scope(*this);
    slotSel_.clear();
    return scope.finish();
}

EditResult Editor::setRowSelection(const std::vector<int>& rows, int focused)
{
    CommandScope scope(*this);
    rowSel_.clear();
    for (const int r : rows)
        rowSel_.select(r);
    if (focused != -2)
        rowSel_.setFocused(focused);
    return scope.finish();
}

EditResult Editor::selectAllRows()
{
    CommandScope scope(*this);
    rowSel_.selectAll();
    return scope.finish();
}

EditResult Editor::clearRowSelection()
{
    CommandScope scope(*this);
    rowSel_.clear();
    return scope.finish();
}

// Starts over after the document's contents were exchanged. The undo records go first, as their
// indices refer to the old lists. The selections are reset explicitly, because syncSelectionSizes
// compares only counts and would not notice a new document of the same size.
EditResult Editor::documentReplaced()
{
    CommandScope scope(*this);
    clearUndoHistory();
    slotSel_.reset(doc_.slotCount());
    rowSel_.reset(doc_.transponderCount());
    resetPanelChannelList();
    DocumentChange change;
    change.flags = DocumentChange::Reset | DocumentChange::ChannelCount;
    change.addSlots(DocumentChange::SlotStructure, 0, doc_.slotCount() - 1);
    change.addRows(DocumentChange::TransponderStructure, 0, doc_.transponderCount());
    noteChange(change);
    renumberTransponders();
    updateChannelCount();
    updateTransponderCount();
    slotSel_.setFocused(0);
    scrollToSlot(0);
    // Runs after the focus was set, because for an empty first slot the panel takes its number
    // from the focus.
    showChannelDetails(0, true);
    return scope.finish();
}

// ---- undo state ---------------------------------------------------------------------------------------

void Editor::beginChannelUndoStep()
{
    channelUndo_.beginStep();
    // Opening a step counts as doing something, even if no record follows.
    notePerformed();
    refreshUndoEnabled();
}

void Editor::recordChannelUndo(UndoKind kind, int index, std::unique_ptr<Channel> channel)
{
    // A wrong kind or a missing step is a programming error, caught before the modified flag or
    // the history is touched.
    if (!isChannelUndoKind(kind))
        throw std::invalid_argument("not a channel undo kind");
    if (!channelUndo_.hasOpenStep())
        throw std::logic_error("channel undo record without an open undo step");
    // Only the first change since the flag was last clear sets and reports it, so later records
    // add no further Modified changes.
    if (!doc_.channelsModified()) {
        doc_.setChannelsModified(true);
        DocumentChange change;
        change.flags = DocumentChange::Modified;
        noteChange(change);
    }
    channelUndo_.record(UndoRecord{index, kind, std::move(channel), nullptr});
    refreshUndoEnabled();
}

void Editor::beginTransponderUndoStep()
{
    transponderUndo_.beginStep();
    notePerformed();
    refreshUndoEnabled();
}

// The counterpart of recordChannelUndo, with its own history and its own modified flag, so the two
// lists are undone separately.
void Editor::recordTransponderUndo(UndoKind kind, int index, std::unique_ptr<Transponder> transponder)
{
    if (!isTransponderUndoKind(kind))
        throw std::invalid_argument("not a transponder undo kind");
    if (!transponderUndo_.hasOpenStep())
        throw std::logic_error("transponder undo record without an open undo step");
    if (!doc_.transpondersModified()) {
        doc_.setTranspondersModified(true);
        DocumentChange change;
        change.flags = DocumentChange::Modified;
        noteChange(change);
    }
    if (kind == UndoKind::AddedTransponder)
        transponder.reset(); // an added-transponder record owns nothing
    transponderUndo_.record(UndoRecord{index, kind, nullptr, std::move(transponder)});
    refreshUndoEnabled();
}

void Editor::enableUndo(bool on)
{
    undoEnabled_ = on;
}

// The focus counts as well as the view, because deletePanelChannel changes a slot and records it
// in the channel history even while the transponder list is shown.
bool Editor::undoActsOnChannels() const
{
    return view_ == ListView::Channels || focus_ == FocusControl::PanelChannelList;
}

void Editor::refreshUndoEnabled()
{
    // Undo is available exactly when the history it would act on has a step.
    enableUndo(undoActsOnChannels() ? channelUndo_.hasOpenStep() : transponderUndo_.hasOpenStep());
}

void Editor::clearUndoHistory()
{
    channelUndo_.clear();
    transponderUndo_.clear();
    enableUndo(false);
}

// The channel history is kept, so the state is worked out again instead of being switched off: in
// the channel view Undo can remain enabled.
EditResult Editor::clearTransponderUndoHistory()
{
    CommandScope scope(*this);
    transponderUndo_.clear();
    refreshUndoEnabled();
    return scope.finish();
}

} // namespace trq
