// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trq::config {

// A source of replacement texts keyed by section and key (a language file).
// A text that is present wins over the built-in default even when empty.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::optional<std::string> text(std::string_view section, std::string_view key) const = 0;
};

} // namespace trq::config
