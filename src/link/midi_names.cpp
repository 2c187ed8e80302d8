#include "link/midi_names.h"

#include <algorithm>
#include <regex>

namespace quelin {

namespace {

bool isOwnOrThrough(const std::string& device) {
  return device.rfind(kOwnMidiClientName, 0) == 0 || device.find("Through") != std::string::npos;
}

std::string withoutAlsaAddress(const std::string& portName) {
  static const std::regex address(R"(\s+\d+:\d+\s*$)");
  return std::regex_replace(portName, address, "");
}

}  // namespace

std::string midiDeviceName(MidiApi api, const std::string& portName) {
  if (api == MidiApi::Jack) {
    return portName.substr(0, portName.find(':'));
  }
  return withoutAlsaAddress(portName);
}

std::vector<std::string> listedMidiDevices(MidiApi api, const std::vector<std::string>& outputPortNames) {
  std::vector<std::string> devices;
  for (const std::string& port : outputPortNames) {
    const std::string device = midiDeviceName(api, port);
    if (device.empty() || isOwnOrThrough(device) ||
        std::find(devices.begin(), devices.end(), device) != devices.end()) {
      continue;
    }
    devices.push_back(device);
  }
  return devices;
}

std::optional<unsigned> lastPortOf(MidiApi api, const std::vector<std::string>& portNames, const std::string& device) {
  std::optional<unsigned> found;
  for (unsigned i = 0; i < portNames.size(); ++i) {
    if (midiDeviceName(api, portNames[i]) == device) {
      found = i;
    }
  }
  return found;
}

std::optional<unsigned> firstPortOf(MidiApi api, const std::vector<std::string>& portNames, const std::string& device) {
  for (unsigned i = 0; i < portNames.size(); ++i) {
    if (midiDeviceName(api, portNames[i]) == device) {
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace quelin
