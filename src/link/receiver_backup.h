// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The receiver's settings kept before a write or a clear: one image file per
// backup in the backups folder, named by the local date and time and the
// model ("2026-12-16_143005_TRQ4200.bin"), saved through the safe writer;
// only the newest ones are kept.

#include "link/link_settings.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace trq::link {

// How many backups a folder keeps.
inline constexpr int kBackupsKept = 20;

// "YYYY-MM-DD_HHMMSS_TUNER.bin" for a backup taken at `when` (local time).
std::string backupFileName(std::chrono::system_clock::time_point when, Tuner tuner);

// True for a name backupFileName gives, or one with a number added to keep
// it apart from another of the same second ("..._TRQ4200_2.bin").
bool isBackupFileName(const std::string& name);

// Saves `image` as a new backup in `folder` (created when missing); a name
// already taken gets "_2", "_3"... and no backup is ever replaced. Returns
// the file; throws std::system_error or std::filesystem::filesystem_error
// when it cannot be saved.
std::filesystem::path saveBackup(const std::filesystem::path& folder, std::span<const std::uint8_t> image,
                                 Tuner tuner, std::chrono::system_clock::time_point when);

// Removes the oldest backups of `folder` beyond the newest `keep` (by the
// date and time in their names; other files are never touched, nor
// `newest`, the one just saved). Returns the files removed; one that cannot
// be removed is left.
std::vector<std::filesystem::path> pruneBackups(const std::filesystem::path& folder, int keep,
                                                const std::filesystem::path& newest);

} // namespace trq::link
