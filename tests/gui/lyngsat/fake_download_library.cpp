// SPDX-License-Identifier: GPL-3.0-or-later
// A download library for the tests: it keeps the call contract of the real
// one but fetches nothing. For each satellite of the mask (key "Satellite"
// followed by the bit number in section "LyngSat" of trqedit.ini) it copies
// channels.csv and tp.csv from $TRQEDIT_HOME/LyngsatServer/<name>/ into
// $TRQEDIT_HOME/Lyngsat/Database/<name>/. As the contract says, <name> is the
// satellite's name of trqedit.ini (windows-1250) in UTF-8.
//
// Files in $TRQEDIT_HOME steer it:
//   download-result  holds a number: Download returns it and writes nothing;
//   download-skip    Download returns 0 and writes nothing;
//   download-wait    Download waits until download-go appears (at most a
//                    minute) before it writes.
// Every call appends "mask=<mask> window=<0|1> main-thread=<0|1>" to
// download-calls.txt.
#include "config/charset.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
#define TRQ_EXPORT extern "C" __declspec(dllexport)
#else
#define TRQ_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace fs = std::filesystem;

#ifndef TRQ_FAKE_WITHOUT_DOWNLOAD
namespace {

fs::path home()
{
    const char* h = std::getenv("TRQEDIT_HOME");
    return h != nullptr ? fs::path(h) : fs::path(".");
}

std::string trim(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Section "LyngSat": key -> value.
std::map<std::string, std::string> satelliteKeys()
{
    std::map<std::string, std::string> keys;
    std::ifstream in(home() / "trqedit.ini");
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[LyngSat]";
            continue;
        }
        const auto eq = line.find('=');
        if (inSection && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

bool onMainThread()
{
#if defined(__linux__)
    return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
#else
    return false;
#endif
}

} // namespace

// The exported names are the ones the program looks up in the library.
TRQ_EXPORT std::uint32_t Download(std::uintptr_t window,
                                  std::uint16_t mask) // NOLINT(readability-identifier-naming)
{
    const fs::path h = home();
    {
        std::ofstream log(h / "download-calls.txt", std::ios::app);
        log << "mask=" << mask << " window=" << (window != 0 ? 1 : 0)
            << " main-thread=" << (onMainThread() ? 1 : 0) << "\n";
    }
    if (fs::exists(h / "download-result")) {
        std::ifstream in(h / "download-result");
        std::uint32_t result = 0;
        in >> result;
        return result;
    }
    if (fs::exists(h / "download-skip"))
        return 0;
    if (fs::exists(h / "download-wait")) {
        for (int i = 0; i < 6000 && !fs::exists(h / "download-go"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::map<std::string, std::string> keys = satelliteKeys();
    for (int bit = 0; bit < 16; ++bit) {
        if ((mask & (1u << bit)) == 0)
            continue;
        const auto it = keys.find("Satellite" + std::to_string(bit));
        if (it == keys.end())
            continue;
        const std::string utf8 = trq::config::cp1250ToUtf8(it->second.substr(0, it->second.find(',')));
        const fs::path name(std::u8string(utf8.begin(), utf8.end()));
        const fs::path from = h / "LyngsatServer" / name;
        const fs::path to = h / "Lyngsat" / "Database" / name;
        std::error_code ec;
        fs::create_directories(to, ec);
        for (const char* file : {"channels.csv", "tp.csv"})
            fs::copy_file(from / file, to / file, fs::copy_options::overwrite_existing, ec);
    }
    return 0;
}
#endif

TRQ_EXPORT const char* GetVersion(char* buffer) // NOLINT(readability-identifier-naming)
{
    std::strcpy(buffer, "Test 2.5");
    return buffer;
}
