// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/transponder_editor_rules.h"

#include "document/form_fields.h"
#include "document/hex_format.h"
#include "image/bcd.h"

#include <algorithm>

namespace trq {
namespace {

bool IsPlainDecimal(std::string_view text)
{
    // The symbol rate is stored as BCD digits, so only plain digits can be kept.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::array<std::string, kSatelliteItemCount> SatelliteItems(const config::MessageTable& messages)
{
    return {"HotBird", "Astra", messages[config::kMsgOther]};
}

int SatelliteItemIndex(std::uint16_t code)
{
    if (code == kSatHotBird)
        return 0;
    if (code == kSatAstra)
        return 1;
    return 2;
}

std::uint16_t SatelliteCodeForItem(int index)
{
    if (index == 0)
        return kSatHotBird;
    if (index == 1)
        return kSatAstra;
    return kSatOther;
}

void ShowTransponderEditor(TransponderEditorForm& form, const TTrq_tp* tp, const config::OptionSet& options)
{
    if (tp == nullptr) {
        form.caption = "Transponder";
        form.eFreq = "10700,00";
        form.cPol = 0;
        form.cSr = "27500";
        form.cFec = 2;
        form.eTid = "0";
        form.eNid = "0";
        form.cSat = 0;
        return;
    }
    form.eFreq = tp->FreqText();
    form.cPol = tp->PolLetter() == "H" ? 0 : 1;
    form.cSr = tp->SrText();
    form.cFec = std::max(0, ItemIndex(kFecItems, tp->FecText()));
    form.eTid = FormatValue(tp->Tid(), options.hexTransportStreamId);
    form.eNid = FormatValue(tp->Nid(), options.hexNetworkId);
    form.cSat = SatelliteItemIndex(tp->Sat());
}

std::optional<std::string> TransponderFieldText(const TransponderEditorForm& form, std::string_view field,
                                                const config::MessageTable& messages)
{
    auto item = [](const auto& items, int index) -> std::string {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return {};
        return std::string(items[static_cast<std::size_t>(index)]);
    };
    if (field == "eFreq")
        return form.eFreq;
    if (field == "cPol")
        return item(kPolItems, form.cPol);
    if (field == "cSr")
        return form.cSr;
    if (field == "cFec")
        return item(kFecItems, form.cFec);
    if (field == "eTid")
        return form.eTid;
    if (field == "eNid")
        return form.eNid;
    if (field == "cSat")
        return item(SatelliteItems(messages), form.cSat);
    return std::nullopt;
}

void TransponderEditorForm::SetFreq(std::string_view text)
{
    eFreq = Clip(text, kFreqMaxLength);
}

void TransponderEditorForm::SetSr(std::string_view text)
{
    cSr = Clip(text, kSrMaxLength);
}

void TransponderEditorForm::SetTid(std::string_view text)
{
    eTid = Clip(text, kTidNidMaxLength);
}

void TransponderEditorForm::SetNid(std::string_view text)
{
    eNid = Clip(text, kTidNidMaxLength);
}

bool TransponderEditorForm::SetPolItem(int item)
{
    return ChooseItem(cPol, item, kPolItems.size());
}

bool TransponderEditorForm::SetFecItem(int item)
{
    return ChooseItem(cFec, item, kFecItems.size());
}

bool TransponderEditorForm::SetSatItem(int item)
{
    return ChooseItem(cSat, item, kSatelliteItemCount);
}

bool SetTransponderFieldText(TransponderEditorForm& form, std::string_view field, std::string_view text,
                             const config::MessageTable& messages)
{
    if (field == "eFreq")
        form.SetFreq(text);
    else if (field == "cSr")
        form.SetSr(text);
    else if (field == "eTid")
        form.SetTid(text);
    else if (field == "eNid")
        form.SetNid(text);
    else if (field == "cPol")
        return form.SetPolItem(ItemIndex(kPolItems, text));
    else if (field == "cFec")
        return form.SetFecItem(ItemIndex(kFecItems, text));
    else if (field == "cSat") {
        const auto items = SatelliteItems(messages);
        int index = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == text)
                index = static_cast<int>(i);
        return form.SetSatItem(index);
    } else
        return false;
    return true;
}

bool ValidateTransponderEditor(TransponderEditorForm& form, const config::OptionSet& options)
{
    const auto freq = CompleteFrequencyText(form.eFreq);
    form.eFreqWrong = !freq.has_value();
    if (freq)
        form.eFreq = *freq;
    form.eTidWrong = !ReadValueText(form.eTid, options.hexTransportStreamId).has_value();
    form.eNidWrong = !ReadValueText(form.eNid, options.hexNetworkId).has_value();
    form.cSrWrong = !IsPlainDecimal(form.cSr) || !SymbolRateFieldFromText(form.cSr).has_value();
    return !form.AnyWrong();
}

std::unique_ptr<TTrq_tp> TransponderFromEditor(TransponderEditorForm& form, const config::OptionSet& options)
{
    if (!ValidateTransponderEditor(form, options))
        return nullptr;
    auto tp = std::make_unique<TTrq_tp>();
    tp->SetFreq(*FrequencyFieldFromText(form.eFreq));
    tp->SetPol(form.cPol == 0 ? "H" : "V");
    tp->SetSr(*SymbolRateFieldFromText(form.cSr));
    tp->SetFec(kFecItems[static_cast<std::size_t>(std::clamp(form.cFec, 0, 5))]);
    tp->SetTid(*ReadValueText(form.eTid, options.hexTransportStreamId));
    tp->SetNid(*ReadValueText(form.eNid, options.hexNetworkId));
    tp->SetSat(SatelliteCodeForItem(form.cSat));
    return tp;
}

void CloseTransponderEditor(TransponderEditorForm& form)
{
    form.eFreqWrong = form.cSrWrong = form.eTidWrong = form.eNidWrong = false;
}

} // namespace trq
