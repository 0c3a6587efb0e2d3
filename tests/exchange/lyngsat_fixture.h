// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small Lyngsat database folders made by the tests.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace trq::test {

inline constexpr std::string_view kLyngsatChannelHeader =
    "Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.;Satellite";
inline constexpr std::string_view kLyngsatTpHeader =
    "Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated;Satellite";

// A channel line with the satellite column.
inline std::string LyngsatChannelLine(std::string_view fullName, std::string_view name, std::string_view sid,
                                      std::string_view type, std::string_view tp,
                                      std::string_view sat = "Sat")
{
    return std::string(fullName) + ";" + std::string(name) + ";" + std::string(sid) + ";" +
           std::string(type) + ";enc;pack;aud;upd;desc;" + std::string(tp) + ";" + std::string(sat);
}

// A transponder line with the satellite column.
inline std::string LyngsatTpLine(std::string_view freq, std::string_view pol, std::string_view sr,
                                 std::string_view fec, std::string_view tid, std::string_view nid,
                                 std::string_view sat = "Sat")
{
    return "0;" + std::string(freq) + ";" + std::string(pol) + ";" + std::string(sr) + ";" +
           std::string(fec) + ";" + std::string(tid) + ";" + std::string(nid) + ";tp;prov;upd;" +
           std::string(sat);
}

// A fresh folder under the system's temporary folder, removed at the end.
class LyngsatFolder {
public:
    LyngsatFolder()
    {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("trq-lyngsat-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~LyngsatFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    LyngsatFolder(const LyngsatFolder&) = delete;
    LyngsatFolder& operator=(const LyngsatFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Writes a file (folders made as needed) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::string Read(const std::filesystem::path& relative) const
    {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
};

} // namespace trq::test
