#include "config/messages.h"

namespace trq::config {
const std::array<MessageEntry, kMessageEntryCount>& messageEntries() { static std::array<MessageEntry, kMessageEntryCount> a{}; return a; }
void fillMessageTable(MessageTable& t, const TextSource*) { t = {}; }
MessageTable filledMessageTable(const TextSource* s) { MessageTable t; fillMessageTable(t, s); return t; }
const MessageTable& defaultMessageTable() { static MessageTable t{}; return t; }
std::array<std::string, 3> statusPanelTexts(const MessageTable&) { return {}; }
const std::array<LinkMessageEntry, kLinkMessageEntryCount>& linkMessageEntries() { static std::array<LinkMessageEntry, kLinkMessageEntryCount> a{}; return a; }
LinkMessageTable filledLinkMessageTable(const TextSource*) { return {}; }
std::string formatMessage(std::string_view p, std::initializer_list<long long>) { return std::string(p); }
} // namespace trq::config
