#include "cli/commands.h"

#include <variant>

#include "cli/headless_window.h"
#include "cli/port_start.h"
#include "cli/send_arguments.h"
#include "form/pages/pages.h"

namespace quelin::cli {

namespace {

// Time for the answers to the start-up and page-change commands to arrive and pass, so that
// only the answers to the frame sent are listed.
constexpr std::chrono::milliseconds kSettleTime{150};

}  // namespace

int usageError(std::ostream& errors, const std::string& whatIsWrong) {
  errors << "quelinctl: " << whatIsWrong << "\nTry 'quelinctl --help'.\n";
  return kUsageError;
}

int runPorts(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!request.arguments.empty()) {
    return usageError(errors, "ports takes no arguments, got '" + request.arguments.front() + "'");
  }
  HeadlessWindow window(errors);
  for (const std::string& entry : window.operations().portList()) {
    out << entry << "\n";
  }
  return kSuccess;
}

int runSend(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  const std::variant<SendArguments, std::string> parsed = parseSendArguments(request.arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    return usageError(errors, *error);
  }
  const SendArguments& frame = std::get<SendArguments>(parsed);
  HeadlessWindow window(errors);
  WindowOperations& operations = window.operations();
  if (const int status = startOnPort(window, request, errors); status != kSuccess) {
    return status;
  }

  operations.showPage(page::kMisc);
  window.run(kSettleTime, nullptr);

  for (const std::string& warning : frame.warnings) {
    errors << "quelinctl: warning: " << warning << "\n";
  }
  operations.sendConsoleRow(frame.values, request.hex);
  if (!window.ui().messages().empty()) {
    return kFailure;
  }
  if (window.state().link.writeTimedOut.load() != 0) {
    errors << "Port " << operations.portText() << ": the frame was not taken in time (" << operations.statusText()
           << ")\n";
    return kFailure;
  }

  // Each reply is written as it arrives, so that a script reading along sees it at once.
  bool replied = false;
  window.run(std::chrono::milliseconds(request.waitMs), [&out, &replied](const std::string& line) {
    replied = true;
    out << line << "\n" << std::flush;
  });
  out.flush();
  if (window.state().link.portKind.load() == PortKind::None) {
    errors << "The port went away\n";
    return kFailure;
  }
  if (!replied) {
    // Many commands have no reply, so this is no failure; but a script should be able to tell.
    errors << "quelinctl: no reply within " << request.waitMs << " ms\n";
  }
  return kSuccess;
}

}  // namespace quelin::cli
