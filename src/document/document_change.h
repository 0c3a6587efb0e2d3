// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <climits>

namespace trq {

// What a document operation changed, so that a view can refresh only that.
// Changes are merged: ranges grow to cover every touched index.
struct DocumentChange {
    enum Flag : unsigned {
        None = 0,
        SlotContent = 1u << 0,          // channels in slots [firstSlot, lastSlot] replaced or edited
        SlotStructure = 1u << 1,        // slots inserted or removed from firstSlot on (later slots moved)
        ChannelCount = 1u << 2,         // the channel count changed
        TransponderContent = 1u << 3,   // rows [firstRow, lastRow] replaced or edited
        TransponderStructure = 1u << 4, // rows inserted or removed from firstRow on
        DuplicateMarks = 1u << 5,       // some duplicate marks changed
        SystemSettings = 1u << 6,       // the system settings changed
        FileName = 1u << 7,             // the document's file name changed
        Modified = 1u << 8,             // a modified flag changed
        Reset = 1u << 9,                // the whole document was replaced (load, newDocument)
    };

    unsigned flags = None;
    int firstSlot = INT_MAX;
    int lastSlot = -1;
    int firstRow = INT_MAX;
    int lastRow = -1;

    bool has(Flag f) const { return (flags & f) != 0; }
    bool empty() const { return flags == None; }

    void addSlots(Flag f, int first, int last)
    {
        flags |= f;
        firstSlot = std::min(firstSlot, first);
        lastSlot = std::max(lastSlot, last);
    }
    void addRows(Flag f, int first, int last)
    {
        flags |= f;
        firstRow = std::min(firstRow, first);
        lastRow = std::max(lastRow, last);
    }
    void merge(const DocumentChange& other)
    {
        flags |= other.flags;
        firstSlot = std::min(firstSlot, other.firstSlot);
        lastSlot = std::max(lastSlot, other.lastSlot);
        firstRow = std::min(firstRow, other.firstRow);
        lastRow = std::max(lastRow, other.lastRow);
    }
};

} // namespace trq
