// SPDX-License-Identifier: GPL-3.0-or-later
// The export and import commands of `trq batch`, run in-process.

#include "batch_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace trq::cli {
namespace {

// Runs export and import scripts through a batch session and checks the document, the printed
// counts and the files written. Each test starts from the two channels and one transponder of
// kTwoChannels. The session keeps its document and undo history from one run call to the next, so
// later scripts build on earlier ones. Unusable input files are answered with a message and exit
// code 0, refused arguments with 2.
class BatchExchange : public BatchSessionTest {
protected:
};

const char* const kTwoChannels = R"(new
view transponders
insert 11778 H 27500 3/4 1 318 HotBird
view channels
edit-channel 2 EName=ARD ESid=100 ETp=1
edit-channel 4 EName=ZDF ESid=200 ETp=1 EType=Radio
)";

TEST_F(BatchExchange, ExportThenImportIntoTheSameDocument)
{
    ASSERT_EQ(run(std::string(kTwoChannels) + "export-trq @/all.trq\n"
                                              "import-trq @/all.trq --before 3\n"),
              0)
        << err_;
    EXPECT_EQ(readFile(dir_ / "all.trq").size(), 5u + 2 * 34 + 17);
    EXPECT_NE(out_.find("read: 2 channels, 1 transponders\n"), std::string::npos);
    EXPECT_EQ(name(2), "ARD");
    // The two copies go in side by side at 3 and 4, without the free slot that lies between the
    // originals; the old slot 4 moves down by two to 6.
    EXPECT_EQ(name(3), "ARD");
    EXPECT_EQ(name(4), "ZDF");
    EXPECT_EQ(name(6), "ZDF");
    EXPECT_EQ(session_.doc().transponderCount(), 1); // no-duplicates by default

    // With the numbers and no-duplicates on both lists nothing is added and
    // nothing is recorded: the next undo takes the earlier import back.
    ASSERT_EQ(run("import-trq @/all.trq --with-numbers --channels no-duplicates\n"), 0) << err_;
    EXPECT_EQ(name(2), "ARD");
    EXPECT_EQ(name(3), "ARD");
    ASSERT_EQ(run("undo\n"), 0) << err_;
    EXPECT_EQ(name(3), "");
    EXPECT_EQ(session_.doc().channelCount(), 2);
}

TEST_F(BatchExchange, TextExportWithChosenColumns)
{
    ASSERT_EQ(run(std::string(kTwoChannels) + "export-text @/list.txt --transponders none\n"
                                              "export-text @/cols.txt --columns chName,chSid,tpSat\n"),
              0)
        << err_;
    // With --transponders none the whole [TRANSPONDERS] section is left out. In the second file
    // the chosen columns replace the default ones, so slot numbers and types are gone.
    EXPECT_EQ(readFile(dir_ / "list.txt"), "[CHANNELS]\r\n2. ARD         TV  \r\n4. ZDF       Radio \r\n");
    EXPECT_EQ(
        readFile(dir_ / "cols.txt"),
        "[CHANNELS]\r\nARD       SID:  100  \r\nZDF       SID:  200  \r\n\r\n[TRANSPONDERS]\r\n318\r\n");
}

TEST_F(BatchExchange, ImportFromAnotherImage)
{
    // The second new empties the document, so what is found afterwards came from other.bin;
    // --with-numbers puts the channels back in 2 and 4 instead of side by side.
    ASSERT_EQ(run(std::string(kTwoChannels) + "save @/other.bin --date 2020-01-01\nnew\n"
                                              "import-bin @/other.bin --with-numbers --transponders all\n"),
              0)
        << err_;
    EXPECT_NE(out_.find("read: 2 channels, 1 transponders\n"), std::string::npos);
    EXPECT_EQ(name(2), "ARD");
    EXPECT_EQ(name(4), "ZDF");
    EXPECT_EQ(session_.doc().transponderCount(), 1);
}

TEST_F(BatchExchange, MessagesAndRefusedArguments)
{
    std::ofstream(dir_ / "bad.trq") << "XYZ123";
    ASSERT_EQ(run(std::string(kTwoChannels) + "import-trq @/missing.trq\n"
                                              "import-trq @/bad.trq\n"
                                              "export-trq @/all.trq\n"
                                              "import-trq @/all.trq --before two\n"),
              0)
        << err_;
    EXPECT_NE(out_.find("missing.trq: No such file or directory"), std::string::npos);
    EXPECT_NE(out_.find("No such file or directory\nread: 0 channels, 0 transponders\n"), std::string::npos);
    EXPECT_NE(out_.find("message: Wrong file!!!\nread: 0 channels"), std::string::npos);
    // The count comes ahead of the message: the file is read first, then the bad slot stops the
    // import, and the document keeps its 2 channels.
    EXPECT_NE(out_.find("read: 2 channels, 1 transponders\nmessage: Wrong value!!!\n"), std::string::npos);
    EXPECT_EQ(session_.doc().channelCount(), 2);

    // One run for each line, because err_ and the exit code belong to a single run and every
    // refusal has to be seen on its own.
    for (const char* line : {"import-trq @/all.trq --before 1 --with-numbers", "import-trq",
                             "import-bin @/x --channels selected", "export-trq @/x --channels no-duplicates",
                             "export-text @/x --columns chName,bogus", "export-trq @/x --columns chName",
                             "export-trq @/no/such/folder/x.trq"}) {
        EXPECT_EQ(run(std::string(line) + "\n"), 2) << line;
        EXPECT_FALSE(err_.empty()) << line;
    }
}

} // namespace
} // namespace trq::cli
