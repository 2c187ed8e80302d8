#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/headless_window.h"

namespace quelin::cli {

// Starts the window on the port the command line names, or else on the saved port. A named
// port is looked up in the port list before anything is opened. Returns kSuccess, or the exit
// status with the reason on `errors` (a port's own message is printed as the window shows it).
int startOnPort(HeadlessWindow& window, const CliRequest& request, std::ostream& errors);

}  // namespace quelin::cli
