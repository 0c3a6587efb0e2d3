// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/settings_comparison.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace trq::cli {

// `trq diff A B`: the differences of two settings images, as text grouped by
// kind or as JSON; exit 0 when equal, 1 when they differ, 2 on an error.
void registerDiff(CLI::App& app, int& exitCode);

// The listing of a comparison of `a` with `b`: one heading per kind that has
// differences, then one line per difference (slot or row, name, what
// changed). Empty when the documents are equal. UTF-8.
std::string comparisonText(const SettingsComparison& c, const Document& a, const Document& b);

// The same as JSON: "equal", then one array per kind (empty when none) and
// "settings" (field key -> {"a", "b"}).
nlohmann::json comparisonToJson(const SettingsComparison& c, const Document& a, const Document& b);

} // namespace trq::cli
