/*
 * Lists serial devices by scanning the tty class directory. A name becomes a candidate when it is
 * a known prefix followed only by digits, its node under dev is a character device, and, for ttyS,
 * its UART has a driver and a non-zero type. Candidates are sorted by prefix order, then number,
 * and the first ten become dev paths. A directory that cannot be read gives an empty list.
 */
#include "link/serial_discovery.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <tuple>

namespace quelin {

namespace {

constexpr std::size_t kMostSerialEntries = 10;
// The UART type the kernel reports for a legacy port where it found no chip.
constexpr int kUnknownUartType = 0;

// Adapters first: they are what an instrument is usually plugged into.
const char* const kPrefixes[] = {"ttyUSB", "ttyACM", "ttyS"};
// Index of "ttyS" in kPrefixes; it must follow that array's order.
constexpr std::size_t kBuiltInUart = 2;

struct Candidate {
  std::size_t kind = 0;  // index in kPrefixes
  unsigned long number = 0;
  std::string name;
  // Numeric order within a prefix: ttyUSB2 comes before ttyUSB10.
  bool operator<(const Candidate& other) const { return std::tie(kind, number) < std::tie(other.kind, other.number); }
};

bool splitName(const std::string& name, Candidate& candidate) {
  for (std::size_t kind = 0; kind < std::size(kPrefixes); ++kind) {
    const std::string_view prefix(kPrefixes[kind]);
    // The name must be longer than its prefix and all digits after it, so ttyUSB and ttyS0a are no
    // candidates.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    unsigned long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error == std::errc() && end == last) {
      candidate = {kind, number, name};
      return true;
    }
  }
  return false;
}

bool uartPresent(const std::filesystem::path& ttyDir) {
  std::error_code error;
  if (!std::filesystem::exists(ttyDir / "device" / "driver", error)) {
    return false;
  }
  std::ifstream typeFile(ttyDir / "type");
  int type = kUnknownUartType;
  // A missing or unreadable type file counts as no UART.
  return static_cast<bool>(typeFile >> type) && type != kUnknownUartType;
}

bool isPort(const Candidate& candidate, const SerialDiscoveryRoots& roots) {
  std::error_code error;
  if (!std::filesystem::is_character_file(roots.dev / candidate.name, error)) {
    return false;
  }
  return candidate.kind != kBuiltInUart || uartPresent(roots.sysClassTty / candidate.name);
}

}  // namespace

std::vector<std::string> listSerialDevices(const SerialDiscoveryRoots& roots) {
  std::vector<Candidate> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(roots.sysClassTty, error)) {
    Candidate candidate;
    if (splitName(entry.path().filename().string(), candidate) && isPort(candidate, roots)) {
      found.push_back(candidate);
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (const Candidate& candidate : found) {
    // The cap comes after sorting, so the lowest prefixes and numbers are the ones kept.
    if (paths.size() == kMostSerialEntries) {
      break;
    }
    paths.push_back((roots.dev / candidate.name).string());
  }
  return paths;
}

}  // namespace quelin
