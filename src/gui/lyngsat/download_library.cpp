// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/download_library.h"

#include "gui/common/captions.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <array>
#include <cstring>
#include <functional>

#if defined(_WIN32) && !defined(_WIN64)
#define TRQ_LIBRARY_CALL __stdcall
#else
#define TRQ_LIBRARY_CALL
#endif

namespace trq::gui {
namespace {

using DownloadFn = std::uint32_t(TRQ_LIBRARY_CALL*)(std::uintptr_t, std::uint16_t);
using GetVersionFn = const char*(TRQ_LIBRARY_CALL*)(char*);

constexpr std::size_t kVersionBuffer = 32;
// A version text that does not lie in the buffer is read up to this length.
constexpr std::size_t kVersionLimit = 256;

// Loads the library for one call and releases it when it goes.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& path) : library_(path)
    {
        // Every symbol is bound now: a library that lacks one of its own
        // dependencies fails here rather than in the middle of a call.
        library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        loaded_ = library_.load();
    }
    ~LoadedLibrary()
    {
        if (loaded_)
            library_.unload();
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool loaded() const { return loaded_; }
    QString reason() const { return library_.errorString(); }
    QFunctionPointer resolve(const char* name) { return library_.resolve(name); }

private:
    QLibrary library_;
    bool loaded_ = false;
};

// Loads the library at `path` and hands `use` its entry point `entry`;
// the outcome says why when the library or the entry point is not there.
LibraryOutcome callEntry(const QString& path, const char* entry,
                         const std::function<void(QFunctionPointer, LibraryOutcome&)>& use)
{
    LibraryOutcome outcome;
    if (!QFileInfo(path).isFile())
        return outcome;
    LoadedLibrary library(path);
    if (!library.loaded()) {
        outcome.status = LibraryStatus::NotLoadable;
        outcome.reason = library.reason();
        return outcome;
    }
    const QFunctionPointer fn = library.resolve(entry);
    if (fn == nullptr) {
        outcome.status = LibraryStatus::NoEntryPoint;
        return outcome;
    }
    use(fn, outcome);
    return outcome;
}

} // namespace

QString downloadLibraryFileName()
{
#ifdef _WIN32
    return QStringLiteral("Lyngsat.dll");
#else
    return QStringLiteral("Lyngsat.so");
#endif
}

DownloadLibrary::DownloadLibrary(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(downloadLibraryFileName()))
{
}

QString DownloadLibrary::fileName() const
{
    return downloadLibraryFileName();
}

bool DownloadLibrary::exists() const
{
    return QFileInfo(path_).isFile();
}

LibraryOutcome DownloadLibrary::download(std::uintptr_t window, std::uint16_t mask,
                                         const CallRunner& runner) const
{
    return callEntry(path_, "Download", [&](QFunctionPointer entry, LibraryOutcome& outcome) {
        const auto fn = reinterpret_cast<DownloadFn>(entry);
        std::uint32_t result = 0;
        const std::function<void()> call = [&] { result = fn(window, mask); };
        if (runner)
            runner(call);
        else
            call();
        outcome.result = result;
        outcome.status = (result & 0xFFFFu) == 0 ? LibraryStatus::Done : LibraryStatus::Refused;
    });
}

LibraryOutcome DownloadLibrary::version() const
{
    return callEntry(path_, "GetVersion", [](QFunctionPointer entry, LibraryOutcome& outcome) {
        const auto fn = reinterpret_cast<GetVersionFn>(entry);
        // One byte more than the library is told of, always 0: a text that
        // fills the buffer still ends.
        std::array<char, kVersionBuffer + 1> buffer{};
        const char* text = fn(buffer.data());
        buffer.back() = '\0';
        outcome.status = LibraryStatus::Done;
        if (text == nullptr)
            return;
        const bool inBuffer = text >= buffer.data() && text < buffer.data() + buffer.size();
        const std::size_t limit =
            inBuffer ? static_cast<std::size_t>(buffer.data() + buffer.size() - text) : kVersionLimit;
        const auto length = static_cast<qsizetype>(::strnlen(text, limit));
        // Version texts are plain ASCII; anything else is read as Latin-1.
        outcome.version = QString::fromLatin1(text, length);
    });
}

QString DownloadLibrary::complaint(const LibraryOutcome& outcome, const char* entryPoint) const
{
    switch (outcome.status) {
    case LibraryStatus::Missing:
        return QStringLiteral("File not found: ") + fileName();
    case LibraryStatus::NotLoadable:
        return QStringLiteral("Can't load %1: %2").arg(path_, outcome.reason);
    case LibraryStatus::NoEntryPoint:
        return QStringLiteral("%1 has no entry point %2.").arg(path_, QLatin1String(entryPoint));
    case LibraryStatus::Refused:
        return caption(QStringLiteral("TFLyngsat"), QStringLiteral("DownloadErr"))
            .arg(fileName())
            .arg(outcome.result & 0xFFFFu);
    case LibraryStatus::Done:
        break;
    }
    return {};
}

QString downloadLibraryVersion(const QString& folder)
{
    const LibraryOutcome outcome = DownloadLibrary(folder).version();
    return outcome.status == LibraryStatus::Done ? outcome.version : QStringLiteral("-.-");
}

} // namespace trq::gui
