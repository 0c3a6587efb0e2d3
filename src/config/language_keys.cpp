#include "config/language.h"

namespace trq::config {
std::span<const LanguageKey> languageKeys() { return {}; }
std::vector<LanguageKey> languageKeys(std::string_view) { return {}; }
std::optional<std::string_view> englishText(std::string_view, std::string_view) { return std::nullopt; }
} // namespace trq::config
