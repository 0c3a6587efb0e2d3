// SPDX-License-Identifier: GPL-3.0-or-later
// The Lyngsat database files: header and satellite column, record rules,
// numbering across satellites, line ends, odd lines, the file name rule,
// writing and reading back, and loading satellites by name.

#include "exchange/lyngsat_file.h"
#include "lyngsat_fixture.h"

#include <gtest/gtest.h>

namespace trq::test {
namespace {

using Cells = std::array<std::string, kLyngsatCells>;

// Checks how Lyngsat channel and transponder text becomes list entries, and how those entries get
// back into files. The readers turn each line into a caption and ten cells: a channel's caption
// comes from its type, a transponder's is its record number. Tests of the line rules hand text
// straight to the readers, while tests of loading, opening and saving build real files in a
// temporary LyngsatFolder that has to live as long as its paths are used. The helper here puts a
// line end after the last line too, so input without one is written out by hand.
std::string lines(std::initializer_list<std::string_view> lines, std::string_view eol = "\n")
{
    std::string text;
    for (const std::string_view line : lines) {
        text += line;
        text += eol;
    }
    return text;
}

// Nine semicolons make ten fields, one short of the eleven with a satellite, so the name passed in
// ("Astra") fills the last cell and the caption "Satellite" is added.
TEST(LyngsatFile, HeaderWithNineSemicolonsHasNoSatelliteColumn)
{
    LyngsatList channels(LyngsatListKind::Channels);
    readLyngsatChannels(channels,
                        lines({"Name;Short;SID;Type;Enc;Pack;Audio;Upd;Desc;Tp",
                               "Das Erste;ARD;28106;TV;FTA;ARD;mp2;2024;news;3"}),
                        "Astra", 0);
    // Type is the fourth field in the file but the first column of the list, so both the captions
    // and the cells close up around it: FTA follows 28106 directly.
    const std::array<std::string, kLyngsatColumns> captions = {
        "Type", "Name", "Short", "SID", "Enc", "Pack", "Audio", "Upd", "Desc", "Tp", "Satellite"};
    EXPECT_EQ(channels.captions(), captions);
    ASSERT_EQ(channels.entryCount(), 1);
    const LyngsatEntry& e = channels.entry(0);
    EXPECT_EQ(e.caption, "TV");
    EXPECT_EQ(e.cells,
              (Cells{"Das Erste", "ARD", "28106", "FTA", "ARD", "mp2", "2024", "news", "3", "Astra"}));
}

// The type is matched with regard to case: "Radio" and "R" give the radio caption, "radio" does
// not. Everything else is captioned TV, and only an exact "TV" gets the Tv icon; the rest, the
// empty type included, get NoSid.
TEST(LyngsatFile, TypeGivesCaptionAndIcon)
{
    struct Case {
        std::string type;
        std::string caption;
        LyngsatIcon icon;
    };
    const Case cases[] = {
        {"Radio", "Radio", LyngsatIcon::Radio}, {"TV", "TV", LyngsatIcon::Tv},
        {"Data", "TV", LyngsatIcon::NoSid},     {"radio", "TV", LyngsatIcon::NoSid},
        {"", "TV", LyngsatIcon::NoSid},         {"R", "Radio", LyngsatIcon::Radio},
    };
    for (const Case& c : cases) {
        LyngsatList channels(LyngsatListKind::Channels);
        readLyngsatChannels(
            channels, lines({kLyngsatChannelHeader, lyngsatChannelLine("F", "N", "1", c.type, "1")}), "x", 0);
        ASSERT_EQ(channels.entryCount(), 1) << c.type;
        EXPECT_EQ(channels.entry(0).caption, c.caption) << c.type;
        EXPECT_EQ(channels.entry(0).icon, c.icon) << c.type;
    }
}

// The last argument is the number of transponders already in the database, and it is added to the
// channel's own number: 20 with 12 before it gives 32. Text that is not a whole number leaves the
// cell empty instead of stopping the read. A sign is accepted, so -1 with base 3 gives 2.
TEST(LyngsatFile, TpNumbersAreRaisedByTheTranspondersLoadedBefore)
{
    struct Case {
        std::string tp;
        int base;
        std::string cell;
    };
    const Case cases[] = {{"1", 12, "13"}, {"20", 12, "32"}, {"7", 0, "7"}, {"x7", 12, ""},
                          {"", 12, ""},    {"2.5", 3, ""},   {"-1", 3, "2"}};
    for (const Case& c : cases) {
        LyngsatList channels(LyngsatListKind::Channels);
        readLyngsatChannels(channels,
                            lines({kLyngsatChannelHeader, lyngsatChannelLine("F", "N", "1", "TV", c.tp)}),
                            "x", c.base);
        // The type goes into the message because several cases share the same base.
        EXPECT_EQ(channels.entry(0).cell(kChTp), c.cell) << c.tp;
    }
}

TEST(LyngsatFile, TwoSatellitesAreNumberedOn)
{
    LyngsatFolder folder;
    const auto makeSatellite = [&](const std::string& name, int transponders) {
        std::string tp = std::string(kLyngsatTpHeader) + "\n";
        // Frequencies start again at 10701 for each satellite, so a frequency shows which record
        // of a satellite an entry came from, while its caption shows the place in the joined list.
        for (int i = 1; i <= transponders; ++i)
            tp += lyngsatTpLine(std::to_string(10700 + i), "H", "27500", "3/4", "1", "1", name) + "\n";
        folder.write("Database/" + name + "/tp.csv", tp);
        // Without the satellite column: the folder name is the satellite.
        folder.write("Database/" + name + "/channels.csv",
                     "a;b;c;d;e;f;g;h;i;j\n" + name + " one;One;1;TV;;;;;;1\n");
    };
    makeSatellite("Astra", 12);
    makeSatellite("Hotbird", 20);
    LyngsatDatabase db;
    const std::vector<std::string> names = {"Astra", "Hotbird"};
    EXPECT_TRUE(loadLyngsatSatellites(db, folder.root() / "Database", names).empty());
    ASSERT_EQ(db.transponders.entryCount(), 32);
    // Entry 12 is Hotbird's first transponder: the twelve of Astra take the numbers 1 to 12, so it
    // gets 13 and its frequency is 10701 again.
    EXPECT_EQ(db.transponders.entry(12).caption, "13");
    EXPECT_EQ(db.transponders.entry(31).caption, "32");
    EXPECT_EQ(db.transponders.entry(12).cell(kTpFrequency), "10701");
    ASSERT_EQ(db.channels.entryCount(), 2);
    EXPECT_EQ(db.channels.entry(0).cell(kChTp), "1");
    // Hotbird's channel says 1 in its own file and becomes 1 + 12 = 13, which keeps it pointing at
    // Hotbird's first transponder in the joined list.
    EXPECT_EQ(db.channels.entry(1).cell(kChTp), "13");
    EXPECT_EQ(db.channels.entry(1).cell(kChSatellite), "Hotbird");
    // The position counts through the whole list, not within one satellite.
    EXPECT_EQ(db.channels.entry(1).position, 1);

    // Loading again starts afresh.
    const std::vector<std::string> one = {"Hotbird"};
    // With the old entries gone the base is 0 again, so Hotbird's channel keeps its 1. Entries
    // left over would give 52 transponders here.
    loadLyngsatSatellites(db, folder.root() / "Database", one);
    EXPECT_EQ(db.transponders.entryCount(), 20);
    EXPECT_EQ(db.channels.entry(0).cell(kChTp), "1");
}

// Names are windows-1250 inside the database and UTF-8 on disk, so both directions of the
// conversion are checked first, then a load through a real folder.
TEST(LyngsatFile, AccentedSatelliteNamesAreUtf8FolderNames)
{
    // "Žilina Sat": 0x8E in windows-1250, C5 BD in UTF-8.
    const std::string name = "\x8Eilina Sat";
    // A hex escape takes in every hex digit after it. The "i" ends it here; a name going on with a
    // letter from a to f would need the literal split in two.
    const std::string folderName = "\xC5\xBDilina Sat";
    const std::u8string u8 = lyngsatFolderOf(name).u8string();
    EXPECT_EQ(std::string(u8.begin(), u8.end()), folderName);
    EXPECT_EQ(lyngsatSatelliteOf(std::filesystem::path("/db") / folderName), name);
    // A folder name that is no UTF-8 is 8-bit text already.
    EXPECT_EQ(lyngsatSatelliteOf(std::filesystem::path("/db") / name), name);

    LyngsatFolder folder;
    // Without the satellite column the folder's name becomes the satellite.
    folder.write("Database/" + folderName + "/channels.csv", "a;b;c;d;e;f;g;h;i;j\nOne;ONE;1;TV;;;;;;1\n");
    folder.write("Database/" + folderName + "/tp.csv", lines({kLyngsatTpHeader}));
    LyngsatDatabase db;
    const std::vector<std::string> names = {name};
    EXPECT_TRUE(loadLyngsatSatellites(db, folder.root() / "Database", names).empty());
    ASSERT_EQ(db.channels.entryCount(), 1);
    EXPECT_EQ(db.channels.entry(0).cell(kChSatellite), name);
}

// Each of the four names that can't be loaded gives one message, and the good one between them
// still loads.
TEST(LyngsatFile, LoadingSkipsUnsafeNamesAndMissingFiles)
{
    LyngsatFolder folder;
    folder.write("Database/Good/channels.csv",
                 lines({kLyngsatChannelHeader, lyngsatChannelLine("F", "N", "1", "TV", "1")}));
    folder.write("Database/Good/tp.csv",
                 lines({kLyngsatTpHeader, lyngsatTpLine("10700", "H", "27500", "3/4", "1", "1")}));
    // These two files lie where ".." leads from Database. If that name were followed, the
    // "Outside" channel would show up in the list.
    folder.write("channels.csv",
                 lines({kLyngsatChannelHeader, lyngsatChannelLine("Outside", "N", "1", "TV", "1")}));
    folder.write("tp.csv", lines({kLyngsatTpHeader}));
    LyngsatDatabase db;
    const std::vector<std::string> names = {"..", "Missing", "Good", "a/b", ""};
    const std::vector<UserMessage> messages = loadLyngsatSatellites(db, folder.root() / "Database", names);
    EXPECT_EQ(messages.size(), 4u);
    ASSERT_EQ(db.channels.entryCount(), 1);
    EXPECT_EQ(db.channels.entry(0).cell(kChFullName), "F");
    EXPECT_EQ(db.transponders.entryCount(), 1);
    // Messages come in the order of the names, so the second one belongs to "Missing".
    EXPECT_NE(messages[1].text.find("Missing"), std::string::npos);
}

TEST(LyngsatFile, LineEndsOfEveryKindGiveTheSameRecords)
{
    const std::string lf = lines({kLyngsatTpHeader, lyngsatTpLine("10700", "H", "27500", "3/4", "1", "2"),
                                  lyngsatTpLine("11000", "V", "22000", "5/6", "3", "4")});
    // CR LF has to count as one line end and a lone CR as a full one. Taking CR LF as two would
    // risk blank records between the lines.
    for (const std::string_view eol : {"\r\n", "\r"}) {
        std::string other;
        for (const char c : lf)
            other += c == '\n' ? std::string(eol) : std::string(1, c);
        LyngsatList a(LyngsatListKind::Transponders);
        LyngsatList b(LyngsatListKind::Transponders);
        readLyngsatTransponders(a, lf, "x");
        readLyngsatTransponders(b, other, "x");
        // The count is asserted before the second entry is indexed, as a reader that missed the
        // line ends would leave too few entries.
        ASSERT_EQ(b.entryCount(), 2);
        EXPECT_EQ(a.entries()[1].cells, b.entries()[1].cells);
        EXPECT_EQ(a.captions(), b.captions());
    }
    // No line end after the last line, and mixed ends.
    LyngsatList mixed(LyngsatListKind::Transponders);
    // "h" is the header, then each record ends differently and the last has no end at all. The
    // first field is the index, so "c" is the frequency of the third.
    readLyngsatTransponders(mixed, "h\r\n1;a\r2;b\n3;c", "x");
    ASSERT_EQ(mixed.entryCount(), 3);
    EXPECT_EQ(mixed.entry(2).cell(kTpFrequency), "c");
}

// Short, long and overfull lines each still give exactly one record. Channels and transponders
// differ in what happens to surplus fields, so both kinds are tried.
TEST(LyngsatFile, OddLinesLoseNoOtherRecord)
{
    const std::string longName(5000, 'L');
    LyngsatList channels(LyngsatListKind::Channels);
    readLyngsatChannels(channels,
                        lines({kLyngsatChannelHeader, lyngsatChannelLine(longName, "N", "1", "TV", "1"),
                               "Short;S;2", lyngsatChannelLine("F", "N", "3", "R", "2") + ";extra;more",
                               lyngsatChannelLine("Last", "L", "4", "TV", "1")}),
                        "x", 0);
    ASSERT_EQ(channels.entryCount(), 4);
    EXPECT_EQ(channels.entry(0).cell(kChFullName), longName);
    // Missing fields become empty cells, but the satellite falls back to the name passed in, even
    // though the header has a satellite column.
    EXPECT_EQ(channels.entry(1).cells, (Cells{"Short", "S", "2", "", "", "", "", "", "", "x"}));
    EXPECT_EQ(channels.entry(2).cell(kChSatellite), "Sat"); // the first eleven fields are kept
    EXPECT_EQ(channels.entry(3).cell(kChFullName), "Last");

    LyngsatList withSat(LyngsatListKind::Transponders);
    readLyngsatTransponders(
        withSat, lines({kLyngsatTpHeader, "9;10700;H;27500;3/4;1;2;tp;prov;upd;Astra;19.2E;x", "1;10800"}),
        "x");
    ASSERT_EQ(withSat.entryCount(), 2);
    // A transponder line keeps its surplus: the last field takes the rest of the line, separators
    // included, so "Astra;19.2E;x" is one cell.
    EXPECT_EQ(withSat.entry(0).cells,
              (Cells{"10700", "H", "27500", "3/4", "1", "2", "tp", "prov", "upd", "Astra;19.2E;x"}));
    // The 9 in the file is dropped; the caption is the record's place in the list.
    EXPECT_EQ(withSat.entry(0).caption, "1");
    EXPECT_EQ(withSat.entry(1).cells, (Cells{"10800", "", "", "", "", "", "", "", "", "x"}));

    LyngsatList noSat(LyngsatListKind::Transponders);
    readLyngsatTransponders(
        noSat, lines({"a;b;c;d;e;f;g;h;i;j", "9;10700;H;27500;3/4;1;2;tp;prov;upd;more;x"}), "Folder");
    // Without a satellite column the tenth field is the last one, so the surplus joins "upd" and
    // the satellite still comes from the name passed in.
    EXPECT_EQ(noSat.entry(0).cells,
              (Cells{"10700", "H", "27500", "3/4", "1", "2", "tp", "prov", "upd;more;x", "Folder"}));
}

TEST(LyngsatFile, HeaderAloneSetsCaptionsWithoutRows)
{
    LyngsatList tps(LyngsatListKind::Transponders);
    readLyngsatTransponders(tps, "N;F;P;S;C;T;I;X;V;U\n", "x");
    EXPECT_EQ(tps.entryCount(), 0);
    const std::array<std::string, kLyngsatColumns> captions = {"N", "F", "P", "S", "C",        "T",
                                                               "I", "X", "V", "U", "Satellite"};
    EXPECT_EQ(tps.captions(), captions);
}

// Only the exact lower-case name channels.csv pairs with tp.csv. Every other name, "channels.CSV"
// among them, gets the prefix tp_ and keeps its own case.
TEST(LyngsatFile, TransponderFileNameRule)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/d/sat.csv", "/d/tp_sat.csv"},           {"/d/Channels.csv", "/d/tp_Channels.csv"},
        {"/d/channels.csv", "/d/tp.csv"},          {"/d/mylist.csv", "/d/tp_mylist.csv"},
        {"/d/channels.CSV", "/d/tp_channels.CSV"},
    };
    for (const auto& [channel, tp] : cases)
        EXPECT_EQ(lyngsatTpFileFor(channel), std::filesystem::path(tp)) << channel;
}

