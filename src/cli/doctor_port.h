#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "cli/doctor_checks.h"
#include "cli/doctor_facts.h"
#include "link/port_name.h"

namespace quelin::cli {

// The port the doctor's checks are about: the one --port names, else the saved one.
struct PortInQuestion {
  std::string name;  // empty when there is none
  PortFamily family = PortFamily::Other;
  bool present = false;         // listed now, or a device node that is there
  std::optional<dev_t> device;  // the device a present device path stands for
};

struct PortFinding {
  PortInQuestion port;
  DoctorLine line;  // which port it is and whether it is there
};

PortFinding findPortInQuestion(DoctorFacts& facts, const std::optional<std::string>& namedPort);

// How much it counts that a way of connecting (USB serial devices, the MIDI service) is
// missing: it blocks when the port in question needs it, is worth a warning while no port has
// been chosen, and is a note when the port goes another way.
Verdict verdictForMissingWay(const PortInQuestion& port, PortFamily way);

// How much trouble with one serial device counts: it blocks when it is the port in question or
// may well be the instrument (no usable port chosen); it is a warning beside a port that is
// there.
Verdict verdictForDeviceTrouble(const PortInQuestion& port, dev_t device);

}  // namespace quelin::cli
