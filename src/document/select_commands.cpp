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

using ChannelTest = std::function<bool(const Channel&)>;

// Select by property: clear, select the matching slots from the last to the
// first, each becoming the focused slot; show the first one.
EditResult selectMatching(Editor& editor, const ChannelTest& matches)
{
    // The commands here do their changes between beginCommand and endCommand, and return what
    // endCommand gives back.
    editor.beginCommand();
    ListSelection& sel = editor.slotSelection();
    const Document& doc = editor.doc();
    sel.clear();
    int first = -1;
    // Going down lets the last match win: with matches in slots 9, 5 and 2 the focus moves in that
    // order, and `first` ends as 2, the lowest.
    for (int i = doc.slotCount() - 1; i >= 0; --i) {
        const Channel* ch = doc.channelAt(i);
        if (ch != nullptr && matches(*ch)) {
            sel.select(i);
            sel.setFocused(i);
            first = i;
        }
    }
    // Without a match nothing is scrolled or shown. The true argument asks for the details
    // together with the channel's transponder.
    if (first >= 0) {
        editor.scrollToSlot(first);
        editor.showChannelDetails(first, true);
    }
    return editor.endCommand();
}

bool inGroup(std::uint16_t sat, SatelliteGroup group)
{
    switch (group) {
    case SatelliteGroup::HotBird:
        return sat == kSatHotBird;
    case SatelliteGroup::Astra:
        return sat == kSatAstra;
    case SatelliteGroup::Other:
        break;
    }
    // Other is defined by exclusion, so every code that is neither of the two named ones lands
    // here.
    return sat != kSatHotBird && sat != kSatAstra;
}

// The satellite code of each key's transponder (the first row with the key).
std::unordered_map<std::uint32_t, std::uint16_t> satelliteByKey(const Document& doc)
{
    std::unordered_map<std::uint32_t, std::uint16_t> sat;
    for (int row = 0; row < doc.transponderCount(); ++row) {
        const Transponder& tp = doc.transponderAt(row);
        // emplace leaves an existing entry alone, which is what makes the first row win; assigning
        // through the index operator would let the last one win.
        sat.emplace(tp.key(), tp.sat());
    }
    return sat;
}

// Collects the keys once, so that a caller can test each channel with a lookup instead of going
// through all rows again.
std::unordered_set<std::uint32_t> rowKeys(const Document& doc)
{
    std::unordered_set<std::uint32_t> keys;
    for (int row = 0; row < doc.transponderCount(); ++row)
        keys.insert(doc.transponderAt(row).key());
    return keys;
}

// Selects both slots of every pair in `slots` (slot order) whose channels
// agree by `sameGroup`; focuses, scrolls to and shows the lowest slot that
// has a later partner.
void selectPairs(Editor& editor, const std::vector<int>& slots,
                 const std::function<std::uint64_t(const Channel&)>& groupOf)
{
    const Document& doc = editor.doc();
    std::map<std::uint64_t, std::vector<int>> groups;
    // Every slot passed in must hold a channel, as the pointer is not tested; channelSlots returns
    // only such slots. Because they arrive in ascending order, each group's front is its lowest
    // slot.
    for (const int slot : slots)
        groups[groupOf(*doc.channelAt(slot))].push_back(slot);
    ListSelection& sel = editor.slotSelection();
    int first = -1;
    for (const auto& [group, members] : groups) {
        // A group of one has no partner. Larger groups are selected whole, so three equal channels
        // give three selected slots.
        if (members.size() < 2)
            continue;
        for (const int slot : members)
            sel.select(slot);
        // The map is ordered by group value, not by slot, so the lowest slot must be sought across
        // groups. With groups {3, 8} and then {1, 5}, `first` goes from 3 to 1.
        if (first < 0 || members.front() < first)
            first = members.front();
    }
    if (first >= 0) {
        sel.setFocused(first);
        editor.scrollToSlot(first);
        editor.showChannelDetails(first, true);
    }
}

// Returns slots in ascending order, which selectPairs relies on. `keep` is not called for empty
// slots.
std::vector<int> channelSlots(const Document& doc, const std::function<bool(const Channel&)>& keep)
{
    std::vector<int> slots;
    for (int i = 0; i < doc.slotCount(); ++i) {
        const Channel* ch = doc.channelAt(i);
        if (ch != nullptr && keep(*ch))
            slots.push_back(i);
    }
    return slots;
}

