// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/settings_commands.h"

#include <utility>

namespace trq {

std::optional<FieldError> ApplySystemSettings(Document& doc, SystemSettings fields)
{
    fields.block = doc.Settings().block;
    const bool changed = !(fields == doc.Settings());
    if (auto error = WriteBaseChannel(fields))
        return error;
    {
        Document::UpdateScope update(doc);
        doc.Settings() = std::move(fields);
        doc.NotifySettingsChanged();
        if (changed)
            doc.SetSettingsModified(true);
    }
    return std::nullopt;
}

} // namespace trq
