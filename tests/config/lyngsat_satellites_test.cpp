// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite list of the Lyngsat download in section "LyngSat".

#include "config/lyngsat_satellites.h"

#include <gtest/gtest.h>

namespace trq::config {
namespace {

LyngsatSatelliteList listOf(int count)
{
    std::string text = "[LyngSat]\n";
    for (int i = 0; i < count; ++i)
        text += "Satellite" + std::to_string(i) + "=Sat" + std::to_string(i) + ",http://x/" +
                std::to_string(i) + "\n";
    return LyngsatSatelliteList::fromProfile(Profile::fromText(text));
}

TEST(LyngsatSatellites, ReadInFileOrderWhateverTheKeysAndRewritten)
{
    // The section matches without regard to case, and nocomma gives no entry because it has no
    // equals sign, which leaves three.
    Profile profile = Profile::fromText("[Other]\nA=1\n[lyngsat]\nzeta=Astra 19.2E,http://a\n"
                                        "Satellite0=Hotbird,http://h\nnocomma\nx=NoComma\n[Last]\nB=2\n");
    LyngsatSatelliteList list = LyngsatSatelliteList::fromProfile(profile);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.name(0), "Astra 19.2E");
    EXPECT_EQ(list.address(0), "http://a");
    EXPECT_EQ(list.name(1), "Hotbird");
    EXPECT_EQ(list.name(2), ""); // an entry without a comma shows no name
    EXPECT_EQ(list.mask(), 0);

    // Writing replaces the section's old keys with numbered ones: the zeta entry becomes
    // Satellite0 because it stood first.
    list.writeTo(profile);
    EXPECT_EQ(profile.keys("LyngSat"), (std::vector<std::string>{"Satellite0", "Satellite1", "Satellite2"}));
    EXPECT_EQ(profile.readString("LyngSat", "Satellite0"), "Astra 19.2E,http://a");
    EXPECT_EQ(profile.readString("LyngSat", "Satellite2"), "NoComma");
    EXPECT_EQ(profile.readString("Last", "B"), "2");
    EXPECT_FALSE(profile.hasKey("LyngSat", "zeta"));
}

TEST(LyngsatSatellites, AtMostSixteen)
{
    LyngsatSatelliteList list = listOf(20);
    EXPECT_EQ(list.count(), 16);
    EXPECT_EQ(list.name(15), "Sat15");
    EXPECT_FALSE(list.add("Seventeenth", "http://s"));
    EXPECT_EQ(list.count(), 16);
    Profile profile = Profile::fromText("");
    list.writeTo(profile);
    EXPECT_EQ(profile.keys("LyngSat").size(), 16u);
}

TEST(LyngsatSatellites, AddingAndChanging)
{
    struct Case {
        std::string name;
        std::string address;
        bool added;
    };
    // Four characters are the shortest address that add takes: abc is refused, abcd is added.
    const Case cases[] = {
        {"Astra", "http://astra", true}, {"", "http://astra", false},   {"Astra", "abc", false},
        {"Astra", "abcd", true},         {"As,tra", "http://a", false}, {"As\\tra", "http://a", false},
        {"As:tra", "http://a", false},   {"As/tra", "http://a", false}, {"Astra", "http://a\nb", false},
    };
    for (const Case& c : cases) {
        LyngsatSatelliteList list = listOf(1);
        EXPECT_EQ(list.add(c.name, c.address), c.added) << c.name << " " << c.address;
        ASSERT_EQ(list.count(), c.added ? 2 : 1);
        if (c.added) {
            // An added entry starts ticked, whereas entries read from a profile start unticked.
            EXPECT_TRUE(list.ticked(1));
            EXPECT_EQ(list.entry(1), c.name + "," + c.address);
        }
    }
    LyngsatSatelliteList list = listOf(2);
    EXPECT_TRUE(list.change(1, "New", "x")); // no length check
    EXPECT_EQ(list.entry(1), "New,x");
    EXPECT_FALSE(list.change(1, "a:b", "http://x"));
    EXPECT_EQ(list.entry(1), "New,x");
    for (const char c : {',', '\\', ':', '/'})
        EXPECT_TRUE(isRefusedSatelliteNameChar(c)) << c;
    EXPECT_FALSE(isRefusedSatelliteNameChar('.'));
}

TEST(LyngsatSatellites, MaskAndTickedNames)
{
    LyngsatSatelliteList list = listOf(16);
    list.setTicked(0, true);
    list.setTicked(2, true);
    // Position i is bit i of the mask: 1 for Sat0 plus 4 for Sat2 makes 5.
    EXPECT_EQ(list.mask(), 5);
    EXPECT_EQ(list.tickedNames(), (std::vector<std::string>{"Sat0", "Sat2"}));
    list.setTicked(15, true);
    EXPECT_EQ(list.mask(), 0x8005);

    // Positions refer to the list as it was before the call and may come unsorted; the repeated 2
    // removes one entry, so 16 - 2 = 14 remain.
    list.remove({2, 0, 2});
    EXPECT_EQ(list.count(), 14);
    EXPECT_EQ(list.name(0), "Sat1");
    EXPECT_EQ(list.mask(), 0x2000); // Sat15 is now at position 13
}

} // namespace
} // namespace trq::config
