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
    // The text is tried before the number: "TV" gives 1 through the list and "1" gives 1 as a
    // number. No upper bound is applied here, so "7" comes back as 7 and the form's setter has to
    // refuse it.
    const int item = itemIndex(items, text);
    if (item >= 0)
        return item;
    const auto v = readDecimalText(text);
    return v && *v >= 0 ? *v : -1;
}

// Matches these exact spellings and nothing else: "On" or "True" gives nullopt, which the caller
// turns into a refusal.
std::optional<bool> boolText(std::string_view text)
{
    if (text == "1" || text == "on" || text == "true" || text == "ON")
        return true;
    if (text == "0" || text == "off" || text == "false" || text == "OFF")
        return false;
    return std::nullopt;
}

// Counterpart of showCaIdBox: the two swap visibility, so one of the ECM edit and the CA ID box
// shows at a time. The text is taken by value because changeEcmMode passes form.ecm itself, and
// the copy keeps the final move from reading the string it writes.
void showEcmPidEdit(ChannelEditorForm& form, bool enabled, std::string text)
{
    form.ecmFieldCaption = "ECM PID";
    form.ecmEnabled = enabled;
    form.ecmVisible = true;
    form.caIdVisible = false;
    form.ecm = std::move(text);
}

// Leaves ecm and ecmEnabled as they were. A PID typed in Manual mode therefore survives a switch
// to the CA ID mode and back, and setEcm has to test visibility as well as the enabled flag.
void showCaIdBox(ChannelEditorForm& form)
{
    form.ecmFieldCaption = "CA ID";
    form.ecmVisible = false;
    form.caIdVisible = true;
}

FieldEntry refused(std::string why)
{
    FieldEntry e;
    e.error = std::move(why);
    return e;
}

// A message does not make the entry a failure: a wrong SID is accepted, reset to "0" and reported
// through the message.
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
    form.transponderLines.clear();
    form.transponderKeys.clear();
    // Lines and keys are pushed in step, so one index serves both; writeChannelFromEditor relies
    // on this to turn the selected line into a key.
    for (int row = 0; row < doc.transponderCount(); ++row) {
        form.transponderLines.push_back(transponderChoiceLine(doc, row, options, messages));
        form.transponderKeys.push_back(doc.transponderAt(row).key());
    }
    form.transponderItem = -1;
}

void prepareChannelEditor(ChannelEditorForm& form, const Document& doc, const Channel* channel, int n,
                          const config::OptionSet& options, const config::MessageTable& messages)
{
    form.caption = messages[config::kMsgChannel] + " " + std::to_string(n);
    // Resets the selection to -1, so it has to run before either branch below sets
    // transponderItem.
    fillTransponderChoice(form, doc, options, messages);
    form.trimPending = false;
    // An empty slot gets fixed starting values: a TV channel, active, automatic ECM, on the first
    // transponder if there is one. The CA ID text is not among them and stays as the previous use
    // left it.
    if (channel == nullptr) {
        form.name.clear();
        form.sid = "0";
        showEcmPidEdit(form, false, "0");
        form.ecmModeItem = kEcmAuto;
        form.transponderItem = doc.transponderCount() > 0 ? 0 : -1;
        form.typeItem = kTypeTvItem;
        form.active = true;
        form.locked = false;
        form.pin = false;
        form.diseqcItem = 0;
        form.manualAvPid = false;
        form.pidsEnabled = false;
        form.audioPid = form.videoPid = form.pcrPid = "0";
        return;
    }
    form.name = channel->name();
    form.sid = formatValue(channel->sid(), options.hexServiceId);
    // There is one line per row in row order, so the row number is also the line to select.
    form.transponderItem = doc.findTransponderRow(channel->key());
    form.typeItem = channel->isRadio() ? kTypeRadioItem : kTypeTvItem;
    form.active = channel->active();
    form.locked = channel->locked();
    form.pin = channel->pin();
    // The channel has a single ECM field whose meaning depends on the mode: a PID in Manual mode,
    // a CA ID in the CA ID mode. The other modes show "0" whatever it holds.
    switch (channel->ecmMode()) {
    case kEcmManual:
        showEcmPidEdit(form, true, formatValue(channel->ecmField(), options.hexEcmPid));
        break;
    case kEcmFirstFromPmt:
        showEcmPidEdit(form, false, "0");
        break;
    case kEcmFirstForCaId:
        // CA IDs are shown in hex regardless of the options, matching the list's lines and the way
        // the text is read back.
        form.caId = hex4(channel->ecmField());
        showCaIdBox(form);
        break;
    default:
        showEcmPidEdit(form, false, "0");
        break;
    }
    // The mode number doubles as the list index, so the order of kEcmModeItems has to follow the
    // mode constants.
    form.ecmModeItem = channel->ecmMode();
    form.diseqcItem = channel->diseqc();
    form.manualAvPid = channel->manualPids();
    form.pidsEnabled = form.manualAvPid;
    if (form.manualAvPid) {
        form.audioPid = formatValue(channel->audioPid(), options.hexAudioVideoPids);
        form.videoPid = formatValue(channel->videoPid(), options.hexAudioVideoPids);
        form.pcrPid = formatValue(channel->pcrPid(), options.hexAudioVideoPids);
    } else {
        form.audioPid = form.videoPid = form.pcrPid = "0";
    }
}

