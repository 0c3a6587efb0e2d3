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
template <std::size_t N> int itemOrIndex(const std::array<std::string_view, N>& items, std::string_view text)
{
    const int item = itemIndex(items, text);
    if (item >= 0)
        return item;
    const auto v = readDecimalText(text);
    return v && *v >= 0 ? *v : -1;
}

std::optional<bool> boolText(std::string_view text)
{
    if (text == "1" || text == "on" || text == "true" || text == "ON")
        return true;
    if (text == "0" || text == "off" || text == "false" || text == "OFF")
        return false;
    return std::nullopt;
}

void showEcmPidEdit(ChannelEditorForm& form, bool enabled, std::string text)
{
    form.ecmFieldCaption = "ECM PID";
    form.EEcmEnabled = enabled;
    form.EEcmVisible = true;
    form.cCaIdVisible = false;
    form.EEcm = std::move(text);
}

void showCaIdBox(ChannelEditorForm& form)
{
    form.ecmFieldCaption = "CA ID";
    form.EEcmVisible = false;
    form.cCaIdVisible = true;
}

FieldEntry refused(std::string why)
{
    FieldEntry e;
    e.error = std::move(why);
    return e;
}

FieldEntry accepted(std::optional<UserMessage> message = std::nullopt)
{
    FieldEntry e;
    e.accepted = true;
    e.message = std::move(message);
    return e;
}

} // namespace

std::string transponderChoiceLine(const Document& doc, int row, const config::OptionSet& options,
                                  const config::MessageTable& messages)
{
    const TransponderRowTexts r = transponderRow(doc, row, options, messages);
    return r.caption + ". " + r.cells[kCellFreq] + " " + r.cells[kCellPol] + "  TID: " + r.cells[kCellTid] +
           "  NID: " + r.cells[kCellNid];
}

void fillTransponderChoice(ChannelEditorForm& form, const Document& doc, const config::OptionSet& options,
                           const config::MessageTable& messages)
{
    form.ETpItems.clear();
    form.ETpKeys.clear();
    for (int row = 0; row < doc.transponderCount(); ++row) {
        form.ETpItems.push_back(transponderChoiceLine(doc, row, options, messages));
        form.ETpKeys.push_back(doc.transponderAt(row).key());
    }
    form.ETp = -1;
}

void prepareChannelEditor(ChannelEditorForm& form, const Document& doc, const Channel* channel, int n,
                          const config::OptionSet& options, const config::MessageTable& messages)
{
    form.caption = messages[config::kMsgChannel] + " " + std::to_string(n);
    fillTransponderChoice(form, doc, options, messages);
    form.trimPending = false;
    if (channel == nullptr) {
        form.EName.clear();
        form.ESid = "0";
        showEcmPidEdit(form, false, "0");
        form.cEcmMode = kEcmAuto;
        form.ETp = doc.transponderCount() > 0 ? 0 : -1;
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
    form.EName = channel->name();
    form.ESid = formatValue(channel->sid(), options.hexServiceId);
    form.ETp = doc.findTransponderRow(channel->key());
    form.EType = channel->isRadio() ? kTypeRadioItem : kTypeTvItem;
    form.EActive = channel->active();
    form.ELock = channel->locked();
    form.EPin = channel->pin();
    switch (channel->ecmMode()) {
    case kEcmManual:
        showEcmPidEdit(form, true, formatValue(channel->ecmField(), options.hexEcmPid));
        break;
    case kEcmFirstFromPmt:
        showEcmPidEdit(form, false, "0");
        break;
    case kEcmFirstForCaId:
        form.cCaId = hex4(channel->ecmField());
        showCaIdBox(form);
        break;
    default:
        showEcmPidEdit(form, false, "0");
        break;
    }
    form.cEcmMode = channel->ecmMode();
    form.cDiseqc = channel->diseqc();
    form.chAVPid = channel->manualPids();
    form.pidsEnabled = form.chAVPid;
    if (form.chAVPid) {
        form.eApid = formatValue(channel->audioPid(), options.hexAudioVideoPids);
        form.eVpid = formatValue(channel->videoPid(), options.hexAudioVideoPids);
        form.ePcr = formatValue(channel->pcrPid(), options.hexAudioVideoPids);
    } else {
        form.eApid = form.eVpid = form.ePcr = "0";
    }
}

void ChannelEditorForm::setName(std::string_view text)
{
    EName = clip(text, kNameMaxLength);
}

void ChannelEditorForm::setSid(std::string_view text)
{
    ESid = clip(text, kSidMaxLength);
}

namespace {

// An edit that takes typed text only while it is usable.
bool enterWhenUsable(bool usable, std::string& edit, std::string_view text, std::size_t maxLength)
{
    if (!usable)
        return false;
    edit = clip(text, maxLength);
    return true;
}

} // namespace

bool ChannelEditorForm::setEcm(std::string_view text)
{
    return enterWhenUsable(EEcmEnabled && EEcmVisible, EEcm, text, kEcmMaxLength);
}

bool ChannelEditorForm::setCaId(std::string_view text)
{
    return enterWhenUsable(cCaIdVisible, cCaId, text, kCaIdMaxLength);
}

bool ChannelEditorForm::setAudioPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, eApid, text, kPidMaxLength);
}

