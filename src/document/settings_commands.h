// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"
#include "image/system_settings.h"

#include <optional>

namespace trq {

// The base channel properties window's OK, and a save while that window is
// open: `fields` (the window's values) become the document's system
// settings, and the base channel block is rebuilt from them by the base
// channel writer.
//
//  - A base channel or antenna field that is no number: the writer's error
//    is returned and the document keeps its settings as they were.
//  - Values that differ from the document's mark the settings modified: the
//    document then has unsaved changes until it is saved. The same values
//    again change no flag.
//
// The block `fields` carries is ignored: the document's own is rebuilt.
// The system settings have no undo history, so nothing is recorded.
std::optional<FieldError> applySystemSettings(Document& doc, SystemSettings fields);

} // namespace trq
