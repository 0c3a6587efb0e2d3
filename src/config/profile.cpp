// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/profile.h"

#include "config/charset.h"
#include "fileio/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace trq::config {

namespace {

// Holds an INI text as a list of raw lines and edits it in place, so lines no write touches come
// back out byte for byte. fromText splits the text into lines, and parseLine classifies a line
// each time one is needed. Lookups go through a lazily built index: index() maps the sections,
// sectionKeys() maps one section's keys, and keyLine() joins the two to find a line number.
// writeString rewrites that line or calls insertLine, which adjusts the index to match; deleteKey
// and eraseSection drop the index so the next lookup rebuilds it. Line numbers and index pointers
// therefore hold only until the next change.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result views the caller's characters, so it lives only as long as they do. Text made only of
// blanks gives an empty view.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// A stored value as the reader sees it: trimmed, one pair of matching
// surrounding quotes removed.
std::string_view unquote(std::string_view v)
{
    // Blanks outside the quotes go first, so that the quotes are at the ends when tested; blanks
    // inside them survive. The size test keeps a lone quote character from being taken as both
    // ends of a pair.
    v = trim(v);
    if (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    return v;
}

// A value as it is written so that reading gives it back unchanged. Line
// breaks cannot be stored in a one-line format: they become spaces rather
// than starting a new (and possibly meaningful) line in the file.
std::string encodeValue(std::string_view value)
{
    std::string v(value);
    std::replace_if(
        v.begin(), v.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Quotes are added only where unquote() would otherwise change the value: blanks at an end, or
    // a matching pair of quotes already there. The text "a" with its quotes is stored as ""a"",
    // and reading strips just the outer pair. An empty value needs none.
    bool needsQuotes = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                                      (v.size() >= 2 && isQuote(v.front()) && v.back() == v.front()));
    if (needsQuotes)
        return '"' + v + '"';
    return v;
}

std::string lowerName(std::string_view name)
{
    std::string n(name);
    for (char& c : n)
        c = lowerAscii(c);
    return n;
}

// Gives names the form parseLine() will report. Blanks at the ends would be trimmed on reading,
// and a line break would split the line in two.
std::string cleanName(std::string_view name)
{
    std::string n(trim(name));
    std::replace_if(
        n.begin(), n.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return n;
}

// Other covers lines such as "abc" or "=x". They are never returned by a read, yet they count as
// section content when the place for a new key is chosen.
enum class Kind { Blank, Comment, Section, Key, Other };

// The views point into the line handed to parseLine(), so a Parsed must not be used after that
// line is changed or moved.
struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;      // section or key name
    std::string_view value;     // raw value text after '=' (keys only)
    std::size_t valueStart = 0; // offset of the value in the raw line
};

Parsed parseLine(std::string_view raw)
{
    Parsed p;
    std::string_view t = trim(raw);
    if (t.empty()) {
        p.kind = Kind::Blank;
        return p;
    }
    if (t.front() == ';' || t.front() == '#') {
        p.kind = Kind::Comment;
        return p;
    }
    // Tested before the search for '=', so "[a=b]" is a header and not a key. A missing ']' is
    // tolerated: "[Main" names the section "Main". Text after the first ']' is ignored.
    if (t.front() == '[') {
        std::string_view inner = t.substr(1);
        std::size_t close = inner.find(']');
        if (close != std::string_view::npos)
            inner = inner.substr(0, close);
        p.kind = Kind::Section;
        p.name = trim(inner);
        return p;
    }
    // Searched in the raw line, not the trimmed one, because valueStart must be an offset that
    // writeString() can cut the raw line at. The first '=' separates, so "a=b=c" is the key "a"
    // with the value "b=c".
    std::size_t eq = raw.find('=');
    if (eq == std::string_view::npos)
        return p; // a line that is neither: kept, never read
    p.name = trim(raw.substr(0, eq));
    if (p.name.empty())
        return p;
    p.kind = Kind::Key;
    p.valueStart = eq + 1;
    p.value = raw.substr(eq + 1);
    return p;
}

// Takes the digits alone; the sign and the hexadecimal prefix have already been stripped by
// parseProfileInteger(). No digits gives no value, so a bare "-" or "0x" is rejected.
std::optional<int> parseDigits(std::string_view s, bool hex, bool negative)
{
    if (s.empty())
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * (hex ? 16u : 10u) + static_cast<std::uint64_t>(d);
        // Checked after each digit, so v is at most 32 bits wide before the next multiplication
        // and the 64-bit sum cannot wrap, however long the input is.
        if (v > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal digits are a bit pattern: "FFFFFFFF" becomes -1. A minus sign negates in
        // unsigned arithmetic, which wraps without overflow, so "-$1" also gives -1 and
        // "-$80000000" stays the lowest int.
        auto bits = static_cast<std::uint32_t>(v);
        auto value = static_cast<std::int32_t>(bits);
        if (negative)
            value = static_cast<std::int32_t>(0u - bits);
        return value;
    }
    if (negative) {
        // The negative range reaches one further than the positive one. The negation is done in 64
        // bits because 2147483648 itself does not fit an int.
        if (v > 2147483648ull)
            return std::nullopt;
        return static_cast<int>(-static_cast<std::int64_t>(v));
    }
    if (v > 2147483647ull)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

std::optional<int> parseProfileInteger(std::string_view text)
{
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    bool hex = false;
    // One prefix at most is removed, and only after the sign: "-0x10" gives -16, while "0x-10"
    // gives nothing. A leading zero alone does not change the base, so "010" is ten.
    if (!s.empty() && s.front() == '$') {
        hex = true;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hex = true;
        s.remove_prefix(2);
    } else if (!s.empty() && (s.front() == 'x' || s.front() == 'X')) {
        hex = true;
        s.remove_prefix(1);
    }
    return parseDigits(s, hex, negative);
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error)
{
    // Reached, for example, by save() on a profile that was never given a path.
    if (file.empty()) {
        if (error)
            *error = "no file name";
        return false;
    }
    try {
        writeFileSafely(file, bytes);
    } catch (const std::system_error& e) {
        if (error)
            *error = "cannot write " + file.string() + ": " + e.code().message();
        return false;
    }
    return true;
}

Profile Profile::fromText(std::string_view text)
{
    Profile p;
    p.lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t pos = 0;
    // Text that ends in a line break adds no empty last line, since the loop stops once pos
    // reaches the end. "a=1\r\nb" gives two lines, the second with an empty eol, and toText()
    // joins them back to the same bytes.
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        Line line;
        if (nl == std::string_view::npos) {
            line.raw = std::string(text.substr(pos));
            pos = text.size();
        } else {
            std::size_t end = nl;
            // The end > pos test keeps the look-back inside the current line; without it, text
            // starting with '\n' would be read before its first byte.
            if (end > pos && text[end - 1] == '\r') {
                --end;
                line.eol = "\r\n";
            } else {
                line.eol = "\n";
            }
            line.raw = std::string(text.substr(pos, end - pos));
            pos = nl + 1;
        }
        p.lines_.push_back(std::move(line));
    }
    return p;
}

Profile Profile::fromFile(const std::filesystem::path& file)
{
    std::error_code ec;
    // Only a definite "does not exist" counts as missing. If the check itself fails, the code goes
    // on to try opening the file, and a failure there marks the profile as unreadable instead of
    // new.
    if (!std::filesystem::exists(file, ec) && !ec) {
        Profile p;
        p.path_ = file;
        return p;
    }
    std::ifstream in(file, std::ios::binary);
    // On some platforms a directory can be opened as a stream, so it is ruled out separately.
    if (!in || std::filesystem::is_directory(file, ec)) {
        Profile p;
        p.path_ = file;
        p.readFailed_ = true;
        return p;
    }
    // Read in one piece into a buffer of the file's size (a large file is
    // read once, not copied through a stream buffer).
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        // Cut to what was really read, so a file that shrank after its size was taken leaves no
        // zero bytes at the end.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    Profile p = fromText(bytes);
    if (in.bad() || size < 0)
        p.readFailed_ = true;
    p.path_ = file;
    return p;
}

std::string Profile::toText() const
{
    std::size_t size = 0;
    for (const Line& l : lines_)
        size += l.raw.size() + l.eol.size();
    std::string out;
    out.reserve(size);
    for (const Line& l : lines_) {
        out += l.raw;
        out += l.eol;
    }
    return out;
}

bool Profile::save(std::string* error) const
{
    return saveAs(path_, error);
}

bool Profile::saveAs(const std::filesystem::path& file, std::string* error) const
{
    // Without this, a profile left empty by a failed read would replace the real file's contents.
    // Saving under a different path is still allowed.
    if (readFailed_ && file == path_) {
        if (error)
            *error = "the file " + path_.string() + " could not be read; it is left as it is";
        return false;
    }
    return writeFileAtomically(file, toText(), error);
}

// Built on the first lookup and whenever indexed_ was cleared. Const readers fill this cache, as
// sectionKeys() does its key maps, so simultaneous reads of one profile need outside locking.
const Profile::Index& Profile::index() const
{
    if (indexed_)
        return index_;
    index_ = Index{};
    SectionRef* current = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Parsed p = parseLine(lines_[i].raw);
        if (p.kind == Kind::Section) {
            // Must happen before emplace_back below, which may move the sections and leave current
            // dangling.
            if (current)
                current->next = i;
            index_.byName[lowerName(p.name)].push_back(index_.sections.size());
            SectionRef& s = index_.sections.emplace_back();
            s.header = i;
            s.end = i + 1;
            current = &s;
            continue;
        }
        if (!current)
            continue; // lines before the first section are never read
        if (p.kind == Kind::Key || p.kind == Kind::Other)
            current->end = i + 1;
    }
    if (current)
        current->next = lines_.size();
    indexed_ = true;
    return index_;
}

const std::vector<std::size_t>* Profile::sectionsNamed(std::string_view section) const
{
    const Index& idx = index();
    auto it = idx.byName.find(lowerName(section));
    return it == idx.byName.end() ? nullptr : &it->second;
}

const Profile::SectionRef& Profile::sectionKeys(std::size_t ref) const
{
    SectionRef& s = index_.sections[ref];
    if (!s.keysBuilt) {
        for (std::size_t i = s.header + 1; i < s.next; ++i) {
            Parsed p = parseLine(lines_[i].raw);
            // try_emplace leaves an existing entry alone, which is what makes the first of several
            // equal keys win.
            if (p.kind == Kind::Key)
                s.keys.try_emplace(lowerName(p.name), i);
        }
        s.keysBuilt = true;
    }
    return s;
}

std::optional<std::size_t> Profile::keyLine(std::string_view section, std::string_view key) const
{
    const std::vector<std::size_t>* refs = sectionsNamed(section);
    if (!refs)
        return std::nullopt;
    const std::string name = lowerName(key);
    // Sections that share a name act as one: they are searched in file order, and a key missing
    // from the first may be found in a later one.
    for (std::size_t r : *refs) {
        const SectionRef& s = sectionKeys(r);
        auto it = s.keys.find(name);
        if (it != s.keys.end())
            return it->second;
    }
    return std::nullopt;
}

// In a file of mixed line ends the first one found decides; a text without any gets "\n".
std::string Profile::newLineEnd() const
{
    for (const Line& l : lines_)
        if (!l.eol.empty())
            return l.eol;
    return "\n";
}

// Inserts before line `at`, which may equal the line count to append. While an index exists, its
// line numbers are shifted first and the new line is registered afterwards, so lookups stay right
// without a rebuild.
void Profile::insertLine(std::size_t at, std::string raw)
{
    std::string eol = newLineEnd();
    if (at > 0 && lines_[at - 1].eol.empty()) {
        // The last line gets a line end. One that ends in a lone CR gets a
        // whole CRLF, so that its CR stays part of the line when read again.
        Line& previous = lines_[at - 1];
        previous.eol = (!previous.raw.empty() && previous.raw.back() == '\r') ? "\r\n" : eol;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(raw), eol});
    modified_ = true;
    if (!indexed_)
        return;
    // Keep the index: every line from `at` on moved down by one.
    for (SectionRef& s : index_.sections) {
        // Taken before next is shifted below. When next equals `at`, the section's keys all lie
        // above the new line and need no change.
        const bool reachesPast = s.next > at; // some of its lines lie at or after `at`
        if (s.header >= at)
            ++s.header;
        if (s.end > at)
            ++s.end;
        // Uses >= where end uses >, so a line inserted exactly at the next header falls into the
        // section before it. For a new header this is undone further down.
        if (s.next >= at)
            ++s.next;
        if (reachesPast) {
            for (auto& [name, line] : s.keys)
                if (line >= at)
                    ++line;
        }
    }
    // Register what the new line is.
    Parsed p = parseLine(lines_[at].raw);
    if (p.kind == Kind::Section) {
        // Only ever appended at the end of the text.
        if (!index_.sections.empty() && index_.sections.back().next > at)
            index_.sections.back().next = at;
        index_.byName[lowerName(p.name)].push_back(index_.sections.size());
        SectionRef& s = index_.sections.emplace_back();
        s.header = at;
        s.end = at + 1;
        s.next = lines_.size();
        s.keysBuilt = true; // a new section has no keys yet
        return;
    }
    for (SectionRef& s : index_.sections) {
        if (s.header < at && at < s.next) {
            if (p.kind == Kind::Key || p.kind == Kind::Other)
                s.end = std::max(s.end, at + 1);
            if (p.kind == Kind::Key && s.keysBuilt)
                s.keys.try_emplace(lowerName(p.name), at);
            break;
        }
    }
}

