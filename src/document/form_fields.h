// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers shared by the editor forms' field rules.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace trq {

// Index of `text` among a combo box's item texts, or -1.
template <std::size_t N> int itemIndex(const std::array<std::string_view, N>& items, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    return -1;
}

// A list's choice: `item` when it lies within the list's `count` items (or is
// `none`, for a list that may have no selection); false and `target`
// unchanged otherwise.
inline bool chooseItem(int& target, int item, std::size_t count, int none = 0)
{
    if (item < none || item >= static_cast<int>(count))
        return false;
    target = item;
    return true;
}

// What an edit with a maximum length keeps of typed text.
inline std::string clip(std::string_view text, std::size_t maxLength)
{
    return std::string(text.substr(0, maxLength));
}

} // namespace trq
