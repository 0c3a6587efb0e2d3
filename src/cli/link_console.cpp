// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/link_console.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace trq::cli {

// Prints session messages and a progress bar to stderr and keeps the two apart: each printed text
// goes through line, which wipes a visible bar first. The last text and whether show brought it
// are shared state, so a result reported through both show and log is printed once. The bar is
// drawn only on a terminal.
LinkConsole::LinkConsole() : tty_(::isatty(STDERR_FILENO) == 1) {}

LinkConsole::~LinkConsole()
{
    clearBar();
}

link::LinkCallbacks LinkConsole::callbacks()
{
    // The callbacks capture this, so the console must outlive whatever holds them.
    link::LinkCallbacks cb;
    cb.log = [this](const std::string& s) { log(s); };
    cb.show = [this](const std::string& s) { show(s); };
    cb.messageBox = [this](const link::MessageBox& b) { box(b); };
    cb.progress = [this](int pos, int max) { progress(pos, max); };
    return cb;
}

void LinkConsole::clearBar()
{
    if (barShown_) {
        std::fputs("\r\033[K", stderr);
        barShown_ = false;
        // With -1 the next progress call redraws even at the same percent.
        lastPercent_ = -1;
    }
}

void LinkConsole::line(const std::string& text)
{
    clearBar();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    last_ = text;
}

void LinkConsole::log(const std::string& text)
{
    // Results are both shown and logged: print them once.
    if (!(lastWasShow_ && text == last_))
        line(text);
    lastWasShow_ = false;
}

void LinkConsole::show(const std::string& text)
{
    if (lastWasShow_ || text != last_)
        line(text);
    lastWasShow_ = true;
}

void LinkConsole::box(const link::MessageBox& b)
{
    std::string text = b.text;
    for (auto& c : text)
        if (c == '\n')
            c = ' ';
    line(b.caption.empty() ? text : b.caption + ": " + text);
    lastWasShow_ = false;
}

void LinkConsole::progress(int position, int maximum)
{
    if (!tty_ || maximum <= 0)
        return;
    // 64-bit arithmetic keeps 100 * position from overflowing; 16384 of 32768 gives 50, drawn as
    // 20 hashes and 20 dots.
    const int percent = static_cast<int>(100LL * position / maximum);
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    constexpr int kWidth = 40;
    const int filled = kWidth * percent / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
    std::fflush(stderr);
    barShown_ = true;
}

} // namespace trq::cli
