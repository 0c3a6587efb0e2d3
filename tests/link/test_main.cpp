// SPDX-License-Identifier: GPL-3.0-or-later
// The serial port needs an event dispatcher on its thread (it never runs an
// event loop, only QSerialPort's blocking waits); the application object
// gives the main thread one.

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
