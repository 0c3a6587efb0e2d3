// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/list_selection.h"

#include <algorithm>

namespace trq {

// Keeps one flag per list item, a running count of the set flags and the focused index, and shifts
// them together as items come and go. Every change of a flag updates the count in the same step,
// so reading the count needs no scan. The owner has to report each insertion and removal at the
// index used in its own list, or the flags end up on other items.
ListSelection::ListSelection(int count) : selected_(static_cast<std::size_t>(std::max(count, 0)), 0) {}

bool ListSelection::isSelected(int index) const
{
    return index >= 0 && index < count() && selected_[static_cast<std::size_t>(index)] != 0;
}

void ListSelection::select(int index, bool on)
{
    if (index < 0 || index >= count())
        return;
    char& s = selected_[static_cast<std::size_t>(index)];
    // Without this return, selecting an item twice would count it twice.
    if ((s != 0) == on)
        return;
    s = on ? 1 : 0;
    selectedCount_ += on ? 1 : -1;
}

void ListSelection::clear()
{
    std::fill(selected_.begin(), selected_.end(), 0);
    selectedCount_ = 0;
}

void ListSelection::selectAll()
{
    std::fill(selected_.begin(), selected_.end(), 1);
    selectedCount_ = count();
}

std::vector<int> ListSelection::selected() const
{
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(selectedCount_));
    for (int i = 0; i < count(); ++i)
        if (selected_[static_cast<std::size_t>(i)] != 0)
            result.push_back(i);
    return result;
}

int ListSelection::firstSelected() const
{
    if (selectedCount_ == 0)
        return -1;
    const auto it = std::find(selected_.begin(), selected_.end(), 1);
    return static_cast<int>(it - selected_.begin());
}

void ListSelection::setFocused(int index)
{
    if (index == -1 || (index >= 0 && index < count()))
        focused_ = index;
}

void ListSelection::insert(int index, bool selected)
{
    // An index outside the list is moved to the nearest end, not ignored as in remove.
    index = std::clamp(index, 0, count());
    selected_.insert(selected_.begin() + index, selected ? 1 : 0);
    if (selected)
        ++selectedCount_;
    // With no focus the value is -1, which is below any index and so stays.
    if (focused_ >= index)
        ++focused_;
}

void ListSelection::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    // The flag must be read before the erase below drops it.
    if (selected_[static_cast<std::size_t>(index)] != 0)
        --selectedCount_;
    selected_.erase(selected_.begin() + index);
    // With focus on item 4 of 5, removing item 4 gives min(4, 3) = 3.
    if (focused_ > index)
        --focused_;
    else if (focused_ == index)
        focused_ = std::min(focused_, count() - 1); // -1 when the list became empty
}

void ListSelection::reset(int count)
{
    selected_.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    selectedCount_ = 0;
    focused_ = -1;
}

} // namespace trq
