// SPDX-License-Identifier: GPL-3.0-or-later
// Whole sessions against the simulated receiver over a pseudo-terminal:
// connect, write, verify, read, clear and close for every model and method.

#include "link_harness.h"

#include <gtest/gtest.h>

namespace trq::link::test {
namespace {

struct Combo {
    const char* name;
    sim::Model model;
    Method method;
};

void printTo(const Combo& c, std::ostream* os)
{
    *os << c.name;
}

class TransferTest : public ::testing::TestWithParam<Combo> {};

// The steps build on each other: verify compares with the file last written or read, so the order
// of write, verify, read and verify decides what each comparison means.
TEST_P(TransferTest, WriteVerifyReadRoundTrip)
{
    HarnessOptions o;
    o.model = GetParam().model;
    o.method = GetParam().method;
    Harness h(o);
    ASSERT_EQ(h.engine().connect(), Outcome::Ok) << (h.logs.empty() ? "" : h.logs.back());
    EXPECT_EQ(h.engine().state(),
              o.method == Method::Loader ? LinkState::LoaderRunning : LinkState::ServiceMenu);
    // The simulated receiver powers up at 19200, so 115200 here shows that connecting also raised
    // the speed on both sides.
    EXPECT_EQ(h.sim().baud(), 115200);

    const auto image = testImage(7);
    const auto src = h.writeFile("source.bin", image);
    const CommandResult w = h.engine().writeCommand(src);
    ASSERT_EQ(w.outcome, Outcome::Ok);
    EXPECT_EQ(h.sim().eeprom(), image);
    EXPECT_TRUE(h.engine().verifyEnabled());
    ASSERT_FALSE(h.logs.empty());
    // rfind with position 0 tests for a prefix; the seconds that follow depend on the run and are
    // left out.
    EXPECT_EQ(h.logs.back().rfind("Writting finished OK  Time: 0 min ", 0), 0u) << h.logs.back();
    EXPECT_EQ(h.progress.back(), std::make_pair(kEepromSize, kEepromSize));

    // Verify compares with the file just written.
    EXPECT_EQ(h.engine().verifyCommand().code, result::kVerifyEqual);
    EXPECT_EQ(h.logs.back(), "Verify complete.");

    // A difference in the EEPROM is found at its address.
    auto changed = image;
    // Flipping all bits guarantees a difference whatever the image holds there. 0x1F0 lies in the
    // second 256-byte block, so a verify that stops at it leaves the rest of the EEPROM unread.
    changed[0x1F0] ^= 0xFF;
    h.sim().setEeprom(changed);
    const CommandResult v = h.engine().verifyCommand();
    EXPECT_EQ(v.outcome, Outcome::Failed);
    EXPECT_EQ(v.code, 0x1F0);
    // The address is padded to four places, hence the two spaces before 1F0.
    EXPECT_EQ(h.shows.back(), "EEPROM different at address  1F0 !!!");

    // The link still works after a verify stopped early.
    const auto target = h.dir() / "read.bin";
    const CommandResult r = h.engine().readCommand(target);
    ASSERT_EQ(r.outcome, Outcome::Ok) << h.logs.back();
    EXPECT_EQ(Harness::readFile(target), changed);
    // A finished read must leave no partial file beside the target.
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "read.bin.partial"));
    EXPECT_EQ(h.logs.back().rfind("Reading complete.  Time: 0 min ", 0), 0u) << h.logs.back();
    EXPECT_EQ(h.engine().linkFileName(), target);
    // Equal only because the read made its target the link file; source.bin still differs from the
    // EEPROM at 0x1F0.
    EXPECT_EQ(h.engine().verifyCommand().code, result::kVerifyEqual);

    if (o.method == Method::Loader) {
        ASSERT_EQ(h.engine().clearCommand().outcome, Outcome::Ok);
        EXPECT_EQ(h.sim().eeprom(), std::vector<std::uint8_t>(kEepromSize, 0xFF));
        EXPECT_FALSE(h.engine().verifyEnabled());
        EXPECT_EQ(h.logs.back(), "Clear complete.");
    } else {
        // The simulated command mode has no clear command, so the engine has to refuse without
        // one.
        EXPECT_EQ(h.engine().clearCommand().outcome, Outcome::Refused);
    }
}

// TRB2100 has no service menu case: the simulator reaches its command mode only as a TRQ4200.
INSTANTIATE_TEST_SUITE_P(link, TransferTest,
                         ::testing::Values(Combo{"TRQ4200_Loader", sim::Model::TRQ4200, Method::Loader},
                                           Combo{"TRQ4200_Service", sim::Model::TRQ4200, Method::ServiceMenu},
                                           Combo{"TRB2100_Loader", sim::Model::TRB2100, Method::Loader}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace trq::link::test