void ChannelEditorForm::setName(std::string_view text)
{
    name = clip(text, kNameMaxLength);
}

void ChannelEditorForm::setSid(std::string_view text)
{
    sid = clip(text, kSidMaxLength);
}

namespace {

// An edit that takes typed text only while it is usable.
bool enterWhenUsable(bool usable, std::string& edit, std::string_view text, std::size_t maxLength)
{
    // Returning before the assignment is what leaves the form unchanged on a refusal.
    if (!usable)
        return false;
    edit = clip(text, maxLength);
    return true;
}

} // namespace

bool ChannelEditorForm::setEcm(std::string_view text)
{
    // Both flags count, since ecmEnabled can still be true from Manual mode while the CA ID box
    // has replaced the edit.
    return enterWhenUsable(ecmEnabled && ecmVisible, ecm, text, kEcmMaxLength);
}

bool ChannelEditorForm::setCaId(std::string_view text)
{
    return enterWhenUsable(caIdVisible, caId, text, kCaIdMaxLength);
}

bool ChannelEditorForm::setAudioPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, audioPid, text, kPidMaxLength);
}

bool ChannelEditorForm::setVideoPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, videoPid, text, kPidMaxLength);
}

bool ChannelEditorForm::setPcrPid(std::string_view text)
{
    return enterWhenUsable(pidsEnabled, pcrPid, text, kPidMaxLength);
}

bool ChannelEditorForm::setTypeItem(int item)
{
    return chooseItem(typeItem, item, kChannelTypeItems.size());
}

bool ChannelEditorForm::setEcmModeItem(int item)
{
    return chooseItem(ecmModeItem, item, kEcmModeItems.size());
}

bool ChannelEditorForm::setDiseqcItem(int item)
{
    return chooseItem(diseqcItem, item, kDiseqcItems.size());
}

bool ChannelEditorForm::setTransponderItem(int item)
{
    // The extra -1 lowers the smallest allowed item, so that "no transponder" can be chosen here,
    // unlike in the other lists.
    return chooseItem(transponderItem, item, transponderLines.size(), -1);
}

std::optional<UserMessage> checkValueField(ChannelEditorForm& form, std::string_view field,
                                           const config::OptionSet& options,
                                           const config::MessageTable& messages)
{
    // Picks the text to check and the option that decides its base. Other field names return
    // nullopt, the same result as a valid text, so nullopt alone does not tell that a field was
    // checked.
    std::string* text = nullptr;
    bool hex = false;
    if (field == "ESid") {
        text = &form.sid;
        hex = options.hexServiceId;
    } else if (field == "EEcm") {
        text = &form.ecm;
        hex = options.hexEcmPid;
    } else {
        return std::nullopt;
    }
    // The base matters: "1F" passes with the hex option on, but without it the field becomes "0"
    // and the message is returned.
    if (readValueText(*text, hex))
        return std::nullopt;
    *text = "0";
    return tableMessage(messages, config::kMsgWrongValue);
}

