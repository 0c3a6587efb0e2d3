// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A document with a few channels and transponders for the editing tests, and
// a snapshot of everything an undo must restore.

#include "document/clipboard.h"
#include "document/document.h"
#include "document/editor.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trq::test {

inline std::unique_ptr<Channel> makeChannel(const std::string& name, std::uint32_t key = 0x00010001,
                                            std::uint16_t sid = 100)
{
    auto ch = std::make_unique<Channel>();
    ch->setName(name);
    ch->setKey(key);
    ch->setSid(sid);
    return ch;
}

inline std::unique_ptr<Transponder> makeTp(std::uint16_t nid, std::uint16_t tid,
                                           std::uint32_t freq = 0x01070000)
{
    auto tp = std::make_unique<Transponder>();
    tp->setNid(nid);
    tp->setTid(tid);
    tp->setFreq(freq);
    return tp;
}

// Everything about the lists that an undo restores: each slot's record (""
// for an empty slot), each row's record and duplicate mark, the channel count.
struct ListsSnapshot {
    std::vector<std::string> slots;
    std::vector<std::string> rows;
    int channelCount = 0;

    bool operator==(const ListsSnapshot&) const = default;
};

inline ListsSnapshot snap(const Document& doc)
{
    ListsSnapshot s;
    for (int i = 0; i < doc.slotCount(); ++i) {
        const Channel* ch = doc.channelAt(i);
        s.slots.push_back(ch ? hexRecordLine(ch->getRecord()) : std::string());
    }
    for (int r = 0; r < doc.transponderCount(); ++r) {
        const Transponder& tp = doc.transponderAt(r);
        s.rows.push_back(hexRecordLine(tp.getRecord()) + (tp.duplicate() ? "*" : ""));
    }
    s.channelCount = doc.channelCount();
    return s;
}

// Name of the channel in a 1-based slot ("" for an empty slot).
inline std::string nameAt(const Document& doc, int slotNumber)
{
    const Channel* ch = doc.channelAt(slotNumber - 1);
    return ch ? ch->name() : std::string();
}

// Checks the invariants every command keeps: 999 slots, every channel's
// number equals its position, the count equals the channels present.
inline void expectConsistent(const Document& doc, const Editor& editor)
{
    ASSERT_EQ(doc.slotCount(), kSlotCount);
    int count = 0;
    for (int i = 0; i < doc.slotCount(); ++i) {
        if (const Channel* ch = doc.channelAt(i)) {
            ++count;
            EXPECT_EQ(ch->number(), i + 1) << "slot " << i + 1;
        }
    }
    EXPECT_EQ(doc.channelCount(), count);
    EXPECT_EQ(editor.slotSelection().count(), doc.slotCount());
    EXPECT_EQ(editor.rowSelection().count(), doc.transponderCount());
}

class EditorTest : public ::testing::Test {
protected:
    // Channels "C<n>" in the given 1-based slots; transponders with keys
    // (1, 1), (1, 2), (1, 3) ... for `rows` rows.
    void fill(const std::vector<int>& slotNumbers, int rows = 0)
    {
        for (const int n : slotNumbers)
            doc.replaceChannel(n - 1, makeChannel("C" + std::to_string(n)));
        for (int r = 0; r < rows; ++r)
            addRow(1, static_cast<std::uint16_t>(r + 1));
        doc.renumberSlots();
        editor.documentReplaced();
    }

    void addRow(std::uint16_t nid, std::uint16_t tid)
    {
        doc.appendTransponder(makeTp(nid, tid));
        const int row = doc.transponderCount() - 1;
        doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(row).key(), row));
    }

    // Selects 1-based slots, focusing the first.
    void selectSlots(const std::vector<int>& numbers)
    {
        std::vector<int> indexes;
        for (const int n : numbers)
            indexes.push_back(n - 1);
        editor.setSlotSelection(indexes, indexes.empty() ? -1 : indexes.front());
    }

    std::vector<int> selectedSlotNumbers() const
    {
        std::vector<int> numbers;
        for (const int i : editor.slotSelection().selected())
            numbers.push_back(i + 1);
        return numbers;
    }

    Document doc;
    Editor editor{doc};
};

} // namespace trq::test
