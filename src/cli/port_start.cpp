#include "cli/port_start.h"

namespace quelin::cli {

bool startOnPort(HeadlessWindow& window, const CliRequest& request, std::ostream& errors) {
  window.startUp(request.port);
  if (!window.ui().messages().empty()) {
    return false;  // the port's own message is on standard error already
  }
  if (window.state().link.portKind.load() == PortKind::None) {
    errors << "No port to send on: name one with --port (see quelinctl ports)\n";
    return false;
  }
  return true;
}

}  // namespace quelin::cli
