// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/messages.h"

#include <stdexcept>

namespace trq::link {
namespace {

// Keeps the link's texts and notes, filled with English defaults that a translation can replace
// entry by entry. The lookups and setters that take an index pass through this check, so a bad one
// throws instead of reaching outside an array.
void checkIndex(int n, int limit)
{
    if (n < 0 || n >= limit)
        throw std::out_of_range("link message index out of range");
}

} // namespace

std::string_view linkMessageKey(int n)
{
    // The limit here is the 38 entries, not the 40 slots: index 38 throws, while text(38) returns
    // an empty slot.
    checkIndex(n, kLinkMessageCount);
    return config::linkMessageEntries()[static_cast<std::size_t>(n)].key;
}

std::string_view linkMessageDefault(int n)
{
    checkIndex(n, kLinkMessageCount);
    return config::linkMessageEntries()[static_cast<std::size_t>(n)].english;
}

LinkMessages::LinkMessages()
{
    for (int n = 0; n < kLinkMessageCount; ++n)
        texts_[static_cast<std::size_t>(n)] =
            std::string(config::linkMessageEntries()[static_cast<std::size_t>(n)].english);
    notes_ = config::filledLinkNotes(nullptr);
}

// The reference points into this object, so a later setText for the same entry changes what it
// shows.
const std::string& LinkMessages::text(int n) const
{
    checkIndex(n, kLinkMessageSlots);
    return texts_[static_cast<std::size_t>(n)];
}

void LinkMessages::setText(int n, std::string text)
{
    checkIndex(n, kLinkMessageSlots);
    texts_[static_cast<std::size_t>(n)] = std::move(text);
}

const std::string& LinkMessages::note(config::LinkNote n) const
{
    checkIndex(n, config::kLinkNoteCount);
    return notes_[static_cast<std::size_t>(n)];
}

void LinkMessages::setNote(config::LinkNote n, std::string text)
{
    checkIndex(n, config::kLinkNoteCount);
    notes_[static_cast<std::size_t>(n)] = std::move(text);
}

std::string LinkMessages::format(int n, std::initializer_list<long long> args) const
{
    // text() checks the index, so a bad one throws before any filling.
    return formatMessage(text(n), args);
}

} // namespace trq::link
