// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace trq::gui {

// Between the windows' QStrings and the Qt-free libraries' texts and paths.
// The libraries' texts are UTF-8; file names are the system's 8-bit names,
// which QFile encodes and decodes. Channel names are the receiver's 8-bit
// codes: see receiver_text.h.

QString fromStd(std::string_view utf8);
std::filesystem::path toPath(const QString& fileName);
QString fromPath(const std::filesystem::path& path);

} // namespace trq::gui
