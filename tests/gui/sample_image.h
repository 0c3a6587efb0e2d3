// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/program_fixture.h" // writeFile, readFile

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace trq::gui::test {

struct SampleChannel {
    int number;       // slot position, 1-999
    std::string name; // 8-bit codes
    unsigned sid;
    bool radio;
    unsigned nid;
    unsigned tid;
};

struct SampleTransponder {
    unsigned freq; // BCD field, e.g. 0x01170000 for "11700,00"
    unsigned nid;
    unsigned tid;
    unsigned sat; // 318, 32 or another code
    char pol;     // 'H' or 'V'
};

// A settings image holding the given channels and transponders (and the
// default system settings, written with the real base channel values).
QByteArray buildSampleImage(const std::vector<SampleChannel>& channels,
                            const std::vector<SampleTransponder>& transponders);

// A small, varied image: TV and radio channels, one without SID, gaps in the
// numbering, two transponders with the same NID and TID.
QByteArray typicalImage();

// `channels` channels (at most 300, what an image holds) spread over the
// whole slot list, with names of many lengths, and `transponders` rows.
QByteArray spreadImage(int channels, int transponders = 20);

} // namespace trq::gui::test