void changeEcmMode(ChannelEditorForm& form, int mode)
{
    // The mode is stored without a range check, so callers validate it first, as enterChannelField
    // does through setEcmModeItem.
    form.ecmModeItem = mode;
    switch (mode) {
    case kEcmManual:
        // Manual keeps the current text, whereas the default branch overwrites it with "0". Going
        // from Manual to Auto and back therefore loses the typed PID.
        showEcmPidEdit(form, true, form.ecm);
        break;
    case kEcmFirstForCaId:
        showCaIdBox(form);
        // The box may still hold a whole list line, such as the initial "0100 -Seca", so a trim is
        // requested on entering this mode too.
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
    // The full line goes in first and is cut later by trimCaId: "0B00 -Conax" becomes "0B00".
    form.caId = std::string(kCaIdItems[static_cast<std::size_t>(item)]);
    form.trimPending = true;
}

void trimCaId(ChannelEditorForm& form)
{
    // Cleared even when the text is already short enough, so that one call settles the request.
    form.trimPending = false;
    if (form.caId.size() > kCaIdMaxLength)
        form.caId.resize(kCaIdMaxLength);
}

void setManualAvPid(ChannelEditorForm& form, bool on)
{
    // The two flags have to change together: the PID setters look at pidsEnabled, while checking
    // and writing the channel look at manualAvPid. The PID texts themselves are kept when the box
    // is switched off.
    form.setAvPidBox(on);
    form.pidsEnabled = on;
}

std::optional<std::string> channelFieldText(const ChannelEditorForm& form, std::string_view field)
{
    // An index outside the list, such as -1 for no transponder, gives an empty text; nullopt is
    // kept for unknown field names.
    auto item = [](const auto& items, int index) -> std::string {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            return {};
        return std::string(items[static_cast<std::size_t>(index)]);
    };
    auto box = [](bool on) { return std::string(on ? "1" : "0"); };
    if (field == "EName")
        return form.name;
    if (field == "ESid")
        return form.sid;
    if (field == "EType")
        return item(kChannelTypeItems, form.typeItem);
    if (field == "cEcmMode")
        return item(kEcmModeItems, form.ecmModeItem);
    if (field == "EEcm")
        return form.ecm;
    if (field == "cCaId")
        return form.caId;
    if (field == "cDiseqc")
        return item(kDiseqcItems, form.diseqcItem);
    if (field == "ETp")
        return item(form.transponderLines, form.transponderItem);
    if (field == "EActive")
        return box(form.active);
    if (field == "ELock")
        return box(form.locked);
    if (field == "EPin")
        return box(form.pin);
    if (field == "chAVPid")
        return box(form.manualAvPid);
    if (field == "eApid")
        return form.audioPid;
    if (field == "eVpid")
        return form.videoPid;
    if (field == "ePcr")
        return form.pcrPid;
    return std::nullopt;
}

FieldEntry enterChannelField(ChannelEditorForm& form, std::string_view field, std::string_view value,
                             const config::OptionSet& options, const config::MessageTable& messages)
{
    // Each branch first calls the form's setter, which may refuse, and then runs the handler that
    // would follow in the window. A refused entry therefore triggers no handler.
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
        // PIDs get no check on entry, unlike ESid and EEcm; a bad hex text is found later by
        // wrongChannelFields.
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
        // Also clears a trim still pending from an earlier mode change or list choice.
        trimCaId(form);
        return accepted();
    }
    if (field == "EType") {
        if (!form.setTypeItem(itemOrIndex(kChannelTypeItems, value)))
            return refused("EType takes Radio or TV");
        return accepted();
    }
    if (field == "cEcmMode") {
        // The index is kept because changeEcmMode needs it again once the setter has accepted it.
        const int index = itemOrIndex(kEcmModeItems, value);
        if (!form.setEcmModeItem(index))
            return refused("cEcmMode takes 0-3 or an item text");
        changeEcmMode(form, index);
        // changeEcmMode has just requested a trim for this mode; there is no timer to wait for
        // here, so it is done at once.
        if (form.ecmModeItem == kEcmFirstForCaId)
            trimCaId(form);
        return accepted();
    }
    if (field == "cDiseqc") {
        if (!form.setDiseqcItem(itemOrIndex(kDiseqcItems, value)))
            return refused("cDiseqc takes A-D or 0-3");
        return accepted();
    }
    if (field == "ETp") {
        const int count = static_cast<int>(form.transponderLines.size());
        // -2 means nothing matched yet. It has to differ from -1, which is the valid choice of no
        // transponder.
        int index = -2;
        for (int i = 0; i < count; ++i)
            if (form.transponderLines[static_cast<std::size_t>(i)] == value)
                index = i;
        // Positions are 1-based, so "3" selects index 2 and "0" gives -1, clearing the selection.
        // A negative number or other text leaves -2, which the setter refuses.
        if (index < -1) {
            const auto position = readDecimalText(value);
            if (position && *position >= 0)
                index = *position - 1;
        }
        if (!form.setTransponderItem(index))
            return refused("ETp takes a transponder position 1-" + std::to_string(count) + " or 0");
        return accepted();
    }
    // Parsed before the field is known to be a box, but a failed parse is reported for the four
    // boxes alone; other names fall through to the unknown-field error.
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
    if (!readValueText(form.sid, options.hexServiceId))
        wrong.emplace_back("ESid");
    // The ECM PID and CA ID are tested only in the mode that uses them, so an unusable text left
    // in a hidden control does not block OK.
    if (form.ecmModeItem == kEcmManual && options.hexEcmPid && !readValueText(form.ecm, true))
        wrong.emplace_back("EEcm");
    if (form.ecmModeItem == kEcmFirstForCaId && !readValueText(form.caId, true))
        wrong.emplace_back("cCaId");
    // With the box off the PID texts are not written to the channel, so they are not checked
    // either.
    if (form.manualAvPid && options.hexAudioVideoPids) {
        if (!readValueText(form.audioPid, true))
            wrong.emplace_back("eApid");
        if (!readValueText(form.videoPid, true))
            wrong.emplace_back("eVpid");
        if (!readValueText(form.pcrPid, true))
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
    channel.setSid(readValueText(form.sid, options.hexServiceId).value_or(0));
    // Asks for the channel's old mode, so it has to come before setEcmMode. It drops a number that
    // belonged to that mode: going from Manual with PID 500 to Auto leaves 0, and a PID is not
    // taken for a CA ID. For the other old modes the field is left alone.
    if (channel.ecmMode() == kEcmManual || channel.ecmMode() == kEcmFirstForCaId)
        channel.setEcmField(0);
    channel.setEcmMode(form.ecmModeItem);
    if (form.ecmModeItem == kEcmManual)
        channel.setEcmField(pidValue(form.ecm, options.hexEcmPid));
    else if (form.ecmModeItem == kEcmFirstForCaId)
        channel.setEcmField(readValueText(form.caId, true).value_or(0));
    // With no line selected the channel keeps its present transponder. The key comes from the list
    // taken when the lines were filled, so it matches the line the user saw even if the document's
    // rows have moved since.
    if (form.transponderItem >= 0 &&
        static_cast<std::size_t>(form.transponderItem) < form.transponderKeys.size())
        channel.setKey(form.transponderKeys[static_cast<std::size_t>(form.transponderItem)]);
    channel.setRadio(form.typeItem == kTypeRadioItem);
    channel.setActive(form.active);
    channel.setLocked(form.locked);
    channel.setPin(form.pin);
    if (form.manualAvPid) {
        channel.setManualPids(true);
        // The order here is video, audio, PCR, while the form lists audio first; swapping
        // arguments would compile without complaint because all three have the same type.
        channel.setPids(pidValue(form.videoPid, options.hexAudioVideoPids),
                        pidValue(form.audioPid, options.hexAudioVideoPids),
                        pidValue(form.pcrPid, options.hexAudioVideoPids));
    } else if (channel.manualPids()) {
        // Reached only when manual PIDs are being switched off. A channel that was not manual
        // before keeps its PIDs untouched.
        channel.setPids(0, 0, 0);
        channel.setManualPids(false);
    }
    channel.setDiseqc(form.diseqcItem);
    channel.setName(form.name);
}

void closeChannelEditor(ChannelEditorForm& form)
{
    // The form is reused, so a trim requested just before closing must not stay pending into the
    // next use.
    form.trimPending = false;
}

} // namespace trq
