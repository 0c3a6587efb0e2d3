// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs one receiver session on a worker thread for a window: the port is
// created and used on that thread only, connect runs first, then the
// operations the window asks for one at a time, and stop() ends it with the
// goodbye bytes and the port closed. Everything the engine reports arrives
// as signals on the window's thread, in the order it was reported; progress
// is passed on at most once per turn of the window's event loop.

#include "link/session.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace trq::link {
class LinkWorker;
class Port;
} // namespace trq::link

namespace trq::gui {

class LinkRunner : public QObject {
    Q_OBJECT
public:
    // Creates the port of a session, on the worker thread.
    using PortFactory = std::function<std::unique_ptr<link::Port>(const link::LinkSettings&)>;

    explicit LinkRunner(QObject* parent = nullptr);
    ~LinkRunner() override; // stops the session and waits for it

    // Starts a session: the port opened and the receiver connected, or, with
    // `skipConnect`, taken as ready as it is. False while one is running.
    bool start(link::SessionSetup setup, PortFactory factory, bool skipConnect = false);
    // Queues one operation; false when no session runs or one is busy.
    bool request(link::Operation op, const std::filesystem::path& file = {});
    // Ends the running wait and the session (goodbye bytes, port closed).
    void stop();

    bool active() const { return active_; } // a session runs
    bool busy() const { return busy_; }     // connecting or an operation runs

    // The default factory: Qt SerialPort on the settings' port name.
    static PortFactory serialPortFactory();

signals:
    void logLine(const QString& line);
    void showText(const QString& text);
    void progressChanged(int position, int maximum);
    void messageBox(const QString& text, const QString& caption, bool error);
    void connected(trq::link::Outcome outcome, trq::link::LinkState state);
    void finished(trq::link::Operation op, trq::link::CommandResult result);
    void ended();

private:
    struct Request {
        link::Operation op;
        std::filesystem::path file;
    };
    void run(link::SessionSetup setup, PortFactory factory, bool skipConnect);
    void post(std::function<void()> fn);
    void postProgress(int position, int maximum);

    std::unique_ptr<link::LinkWorker> worker_;
    bool active_ = false;
    bool busy_ = false;

    // Shared with the worker thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool stopping_ = false;
    link::LinkEngine* engine_ = nullptr;
    std::atomic<int> progressPos_{0}, progressMax_{0};
    std::atomic<bool> progressPending_{false};
};

} // namespace trq::gui