bool Profile::hasSection(std::string_view section) const
{
    return sectionsNamed(section) != nullptr;
}

std::vector<Profile::Entry> Profile::sectionEntries(std::string_view section) const
{
    std::vector<Entry> out;
    const std::vector<std::size_t>* refs = sectionsNamed(section);
    if (!refs)
        return out;
    for (std::size_t r : *refs) {
        // Reads index_ directly, since sectionsNamed() has just brought it up to date. The lines
        // are walked instead of the key map because that map holds only the first of equal keys.
        const SectionRef& s = index_.sections[r];
        for (std::size_t i = s.header + 1; i < s.next; ++i) {
            Parsed p = parseLine(lines_[i].raw);
            if (p.kind == Kind::Key)
                out.emplace_back(std::string(p.name), std::string(unquote(p.value)));
        }
    }
    return out;
}

std::optional<std::string> Profile::value(std::string_view section, std::string_view key) const
{
    std::optional<std::size_t> line = keyLine(section, key);
    if (!line)
        return std::nullopt;
    return std::string(unquote(parseLine(lines_[*line].raw).value));
}

bool Profile::hasKey(std::string_view section, std::string_view key) const
{
    return keyLine(section, key).has_value();
}

std::string Profile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    auto v = value(section, key);
    return v ? *v : std::string(fallback);
}

