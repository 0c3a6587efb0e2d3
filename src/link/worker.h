// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a link session off the caller's thread on a QThread, which gives the
// serial port the event dispatcher it needs without any event loop running.
// Create the QtSerialPort and the LinkEngine inside the job: the port belongs
// to the thread that creates it. Cancel through the engine's cancel flag; the
// callbacks run on the worker thread (post them to the GUI thread there).

#include <functional>
#include <memory>

class QThread;

namespace trq::link {

class LinkWorker {
public:
    LinkWorker();
    ~LinkWorker(); // waits for the job
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    // Starts `job` on a new thread; false if a job is still running.
    bool start(std::function<void()> job);
    bool running() const;
    // Waits for the job to end (at most `ms` milliseconds, -1 = no limit).
    bool wait(int ms = -1);

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace trq::link
