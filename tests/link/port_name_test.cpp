/*
 * Checks three port-name helpers against tables of cases: COM names are reduced to a number in
 * range, MIDI entries give the trimmed device text after the first blank, and any text is sorted
 * into a port family. Each loop tags a failed expectation with the input text so the failing case
 * can be seen.
 */
#include "link/port_name.h"

#include <gtest/gtest.h>

#include "link/demo_port_name.h"

namespace quelin {
namespace {

TEST(PortName, ComNumbersAreNormalised) {
  struct Case {
    const char* text;
    const char* normalised;
  };
  // The cases give these rules: 100 is the largest number kept and 101 becomes COM0. A missing,
  // negative or overflowing number also gives COM0. Leading zeros are dropped, a blank after COM
  // is skipped, and trailing letters end the number.
  const Case cases[] = {
      {"COM12", "COM12"},   {"COM1", "COM1"},  {"COM100", "COM100"}, {"COM101", "COM0"},
      {"COM-5", "COM0"},    {"COM", "COM0"},   {"COMx", "COM0"},     {"COM12345", "COM0"},  // reads 1234
      {"COM0099", "COM99"}, {"COM 7", "COM7"}, {"COM7abc", "COM7"},  {"COM99999999999", "COM0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalisedComName(c.text), c.normalised) << c.text;
  }
}

TEST(PortName, MidiDeviceIsTheTrimmedTextAfterTheFirstBlank) {
  struct Case {
    const char* entry;
    const char* device;
  };
  const Case cases[] = {
      {"MIDI Theremin", "Theremin"}, {"MIDI   Theremin In  ", "Theremin In"}, {"MIDI", ""}, {"MIDI    ", ""},
      {"MIDIX Box", "Box"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(midiDeviceOfEntry(c.entry), c.device) << c.entry;
  }
  // The device part is at most 64 characters long before it is trimmed.
  const std::string longName(80, 'n');
  // Eighty characters after the blank come back as 63, one fewer than the 64 named above.
  EXPECT_EQ(midiDeviceOfEntry("MIDI " + longName), std::string(63, 'n'));
}

TEST(PortName, FamilyOfAText) {
  struct Case {
    std::string text;
    PortFamily family;
  };
  // The family is chosen by the start of the text and is case-sensitive. "MID" already counts as
  // MIDI, "com3" does not count as COM, and any path under /dev/ is a device.
  const Case cases[] = {
      {"COM3", PortFamily::Com},
      {"MIDI Theremin", PortFamily::Midi},
      {"MID", PortFamily::Midi},
      {kDemoPortName, PortFamily::Demo},
      {"/dev/ttyUSB0", PortFamily::Device},
      {"/dev/serial/by-id/usb-x", PortFamily::Device},
      {"", PortFamily::Other},
      {"ttyUSB0", PortFamily::Other},
      {"com3", PortFamily::Other},
      {"DEMO", PortFamily::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(portFamilyOf(c.text), c.family) << c.text;
  }
}

}  // namespace
}  // namespace quelin
