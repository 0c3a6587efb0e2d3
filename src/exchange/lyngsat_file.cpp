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
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semi = line.find(';');
        fields.push_back(line.substr(0, semi));
        if (semi == std::string_view::npos)
            return fields;
        line.remove_prefix(semi + 1);
    }
}

std::string_view FieldOr(const std::vector<std::string_view>& fields, std::size_t i)
{
    return i < fields.size() ? fields[i] : std::string_view();
}

// The rest of a line after its n-th ";" (empty when it has fewer).
std::string_view AfterSemicolon(std::string_view line, int n)
{
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t semi = line.find(';', at);
        if (semi == std::string_view::npos)
            return {};
        at = semi + 1;
    }
    return line.substr(at);
}

bool HasSatelliteColumn(std::string_view header)
{
    return std::count(header.begin(), header.end(), ';') > 9;
}

void SetHeaderCaptions(LyngsatList& list, std::string_view header, const int (&columnOfField)[10])
{
    const std::vector<std::string_view> fields = SplitFields(header);
    for (std::size_t i = 0; i < 10 && i < fields.size(); ++i)
        list.SetCaption(columnOfField[i], std::string(fields[i]));
    list.SetCaption(kLyngsatColumns - 1, "Satellite");
}

constexpr int kChannelColumnOfField[10] = {kChFullName, kChName,  kChSid,     kChType,        kChEncryption,
                                           kChPack,     kChAudio, kChUpdated, kChDescription, kChTp};
constexpr int kTpColumnOfField[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

std::string ReadText(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = readWholeFile(file, kLyngsatFileLimit);
    return std::string(bytes.begin(), bytes.end());
}

UserMessage ReadFailure(const std::filesystem::path& file, const std::system_error& e)
{
    return FixedMessage("Can't read " + file.string() + ": " + e.code().message(), "Error");
}

} // namespace

std::filesystem::path LyngsatFolderOf(std::string_view satelliteName)
{
    const std::string utf8 = config::cp1250ToUtf8(satelliteName);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string LyngsatSatelliteOf(const std::filesystem::path& folder)
{
    const std::u8string name = folder.filename().u8string();
    const std::string bytes(name.begin(), name.end());
    return config::isValidUtf8(bytes) ? config::utf8ToCp1250(bytes) : bytes;
}

std::vector<std::string_view> SplitLyngsatLines(std::string_view text)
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

void ReadLyngsatChannels(LyngsatList& channels, std::string_view text, std::string_view folderName, int base)
{
    const std::vector<std::string_view> lines = SplitLyngsatLines(text);
    if (lines.empty())
        return;
    SetHeaderCaptions(channels, lines[0], kChannelColumnOfField);
    const bool satelliteColumn = HasSatelliteColumn(lines[0]);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> f = SplitFields(lines[n]);
        LyngsatEntry entry;
        const std::string_view type = FieldOr(f, 3);
        const char letter = type.empty() ? '\0' : type.front();
        entry.caption = letter == 'R' ? "Radio" : "TV";
        entry.icon = letter == 'R'   ? LyngsatIcon::Radio
                     : letter == 'T' ? LyngsatIcon::Tv
                                     : LyngsatIcon::NoSid;
        for (std::size_t i = 0; i < 9; ++i) {
            if (i != 3)
                entry.Cell(kChannelColumnOfField[i]) = std::string(FieldOr(f, i));
        }
        const std::string_view tp = FieldOr(f, 9);
        if (IsLyngsatWholeNumber(tp))
            entry.Cell(kChTp) = std::to_string(static_cast<long long>(LyngsatWholeNumber(tp, 0)) + base);
        entry.Cell(kChSatellite) = std::string(satelliteColumn && f.size() > 10 ? f[10] : folderName);
        channels.Append(std::move(entry));
    }
}

void ReadLyngsatTransponders(LyngsatList& transponders, std::string_view text, std::string_view folderName)
{
    const std::vector<std::string_view> lines = SplitLyngsatLines(text);
    if (lines.empty())
        return;
    SetHeaderCaptions(transponders, lines[0], kTpColumnOfField);
    const bool satelliteColumn = HasSatelliteColumn(lines[0]);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::vector<std::string_view> f = SplitFields(line);
        LyngsatEntry entry;
        entry.caption = std::to_string(transponders.EntryCount() + 1);
        for (std::size_t i = 1; i <= 8; ++i)
            entry.cells[i - 1] = std::string(FieldOr(f, i));
        if (satelliteColumn) {
            entry.cells[8] = std::string(FieldOr(f, 9));
            entry.cells[9] = f.size() > 10 ? std::string(AfterSemicolon(line, 10)) : std::string(folderName);
        } else {
            entry.cells[8] = std::string(AfterSemicolon(line, 9));
            entry.cells[9] = std::string(folderName);
        }
        transponders.Append(std::move(entry));
    }
}

