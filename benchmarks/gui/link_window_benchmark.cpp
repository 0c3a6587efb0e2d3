// SPDX-License-Identifier: GPL-3.0-or-later
// A loader read of the whole EEPROM at 115200 baud against the paced
// simulated receiver, once by the engine alone and once through the
// Read/Write Settings window (its worker thread, its signals, its log and
// progress bar), each compared with the line time of every byte both sides
// put on the wire. The window case also records the longest time the window's
// thread went without running its event loop while the transfer ran.
//
//   QT_QPA_PLATFORM=offscreen build/bin/link_window_benchmark
//
// Counters: line_s = line time of the bytes exchanged, ratio = wall / line
// time (mean of the iterations); window case only: gui_block_ms = the longest
// time a 2 ms timer of the window's thread came late during the transfers,
// idle_block_ms = the same while the window sat idle for as long (what the
// machine's scheduler alone gives), gui_event_cpu_ms = the most CPU time the
// window's thread spent on one event during the transfers (what the window
// itself costs, free of the scheduler's preemption); ratio_min = the best
// iteration's ratio.

#include "gui/link/read_write_window.h"
#include "link/engine.h"
#include "link/qt_serial_port.h"
#include "receiver_sim.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <random>
#include <time.h>

namespace {

using namespace trq;

constexpr int kBaud = 115200;

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Records the CPU time of every event the window's thread handles, outermost
// calls only.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool measuring = false;
    qint64 longestEventNs = 0;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --depth_;
            return r;
        }
        const qint64 t0 = threadCpuNs();
        const bool r = QApplication::notify(receiver, event);
        if (measuring)
            longestEventNs = std::max(longestEventNs, threadCpuNs() - t0);
        --depth_;
        return r;
    }

private:
    int depth_ = 0;
};

TimedApplication* timedApp()
{
    return static_cast<TimedApplication*>(QCoreApplication::instance());
}
constexpr int kDelay = 2;

std::vector<std::uint8_t> image()
{
    std::vector<std::uint8_t> data(link::kEepromSize);
    std::mt19937 rng(42);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    return data;
}

void writeLoader(const QString& dir)
{
    std::ofstream(QString(dir + QStringLiteral("/load4200.ldr")).toStdString())
        << "S11300007C0802A6900100049421FFF07C6C1B7800\r\nS9030000FC\r\n";
}

double lineSeconds(long long bytes)
{
    return static_cast<double>(bytes) * 10.0 / kBaud;
}

void engineLoaderRead(benchmark::State& state)
{
    QTemporaryDir dir;
    writeLoader(dir.path());
    sim::SimOptions so;
    so.pace = true;
    sim::ReceiverSim rx(so);
    rx.setEeprom(image());
    rx.start();
    link::QtSerialPort port(rx.slavePath());
    link::LinkSettings s;
    s.delayMs = kDelay;
    s.loaderDir = dir.path().toStdString();
    link::LinkEngine engine(port, s);
    if (engine.connect() != link::Outcome::Ok) {
        state.SkipWithError("connect failed");
        return;
    }
    double ratioSum = 0, ratioMin = 1e9;
    int runs = 0;
    for (auto _ : state) {
        const long long in0 = rx.bytesReceived();
        const long long out0 = rx.bytesSent();
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = engine.readCommand((dir.path() + QStringLiteral("/read.bin")).toStdString());
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.outcome != link::Outcome::Ok) {
            state.SkipWithError("read failed");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double line = lineSeconds(rx.bytesReceived() - in0 + rx.bytesSent() - out0);
        state.SetIterationTime(wall);
        state.counters["line_s"] = line;
        ratioSum += wall / line;
        ratioMin = std::min(ratioMin, wall / line);
        ++runs;
    }
    if (runs > 0) {
        state.counters["ratio"] = ratioSum / runs;
        state.counters["ratio_min"] = ratioMin;
    }
    engine.close();
    rx.stop();
}

