// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/transponder_editor_rules.h"

#include "document/form_fields.h"
#include "document/hex_format.h"
#include "image/bcd.h"

#include <algorithm>

namespace trq {
namespace {

// Carries a transponder between its stored form and the texts and list choices of an edit form.
// showTransponderEditor fills the form from a transponder or with defaults, the setters change it,
// and transponderFromEditor validates it before building a new transponder. Validation leaves its
// wrong flags in the form until the next validation or closeTransponderEditor. The ID options must
// be the same for showing and reading, since they decide how the TID and NID texts are written and
// parsed.
bool isPlainDecimal(std::string_view text)
{
    // The symbol rate is stored as BCD digits, so only plain digits can be kept.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::array<std::string, kSatelliteItemCount> satelliteItems(const config::MessageTable& messages)
{
    return {"HotBird", "Astra", messages[config::kMsgOther]};
}

// Every code other than the two named ones falls to item 2.
int satelliteItemIndex(std::uint16_t code)
{
    if (code == kSatHotBird)
        return 0;
    if (code == kSatAstra)
        return 1;
    return 2;
}

// Not a full inverse of satelliteItemIndex: any code shown as item 2 comes back as kSatOther, and
// so does an index out of range.
std::uint16_t satelliteCodeForItem(int index)
{
    if (index == 0)
        return kSatHotBird;
    if (index == 1)
        return kSatAstra;
    return kSatOther;
}

void showTransponderEditor(TransponderEditorForm& form, const Transponder* tp,
                           const config::OptionSet& options)
{
    if (tp == nullptr) {
        // The caption is set only for a new transponder; otherwise it stays as the form had it.
        form.caption = "Transponder";
        form.frequency = "10700,00";
        form.polarisationItem = 0;
        form.symbolRate = "27500";
        form.fecItem = 2;
        form.tid = "0";
        form.nid = "0";
        form.satelliteItem = 0;
        return;
    }
    form.frequency = tp->freqText();
    form.polarisationItem = tp->polLetter() == "H" ? 0 : 1;
    form.symbolRate = tp->srText();
    // A FEC text that is not in the list falls back to the first item instead of a negative index.
    form.fecItem = std::max(0, itemIndex(kFecItems, tp->fecText()));
    form.tid = formatValue(tp->tid(), options.hexTransportStreamId);
    form.nid = formatValue(tp->nid(), options.hexNetworkId);
    form.satelliteItem = satelliteItemIndex(tp->sat());
}

std::optional<std::string> transponderFieldText(const TransponderEditorForm& form, std::string_view field,
                                                const config::MessageTable& messages)
{
    auto item = [](const auto& items, int index) -> std::string {
        // An index outside the list gives an empty text, which differs from the nullopt returned
        // for an unknown field name.
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return {};
        return std::string(items[static_cast<std::size_t>(index)]);
    };
    if (field == "eFreq")
        return form.frequency;
    if (field == "cPol")
        return item(kPolItems, form.polarisationItem);
    if (field == "cSr")
        return form.symbolRate;
    if (field == "cFec")
        return item(kFecItems, form.fecItem);
    if (field == "eTid")
        return form.tid;
    if (field == "eNid")
        return form.nid;
    if (field == "cSat")
        return item(satelliteItems(messages), form.satelliteItem);
    return std::nullopt;
}

void TransponderEditorForm::setFreq(std::string_view text)
{
    frequency = clip(text, kFreqMaxLength);
}

void TransponderEditorForm::setSr(std::string_view text)
{
    symbolRate = clip(text, kSrMaxLength);
}

void TransponderEditorForm::setTid(std::string_view text)
{
    tid = clip(text, kTidNidMaxLength);
}

void TransponderEditorForm::setNid(std::string_view text)
{
    nid = clip(text, kTidNidMaxLength);
}

bool TransponderEditorForm::setPolItem(int item)
{
    return chooseItem(polarisationItem, item, kPolItems.size());
}

bool TransponderEditorForm::setFecItem(int item)
{
    return chooseItem(fecItem, item, kFecItems.size());
}

bool TransponderEditorForm::setSatItem(int item)
{
    return chooseItem(satelliteItem, item, kSatelliteItemCount);
}

// Text fields always report success, even if the text was clipped; their content is judged later
// by validateTransponderEditor. List fields pass on the result of choosing the item.
bool setTransponderFieldText(TransponderEditorForm& form, std::string_view field, std::string_view text,
                             const config::MessageTable& messages)
{
    if (field == "eFreq")
        form.setFreq(text);
    else if (field == "cSr")
        form.setSr(text);
    else if (field == "eTid")
        form.setTid(text);
    else if (field == "eNid")
        form.setNid(text);
    else if (field == "cPol")
        return form.setPolItem(itemIndex(kPolItems, text));
    else if (field == "cFec")
        return form.setFecItem(itemIndex(kFecItems, text));
    else if (field == "cSat") {
        const auto items = satelliteItems(messages);
        // Stays -1 when no name matches, and setSatItem then receives that index.
        int index = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == text)
                index = static_cast<int>(i);
        return form.setSatItem(index);
    } else
        return false;
    return true;
}

// Runs every check without stopping at the first failure, so that all wrong fields are flagged
// together.
bool validateTransponderEditor(TransponderEditorForm& form, const config::OptionSet& options)
{
    // A completed frequency is written back to the form, and transponderFromEditor converts that
    // text. A wrong one stays as typed.
    const auto freq = completeFrequencyText(form.frequency);
    form.frequencyWrong = !freq.has_value();
    if (freq)
        form.frequency = *freq;
    form.tidWrong = !readValueText(form.tid, options.hexTransportStreamId).has_value();
    form.nidWrong = !readValueText(form.nid, options.hexNetworkId).has_value();
    form.symbolRateWrong =
        !isPlainDecimal(form.symbolRate) || !symbolRateFieldFromText(form.symbolRate).has_value();
    return !form.anyWrong();
}

// On a wrong field it returns null with the flags set; otherwise the caller owns the new
// transponder.
std::unique_ptr<Transponder> transponderFromEditor(TransponderEditorForm& form,
                                                   const config::OptionSet& options)
{
    if (!validateTransponderEditor(form, options))
        return nullptr;
    auto tp = std::make_unique<Transponder>();
    // The optionals are dereferenced unchecked from here on, which rests on the validation above
    // having accepted the same form with the same options.
    tp->setFreq(*frequencyFieldFromText(form.frequency));
    tp->setPol(form.polarisationItem == 0 ? "H" : "V");
    tp->setSr(*symbolRateFieldFromText(form.symbolRate));
    // The clamp keeps the index in the list: -1 becomes 0 and 9 becomes 5.
    tp->setFec(kFecItems[static_cast<std::size_t>(std::clamp(form.fecItem, 0, 5))]);
    tp->setTid(*readValueText(form.tid, options.hexTransportStreamId));
    tp->setNid(*readValueText(form.nid, options.hexNetworkId));
    tp->setSat(satelliteCodeForItem(form.satelliteItem));
    return tp;
}

// Clears only the flags; the texts and choices stay in the form.
void closeTransponderEditor(TransponderEditorForm& form)
{
    form.frequencyWrong = form.symbolRateWrong = form.tidWrong = form.nidWrong = false;
}

} // namespace trq