int Profile::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    auto v = value(section, key);
    if (!v)
        return fallback;
    return parseProfileInteger(*v).value_or(fallback);
}

bool Profile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    // The fallback travels as 1 or 0, so a missing key or a text such as "yes" that is no integer
    // returns it unchanged.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::string> Profile::sections() const
{
    std::vector<std::string> out;
    const Index& idx = index();
    for (const SectionRef& s : idx.sections) {
        Parsed p = parseLine(lines_[s.header].raw);
        const std::vector<std::size_t>& same = idx.byName.at(lowerName(p.name));
        // A section is listed only if it is the first of its name, so the spelling reported is
        // that of the first header.
        if (&s == &idx.sections[same.front()])
            out.emplace_back(p.name);
    }
    return out;
}

std::vector<std::string> Profile::keys(std::string_view section) const
{
    std::vector<std::string> out;
    std::unordered_map<std::string, bool> seen;
    for (const Entry& e : sectionEntries(section)) {
        if (seen.try_emplace(lowerName(e.first), true).second)
            out.push_back(e.first);
    }
    return out;
}

void Profile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string sectionName = cleanName(section);
    std::string keyName = cleanName(key);
    std::string encoded = encodeValue(value);

    if (std::optional<std::size_t> line = keyLine(sectionName, keyName)) {
        std::string& raw = lines_[*line].raw;
        // Everything up to and including '=' is kept, blanks after it are not: writing 7 over
        // "Delay = 5" cuts at offset 7 and gives "Delay =7".
        std::string replaced = raw.substr(0, parseLine(raw).valueStart) + encoded;
        if (replaced != raw) {
            raw = std::move(replaced); // the key's name and place stay: the index holds
            modified_ = true;
        }
        return;
    }
    std::string newLine = keyName + "=" + encoded;
    if (const std::vector<std::size_t>* refs = sectionsNamed(sectionName)) {
        // After the last key line of the first section of that name (blank
        // lines and comments that end the section stay below the new key).
        insertLine(index_.sections[refs->front()].end, std::move(newLine));
        return;
    }
    // Sets the new section off with one blank line, unless the text is empty or already ends in
    // one.
    if (!lines_.empty() && parseLine(lines_.back().raw).kind != Kind::Blank)
        insertLine(lines_.size(), "");
    insertLine(lines_.size(), "[" + sectionName + "]");
    insertLine(lines_.size(), std::move(newLine));
}

void Profile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void Profile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

// Removes every occurrence in every section of that name; if only the first went, a later
// duplicate would become the value.
void Profile::deleteKey(std::string_view section, std::string_view key)
{
    if (!keyLine(section, key))
        return;
    bool inside = false;
    for (std::size_t i = 0; i < lines_.size();) {
        Parsed p = parseLine(lines_[i].raw);
        if (p.kind == Kind::Section)
            inside = sameName(p.name, section);
        else if (inside && p.kind == Kind::Key && sameName(p.name, key)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            modified_ = true;
            // Skips the increment, because the following line has moved into position i.
            continue;
        }
        ++i;
    }
    indexed_ = false;
}

void Profile::eraseSection(std::string_view section)
{
    if (!hasSection(section))
        return;
    bool inside = false;
    for (std::size_t i = 0; i < lines_.size();) {
        Parsed p = parseLine(lines_[i].raw);
        if (p.kind == Kind::Section)
            inside = sameName(p.name, section);
        // Also true for the header line itself, so it goes along with the comments and blank lines
        // up to the next header of a different name.
        if (inside) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            modified_ = true;
            continue;
        }
        ++i;
    }
    indexed_ = false;
}

} // namespace trq::config
