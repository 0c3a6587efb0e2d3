// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A document with an editor over it for the panel, editor-rule, select and
// find tests, and helpers to put channels and transponders in place.

#include "config/messages.h"
#include "config/options.h"
#include "document/document.h"
#include "document/editor.h"
#include "image/bcd.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace trq::test {

struct ChannelFields {
    std::string name;
    std::uint32_t key = 0x00010001;
    std::uint16_t sid = 100;
    bool radio = false;
};

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() : messages(config::defaultMessageTable()), editor(doc, options, messages) {}

    // Puts a channel into slot number n (1-based) without recording anything.
    Channel& putChannel(int n, const ChannelFields& fields)
    {
        auto ch = std::make_unique<Channel>();
        ch->setKey(fields.key);
        ch->setSid(fields.sid);
        ch->setRadio(fields.radio);
        ch->setName(fields.name);
        ch->setNumber(static_cast<std::uint16_t>(n));
        Channel& ref = *ch;
        doc.replaceChannel(n - 1, std::move(ch));
        return ref;
    }

    // Appends a row with its duplicate mark.
    Transponder& addTp(std::uint16_t nid, std::uint16_t tid, std::uint16_t sat = kSatHotBird,
                       std::uint32_t freqMHz = 10700)
    {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(nid);
        tp->setTid(tid);
        tp->setSat(sat);
        tp->setFreq(frequencyFieldFromMHz(freqMHz));
        const int row = doc.transponderCount();
        tp->setDuplicate(doc.markDuplicateTransponders(tp->key(), row));
        Transponder& ref = *tp;
        doc.appendTransponder(std::move(tp));
        return ref;
    }

    // Call after filling: the editor takes the lists as a freshly loaded document.
    void ready() { editor.documentReplaced(); }

    // Records of every slot and row, to compare before and after an undo.
    std::vector<std::string> records() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < doc.slotCount(); ++i) {
            const Channel* ch = doc.channelAt(i);
            out.push_back(ch ? std::string(ch->getRecord().begin(), ch->getRecord().end()) : std::string());
        }
        for (int r = 0; r < doc.transponderCount(); ++r) {
            const auto& rec = doc.transponderAt(r).getRecord();
            out.push_back(std::string(rec.begin(), rec.end()) +
                          (doc.transponderAt(r).duplicate() ? "*" : ""));
        }
        return out;
    }

    std::vector<int> selectedSlotNumbers() const
    {
        std::vector<int> out;
        for (const int i : editor.slotSelection().selected())
            out.push_back(i + 1);
        return out;
    }

    Document doc;
    config::OptionSet options;
    config::MessageTable messages;
    Editor editor;
};

} // namespace trq::test
