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

std::string SlotText(int slot)
{
    return std::to_string(slot + 1);
}

std::string PairText(int a, int b)
{
    return a == b ? SlotText(a) : SlotText(a) + " -> " + SlotText(b);
}

std::string ChannelName(const Document& doc, int slot)
{
    const TChannel* ch = doc.ChannelAt(slot);
    return ch != nullptr ? config::cp1250ToUtf8(ch->Name()) : std::string();
}

std::string Quoted(std::string text, bool quote)
{
    if (text.empty())
        return "-";
    return quote ? "\"" + text + "\"" : text;
}

std::string ChannelValue(const Document& doc, int slot, ChannelField f)
{
    return config::cp1250ToUtf8(ChannelFieldText(doc, slot, f));
}

// "name "ZDF" -> "ZDF HD", PIN off -> on"
std::string ChannelChanges(const ChannelPair& p, const Document& a, const Document& b)
{
    std::string out;
    for (const ChannelField f : ChannelFields(p.fields)) {
        if (!out.empty())
            out += ", ";
        const bool quote = f == kChannelName;
        out.append(ChannelFieldName(f))
            .append(" ")
            .append(Quoted(ChannelValue(a, p.slotA, f), quote))
            .append(" -> ")
            .append(Quoted(ChannelValue(b, p.slotB, f), quote));
    }
    return out;
}

std::string TransponderChanges(const TransponderPair& p, const Document& a, const Document& b)
{
    std::string out;
    for (const TransponderField f : TransponderFields(p.fields)) {
        if (!out.empty())
            out += ", ";
        out.append(TransponderFieldName(f))
            .append(" ")
            .append(TransponderFieldText(a.TransponderAt(p.rowA), f))
            .append(" -> ")
            .append(TransponderFieldText(b.TransponderAt(p.rowB), f));
    }
    return out;
}

// "11000,00 H 27500 NID 1 TID 2"
std::string TransponderSummary(const TTrq_tp& tp)
{
    return tp.FreqText() + " " + tp.PolLetter() + " " + tp.SrText() + " NID " + std::to_string(tp.Nid()) +
           " TID " + std::to_string(tp.Tid());
}

template <typename List, typename Line>
void Group(std::ostream& out, const char* heading, const List& list, Line line)
{
    if (list.empty())
        return;
    out << heading << " (" << list.size() << "):\n";
    for (const auto& item : list)
        out << "  " << line(item) << '\n';
}

nlohmann::json
ChangesJson(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& rows)
{
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, values] : rows)
        j[key] = {{"a", values.first}, {"b", values.second}};
    return j;
}

} // namespace

std::string ComparisonText(const SettingsComparison& c, const Document& a, const Document& b)
{
    std::ostringstream out;
    Group(out, "Channels only in A", c.channelsOnlyInA,
          [&](int slot) { return SlotText(slot) + "  " + ChannelName(a, slot); });
    Group(out, "Channels only in B", c.channelsOnlyInB,
          [&](int slot) { return SlotText(slot) + "  " + ChannelName(b, slot); });
    Group(out, "Moved channels", c.movedChannels,
          [&](const ChannelPair& p) { return PairText(p.slotA, p.slotB) + "  " + ChannelName(a, p.slotA); });
    Group(out, "Changed channels", c.changedChannels, [&](const ChannelPair& p) {
        return PairText(p.slotA, p.slotB) + "  " + ChannelName(a, p.slotA) + ": " + ChannelChanges(p, a, b);
    });
    Group(out, "Transponders only in A", c.transpondersOnlyInA,
          [&](int row) { return SlotText(row) + "  " + TransponderSummary(a.TransponderAt(row)); });
    Group(out, "Transponders only in B", c.transpondersOnlyInB,
          [&](int row) { return SlotText(row) + "  " + TransponderSummary(b.TransponderAt(row)); });
    Group(out, "Changed transponders", c.changedTransponders, [&](const TransponderPair& p) {
        return PairText(p.rowA, p.rowB) + "  " + a.TransponderAt(p.rowA).FreqText() + ": " +
               TransponderChanges(p, a, b);
    });
    Group(out, "System settings", c.changedSettings, [&](SettingsField f) {
        return std::string(SettingsFieldName(f)) + ": " +
               Quoted(config::cp1250ToUtf8(SettingsFieldText(a.Settings(), f)), false) + " -> " +
               Quoted(config::cp1250ToUtf8(SettingsFieldText(b.Settings(), f)), false);
    });
    return out.str();
}

