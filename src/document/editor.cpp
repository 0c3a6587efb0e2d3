// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/editor.h"

#include <stdexcept>
#include <string>

namespace trq {

namespace {

const config::OptionSet& DefaultOptions()
{
    static const config::OptionSet options;
    return options;
}

} // namespace

// State compared at EndCommand to tell the window what moved.
struct Editor::Snapshot {
    ListSelection slots;
    ListSelection rows;
    ListView view;
    FocusControl focus;
    bool undoEnabled;
    std::vector<int> panelSlots;
    int panelLine;
};

struct Editor::Frame {
    EditResult result;
    Snapshot before;
};

std::optional<int> ParseSlotPosition(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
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

Editor::Editor(Document& doc) : Editor(doc, DefaultOptions(), config::defaultMessageTable()) {}

Editor::Editor(Document& doc, const config::OptionSet& options, const config::MessageTable& messages)
    : doc_(doc), options_(&options), messages_(&messages), slotSel_(doc.SlotCount()),
      rowSel_(doc.TransponderCount())
{
}

Editor::~Editor() = default;

int Editor::ShownSelectedCount() const
{
    return view_ == ListView::Channels ? slotSel_.SelectedCount() : rowSel_.SelectedCount();
}

// ---- command frames ----------------------------------------------------------------

void Editor::BeginCommand()
{
    SyncSelectionSizes();
    auto frame = std::make_unique<Frame>(Frame{
        EditResult{},
        Snapshot{slotSel_, rowSel_, view_, focus_, undoEnabled_, panelSlots_, panelLine_},
    });
    frames_.push_back(std::move(frame));
    doc_.BeginUpdate();
}

EditResult Editor::EndCommand()
{
    if (frames_.empty())
        return {};
    {
        const DocumentChange& change = frames_.back()->result.change;
        if (panelKey_ && (change.Has(DocumentChange::SlotStructure) ||
                          change.Has(DocumentChange::SlotContent) || change.Has(DocumentChange::Reset)))
            RefillPanelChannelList();
    }
    std::unique_ptr<Frame> frame = std::move(frames_.back());
    frames_.pop_back();
    EditResult result = std::move(frame->result);
    const Snapshot& b = frame->before;
    if (!b.slots.SameSelection(slotSel_))
        result.flags |= EditResult::SlotSelection;
    if (b.slots.Focused() != slotSel_.Focused())
        result.flags |= EditResult::SlotFocus;
    if (!b.rows.SameSelection(rowSel_))
        result.flags |= EditResult::RowSelection;
    if (b.rows.Focused() != rowSel_.Focused())
        result.flags |= EditResult::RowFocus;
    if (b.view != view_)
        result.flags |= EditResult::View;
    if (b.focus != focus_)
        result.flags |= EditResult::FocusControl;
    if (b.undoEnabled != undoEnabled_)
        result.flags |= EditResult::UndoEnabled;
    if (b.panelSlots != panelSlots_ || b.panelLine != panelLine_)
        result.flags |= EditResult::PanelChannelList;
    doc_.EndUpdate();
    if (!frames_.empty())
        frames_.back()->result.Merge(result);
    return result;
}

void Editor::AbandonCommand()
{
    if (frames_.empty())
        return;
    frames_.pop_back();
    doc_.EndUpdate();
}

void Editor::NoteChange(const DocumentChange& change)
{
    if (!frames_.empty())
        frames_.back()->result.change.Merge(change);
}

void Editor::NoteFlags(unsigned flags)
{
    if (!frames_.empty())
        frames_.back()->result.flags |= flags;
}

void Editor::NotePerformed()
{
    if (!frames_.empty())
        frames_.back()->result.performed = true;
}

void Editor::ScrollToSlot(int slot)
{
    if (!frames_.empty())
        frames_.back()->result.scrollToSlot = slot;
}

void Editor::ScrollToRow(int row)
{
    if (!frames_.empty())
        frames_.back()->result.scrollToRow = row;
}

void Editor::AddMessage(UserMessage message)
{
    if (!frames_.empty())
        frames_.back()->result.messages.push_back(std::move(message));
}

UserMessage Editor::TableMessage(int entry) const
{
    return ::trq::TableMessage(*messages_, entry);
}

void Editor::SyncSelectionSizes()
{
    // The lists were changed behind the editor's back: start afresh rather
    // than keep a selection that no longer matches the items.
    if (slotSel_.Count() != doc_.SlotCount())
        slotSel_.Reset(doc_.SlotCount());
    if (rowSel_.Count() != doc_.TransponderCount())
        rowSel_.Reset(doc_.TransponderCount());
    if (currentTransponderIndex_ >= doc_.TransponderCount())
        currentTransponderIndex_ = -1;
}

// ---- slot list primitives ------------------------------------------------------------

void Editor::InsertSlotAt(int index, std::unique_ptr<TChannel> channel, bool selected)
{
    const bool hasChannel = channel != nullptr;
    doc_.InsertSlot(index, std::move(channel));
    slotSel_.Insert(index, selected);
    DocumentChange change;
    change.AddSlots(DocumentChange::SlotStructure, index, doc_.SlotCount() - 1);
    if (hasChannel)
        change.flags |= DocumentChange::ChannelCount;
    NoteChange(change);
    NotePerformed();
}

void Editor::RemoveSlot(int index)
{
    if (index < 0 || index >= doc_.SlotCount())
        throw std::out_of_range("slot index " + std::to_string(index));
    if (!closing_ && !channelUndo_.HasOpenStep())
        throw std::logic_error("slot removed without an open undo step");
    std::unique_ptr<TChannel> channel = doc_.RemoveSlot(index);
    slotSel_.Remove(index);
    DocumentChange change;
    change.AddSlots(DocumentChange::SlotStructure, index, doc_.SlotCount());
    if (channel)
        change.flags |= DocumentChange::ChannelCount;
    NoteChange(change);
    NotePerformed();
    if (!closing_)
        RecordChannelUndo(UndoKind::DeletedSlot, index, std::move(channel));
    // with the closing flag the channel is freed here
}

std::unique_ptr<TChannel> Editor::ReplaceSlotChannel(int index, std::unique_ptr<TChannel> channel)
{
    const int before = doc_.ChannelCount();
    std::unique_ptr<TChannel> old = doc_.ReplaceChannel(index, std::move(channel));
    DocumentChange change;
    change.AddSlots(DocumentChange::SlotContent, index, index);
    if (before != doc_.ChannelCount())
        change.flags |= DocumentChange::ChannelCount;
    NoteChange(change);
    NotePerformed();
    return old;
}

void Editor::SlotChannelEdited(int index)
{
    DocumentChange change;
    change.AddSlots(DocumentChange::SlotContent, index, index);
    NoteChange(change);
    NotePerformed();
}

void Editor::RenumberSlots()
{
    doc_.RenumberSlots();
    NoteFlags(EditResult::SlotCaptions);
}

void Editor::UpdateChannelCount()
{
    NoteFlags(EditResult::ChannelCount);
}

// ---- transponder list primitives --------------------------------------------------------

void Editor::InsertRowAt(int row, std::unique_ptr<TTrq_tp> transponder, bool selected)
{
    doc_.InsertTransponder(row, std::move(transponder));
    rowSel_.Insert(row, selected);
    if (currentTransponderIndex_ >= row)
        ++currentTransponderIndex_;
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderStructure, row, doc_.TransponderCount() - 1);
    NoteChange(change);
    NotePerformed();
}

std::unique_ptr<TTrq_tp> Editor::RemoveRow(int row)
{
    std::unique_ptr<TTrq_tp> transponder = doc_.RemoveTransponder(row);
    rowSel_.Remove(row);
    if (currentTransponderIndex_ == row) {
        // The panel must not keep showing (and acting on) a row that has left.
        ShowTransponderDetails(-1);
    } else if (currentTransponderIndex_ > row) {
        --currentTransponderIndex_;
    }
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderStructure, row, doc_.TransponderCount());
    NoteChange(change);
    NotePerformed();
    return transponder;
}

