// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/channel_editor_rules.h"

#include "document/form_fields.h"
#include "document/hex_format.h"
#include "document/panel_texts.h"
#include "image/bcd.h"

#include <algorithm>

namespace trq {
namespace {

// A list's item given by its text, or else by a plain number (its index);
// -1 when it is neither.
template <std::size_t N> int ItemOrIndex(const std::array<std::string_view, N>& items, std::string_view text)
{
    const int item = ItemIndex(items, text);
    if (item >= 0)
        return item;
    const auto v = ReadDecimalText(text);
    return v && *v >= 0 ? *v : -1;
}

std::optional<bool> BoolText(std::string_view text)
{
    if (text == "1" || text == "on" || text == "true" || text == "ON")
        return true;
    if (text == "0" || text == "off" || text == "false" || text == "OFF")
        return false;
    return std::nullopt;
}

void ShowEcmPidEdit(ChannelEditorForm& form, bool enabled, std::string text)
{
    form.Label1 = "ECM PID";
    form.EEcmEnabled = enabled;
    form.EEcmVisible = true;
    form.cCaIdVisible = false;
    form.EEcm = std::move(text);
}

void ShowCaIdBox(ChannelEditorForm& form)
{
    form.Label1 = "CA ID";
    form.EEcmVisible = false;
    form.cCaIdVisible = true;
}

FieldEntry Refused(std::string why)
{
    FieldEntry e;
    e.error = std::move(why);
    return e;
}

FieldEntry Accepted(std::optional<UserMessage> message = std::nullopt)
{
    FieldEntry e;
    e.accepted = true;
    e.message = std::move(message);
    return e;
}

} // namespace

std::string TransponderChoiceLine(const Document& doc, int row, const config::OptionSet& options,
                                  const config::MessageTable& messages)
{
    const TransponderRowTexts r = TransponderRow(doc, row, options, messages);
    return r.caption + ". " + r.cells[kCellFreq] + " " + r.cells[kCellPol] + "  TID: " + r.cells[kCellTid] +
           "  NID: " + r.cells[kCellNid];
}

void FillTransponderChoice(ChannelEditorForm& form, const Document& doc, const config::OptionSet& options,
                           const config::MessageTable& messages)
{
    form.ETpItems.clear();
    form.ETpKeys.clear();
    for (int row = 0; row < doc.TransponderCount(); ++row) {
        form.ETpItems.push_back(TransponderChoiceLine(doc, row, options, messages));
        form.ETpKeys.push_back(doc.TransponderAt(row).Key());
    }
    form.ETp = -1;
}

void PrepareChannelEditor(ChannelEditorForm& form, const Document& doc, const TChannel* channel, int n,
                          const config::OptionSet& options, const config::MessageTable& messages)
{
    form.caption = messages[config::kMsgChannel] + " " + std::to_string(n);
    FillTransponderChoice(form, doc, options, messages);
    form.trimPending = false;
    if (channel == nullptr) {
        form.EName.clear();
        form.ESid = "0";
        ShowEcmPidEdit(form, false, "0");
        form.cEcmMode = kEcmAuto;
        form.ETp = doc.TransponderCount() > 0 ? 0 : -1;
        form.EType = kTypeTvItem;
        form.EActive = true;
        form.ELock = false;
        form.EPin = false;
        form.cDiseqc = 0;
        form.chAVPid = false;
        form.pidsEnabled = false;
        form.eApid = form.eVpid = form.ePcr = "0";
        return;
    }
    form.EName = channel->Name();
    form.ESid = FormatValue(channel->Sid(), options.hexServiceId);
    form.ETp = doc.FindTransponderRow(channel->Key());
    form.EType = channel->IsRadio() ? kTypeRadioItem : kTypeTvItem;
    form.EActive = channel->Active();
    form.ELock = channel->Locked();
    form.EPin = channel->Pin();
    switch (channel->EcmMode()) {
    case kEcmManual:
        ShowEcmPidEdit(form, true, FormatValue(channel->EcmField(), options.hexEcmPid));
        break;
    case kEcmFirstFromPmt:
        ShowEcmPidEdit(form, false, "0");
        break;
    case kEcmFirstForCaId:
        form.cCaId = Hex4(channel->EcmField());
        ShowCaIdBox(form);
        break;
    default:
        ShowEcmPidEdit(form, false, "0");
        break;
    }
    form.cEcmMode = channel->EcmMode();
    form.cDiseqc = channel->Diseqc();
    form.chAVPid = channel->ManualPids();
    form.pidsEnabled = form.chAVPid;
    if (form.chAVPid) {
        form.eApid = FormatValue(channel->AudioPid(), options.hexAudioVideoPids);
        form.eVpid = FormatValue(channel->VideoPid(), options.hexAudioVideoPids);
        form.ePcr = FormatValue(channel->PcrPid(), options.hexAudioVideoPids);
    } else {
        form.eApid = form.eVpid = form.ePcr = "0";
    }
}

void ChannelEditorForm::SetName(std::string_view text)
{
    EName = Clip(text, kNameMaxLength);
}

void ChannelEditorForm::SetSid(std::string_view text)
{
    ESid = Clip(text, kSidMaxLength);
}

namespace {

// An edit that takes typed text only while it is usable.
bool EnterWhenUsable(bool usable, std::string& edit, std::string_view text, std::size_t maxLength)
{
    if (!usable)
        return false;
    edit = Clip(text, maxLength);
    return true;
}

} // namespace

bool ChannelEditorForm::SetEcm(std::string_view text)
{
    return EnterWhenUsable(EEcmEnabled && EEcmVisible, EEcm, text, kEcmMaxLength);
}

bool ChannelEditorForm::SetCaId(std::string_view text)
{
    return EnterWhenUsable(cCaIdVisible, cCaId, text, kCaIdMaxLength);
}

bool ChannelEditorForm::SetAudioPid(std::string_view text)
{
    return EnterWhenUsable(pidsEnabled, eApid, text, kPidMaxLength);
}

bool ChannelEditorForm::SetVideoPid(std::string_view text)
{
    return EnterWhenUsable(pidsEnabled, eVpid, text, kPidMaxLength);
}

bool ChannelEditorForm::SetPcrPid(std::string_view text)
{
    return EnterWhenUsable(pidsEnabled, ePcr, text, kPidMaxLength);
}

bool ChannelEditorForm::SetTypeItem(int item)
{
    return ChooseItem(EType, item, kChannelTypeItems.size());
}

bool ChannelEditorForm::SetEcmModeItem(int item)
{
    return ChooseItem(cEcmMode, item, kEcmModeItems.size());
}

bool ChannelEditorForm::SetDiseqcItem(int item)
{
    return ChooseItem(cDiseqc, item, kDiseqcItems.size());
}

bool ChannelEditorForm::SetTransponderItem(int item)
{
    return ChooseItem(ETp, item, ETpItems.size(), -1);
}

std::optional<UserMessage> CheckValueField(ChannelEditorForm& form, std::string_view field,
                                           const config::OptionSet& options,
                                           const config::MessageTable& messages)
{
    std::string* text = nullptr;
    bool hex = false;
    if (field == "ESid") {
        text = &form.ESid;
        hex = options.hexServiceId;
    } else if (field == "EEcm") {
        text = &form.EEcm;
        hex = options.hexEcmPid;
    } else {
        return std::nullopt;
    }
    if (ReadValueText(*text, hex))
        return std::nullopt;
    *text = "0";
    return TableMessage(messages, config::kMsgWrongValue);
}

void ChangeEcmMode(ChannelEditorForm& form, int mode)
{
    form.cEcmMode = mode;
    switch (mode) {
    case kEcmManual:
        ShowEcmPidEdit(form, true, form.EEcm);
        break;
    case kEcmFirstForCaId:
        ShowCaIdBox(form);
        form.trimPending = true;
        break;
    default:
        ShowEcmPidEdit(form, false, "0");
        break;
    }
}

void SelectCaIdItem(ChannelEditorForm& form, int item)
{
    if (item < 0 || item >= static_cast<int>(kCaIdItems.size()))
        return;
    form.cCaId = std::string(kCaIdItems[static_cast<std::size_t>(item)]);
    form.trimPending = true;
}

void TrimCaId(ChannelEditorForm& form)
{
    form.trimPending = false;
    if (form.cCaId.size() > kCaIdMaxLength)
        form.cCaId.resize(kCaIdMaxLength);
}

void SetManualAvPid(ChannelEditorForm& form, bool on)
{
    form.SetAvPidBox(on);
    form.pidsEnabled = on;
}

std::optional<std::string> ChannelFieldText(const ChannelEditorForm& form, std::string_view field)
{
    auto item = [](const auto& items, int index) -> std::string {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return {};
        return std::string(items[static_cast<std::size_t>(index)]);
    };
    auto box = [](bool on) { return std::string(on ? "1" : "0"); };
    if (field == "EName")
        return form.EName;
    if (field == "ESid")
        return form.ESid;
    if (field == "EType")
        return item(kChannelTypeItems, form.EType);
    if (field == "cEcmMode")
        return item(kEcmModeItems, form.cEcmMode);
    if (field == "EEcm")
        return form.EEcm;
    if (field == "cCaId")
        return form.cCaId;
    if (field == "cDiseqc")
        return item(kDiseqcItems, form.cDiseqc);
    if (field == "ETp")
        return item(form.ETpItems, form.ETp);
    if (field == "EActive")
        return box(form.EActive);
    if (field == "ELock")
        return box(form.ELock);
    if (field == "EPin")
        return box(form.EPin);
    if (field == "chAVPid")
        return box(form.chAVPid);
    if (field == "eApid")
        return form.eApid;
    if (field == "eVpid")
        return form.eVpid;
    if (field == "ePcr")
        return form.ePcr;
    return std::nullopt;
}

FieldEntry EnterChannelField(ChannelEditorForm& form, std::string_view field, std::string_view value,
                             const config::OptionSet& options, const config::MessageTable& messages)
{
    if (field == "EName") {
        form.SetName(value);
        return Accepted();
    }
    if (field == "ESid") {
        form.SetSid(value);
        return Accepted(CheckValueField(form, "ESid", options, messages));
    }
    if (field == "EEcm") {
        if (!form.SetEcm(value))
            return Refused("EEcm is disabled in this ECM mode");
        return Accepted(CheckValueField(form, "EEcm", options, messages));
    }
    if (field == "eApid" || field == "eVpid" || field == "ePcr") {
        const bool set = field == "eApid"   ? form.SetAudioPid(value)
                         : field == "eVpid" ? form.SetVideoPid(value)
                                            : form.SetPcrPid(value);
        if (!set)
            return Refused(std::string(field) + " is disabled without Manual AV PID");
        return Accepted();
    }
    if (field == "cCaId") {
        // A line of the list is cut to its CA ID at once, as the trim timer
        // would.
        if (!form.SetCaId(value))
            return Refused("cCaId is hidden unless the ECM mode is 1st for CA ID");
        TrimCaId(form);
        return Accepted();
    }
    if (field == "EType") {
        if (!form.SetTypeItem(ItemOrIndex(kChannelTypeItems, value)))
            return Refused("EType takes Radio or TV");
        return Accepted();
    }
    if (field == "cEcmMode") {
        const int index = ItemOrIndex(kEcmModeItems, value);
        if (!form.SetEcmModeItem(index))
            return Refused("cEcmMode takes 0-3 or an item text");
        ChangeEcmMode(form, index);
        if (form.cEcmMode == kEcmFirstForCaId)
            TrimCaId(form);
        return Accepted();
    }
    if (field == "cDiseqc") {
        if (!form.SetDiseqcItem(ItemOrIndex(kDiseqcItems, value)))
            return Refused("cDiseqc takes A-D or 0-3");
        return Accepted();
    }
    if (field == "ETp") {
        const int count = static_cast<int>(form.ETpItems.size());
        int index = -2;
        for (int i = 0; i < count; ++i)
            if (form.ETpItems[static_cast<std::size_t>(i)] == value)
                index = i;
        if (index < -1) {
            const auto position = ReadDecimalText(value);
            if (position && *position >= 0)
                index = *position - 1;
        }
        if (!form.SetTransponderItem(index))
            return Refused("ETp takes a transponder position 1-" + std::to_string(count) + " or 0");
        return Accepted();
    }
    const auto on = BoolText(value);
    if (field == "EActive" || field == "ELock" || field == "EPin" || field == "chAVPid") {
        if (!on)
            return Refused(std::string(field) + " takes 1/0 or on/off");
        if (field == "EActive")
            form.SetActive(*on);
        else if (field == "ELock")
            form.SetLocked(*on);
        else if (field == "EPin")
            form.SetPin(*on);
        else
            SetManualAvPid(form, *on);
        return Accepted();
    }
    return Refused("unknown field " + std::string(field));
}

std::vector<std::string> WrongChannelFields(const ChannelEditorForm& form, const config::OptionSet& options)
{
    std::vector<std::string> wrong;
    if (!ReadValueText(form.ESid, options.hexServiceId))
        wrong.emplace_back("ESid");
    if (form.cEcmMode == kEcmManual && options.hexEcmPid && !ReadValueText(form.EEcm, true))
        wrong.emplace_back("EEcm");
    if (form.cEcmMode == kEcmFirstForCaId && !ReadValueText(form.cCaId, true))
        wrong.emplace_back("cCaId");
    if (form.chAVPid && options.hexAudioVideoPids) {
        if (!ReadValueText(form.eApid, true))
            wrong.emplace_back("eApid");
        if (!ReadValueText(form.eVpid, true))
            wrong.emplace_back("eVpid");
        if (!ReadValueText(form.ePcr, true))
            wrong.emplace_back("ePcr");
    }
    return wrong;
}

namespace {

// A typed PID: by its option; a decimal text that is no number gives 0.
std::uint16_t PidValue(const std::string& text, bool hex)
{
    return ReadValueText(text, hex).value_or(0);
}

} // namespace

void WriteChannelFromEditor(TChannel& channel, const ChannelEditorForm& form,
                            const config::OptionSet& options)
{
    channel.SetSid(ReadValueText(form.ESid, options.hexServiceId).value_or(0));
    if (channel.EcmMode() == kEcmManual || channel.EcmMode() == kEcmFirstForCaId)
        channel.SetEcmField(0);
    channel.SetEcmMode(form.cEcmMode);
    if (form.cEcmMode == kEcmManual)
        channel.SetEcmField(PidValue(form.EEcm, options.hexEcmPid));
    else if (form.cEcmMode == kEcmFirstForCaId)
        channel.SetEcmField(ReadValueText(form.cCaId, true).value_or(0));
    if (form.ETp >= 0 && static_cast<std::size_t>(form.ETp) < form.ETpKeys.size())
        channel.SetKey(form.ETpKeys[static_cast<std::size_t>(form.ETp)]);
    channel.SetRadio(form.EType == kTypeRadioItem);
    channel.SetActive(form.EActive);
    channel.SetLocked(form.ELock);
    channel.SetPin(form.EPin);
    if (form.chAVPid) {
        channel.SetManualPids(true);
        channel.SetPids(PidValue(form.eVpid, options.hexAudioVideoPids),
                        PidValue(form.eApid, options.hexAudioVideoPids),
                        PidValue(form.ePcr, options.hexAudioVideoPids));
    } else if (channel.ManualPids()) {
        channel.SetPids(0, 0, 0);
        channel.SetManualPids(false);
    }
    channel.SetDiseqc(form.cDiseqc);
    channel.SetName(form.EName);
}

void CloseChannelEditor(ChannelEditorForm& form)
{
    form.trimPending = false;
}

} // namespace trq
