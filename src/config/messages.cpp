// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/messages.h"

#include <cstdint>
#include <vector>

namespace trq::config {

// The place of a row is its index in the filled MessageTable, so inserting or moving a row shifts
// the texts that callers read by index. The last field is a fixed suffix that is not part of the
// translatable text.
const std::array<MessageEntry, kMessageEntryCount>& messageEntries()
{
    static const std::array<MessageEntry, kMessageEntryCount> kEntries = {{
        {"Global", "Selected", "Selected", ": "},
        {"Global", "Channels", "Channels", ": "},
        {"Global", "Tp", "Tp", ": "},
        {"ChTpWnd", "bChOnTp", "Channels on tp", ""},
        {"Global", "Channel", "Channel", ""},
        {"Find", "NotFound", "Search text not found!!!", ""},
        {"Dialogs", "WrongF", "Wrong file!!!", ""},
        {"Menu", "Position", "Enter position:", ""},
        {"Dialogs", "WrongV", "Wrong value!!!", ""},
        {"Dialogs", "Question", "Question", ""},
        {"Dialogs", "SaveChange", "Save changes?", ""},
        {"ChTpWnd", "None", "None", ""},
        {"Dialogs", "FileNot", "File not exists:", ""},
        {"Dialogs", "DelMRUFile", "Do you want delete it from MRU list?", ""},
        {"Dialogs", "CRCalc", "CRC calculated.", ""},
        {"ChTpWnd", "ShowChOnTp", "Show channels on tp", ""},
        {"Global", "Transponder", "Transponder", " "},
        {"TpGrid", "Other", "Other", ""},
        {"Dialogs", "Warn", "Warning!", ""},
        {"Dialogs", "tpWarn1", "There are at least two transponders with the same TID and NID.", ""},
        {"Dialogs", "tpWarn2", "Some channels may not work.", ""},
        {"Dialogs", "Continue", "Continue?", ""},
        {"Dialogs", "maxCh", "Too many channels on a list. Some of them won't be saved.", ""},
        {"Dialogs", "maxTp", "Too many transponders on a list. Some of them won't be saved.", ""},
        {"Dialogs", "notImported", "%d channels did not fit in the 999 slots and were not imported.", ""},
    }};
    return kEntries;
}

// Refills the whole table from `source`, or with the built-in English when `source` is null or has
// no text for a key.
void fillMessageTable(MessageTable& table, const TextSource* source)
{
    const auto& entries = messageEntries();
    for (std::size_t i = 0; i < kMessageTableSize; ++i) {
        // The table may have more slots than there are entries. The spare ones are emptied, so
        // nothing from an earlier fill remains, and the skip keeps entries[i] within its range.
        if (i >= kMessageEntryCount) {
            table[i].clear();
            continue;
        }
        const MessageEntry& e = entries[i];
        std::optional<std::string> text;
        if (source)
            text = source->text(e.section, e.key);
        // The suffix is added to a translation as well: "Kanäle" for Channels becomes "Kanäle: ".
        // An empty text from the source counts as a text and does not fall back to English.
        table[i] = (text ? *text : std::string(e.english)) + std::string(e.suffix);
    }
}

MessageTable filledMessageTable(const TextSource* source)
{
    MessageTable table;
    fillMessageTable(table, source);
    return table;
}

const MessageTable& defaultMessageTable()
{
    // Built on the first call and then kept until the program ends, so the returned reference
    // stays valid.
    static const MessageTable kTable = filledMessageTable(nullptr);
    return kTable;
}

std::array<std::string, 3> statusPanelTexts(const MessageTable& table)
{
    // The suffixes already bring the colon and space, so the English panels read "Selected: 0",
    // "Channels: 0" and "Tp: 0".
    return {table[kMsgSelected] + "0", table[kMsgChannels] + "0", table[kMsgTp] + "0"};
}

namespace {

// The first entries of `table`: each entry's text from the link window's
// language section, else its built-in English.
template <std::size_t N, std::size_t M>
void fillFromSection(std::array<std::string, M>& table, const std::array<LinkMessageEntry, N>& entries,
                     const TextSource* source)
{
    // Slots from N up to M are not touched. Both callers pass a newly made table, so those slots
    // are empty strings.
    static_assert(N <= M);
    for (std::size_t i = 0; i < N; ++i) {
        std::optional<std::string> text;
        if (source)
            text = source->text(kLinkMessageSection, entries[i].key);
        table[i] = text ? *text : std::string(entries[i].english);
    }
}

} // namespace

// As with messageEntries(), a row's place is its index in the filled table. There is no suffix
// here, so a caller that adds a value or a path after a text has to supply the space.
const std::array<LinkMessageEntry, kLinkMessageEntryCount>& linkMessageEntries()
{
    static const std::array<LinkMessageEntry, kLinkMessageEntryCount> kEntries = {{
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
    return kEntries;
}

LinkMessageTable filledLinkMessageTable(const TextSource* source)
{
    LinkMessageTable table;
    fillFromSection(table, linkMessageEntries(), source);
    return table;
}

// Looked up in the same language section as linkMessageEntries() but filled into a table of its
// own, so the indexes of the two lists are independent.
const std::array<LinkMessageEntry, kLinkNoteCount>& linkNoteEntries()
{
    static const std::array<LinkMessageEntry, kLinkNoteCount> kEntries = {{
        {"Incomplete", "The receiver's settings are incomplete! Writing the settings again repairs them."},
        {"ReadCancel", "Reading cancelled."},
        {"WrCancel", "Writing cancelled."},
        {"VerifyCancel", "Verify cancelled."},
        {"ClearCancel", "Clear cancelled."},
        {"DataKept", "The data read is kept in"},
        {"WrongSize", "%d bytes, not 32768"},
        {"NoLoader", "Loader file not found:"},
        {"Cancelled", "Cancelled."},
        {"BackupSaved", "Backup of the receiver's settings saved in"},
        {"BackupFailed",
         "No backup of the receiver's settings could be made: nothing was written to the receiver."},
        {"BackupKept", "The settings the receiver had before are kept in"},
    }};
    return kEntries;
}

LinkNoteTable filledLinkNotes(const TextSource* source)
{
    LinkNoteTable table;
    fillFromSection(table, linkNoteEntries(), source);
    return table;
}

// Fills printf-like placeholders without calling printf, so a translated pattern cannot make it
// read values that were not passed. "%d bytes, not 32768" with 100 gives "100 bytes, not 32768".
// Values are used in order, and surplus ones are ignored.
std::string formatMessage(std::string_view pattern, std::initializer_list<long long> values)
{
    std::string out;
    auto next = values.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // Tested before the placeholder is parsed, so "%%" gives one percent sign and uses up no
        // value.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[flags][width]conv
        std::size_t j = i + 1;
        // Both flags may occur, in any order and repeatedly; when both are set, "-" wins in the
        // padding below.
        bool zero = false, left = false;
        while (j < pattern.size() && (pattern[j] == '0' || pattern[j] == '-')) {
            (pattern[j] == '0' ? zero : left) = true;
            ++j;
        }
        std::size_t width = 0;
        // Stops as soon as the width reaches 100, which the check below refuses. This keeps the
        // number from overflowing and the padding under 100 characters.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100) {
            width = width * 10 + static_cast<std::size_t>(pattern[j] - '0');
            ++j;
        }
        // A pattern that ends inside a placeholder, such as "50%", gets '\0' here and so counts as
        // unknown.
        char conv = j < pattern.size() ? pattern[j] : '\0';
        bool known = conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x' || conv == 'X';
        // Only the percent sign is copied, and the scan goes on right after it, so "%s" comes out
        // unchanged and "%d %d" with the single value 5 gives "5 %d".
        if (!known || width >= 100 || next == values.end()) {
            out += c; // not a placeholder we fill: keep the text as it stands
            ++i;
            continue;
        }
        // Taken only after the placeholder has been accepted, so a refused one leaves the value
        // for the next.
        long long v = *next++;
        std::string digits;
        bool negative = false;
        if (conv == 'x' || conv == 'X') {
            const char* hex = conv == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
            // Hex output uses the low 32 bits, so -1 becomes FFFFFFFF.
            auto u = static_cast<std::uint32_t>(v);
            // A do loop, so that zero still gives the digit "0".
            do {
                digits.insert(digits.begin(), hex[u % 16]);
                u /= 16;
            } while (u);
        } else {
            negative = v < 0 && conv != 'u';
            // The negation is done in unsigned arithmetic, because the lowest long long has no
            // positive counterpart and negating it directly would overflow.
            unsigned long long u =
                negative ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            // "%u" is cut to 32 bits, so -1 prints 4294967295, while "%d" keeps the full range of
            // long long.
            if (conv == 'u')
                u = static_cast<std::uint32_t>(v);
            do {
                digits.insert(digits.begin(), static_cast<char>('0' + u % 10));
                u /= 10;
            } while (u);
        }
        // The sign counts towards the width, and zeros go in behind it: "%05d" with -42 gives
        // "-0042", "%5d" gives two spaces and "-42", and "%-5d" puts the spaces last.
        std::string body = (negative ? "-" : "") + digits;
        if (body.size() < width) {
            std::size_t pad = width - body.size();
            if (left)
                body += std::string(pad, ' ');
            else if (zero)
                body.insert(negative ? 1 : 0, std::string(pad, '0'));
            else
                body.insert(0, std::string(pad, ' '));
        }
        out += body;
        // j stands on the conversion letter, so the scan resumes after it and never looks at the
        // inserted digits again.
        i = j + 1;
    }
    return out;
}

} // namespace trq::config
