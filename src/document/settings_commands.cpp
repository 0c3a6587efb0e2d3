// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/settings_commands.h"

#include <utility>

namespace trq {

// Works on its own copy of the fields: takes over the document's block, notes whether anything
// differs before the writer and the move touch the copy, and assigns only after the write
// succeeds.
std::optional<FieldError> applySystemSettings(Document& doc, SystemSettings fields)
{
    fields.block = doc.settings().block;
    const bool changed = !(fields == doc.settings());
    if (auto error = writeBaseChannel(fields))
        return error;
    {
        Document::UpdateScope update(doc);
        doc.settings() = std::move(fields);
        doc.notifySettingsChanged();
        if (changed)
            doc.setSettingsModified(true);
    }
    return std::nullopt;
}

} // namespace trq
