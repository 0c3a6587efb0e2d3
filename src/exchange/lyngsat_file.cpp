// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/lyngsat_file.h"

#include "config/charset.h"
#include "fileio/safe_file.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace trq {
namespace {

// Fields of a line split at every ";".
std::vector<std::string_view> splitFields(std::string_view line)
{
    // A line with n semicolons gives n + 1 fields: "a;;b" gives "a", "", "b", and an empty line
    // gives one empty field. The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semi = line.find(';');
        fields.push_back(line.substr(0, semi));
        if (semi == std::string_view::npos)
            return fields;
        line.remove_prefix(semi + 1);
    }
}

// Lets short lines be read like full ones, with the missing fields as empty text.
std::string_view fieldOr(const std::vector<std::string_view>& fields, std::size_t i)
{
    return i < fields.size() ? fields[i] : std::string_view();
}

// The rest of a line after its n-th ";" (empty when it has fewer).
std::string_view afterSemicolon(std::string_view line, int n)
{
    // Unlike a split field, the result keeps any further semicolons: for "a;b;c;d" and n = 2 it is
    // "c;d".
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t semi = line.find(';', at);
        if (semi == std::string_view::npos)
            return {};
        at = semi + 1;
    }
    return line.substr(at);
}

// Ten semicolons mean at least eleven fields: the ten regular ones and the satellite. Both writers
// below put the satellite last, so files saved here are recognised.
bool hasSatelliteColumn(std::string_view header)
{
    return std::count(header.begin(), header.end(), ';') > 9;
}

// Takes the captions from the file's header by field position. A short header leaves the remaining
// captions as they were, and the last column is named "Satellite" even if the file calls it
// something else.
void setHeaderCaptions(LyngsatList& list, std::string_view header, const int (&columnOfField)[10])
{
    const std::vector<std::string_view> fields = splitFields(header);
    for (std::size_t i = 0; i < 10 && i < fields.size(); ++i)
        list.setCaption(columnOfField[i], std::string(fields[i]));
    list.setCaption(kLyngsatColumns - 1, "Satellite");
}

// Maps the position of a field in the file to its list column. Reader and writer share this table,
// so changing it changes both the layout that is read and the one that is saved.
constexpr int kChannelColumnOfField[10] = {kChFullName, kChName,  kChSid,     kChType,        kChEncryption,
                                           kChPack,     kChAudio, kChUpdated, kChDescription, kChTp};
constexpr int kTpColumnOfField[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

std::string readText(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(file, kLyngsatFileLimit);
    return std::string(bytes.begin(), bytes.end());
}

UserMessage readFailure(const std::filesystem::path& file, const std::system_error& e)
{
    // Uses the error code's message, which holds only the system's reason, since the file name is
    // already put in front.
    return fixedMessage("Can't read " + file.string() + ": " + e.code().message(), "Error");
}

} // namespace