bool ChannelEditorForm::setVideoPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, eVpid, text, kPidMaxLength);
}

bool ChannelEditorForm::setPcrPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, ePcr, text, kPidMaxLength);
}

bool ChannelEditorForm::setTypeItem(int item)
{
    return chooseItem(EType, item, kChannelTypeItems.size());
}

bool ChannelEditorForm::setEcmModeItem(int item)
{
    return chooseItem(cEcmMode, item, kEcmModeItems.size());
}

bool ChannelEditorForm::setDiseqcItem(int item)
{
    return chooseItem(cDiseqc, item, kDiseqcItems.size());
}

bool ChannelEditorForm::setTransponderItem(int item)
{
    return chooseItem(ETp, item, ETpItems.size(), -1);
}

std::optional<UserMessage> checkValueField(ChannelEditorForm& form, std::string_view field,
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
    if (readValueText(*text, hex))
        return std::nullopt;
    *text = "0";
    return tableMessage(messages, config::kMsgWrongValue);
}

void changeEcmMode(ChannelEditorForm& form, int mode)
{
    form.cEcmMode = mode;
    switch (mode) {
    case kEcmManual:
        showEcmPidEdit(form, true, form.EEcm);
        break;
    case kEcmFirstForCaId:
        showCaIdBox(form);
        form.trimPending = true;
        break;
    default:
        showEcmPidEdit(form, false, "0");
        break;
    }
}

void selectCaIdItem(ChannelEditorForm& form, int item)
{
    if (item < 0 || item >= static_cast<int>(kCaIdItems.size()))
        return;
    form.cCaId = std::string(kCaIdItems[static_cast<std::size_t>(item)]);
    form.trimPending = true;
}

void trimCaId(ChannelEditorForm& form)
{
    form.trimPending = false;
    if (form.cCaId.size() > kCaIdMaxLength)
        form.cCaId.resize(kCaIdMaxLength);
}

void setManualAvPid(ChannelEditorForm& form, bool on)
{
    form.setAvPidBox(on);
    form.pidsEnabled = on;
}

std::optional<std::string> channelFieldText(const ChannelEditorForm& form, std::string_view field)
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

