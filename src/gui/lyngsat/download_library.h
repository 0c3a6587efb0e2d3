// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace trq::gui {

// The Lyngsat download library: a shared library beside the program
// ("Lyngsat.so" on Linux, "Lyngsat.dll" on Windows) that fetches the
// channel lists of the chosen satellites and writes them as database files
// under Lyngsat/Database/. The program loads it only for a call and releases
// it right after. Its C entry points:
//
//   uint32_t download(uintptr_t window, uint16_t mask);
//       window: the main window's native handle; mask: bit i chooses the
//       satellite stored as the i-th entry of section "LyngSat". The low 16
//       bits of the result are 0 on success.
//   const char* getVersion(char buffer[32]);
//       a NUL-terminated version text, possibly inside the buffer.
//
// On 32-bit Windows both use the standard calling convention (__stdcall).

// "Lyngsat.so" or "Lyngsat.dll".
QString downloadLibraryFileName();

// What a call into the library came to.
enum class LibraryStatus {
    Done,         // Download returned a result with low 16 bits 0, or GetVersion a text
    Refused,      // Download returned a result with low 16 bits not 0
    Missing,      // the file is not in the folder
    NotLoadable,  // the file is there but the system cannot load it
    NoEntryPoint, // it lacks the entry point
};

struct LibraryOutcome {
    LibraryStatus status = LibraryStatus::Missing;
    std::uint32_t result = 0; // Download's result
    QString version;          // GetVersion's text
    QString reason;           // the system's reason for NotLoadable
};

// The library in one folder (the program's folder in the program).
class DownloadLibrary {
public:
    explicit DownloadLibrary(const QString& folder);

    // The full path of the library file.
    const QString& path() const { return path_; }
    QString fileName() const;
    bool exists() const;

    // Runs `call` (which calls the resolved function) where the caller
    // wants it; the library stays loaded until it returns.
    using CallRunner = std::function<void(const std::function<void()>& call)>;

    // Loads the library, calls download(window, mask) through `runner` and
    // releases the library.
    LibraryOutcome download(std::uintptr_t window, std::uint16_t mask, const CallRunner& runner) const;
    // Loads the library, asks GetVersion and releases the library.
    LibraryOutcome version() const;

    // The text a failed call shows (empty for Done): "File not found:
    // Lyngsat.so", ...; for Refused the error the library returned.
    QString complaint(const LibraryOutcome& outcome, const char* entryPoint) const;

private:
    QString path_;
};

// The About window's version line: GetVersion's text, or "-.-" when the
// library cannot tell.
QString downloadLibraryVersion(const QString& folder);

} // namespace trq::gui
