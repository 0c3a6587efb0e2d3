// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/paths.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace trq::config {

namespace fs = std::filesystem;

namespace {

// Works out which folders hold the settings, data, languages and loader files, from environment
// variables, the location of the executable and the user's home. programFolder makes the central
// choice, and the settings, backup and resource paths build on it. Resource lookups walk the
// ordered list from resourceFolders and, apart from the one collecting all language folders, fall
// back to a path in the program's folder that may not exist. The choice is computed afresh on each
// call, so a changed environment or folder permission can change the answer while the program
// runs.
std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

bool writableFolder(const fs::path& folder)
{
    // The error_code overload reports a failed lookup as false instead of throwing. An empty path,
    // which executableFolder gives on failure, is refused before the disk is touched.
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

// $VARIABLE/trqedit, or ~/FALLBACK/trqedit when the variable is unset or not
// absolute (the XDG base directory rules).
fs::path userFolder(const char* variable, const fs::path& fallback)
{
    fs::path base;
    std::string xdg = environment(variable);
    // A relative value such as "conf" is treated like an unset variable, so the result does not
    // depend on the current folder.
    if (!xdg.empty() && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        std::string home = environment("HOME");
        if (home.empty()) {
            // No HOME: the account's home folder from the user database.
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
                home = pw->pw_dir;
        }
        std::error_code ec;
        // The current folder is the last resort, used when neither HOME nor the user database
        // names a home.
        base = home.empty() ? fs::current_path(ec) / fallback : fs::path(home) / fallback;
    }
    return base / "trqedit";
}

fs::path userConfigFolder()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

// Whether `folder` holds any of the program's data.
bool holdsData(const fs::path& folder)
{
    // Either item is enough; errors count as "not there", so an unreadable folder is taken to hold
    // no data.
    std::error_code ec;
    return fs::exists(folder / "Lyngsat", ec) || fs::exists(folder / "Lyngsat.so", ec);
}

} // namespace

fs::path executableFolder()
{
    std::error_code ec;
    // Linux exposes the running program as this link; its target names the real file even when the
    // program was started through a symlink.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return exe.parent_path();
}

bool isInstalledProgramFolder(const fs::path& exeFolder)
{
    std::error_code ec;
    // For "/usr/bin" this looks for "/usr/share/trqedit". The path must not end in a slash, since
    // its filename would then be empty and never equal "bin".
    return exeFolder.filename() == "bin" &&
           fs::is_directory(exeFolder.parent_path() / "share" / "trqedit", ec);
}

fs::path programFolder()
{
    std::string home = environment("TRQEDIT_HOME");
    if (!home.empty()) {
        std::error_code ec;
        // A relative TRQEDIT_HOME is resolved against the current folder at the time of the call.
        // The folder is not created here.
        fs::path absolute = fs::absolute(fs::path(home), ec);
        return ec ? fs::path(home) : absolute;
    }
    fs::path exeFolder = executableFolder();
    // An unknown executable folder is empty, fails the writable test and so leads to the per-user
    // folder.
    if (writableFolder(exeFolder) && !isInstalledProgramFolder(exeFolder))
        return exeFolder;
    fs::path user = userConfigFolder();
    std::error_code ec;
    fs::create_directories(user, ec);
    return user;
}

fs::path dataFolderFor(const fs::path& exeFolder)
{
    if (!environment("TRQEDIT_HOME").empty() ||
        (writableFolder(exeFolder) && !isInstalledProgramFolder(exeFolder)))
        return programFolder();
    const fs::path data = userFolder("XDG_DATA_HOME", fs::path(".local") / "share");
    const fs::path config = userConfigFolder();
    // The configuration folder is used only when it alone holds data; once the data folder has
    // some, that one wins even if both do.
    if (!holdsData(data) && holdsData(config))
        return config;
    std::error_code ec;
    fs::create_directories(data, ec);
    return data;
}

fs::path dataFolder()
{
    return dataFolderFor(executableFolder());
}

fs::path configFilePath()
{
    return programFolder() / kConfigFileName;
}

fs::path backupsFolder()
{
    return programFolder() / kBackupsFolderName;
}

std::vector<fs::path> resourceFolders()
{
    std::vector<fs::path> out;
    auto add = [&](const fs::path& p) {
        if (p.empty())
            return;
        // Normalising makes "/opt/a/../b" and "/opt/b" compare equal. It works on the text only,
        // so two symlinked names for one folder both stay in the list.
        fs::path n = p.lexically_normal();
        if (std::find(out.begin(), out.end(), n) == out.end())
            out.push_back(n);
    };
    // The order of these calls is the search priority. For a program run from a writable
    // "/opt/trqedit" the first two are the same folder, and the list becomes "/opt/trqedit",
    // "/opt/share/trqedit".
    add(programFolder());
    fs::path exeFolder = executableFolder();
    add(exeFolder);
    // Without this test an empty folder would add the relative path "share/trqedit", searched from
    // wherever the program was started.
    if (!exeFolder.empty())
        add(exeFolder.parent_path() / "share" / "trqedit");
    return out;
}

fs::path languagesFolder()
{
    std::error_code ec;
    for (const fs::path& folder : resourceFolders()) {
        fs::path candidate = folder / kLanguagesFolderName;
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    return programFolder() / kLanguagesFolderName;
}

std::vector<fs::path> languagesFolders()
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (const fs::path& folder : resourceFolders()) {
        fs::path candidate = folder / kLanguagesFolderName;
        // Missing folders are skipped with no fallback, so the result can be empty, unlike
        // languagesFolder.
        if (fs::is_directory(candidate, ec))
            out.push_back(candidate);
    }
    return out;
}

std::optional<fs::path> loaderFilePath(int tuner)
{
    std::string_view name;
    // The numbers must stay in step with kTunerTrb2100 and kTunerTrq4200; an unselected tuner (-1)
    // gets no path.
    if (tuner == 0)
        name = kLoader2100FileName;
    else if (tuner == 1)
        name = kLoader4200FileName;
    else
        return std::nullopt;
    std::error_code ec;
    for (const fs::path& folder : resourceFolders()) {
        fs::path candidate = folder / name;
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    // A returned path is no proof that the file exists: here it names the place where the loader
    // would be expected.
    return programFolder() / name;
}

} // namespace trq::config