void windowLoaderRead(benchmark::State& state)
{
    QTemporaryDir dir;
    qputenv("TRQEDIT_HOME", dir.path().toLocal8Bit());
    writeLoader(dir.path());
    sim::SimOptions so;
    so.pace = true;
    sim::ReceiverSim rx(so);
    rx.setEeprom(image());
    rx.start();

    gui::ScriptedDialogs dialogs;
    gui::ReadWriteWindow form(dialogs, nullptr);
    gui::ReadWriteHost host;
    host.options = [] {
        config::OptionSet o;
        o.delayText = std::to_string(kDelay);
        return o;
    };
    form.setHost(host);
    sim::ReceiverSim* prx = &rx;
    form.setPortFactory([prx](const link::LinkSettings&) -> std::unique_ptr<link::Port> {
        return std::make_unique<link::QtSerialPort>(prx->slavePath());
    });
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bConnect")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return form.findChild<QPushButton*>(QStringLiteral("bRead"))->isEnabled(); },
                         60000)) {
        state.SkipWithError("connect failed");
        return;
    }

    // How late a 2 ms timer of the window's thread comes: the longest time
    // the thread was kept from its event loop.
    constexpr qint64 kTickNs = 2'000'000;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    bool measuring = false;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (measuring)
            longest = std::max(longest, sinceTick.nsecsElapsed() - kTickNs);
        sinceTick.restart();
    });
    tick.start();
    double worstBlock = 0, worstIdle = 0, ratioSum = 0, ratioMin = 1e9;
    timedApp()->longestEventNs = 0;
    int runs = 0;

    bool done = false;
    std::chrono::steady_clock::time_point end;
    QObject::connect(&form.runner(), &gui::LinkRunner::finished, [&] {
        end = std::chrono::steady_clock::now();
        done = true;
    });
    for (auto _ : state) {
        dialogs.clear();
        dialogs.pushText(dir.path() + QStringLiteral("/read.bin"));
        dialogs.push(gui::DialogAnswer::No);
        done = false;
        longest = 0;
        const long long in0 = rx.bytesReceived();
        const long long out0 = rx.bytesSent();
        sinceTick.restart();
        measuring = true;
        const auto t0 = std::chrono::steady_clock::now();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("bRead")), Qt::LeftButton);
        timedApp()->measuring = true;
        QTest::qWaitFor([&] { return done; }, 120000);
        timedApp()->measuring = false;
        measuring = false;
        const double wall = std::chrono::duration<double>(end - t0).count();
        if (form.findChild<QLabel*>(QStringLiteral("Info"))->text() != QStringLiteral("Reading complete.")) {
            state.SkipWithError("read failed");
            break;
        }
        QTest::qWait(50);
        const double line = lineSeconds(rx.bytesReceived() - in0 + rx.bytesSent() - out0);
        state.SetIterationTime(wall);
        worstBlock = std::max(worstBlock, static_cast<double>(longest) / 1e6);
        ratioSum += wall / line;
        ratioMin = std::min(ratioMin, wall / line);
        ++runs;
        state.counters["line_s"] = line;

        // The same time idle, for comparison.
        longest = 0;
        sinceTick.restart();
        measuring = true;
        QTest::qWait(static_cast<int>(wall * 1000));
        measuring = false;
        worstIdle = std::max(worstIdle, static_cast<double>(longest) / 1e6);
    }
    if (runs > 0) {
        state.counters["ratio"] = ratioSum / runs;
        state.counters["ratio_min"] = ratioMin;
        state.counters["gui_block_ms"] = worstBlock;
        state.counters["gui_event_cpu_ms"] = static_cast<double>(timedApp()->longestEventNs) / 1e6;
        state.counters["idle_block_ms"] = worstIdle;
    }
    tick.stop();
    form.reject();
    QTest::qWaitFor([&] { return !form.isVisible(); }, 60000);
    rx.stop();
}

} // namespace

int main(int argc, char** argv)
{
    TimedApplication app(argc, argv);
    for (auto* fn : {&engineLoaderRead, &windowLoaderRead}) {
        benchmark::RegisterBenchmark(fn == &engineLoaderRead ? "Engine/LoaderRead" : "Window/LoaderRead", fn)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