// The first load changes the data: indexes 5 and 6 become 1 and 2, "Data" becomes TV, the number
// "x" becomes empty and the folder name Astra fills the satellite. From then on saving and reading
// must change nothing in captions and cells.
TEST(LyngsatFile, SavedPairReadsBackToTheSameRows)
{
    LyngsatFolder folder;
    const auto channelFile = folder.write(
        "Astra/channels.csv", lines({"Name;Short;SID;Type;Enc;Pack;Audio;Upd;Desc;Tp", "One;1;10;TV;;;;;;2",
                                     "Two;2;11;Radio;;;;;;1", "Three;3;12;Data;;;;;;x"},
                                    "\r\n"));
    folder.write("Astra/tp.csv", lines({"I;F;P;S;C;T;N;X;V;U", "5;10700;H;27500;3/4;1;2;t;p;u",
                                        "6;11000;V;22000;1/2;3;4;t;p;u"},
                                       "\r\n"));
    LyngsatDatabase db;
    ASSERT_TRUE(openLyngsatDatabase(db, channelFile).empty());

    std::filesystem::create_directories(folder.root() / "out");
    // The two names take the two branches of the file name rule, so both pairs lie in the same
    // folder without overwriting each other.
    for (const std::string name : {"mylist.csv", "channels.csv"}) {
        saveLyngsatDatabase(db, folder.root() / "out" / name);
        const std::string tpName = name == "channels.csv" ? "tp.csv" : "tp_mylist.csv";
        // Saved files end lines with LF although the source had CR LF, and they have the satellite
        // column. That column keeps Astra when the pair is read back from a folder named "out".
        EXPECT_EQ(folder.read("out/" + tpName),
                  "I;F;P;S;C;T;N;X;V;U;Satellite\n1;10700;H;27500;3/4;1;2;t;p;u;Astra\n"
                  "2;11000;V;22000;1/2;3;4;t;p;u;Astra\n");
        EXPECT_EQ(folder.read("out/" + name),
                  "Name;Short;SID;Type;Enc;Pack;Audio;Upd;Desc;Tp;Satellite\nOne;1;10;TV;;;;;;2;Astra\n"
                  "Two;2;11;Radio;;;;;;1;Astra\nThree;3;12;TV;;;;;;;Astra\n");

        LyngsatDatabase back;
        ASSERT_TRUE(openLyngsatDatabase(back, folder.root() / "out" / name).empty());
        EXPECT_EQ(back.channels.captions(), db.channels.captions());
        EXPECT_EQ(back.transponders.captions(), db.transponders.captions());
        ASSERT_EQ(back.channels.entryCount(), 3);
        ASSERT_EQ(back.transponders.entryCount(), 2);
        // Icons are not compared: "Three" was read as Data and has NoSid, but it is saved as TV,
        // which reads back with the Tv icon.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back.channels.entry(i).caption, db.channels.entry(i).caption);
            EXPECT_EQ(back.channels.entry(i).cells, db.channels.entry(i).cells);
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(back.transponders.entry(i).caption, db.transponders.entry(i).caption);
            EXPECT_EQ(back.transponders.entry(i).cells, db.transponders.entry(i).cells);
        }
    }
}

