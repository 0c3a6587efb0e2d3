// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/slot_caption_widths.h"

#include "document/document.h"
#include "gui/common/receiver_text.h"

#include <QFontMetrics>
#include <algorithm>

namespace trq::gui {

// Adds the cached width of a slot's number to that of its name, so a second call with the same
// font measures only numbers and names not met before.
int SlotCaptionWidths::widest(const Document& document, const QFont& font)
{
    // Cached widths hold only for the font they were measured in. Another document needs no reset,
    // since the keys are slot numbers and name bytes.
    if (!measured_ || font != font_) {
        font_ = font;
        measured_ = true;
        numbers_.clear();
        names_.clear();
    }
    // Slot 998 is shown as 999, so an empty document still yields the width of a three-digit
    // number.
    int widest = numberWidth(998);
    for (int i = 0; i < document.slotCount(); ++i) {
        if (const Channel* channel = document.channelAt(i)) {
            widest = std::max(widest, numberWidth(i) + nameWidth(channel->name()));
        }
    }
    return widest;
}

int SlotCaptionWidths::numberWidth(int slot)
{
    if (slot >= static_cast<int>(numbers_.size())) {
        numbers_.resize(static_cast<std::size_t>(slot) + 1, -1);
    }
    int& width = numbers_[static_cast<std::size_t>(slot)];
    if (width < 0) {
        width = QFontMetrics(font_).horizontalAdvance(QString::number(slot + 1));
    }
    return width;
}

int SlotCaptionWidths::nameWidth(const std::string& name)
{
    auto it = names_.find(name);
    if (it == names_.end()) {
        // Emptied before the insertion, so the map stays bounded and `it` is set anew from
        // emplace.
        if (names_.size() > 8192) {
            names_.clear();
        }
        const int width =
            QFontMetrics(font_).horizontalAdvance(QStringLiteral(" - ") + fromReceiverText(name));
        it = names_.emplace(name, width).first;
    }
    return it->second;
}

} // namespace trq::gui