using ChannelChange = std::function<void(Channel&)>;

// Set on the selected channels: one undo step; every selected slot holding a
// channel that `applies` accepts gets a changed-slot record with a copy, then
// the change. Finally the focused slot is shown without transponder.
EditResult setOnSelected(Editor& editor, const ChannelChange& change, const ChannelTest& applies = {},
                         bool renameAndRenumber = false)
{
    // Returns before a command or undo step is opened, so an empty selection leaves no empty step
    // behind.
    if (editor.slotSelection().selectedCount() == 0)
        return {};
    editor.beginCommand();
    editor.beginChannelUndoStep();
    Document& doc = editor.doc();
    for (const int slot : editor.slotSelection().selected()) {
        Channel* ch = doc.channelAt(slot);
        // Selected slots may be empty and are passed over. An empty `applies` accepts every
        // channel; it has to be tested first, since calling an empty std::function throws.
        if (ch == nullptr || (applies && !applies(*ch)))
            continue;
        // The copy must be taken before the change, or undo would bring back the changed channel.
        editor.recordChannelUndo(UndoKind::ChangedSlot, slot, std::make_unique<Channel>(*ch));
        change(*ch);
        if (renameAndRenumber) {
            // The name setter cuts the name to what the new mode leaves room
            // for, so the name and the shared ECM field agree.
            const std::string name = ch->name();
            ch->setName(name);
        }
        // Comes after the name has been set again, so the editor is told about the channel in its
        // final state.
        editor.slotChannelEdited(slot);
    }
    // Once after the loop is enough, as it covers all slots and not just the changed one.
    if (renameAndRenumber)
        editor.renumberSlots();
    const int focused = editor.slotSelection().focused();
    if (focused >= 0)
        editor.showChannelDetails(focused, false);
    return editor.endCommand();
}

// The counterpart of selectMatching for rows: it changes the selection only, and neither sets a
// focus nor scrolls or shows anything.
EditResult selectRowsWhere(Editor& editor, const std::function<bool(const Transponder&)>& matches)
{
    editor.beginCommand();
    ListSelection& sel = editor.rowSelection();
    sel.clear();
    const Document& doc = editor.doc();
    for (int row = 0; row < doc.transponderCount(); ++row)
        if (matches(doc.transponderAt(row)))
            sel.select(row);
    return editor.endCommand();
}

} // namespace

// ---- select channels ---------------------------------------------------------------------

EditResult selectAllSlots(Editor& editor)
{
    return editor.selectAllSlots();
}

EditResult selectTvChannels(Editor& editor)
{
    // TV means not radio, so each channel falls under exactly one of this command and
    // selectRadioChannels.
    return selectMatching(editor, [](const Channel& ch) { return !ch.isRadio(); });
}

EditResult selectRadioChannels(Editor& editor)
{
    return selectMatching(editor, [](const Channel& ch) { return ch.isRadio(); });
}

EditResult selectRadioAndTvChannels(Editor& editor)
{
    // The test accepts everything, yet empty slots stay unselected because selectMatching skips
    // them. That is the difference from selectAllSlots.
    return selectMatching(editor, [](const Channel&) { return true; });
}

EditResult selectByDiseqc(Editor& editor, DiseqcInput which)
{
    // The enumerators carry the channel's own input numbers, A = 0 to D = 3, so a cast is all the
    // mapping needed.
    const int input = static_cast<int>(which);
    return selectMatching(editor, [input](const Channel& ch) { return ch.diseqc() == input; });
}

EditResult selectFromSat(Editor& editor, SatelliteGroup group)
{
    // Channels hold no satellite code in this lookup; it is found through the transponder key. The
    // map is built once, before the channels are tested.
    const auto sat = satelliteByKey(editor.doc());
    return selectMatching(editor, [&](const Channel& ch) {
        const auto it = sat.find(ch.key());
        // A key without a row is refused before inGroup is asked; otherwise such channels could
        // end up under Other.
        return it != sat.end() && inGroup(it->second, group);
    });
}

