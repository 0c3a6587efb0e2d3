// SPDX-License-Identifier: GPL-3.0-or-later
// The safety net of a session against the simulated receiver: the backup
// made before a write or a clear, the verify after a write, restoring a
// backup, and the backups folder's names and their limit.

#include "link/receiver_backup.h"
#include "link_harness.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>

namespace trq::link::test {
namespace {

std::vector<std::filesystem::path> backupsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (isBackupFileName(e.path().filename().string()))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::chrono::system_clock::time_point localTime(int year, int month, int day, int h, int m, int s)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct Combo {
    const char* name;
    sim::Model model;
    Method method;
    const char* tuner;
};

void printTo(const Combo& c, std::ostream* os)
{
    *os << c.name;
}

class BackupBeforeWrite : public ::testing::TestWithParam<Combo> {};

// The write keeps what the receiver held, named by date, time and model,
// and the log names the file; the write is then verified.
TEST_P(BackupBeforeWrite, KeepsTheReceiversPreviousEeprom)
{
    HarnessOptions o;
    o.model = GetParam().model;
    o.method = GetParam().method;
    Harness h(o);
    const auto previous = testImage(3);
    h.sim().setEeprom(previous);
    TransferSafety safety;
    safety.clock = [] { return localTime(2026, 12, 16, 14, 30, 5); };
    LinkSession& session = h.session(safety);
    ASSERT_EQ(session.connect(), Outcome::Ok);

    const auto image = testImage(4);
    const CommandResult w = session.run(Operation::Write, h.writeFile("new.bin", image));
    EXPECT_EQ(w.outcome, Outcome::Ok);
    EXPECT_EQ(h.sim().eeprom(), image);
    const auto backups = backupsIn(h.backupFolder());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].filename().string(), std::string("2026-12-16_143005_") + GetParam().tuner + ".bin");
    EXPECT_EQ(session.lastBackup(), backups[0]);
    EXPECT_EQ(Harness::readFile(backups[0]), previous);
    EXPECT_TRUE(h.logged("Backup of the receiver's settings saved in " + backups[0].string()));
    // Read first (the receiver was not read in this connection), then
    // written, then read back and compared.
    EXPECT_EQ(h.countLogged("Reading started..."), 1);
    EXPECT_EQ(h.logs.back(), "Verify complete.");
    EXPECT_TRUE(h.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Models, BackupBeforeWrite,
    ::testing::Values(Combo{"TRQ4200_loader", sim::Model::TRQ4200, Method::Loader, "TRQ4200"},
                      Combo{"TRQ4200_service", sim::Model::TRQ4200, Method::ServiceMenu, "TRQ4200"},
                      Combo{"TRB2100_loader", sim::Model::TRB2100, Method::Loader, "TRB2100"}),
    [](const auto& info) { return std::string(info.param.name); });

// What was read in this connection is the backup: the receiver is not read
// again. After the write the receiver's content is no longer known: the
// next clear reads it first, and backs up what the write left.
TEST(TransferSafety, ReadInTheConnectionIsTheBackupUntilAWriteChangesIt)
{
    Harness h;
    const auto previous = testImage(5);
    h.sim().setEeprom(previous);
    LinkSession& session = h.session({});
    ASSERT_EQ(session.connect(), Outcome::Ok);
    ASSERT_EQ(session.run(Operation::Read, h.dir() / "read.bin").outcome, Outcome::Ok);
    const auto image = testImage(6);
    ASSERT_EQ(session.run(Operation::Write, h.writeFile("new.bin", image)).outcome, Outcome::Ok);
    EXPECT_EQ(h.countLogged("Reading started..."), 1);
    EXPECT_EQ(Harness::readFile(session.lastBackup()), previous);

    ASSERT_EQ(session.run(Operation::Clear).outcome, Outcome::Ok);
    EXPECT_EQ(h.countLogged("Reading started..."), 2);
    EXPECT_EQ(Harness::readFile(session.lastBackup()), image);
    EXPECT_EQ(h.sim().eeprom(), std::vector<std::uint8_t>(kEepromSize, 0xFF));
}

// A write stopped halfway leaves the receiver half old, half new: the
// backup holds the old settings, and the message says where.
TEST(TransferSafety, StoppedWriteLeavesTheBackupAndTheMessageNamesIt)
{
    Harness h;
    const auto previous = testImage(7);
    h.sim().setEeprom(previous);
    LinkSession& session = h.session({});
    ASSERT_EQ(session.connect(), Outcome::Ok);
    // Stopped once the write (after the backup) is halfway.
    h.progressHook = [&](int position, int) {
        if (position >= kEepromSize / 2 && contains(h.logs, "Writting started..."))
            session.engine().cancel();
    };
    const auto image = testImage(8);
    const auto src = h.writeFile("new.bin", image);
    const CommandResult w = session.run(Operation::Write, src);
    EXPECT_EQ(w.outcome, Outcome::Cancelled);
    const auto eeprom = h.sim().eeprom();
    EXPECT_NE(eeprom, previous);
    EXPECT_NE(eeprom, image);
    const auto backups = backupsIn(h.backupFolder());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(Harness::readFile(backups[0]), previous);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0], "The settings the receiver had before are kept in\n" + backups[0].string());
    EXPECT_TRUE(h.logged("Writing cancelled."));
}

