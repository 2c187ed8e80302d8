#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/doctor_facts.h"

namespace quelin::cli {

// How a doctor line counts: only a failure keeps the user from the instrument.
enum class Verdict { Ok, Note, Warn, Fail };

struct DoctorLine {
  Verdict verdict = Verdict::Ok;
  std::string text;  // what was found, then after a colon or a dash what to do
};

// Every check of `quelinctl doctor`, one line each, in this order: the port to be used (the one
// `namedPort` names, else the saved one), each serial device (may the user open it, does another
// program hold it), ModemManager, the MIDI service. A missing way of connecting, or a device that
// cannot be used, blocks only when the port in question needs it.
std::vector<DoctorLine> runDoctorChecks(DoctorFacts& facts, const std::optional<std::string>& namedPort);

// "ok    text", "note  text", "warn  text" or "FAIL  text".
std::string formatDoctorLine(const DoctorLine& line);

// kFailure when any line fails, otherwise kSuccess (warnings do not block).
int doctorExitStatus(const std::vector<DoctorLine>& lines);

}  // namespace quelin::cli
