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
    TChannel& PutChannel(int n, const ChannelFields& fields)
    {
        auto ch = std::make_unique<TChannel>();
        ch->SetKey(fields.key);
        ch->SetSid(fields.sid);
        ch->SetRadio(fields.radio);
        ch->SetName(fields.name);
        ch->SetNumber(static_cast<std::uint16_t>(n));
        TChannel& ref = *ch;
        doc.ReplaceChannel(n - 1, std::move(ch));
        return ref;
    }

    // Appends a row with its duplicate mark.
    TTrq_tp& AddTp(std::uint16_t nid, std::uint16_t tid, std::uint16_t sat = kSatHotBird,
                   std::uint32_t freqMHz = 10700)
    {
        auto tp = std::make_unique<TTrq_tp>();
        tp->SetNid(nid);
        tp->SetTid(tid);
        tp->SetSat(sat);
        tp->SetFreq(FrequencyFieldFromMHz(freqMHz));
        const int row = doc.TransponderCount();
        tp->SetDuplicate(doc.MarkDuplicateTransponders(tp->Key(), row));
        TTrq_tp& ref = *tp;
        doc.AppendTransponder(std::move(tp));
        return ref;
    }

    // Call after filling: the editor takes the lists as a freshly loaded document.
    void Ready() { editor.DocumentReplaced(); }

    // Records of every slot and row, to compare before and after an undo.
    std::vector<std::string> Records() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < doc.SlotCount(); ++i) {
            const TChannel* ch = doc.ChannelAt(i);
            out.push_back(ch ? std::string(ch->GetRecord().begin(), ch->GetRecord().end()) : std::string());
        }
        for (int r = 0; r < doc.TransponderCount(); ++r) {
            const auto& rec = doc.TransponderAt(r).GetRecord();
            out.push_back(std::string(rec.begin(), rec.end()) +
                          (doc.TransponderAt(r).Duplicate() ? "*" : ""));
        }
        return out;
    }

    std::vector<int> SelectedSlotNumbers() const
    {
        std::vector<int> out;
        for (const int i : editor.SlotSelection().Selected())
            out.push_back(i + 1);
        return out;
    }

    Document doc;
    config::OptionSet options;
    config::MessageTable messages;
    Editor editor;
};

} // namespace trq::test
