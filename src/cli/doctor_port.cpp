/*
 * Settles which port the doctor judges, and how the other checks weigh what they find against it.
 * findPortInQuestion takes the --port name through choosePort, or else the saved port, and classes
 * it by family. portLine then writes the first doctor line and fills in whether the port is
 * present and, for a device, its device number. verdictForMissingWay and verdictForDeviceTrouble
 * read that filled-in PortInQuestion, so findPortInQuestion must run before the device and MIDI
 * checks.
 */
#include "cli/doctor_port.h"

#include <algorithm>

#include "cli/port_choice.h"

namespace quelin::cli {

namespace {

constexpr const char* kPickOne = "pick one on the Misc page, or name one with --port (quelinctl ports lists them)";
constexpr const char* kPickAnother = "pick another port on the Misc page (quelinctl ports lists them)";

bool listed(const std::vector<std::string>& entries, const std::string& name) {
  return std::find(entries.begin(), entries.end(), name) != entries.end();
}

// port.present and port.device are set only once the node exists and is a serial character device.
// On either failure they are left untouched.
DoctorLine deviceLine(const std::string& label, PortInQuestion& port, DoctorFacts& facts) {
  const PathFacts node = facts.statPath(port.name);
  if (!node.exists) {
    return {Verdict::Fail, label + ": not present now: plug the instrument in, or " + kPickAnother};
  }
  if (!node.characterDevice || !node.serialLine) {
    return {Verdict::Fail, label + ": not a serial device: " + kPickAnother};
  }
  port.present = true;
  port.device = node.device;
  return {Verdict::Ok, label + ": present"};
}

DoctorLine portLine(const std::string& label, PortInQuestion& port, DoctorFacts& facts) {
  switch (port.family) {
    case PortFamily::Device:
      return deviceLine(label, port, facts);
    case PortFamily::Midi:
      // A MIDI port is present only when its name appears in the list exactly as given.
      port.present = listed(facts.portList(), port.name);
      if (!port.present) {
        return {Verdict::Fail,
                label + ": not in the port list now: connect the instrument's MIDI interface, or " + kPickAnother};
      }
      return {Verdict::Ok, label + ": in the port list"};
    case PortFamily::Demo:
      port.present = true;
      return {Verdict::Ok, label + ": the built-in demo instrument"};
    case PortFamily::Com:
      return {Verdict::Fail, label + ": a Windows port name, which names no port here: " + kPickOne};
    case PortFamily::Other:
      break;
  }
  return {Verdict::Fail, label + ": names no port: " + kPickOne};
}

}  // namespace

PortFinding findPortInQuestion(DoctorFacts& facts, const std::optional<std::string>& namedPort) {
  PortFinding finding;
  std::string label;
  // A name that choosePort rejects returns before the port's name and family are set, so the later
  // verdicts see no port chosen.
  if (namedPort) {
    const PortChoice choice = choosePort(*namedPort, facts.portList());
    if (!choice.error.empty()) {
      finding.line = {Verdict::Fail, choice.error};
      return finding;
    }
    finding.port.name = choice.port;
    label = "port " + choice.port + " (--port)";
  } else {
    finding.port.name = facts.savedPort();
    // With no saved port the line is only a Note, since no port has been asked for.
    if (finding.port.name.empty()) {
      finding.line = {Verdict::Note, std::string("no saved port: ") + kPickOne};
      return finding;
    }
    label = "saved port " + finding.port.name;
  }
  finding.port.family = portFamilyOf(finding.port.name);
  finding.line = portLine(label, finding.port, facts);
  return finding;
}

// For example: a MIDI port with no MIDI service gives Fail, a present device port with no USB
// adapter gives Note, and a demo port without MIDI gives Note. Any family outside Device, Midi and
// Demo gives Warn when the way is missing.
Verdict verdictForMissingWay(const PortInQuestion& port, PortFamily way) {
  if (port.family == way) {
    // A pseudo-terminal or a built-in UART needs no USB adapter; a MIDI port needs its service,
    // whatever the list said a moment ago.
    return way == PortFamily::Device && port.present ? Verdict::Note : Verdict::Fail;
  }
  const bool goesAnotherWay =
      port.family == PortFamily::Device || port.family == PortFamily::Midi || port.family == PortFamily::Demo;
  return goesAnotherWay ? Verdict::Note : Verdict::Warn;
}

// Trouble on the very device the port uses fails, and on another device it only warns. A present
// MIDI port only warns. Every other case fails, including a device port with no device number.
Verdict verdictForDeviceTrouble(const PortInQuestion& port, dev_t device) {
  if (port.family == PortFamily::Device && port.device) {
    return *port.device == device ? Verdict::Fail : Verdict::Warn;
  }
  if (port.family == PortFamily::Midi && port.present) {
    return Verdict::Warn;
  }
  return Verdict::Fail;
}

}  // namespace quelin::cli
