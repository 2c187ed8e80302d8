/*
 * Runs `quelinctl doctor`: it refuses any argument, runs the checks against the live system
 * through SystemDoctorFacts, prints one formatted line per check and exits with failure when any
 * line fails.
 */
#include "cli/commands.h"
#include "cli/doctor_checks.h"
#include "cli/system_doctor_facts.h"

namespace quelin::cli {

int runDoctor(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!request.arguments.empty()) {
    return usageError(errors, "doctor takes no arguments, got '" + request.arguments.front() + "'");
  }
  SystemDoctorFacts facts;
  const std::vector<DoctorLine> lines = runDoctorChecks(facts, request.port);
  for (const DoctorLine& line : lines) {
    out << formatDoctorLine(line) << "\n";
  }
  return doctorExitStatus(lines);
}

}  // namespace quelin::cli
