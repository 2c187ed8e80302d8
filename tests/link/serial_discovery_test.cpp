#include "link/serial_discovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace quelin {
namespace {

namespace fs = std::filesystem;

// A made-up /sys/class/tty and /dev: device nodes are links to /dev/null, a character device.
class SerialDiscovery : public ::testing::Test {
 protected:
  SerialDiscovery() {
    root_ = fs::temp_directory_path() / ("quelin_discovery_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    roots_ = {root_ / "sys", root_ / "dev"};
    fs::create_directories(roots_.sysClassTty);
    fs::create_directories(roots_.dev);
  }
  ~SerialDiscovery() override { fs::remove_all(root_); }

  // A terminal; a UART type of -1 means no driver at all.
  void addTty(const std::string& name, int uartType = -1, bool node = true) {
    const fs::path dir = roots_.sysClassTty / name;
    fs::create_directories(dir);
    if (uartType >= 0) {
      fs::create_directories(dir / "device" / "driver");
      std::ofstream(dir / "type") << uartType << "\n";
    }
    if (node) {
      fs::create_symlink("/dev/null", roots_.dev / name);
    }
  }
  std::string dev(const std::string& name) const { return (roots_.dev / name).string(); }

  fs::path root_;
  SerialDiscoveryRoots roots_;
};

TEST_F(SerialDiscovery, ListsAdaptersAndUartsThatAreThere) {
  addTty("ttyS0", 4);
  addTty("ttyS1", 0);  // the kernel found no chip there
  addTty("ttyS2");     // no driver
  addTty("ttyUSB10");
  addTty("ttyUSB2");
  addTty("ttyACM0");
  addTty("ttyUSB3", -1, false);  // no device node
  addTty("tty5");
  addTty("ttyprintk");
  addTty("ttyUSBx");
  EXPECT_EQ(listSerialDevices(roots_),
            (std::vector<std::string>{dev("ttyUSB2"), dev("ttyUSB10"), dev("ttyACM0"), dev("ttyS0")}));
}

TEST_F(SerialDiscovery, ListsAtMostTen) {
  for (int i = 0; i < 12; ++i) {
    addTty("ttyUSB" + std::to_string(i));
  }
  const auto listed = listSerialDevices(roots_);
  ASSERT_EQ(listed.size(), 10u);
  EXPECT_EQ(listed.back(), dev("ttyUSB9"));
}

TEST_F(SerialDiscovery, NoTreeMeansNoPorts) {
  EXPECT_TRUE(listSerialDevices({root_ / "missing", root_ / "missing"}).empty());
}

}  // namespace
}  // namespace quelin
