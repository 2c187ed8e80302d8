#pragma once

#include <vector>

#include "cli/doctor_checks.h"
#include "cli/doctor_facts.h"
#include "cli/doctor_port.h"

namespace quelin::cli {

// One line per serial device (the USB adapters, and the port in question when it is another
// device): whether the user may open it for reading and writing, and if not why and what to do;
// whether another program holds it. Without any device, one line that says so.
std::vector<DoctorLine> checkSerialDevices(DoctorFacts& facts, const PortInQuestion& port);

}  // namespace quelin::cli
