// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <string>
#include <unordered_map>
#include <vector>

namespace trq {
class Document;
}

namespace trq::gui {

// The width of the widest slot caption ("NNN - Name") in a font. Most
// commands touch many slots and the list measures after each of them, so
// the widths of the slot numbers and of the names are measured once each
// and a caption's width is their sum.
class SlotCaptionWidths {
public:
    int widest(const Document& document, const QFont& font);

private:
    int numberWidth(int slot);
    int nameWidth(const std::string& name);

    QFont font_;
    bool measured_ = false;
    std::vector<int> numbers_;                   // by slot; -1 not measured yet
    std::unordered_map<std::string, int> names_; // " - Name" by the name's bytes
};

} // namespace trq::gui
