/*
 * Turns MIDI port names into device names and finds ports by device name. Under JACK a device name
 * is the part before the first colon. Under ALSA a trailing numeric "client:port" address is
 * stripped. Listing skips empty names, repeats, the program's own ports and any name containing
 * "Through".
 */
#include "link/midi_names.h"

#include <algorithm>

namespace quelin {

namespace {

bool isOwnOrThrough(const std::string& device) {
  // Own ports are matched by prefix (rfind at position 0), while "Through" may appear anywhere.
  return device.rfind(kOwnMidiClientName, 0) == 0 || device.find("Through") != std::string::npos;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Drops a trailing "client:port" address such as " 20:0" (with the blanks before it).
std::string withoutAlsaAddress(const std::string& portName) {
  // Trailing blanks are skipped first. For example, "Synth MIDI 1 20:0" gives digits "0", then
  // ':', then "20", then a blank, and the result is "Synth MIDI 1".
  std::size_t end = portName.size();
  while (end > 0 && isBlank(portName[end - 1])) {
    --end;
  }
  std::size_t i = end;
  const auto skipDigits = [&] {
    const std::size_t last = i;
    while (i > 0 && isDigit(portName[i - 1])) {
      --i;
    }
    // True only if at least one digit was skipped, so an empty number does not match.
    return i < last;
  };
  if (!skipDigits() || i == 0 || portName[i - 1] != ':') {
    return portName;
  }
  --i;
  // The address must be set off by a blank. "Synth:20:0" has ':' before "20", so it is returned
  // unchanged.
  if (!skipDigits() || i == 0 || !isBlank(portName[i - 1])) {
    return portName;
  }
  while (i > 0 && isBlank(portName[i - 1])) {
    --i;
  }
  return portName.substr(0, i);
}

}  // namespace

std::string midiDeviceName(MidiApi api, const std::string& portName) {
  if (api == MidiApi::Jack) {
    // With no colon, find gives npos and the whole name is kept.
    return portName.substr(0, portName.find(':'));
  }
  return withoutAlsaAddress(portName);
}

std::vector<std::string> listedMidiDevices(MidiApi api, const std::vector<std::string>& outputPortNames) {
  std::vector<std::string> devices;
  for (const std::string& port : outputPortNames) {
    const std::string device = midiDeviceName(api, port);
    // The first occurrence of a device decides its place in the list; later ports of the same
    // device are skipped.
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
      // The loop keeps overwriting, so the highest matching index wins.
      found = i;
    }
  }
  return found;
}

std::optional<unsigned> firstPortOf(MidiApi api, const std::vector<std::string>& portNames, const std::string& device) {
  for (unsigned i = 0; i < portNames.size(); ++i) {
    if (midiDeviceName(api, portNames[i]) == device) {
      // Returns at the first match, the lowest index.
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace quelin
