// SPDX-License-Identifier: GPL-3.0-or-later
// The port list and the text of a port that cannot be opened.

#include "link/qt_serial_port.h"

#include <gtest/gtest.h>

namespace trq::link {
namespace {

TEST(PortNames, EachDeviceIsListedOnceBesidesTheComNames)
{
    const std::vector<std::string> com = {"COM1", "COM2", "COM3", "COM4", "COM5"};
    const std::vector<DetectedPort> detected = {
        {"/dev/ttyS0", "built-in"}, {"/dev/ttyUSB0", "adapter"}, {"/dev/ttyS4", "built-in"},
        {"/dev/ttyS5", "built-in"}, {"/dev/ttyUSB0", "again"},   {"/dev/ttyACM0", "modem"},
    };
#ifdef _WIN32
    GTEST_SKIP() << "COM names are the devices themselves";
#endif
    EXPECT_EQ(devicesBesides(com, detected),
              (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyS5", "/dev/ttyACM0"}));
    // A device path already in the list is not repeated either.
    EXPECT_EQ(devicesBesides({"/dev/ttyACM0"}, detected),
              (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS4", "/dev/ttyS5"}));
}

TEST(PortNames, APermissionRefusalNamesTheDialoutGroup)
{
    const std::string denied = portOpenFailureText("/dev/ttyUSB0", true, 2, "Permission denied");
    EXPECT_EQ(denied.rfind("Can't open specified device /dev/ttyUSB0 (Error 2, Permission denied)", 0), 0u);
#ifdef __linux__
    EXPECT_NE(denied.find("\"dialout\" group"), std::string::npos) << denied;
#endif
    EXPECT_EQ(portOpenFailureText("/dev/ttyUSB0", false, 3, "Device busy"),
              "Can't open specified device /dev/ttyUSB0 (Error 3, Device busy)");
}

} // namespace
} // namespace trq::link
