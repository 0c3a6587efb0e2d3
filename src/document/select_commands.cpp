// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/select_commands.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace trq {
namespace {

using ChannelTest = std::function<bool(const TChannel&)>;

// Select by property: clear, select the matching slots from the last to the
// first, each becoming the focused slot; show the first one.
EditResult SelectMatching(Editor& editor, const ChannelTest& matches)
{
    editor.BeginCommand();
    ListSelection& sel = editor.SlotSelection();
    const Document& doc = editor.Doc();
    sel.Clear();
    int first = -1;
    for (int i = doc.SlotCount() - 1; i >= 0; --i) {
        const TChannel* ch = doc.ChannelAt(i);
        if (ch != nullptr && matches(*ch)) {
            sel.Select(i);
            sel.SetFocused(i);
            first = i;
        }
    }
    if (first >= 0) {
        editor.ScrollToSlot(first);
        editor.ShowChannelDetails(first, true);
    }
    return editor.EndCommand();
}

bool InGroup(std::uint16_t sat, SatelliteGroup group)
{
    switch (group) {
    case SatelliteGroup::HotBird:
        return sat == kSatHotBird;
    case SatelliteGroup::Astra:
        return sat == kSatAstra;
    case SatelliteGroup::Other:
        break;
    }
    return sat != kSatHotBird && sat != kSatAstra;
}

// The satellite code of each key's transponder (the first row with the key).
std::unordered_map<std::uint32_t, std::uint16_t> SatelliteByKey(const Document& doc)
{
    std::unordered_map<std::uint32_t, std::uint16_t> sat;
    for (int row = 0; row < doc.TransponderCount(); ++row) {
        const TTrq_tp& tp = doc.TransponderAt(row);
        sat.emplace(tp.Key(), tp.Sat());
    }
    return sat;
}

std::unordered_set<std::uint32_t> RowKeys(const Document& doc)
{
    std::unordered_set<std::uint32_t> keys;
    for (int row = 0; row < doc.TransponderCount(); ++row)
        keys.insert(doc.TransponderAt(row).Key());
    return keys;
}

// Selects both slots of every pair in `slots` (slot order) whose channels
// agree by `sameGroup`; focuses, scrolls to and shows the lowest slot that
// has a later partner.
void SelectPairs(Editor& editor, const std::vector<int>& slots,
                 const std::function<std::uint64_t(const TChannel&)>& groupOf)
{
    const Document& doc = editor.Doc();
    std::map<std::uint64_t, std::vector<int>> groups;
    for (const int slot : slots)
        groups[groupOf(*doc.ChannelAt(slot))].push_back(slot);
    ListSelection& sel = editor.SlotSelection();
    int first = -1;
    for (const auto& [group, members] : groups) {
        if (members.size() < 2)
            continue;
        for (const int slot : members)
            sel.Select(slot);
        if (first < 0 || members.front() < first)
            first = members.front();
    }
    if (first >= 0) {
        sel.SetFocused(first);
        editor.ScrollToSlot(first);
        editor.ShowChannelDetails(first, true);
    }
}

std::vector<int> ChannelSlots(const Document& doc, const std::function<bool(const TChannel&)>& keep)
{
    std::vector<int> slots;
    for (int i = 0; i < doc.SlotCount(); ++i) {
        const TChannel* ch = doc.ChannelAt(i);
        if (ch != nullptr && keep(*ch))
            slots.push_back(i);
    }
    return slots;
}

using ChannelChange = std::function<void(TChannel&)>;

// Set on the selected channels: one undo step; every selected slot holding a
// channel that `applies` accepts gets a changed-slot record with a copy, then
// the change. Finally the focused slot is shown without transponder.
EditResult SetOnSelected(Editor& editor, const ChannelChange& change, const ChannelTest& applies = {},
                         bool renameAndRenumber = false)
{
    if (editor.SlotSelection().SelectedCount() == 0)
        return {};
    editor.BeginCommand();
    editor.BeginChannelUndoStep();
    Document& doc = editor.Doc();
    for (const int slot : editor.SlotSelection().Selected()) {
        TChannel* ch = doc.ChannelAt(slot);
        if (ch == nullptr || (applies && !applies(*ch)))
            continue;
        editor.RecordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<TChannel>(*ch));
        change(*ch);
        if (renameAndRenumber) {
            // The name setter cuts the name to what the new mode leaves room
            // for, so the name and the shared ECM field agree.
            const std::string name = ch->Name();
            ch->SetName(name);
        }
        editor.SlotChannelEdited(slot);
    }
    if (renameAndRenumber)
        editor.RenumberSlots();
    const int focused = editor.SlotSelection().Focused();
    if (focused >= 0)
        editor.ShowChannelDetails(focused, false);
    return editor.EndCommand();
}

