#include "config/options.h"

namespace trq::config {
void OptionSet::setTuner(int tuner) { cfgTuner = tuner; if (tuner == kTunerTrb2100) cfgMethod = kMethodLoader; }
OptionSet loadOptionSet(const Profile&) { return {}; }
OptionSet loadOptionSet(const std::filesystem::path&) { return {}; }
bool saveOptionSet(Profile&, const OptionSet&, std::string*) { return false; }
bool saveOptionSet(const std::filesystem::path&, const OptionSet&, std::string*) { return false; }
std::optional<int> parseDelay(std::string_view) { return std::nullopt; }
std::optional<LinkSettings> linkSettings(const OptionSet&, std::string*) { return LinkSettings{}; }
} // namespace trq::config
