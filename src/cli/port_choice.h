#pragma once

#include <string>
#include <vector>

namespace quelin::cli {

struct PortChoice {
  std::string port;   // the port to open
  std::string error;  // why there is none; empty when there is one
};

// Which port a --port name means, given the port list: the entry it names exactly; a device
// path as it is (a pseudo-terminal or an eleventh serial device is not listed but opens);
// otherwise the one entry that matches it without regard to case.
PortChoice choosePort(const std::string& named, const std::vector<std::string>& entries);

}  // namespace quelin::cli
