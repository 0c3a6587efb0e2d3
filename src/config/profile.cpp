#include "config/profile.h"

namespace trq::config {
std::optional<int> parseProfileInteger(std::string_view) { return std::nullopt; }
bool writeFileAtomically(const std::filesystem::path&, std::string_view, std::string*) { return false; }
bool sameName(std::string_view a, std::string_view b) { return a == b; }
Profile Profile::fromText(std::string_view) { return {}; }
Profile Profile::fromFile(const std::filesystem::path& f) { Profile p; p.path_ = f; return p; }
std::string Profile::toText() const { return {}; }
bool Profile::save(std::string*) const { return false; }
bool Profile::saveAs(const std::filesystem::path&, std::string*) const { return false; }
bool Profile::hasSection(std::string_view) const { return false; }
bool Profile::hasKey(std::string_view, std::string_view) const { return false; }
std::optional<std::string> Profile::value(std::string_view, std::string_view) const { return std::nullopt; }
std::string Profile::readString(std::string_view, std::string_view, std::string_view f) const { return std::string(f); }
int Profile::readInteger(std::string_view, std::string_view, int f) const { return f; }
bool Profile::readBool(std::string_view, std::string_view, bool f) const { return f; }
std::vector<std::string> Profile::sections() const { return {}; }
std::vector<std::string> Profile::keys(std::string_view) const { return {}; }
std::vector<Profile::Entry> Profile::sectionEntries(std::string_view) const { return {}; }
void Profile::writeString(std::string_view, std::string_view, std::string_view) {}
void Profile::writeInteger(std::string_view, std::string_view, int) {}
void Profile::writeBool(std::string_view, std::string_view, bool) {}
void Profile::deleteKey(std::string_view, std::string_view) {}
void Profile::eraseSection(std::string_view) {}
std::string Profile::newLineEnd() const { return "\n"; }
void Profile::insertLine(std::size_t, std::string) {}
} // namespace trq::config
