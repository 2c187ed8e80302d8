#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/faults.h"

namespace quelin::sim {

// What quelin-sim was asked to do on its command line.
struct SimOptions {
  Faults faults;
  BlockFaults blockFaults;
  StreamFaults streamFaults;
  bool limited = false;
  bool pace = false;
  bool help = false;
  bool version = false;
  std::optional<std::chrono::milliseconds> restartSilence;  // unset: the instrument's own
  std::optional<std::string> model;
  std::optional<std::string> serialName;
  std::optional<std::string> midiName;   // set: a JACK MIDI client instead of a pseudo-terminal
  std::optional<std::string> statsFile;  // the traffic is written there when the emulator stops
};

struct OptionsError {
  std::string message;
};

// Reads the arguments after the program name. Unknown options, missing or malformed values and
// texts too long for the instrument are errors with a message for the user, as is --stats
// together with --midi.
std::variant<SimOptions, OptionsError> parseSimOptions(const std::vector<std::string>& arguments);

std::string simUsage();

}  // namespace quelin::sim
