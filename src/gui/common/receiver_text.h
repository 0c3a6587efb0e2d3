#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trq::gui {

// Channel names are 8-bit codes of the receiver's character set,
// windows-1250 (Central European).
QString fromReceiverText(std::string_view bytes);
// Characters the set cannot hold become '?'.
std::string toReceiverText(const QString& text);

} // namespace trq::gui
