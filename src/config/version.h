// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace trq::config {

// The program's version as the About window and `trq --version` show it.
// It comes from the project's version in the build (TRQ_VERSION).
inline constexpr std::string_view kProgramVersion = TRQ_VERSION;

} // namespace trq::config
