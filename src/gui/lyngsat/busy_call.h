// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace trq::gui {

// The hourglass while the program reads or transfers.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs `work` on a worker thread and waits for it with a busy indicator
// over `parent`: the program's windows keep repainting meanwhile, while the
// user cannot start anything else (the indicator is modal and has no
// Cancel button, as the work cannot be stopped from outside). Returns when
// the work has ended. Nothing else of the program runs on that thread.
void runWithBusyIndicator(QWidget* parent, const QString& text, const std::function<void()>& work);

} // namespace trq::gui