std::unique_ptr<TTrq_tp> Editor::ReplaceRow(int row, std::unique_ptr<TTrq_tp> transponder)
{
    std::unique_ptr<TTrq_tp> old = doc_.ReplaceTransponder(row, std::move(transponder));
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderContent, row, row);
    NoteChange(change);
    NotePerformed();
    return old;
}

void Editor::RowEdited(int row)
{
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderContent, row, row);
    NoteChange(change);
    NotePerformed();
}

bool Editor::MarkDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    const bool found = doc_.MarkDuplicateTransponders(key, exceptIndex);
    DocumentChange change;
    change.AddRows(DocumentChange::DuplicateMarks, 0, doc_.TransponderCount() - 1);
    NoteChange(change);
    return found;
}

void Editor::RecheckDuplicateTransponders(std::uint32_t key, int exceptIndex)
{
    doc_.RecheckDuplicateTransponders(key, exceptIndex);
    DocumentChange change;
    change.AddRows(DocumentChange::DuplicateMarks, 0, doc_.TransponderCount() - 1);
    NoteChange(change);
}

void Editor::RenumberTransponders()
{
    NoteFlags(EditResult::RowCaptions);
}

void Editor::RefreshTransponderItem(int row)
{
    DocumentChange change;
    change.AddRows(DocumentChange::TransponderContent, row, row);
    NoteChange(change);
}

