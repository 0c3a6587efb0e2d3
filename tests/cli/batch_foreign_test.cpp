// SPDX-License-Identifier: GPL-3.0-or-later
// The DVB and Pioneer PATCH commands of `trq batch`, run in-process over
// generated files.

#include "../exchange/foreign_fixture.h"
#include "batch_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace trq::cli {
namespace {

using namespace trq::test;

// Writes small DVB and Pioneer files from recipes, runs the list and import commands on them and
// compares the printed text and the resulting document. The tests follow ticked rows into slots,
// up to the limit of 999. Problems found in a file are printed as messages with exit code 0, while
// a choice of rows that cannot be met at all ends with 2.
class BatchForeign : public BatchSessionTest {
protected:
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        // Binary mode keeps the bytes as they are. The temporary stream closes the file at the end
        // of the statement, before a script opens it.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(BatchForeign, ListsBothFormats)
{
    DvbRecipe radio = dvbTv("R\xE8sk\xFD", 2); // 8-bit codes, shown in UTF-8
    radio.type = 2;
    std::vector<std::uint8_t> dvb = dvbBytes({dvbPacket("Astra"), dvbTv("ABC"), radio});
    dvb.resize(dvb.size() - 20); // the last entry is cut short: listed, not counted
    write("a.dvb", dvb);
    PatchChannelRecipe lost{"Lost"};
    // The file holds a single transponder, so 9 points at none. The channel is still listed and
    // counted; only the message tells of it.
    lost.tp = 9;
    write("p.rcu", patchBytes({patchPacket("Sat"), PatchChannelRecipe{"One"}, lost}, {PatchTpRecipe{}}));
    ASSERT_EQ(run("list-dvb @/a.dvb\nlist-pioneer @/p.rcu\n"), 0) << err_;
    EXPECT_EQ(out_,
              "1\tpacket\tAstra\n2\ttv\tABC\n3\tradio\tR\xC4\x8Dsk\xC3\xBD\nchannels: 2\n"
              "message: 1 channel refers to a transponder or symbol rate missing from the file and will be "
              "imported without a transponder.\n"
              "1\tpacket\tSat\n2\ttv\tOne\n3\ttv\tLost\nchannels: 3\n");
}

TEST_F(BatchForeign, FileErrors)
{
    write("tables.rsc", patchBlock("TCS", patchChannelTable({PatchChannelRecipe{"A"}})));
    ASSERT_EQ(run("list-pioneer @/tables.rsc\nlist-dvb @/missing.dvb\n"), 0) << err_;
    EXPECT_EQ(out_.rfind("message: Can't find channels or transponders!!!\nchannels: 0\nmessage: ", 0), 0u)
        << out_;
    // Only the start and the last 12 characters are compared, which leaves the wording of the
    // missing file's message open.
    EXPECT_EQ(out_.substr(out_.size() - 12), "channels: 0\n");
}

TEST_F(BatchForeign, ImportsTickedRowsBeforeTheGivenSlot)
{
    write("a.dvb", dvbBytes({dvbPacket("Astra"), dvbTv("A", 1), dvbTv("B", 1), dvbTv("C", 2, 12000)}));
    ASSERT_EQ(run("new\nimport-dvb @/a.dvb --tick 2,3,4 --before 5\n"), 0) << err_;
    // A and B share a transponder, so three channels bring only two.
    EXPECT_EQ(out_, "imported: 3 channels, 2 transponders\n");
    EXPECT_EQ(name(5), "A");
    EXPECT_EQ(name(6), "B");
    EXPECT_EQ(name(7), "C");
    EXPECT_EQ(session_.doc().channelCount(), 3);
    // The focus counts from 0, so 4 is slot 5, the first one filled.
    EXPECT_EQ(session_.editor().slotSelection().focused(), 4);

    // Importing again adds the channels but not their transponders; undo
    // takes the channels back out.
    ASSERT_EQ(run("import-dvb @/a.dvb --tick all\n"), 0) << err_;
    EXPECT_EQ(name(1), "Astra");
    EXPECT_EQ(session_.doc().transponderCount(), 2);
    ASSERT_EQ(run("undo\n"), 0) << err_;
    EXPECT_EQ(name(1), "");
    EXPECT_EQ(name(5), "A");
}

TEST_F(BatchForeign, SaysHowManyTickedRowsDidNotFitBeforeTheEnd)
{
    write("a.dvb", dvbBytes({dvbPacket("Astra"), dvbTv("A", 1), dvbTv("B", 1), dvbTv("C", 2, 12000)}));
    // Slots 998 and 999 take the first two of the four ticked rows; the other two are only
    // reported, and the exit code stays 0.
    ASSERT_EQ(run("new\nimport-dvb @/a.dvb --tick all --before 998\n"), 0) << err_;
    EXPECT_EQ(out_, "message: 2 channels did not fit in the 999 slots and were not imported.\n"
                    "imported: 2 channels, 2 transponders\n");
    EXPECT_EQ(name(998), "Astra");
    EXPECT_EQ(name(999), "A");
    EXPECT_EQ(session_.doc().channelCount(), 2);
}

TEST_F(BatchForeign, PioneerImportWithEmptyInsertBeforeAndNoTicks)
{
    PatchChannelRecipe ch{"Channel"};
    ch.tp = 1;
    write("p.bin", patchBytes({ch}, {PatchTpRecipe{}}));
    // Without --tick no row is chosen, and the import still succeeds with zero counts. The empty
    // --before below is accepted too, and the channel lands in slot 1.
    ASSERT_EQ(run("new\nimport-pioneer @/p.bin\n"), 0) << err_;
    EXPECT_EQ(out_, "imported: 0 channels, 0 transponders\n");
    ASSERT_EQ(run("import-pioneer @/p.bin --tick 1 --before \"\"\n"), 0) << err_;
    EXPECT_EQ(name(1), "Channel");
    EXPECT_EQ(session_.doc().transponderAt(0).freqText(), "10950,00");
}

TEST_F(BatchForeign, RefusesRowsThatDoNotFit)
{
    std::vector<DvbRecipe> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back(dvbTv("Ch" + std::to_string(i)));
    write("big.dvb", dvbBytes(entries));
    ASSERT_EQ(run("new\nimport-dvb @/big.dvb --tick 1-999\n"), 0) << err_;
    EXPECT_EQ(session_.doc().channelCount(), 999);
    // Row 1000 exists but no slot is free, which is an error, unlike the partial fit before slot
    // 998. Row 1001 is not in the list at all, hence the different text further down.
    EXPECT_EQ(run("import-dvb @/big.dvb --tick 1000\n"), 2);
    EXPECT_NE(err_.find("do not fit"), std::string::npos) << err_;
    EXPECT_EQ(name(1), "Ch0");
    EXPECT_EQ(name(999), "Ch998");
    EXPECT_EQ(run("import-dvb @/big.dvb --tick 1001\n"), 2);
    EXPECT_NE(err_.find("beyond"), std::string::npos) << err_;
}

} // namespace
} // namespace trq::cli
