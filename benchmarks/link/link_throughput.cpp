// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of the EEPROM transfers against the simulated receiver, which
// takes and gives every byte at the line rate (115200 baud, 10 bits a byte),
// compared with the pure line time of all bytes both sides put on the wire.
//
//   build/bin/link_throughput [--delay=MS]
//
// Counters: line_s = line time of the bytes exchanged, pause_s = the fixed
// pauses the protocol prescribes (service menu), ratio = wall / line time,
// ratio_net = (wall - pauses) / line time, ratio_busier_net = (wall - pauses)
// / line time of the busier direction (the floor when both overlap, as with
// the service menu's echo).

#include "link/engine.h"
#include "link/qt_serial_port.h"
#include "receiver_sim.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

using namespace trq;

int g_delay = 2;
constexpr int kBaud = 115200;

enum class Op { Read, Write, Verify };

std::vector<std::uint8_t> image()
{
    std::vector<std::uint8_t> data(link::kEepromSize);
    std::mt19937 rng(42);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(rng());
    return data;
}

void transfer(benchmark::State& state, link::Method method, Op op)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("trq_link_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "load4200.ldr") << "S11300007C0802A6900100049421FFF07C6C1B7800\r\nS9030000FC\r\n";
    const auto data = image();
    {
        std::ofstream out(dir / "image.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }

    sim::SimOptions so;
    so.pace = true;
    sim::ReceiverSim rx(so);
    rx.setEeprom(data);
    rx.start();
    link::QtSerialPort port(rx.slavePath());
    link::LinkSettings s;
    s.method = method;
    s.delayMs = g_delay;
    s.loaderDir = dir;
    link::LinkEngine engine(port, s);
    if (engine.connect() != link::Outcome::Ok) {
        state.SkipWithError("connect failed");
        return;
    }
    engine.setLinkFileName(dir / "image.bin");

    double line = 0, pauses = 0;
    for (auto _ : state) {
        const long long in0 = static_cast<long long>(rx.received().size());
        const long long out0 = rx.bytesSent();
        const auto t0 = std::chrono::steady_clock::now();
        link::CommandResult r;
        switch (op) {
        case Op::Read:
            r = engine.readCommand(dir / "read.bin");
            break;
        case Op::Write:
            r = engine.writeCommand(dir / "image.bin");
            break;
        case Op::Verify:
            r = engine.verifyCommand();
            break;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.outcome != link::Outcome::Ok) {
            state.SkipWithError("transfer failed");
            break;
        }
        // Let the receiver count the last bytes it got.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long long toRx = static_cast<long long>(rx.received().size()) - in0;
        const long long fromRx = rx.bytesSent() - out0;
        const long long bytes = toRx + fromRx;
        line = bytes * 10.0 / kBaud;
        // The service menu echoes while it receives: both directions overlap,
        // so its floor is the busier direction's line time.
        const double busier = static_cast<double>(std::max(toRx, fromRx)) * 10.0 / kBaud;
        if (method == link::Method::ServiceMenu)
            pauses = 256 * (op == Op::Write ? 4.0 * g_delay : g_delay + 2.0) / 1000.0;
        state.SetIterationTime(wall);
        state.counters["line_s"] = line;
        state.counters["pause_s"] = pauses;
        state.counters["ratio"] = wall / line;
        state.counters["ratio_net"] = (wall - pauses) / line;
        state.counters["bytes"] = static_cast<double>(bytes);
        state.counters["to_rx"] = static_cast<double>(toRx);
        state.counters["from_rx"] = static_cast<double>(fromRx);
        state.counters["ratio_busier_net"] = (wall - pauses) / busier;
    }
    engine.close();
    rx.stop();
    std::filesystem::remove_all(dir);
}

void registerAll()
{
    struct Item {
        const char* name;
        link::Method method;
        Op op;
    };
    for (const Item& i : {Item{"Loader/Read", link::Method::Loader, Op::Read},
                          Item{"Loader/Write", link::Method::Loader, Op::Write},
                          Item{"Loader/Verify", link::Method::Loader, Op::Verify},
                          Item{"Service/Read", link::Method::ServiceMenu, Op::Read},
                          Item{"Service/Write", link::Method::ServiceMenu, Op::Write},
                          Item{"Service/Verify", link::Method::ServiceMenu, Op::Verify}}) {
        benchmark::RegisterBenchmark(i.name, [i](benchmark::State& st) { transfer(st, i.method, i.op); })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--delay=", 8) == 0)
            g_delay = std::atoi(argv[i] + 8);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