void Editor::UpdateTransponderCount()
{
    NoteFlags(EditResult::TransponderCount);
}

// ---- panels ---------------------------------------------------------------------------------

void Editor::ShowChannelDetails(int slot, bool withTransponder)
{
    NoteFlags(EditResult::ChannelPanel);
    const TChannel* channel = slot >= 0 && slot < doc_.SlotCount() ? doc_.ChannelAt(slot) : nullptr;
    channelPanelWithTransponder_ = withTransponder;
    if (channel == nullptr) {
        if (slotSel_.Focused() < 0)
            slotSel_.SetFocused(0);
        currentChannelNumber_ = slotSel_.Focused() + 1;
        channelPanelSlot_ = -1;
        ShowTransponderDetails(-1);
        return;
    }
    currentChannelNumber_ = channel->Number();
    channelPanelSlot_ = slot;
    if (withTransponder)
        ShowTransponderDetails(doc_.FindTransponderRow(channel->Key()));
}

void Editor::ShowTransponderDetails(int row)
{
    NoteFlags(EditResult::TransponderPanel);
    if (row < 0 || row >= doc_.TransponderCount())
        row = -1;
    currentTransponderIndex_ = row;
    ResetPanelChannelList();
    if (row >= 0 && options_->autoShowTransponderChannels) {
        panelKey_ = doc_.TransponderAt(row).Key();
        RefillPanelChannelList();
    }
}

void Editor::ResetPanelChannelList()
{
    panelSlots_.clear();
    panelKey_.reset();
    panelLine_ = -1;
}

void Editor::RefillPanelChannelList()
{
    if (!panelKey_) {
        panelSlots_.clear();
        panelLine_ = -1;
        return;
    }
    std::vector<int> slots;
    for (int i = 0; i < doc_.SlotCount(); ++i) {
        const TChannel* channel = doc_.ChannelAt(i);
        if (channel != nullptr && channel->Key() == *panelKey_)
            slots.push_back(i);
    }
    panelSlots_ = std::move(slots);
    if (panelLine_ >= static_cast<int>(panelSlots_.size()))
        panelLine_ = static_cast<int>(panelSlots_.size()) - 1;
}