TEST(LyngsatFile, SaveWritesEveryEntryInLoadOrder)
{
    LyngsatDatabase db;
    readLyngsatChannels(db.channels,
                        lines({kLyngsatChannelHeader, lyngsatChannelLine("B", "b", "2", "TV", "1"),
                               lyngsatChannelLine("A", "a", "1", "TV", "1")}),
                        "x", 0);
    // Sorting would put A first and the filter hides B. The saved text still holds both, B first,
    // so the view has no effect on what is written.
    db.channels.sortBy(kChFullName);
    // The filter has to be switched on first, as applyFilter does nothing while it is off.
    db.channels.setFilterOn(true);
    db.channels.applyFilter(kChFullName, "A");
    ASSERT_EQ(db.channels.rowCount(), 1);
    const std::string text = writeLyngsatChannels(db.channels);
    EXPECT_EQ(text, std::string(kLyngsatChannelHeader) + "\nB;b;2;TV;enc;pack;aud;upd;desc;1;Sat\n" +
                        "A;a;1;TV;enc;pack;aud;upd;desc;1;Sat\n");
}

TEST(LyngsatFile, MissingTransponderFileOpensNothing)
{
    LyngsatFolder folder;
    const auto sat =
        folder.write("sat.csv", lines({kLyngsatChannelHeader, lyngsatChannelLine("F", "N", "1", "TV", "1")}));
    // The partner of sat.csv is tp_sat.csv. A plain tp.csv beside it must not be taken in its
    // place.
    folder.write("tp.csv", lines({kLyngsatTpHeader}));
    LyngsatDatabase db;
    readLyngsatChannels(
        db.channels, lines({kLyngsatChannelHeader, lyngsatChannelLine("Kept", "N", "1", "TV", "1")}), "x", 0);
    const std::vector<UserMessage> messages = openLyngsatDatabase(db, sat);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can't open transponders file!!!");
    EXPECT_EQ(messages[0].caption, "Error");
    // A failed open leaves the database as it was, so the channel read before is still there.
    ASSERT_EQ(db.channels.entryCount(), 1);
    EXPECT_EQ(db.channels.entry(0).cell(kChFullName), "Kept");
}

// The channel file must not appear when its transponder file can't be written, otherwise a new
// channel list could end up beside transponders it does not match.
TEST(LyngsatFile, SaveRefusesAnUnwritableTargetBeforeWritingEither)
{
    LyngsatFolder folder;
    std::filesystem::create_directories(folder.root() / "tp_list.csv"); // a folder where the tp file goes
    LyngsatDatabase db;
    EXPECT_THROW(saveLyngsatDatabase(db, folder.root() / "list.csv"), std::system_error);
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "list.csv"));
}

} // namespace
} // namespace trq::test
