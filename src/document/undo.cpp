// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/undo.h"

#include <stdexcept>

namespace trq {

// Sorts undo kinds by list and keeps one list's undo steps. Records go into the open step;
// beginStep pushes it onto the closed ones, and takeOpenStep hands it out and reopens the newest
// closed one. record throws until beginStep has opened a step.
bool isChannelUndoKind(UndoKind kind)
{
    return kind == UndoKind::DeletedSlot || kind == UndoKind::ChangedSlot || kind == UndoKind::InsertedSlot;
}

bool isTransponderUndoKind(UndoKind kind)
{
    return kind == UndoKind::DeletedTransponder || kind == UndoKind::ChangedTransponder ||
           kind == UndoKind::AddedTransponder;
}

void UndoHistory::beginStep()
{
    if (open_) {
        closed_.push_back(std::move(*open_));
        open_.reset();
        while (closed_.size() > kMaxClosedSteps)
            closed_.pop_front(); // frees every object the oldest step's records own
    }
    open_.emplace();
}

void UndoHistory::record(UndoRecord record)
{
    if (!open_)
        throw std::logic_error("undo record without an open undo step");
    open_->push_back(std::move(record));
}

std::optional<UndoStep> UndoHistory::takeOpenStep()
{
    if (!open_)
        return std::nullopt;
    std::optional<UndoStep> step = std::move(open_);
    // A moved-from optional still holds a value, so without this reset an emptied step would stay
    // open when no closed one is left.
    open_.reset();
    if (!closed_.empty()) {
        open_ = std::move(closed_.back());
        closed_.pop_back();
    }
    return step;
}

void UndoHistory::clear()
{
    open_.reset();
    closed_.clear();
}

} // namespace trq