const TChannel* Editor::PanelChannelAt(int line) const
{
    if (!panelKey_ || line < 0 || line >= static_cast<int>(panelSlots_.size()))
        return nullptr;
    const int slot = panelSlots_[static_cast<std::size_t>(line)];
    if (slot < 0 || slot >= doc_.SlotCount())
        return nullptr;
    const TChannel* channel = doc_.ChannelAt(slot);
    if (channel == nullptr || channel->Key() != *panelKey_)
        return nullptr;
    return channel;
}

std::string Editor::PanelChannelText(int line) const
{
    const TChannel* channel = PanelChannelAt(line);
    if (channel == nullptr)
        return {};
    return std::to_string(channel->Number()) + " - " + channel->Name();
}

EditResult Editor::ShowChannelsOnTransponder(std::uint32_t key, bool selectMode)
{
    CommandScope scope(*this);
    ResetPanelChannelList();
    if (selectMode) {
        slotSel_.Clear();
        for (int i = 0; i < doc_.SlotCount(); ++i) {
            const TChannel* channel = doc_.ChannelAt(i);
            if (channel != nullptr && channel->Key() == key)
                slotSel_.Select(i);
        }
    } else {
        panelKey_ = key;
        RefillPanelChannelList();
    }
    return scope.End();
}

EditResult Editor::SelectPanelChannelLine(int line)
{
    CommandScope scope(*this);
    if (PanelChannelAt(line) != nullptr) {
        panelLine_ = line;
        ShowChannelDetails(panelSlots_[static_cast<std::size_t>(line)], false);
    }
    return scope.End();
}

// ---- views, focus, selection --------------------------------------------------------------------

EditResult Editor::ShowChannelView()
{
    CommandScope scope(*this);
    view_ = ListView::Channels;
    focus_ = FocusControl::SlotList;
    RefreshUndoEnabled();
    if (slotSel_.Focused() < 0)
        slotSel_.SetFocused(0);
    ShowChannelDetails(slotSel_.Focused(), true);
    return scope.End();
}

EditResult Editor::ShowTransponderView()
{
    CommandScope scope(*this);
    view_ = ListView::Transponders;
    focus_ = FocusControl::TransponderList;
    RefreshUndoEnabled();
    return scope.End();
}

EditResult Editor::SetFocusControl(FocusControl control)
{
    CommandScope scope(*this);
    focus_ = control;
    RefreshUndoEnabled();
    return scope.End();
}

EditResult Editor::ActivateSlot(int slot, bool select)
{
    CommandScope scope(*this);
    if (slot >= 0 && slot < doc_.SlotCount()) {
        slotSel_.SetFocused(slot);
        if (select)
            slotSel_.Select(slot);
        ShowChannelDetails(slot, true);
    }
    return scope.End();
}

EditResult Editor::ActivateRow(int row, bool select)
{
    CommandScope scope(*this);
    if (row >= 0 && row < doc_.TransponderCount()) {
        rowSel_.SetFocused(row);
        if (select)
            rowSel_.Select(row);
        ShowTransponderDetails(row);
    }
    return scope.End();
}

EditResult Editor::SetSlotSelection(const std::vector<int>& slots, int focused)
{
    CommandScope scope(*this);
    slotSel_.Clear();
    for (const int s : slots)
        slotSel_.Select(s);
    if (focused != -2)
        slotSel_.SetFocused(focused);
    return scope.End();
}

EditResult Editor::SelectAllSlots()
{
    CommandScope scope(*this);
    slotSel_.SelectAll();
    return scope.End();
}

EditResult Editor::ClearSlotSelection()
{
    CommandScope scope(*this);
    slotSel_.Clear();
    return scope.End();
}

