// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small Lyngsat database folders made by the tests.

#include "support/temp_folder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace trq::test {

inline constexpr std::string_view kLyngsatChannelHeader =
    "Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.;Satellite";
inline constexpr std::string_view kLyngsatTpHeader =
    "Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated;Satellite";

// A channel line with the satellite column.
inline std::string lyngsatChannelLine(std::string_view fullName, std::string_view name, std::string_view sid,
                                      std::string_view type, std::string_view tp,
                                      std::string_view sat = "Sat")
{
    return std::string(fullName) + ";" + std::string(name) + ";" + std::string(sid) + ";" +
           std::string(type) + ";enc;pack;aud;upd;desc;" + std::string(tp) + ";" + std::string(sat);
}

// A transponder line with the satellite column.
inline std::string lyngsatTpLine(std::string_view freq, std::string_view pol, std::string_view sr,
                                 std::string_view fec, std::string_view tid, std::string_view nid,
                                 std::string_view sat = "Sat")
{
    return "0;" + std::string(freq) + ";" + std::string(pol) + ";" + std::string(sr) + ";" +
           std::string(fec) + ";" + std::string(tid) + ";" + std::string(nid) + ";tp;prov;upd;" +
           std::string(sat);
}

// A database folder of its own, removed at the end.
class LyngsatFolder {
public:
    const std::filesystem::path& root() const { return folder_.path(); }

    // Writes a file (folders made as needed) and returns its path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const std::filesystem::path file = root() / relative;
        ::writeFile(file, bytes);
        return file;
    }

    std::string read(const std::filesystem::path& relative) const { return ::readFile(root() / relative); }

private:
    TempFolder folder_;
};

} // namespace trq::test
