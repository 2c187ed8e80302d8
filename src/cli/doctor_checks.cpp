/*
 * Gathers the doctor's lines in a fixed order: the port finding, the serial device lines, a
 * ModemManager line and a MIDI service line. It then formats each line with its verdict prefix and
 * turns the whole set into an exit status. The port finding from findPortInQuestion is passed on
 * to the device and MIDI checks. That way a missing way of connecting, or a broken device, is
 * judged by whether the port in question needs it. Every check reads the machine through the
 * DoctorFacts interface.
 */
#include "cli/doctor_checks.h"

#include <cerrno>
#include <system_error>

#include "cli/commands.h"
#include "cli/device_access_advice.h"
#include "cli/doctor_device_checks.h"
#include "cli/doctor_port.h"

namespace quelin::cli {

namespace {

constexpr const char* kSequencerPath = "/dev/snd/seq";
constexpr const char* kModemManagerName = "ModemManager";
constexpr const char* kStartJack = "start a JACK server (a serial connection needs neither)";

// Only a process whose command name is exactly ModemManager counts; the first one found puts its
// pid in the text. A running ModemManager gives a warning, never a failure.
DoctorLine modemManagerLine(const std::vector<ProcessFacts>& processes) {
  for (const ProcessFacts& process : processes) {
    if (process.name == kModemManagerName) {
      return {Verdict::Warn,
              "ModemManager is running (process " + std::to_string(process.pid) +
                  "): it may open a USB serial device for a few seconds after it is plugged in, to probe it - give "
                  "the adapter ENV{ID_MM_DEVICE_IGNORE}=\"1\" in a udev rule (the quelin-center package's rule does), "
                  "or stop it: sudo systemctl stop "
                  "ModemManager (mask it to keep it off)"};
    }
  }
  return {Verdict::Ok, "ModemManager is not running"};
}

std::string sequencerText() {
  return std::string("the ALSA sequencer ") + kSequencerPath;
}

// Why the sequencer cannot serve and what to do, for the line that says there is no MIDI service.
std::string sequencerAdvice(const PathFacts& node, const OpenTrial& trial, const UserFacts& user) {
  // A missing node gets the advice to load the module; no trial open was made for it.
  if (!node.exists) {
    return std::string("no ALSA sequencer (") + kSequencerPath + "): load it (sudo modprobe snd-seq), or " + kStartJack;
  }
  const int error = trial.error();
  // deniedAccessAdvice's text starts with "it ...", so it reads on after "as", for example "as it
  // belongs to group audio, which you are not in".
  if (error == EACCES || error == EPERM) {
    return sequencerText() + " is not readable and writable for you, as " +
           deniedAccessAdvice(kSequencerPath, node, user) + ", or " + kStartJack;
  }
  return sequencerText() + " cannot be opened (" + std::generic_category().message(error) + "): " + kStartJack;
}

// The sequencer is tried only if it exists. A default OpenTrial reads as error 0, which is why
// sequencerOpens also requires exists. The verdict for a missing MIDI way is computed once, before
// the service is looked at. It is Fail when the port in question is a MIDI port, otherwise Note or
// Warn, and it is used for every line that says MIDI ports cannot be used.
DoctorLine midiLine(DoctorFacts& facts, const PortInQuestion& port) {
  const PathFacts sequencer = facts.statPath(kSequencerPath);
  const OpenTrial trial = sequencer.exists ? facts.tryOpen(kSequencerPath) : OpenTrial{};
  const bool sequencerOpens = sequencer.exists && trial.error() == 0;
  const std::optional<MidiApi> service = facts.midiService();
  const Verdict verdict = verdictForMissingWay(port, PortFamily::Midi);
  // A running JACK server is enough on its own, whatever state the sequencer is in.
  if (service == MidiApi::Jack) {
    return {Verdict::Ok, "MIDI service: a JACK server is running"};
  }
  if (service == MidiApi::Alsa) {
    if (sequencerOpens) {
      return {Verdict::Ok, "MIDI service: " + sequencerText()};
    }
    // The program takes the sequencer whenever access(2) allows it, so a JACK server would not help.
    const int error = sequencer.exists ? trial.error() : ENOENT;
    return {verdict, "MIDI service: " + sequencerText() + " cannot be opened (" +
                         std::generic_category().message(error) +
                         "), so MIDI ports cannot be used: load it again (sudo modprobe snd-seq)"};
  }
  // No service, yet the sequencer opens: the line puts this down to a build without MIDI support,
  // not to the system.
  if (sequencerOpens) {
    return {verdict, "MIDI service: this quelinctl was built without MIDI support, so MIDI ports cannot be used"};
  }
  return {verdict, "MIDI service: none, so MIDI ports cannot be used - no JACK server is running and " +
                       sequencerAdvice(sequencer, trial, facts.user())};
}

}  // namespace

// The port line comes first even when finding the port failed; the device and MIDI checks still
// run after it.
std::vector<DoctorLine> runDoctorChecks(DoctorFacts& facts, const std::optional<std::string>& namedPort) {
  const PortFinding finding = findPortInQuestion(facts, namedPort);
  std::vector<DoctorLine> lines{finding.line};
  for (DoctorLine& line : checkSerialDevices(facts, finding.port)) {
    lines.push_back(std::move(line));
  }
  lines.push_back(modemManagerLine(facts.processes()));
  lines.push_back(midiLine(facts, finding.port));
  return lines;
}

std::string formatDoctorLine(const DoctorLine& line) {
  switch (line.verdict) {
    case Verdict::Ok:
      return "ok    " + line.text;
    case Verdict::Note:
      return "note  " + line.text;
    case Verdict::Warn:
      return "warn  " + line.text;
    case Verdict::Fail:
      // Fail breaks out of the switch, so "FAIL  " is also what any value outside the four
      // enumerators gets.
      break;
  }
  return "FAIL  " + line.text;
}

// Only Fail lines count: Warn and Note lines, and an empty list, all give kSuccess.
int doctorExitStatus(const std::vector<DoctorLine>& lines) {
  for (const DoctorLine& line : lines) {
    if (line.verdict == Verdict::Fail) {
      return kFailure;
    }
  }
  return kSuccess;
}

}  // namespace quelin::cli