EditResult Editor::SetRowSelection(const std::vector<int>& rows, int focused)
{
    CommandScope scope(*this);
    rowSel_.Clear();
    for (const int r : rows)
        rowSel_.Select(r);
    if (focused != -2)
        rowSel_.SetFocused(focused);
    return scope.End();
}

EditResult Editor::SelectAllRows()
{
    CommandScope scope(*this);
    rowSel_.SelectAll();
    return scope.End();
}

EditResult Editor::ClearRowSelection()
{
    CommandScope scope(*this);
    rowSel_.Clear();
    return scope.End();
}

EditResult Editor::DocumentReplaced()
{
    CommandScope scope(*this);
    ClearUndoHistory();
    slotSel_.Reset(doc_.SlotCount());
    rowSel_.Reset(doc_.TransponderCount());
    ResetPanelChannelList();
    DocumentChange change;
    change.flags = DocumentChange::Reset | DocumentChange::ChannelCount;
    change.AddSlots(DocumentChange::SlotStructure, 0, doc_.SlotCount() - 1);
    change.AddRows(DocumentChange::TransponderStructure, 0, doc_.TransponderCount());
    NoteChange(change);
    RenumberTransponders();
    UpdateChannelCount();
    UpdateTransponderCount();
    slotSel_.SetFocused(0);
    ScrollToSlot(0);
    ShowChannelDetails(0, true);
    return scope.End();
}

// ---- undo state ---------------------------------------------------------------------------------------

void Editor::BeginChannelUndoStep()
{
    channelUndo_.BeginStep();
    NotePerformed();
    RefreshUndoEnabled();
}

void Editor::RecordChannelUndo(UndoKind kind, int index, std::unique_ptr<TChannel> channel)
{
    if (!IsChannelUndoKind(kind))
        throw std::invalid_argument("not a channel undo kind");
    if (!channelUndo_.HasOpenStep())
        throw std::logic_error("channel undo record without an open undo step");
    if (!doc_.ChannelsModified()) {
        doc_.SetChannelsModified(true);
        DocumentChange change;
        change.flags = DocumentChange::Modified;
        NoteChange(change);
    }
    channelUndo_.Record(UndoRecord{index, kind, std::move(channel), nullptr});
    RefreshUndoEnabled();
}

void Editor::BeginTransponderUndoStep()
{
    transponderUndo_.BeginStep();
    NotePerformed();
    RefreshUndoEnabled();
}

void Editor::RecordTransponderUndo(UndoKind kind, int index, std::unique_ptr<TTrq_tp> transponder)
{
    if (!IsTransponderUndoKind(kind))
        throw std::invalid_argument("not a transponder undo kind");
    if (!transponderUndo_.HasOpenStep())
        throw std::logic_error("transponder undo record without an open undo step");
    if (!doc_.TranspondersModified()) {
        doc_.SetTranspondersModified(true);
        DocumentChange change;
        change.flags = DocumentChange::Modified;
        NoteChange(change);
    }
    if (kind == UndoKind::AddedTransponder)
        transponder.reset(); // an added-transponder record owns nothing
    transponderUndo_.Record(UndoRecord{index, kind, nullptr, std::move(transponder)});
    RefreshUndoEnabled();
}

void Editor::EnableUndo(bool on)
{
    undoEnabled_ = on;
}

bool Editor::UndoActsOnChannels() const
{
    return view_ == ListView::Channels || focus_ == FocusControl::PanelChannelList;
}

void Editor::RefreshUndoEnabled()
{
    EnableUndo(UndoActsOnChannels() ? channelUndo_.HasOpenStep() : transponderUndo_.HasOpenStep());
}

void Editor::ClearUndoHistory()
{
    channelUndo_.Clear();
    transponderUndo_.Clear();
    EnableUndo(false);
}

EditResult Editor::ClearTransponderUndoHistory()
{
    CommandScope scope(*this);
    transponderUndo_.Clear();
    RefreshUndoEnabled();
    return scope.End();
}

} // namespace trq
