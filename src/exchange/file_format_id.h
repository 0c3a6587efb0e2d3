// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trq {

// The file formats of file_formats.h.
enum class FileFormatId {
    SettingsImage,
    ExchangeFile,
    TextExport,
    DvbSettings,
    PioneerPatch,
    LyngsatDatabase
};

} // namespace trq
