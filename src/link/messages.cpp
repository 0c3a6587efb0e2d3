#include "link/messages.h"

#include <cstdio>
#include <stdexcept>

namespace trq::link {
namespace {

struct Entry {
    std::string_view key;
    std::string_view text;
};

constexpr std::array<Entry, kLinkMessageCount> kEntries{{
    {"EEtext1", "Turn off receiver by unplugging from main power."},
    {"EEtext2", "Turn on receiver."},
    {"Connectfail", "Connection failed!!!"},
    {"Connected", "Connected OK."},
    {"Sending", "Sending loader file..."},
    {"LdrLen", "Loader length: %d bytes"},
    {"Sent", "Loader sent OK"},
    {"NotSent", "Error: Loader not send!!!"},
    {"NotWork", "Loader doesn't work correctly. Reset tuner!!!"},
    {"NoAnswer", "No answer: baud rate not set!!!"},
    {"WrongAnswer", "Wrong answer!!!"},
    {"ReadStart", "Reading started..."},
    {"ReadEnd", "Reading complete."},
    {"ReadErr1", "Reading error at address: %04X bytes: %d. Trying again."},
    {"ReadErr2", "Reading error: wrong ACK or no ACK!!!"},
    {"WrStart", "Writting started..."},
    {"WrErr1", "Writting error at address %04X. Trying again."},
    {"WrErr2", "Writting aborted!!!"},
    {"WrOk", "Writting finished OK"},
    {"Time", "Time"},
    {"BaudRate", "Baud rate set to"},
    {"Open", "opened."},
    {"PleaseWait", "Please wait."},
    {"CommandM", "Command mode enabled."},
    {"MenuM", "Menu mode enabled."},
    {"CmdErr", "ERROR: Command mode not enabled!"},
    {"MenuErr", "ERROR: Menu mode not enabled!"},
    {"LEDset", "LED display text set."},
    {"LEDErr", "ERROR: LED display text not set!"},
    {"WorkOK", "Loader works OK."},
    {"ReadErr3", "Reading error: wrong ACK or no ACK!!!"},
    {"ReadErr4", "Reading error: wrong I2C status!!!"},
    {"ClearStart", "Clear started..."},
    {"ClearEnd", "Clear complete."},
    {"ClearErr", "Clear error!!!"},
    {"Verifytart", "Verify started..."},
    {"VerifyEnd", "Verify complete."},
    {"VerifyErr", "EEPROM different at address %4X !!!"},
}};

void checkIndex(int n, int limit)
{
    if (n < 0 || n >= limit)
        throw std::out_of_range("link message index out of range");
}

} // namespace

std::string_view linkMessageKey(int n)
{
    checkIndex(n, kLinkMessageCount);
    return kEntries[static_cast<std::size_t>(n)].key;
}

std::string_view linkMessageDefault(int n)
{
    checkIndex(n, kLinkMessageCount);
    return kEntries[static_cast<std::size_t>(n)].text;
}

std::string formatMessage(std::string_view format, std::initializer_list<long long> args)
{
    std::string out;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[0][width](d|X|x)
        std::size_t j = i + 1;
        bool zero = false;
        if (j < format.size() && format[j] == '0') {
            zero = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && width < 100) {
            width = width * 10 + (format[j] - '0');
            ++j;
        }
        const char conv = j < format.size() ? format[j] : '\0';
        if ((conv != 'd' && conv != 'X' && conv != 'x') || next == args.end()) {
            out += c; // not a conversion we fill: keep the text as it stands
            ++i;
            continue;
        }
        const long long value = *next++;
        char digits[32];
        if (conv == 'd')
            std::snprintf(digits, sizeof digits, "%lld", value);
        else
            std::snprintf(digits, sizeof digits, conv == 'X' ? "%llX" : "%llx",
                          static_cast<unsigned long long>(value) & 0xFFFFFFFFull);
        std::string body = digits;
        if (static_cast<int>(body.size()) < width) {
            const std::size_t pad = static_cast<std::size_t>(width) - body.size();
            if (zero && !body.empty() && body[0] == '-')
                body.insert(1, pad, '0');
            else
                body.insert(0, pad, zero ? '0' : ' ');
        }
        out += body;
        i = j + 1;
    }
    return out;
}

LinkMessages::LinkMessages()
{
    for (int n = 0; n < kLinkMessageCount; ++n)
        texts_[static_cast<std::size_t>(n)] = std::string(kEntries[static_cast<std::size_t>(n)].text);
}

const std::string& LinkMessages::text(int n) const
{
    checkIndex(n, kLinkMessageSlots);
    return texts_[static_cast<std::size_t>(n)];
}

void LinkMessages::setText(int n, std::string text)
{
    checkIndex(n, kLinkMessageSlots);
    texts_[static_cast<std::size_t>(n)] = std::move(text);
}

std::string LinkMessages::format(int n, std::initializer_list<long long> args) const
{
    return formatMessage(text(n), args);
}

} // namespace trq::link
