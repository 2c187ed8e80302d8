/*
 * Matches a device number against /proc/tty/drivers, whose lines give name, path, major number,
 * minor range and type. A device matches when the type, the major number and the minor range all
 * agree.
 */
#include "link/tty_drivers.h"

#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

namespace quelin {

namespace {
constexpr const char* kDriversTablePath = "/proc/tty/drivers";

bool isPortType(const std::string& type) {
  return type == "serial" || type == "pty:slave";
}

// "64" or "0-1048575".
bool minorInRange(unsigned minorNumber, const std::string& range) {
  unsigned long first = 0;
  unsigned long last = 0;
  const std::size_t dash = range.find('-');
  try {
    // "64" has no dash, so substr takes it whole and first and last are both 64. Text that stoul
    // cannot parse makes the range match nothing.
    first = std::stoul(range.substr(0, dash));
    last = dash == std::string::npos ? first : std::stoul(range.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return minorNumber >= first && minorNumber <= last;
}
}  // namespace

bool isSerialTty(dev_t device, const std::string& driversTable) {
  std::istringstream lines(driversTable);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string path;
    unsigned majorNumber = 0;
    std::string minors;
    std::string type;
    // Lines without five fields, or with a non-numeric major number, are skipped.
    if (!(fields >> name >> path >> majorNumber >> minors >> type)) {
      continue;
    }
    if (isPortType(type) && majorNumber == major(device) && minorInRange(minor(device), minors)) {
      return true;
    }
  }
  return false;
}

std::string readTtyDriversTable() {
  std::ifstream file(kDriversTablePath);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace quelin
