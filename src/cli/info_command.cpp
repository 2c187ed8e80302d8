/*
 * Implements the info command. It starts the headless window on the chosen port and runs one
 * identity ring of the General Info page. It then prints each caption and value, followed by the
 * serial name. A start status other than kSuccess is returned as it is, and any ring outcome other
 * than Complete is reported and gives kFailure.
 */
#include "cli/commands.h"
#include "cli/headless_window.h"
#include "cli/identity_ring.h"
#include "cli/port_start.h"
#include "cli/terminal_text.h"

namespace quelin::cli {

namespace {

void printInfo(const WindowOperations& operations, std::ostream& out) {
  // The model and the serial name are the instrument's own text.
  for (const WindowOperations::ShownValue& shown : operations.identity()) {
    // Only the values go through instrumentTextForTerminal; captions are printed as they stand.
    out << shown.caption << " " << instrumentTextForTerminal(shown.value) << "\n";
  }
  out << "Name: " << instrumentTextForTerminal(operations.serialName()) << "\n";
}

}  // namespace

int runInfo(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!request.arguments.empty()) {
    return usageError(errors, "info takes no arguments, got '" + request.arguments.front() + "'");
  }
  HeadlessWindow window(errors);
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }
  const RingOutcome outcome = readIdentityRing(window);
  if (outcome != RingOutcome::Complete) {
    reportRingFailure(outcome, errors);
    return kFailure;
  }
  printInfo(window.operations(), out);
  return kSuccess;
}

}  // namespace quelin::cli