EditResult SelectRowsWhere(Editor& editor, const std::function<bool(const TTrq_tp&)>& matches)
{
    editor.BeginCommand();
    ListSelection& sel = editor.RowSelection();
    sel.Clear();
    const Document& doc = editor.Doc();
    for (int row = 0; row < doc.TransponderCount(); ++row)
        if (matches(doc.TransponderAt(row)))
            sel.Select(row);
    return editor.EndCommand();
}

} // namespace

// ---- select channels ---------------------------------------------------------------------

EditResult SelectAllSlots(Editor& editor)
{
    return editor.SelectAllSlots();
}

EditResult SelectTvChannels(Editor& editor)
{
    return SelectMatching(editor, [](const TChannel& ch) { return !ch.IsRadio(); });
}

EditResult SelectRadioChannels(Editor& editor)
{
    return SelectMatching(editor, [](const TChannel& ch) { return ch.IsRadio(); });
}

EditResult SelectRadioAndTvChannels(Editor& editor)
{
    return SelectMatching(editor, [](const TChannel&) { return true; });
}

EditResult SelectByDiseqc(Editor& editor, DiseqcInput which)
{
    const int input = static_cast<int>(which);
    return SelectMatching(editor, [input](const TChannel& ch) { return ch.Diseqc() == input; });
}

EditResult SelectFromSat(Editor& editor, SatelliteGroup group)
{
    const auto sat = SatelliteByKey(editor.Doc());
    return SelectMatching(editor, [&](const TChannel& ch) {
        const auto it = sat.find(ch.Key());
        return it != sat.end() && InGroup(it->second, group);
    });
}

EditResult SelectByPin(Editor& editor, bool on)
{
    return SelectMatching(editor, [on](const TChannel& ch) { return ch.Pin() == on; });
}

EditResult SelectByActive(Editor& editor, bool on)
{
    return SelectMatching(editor, [on](const TChannel& ch) { return ch.Active() == on; });
}

EditResult SelectByLock(Editor& editor, bool on)
{
    return SelectMatching(editor, [on](const TChannel& ch) { return ch.Locked() == on; });
}

EditResult SelectByAvPid(Editor& editor, bool manual)
{
    return SelectMatching(editor, [manual](const TChannel& ch) { return ch.ManualPids() == manual; });
}

EditResult SelectByEcmMode(Editor& editor, EcmMode which)
{
    const int mode = static_cast<int>(which);
    return SelectMatching(editor, [mode](const TChannel& ch) { return ch.EcmMode() == mode; });
}

EditResult SelectWithoutTp(Editor& editor)
{
    const auto keys = RowKeys(editor.Doc());
    editor.BeginCommand();
    ListSelection& sel = editor.SlotSelection();
    sel.Clear();
    const Document& doc = editor.Doc();
    for (int i = 0; i < doc.SlotCount(); ++i) {
        const TChannel* ch = doc.ChannelAt(i);
        if (ch != nullptr && keys.count(ch->Key()) == 0)
            sel.Select(i);
    }
    return editor.EndCommand();
}

EditResult SelectDuplicated(Editor& editor)
{
    editor.BeginCommand();
    editor.SlotSelection().Clear();
    const auto slots = ChannelSlots(editor.Doc(), [](const TChannel&) { return true; });
    SelectPairs(editor, slots,
                [](const TChannel& ch) { return static_cast<std::uint64_t>(ch.Sid()) << 32 | ch.Key(); });
    return editor.EndCommand();
}

EditResult SelectDuplicatedOnTp(Editor& editor)
{
    const int focused = editor.SlotSelection().Focused();
    if (focused < 0)
        return {};
    editor.BeginCommand();
    editor.SlotSelection().Clear();
    if (const TChannel* current = editor.Doc().ChannelAt(focused)) {
        const std::uint32_t key = current->Key();
        const auto slots = ChannelSlots(editor.Doc(), [key](const TChannel& ch) { return ch.Key() == key; });
        SelectPairs(editor, slots, [](const TChannel& ch) { return static_cast<std::uint64_t>(ch.Sid()); });
    }
    return editor.EndCommand();
}

