// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/worker.h"

#include <QDeadlineTimer>
#include <QThread>

namespace trq::link {

// Holds at most one QThread: start swaps a finished thread for a new one, and the destructor
// blocks until the job ends.
LinkWorker::LinkWorker() = default;

LinkWorker::~LinkWorker()
{
    wait();
}

bool LinkWorker::start(std::function<void()> job)
{
    if (running())
        return false;
    // Joins the old thread before reset destroys it, which Qt forbids while it runs.
    wait();
    thread_.reset(QThread::create(std::move(job)));
    thread_->start();
    return true;
}

bool LinkWorker::running() const
{
    return thread_ && thread_->isRunning();
}

bool LinkWorker::wait(int ms)
{
    if (!thread_)
        return true;
    return thread_->wait(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
}

} // namespace trq::link
