#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/headless_window.h"

namespace quelin::cli {

// Starts the window on the requested (or saved) port. False, with the reason on `errors`
// (the port's own message is printed as it is shown), when there is no port to talk to.
bool startOnPort(HeadlessWindow& window, const CliRequest& request, std::ostream& errors);

}  // namespace quelin::cli