EditResult InvertSlotSelection(Editor& editor)
{
    editor.BeginCommand();
    ListSelection& sel = editor.SlotSelection();
    for (int i = 0; i < sel.Count(); ++i)
        sel.Select(i, !sel.IsSelected(i));
    return editor.EndCommand();
}

// ---- select transponders --------------------------------------------------------------------

EditResult SelectAllRows(Editor& editor)
{
    return editor.SelectAllRows();
}

EditResult SelectRowsWithoutChannels(Editor& editor)
{
    std::unordered_set<std::uint32_t> used;
    const Document& doc = editor.Doc();
    for (int i = 0; i < doc.SlotCount(); ++i)
        if (const TChannel* ch = doc.ChannelAt(i))
            used.insert(ch->Key());
    return SelectRowsWhere(editor, [&used](const TTrq_tp& tp) { return used.count(tp.Key()) == 0; });
}

EditResult SelectRowsFromSat(Editor& editor, SatelliteGroup group)
{
    return SelectRowsWhere(editor, [group](const TTrq_tp& tp) { return InGroup(tp.Sat(), group); });
}

EditResult InvertRowSelection(Editor& editor)
{
    editor.BeginCommand();
    ListSelection& sel = editor.RowSelection();
    for (int i = 0; i < sel.Count(); ++i)
        sel.Select(i, !sel.IsSelected(i));
    return editor.EndCommand();
}

// ---- set on the selected channels ---------------------------------------------------------------

EditResult SetActiveOnSelected(Editor& editor, bool on)
{
    return SetOnSelected(editor, [on](TChannel& ch) { ch.SetActive(on); });
}

EditResult SetLockedOnSelected(Editor& editor, bool on)
{
    return SetOnSelected(editor, [on](TChannel& ch) { ch.SetLocked(on); });
}

EditResult SetPinOnSelected(Editor& editor, bool on)
{
    return SetOnSelected(editor, [on](TChannel& ch) { ch.SetPin(on); });
}

EditResult SetEcmModeOnSelected(Editor& editor, EcmMode which)
{
    const int mode = static_cast<int>(which);
    return SetOnSelected(
        editor,
        [mode](TChannel& ch) {
            ch.SetEcmMode(mode);
            ch.SetEcmField(0);
        },
        [mode](const TChannel& ch) { return ch.EcmMode() != mode; }, true);
}

std::uint16_t CaIdOf(CaSystemId id)
{
    for (const CaSystem& system : kCaSystems)
        if (system.id == id)
            return system.caId;
    return kCaSystems.front().caId;
}

EditResult SetCaSystemOnSelected(Editor& editor, CaSystemId system)
{
    const std::uint16_t caId = CaIdOf(system);
    return SetOnSelected(
        editor,
        [caId](TChannel& ch) {
            ch.SetEcmMode(kEcmFirstForCaId);
            ch.SetEcmField(caId);
        },
        {}, true);
}

EditResult SetDiseqcOnSelected(Editor& editor, DiseqcInput which)
{
    const int input = static_cast<int>(which);
    return SetOnSelected(editor, [input](TChannel& ch) { ch.SetDiseqc(input); });
}

// ---- swap DiSEqC ------------------------------------------------------------------------------------

EditResult SwapDiseqc(Editor& editor, DiseqcInput inputX, DiseqcInput inputY)
{
    const int x = static_cast<int>(inputX);
    const int y = static_cast<int>(inputY);
    editor.BeginCommand();
    Document& doc = editor.Doc();
    std::vector<int> onX;
    for (int i = doc.SlotCount() - 1; i >= 0; --i) {
        TChannel* ch = doc.ChannelAt(i);
        if (ch == nullptr)
            continue;
        if (ch->Diseqc() == x) {
            onX.push_back(i);
        } else if (ch->Diseqc() == y) {
            ch->SetDiseqc(x);
            editor.SlotChannelEdited(i);
        }
    }
    for (const int i : onX) {
        doc.ChannelAt(i)->SetDiseqc(y);
        editor.SlotChannelEdited(i);
    }
    const ListSelection& sel = editor.SlotSelection();
    if (sel.SelectedCount() > 0 && sel.Focused() >= 0)
        editor.ShowChannelDetails(sel.Focused(), true);
    return editor.EndCommand();
}

} // namespace trq
