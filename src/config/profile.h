// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Profile files: the Windows "INI" text form used by trqedit.ini and the
// language files.
//
//   [Section]
//   Key=Value
//
// Section and key names are matched without regard to ASCII case. Reading
// follows the Windows profile reader: spaces and tabs around names and values
// are ignored, a value wrapped in one pair of matching quotes loses them, a
// key listed twice yields its first value. Writing replaces the value of the
// key's first line (or appends a line to the section, or a new section to the
// end) and leaves every other byte of the file as it was: unknown sections and
// keys, their order, comments, blank lines and line endings.
//
// Values are 8-bit text; bytes are kept as they are, no encoding is assumed.
//
// The text is parsed once into an index of sections and keys, so reading a
// key costs the same in a file of ten lines as in one of ten million.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trq::config {

// Reads an integer the way the profile API of the original platform does:
// optional leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "0x" or "x". Nothing may follow. Decimal
// values must fit a 32-bit int; hexadecimal ones may use all 32 bits (as in
// "0xFFFFFFFF" = -1). Anything else gives no value.
std::optional<int> parseProfileInteger(std::string_view text);

// Writes `bytes` to `file` safely: the data goes to a temporary file in the
// same folder, is flushed to disk, and only then renamed over `file`. On any
// failure the target is left untouched, the temporary file is removed, false
// is returned and `error` (if given) receives a readable reason.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

class Profile {
public:
    using Entry = std::pair<std::string, std::string>;

    Profile() = default;

    // Parses profile text (LF or CRLF line ends, any mix).
    static Profile fromText(std::string_view text);

    // Reads a file. A missing file gives an empty profile (the defaults of
    // every read), bound to `file` so that save() creates it. A file that
    // exists but cannot be read also gives an empty profile; readFailed()
    // then tells so, and save() refuses to overwrite it.
    static Profile fromFile(const std::filesystem::path& file);

    const std::filesystem::path& path() const { return path_; }
    void setPath(const std::filesystem::path& file) { path_ = file; }
    bool readFailed() const { return readFailed_; }

    // The file's bytes as they would be saved.
    std::string toText() const;

    // Safe save to path() (or `file`), see writeFileAtomically.
    bool save(std::string* error = nullptr) const;
    bool saveAs(const std::filesystem::path& file, std::string* error = nullptr) const;

    // True when a write or erase changed the text since it was read (or
    // since setUnmodified()).
    bool modified() const { return modified_; }
    // After the text was saved: it counts as unchanged again.
    void setUnmodified() { modified_ = false; }

    // --- reading -------------------------------------------------------
    bool hasSection(std::string_view section) const;
    bool hasKey(std::string_view section, std::string_view key) const;
    // The value as stored (present even when empty), or none when missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback = {}) const;
    // Missing key or unreadable number: `fallback`.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // Any non-zero integer reads as on, zero as off; anything else: `fallback`.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Section names in file order (a name repeated in the file is listed once).
    std::vector<std::string> sections() const;
    // Key names of a section in file order, each once.
    std::vector<std::string> keys(std::string_view section) const;
    // Every "key=value" line of the section, in file order, duplicates
    // included (the key as written, the value read like value()).
    std::vector<Entry> sectionEntries(std::string_view section) const;

    // --- writing -------------------------------------------------------
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value); // "1" / "0"
    void deleteKey(std::string_view section, std::string_view key);
    // Removes the section header and all its lines (every section of that name).
    void eraseSection(std::string_view section);

private:
    struct Line {
        std::string raw; // the line's bytes without its line end
        std::string eol; // "\n", "\r\n" or "" for a last line without one
    };
    // One "[name]" header and the lines up to the next header.
    struct SectionRef {
        std::size_t header = 0; // line of the header
        std::size_t end = 0;    // line after its last key (or other) line: where a new key goes
        std::size_t next = 0;   // line of the next header, or the line count
        // Lower-case key name -> line of its first occurrence in this
        // section; built when the section is first read.
        std::unordered_map<std::string, std::size_t> keys;
        bool keysBuilt = false;
    };
    struct Index {
        std::vector<SectionRef> sections; // in file order
        // Lower-case section name -> its sections, in file order.
        std::unordered_map<std::string, std::vector<std::size_t>> byName;
    };

    std::vector<Line> lines_;
    std::filesystem::path path_;
    bool readFailed_ = false;
    bool modified_ = false;
    mutable Index index_;
    mutable bool indexed_ = false;

    const Index& index() const;
    const std::vector<std::size_t>* sectionsNamed(std::string_view section) const;
    const SectionRef& sectionKeys(std::size_t ref) const;
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    std::string newLineEnd() const;
    void insertLine(std::size_t at, std::string raw);
};

// Case-insensitive (ASCII) comparison of names, as the profile API does.
bool sameName(std::string_view a, std::string_view b);

} // namespace trq::config
