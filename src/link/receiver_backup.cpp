// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/receiver_backup.h"

#include "fileio/safe_file.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <tuple>

namespace trq::link {
namespace {

// Date and time, model, the number that keeps two of one second apart.
const std::regex& backupNamePattern()
{
    // pruneBackups() relies on group 1 (date and time) and group 3 (the optional number):
    // "2026-12-16_143005_TRQ4200_2.bin" gives "2026-12-16_143005" and "2". Only the digits are
    // checked, not whether the date exists. A new model name has to be added here, or its backups
    // are not recognised.
    static const std::regex kPattern(R"((\d{4}-\d{2}-\d{2}_\d{6})_(TRQ4200|TRB2100)(?:_(\d{1,4}))?\.bin)");
    return kPattern;
}

} // namespace

std::string backupFileName(std::chrono::system_clock::time_point when, Tuner tuner)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    // Year first and fixed widths make the order of the text the order of time, which the sorting
    // in pruneBackups() needs.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
    return std::string(stamp) + "_" + config::tunerName(tuner) + ".bin";
}

bool isBackupFileName(const std::string& name)
{
    return std::regex_match(name, backupNamePattern());
}

std::filesystem::path saveBackup(const std::filesystem::path& folder, std::span<const std::uint8_t> image,
                                 Tuner tuner, std::chrono::system_clock::time_point when)
{
    std::filesystem::create_directories(folder);
    const std::string name = backupFileName(when, tuner);
    // Cuts off the four characters of ".bin", so that the number can go between the model and the
    // extension.
    const std::string stem = name.substr(0, name.size() - 4);
    std::filesystem::path file = folder / name;
    // symlink_status does not follow links, so even a link to a missing file counts as a taken
    // name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file)); ++n) {
        // Four digits are the most the name pattern accepts; a longer number would give a file
        // that pruning does not recognise.
        if (n > 9999)
            throw std::system_error(std::make_error_code(std::errc::file_exists), file.string());
        file = folder / (stem + "_" + std::to_string(n) + ".bin");
    }
    writeFileSafely(file, image);
    return file;
}

std::vector<std::filesystem::path> pruneBackups(const std::filesystem::path& folder, int keep,
                                                const std::filesystem::path& newest)
{
    using Entry = std::tuple<std::string, int, std::filesystem::path>; // stamp, number, file
    std::vector<Entry> backups;
    std::error_code ec;
    // A folder that cannot be read gives an empty loop through `ec`, and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, backupNamePattern()) || !entry.is_regular_file(ec))
            continue;
        // The number is compared as an integer, so "_10" sorts after "_2". A name without one
        // counts as 1 and comes before "_2".
        backups.emplace_back(m[1].str(), m[3].matched ? std::stoi(m[3].str()) : 1, entry.path());
    }
    std::vector<std::filesystem::path> removed;
    if (static_cast<int>(backups.size()) <= keep)
        return removed;
    std::sort(backups.begin(), backups.end());
    // With 23 backups and keep 20, the first 3 in sorted order go. A negative `keep` works like 0.
    const std::size_t excess = backups.size() - static_cast<std::size_t>(std::max(keep, 0));
    for (std::size_t i = 0; i < excess; ++i) {
        const std::filesystem::path& file = std::get<2>(backups[i]);
        // After the clock was set back, the newest backup can sort among the oldest. It is skipped
        // without a substitute, so one more than `keep` may remain.
        if (file == newest)
            continue;
        if (std::filesystem::remove(file, ec))
            removed.push_back(file);
    }
    return removed;
}

} // namespace trq::link
