// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace trq::gui {

// Images of the slot list's image list, by the numbers the slot icon rule uses.
inline constexpr int kImageRadio = 14;
inline constexpr int kImageEmptySlot = 19;
inline constexpr int kImageTv = 22;
inline constexpr int kImageNoSid = 32;

// The picture of image `index` of the main image list (slot icons).
QIcon slotImage(int index);
// The picture of status image `index` (0 file, 1 selected channels,
// 2 channels, 3 transponders, 4 selected transponders, 5 warning).
QIcon statusImage(int index);
// A tool bar or menu picture by name ("save", "open", ...).
QIcon toolIcon(const QString& name);
// The program's own icon.
QIcon appIcon();

// Makes the compiled-in pictures available (the GUI is a static library).
void initResources();

} // namespace trq::gui