EditResult selectByPin(Editor& editor, bool on)
{
    // Comparing with `on` lets one test serve both menu directions. The active, lock and A/V PID
    // commands below work the same way.
    return selectMatching(editor, [on](const Channel& ch) { return ch.pin() == on; });
}

EditResult selectByActive(Editor& editor, bool on)
{
    return selectMatching(editor, [on](const Channel& ch) { return ch.active() == on; });
}

EditResult selectByLock(Editor& editor, bool on)
{
    return selectMatching(editor, [on](const Channel& ch) { return ch.locked() == on; });
}

EditResult selectByAvPid(Editor& editor, bool manual)
{
    return selectMatching(editor, [manual](const Channel& ch) { return ch.manualPids() == manual; });
}

EditResult selectByEcmMode(Editor& editor, EcmMode which)
{
    // EcmMode takes its values from the kEcm constants, so the cast yields the number ecmMode() is
    // compared with.
    const int mode = static_cast<int>(which);
    return selectMatching(editor, [mode](const Channel& ch) { return ch.ecmMode() == mode; });
}

EditResult selectWithoutTp(Editor& editor)
{
    // Does not go through selectMatching, because this command must leave the focus and the panels
    // as they are.
    const auto keys = rowKeys(editor.doc());
    editor.beginCommand();
    ListSelection& sel = editor.slotSelection();
    sel.clear();
    const Document& doc = editor.doc();
    for (int i = 0; i < doc.slotCount(); ++i) {
        const Channel* ch = doc.channelAt(i);
        if (ch != nullptr && keys.count(ch->key()) == 0)
            sel.select(i);
    }
    return editor.endCommand();
}

EditResult selectDuplicated(Editor& editor)
{
    editor.beginCommand();
    editor.slotSelection().clear();
    const auto slots = channelSlots(editor.doc(), [](const Channel&) { return true; });
    // Groups by SID and key packed into one number, the SID above the 32 bits of the key so that
    // they cannot overlap. SID 0x0012 with key 0x00340056 gives 0x0000001200340056.
    selectPairs(editor, slots,
                [](const Channel& ch) { return static_cast<std::uint64_t>(ch.sid()) << 32 | ch.key(); });
    return editor.endCommand();
}

EditResult selectDuplicatedOnTp(Editor& editor)
{
    // The focused slot supplies the key to compare, so it is read before the selection is cleared.
    // Without a focus the selection stays untouched.
    const int focused = editor.slotSelection().focused();
    if (focused < 0)
        return {};
    editor.beginCommand();
    editor.slotSelection().clear();
    // If the focused slot is empty there is no key to compare, and the command ends with the
    // selection cleared.
    if (const Channel* current = editor.doc().channelAt(focused)) {
        const std::uint32_t key = current->key();
        const auto slots = channelSlots(editor.doc(), [key](const Channel& ch) { return ch.key() == key; });
        // All these channels share one key, so the SID alone forms the groups. With SIDs 10, 10
        // and 12 in slots 2, 4 and 7, slots 2 and 4 are selected and the focus goes to 2.
        selectPairs(editor, slots, [](const Channel& ch) { return static_cast<std::uint64_t>(ch.sid()); });
    }
    return editor.endCommand();
}

EditResult invertSlotSelection(Editor& editor)
{
    editor.beginCommand();
    ListSelection& sel = editor.slotSelection();
    // Works on list entries without looking at channels, so an empty slot is flipped like any
    // other. The focus is not set.
    for (int i = 0; i < sel.count(); ++i)
        sel.select(i, !sel.isSelected(i));
    return editor.endCommand();
}

// ---- select transponders --------------------------------------------------------------------

EditResult selectAllRows(Editor& editor)
{
    return editor.selectAllRows();
}

EditResult selectRowsWithoutChannels(Editor& editor)
{
    // Gathers the key of every channel first; a row is then unused if its key is not among them.
    // Rows with the same key are therefore selected or left out together.
    std::unordered_set<std::uint32_t> used;
    const Document& doc = editor.doc();
    for (int i = 0; i < doc.slotCount(); ++i)
        if (const Channel* ch = doc.channelAt(i))
            used.insert(ch->key());
    return selectRowsWhere(editor, [&used](const Transponder& tp) { return used.count(tp.key()) == 0; });
}

