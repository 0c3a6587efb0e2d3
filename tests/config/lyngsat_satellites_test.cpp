// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite list of the Lyngsat download in section "LyngSat".

#include "config/lyngsat_satellites.h"

#include <gtest/gtest.h>

namespace trq::config {
namespace {

LyngsatSatelliteList ListOf(int count)
{
    std::string text = "[LyngSat]\n";
    for (int i = 0; i < count; ++i)
        text += "Satellite" + std::to_string(i) + "=Sat" + std::to_string(i) + ",http://x/" +
                std::to_string(i) + "\n";
    return LyngsatSatelliteList::FromProfile(Profile::fromText(text));
}

TEST(LyngsatSatellites, ReadInFileOrderWhateverTheKeysAndRewritten)
{
    Profile profile = Profile::fromText("[Other]\nA=1\n[lyngsat]\nzeta=Astra 19.2E,http://a\n"
                                        "Satellite0=Hotbird,http://h\nnocomma\nx=NoComma\n[Last]\nB=2\n");
    LyngsatSatelliteList list = LyngsatSatelliteList::FromProfile(profile);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Name(0), "Astra 19.2E");
    EXPECT_EQ(list.Address(0), "http://a");
    EXPECT_EQ(list.Name(1), "Hotbird");
    EXPECT_EQ(list.Name(2), ""); // an entry without a comma shows no name
    EXPECT_EQ(list.Mask(), 0);

    list.WriteTo(profile);
    EXPECT_EQ(profile.keys("LyngSat"), (std::vector<std::string>{"Satellite0", "Satellite1", "Satellite2"}));
    EXPECT_EQ(profile.readString("LyngSat", "Satellite0"), "Astra 19.2E,http://a");
    EXPECT_EQ(profile.readString("LyngSat", "Satellite2"), "NoComma");
    EXPECT_EQ(profile.readString("Last", "B"), "2");
    EXPECT_FALSE(profile.hasKey("LyngSat", "zeta"));
}

TEST(LyngsatSatellites, AtMostSixteen)
{
    LyngsatSatelliteList list = ListOf(20);
    EXPECT_EQ(list.Count(), 16);
    EXPECT_EQ(list.Name(15), "Sat15");
    EXPECT_FALSE(list.Add("Seventeenth", "http://s"));
    EXPECT_EQ(list.Count(), 16);
    Profile profile = Profile::fromText("");
    list.WriteTo(profile);
    EXPECT_EQ(profile.keys("LyngSat").size(), 16u);
}

TEST(LyngsatSatellites, AddingAndChanging)
{
    struct Case {
        std::string name;
        std::string address;
        bool added;
    };
    const Case cases[] = {
        {"Astra", "http://astra", true}, {"", "http://astra", false},   {"Astra", "abc", false},
        {"Astra", "abcd", true},         {"As,tra", "http://a", false}, {"As\\tra", "http://a", false},
        {"As:tra", "http://a", false},   {"As/tra", "http://a", false}, {"Astra", "http://a\nb", false},
    };
    for (const Case& c : cases) {
        LyngsatSatelliteList list = ListOf(1);
        EXPECT_EQ(list.Add(c.name, c.address), c.added) << c.name << " " << c.address;
        ASSERT_EQ(list.Count(), c.added ? 2 : 1);
        if (c.added) {
            EXPECT_TRUE(list.Ticked(1));
            EXPECT_EQ(list.Entry(1), c.name + "," + c.address);
        }
    }
    LyngsatSatelliteList list = ListOf(2);
    EXPECT_TRUE(list.Change(1, "New", "x")); // no length check
    EXPECT_EQ(list.Entry(1), "New,x");
    EXPECT_FALSE(list.Change(1, "a:b", "http://x"));
    EXPECT_EQ(list.Entry(1), "New,x");
    for (const char c : {',', '\\', ':', '/'})
        EXPECT_TRUE(IsRefusedSatelliteNameChar(c)) << c;
    EXPECT_FALSE(IsRefusedSatelliteNameChar('.'));
}

TEST(LyngsatSatellites, MaskAndTickedNames)
{
    LyngsatSatelliteList list = ListOf(16);
    list.SetTicked(0, true);
    list.SetTicked(2, true);
    EXPECT_EQ(list.Mask(), 5);
    EXPECT_EQ(list.TickedNames(), (std::vector<std::string>{"Sat0", "Sat2"}));
    list.SetTicked(15, true);
    EXPECT_EQ(list.Mask(), 0x8005);

    list.Remove({2, 0, 2});
    EXPECT_EQ(list.Count(), 14);
    EXPECT_EQ(list.Name(0), "Sat1");
    EXPECT_EQ(list.Mask(), 0x2000); // Sat15 is now at position 13
}

} // namespace
} // namespace trq::config