// Nothing at all is written when the backup cannot be made.
struct NoBackupCase {
    const char* name;
    std::function<void(sim::Faults&)> fault;
    bool folderIsAFile;
};

void printTo(const NoBackupCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoBackupNoWrite : public ::testing::TestWithParam<NoBackupCase> {};

TEST_P(NoBackupNoWrite, LeavesTheReceiverAlone)
{
    HarnessOptions o;
    GetParam().fault(o.faults);
    Harness h(o);
    const auto previous = testImage(9);
    h.sim().setEeprom(previous);
    TransferSafety safety;
    if (GetParam().folderIsAFile) {
        safety.backupFolder = h.writeFile("Backups", {1, 2, 3});
    }
    LinkSession& session = h.session(safety);
    ASSERT_EQ(session.connect(), Outcome::Ok);
    for (Operation op : {Operation::Write, Operation::Clear}) {
        h.boxes.clear();
        const CommandResult r = session.run(op, h.writeFile("new.bin", testImage(10)));
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(h.sim().eeprom(), previous);
        EXPECT_TRUE(session.lastBackup().empty());
        EXPECT_EQ(h.boxes,
                  std::vector<std::string>{"No backup of the receiver's settings could be made: nothing was "
                                           "written to the receiver."});
    }
    EXPECT_FALSE(h.logged("Writting started..."));
    EXPECT_FALSE(h.logged("Clear started..."));
    EXPECT_TRUE(backupsIn(h.backupFolder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Causes, NoBackupNoWrite,
                         ::testing::Values(NoBackupCase{"read_bad_status",
                                                        [](sim::Faults& f) { f.statusByte = 0x31; }, false},
                                           NoBackupCase{"read_corrupt_frames",
                                                        [](sim::Faults& f) {
                                                            f.corruptAddress = 0x100;
                                                            f.corruptTimes = 100;
                                                        },
                                                        false},
                                           NoBackupCase{"folder_not_usable", [](sim::Faults&) {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backups folder keeps the newest 20: the 21st removes the oldest, and
// nothing else in the folder is touched.
TEST(TransferSafety, TheTwentyFirstBackupRemovesTheOldest)
{
    Harness h;
    std::filesystem::create_directories(h.backupFolder());
    std::vector<std::filesystem::path> old;
    for (int i = 0; i < 20; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2025-01-%02d_080000_TRQ4200.bin", i + 1);
        old.push_back(h.backupFolder() / name);
        std::ofstream(old.back()) << "old";
    }
    std::ofstream(h.backupFolder() / "my list.bin") << "mine";
    std::ofstream(h.backupFolder() / "2000-01-01_000000_TRQ4200.txt") << "mine";

    LinkSession& session = h.session({});
    ASSERT_EQ(session.connect(), Outcome::Ok);
    ASSERT_EQ(session.run(Operation::Write, h.writeFile("new.bin", testImage(11))).outcome, Outcome::Ok);
    const auto backups = backupsIn(h.backupFolder());
    ASSERT_EQ(backups.size(), 20u);
    EXPECT_FALSE(std::filesystem::exists(old[0]));
    EXPECT_EQ(backups.front(), old[1]);
    EXPECT_EQ(backups.back(), session.lastBackup());
    EXPECT_TRUE(std::filesystem::exists(h.backupFolder() / "my list.bin"));
    EXPECT_TRUE(std::filesystem::exists(h.backupFolder() / "2000-01-01_000000_TRQ4200.txt"));
}

// Two backups of one second never replace each other; numbered ones sort
// after the first of their second when the oldest go.
TEST(BackupFolder, NamesAndPruning)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("trq_backups_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const auto when = localTime(2026, 3, 4, 5, 6, 7);
    const std::vector<std::uint8_t> a(kEepromSize, 1), b(kEepromSize, 2), c(kEepromSize, 3);
    const auto first = saveBackup(folder, a, Tuner::TRB2100, when);
    const auto second = saveBackup(folder, b, Tuner::TRB2100, when);
    const auto third = saveBackup(folder, c, Tuner::TRB2100, when);
    EXPECT_EQ(first.filename(), "2026-03-04_050607_TRB2100.bin");
    EXPECT_EQ(second.filename(), "2026-03-04_050607_TRB2100_2.bin");
    EXPECT_EQ(third.filename(), "2026-03-04_050607_TRB2100_3.bin");
    EXPECT_EQ(Harness::readFile(first), a);
    EXPECT_EQ(Harness::readFile(second), b);

    EXPECT_EQ(pruneBackups(folder, 2, third), std::vector<std::filesystem::path>{first});
    EXPECT_EQ(pruneBackups(folder, 1, third), std::vector<std::filesystem::path>{second});
    EXPECT_TRUE(std::filesystem::exists(third));
    std::filesystem::remove_all(folder);

    const std::pair<const char*, bool> names[] = {
        {"2026-12-16_143005_TRQ4200.bin", true},   {"2026-12-16_143005_TRB2100_12.bin", true},
        {"2026-12-16_143005_TRQ4200.BIN", false},  {"2026-12-16_1430_TRQ4200.bin", false},
        {"2026-12-16_143005_TRQ9999.bin", false},  {"x2026-12-16_143005_TRQ4200.bin", false},
        {"2026-12-16_143005_TRQ4200_.bin", false},
    };
    for (auto [name, backup] : names)
        EXPECT_EQ(isBackupFileName(name), backup) << name;
}

// A receiver that stores one byte wrong: the verify after the write finds
// it at its address (the message names the backup too); without the verify
// the write counts as done.
struct VerifyCase {
    const char* name;
    Method method;
    bool verify;
    Outcome outcome;
};

void printTo(const VerifyCase& c, std::ostream* os)
{
    *os << c.name;
}

class VerifyAfterWrite : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyAfterWrite, FindsAByteStoredWrong)
{
    HarnessOptions o;
    o.method = GetParam().method;
    o.faults.storeWrongAddress = 0x4321;
    Harness h(o);
    TransferSafety safety;
    safety.verifyAfterWrite = GetParam().verify;
    LinkSession& session = h.session(safety);
    ASSERT_EQ(session.connect(), Outcome::Ok);
    const auto image = testImage(12);
    const CommandResult w = session.run(Operation::Write, h.writeFile("new.bin", image));
    EXPECT_EQ(w.outcome, GetParam().outcome);
    auto stored = image;
    stored[0x4321] ^= 0x01;
    EXPECT_EQ(h.sim().eeprom(), stored);
    if (GetParam().verify) {
        EXPECT_EQ(w.code, 0x4321);
        EXPECT_EQ(h.shows.back(), "EEPROM different at address 4321 !!!");
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes[0],
                  "EEPROM different at address 4321 !!!\nThe settings the receiver had before are "
                  "kept in\n" +
                      session.lastBackup().string());
    } else {
        EXPECT_FALSE(h.logged("Verify started..."));
        EXPECT_TRUE(h.boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Options, VerifyAfterWrite,
                         ::testing::Values(VerifyCase{"loader", Method::Loader, true, Outcome::Failed},
                                           VerifyCase{"service", Method::ServiceMenu, true, Outcome::Failed},
                                           VerifyCase{"off", Method::Loader, false, Outcome::Ok}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restoring is a write of the backup: the receiver gets its old settings
// back, and what the first write left is backed up in turn.
TEST(TransferSafety, RestoreWritesTheBackupBack)
{
    Harness h;
    const auto previous = testImage(13);
    h.sim().setEeprom(previous);
    int second = 0;
    TransferSafety safety;
    safety.clock = [&] { return localTime(2026, 12, 16, 10, 0, second++); };
    LinkSession& session = h.session(safety);
    ASSERT_EQ(session.connect(), Outcome::Ok);
    const auto wrong = testImage(14);
    ASSERT_EQ(session.run(Operation::Write, h.writeFile("wrong.bin", wrong)).outcome, Outcome::Ok);
    const auto backup = session.lastBackup();
    ASSERT_EQ(session.run(Operation::Write, backup).outcome, Outcome::Ok);
    EXPECT_EQ(h.sim().eeprom(), previous);
    const auto backups = backupsIn(h.backupFolder());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0], backup);
    EXPECT_EQ(Harness::readFile(backups[0]), previous);
    EXPECT_EQ(Harness::readFile(backups[1]), wrong);
}

// With the backup off nothing is read before the write and no folder made.
TEST(TransferSafety, BackupOffWritesAtOnce)
{
    Harness h;
    TransferSafety safety;
    safety.backup = false;
    safety.verifyAfterWrite = false;
    LinkSession& session = h.session(safety);
    ASSERT_EQ(session.connect(), Outcome::Ok);
    const auto image = testImage(15);
    ASSERT_EQ(session.run(Operation::Write, h.writeFile("new.bin", image)).outcome, Outcome::Ok);
    EXPECT_EQ(h.sim().eeprom(), image);
    EXPECT_FALSE(h.logged("Reading started..."));
    EXPECT_FALSE(std::filesystem::exists(h.backupFolder()));
    EXPECT_TRUE(session.lastBackup().empty());
}

} // namespace
} // namespace trq::link::test
