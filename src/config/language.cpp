#include "config/language.h"

namespace trq::config {
std::optional<std::string> LanguageTexts::text(std::string_view, std::string_view) const { return std::nullopt; }
std::string LanguageTexts::caption(std::string_view, std::string_view, std::string_view f) const { return std::string(f); }
std::vector<std::string> listLanguages(const std::filesystem::path&) { return {}; }
std::vector<std::string> listLanguages() { return {}; }
bool isValidLanguageName(std::string_view) { return false; }
std::optional<std::filesystem::path> languageFilePath(const std::filesystem::path&, std::string_view) { return std::nullopt; }
LanguageTexts loadLanguage(const std::filesystem::path&, std::string_view) { return {}; }
LanguageTexts loadLanguage(std::string_view) { return {}; }
int findLanguage(const std::vector<std::string>&, std::string_view) { return -1; }
std::string stripHotkeyMark(std::string_view c) { return std::string(c); }
} // namespace trq::config
