// SPDX-License-Identifier: GPL-3.0-or-later
// What both foreign import windows share: check modes, the checked count,
// the "Insert before" rules and reading the file.

#include "exchange/foreign_import.h"
#include "exchange/foreign_rows.h"

#include <fstream>
#include <gtest/gtest.h>

namespace trq::test {
namespace {

// Exercises the rules for ticking rows, counting and placing them, and the file reading that comes
// before. The row rules run on plain lists, without a window or a file; the last two tests write
// temporary files around the size limit and remove them at the end. This helper turns a string
// into rows, one per letter: 'p' is a packet, 'r' a radio channel and any other letter a TV
// channel. The position in the string is therefore the row index used in the expectations.
std::vector<ForeignRow> rowsOfKinds(const std::string& kinds)
{
    std::vector<ForeignRow> rows;
    for (const char k : kinds)
        rows.push_back({k == 'p'   ? ForeignRowKind::Packet
                        : k == 'r' ? ForeignRowKind::Radio
                                   : ForeignRowKind::Tv,
                        std::string(1, k)});
    return rows;
}

TEST(ForeignRowsTest, CheckModes)
{
    // Packets are at rows 0, 4 and 7, which splits the list into 0-3, 4-6 and 7 alone.
    const std::vector<ForeignRow> rows = rowsOfKinds("pttrpttp");
    // Neither row is a packet, and row 0 is left out so that a check outside the selection can be
    // tried as well.
    const std::vector<int> selected = {5, 6};
    struct Case {
        CheckMode mode;
        int row;
        std::vector<int> affected;
    };
    // AllPackets on a packet row reaches up to the next packet, so row 4 gives 4, 5, 6; on a
    // channel row it affects that row alone. AllSelected adds the checked row to the selection,
    // without repeating it if it is already there. Row 8 is past the end and gives nothing.
    for (const Case& c :
         {Case{CheckMode::AllPackets, 0, {0, 1, 2, 3}}, Case{CheckMode::AllPackets, 4, {4, 5, 6}},
          Case{CheckMode::AllPackets, 7, {7}}, Case{CheckMode::AllPackets, 2, {2}},
          Case{CheckMode::OnSelect, 0, {0}}, Case{CheckMode::AllSelected, 0, {0, 5, 6}},
          Case{CheckMode::AllSelected, 5, {5, 6}}, Case{CheckMode::AllPackets, 8, {}}}) {
        EXPECT_EQ(rowsFollowingCheck(c.mode, rows, c.row, selected), c.affected)
            << static_cast<int>(c.mode) << " row " << c.row;
    }
}

TEST(ForeignRowsTest, CheckedCount)
{
    struct Case {
        int ticked, channels;
        bool warning, refusal, ok;
    };
    // The sum of both numbers decides, but only once there is something to warn about: 300 passes
    // quietly, 1 + 300 = 301 warns, 999 still warns with OK enabled, and 1000 is refused. A
    // refusal replaces the warning.
    for (const Case c : {Case{0, 0, false, false, true}, Case{300, 0, false, false, true},
                         Case{1, 300, true, false, true}, Case{999, 0, true, false, true},
                         Case{1, 999, false, true, false}, Case{600, 400, false, true, false}}) {
        const CheckedCount n = countChecked(c.ticked, c.channels);
        EXPECT_EQ(n.ticked, c.ticked);
        EXPECT_EQ(n.warning, c.warning) << c.ticked << "+" << c.channels;
        EXPECT_EQ(n.refusal, c.refusal) << c.ticked << "+" << c.channels;
        EXPECT_EQ(n.okEnabled, c.ok) << c.ticked << "+" << c.channels;
    }
}

TEST(ForeignRowsTest, InsertPositions)
{
    struct Case {
        std::string text;
        int dvb, pioneer;
    };
    // The text is a 1-based channel number and the result a 0-based index, so "5" gives 4. Text
    // that is not a number from 1 to 999 falls back to index 0, without an error.
    for (const Case& c : {Case{"1", 0, 0}, Case{"5", 4, 4}, Case{"999", 998, 998}, Case{"1000", 0, 0},
                          Case{"0", 0, 0}, Case{"", 0, 0}, Case{"x", 0, 0}, Case{"-3", 0, 0}}) {
        EXPECT_EQ(dvbInsertPosition(c.text), c.dvb) << c.text;
        EXPECT_EQ(pioneerInsertPosition(c.text), c.pioneer) << c.text;
    }
}

TEST(ForeignRowsTest, ReadingFiles)
{
    const auto dir = std::filesystem::temp_directory_path();
    // A file that cannot be opened gives a message, unlike one that is too long, which gives no
    // bytes and no message.
    const ForeignFileRead missing = readForeignFile(dir / "trq-no-such-file.dvb");
    EXPECT_TRUE(missing.bytes.empty());
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_FALSE(missing.messages[0].text.empty());

    const auto path =
        dir / ("trq-foreign-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The limit itself is still allowed: a file of exactly that size is read in full, and one byte
    // more yields nothing.
    for (const std::size_t size : {std::size_t{100}, kForeignFileLimit, kForeignFileLimit + 1}) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read. Opening it again in the next round discards the earlier
        // contents.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        const ForeignFileRead read = readForeignFile(path);
        EXPECT_TRUE(read.messages.empty());
        EXPECT_EQ(read.bytes.size(), size > kForeignFileLimit ? 0 : size);
    }
    std::filesystem::remove(path);
}

TEST(ForeignRowsTest, AFileOverTheLimitListsNothingAndSaysNothing)
{
    // At the limit a PATCH file of zeros holds no tables and says so; one
    // byte more and it is not looked at, in either format.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("trq-foreign-long-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    for (const std::size_t size : {kForeignFileLimit, kForeignFileLimit + 1}) {
        std::ofstream(path, std::ios::binary) << std::string(size, '\0');
        for (const ForeignFormat format : {ForeignFormat::Pioneer, ForeignFormat::Dvb}) {
            const ForeignImportList list = ForeignImportList::read(path, format);
            // Only the Pioneer reader at the limit has something to report. A DVB file of zeros
            // gives no message at either size, so for DVB the row count is what shows that the
            // longer file was ignored.
            const bool tooLong = size > kForeignFileLimit;
            if (tooLong || format == ForeignFormat::Dvb) {
                EXPECT_TRUE(list.messages().empty()) << size;
            } else {
                ASSERT_EQ(list.messages().size(), 1u);
                EXPECT_EQ(list.messages()[0].text, kPioneerTablesMissing);
            }
            if (tooLong) {
                EXPECT_EQ(list.rowCount(), 0);
                EXPECT_EQ(list.channelCount(), 0);
            }
        }
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace trq::test
