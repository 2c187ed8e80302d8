/*
 * Starts a headless window for a command. A --port name is first resolved through the port list,
 * so a bad name fails before anything opens. The window is then started. Failure is reported
 * either as the window's own message or as no port at all, and in the second case the saved port
 * setting is named when one exists.
 */
#include "cli/port_start.h"

#include "cli/commands.h"
#include "cli/port_choice.h"
#include "link/port_manager.h"
#include "model/platform.h"

namespace quelin::cli {

namespace {

constexpr const char* kNameOne = "name one with --port or --demo (quelinctl ports lists them)";

void explainNoPort(HeadlessWindow& window, std::ostream& errors) {
  const std::string saved = window.form().platform().settings.read(kCommunicationPortKey);
  if (saved.empty()) {
    errors << "No port to send on: " << kNameOne << "\n";
  } else {
    errors << "The saved port '" << saved << "' names no port: " << kNameOne << "\n";
  }
}

}  // namespace

int startOnPort(HeadlessWindow& window, const CliRequest& request, std::ostream& errors) {
  std::optional<std::string> port;
  // Without --port, startUp receives an empty optional.
  if (request.port) {
    const PortChoice choice = choosePort(*request.port, window.form().ports().listEntries());
    if (!choice.error.empty()) {
      return usageError(errors, choice.error);
    }
    port = choice.port;
  }
  window.state().link.setTrace(request.openTrace);
  window.startUp(port);
  // Any message the window raised while starting counts as failure. This is checked before the
  // port kind so that a reason is not printed twice.
  if (!window.ui().messages().empty()) {
    return kFailure;  // the port's own message is on standard error already
  }
  if (window.state().link.portKind.load() == PortKind::None) {
    explainNoPort(window, errors);
    return kFailure;
  }
  return kSuccess;
}

}  // namespace quelin::cli
