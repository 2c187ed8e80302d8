#include "cli/commands.h"

#include "cli/headless_window.h"
#include "cli/port_start.h"

namespace quelin::cli {

namespace {

constexpr std::size_t kSendArguments = 5;
constexpr int kMiscPage = 5;
// Time for the answers to the start-up and page-change commands to arrive and pass, so that
// only the answers to the frame sent are listed.
constexpr std::chrono::milliseconds kSettleTime{150};

bool tooManyArguments(const CliRequest& request, std::size_t expected, std::ostream& errors) {
  if (request.arguments.size() == expected) {
    return false;
  }
  errors << "quelinctl " << request.command << ": expected " << expected << " arguments, got "
         << request.arguments.size() << "\n";
  return true;
}

}  // namespace

int runPorts(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (tooManyArguments(request, 0, errors)) {
    return kUsageError;
  }
  HeadlessWindow window(errors);
  window.form().ComboBox5.userDropDown();
  for (const std::string& entry : window.form().ComboBox5.items()) {
    out << entry << "\n";
  }
  return kSuccess;
}

int runSend(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (tooManyArguments(request, kSendArguments, errors)) {
    return kUsageError;
  }
  HeadlessWindow window(errors);
  TForm1& form = window.form();
  if (!startOnPort(window, request, errors)) {
    return kFailure;
  }

  form.PageControl1.userSelectItem(kMiscPage);
  window.run(kSettleTime, nullptr);

  Control* const row[kSendArguments] = {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5};
  for (std::size_t i = 0; i < kSendArguments; ++i) {
    row[i]->setText(request.arguments[i]);
  }
  form.CheckBox1.setChecked(request.hex);
  form.Button1.userClick();
  if (!window.ui().messages().empty()) {
    return kFailure;
  }
  if (window.state().link.writeTimedOut.load() != 0) {
    errors << "Port " << form.Edit31.text() << ": the frame was not taken in time (" << form.Panel24.caption() << ")\n";
    return kFailure;
  }

  // Each reply is written as it arrives, so that a script reading along sees it at once.
  window.run(std::chrono::milliseconds(request.waitMs), [&out](const std::string& line) {
    out << line << "\n" << std::flush;
  });
  out.flush();
  if (window.state().link.portKind.load() == PortKind::None) {
    errors << "The port went away\n";
    return kFailure;
  }
  return kSuccess;
}

}  // namespace quelin::cli
