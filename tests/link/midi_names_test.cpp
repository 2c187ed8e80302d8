/*
 * Tests the MIDI port name rules for ALSA and JACK. For ALSA a trailing "digits:digits" address is
 * cut off, together with trailing spaces; for JACK only the part before the first colon is kept.
 * The list drops through ports and the program's own ports, and shows each device once. Output
 * ports are taken from the last matching name and input ports from the first.
 */
#include "link/midi_names.h"

#include <gtest/gtest.h>

namespace quelin {
namespace {

TEST(MidiNames, DeviceNameLeavesOutWhatChangesBetweenPlugIns) {
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Theremin:Theremin MIDI 1 24:0"), "Theremin:Theremin MIDI 1");
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Theremin:Theremin MIDI 1 130:3"), "Theremin:Theremin MIDI 1");
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "No address"), "No address");
  // Trailing spaces go with the address. An address needs digits on both sides of the colon and a
  // space before it, so "Half 12:" and "Glued:5" stay as they are.
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Spaced 1:2  "), "Spaced");
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Half 12:"), "Half 12:");
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Glued:5"), "Glued:5");
  // Only the final address is cut; an earlier number pair stays in the name.
  EXPECT_EQ(midiDeviceName(MidiApi::Alsa, "Model 4:20 24:0"), "Model 4:20");
  EXPECT_EQ(midiDeviceName(MidiApi::Jack, "QuelinSim:in"), "QuelinSim");
  EXPECT_EQ(midiDeviceName(MidiApi::Jack, "a2j:Theremin [24] (playback): MIDI 1"), "a2j");
}

TEST(MidiNames, ListSkipsOwnAndThroughPortsAndShowsEachDeviceOnce) {
  const std::vector<std::string> alsa = {"Midi Through:Midi Through Port-0 14:0", "Theremin:Theremin MIDI 1 24:0",
                                         "Quelin Center:out 128:0", "Synth:Synth In 20:0"};
  EXPECT_EQ(listedMidiDevices(MidiApi::Alsa, alsa),
            (std::vector<std::string>{"Theremin:Theremin MIDI 1", "Synth:Synth In"}));
  const std::vector<std::string> jack = {"QuelinSim:in", "QuelinSim:in2", "Quelin Center-01:in", "other:midi_in"};
  // The two QuelinSim ports collapse to one device, and the Quelin Center port is left out like
  // the ALSA one.
  EXPECT_EQ(listedMidiDevices(MidiApi::Jack, jack), (std::vector<std::string>{"QuelinSim", "other"}));
}

TEST(MidiNames, OutputIsTheLastMatchAndInputTheFirst) {
  const std::vector<std::string> ports = {"Box:A 20:0", "Box:A 21:0", "Other:B 22:0"};
  EXPECT_EQ(lastPortOf(MidiApi::Alsa, ports, "Box:A"), 1u);
  EXPECT_EQ(firstPortOf(MidiApi::Alsa, ports, "Box:A"), 0u);
  // A name that matches no port gives nullopt rather than an index.
  EXPECT_EQ(firstPortOf(MidiApi::Alsa, ports, "Missing"), std::nullopt);
  EXPECT_EQ(lastPortOf(MidiApi::Jack, {"sim:out", "sim:in"}, "sim"), 1u);
}

}  // namespace
}  // namespace quelin
