/*
 * Checks isSerialTty, which takes a device number and the text of a driver table and says whether
 * that device is a serial port. Each table line gives a name, a device path, a major number, a
 * minor number or range, and a type. Only lines of type serial or pty:slave make ports, and the
 * minor number must lie within the line's range.
 */
#include "link/tty_drivers.h"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

namespace quelin {
namespace {

constexpr const char* kTable =
    "/dev/tty             /dev/tty        5       0 system:/dev/tty\n"
    "/dev/console         /dev/console    5       1 system:console\n"
    "/dev/ptmx            /dev/ptmx       5       2 system\n"
    "serial               /dev/ttyS       4 64-111 serial\n"
    "usbserial            /dev/ttyUSB   188 0-511 serial\n"
    "pty_slave            /dev/pts      136 0-1048575 pty:slave\n"
    "pty_master           /dev/ptm      128 0-1048575 pty:master\n"
    "unknown              /dev/tty        4 1-63 console\n"
    "broken line\n";

TEST(TtyDrivers, OnlySerialLinesAndPseudoTerminalSlavesArePorts) {
  struct Case {
    const char* what;
    unsigned majorNumber;
    unsigned minorNumber;
    bool port;
  };
  const Case cases[] = {
      {"ttyS0", 4, 64, true},
      {"ttyS47", 4, 111, true},
      {"past the UART range", 4, 112, false},
      {"a virtual console", 4, 1, false},
      {"ttyUSB3", 188, 3, true},
      {"/dev/pts/7", 136, 7, true},
      {"a master side", 128, 7, false},
      {"/dev/tty", 5, 0, false},
      {"/dev/null", 1, 3, false},
  };
  for (const auto& c : cases) {
    // makedev builds the device number from the major and minor numbers. 4,1 falls in the 1-63
    // console line and 4,112 in no line, so neither is a port.
    EXPECT_EQ(isSerialTty(makedev(c.majorNumber, c.minorNumber), kTable), c.port) << c.what;
  }
  EXPECT_FALSE(isSerialTty(makedev(4, 64), "")) << "no table, no port";
}

}  // namespace
}  // namespace quelin