EditResult selectRowsFromSat(Editor& editor, SatelliteGroup group)
{
    // Tests each row's own satellite code, whereas selectFromSat uses the code of the first row
    // with the channel's key.
    return selectRowsWhere(editor, [group](const Transponder& tp) { return inGroup(tp.sat(), group); });
}

EditResult invertRowSelection(Editor& editor)
{
    editor.beginCommand();
    ListSelection& sel = editor.rowSelection();
    for (int i = 0; i < sel.count(); ++i)
        sel.select(i, !sel.isSelected(i));
    return editor.endCommand();
}

// ---- set on the selected channels ---------------------------------------------------------------

EditResult setActiveOnSelected(Editor& editor, bool on)
{
    return setOnSelected(editor, [on](Channel& ch) { ch.setActive(on); });
}

EditResult setLockedOnSelected(Editor& editor, bool on)
{
    return setOnSelected(editor, [on](Channel& ch) { ch.setLocked(on); });
}

EditResult setPinOnSelected(Editor& editor, bool on)
{
    return setOnSelected(editor, [on](Channel& ch) { ch.setPin(on); });
}

EditResult setEcmModeOnSelected(Editor& editor, EcmMode which)
{
    // Channels already in this mode are left out by the second function below, so a manual channel
    // keeps its ECM PID when Manual is chosen again. The final true has names cut to fit and slots
    // renumbered.
    const int mode = static_cast<int>(which);
    return setOnSelected(
        editor,
        [mode](Channel& ch) {
            ch.setEcmMode(mode);
            // The field holds a PID in one mode and a CA ID in another, so the old value would be
            // misread under the new mode.
            ch.setEcmField(0);
        },
        [mode](const Channel& ch) { return ch.ecmMode() != mode; }, true);
}

std::uint16_t caIdOf(CaSystemId id)
{
    for (const CaSystem& system : kCaSystems)
        if (system.id == id)
            return system.caId;
    // An id missing from the table yields the first entry's CA ID, 0x0100.
    return kCaSystems.front().caId;
}

EditResult setCaSystemOnSelected(Editor& editor, CaSystemId system)
{
    const std::uint16_t caId = caIdOf(system);
    // No filter is passed: a channel already in this mode may carry another system's CA ID and has
    // to be set as well.
    return setOnSelected(
        editor,
        [caId](Channel& ch) {
            // Mode and field are set together, since the field counts as a CA ID only in this
            // mode. Viaccess stores 0x0500.
            ch.setEcmMode(kEcmFirstForCaId);
            ch.setEcmField(caId);
        },
        {}, true);
}

EditResult setDiseqcOnSelected(Editor& editor, DiseqcInput which)
{
    const int input = static_cast<int>(which);
    return setOnSelected(editor, [input](Channel& ch) { ch.setDiseqc(input); });
}

// ---- swap DiSEqC ------------------------------------------------------------------------------------

EditResult swapDiseqc(Editor& editor, DiseqcInput inputX, DiseqcInput inputY)
{
    const int x = static_cast<int>(inputX);
    const int y = static_cast<int>(inputY);
    editor.beginCommand();
    Document& doc = editor.doc();
    // Slots found on input x wait here until the loop is done, while those on y change at once.
    // Swapping A and B with slot 1 on A and slot 2 on B sets slot 2 to A, then slot 1 to B.
    std::vector<int> onX;
    for (int i = doc.slotCount() - 1; i >= 0; --i) {
        Channel* ch = doc.channelAt(i);
        if (ch == nullptr)
            continue;
        // With x equal to y, this branch takes every channel on that input, and each is later
        // given the value it already has.
        if (ch->diseqc() == x) {
            onX.push_back(i);
        } else if (ch->diseqc() == y) {
            ch->setDiseqc(x);
            editor.slotChannelEdited(i);
        }
    }
    for (const int i : onX) {
        // Only slots holding a channel were collected, so the pointer is used without a test.
        doc.channelAt(i)->setDiseqc(y);
        editor.slotChannelEdited(i);
    }
    const ListSelection& sel = editor.slotSelection();
    // The focused channel may have changed input, so its details are shown again, but only while
    // something is selected.
    if (sel.selectedCount() > 0 && sel.focused() >= 0)
        editor.showChannelDetails(sel.focused(), true);
    return editor.endCommand();
}

} // namespace trq
