// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/charset.h"

#include "config/charset.h"

namespace trq::cli {

// Passes both text conversions of the command-line tool straight to the functions of the same
// names in config.
std::string cp1250ToUtf8(std::string_view text)
{
    return config::cp1250ToUtf8(text);
}

std::string utf8ToCp1250(std::string_view text)
{
    return config::utf8ToCp1250(text);
}

} // namespace trq::cli
