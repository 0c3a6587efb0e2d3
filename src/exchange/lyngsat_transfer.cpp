// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/lyngsat_transfer.h"

#include "exchange/foreign_rows.h"

#include <algorithm>
#include <string>

namespace trq {
namespace {

// Turns the ticked channel entries of a Lyngsat database, with the transponders they name, into
// one transfer for the document. Planning first resolves the "Tp." texts and checks the digits of
// the transponders in use; channels and transponders are built after that, when no problem was
// found. The digit check must precede lyngsatTransponder, which converts characters without
// testing them. The finished plan goes to runLyngsatTransfer, which refuses one that carries
// problems.
bool isPlainDecimal(std::string_view text, std::size_t maxDigits)
{
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal digits read as a hexadecimal number (a BCD field).
std::uint32_t digitsAsBcd(std::string_view digits)
{
    // Each digit takes four bits, so "27500" gives 0x27500. The characters must already be known
    // to be digits, and more than eight would push the first ones out of the 32 bits.
    std::uint32_t value = 0;
    for (const char c : digits)
        value = value << 4 | static_cast<std::uint32_t>(c - '0');
    return value;
}

std::uint16_t word(std::string_view text)
{
    const int value = lyngsatWholeNumber(text, 0);
    // A value outside 16 bits becomes 0 instead of being cut off: 65536 and -1 both give 0.
    return value >= 0 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : 0;
}

constexpr std::size_t kFrequencyDigits = 6; // shifted left by 8 bits into 8 BCD digits
constexpr std::size_t kSrDigits = 5;        // shifted left by 4 bits into 6 BCD digits

std::string numberList(const std::vector<int>& numbers)
{
    std::string text;
    for (const int n : numbers) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(n);
    }
    return text;
}

} // namespace

UserMessage LyngsatTransferProblems::message() const
{
    std::string text = "Nothing transferred.";
    // Each non-empty list adds its own line, so one message can report all three kinds of problem.
    if (!channelsWithoutTp.empty())
        text += "\nTicked channels (numbered in load order) whose Tp. names no transponder: " +
                numberList(channelsWithoutTp);
    if (!badFrequency.empty())
        text += "\nTransponders whose frequency is not a plain decimal number: " + numberList(badFrequency);
    if (!badSymbolRate.empty())
        text += "\nTransponders whose SR is not a plain decimal number: " + numberList(badSymbolRate);
    return fixedMessage(text, "Error");
}

Transponder lyngsatTransponder(const LyngsatEntry& entry)
{
    Transponder tp;
    const std::string& pol = entry.cell(kTpPol);
    // The test is for a capital H, so a text starting with a small "h" gives vertical.
    if (!pol.empty())
        tp.setPol(pol.front() == 'H' ? 'H' : 'V');
    tp.setTid(word(entry.cell(kTpTid)));
    tp.setNid(word(entry.cell(kTpNid)));
    // The shifts append zero digits to fill the wider fields: SR "27500" becomes 0x275000, and
    // frequency "12551" becomes 0x1255100.
    tp.setSr(digitsAsBcd(entry.cell(kTpSr)) << 4);
    tp.setFreq(digitsAsBcd(entry.cell(kTpFrequency)) << 8);
    tp.setFec(entry.cell(kTpFec));
    return tp;
}

int lyngsatInsertPosition(std::string_view insertBefore)
{
    return pioneerInsertPosition(insertBefore);
}

LyngsatTransferPlan planLyngsatTransfer(const LyngsatDatabase& db, std::string_view insertBefore)
{
    LyngsatTransferPlan plan;
    plan.position = lyngsatInsertPosition(insertBefore);
    const int tpCount = db.transponders.entryCount();

    // Ticked entries from the last to the first, each with the index of its
    // "Tp." text among the distinct texts.
    std::vector<std::string> tpTexts;
    // Backward order fixes the order of tpTexts, and through it that of the transponders handed
    // over. Later loops walk this list in reverse to get back to load order.
    std::vector<std::pair<int, std::size_t>> ticked; // entry, text index
    const auto& channels = db.channels.entries();
    for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
        if (!it->ticked)
            continue;
        const std::string& text = it->cell(kChTp);
        auto found = std::find(tpTexts.begin(), tpTexts.end(), text);
        if (found == tpTexts.end())
            found = tpTexts.insert(tpTexts.end(), text);
        ticked.emplace_back(it->position, static_cast<std::size_t>(found - tpTexts.begin()));
    }

    // Stays -1 for a text that names no transponder. Different texts may lead to the same one: "1"
    // and a text that is not a number both give index 0.
    std::vector<int> tpOfText(tpTexts.size(), -1);
    for (std::size_t i = 0; i < tpTexts.size(); ++i) {
        const int number = lyngsatWholeNumber(tpTexts[i], 1);
        if (number >= 1 && number <= tpCount)
            tpOfText[i] = number - 1;
    }
    // Marks transponders already examined, so one shared by several channels is reported once at
    // most.
    std::vector<bool> checked(static_cast<std::size_t>(tpCount), false);
    for (auto it = ticked.rbegin(); it != ticked.rend(); ++it) {
        const int tp = tpOfText[it->second];
        if (tp < 0) {
            plan.problems.channelsWithoutTp.push_back(it->first + 1);
            continue;
        }
        if (checked[static_cast<std::size_t>(tp)])
            continue;
        checked[static_cast<std::size_t>(tp)] = true;
        const LyngsatEntry& entry = db.transponders.entry(tp);
        if (!isPlainDecimal(entry.cell(kTpFrequency), kFrequencyDigits))
            plan.problems.badFrequency.push_back(tp + 1);
        if (!isPlainDecimal(entry.cell(kTpSr), kSrDigits))
            plan.problems.badSymbolRate.push_back(tp + 1);
    }
    // The numbers were collected in order of use; channels using 5 and then 2 would give "5, 2"
    // without the sort.
    std::sort(plan.problems.badFrequency.begin(), plan.problems.badFrequency.end());
    std::sort(plan.problems.badSymbolRate.begin(), plan.problems.badSymbolRate.end());
    // Past this return each tpOfText value is a valid index, because each text came from a ticked
    // channel and a failed one would have been reported above.
    if (!plan.problems.empty())
        return plan;

    std::vector<Transponder> made;
    made.reserve(tpTexts.size());
    // Keeps made parallel to tpTexts, so a channel's text index also finds its transponder below.
    for (std::size_t i = 0; i < tpTexts.size(); ++i)
        made.push_back(lyngsatTransponder(db.transponders.entry(tpOfText[i])));
    plan.transfer.transponders = made;

    plan.transfer.channels.reserve(ticked.size());
    for (auto it = ticked.rbegin(); it != ticked.rend(); ++it) {
        const LyngsatEntry& entry = db.channels.entry(it->first);
        Channel channel;
        channel.setName(entry.cell(kChName));
        channel.setSid(word(entry.cell(kChSid)));
        // The caption's length decides the type: "TV" has two characters and gives TV, "Radio" has
        // five and gives radio.
        channel.setRadio(entry.caption.size() > 3);
        // The key is taken from the transponder built above, which ties the channel to the very
        // record transferred with it.
        channel.setKey(made[it->second].key());
        plan.transfer.channels.push_back(std::move(channel));
    }
    return plan;
}

std::optional<EditResult> runLyngsatTransfer(Editor& editor, const LyngsatTransferPlan& plan)
{
    if (!plan.problems.empty())
        return std::nullopt;
    return transferForeignChannels(editor, plan.transfer, plan.position);
}

} // namespace trq
