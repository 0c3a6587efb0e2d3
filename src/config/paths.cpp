#include "config/paths.h"

namespace trq::config {
std::filesystem::path executableFolder() { return {}; }
std::filesystem::path programFolder() { return {}; }
std::filesystem::path configFilePath() { return programFolder() / kConfigFileName; }
std::vector<std::filesystem::path> resourceFolders() { return {programFolder()}; }
std::filesystem::path languagesFolder() { return programFolder() / kLanguagesFolderName; }
std::optional<std::filesystem::path> loaderFilePath(int) { return std::nullopt; }
} // namespace trq::config