nlohmann::json ComparisonToJson(const SettingsComparison& c, const Document& a, const Document& b)
{
    nlohmann::json j;
    j["equal"] = c.Equal();
    auto onlyIn = [](const Document& doc, const std::vector<int>& slots) {
        nlohmann::json list = nlohmann::json::array();
        for (const int slot : slots)
            list.push_back(ChannelToJson(slot, *doc.ChannelAt(slot)));
        return list;
    };
    j["channels_only_in_a"] = onlyIn(a, c.channelsOnlyInA);
    j["channels_only_in_b"] = onlyIn(b, c.channelsOnlyInB);
    nlohmann::json moved = nlohmann::json::array();
    for (const ChannelPair& p : c.movedChannels)
        moved.push_back(
            {{"slot_a", p.slotA + 1}, {"slot_b", p.slotB + 1}, {"name", ChannelName(a, p.slotA)}});
    j["moved_channels"] = std::move(moved);
    nlohmann::json changed = nlohmann::json::array();
    for (const ChannelPair& p : c.changedChannels) {
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
        for (const ChannelField f : ChannelFields(p.fields))
            rows.push_back({std::string(ChannelFieldKey(f)),
                            {ChannelValue(a, p.slotA, f), ChannelValue(b, p.slotB, f)}});
        changed.push_back({{"slot_a", p.slotA + 1},
                           {"slot_b", p.slotB + 1},
                           {"name", ChannelName(a, p.slotA)},
                           {"changes", ChangesJson(rows)}});
    }
    j["changed_channels"] = std::move(changed);
    auto tpOnlyIn = [](const Document& doc, const std::vector<int>& rows) {
        nlohmann::json list = nlohmann::json::array();
        for (const int row : rows)
            list.push_back(TransponderToJson(row, doc.TransponderAt(row)));
        return list;
    };
    j["transponders_only_in_a"] = tpOnlyIn(a, c.transpondersOnlyInA);
    j["transponders_only_in_b"] = tpOnlyIn(b, c.transpondersOnlyInB);
    nlohmann::json tpChanged = nlohmann::json::array();
    for (const TransponderPair& p : c.changedTransponders) {
        std::vector<std::pair<std::string, std::pair<std::string, std::string>>> rows;
        for (const TransponderField f : TransponderFields(p.fields))
            rows.push_back({std::string(TransponderFieldKey(f)),
                            {TransponderFieldText(a.TransponderAt(p.rowA), f),
                             TransponderFieldText(b.TransponderAt(p.rowB), f)}});
        tpChanged.push_back({{"row_a", p.rowA + 1}, {"row_b", p.rowB + 1}, {"changes", ChangesJson(rows)}});
    }
    j["changed_transponders"] = std::move(tpChanged);
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> settings;
    for (const SettingsField f : c.changedSettings)
        settings.push_back({std::string(SettingsFieldKey(f)),
                            {config::cp1250ToUtf8(SettingsFieldText(a.Settings(), f)),
                             config::cp1250ToUtf8(SettingsFieldText(b.Settings(), f))}});
    j["settings"] = ChangesJson(settings);
    return j;
}

void RegisterDiff(CLI::App& app, int& exitCode)
{
    struct Args {
        std::string a, b;
        bool json = false;
    };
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
        for (auto [doc, path] : {std::pair{&a, &args->a}, std::pair{&b, &args->b}}) {
            const LoadResult load = LoadSettingsImageFile(*doc, *path);
            for (const auto& m : load.messages)
                std::cerr << *path << ": " << m.text << '\n';
            if (!load.Loaded()) {
                exitCode = kExitRefused;
                return;
            }
        }
        const SettingsComparison c = CompareSettings(a, b);
        if (args->json)
            std::cout << ComparisonToJson(c, a, b).dump(2, ' ', false,
                                                        nlohmann::json::error_handler_t::replace)
                      << '\n';
        else
            std::cout << ComparisonText(c, a, b);
        exitCode = c.Equal() ? kExitOk : kExitNegative;
    });
}

} // namespace trq::cli
