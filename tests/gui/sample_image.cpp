// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_image.h"

#include "document/document.h"
#include "document/image_writer.h"

#include <algorithm>
#include <memory>

namespace trq::gui::test {

// Builds complete settings images in memory from short tables of channels and transponders, so a
// caller needs no image file at hand. The rows go through a Document: channels are placed by their
// number, transponders are appended in table order, and the finished document is then written to
// an image buffer whose bytes are returned. The other two builders only prepare tables, one fixed
// and one computed from the wanted counts, and hand them to this one. The date in the image is
// fixed, so it does not depend on the day of the run.
QByteArray buildSampleImage(const std::vector<SampleChannel>& channels,
                            const std::vector<SampleTransponder>& transponders)
{
    Document doc;
    for (const SampleChannel& c : channels) {
        auto ch = std::make_unique<Channel>();
        ch->setNumber(static_cast<std::uint16_t>(c.number));
        ch->setName(c.name);
        ch->setSid(static_cast<std::uint16_t>(c.sid));
        ch->setRadio(c.radio);
        ch->setKey(makeNidTidKey(static_cast<std::uint16_t>(c.nid), static_cast<std::uint16_t>(c.tid)));
        // Slots count from 0 and channel numbers from 1, so number 5 goes to slot 4.
        doc.replaceChannel(c.number - 1, std::move(ch));
    }
    for (const SampleTransponder& t : transponders) {
        auto tp = std::make_unique<Transponder>();
        tp->setFreq(t.freq);
        tp->setNid(static_cast<std::uint16_t>(t.nid));
        tp->setTid(static_cast<std::uint16_t>(t.tid));
        tp->setSat(static_cast<std::uint16_t>(t.sat));
        tp->setPol(t.pol);
        doc.appendTransponder(std::move(tp));
        const int row = doc.transponderCount() - 1;
        // The row must already be in the document here, because its key is read back from it.
        doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(row).key(), row));
    }
    ImageBuffer image{};
    BuildOptions options;
    options.date = ImageDate{2024, 5, 17};
    options.saveInvalidBaseParams = false;
    buildSettingsImage(doc, image, options);
    // QByteArray copies the bytes, so the result outlives the local buffer.
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

QByteArray typicalImage()
{
    // Channels 1 and 2 share NID 1 and TID 10 with the first and the last row. Channel 12 refers
    // to NID 9 and TID 99, which no row has.
    return buildSampleImage(
        {
            {1, "Polsat", 101, false, 1, 10},
            {2, "TVN", 102, false, 1, 10},
            {3, "RMF FM", 201, true, 1, 2},
            {5, "NoSid", 0, false, 1, 2},
            {9, "Eurosport", 301, false, 2, 30},
            {12, "Lost", 401, false, 9, 99},
        },
        {
            {0x01170000, 1, 10, 318, 'H'},
            {0x01092000, 1, 2, 32, 'V'},
            {0x01250000, 2, 30, 255, 'H'},
            {0x01160000, 1, 10, 318, 'V'},
        });
}

QByteArray spreadImage(int channels, int transponders)
{
    static const char* const kNames[] = {
        "TVP 1", "Polsat", "Eurosport 2 HD", "RMF FM", "Discovery Science", "Zet", "BBC World News", "NoSid"};
    std::vector<SampleChannel> list;
    for (int i = 0; i < channels; ++i) {
        // Integer division spreads the numbers: of 300 channels, i = 1 gets 4 and i = 299 gets
        // 996. Up to 999 channels the numbers stay distinct.
        const int number = 1 + i * 999 / channels;
        // TIDs repeat in step with the rows below, which start at 10 too; max() avoids a remainder
        // by zero when there are no rows.
        list.push_back({number, std::string(kNames[i % 8]) + " " + std::to_string(i),
                        i % 8 == 7 ? 0u : 100u + static_cast<unsigned>(i), i % 5 == 3, 1u,
                        static_cast<unsigned>(10 + i % std::max(transponders, 1))});
    }
    std::vector<SampleTransponder> rows;
    for (int t = 0; t < transponders; ++t) {
        // Frequencies 10700,00 upwards, in BCD.
        const auto n = static_cast<unsigned>(t);
        // For t = 123 this gives 0x123, and the field becomes 0x01082300, or 10823,00. The digits
        // stay decimal up to t = 299.
        const unsigned bcd = (n / 100) << 8 | (n / 10 % 10) << 4 | n % 10;
        rows.push_back({0x01070000u + (bcd << 8), 1, 10u + n, t % 3 == 0 ? 318u : (t % 3 == 1 ? 32u : 255u),
                        t % 2 != 0 ? 'H' : 'V'});
    }
    return buildSampleImage(list, rows);
}

} // namespace trq::gui::test
