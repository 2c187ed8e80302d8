/*
 * Reads the text of a port list entry or saved port: sorts it into a family by prefix, rewrites a
 * COM name with its normalised number, and turns a MIDI device name into its "MIDI " entry and
 * back.
 */
#include "link/port_name.h"

#include "link/demo_port_name.h"
#include "model/number_text.h"

namespace quelin {

namespace {
constexpr std::size_t kComDigitsRead = 4;
constexpr int kHighestComNumber = 100;
constexpr std::size_t kMidiDeviceTextLength = 64;
constexpr const char* kComPrefix = "COM";
constexpr const char* kMidiPrefix = "MID";
constexpr const char* kMidiEntryPrefix = "MIDI ";
constexpr const char* kBlanks = " \t";

bool startsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}
}  // namespace

// Tested in this order, so a text starting with "COM" or "MID" is never the demo or a path; "MID"
// alone is enough for Midi, and the empty text falls through to Other.
PortFamily portFamilyOf(const std::string& text) {
  if (startsWith(text, kComPrefix)) {
    return PortFamily::Com;
  }
  if (startsWith(text, kMidiPrefix)) {
    return PortFamily::Midi;
  }
  if (text == kDemoPortName) {
    return PortFamily::Demo;
  }
  if (startsWith(text, "/")) {
    return PortFamily::Device;
  }
  return PortFamily::Other;
}

std::string normalisedComName(const std::string& text) {
  const std::string prefix = text.substr(0, 3);
  const std::string digits = text.size() > 3 ? text.substr(3, kComDigitsRead) : std::string();
  std::int32_t number = leadingInteger(digits);
  if (number < 0 || number > kHighestComNumber) {
    number = 0;
  }
  return prefix + std::to_string(number);
}

std::string midiDeviceOfEntry(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) {
    return {};
  }
  // The slice starts at the blank itself, which counts toward the 64: "MIDI  Synth " gives "
  // Synth " and trims to "Synth".
  const std::string device = text.substr(blank, kMidiDeviceTextLength);
  const std::size_t first = device.find_first_not_of(kBlanks);
  if (first == std::string::npos) {
    return {};
  }
  const std::size_t last = device.find_last_not_of(kBlanks);
  return device.substr(first, last - first + 1);
}

std::string midiEntryOf(const std::string& deviceName) {
  return kMidiEntryPrefix + deviceName;
}

}  // namespace quelin
