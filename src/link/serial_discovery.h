#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quelin {

// Where the machine describes its terminals; tests point these at a made-up tree.
struct SerialDiscoveryRoots {
  std::filesystem::path sysClassTty = "/sys/class/tty";
  std::filesystem::path dev = "/dev";
};

// The machine's real serial devices, as list entries (device paths): USB serial adapters
// (ttyUSB*), USB modems and CDC devices (ttyACM*), and built-in UARTs (ttyS*) only where the
// hardware is really there: the kernel creates ttyS nodes for every possible legacy port, but
// reports a port type only for a UART it found. At most ten, in name and number order.
std::vector<std::string> listSerialDevices(const SerialDiscoveryRoots& roots = {});

}  // namespace quelin
