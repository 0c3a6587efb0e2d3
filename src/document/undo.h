// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/channel.h"
#include "image/transponder.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace trq {

// Kind of an undo record. The numbers are the record kinds the editor has
// always used; channel kinds are 0-2, transponder kinds 3-5.
enum class UndoKind : int {
    DeletedSlot = 0,        // a slot left the slot list; holds its channel (or none)
    ChangedSlot = 1,        // a slot's content was replaced or edited; holds the old channel (or none)
    InsertedSlot = 2,       // a slot was inserted; holds nothing
    DeletedTransponder = 3, // a row was removed; holds its transponder
    ChangedTransponder = 4, // a row's transponder was replaced; holds the replaced one
    AddedTransponder = 5,   // a row was added; holds nothing
};

bool isChannelUndoKind(UndoKind kind);
bool isTransponderUndoKind(UndoKind kind);

// One change: the slot or row index at the moment of the change (for a
// removal the index the item had just before it left, for an insertion the
// index it got), the kind, and the object the record owns. A channel record
// owns at most a channel, a transponder record at most a transponder;
// discarding the record frees it.
struct UndoRecord {
    int index = 0;
    UndoKind kind = UndoKind::InsertedSlot;
    std::unique_ptr<Channel> channel;
    std::unique_ptr<Transponder> transponder;
};

// The records of one command, in the order they were made.
using UndoStep = std::vector<UndoRecord>;

// The undo history of one list: the open step (the newest, or none) and a
// stack of at most kMaxClosedSteps closed steps below it, so at most five
// commands per list can be undone. Discarding a step frees every object its
// records own.
class UndoHistory {
public:
    static constexpr std::size_t kMaxClosedSteps = 4;

    // If a step is open, push it onto the history (discarding the oldest
    // while more than kMaxClosedSteps are kept); open a new empty step.
    void beginStep();
    // Appends a record to the open step. Recording without an open step is a
    // caller error: std::logic_error.
    void record(UndoRecord record);

    bool hasOpenStep() const { return open_.has_value(); }
    const UndoStep* openStep() const { return open_ ? &*open_ : nullptr; }
    // Closed steps, oldest first.
    const std::deque<UndoStep>& closedSteps() const { return closed_; }
    // Number of steps that can be undone (open + closed).
    std::size_t depth() const { return closed_.size() + (open_ ? 1 : 0); }

    // Takes the open step out for undoing and makes the newest closed step
    // the open one (or leaves none open). Empty optional when none is open.
    std::optional<UndoStep> takeOpenStep();

    // Discards every step, the open one included.
    void clear();

private:
    std::optional<UndoStep> open_;
    std::deque<UndoStep> closed_;
};

} // namespace trq