// Going through u8string makes the path take the bytes as UTF-8 on every platform; a plain
// std::string would be read in the system's own narrow encoding.
std::filesystem::path lyngsatFolderOf(std::string_view satelliteName)
{
    const std::string utf8 = config::cp1250ToUtf8(satelliteName);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string lyngsatSatelliteOf(const std::filesystem::path& folder)
{
    const std::u8string name = folder.filename().u8string();
    const std::string bytes(name.begin(), name.end());
    // A folder name can hold bytes that are not valid UTF-8, for instance on Linux. Those are kept
    // unchanged instead of being converted.
    return config::isValidUtf8(bytes) ? config::utf8ToCp1250(bytes) : bytes;
}

// CR, LF and CR LF each end one line. "a\r\n\r\nb" gives "a", "", "b", and a line break at the
// very end adds no empty line. The views point into `text`.
std::vector<std::string_view> splitLyngsatLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// Appends to the list, so several satellites can be read one after another. `base` is the number
// of transponders already in the database; it is added to each channel's transponder number so
// that it refers to the combined list.
void readLyngsatChannels(LyngsatList& channels, std::string_view text, std::string_view folderName, int base)
{
    const std::vector<std::string_view> lines = splitLyngsatLines(text);
    if (lines.empty())
        return;
    setHeaderCaptions(channels, lines[0], kChannelColumnOfField);
    const bool satelliteColumn = hasSatelliteColumn(lines[0]);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> f = splitFields(lines[n]);
        LyngsatEntry entry;
        const std::string_view type = fieldOr(f, 3);
        // An empty type becomes NUL, which matches neither letter: such a row gets the NoSid icon
        // but still the caption "TV".
        const char letter = type.empty() ? '\0' : type.front();
        entry.caption = letter == 'R' ? "Radio" : "TV";
        entry.icon = letter == 'R'   ? LyngsatIcon::Radio
                     : letter == 'T' ? LyngsatIcon::Tv
                                     : LyngsatIcon::NoSid;
        for (std::size_t i = 0; i < 9; ++i) {
            // Field 3 is the type, which the entry already carries as its caption and icon.
            if (i != 3)
                entry.cell(kChannelColumnOfField[i]) = std::string(fieldOr(f, i));
        }
        const std::string_view tp = fieldOr(f, 9);
        // With a base of 40, "3" becomes "43"; the sum is made in long long so that a large number
        // does not overflow int. Text that is not a whole number is not copied to the cell.
        if (isLyngsatWholeNumber(tp))
            entry.cell(kChTp) = std::to_string(static_cast<long long>(lyngsatWholeNumber(tp, 0)) + base);
        // The header promising a satellite column is not enough: a line that is too short for it
        // falls back to the folder name.
        entry.cell(kChSatellite) = std::string(satelliteColumn && f.size() > 10 ? f[10] : folderName);
        channels.append(std::move(entry));
    }
}

void readLyngsatTransponders(LyngsatList& transponders, std::string_view text, std::string_view folderName)
{
    const std::vector<std::string_view> lines = splitLyngsatLines(text);
    if (lines.empty())
        return;
    setHeaderCaptions(transponders, lines[0], kTpColumnOfField);
    const bool satelliteColumn = hasSatelliteColumn(lines[0]);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::vector<std::string_view> f = splitFields(line);
        LyngsatEntry entry;
        // Numbered by place in the combined list, ignoring the file's own first field. With 40
        // transponders present the next one is 41, which matches a channel's transponder 1 raised
        // by a base of 40.
        entry.caption = std::to_string(transponders.entryCount() + 1);
        for (std::size_t i = 1; i <= 8; ++i)
            entry.cells[i - 1] = std::string(fieldOr(f, i));
        if (satelliteColumn) {
            entry.cells[8] = std::string(fieldOr(f, 9));
            // The satellite is all that follows the tenth semicolon, so a name containing
            // semicolons stays whole.
            entry.cells[9] = f.size() > 10 ? std::string(afterSemicolon(line, 10)) : std::string(folderName);
        } else {
            // Without a satellite column the ninth field is the last one and takes the rest of the
            // line, semicolons included.
            entry.cells[8] = std::string(afterSemicolon(line, 9));
            entry.cells[9] = std::string(folderName);
        }
        transponders.append(std::move(entry));
    }
}

// Writes the ten fields in file order, each followed by a semicolon, and then the satellite. That
// gives the header the ten semicolons by which hasSatelliteColumn finds the column on the next
// read.
std::string writeLyngsatChannels(const LyngsatList& channels)
{
    const auto& captions = channels.captions();
    std::string out;
    for (int i = 0; i < 10; ++i)
        out += captions[static_cast<std::size_t>(kChannelColumnOfField[i])] + ';';
    out += captions[kChSatellite] + '\n';
    for (const LyngsatEntry& e : channels.entries()) {
        for (int i = 0; i < 10; ++i)
            out += e.text(kChannelColumnOfField[i]) + ';';
        out += e.cell(kChSatellite) + '\n';
    }
    return out;
}

std::string writeLyngsatTransponders(const LyngsatList& transponders)
{
    std::string out;
    // Every column but the last is followed by a semicolon; the last one ends the line instead.
    for (int column = 0; column < kLyngsatColumns; ++column)
        out += transponders.captions()[static_cast<std::size_t>(column)] +
               (column + 1 < kLyngsatColumns ? ';' : '\n');
    for (const LyngsatEntry& e : transponders.entries()) {
        for (int column = 0; column < kLyngsatColumns; ++column)
            out += e.text(column) + (column + 1 < kLyngsatColumns ? ';' : '\n');
    }
    return out;
}