std::string WriteLyngsatChannels(const LyngsatList& channels)
{
    const auto& captions = channels.Captions();
    std::string out;
    for (int i = 0; i < 10; ++i)
        out += captions[static_cast<std::size_t>(kChannelColumnOfField[i])] + ';';
    out += captions[kChSatellite] + '\n';
    for (const LyngsatEntry& e : channels.Entries()) {
        for (int i = 0; i < 10; ++i)
            out += e.Text(kChannelColumnOfField[i]) + ';';
        out += e.Cell(kChSatellite) + '\n';
    }
    return out;
}

std::string WriteLyngsatTransponders(const LyngsatList& transponders)
{
    std::string out;
    for (int column = 0; column < kLyngsatColumns; ++column)
        out += transponders.Captions()[static_cast<std::size_t>(column)] +
               (column + 1 < kLyngsatColumns ? ';' : '\n');
    for (const LyngsatEntry& e : transponders.Entries()) {
        for (int column = 0; column < kLyngsatColumns; ++column)
            out += e.Text(column) + (column + 1 < kLyngsatColumns ? ';' : '\n');
    }
    return out;
}

std::filesystem::path LyngsatTpFileFor(const std::filesystem::path& channelFile)
{
    const std::string name = channelFile.filename().string();
    if (name == kLyngsatChannelFileName)
        return channelFile.parent_path() / kLyngsatTpFileName;
    return channelFile.parent_path() / ("tp_" + name);
}

std::filesystem::path LyngsatDatabaseFolder(const std::filesystem::path& programFolder)
{
    return programFolder / kLyngsatFolderName / kLyngsatDatabaseFolderName;
}

std::vector<UserMessage> ReadLyngsatPair(LyngsatDatabase& db, const std::filesystem::path& channelFile,
                                         const std::filesystem::path& tpFile)
{
    std::vector<UserMessage> messages;
    const std::string folder = LyngsatSatelliteOf(std::filesystem::absolute(channelFile).parent_path());
    const int base = db.transponders.EntryCount();
    std::string channelText;
    std::string tpText;
    try {
        channelText = ReadText(channelFile);
    } catch (const std::system_error& e) {
        messages.push_back(ReadFailure(channelFile, e));
        return messages;
    }
    try {
        tpText = ReadText(tpFile);
    } catch (const std::system_error& e) {
        messages.push_back(ReadFailure(tpFile, e));
        return messages;
    }
    ReadLyngsatChannels(db.channels, channelText, folder, base);
    ReadLyngsatTransponders(db.transponders, tpText, folder);
    return messages;
}

std::vector<UserMessage> OpenLyngsatDatabase(LyngsatDatabase& db, const std::filesystem::path& channelFile)
{
    const std::filesystem::path tpFile = LyngsatTpFileFor(channelFile);
    std::error_code ec;
    if (!std::filesystem::exists(tpFile, ec))
        return {FixedMessage(kLyngsatNoTpFile, "Error")};
    db.Clear();
    return ReadLyngsatPair(db, channelFile, tpFile);
}

bool IsPlainLyngsatFolderName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::vector<UserMessage> LoadLyngsatSatellites(LyngsatDatabase& db,
                                               const std::filesystem::path& databaseFolder,
                                               std::span<const std::string> names)
{
    db.Clear();
    std::vector<UserMessage> messages;
    for (const std::string& name : names) {
        if (!IsPlainLyngsatFolderName(name)) {
            messages.push_back(
                FixedMessage("Satellite \"" + name + "\" is not a folder name; skipped", "Error"));
            continue;
        }
        const std::filesystem::path folder = databaseFolder / LyngsatFolderOf(name);
        std::vector<UserMessage> read =
            ReadLyngsatPair(db, folder / kLyngsatChannelFileName, folder / kLyngsatTpFileName);
        messages.insert(messages.end(), read.begin(), read.end());
    }
    return messages;
}

void SaveLyngsatDatabase(const LyngsatDatabase& db, const std::filesystem::path& channelFile)
{
    const std::filesystem::path tpFile = LyngsatTpFileFor(channelFile);
    checkWritableTarget(channelFile);
    checkWritableTarget(tpFile);
    writeFileSafely(channelFile, WriteLyngsatChannels(db.channels));
    writeFileSafely(tpFile, WriteLyngsatTransponders(db.transponders));
}

} // namespace trq
