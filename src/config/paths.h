// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program keeps its files.
//
// The program's folder holds trqedit.ini, the "Languages" folder and the two
// loader files. It is, in this order of preference:
//   1. $TRQEDIT_HOME when that variable is set and not empty;
//   2. the folder of the running executable, when the user may write there
//      and the program is not an installed one (<prefix>/bin beside
//      <prefix>/share/trqedit);
//   3. the per-user configuration folder: $XDG_CONFIG_HOME/trqedit, or
//      ~/.config/trqedit when XDG_CONFIG_HOME is unset or not absolute
//      (created when needed).
//
// Languages and loader files are read-only resources: when the program's
// folder has none, the executable's folder and the installed data folder
// (<exe>/../share/trqedit) are looked at too. Language files are taken from
// every "Languages" folder there, the user's own first.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace trq::config {

inline constexpr std::string_view kConfigFileName = "trqedit.ini";
inline constexpr std::string_view kLanguagesFolderName = "Languages";
inline constexpr std::string_view kLoader2100FileName = "load2100.ldr";
inline constexpr std::string_view kLoader4200FileName = "load4200.ldr";

// The folder of the running executable (empty if it cannot be found).
std::filesystem::path executableFolder();

// True for the folder of an installed program: a "bin" folder beside
// "share/trqedit". Such a program keeps its settings per user even where it
// could write to its own folder.
bool isInstalledProgramFolder(const std::filesystem::path& exeFolder);

// The program's folder by the rules above. The per-user folder is created if
// it is the one chosen and does not exist yet.
std::filesystem::path programFolder();

// The folder of the program's data, the Lyngsat database ("Lyngsat") and the
// download library: the program's folder, except where that is the per-user
// configuration folder; then the per-user data folder $XDG_DATA_HOME/trqedit,
// or ~/.local/share/trqedit when XDG_DATA_HOME is unset or not absolute
// (created when needed). Data a user already keeps in the configuration
// folder stay found there while the data folder has none.
std::filesystem::path dataFolder();
// The same for a program in `exeFolder`.
std::filesystem::path dataFolderFor(const std::filesystem::path& exeFolder);

// programFolder() / "trqedit.ini".
std::filesystem::path configFilePath();

// programFolder() / "Backups": the receiver's settings kept before each
// write or clear (not created here).
inline constexpr std::string_view kBackupsFolderName = "Backups";
std::filesystem::path backupsFolder();

// Folders searched for read-only resources, most preferred first, without
// duplicates: the program's folder, the executable's folder, the installed
// data folder.
std::vector<std::filesystem::path> resourceFolders();

// The "Languages" folder: the first one that exists in resourceFolders(), or
// programFolder() / "Languages" when there is none.
std::filesystem::path languagesFolder();

// Every existing "Languages" folder of resourceFolders(), in that order.
std::vector<std::filesystem::path> languagesFolders();

// The loader file for a tuner (item index of tunerModel: 0 = TRB2100 gives
// "load2100.ldr", 1 = TRQ4200 gives "load4200.ldr"): the first existing one in
// resourceFolders(), else the path in the program's folder. Other tuner
// values give none.
std::optional<std::filesystem::path> loaderFilePath(int tuner);

} // namespace trq::config
