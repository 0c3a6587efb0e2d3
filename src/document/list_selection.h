// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace trq {

// Selection and focus of one list control (the slot list or the transponder
// list), kept item by item the way a list view keeps them: when items are
// inserted or removed the selection and the focus move with their items.
//
// Focus follows its item; when the focused item itself is removed the item
// that takes its index becomes focused (the last item when it was last;
// none when the list becomes empty).
class ListSelection {
public:
    explicit ListSelection(int count = 0);

    int count() const { return static_cast<int>(selected_.size()); }

    bool isSelected(int index) const;
    void select(int index, bool on = true);
    void clear();
    void selectAll();
    // Selected indexes in ascending order.
    std::vector<int> selected() const;
    int selectedCount() const { return selectedCount_; }
    // Same items selected (focus not compared).
    bool sameSelection(const ListSelection& other) const { return selected_ == other.selected_; }
    // Lowest selected index, -1 when none.
    int firstSelected() const;

    // Focused item, -1 for none.
    int focused() const { return focused_; }
    // -1 removes the focus; an index outside the list is ignored.
    void setFocused(int index);

    // Structural changes of the list, applied to selection and focus.
    void insert(int index, bool selected = false);
    void remove(int index);
    // Clears selection and focus and sets the item count.
    void reset(int count);

    friend bool operator==(const ListSelection&, const ListSelection&) = default;

private:
    std::vector<char> selected_;
    int selectedCount_ = 0;
    int focused_ = -1;
};

} // namespace trq
