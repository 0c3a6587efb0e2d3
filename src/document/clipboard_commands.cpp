#include "document/clipboard.h"
#include "document/editor.h"

namespace trq {

std::optional<std::string> Editor::Copy() { return std::nullopt; }
std::optional<std::string> Editor::CopyChannels() { return std::nullopt; }
std::optional<std::string> Editor::CopyTransponders() { return std::nullopt; }
Editor::CutResult Editor::Cut() { return {}; }
EditResult Editor::Paste(std::string_view) { BeginCommand(); return EndCommand(); }
EditResult Editor::PasteChannels(int, std::string_view) { BeginCommand(); return EndCommand(); }
EditResult Editor::PasteTransponders(int, std::string_view) { BeginCommand(); return EndCommand(); }

} // namespace trq
