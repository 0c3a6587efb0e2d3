// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/diff_command.h"

#include "cli/commands.h"
#include "cli/json_document.h"
#include "config/charset.h"
#include "document/image_loader.h"

#include <iostream>
#include <memory>
#include <sstream>

namespace trq::cli {
namespace {

// Renders a finished comparison of two settings images as text or JSON, and registers the command
// that produces it. The command loads both files, compares the two documents and hands the result,
// together with the documents, to one of the two renderers. The comparison holds positions and
// sets of changed fields rather than values, so the renderers look the values up again. They must
// therefore get the same documents, in the same order and unchanged since the comparison.
// Positions are zero-based inside and one-based in the output.
std::string slotText(int slot)
{
    return std::to_string(slot + 1);
}

// Indexes 4 and 4 give "5", while 4 and 6 give "5 -> 7".
std::string pairText(int a, int b)
{
    return a == b ? slotText(a) : slotText(a) + " -> " + slotText(b);
}

// An empty slot gives empty text. Stored names are windows-1250, so they are converted here before
// they join output that has to be UTF-8.
std::string channelName(const Document& doc, int slot)
{
    const Channel* ch = doc.channelAt(slot);
    return ch != nullptr ? config::cp1250ToUtf8(ch->name()) : std::string();
}

// The dash for empty text comes before the quoting, so a cleared name reads as a bare - while a
// name that consists of a dash reads as "-" in quotes.
std::string quoted(std::string text, bool quote)
{
    if (text.empty())
        return "-";
    return quote ? "\"" + text + "\"" : text;
}

std::string channelValue(const Document& doc, int slot, ChannelField f)
{
    return config::cp1250ToUtf8(channelFieldText(doc, slot, f));
}

// "name "ZDF" -> "ZDF HD", PIN off -> on"
std::string channelChanges(const ChannelPair& p, const Document& a, const Document& b)
{
    std::string out;
    // Each side is read at its own slot, because a changed channel may sit in different slots of
    // the two documents.
    for (const ChannelField f : channelFields(p.fields)) {
        if (!out.empty())
            out += ", ";
        const bool quote = f == kChannelName;
        out.append(channelFieldName(f))
            .append(" ")
            .append(quoted(channelValue(a, p.slotA, f), quote))
            .append(" -> ")
            .append(quoted(channelValue(b, p.slotB, f), quote));
    }
    return out;
}

// Built like channelChanges, but the values go in as they come: no quotes, no dash for an empty
// one and no charset conversion.
std::string transponderChanges(const TransponderPair& p, const Document& a, const Document& b)
{
    std::string out;
    for (const TransponderField f : transponderFields(p.fields)) {
        if (!out.empty())
            out += ", ";
        out.append(transponderFieldName(f))
            .append(" ")
            .append(transponderFieldText(a.transponderAt(p.rowA), f))
            .append(" -> ")
            .append(transponderFieldText(b.transponderAt(p.rowB), f));
    }
    return out;
}

// "11000,00 H 27500 NID 1 TID 2"
std::string transponderSummary(const Transponder& tp)
{
    return tp.freqText() + " " + tp.polLetter() + " " + tp.srText() + " NID " + std::to_string(tp.nid()) +
           " TID " + std::to_string(tp.tid());
}

// Prints the heading with the count, as in "Moved channels (3):", then one indented line per item.
// An empty list prints nothing, not even its heading, which is what makes the whole listing empty
// when there are no differences. The callable returns its line without a line break.
template <typename List, typename Line>
void group(std::ostream& out, const char* heading, const List& list, Line line)
{
    if (list.empty())
        return;
    out << heading << " (" << list.size() << "):\n";
    for (const auto& item : list)
        out << "  " << line(item) << '\n';
}

nlohmann::json
changesJson(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& rows)
{
    // A default-constructed json value is null. Starting from an object makes an empty list of
    // rows come out as {} instead.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, values] : rows)
        j[key] = {{"a", values.first}, {"b", values.second}};
    return j;
}

} // namespace

// Each lambda runs inside its group call, so capturing the documents by reference is enough. A
// channel found in both documents is labelled with its name from A.
std::string comparisonText(const SettingsComparison& c, const Document& a, const Document& b)
{
    std::ostringstream out;
    group(out, "Channels only in A", c.channelsOnlyInA,
          [&](int slot) { return slotText(slot) + "  " + channelName(a, slot); });
    group(out, "Channels only in B", c.channelsOnlyInB,
          [&](int slot) { return slotText(slot) + "  " + channelName(b, slot); });
    group(out, "Moved channels", c.movedChannels,
          [&](const ChannelPair& p) { return pairText(p.slotA, p.slotB) + "  " + channelName(a, p.slotA); });
    // A line reads like "5 -> 7  ZDF: PIN off -> on", with the position first, then the name in A,
    // then the changed fields.
    group(out, "Changed channels", c.changedChannels, [&](const ChannelPair& p) {
        return pairText(p.slotA, p.slotB) + "  " + channelName(a, p.slotA) + ": " + channelChanges(p, a, b);
    });
    group(out, "Transponders only in A", c.transpondersOnlyInA,
          [&](int row) { return slotText(row) + "  " + transponderSummary(a.transponderAt(row)); });
    group(out, "Transponders only in B", c.transpondersOnlyInB,
          [&](int row) { return slotText(row) + "  " + transponderSummary(b.transponderAt(row)); });
    group(out, "Changed transponders", c.changedTransponders, [&](const TransponderPair& p) {
        return pairText(p.rowA, p.rowB) + "  " + a.transponderAt(p.rowA).freqText() + ": " +
               transponderChanges(p, a, b);
    });
    group(out, "System settings", c.changedSettings, [&](SettingsField f) {
        return std::string(settingsFieldName(f)) + ": " +
               quoted(config::cp1250ToUtf8(settingsFieldText(a.settings(), f)), false) + " -> " +
               quoted(config::cp1250ToUtf8(settingsFieldText(b.settings(), f)), false);
    });
    return out.str();
}

// Unlike the text listing, the result has every key even when nothing differs, so a reader need
// not test for missing ones. Channels and transponders found on one side only are written as full
// records, the paired ones as positions plus changes.
nlohmann::json comparisonToJson(const SettingsComparison& c, const Document& a, const Document& b)
{
    nlohmann::json j;
    j["equal"] = c.equal();
    auto onlyIn = [](const Document& doc, const std::vector<int>& slots) {
        nlohmann::json list = nlohmann::json::array();
        // The dereference relies on every listed slot being occupied in the document passed along
        // with the list. Passing the other document could hit an empty slot, for which channelAt
        // gives null.
        for (const int slot : slots)
            list.push_back(channelToJson(slot, *doc.channelAt(slot)));
        return list;
    };
    j["channels_only_in_a"] = onlyIn(a, c.channelsOnlyInA);
    j["channels_only_in_b"] = onlyIn(b, c.channelsOnlyInB);
    nlohmann::json moved = nlohmann::json::array();
    for (const ChannelPair& p : c.movedChannels)
        moved.push_back(
            {{"slot_a", p.slotA + 1}, {"slot_b", p.slotB + 1}, {"name", channelName(a, p.slotA)}});
    j["moved_channels"] = std::move(moved);
    nlohmann::json changed = nlohmann::json::array();
    for (const ChannelPair& p : c.changedChannels) {
        // The values are the same texts the listing shows, so numbers and switches appear as
        // strings here. An empty value stays an empty string, without the dash of the listing.
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
        for (const ChannelField f : channelFields(p.fields))
            rows.push_back({std::string(channelFieldKey(f)),
                            {channelValue(a, p.slotA, f), channelValue(b, p.slotB, f)}});
        // The name is the one in A even when the name itself changed; the new one is then under
        // "changes".
        changed.push_back({{"slot_a", p.slotA + 1},
                           {"slot_b", p.slotB + 1},
                           {"name", channelName(a, p.slotA)},
                           {"changes", changesJson(rows)}});
    }
    j["changed_channels"] = std::move(changed);
    auto tpOnlyIn = [](const Document& doc, const std::vector<int>& rows) {
        nlohmann::json list = nlohmann::json::array();
        for (const int row : rows)
            list.push_back(transponderToJson(row, doc.transponderAt(row)));
        return list;
    };
    j["transponders_only_in_a"] = tpOnlyIn(a, c.transpondersOnlyInA);
    j["transponders_only_in_b"] = tpOnlyIn(b, c.transpondersOnlyInB);
    nlohmann::json tpChanged = nlohmann::json::array();
    for (const TransponderPair& p : c.changedTransponders) {
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
        for (const TransponderField f : transponderFields(p.fields))
            rows.push_back({std::string(transponderFieldKey(f)),
                            {transponderFieldText(a.transponderAt(p.rowA), f),
                             transponderFieldText(b.transponderAt(p.rowB), f)}});
        tpChanged.push_back({{"row_a", p.rowA + 1}, {"row_b", p.rowB + 1}, {"changes", changesJson(rows)}});
    }
    j["changed_transponders"] = std::move(tpChanged);
    // A document has one set of system settings, so these differences form a single object keyed
    // by field, with no position.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> settings;
    for (const SettingsField f : c.changedSettings)
        settings.push_back({std::string(settingsFieldKey(f)),
                            {config::cp1250ToUtf8(settingsFieldText(a.settings(), f)),
                             config::cp1250ToUtf8(settingsFieldText(b.settings(), f))}});
    j["settings"] = changesJson(settings);
    return j;
}

void registerDiff(CLI::App& app, int& exitCode)
{
    struct Args {
        std::string a, b;
        bool json = false;
    };
    // The options are filled in when the command line is parsed, after this function has returned.
    // The shared pointer held by the callback keeps them alive until then; exitCode is held by
    // reference and must outlive the parse.
    auto args = std::make_shared<Args>();
    auto* cmd = app.add_subcommand(
        "diff", "Compare two settings images: channels only in one, moved or changed, transponders, settings "
                "(exit 0 equal, 1 different, 2 error)");
    cmd->add_option("A", args->a, "First settings image")->required();
    cmd->add_option("B", args->b, "Second settings image")->required();
    cmd->add_flag("--json", args->json, "Print the differences as JSON");
    cmd->callback([args, &exitCode] {
        Document a;
        Document b;
        // A is loaded before B, and the first refusal ends the command, so B is not read when A is
        // refused. Load messages go to standard error under their file's path, which keeps
        // standard output free for the result.
        for (auto [doc, path] : {std::pair{&a, &args->a}, std::pair{&b, &args->b}}) {
            const LoadResult load = loadSettingsImageFile(*doc, *path);
            for (const auto& m : load.messages)
                std::cerr << *path << ": " << m.text << '\n';
            if (!load.loaded()) {
                exitCode = kExitRefused;
                return;
            }
        }
        const SettingsComparison c = compareSettings(a, b);
        // The arguments ask for an indent of two and leave non-ASCII characters unescaped. With
        // the replace handler, invalid UTF-8 becomes U+FFFD; the default handler would throw
        // instead.
        if (args->json)
            std::cout << comparisonToJson(c, a, b).dump(2, ' ', false,
                                                        nlohmann::json::error_handler_t::replace)
                      << '\n';
        else
            std::cout << comparisonText(c, a, b);
        exitCode = c.equal() ? kExitOk : kExitNegative;
    });
}

} // namespace trq::cli
