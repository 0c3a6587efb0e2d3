// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/link_runner.h"

#include "gui/common/receiver_text.h"
#include "link/qt_serial_port.h"
#include "link/worker.h"

#include <QMetaObject>
#include <exception>

namespace trq::gui {

namespace {

QString local(const std::string& text)
{
    return fromLinkText(text);
}

} // namespace

LinkRunner::LinkRunner(QObject* parent) : QObject(parent), worker_(std::make_unique<link::LinkWorker>()) {}

LinkRunner::~LinkRunner()
{
    // stop() only signals. The wait below it is what keeps the mutex, queue and flags alive until
    // run(), which uses them through this, has returned.
    stop();
    worker_->wait();
}

LinkRunner::PortFactory LinkRunner::serialPortFactory()
{
    return [](const link::LinkSettings& settings) -> std::unique_ptr<link::Port> {
        return std::make_unique<link::QtSerialPort>(link::portDeviceForName(settings.portName));
    };
}

bool LinkRunner::start(link::SessionSetup setup, PortFactory factory, bool skipConnect)
{
    if (active_)
        return false;
    worker_->wait(); // the last session has said it ended: its thread is leaving
    {
        // Done only after the wait, so a stop() meant for the previous session is cleared here
        // without that session's thread missing it.
        std::lock_guard lock(mutex_);
        requests_.clear();
        stopping_ = false;
    }
    // Both flags belong to the window's thread and need no lock: run() changes them only through
    // post(). busy_ starts true, so request() refuses until the connect result is delivered.
    active_ = true;
    busy_ = true;
    auto job = [this, setup = std::move(setup), factory = std::move(factory), skipConnect]() mutable {
        run(std::move(setup), std::move(factory), skipConnect);
    };
    if (!worker_->start(std::move(job))) {
        // No run() means no ended() signal, so the flags are put back here.
        active_ = busy_ = false;
        return false;
    }
    return true;
}

bool LinkRunner::request(link::Operation op, const std::filesystem::path& file)
{
    if (!active_ || busy_)
        return false;
    busy_ = true;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({op, file});
    }
    wake_.notify_all();
    return true;
}

void LinkRunner::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        requests_.clear();
        // engine_ is null before run() publishes it and after the session closes. Holding the
        // mutex keeps the engine from being destroyed during cancel().
        if (engine_ != nullptr)
            engine_->cancel();
    }
    wake_.notify_all();
}

void LinkRunner::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void LinkRunner::postProgress(int position, int maximum)
{
    progressPos_.store(position);
    progressMax_.store(maximum);
    // If 1, 2 and 3 of 10 arrive before the event loop turns, the first posts, the others only
    // store, and one signal carries 3 of 10.
    if (progressPending_.exchange(true))
        return; // the one posted earlier shows the latest values
    post([this] {
        // Cleared before the loads: a value stored after them then posts its own update, so the
        // last one is not lost.
        progressPending_.store(false);
        emit progressChanged(progressPos_.load(), progressMax_.load());
    });
}

void LinkRunner::run(link::SessionSetup setup, PortFactory factory, bool skipConnect)
{
    link::LinkCallbacks cb;
    // The text is converted and captured by value, because the lambda runs later, when s may be
    // gone.
    cb.log = [this](const std::string& s) { post([this, t = local(s)] { emit logLine(t); }); };
    cb.show = [this](const std::string& s) { post([this, t = local(s)] { emit showText(t); }); };
    cb.progress = [this](int pos, int max) { postProgress(pos, max); };
    cb.messageBox = [this](const link::MessageBox& b) {
        post([this, t = local(b.text), c = local(b.caption), e = b.error] { emit messageBox(t, c, e); });
    };

    // Copied first, since setup is moved into the session below.
    const link::LinkSettings settings = setup.settings;
    std::unique_ptr<link::Port> port = factory(settings);
    auto session = std::make_unique<link::LinkSession>(*port, std::move(setup), cb);
    {
        std::lock_guard lock(mutex_);
        engine_ = &session->engine();
        // A stop() that came before engine_ was set could only raise the flag, so the cancel is
        // made up for here.
        if (stopping_)
            engine_->cancel();
    }

    const link::Outcome outcome = skipConnect ? session->engine().assumeConnected() : session->connect();
    const link::LinkState state = session->engine().state();
    post([this, outcome, state] {
        busy_ = false;
        emit connected(outcome, state);
    });

    // A port that could not be opened leaves nothing to do.
    if (state != link::LinkState::Closed) {
        for (;;) {
            Request r;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
                if (stopping_)
                    break;
                r = std::move(requests_.front());
                requests_.pop_front();
            }
            // Starts as Failed, so an operation that throws still posts finished() and clears
            // busy_.
            link::CommandResult result{link::Outcome::Failed, 0};
            try {
                result = session->run(r.op, r.file);
            } catch (const std::exception& e) {
                // A file system or memory failure ends the operation, not the program.
                cb.log(e.what());
                cb.show(e.what());
            }
            post([this, op = r.op, result] {
                // Cleared before the signal, so a slot of finished() can call request() at once.
                busy_ = false;
                emit finished(op, result);
            });
        }
    }

    session->close();
    {
        std::lock_guard lock(mutex_);
        engine_ = nullptr;
    }
    // The session was built on *port, so it goes first.
    session.reset();
    port.reset();
    // Posted last, with the port already released, so a slot of ended() can start a new session.
    post([this] {
        active_ = false;
        busy_ = false;
        emit ended();
    });
}

} // namespace trq::gui