FieldEntry enterChannelField(ChannelEditorForm& form, std::string_view field, std::string_view value,
                             const config::OptionSet& options, const config::MessageTable& messages)
{
    if (field == "EName") {
        form.setName(value);
        return accepted();
    }
    if (field == "ESid") {
        form.setSid(value);
        return accepted(checkValueField(form, "ESid", options, messages));
    }
    if (field == "EEcm") {
        if (!form.setEcm(value))
            return refused("EEcm is disabled in this ECM mode");
        return accepted(checkValueField(form, "EEcm", options, messages));
    }
    if (field == "eApid" || field == "eVpid" || field == "ePcr") {
        const bool set = field == "eApid"   ? form.setAudioPid(value)
                         : field == "eVpid" ? form.setVideoPid(value)
                                            : form.setPcrPid(value);
        if (!set)
            return refused(std::string(field) + " is disabled without Manual AV PID");
        return accepted();
    }
    if (field == "cCaId") {
        // A line of the list is cut to its CA ID at once, as the trim timer
        // would.
        if (!form.setCaId(value))
            return refused("cCaId is hidden unless the ECM mode is 1st for CA ID");
        trimCaId(form);
        return accepted();
    }
    if (field == "EType") {
        if (!form.setTypeItem(itemOrIndex(kChannelTypeItems, value)))
            return refused("EType takes Radio or TV");
        return accepted();
    }
    if (field == "cEcmMode") {
        const int index = itemOrIndex(kEcmModeItems, value);
        if (!form.setEcmModeItem(index))
            return refused("cEcmMode takes 0-3 or an item text");
        changeEcmMode(form, index);
        if (form.cEcmMode == kEcmFirstForCaId)
            trimCaId(form);
        return accepted();
    }
    if (field == "cDiseqc") {
        if (!form.setDiseqcItem(itemOrIndex(kDiseqcItems, value)))
            return refused("cDiseqc takes A-D or 0-3");
        return accepted();
    }
    if (field == "ETp") {
        const int count = static_cast<int>(form.ETpItems.size());
        int index = -2;
        for (int i = 0; i < count; ++i)
            if (form.ETpItems[static_cast<std::size_t>(i)] == value)
                index = i;
        if (index < -1) {
            const auto position = readDecimalText(value);
            if (position && *position >= 0)
                index = *position - 1;
        }
        if (!form.setTransponderItem(index))
            return refused("ETp takes a transponder position 1-" + std::to_string(count) + " or 0");
        return accepted();
    }
    const auto on = boolText(value);
    if (field == "EActive" || field == "ELock" || field == "EPin" || field == "chAVPid") {
        if (!on)
            return refused(std::string(field) + " takes 1/0 or on/off");
        if (field == "EActive")
            form.setActive(*on);
        else if (field == "ELock")
            form.setLocked(*on);
        else if (field == "EPin")
            form.setPin(*on);
        else
            setManualAvPid(form, *on);
        return accepted();
    }
    return refused("unknown field " + std::string(field));
}

std::vector<std::string> wrongChannelFields(const ChannelEditorForm& form, const config::OptionSet& options)
{
    std::vector<std::string> wrong;
    if (!readValueText(form.ESid, options.hexServiceId))
        wrong.emplace_back("ESid");
    if (form.cEcmMode == kEcmManual && options.hexEcmPid && !readValueText(form.EEcm, true))
        wrong.emplace_back("EEcm");
    if (form.cEcmMode == kEcmFirstForCaId && !readValueText(form.cCaId, true))
        wrong.emplace_back("cCaId");
    if (form.chAVPid && options.hexAudioVideoPids) {
        if (!readValueText(form.eApid, true))
            wrong.emplace_back("eApid");
        if (!readValueText(form.eVpid, true))
            wrong.emplace_back("eVpid");
        if (!readValueText(form.ePcr, true))
            wrong.emplace_back("ePcr");
    }
    return wrong;
}

namespace {

// A typed PID: by its option; a decimal text that is no number gives 0.
std::uint16_t pidValue(const std::string& text, bool hex)
{
    return readValueText(text, hex).value_or(0);
}

} // namespace

void writeChannelFromEditor(Channel& channel, const ChannelEditorForm& form, const config::OptionSet& options)
{
    channel.setSid(readValueText(form.ESid, options.hexServiceId).value_or(0));
    if (channel.ecmMode() == kEcmManual || channel.ecmMode() == kEcmFirstForCaId)
        channel.setEcmField(0);
    channel.setEcmMode(form.cEcmMode);
    if (form.cEcmMode == kEcmManual)
        channel.setEcmField(pidValue(form.EEcm, options.hexEcmPid));
    else if (form.cEcmMode == kEcmFirstForCaId)
        channel.setEcmField(readValueText(form.cCaId, true).value_or(0));
    if (form.ETp >= 0 && static_cast<std::size_t>(form.ETp) < form.ETpKeys.size())
        channel.setKey(form.ETpKeys[static_cast<std::size_t>(form.ETp)]);
    channel.setRadio(form.EType == kTypeRadioItem);
    channel.setActive(form.EActive);
    channel.setLocked(form.ELock);
    channel.setPin(form.EPin);
    if (form.chAVPid) {
        channel.setManualPids(true);
        channel.setPids(pidValue(form.eVpid, options.hexAudioVideoPids),
                        pidValue(form.eApid, options.hexAudioVideoPids),
                        pidValue(form.ePcr, options.hexAudioVideoPids));
    } else if (channel.manualPids()) {
        channel.setPids(0, 0, 0);
        channel.setManualPids(false);
    }
    channel.setDiseqc(form.cDiseqc);
    channel.setName(form.EName);
}

void closeChannelEditor(ChannelEditorForm& form)
{
    form.trimPending = false;
}

} // namespace trq
