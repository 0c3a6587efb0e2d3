// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Console reporting for the link commands: log lines, instruction/result
// texts and message boxes go to stderr; a text progress bar is drawn on
// stderr only when it is a terminal.

#include "link/engine.h"

#include <string>

namespace trq::cli {

class LinkConsole {
public:
    LinkConsole();
    ~LinkConsole();

    // Callbacks writing to this console.
    link::LinkCallbacks callbacks();

    void line(const std::string& text);
    void log(const std::string& text);
    void show(const std::string& text);
    void box(const link::MessageBox& box);
    void progress(int position, int maximum);

private:
    void clearBar();

    bool tty_;
    bool barShown_ = false;
    int lastPercent_ = -1;
    std::string last_;
    bool lastWasShow_ = false;
};

} // namespace trq::cli