// The standard channel file name has its own standard partner; another name gets a prefix in the
// same folder, so "my.csv" goes with "tp_my.csv". Opening and saving both use this rule and must
// agree on it.
std::filesystem::path lyngsatTpFileFor(const std::filesystem::path& channelFile)
{
    const std::string name = channelFile.filename().string();
    if (name == kLyngsatChannelFileName)
        return channelFile.parent_path() / kLyngsatTpFileName;
    return channelFile.parent_path() / ("tp_" + name);
}

std::filesystem::path lyngsatDatabaseFolder(const std::filesystem::path& programFolder)
{
    return programFolder / kLyngsatFolderName / kLyngsatDatabaseFolderName;
}

std::vector<UserMessage> readLyngsatPair(LyngsatDatabase& db, const std::filesystem::path& channelFile,
                                         const std::filesystem::path& tpFile)
{
    std::vector<UserMessage> messages;
    // Made absolute first because a bare file name has no parent path, and the folder's name
    // serves as the satellite name.
    const std::string folder = lyngsatSatelliteOf(std::filesystem::absolute(channelFile).parent_path());
    // Must be taken before this pair's transponders are appended, or the channels would point past
    // their own.
    const int base = db.transponders.entryCount();
    std::string channelText;
    std::string tpText;
    // Both files are read completely before either is parsed. If one cannot be read, the database
    // keeps what it had and gains no channels without their transponders.
    try {
        channelText = readText(channelFile);
    } catch (const std::system_error& e) {
        messages.push_back(readFailure(channelFile, e));
        return messages;
    }
    try {
        tpText = readText(tpFile);
    } catch (const std::system_error& e) {
        messages.push_back(readFailure(tpFile, e));
        return messages;
    }
    readLyngsatChannels(db.channels, channelText, folder, base);
    readLyngsatTransponders(db.transponders, tpText, folder);
    return messages;
}

std::vector<UserMessage> openLyngsatDatabase(LyngsatDatabase& db, const std::filesystem::path& channelFile)
{
    const std::filesystem::path tpFile = lyngsatTpFileFor(channelFile);
    std::error_code ec;
    // Tested before the clear, so a missing transponder file leaves the loaded database as it is.
    // An error during the test counts as missing too. After the clear, a read failure leaves the
    // database empty.
    if (!std::filesystem::exists(tpFile, ec))
        return {fixedMessage(kLyngsatNoTpFile, "Error")};
    db.clear();
    return readLyngsatPair(db, channelFile, tpFile);
}

// The name becomes one path component under the database folder. Separators and ".." could lead
// out of that folder, and a colon can name a drive on Windows.
bool isPlainLyngsatFolderName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::vector<UserMessage> loadLyngsatSatellites(LyngsatDatabase& db,
                                               const std::filesystem::path& databaseFolder,
                                               std::span<const std::string> names)
{
    // Cleared once, before the loop; each satellite is then added to those before it.
    db.clear();
    std::vector<UserMessage> messages;
    for (const std::string& name : names) {
        // A rejected name or an unreadable pair adds its message and the loop goes on, so the
        // other satellites are still loaded.
        if (!isPlainLyngsatFolderName(name)) {
            messages.push_back(
                fixedMessage("Satellite \"" + name + "\" is not a folder name; skipped", "Error"));
            continue;
        }
        const std::filesystem::path folder = databaseFolder / lyngsatFolderOf(name);
        std::vector<UserMessage> read =
            readLyngsatPair(db, folder / kLyngsatChannelFileName, folder / kLyngsatTpFileName);
        messages.insert(messages.end(), read.begin(), read.end());
    }
    return messages;
}

void saveLyngsatDatabase(const LyngsatDatabase& db, const std::filesystem::path& channelFile)
{
    const std::filesystem::path tpFile = lyngsatTpFileFor(channelFile);
    // Both targets are checked before either is written, so a check that throws for the
    // transponder file does so while the old channel file is still in place.
    checkWritableTarget(channelFile);
    checkWritableTarget(tpFile);
    writeFileSafely(channelFile, writeLyngsatChannels(db.channels));
    writeFileSafely(tpFile, writeLyngsatTransponders(db.transponders));
}

} // namespace trq
