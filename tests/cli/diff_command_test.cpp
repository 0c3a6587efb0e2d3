// SPDX-License-Identifier: GPL-3.0-or-later
// Runs `trq diff` on images written from documents made here.

#include "document/document.h"
#include "document/image_writer.h"
#include "image/bcd.h"
#include "run_trq.h"
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace trq {
namespace {

namespace fs = std::filesystem;
using namespace trq::test;

// Compares pairs of settings images through the trq diff process, in its text form and as JSON.
// Both documents start from the same three channels and one transponder; a test then alters the
// second, writes both into a temporary folder and checks the exit code and the report. Exit code 0
// means equal, 1 means differences and 2 an error. Slots passed to the helpers count from zero,
// while stored channel numbers and printed slots count from one.
void put(Document& doc, int slot, const std::string& name, std::uint16_t sid)
{
    auto ch = std::make_unique<Channel>();
    ch->setName(name);
    ch->setSid(sid);
    ch->setKey(makeNidTidKey(1, 2));
    ch->setNumber(static_cast<std::uint16_t>(slot + 1));
    doc.replaceChannel(slot, std::move(ch));
}

class TrqDiff : public ::testing::Test {
protected:
    // Takes the arguments by value because it puts the command name in front of them.
    RunResult run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), "diff");
        return runTrq(args, dir());
    }

    // Writes the document as the editor saves it.
    std::string save(Document& doc, const std::string& name) const
    {
        ImageBuffer image{};
        BuildOptions options;
        // Switched off so that the base channel is stored as the document holds it, not as the
        // 13456 MHz the option would write.
        options.saveInvalidBaseParams = false;
        // The writer returns an error or nothing, so false here means the image was built.
        EXPECT_FALSE(buildSettingsImage(doc, image, options));
        const fs::path p = dir() / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        return p.string();
    }

    // A: "ARD" in slot 1, "ZDF" in slot 2, "Łódź" in slot 3, one transponder.
    static void fillA(Document& doc)
    {
        // NID 1 and TID 2 match the key that put gives its channels, so all three belong to this
        // transponder.
        auto tp = std::make_unique<Transponder>();
        tp->setNid(1);
        tp->setTid(2);
        doc.appendTransponder(std::move(tp));
        put(doc, 0, "ARD", 100);
        put(doc, 1, "ZDF", 101);
        put(doc, 2, "\xA3\xF3\x64\x9F", 102);
    }

    const fs::path& dir() const { return folder_.path(); }
    TempFolder folder_;
};

TEST_F(TrqDiff, EqualImagesExitZeroAndPrintNothing)
{
    Document a;
    fillA(a);
    // The report leaves out file names, so two files saved from one document must give empty text.
    // The JSON form still prints an object, with equal set to true.
    const std::string pathA = save(a, "a.bin");
    const std::string pathB = save(a, "b.bin");
    const RunResult r = run({pathA, pathB});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const RunResult j = run({"--json", pathA, pathB});
    EXPECT_EQ(j.exitCode, 0) << j.err;
    EXPECT_EQ(nlohmann::json::parse(j.out)["equal"], true);
}

TEST_F(TrqDiff, DifferencesAreListedByKindAndExitOne)
{
    Document a;
    fillA(a);
    Document b;
    fillA(b);
    // Emptying index 1 and storing the same name and SID at index 9 must be reported as one move,
    // 2 -> 10, not as a removal and an addition.
    b.replaceChannel(1, nullptr);
    put(b, 9, "ZDF", 101);              // moved from slot 2 to slot 10
    b.channelAt(2)->setPin(true);       // Łódź: PIN on
    put(b, 20, "New", 7);               // only in B
    // The hex digits are read as decimal ones, with one more than is shown: 220000 appears as
    // 22000.
    b.transponderAt(0).setSr(0x220000); // SR 27500 -> 22000
    b.settings().lnbHigh = "10750";     // LNB high
    const std::string pathA = save(a, "a.bin");
    const std::string pathB = save(b, "b.bin");

    const RunResult r = run({pathA, pathB});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Kinds without entries get no heading, so nothing is said about channels only in A.
    EXPECT_EQ(r.out, "Channels only in B (1):\n"
                     "  21  New\n"
                     "Moved channels (1):\n"
                     "  2 -> 10  ZDF\n"
                     "Changed channels (1):\n"
                     "  3  \xC5\x81\xC3\xB3\x64\xC5\xBA: PIN off -> on\n"
                     "Changed transponders (1):\n"
                     "  1  10700,00: SR 27500 -> 22000\n"
                     "System settings (1):\n"
                     "  LNB high: 10600 -> 10750\n");

    const RunResult j = run({"--json", pathA, pathB});
    EXPECT_EQ(j.exitCode, 1) << j.err;
    const auto json = nlohmann::json::parse(j.out);
    EXPECT_EQ(json["equal"], false);
    // JSON keeps the key of an empty kind, with an empty array.
    EXPECT_TRUE(json["channels_only_in_a"].empty());
    ASSERT_EQ(json["channels_only_in_b"].size(), 1u);
    EXPECT_EQ(json["channels_only_in_b"][0]["slot"], 21);
    EXPECT_EQ(json["channels_only_in_b"][0]["name"], "New");
    EXPECT_EQ(json["moved_channels"],
              nlohmann::json::parse(R"([{"slot_a": 2, "slot_b": 10, "name": "ZDF"}])"));
    ASSERT_EQ(json["changed_channels"].size(), 1u);
    EXPECT_EQ(json["changed_channels"][0]["name"], "\xC5\x81\xC3\xB3\x64\xC5\xBA");
    // Comparing the whole object also proves that no field but the PIN is reported.
    EXPECT_EQ(json["changed_channels"][0]["changes"],
              nlohmann::json::parse(R"({"pin": {"a": "off", "b": "on"}})"));
    EXPECT_EQ(json["changed_transponders"][0]["changes"]["symbol_rate"],
              nlohmann::json::parse(R"({"a": "27500", "b": "22000"})"));
    EXPECT_EQ(json["settings"], nlohmann::json::parse(R"({"lnb_high": {"a": "10600", "b": "10750"}})"));
}

TEST_F(TrqDiff, ErrorsExitTwo)
{
    Document a;
    fillA(a);
    const std::string pathA = save(a, "a.bin");
    std::ofstream(dir() / "short.bin") << "not an image";

    // One unreadable image must leave standard output empty, so that no partial comparison is
    // taken for a result.
    RunResult r = run({pathA, (dir() / "missing.bin").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("missing.bin: Wrong file!!!"), std::string::npos) << r.err;

    r = run({(dir() / "short.bin").string(), pathA});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("short.bin"), std::string::npos) << r.err;

    r = run({pathA}); // B missing
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
} // namespace trq
