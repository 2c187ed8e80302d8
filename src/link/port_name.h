#pragma once

#include <string>

namespace quelin {

// What the text of a port list entry (or the saved port) names.
enum class PortFamily {
  Com,     // "COM" + number: a Windows-style name kept from older saved settings
  Midi,    // "MIDI " + the device name of a MIDI output/input pair
  Demo,    // the built-in emulated instrument
  Device,  // a path to a serial device (/dev/ttyUSB0, /dev/serial/by-id/..., /dev/pts/3)
  Other,   // anything else, the empty name included: opens nothing
};

PortFamily portFamilyOf(const std::string& text);

// "COM" followed by the number read from at most four characters after the prefix: leading
// blanks, an optional sign and the leading digits; no digits, a negative number or one above
// 100 give 0. "COM12" stays "COM12", "COM12345" reads 1234 and becomes "COM0".
std::string normalisedComName(const std::string& text);

// The device part of a "MIDI ..." entry: the text from the first blank on (at most 64
// characters), without leading and trailing blanks. Empty when there is no blank.
std::string midiDeviceOfEntry(const std::string& text);

// The list entry of a MIDI device.
std::string midiEntryOf(const std::string& deviceName);

}  // namespace quelin
