/*
 * Drives the instrument through the form's own controls. The info command waits for one identity
 * cycle and prints the label and panel captions. The dac command clicks a DAC mode button, may set
 * its level or frequency, and keeps the Outputs page open until an interrupt or until --seconds
 * runs out. SIGINT and SIGTERM only set a shared flag while dac runs, and the default handlers are
 * restored before it returns.
 */
#include <atomic>
#include <csignal>

#include "cli/commands.h"
#include "cli/headless_window.h"
#include "cli/port_start.h"
#include "form/pages/pages.h"
#include "model/number_text.h"
#include "session/conversation.h"

namespace quelin::cli {

namespace {

// The first wait of a cycle, for the state to leave 0, may take this long.
constexpr std::chrono::milliseconds kEchoLimit{3000};
// One cycle is eleven round trips; allow for a slow line.
constexpr std::chrono::milliseconds kCycleLimit{10000};
// dacArgumentError keeps MODE below kDacModes and a waveform VALUE below kFrequencies, so both can
// index the button array and the combo box.
constexpr int kDacModes = 5;
constexpr int kFrequencies = 5;
// "Until interrupted": long enough, and far from overflowing the clock's arithmetic.
constexpr std::chrono::milliseconds kUntilInterrupted = std::chrono::hours(24 * 365);

// Set by onInterrupt and read after every tick by runDac's done callback.
std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
  interrupted.store(true);
}

// The connection is read from the status panel's caption, and the leading space must match
// exactly.
bool connected(TForm1& form) {
  return form.Panel24.caption() == " Connected";
}

// The ring has gone round once when the state, having left 0 after an accepted echo, is back at 0.
bool runOneInfoCycle(HeadlessWindow& window) {
  TForm1& form = window.form();
  SessionState& state = window.state();
  // Fails when no echo moves the state off 0 within 3 s.
  if (!window.runUntil(kEchoLimit, [&] { return state.processState.load() != 0; })) {
    return false;
  }
  // Success needs the state back at 0 within 10 s and the panel still showing Connected.
  return window.runUntil(kCycleLimit, [&] { return state.processState.load() == 0; }) && connected(form);
}

void printInfo(TForm1& form, std::ostream& out) {
  const std::pair<Control*, Control*> shown[] = {
      {&form.Label37, &form.Panel11}, {&form.Label38, &form.Panel12}, {&form.Label19, &form.Panel7},
      {&form.Label16, &form.Panel18}, {&form.Label40, &form.Panel14}, {&form.Label41, &form.Panel15},
      {&form.Label43, &form.Panel17}, {&form.Label39, &form.Panel13}, {&form.Label42, &form.Panel16},
      {&form.Label18, &form.Panel20}, {&form.Label17, &form.Panel19},
  };
  for (const auto& [label, panel] : shown) {
    out << label->caption() << " " << panel->caption() << "\n";
  }
  out << "Name: " << form.Panel25.caption() << "\n";
}

// One DAC's controls: five mode buttons, the level edit used by modes 0 and 1, and the frequency
// combo used by modes 2 to 4.
struct DacGroupControls {
  Control* buttons[kDacModes];
  Control* level;
  Control* frequencies;
};

// Any word other than volume picks the pitch group; dacArgumentError has already refused other
// words.
DacGroupControls dacGroup(TForm1& form, const std::string& which) {
  if (which == "volume") {
    return {{&form.RadioButton17, &form.RadioButton18, &form.RadioButton19, &form.RadioButton20, &form.RadioButton21},
            &form.Edit17,
            &form.ComboBox3};
  }
  return {{&form.RadioButton22, &form.RadioButton23, &form.RadioButton24, &form.RadioButton25, &form.RadioButton26},
          &form.Edit18,
          &form.ComboBox4};
}

// Checks the arguments of `dac`; empty when they are fine.
std::string dacArgumentError(const CliRequest& request, std::int32_t& mode, std::int32_t& value) {
  const auto& arguments = request.arguments;
  if (arguments.size() < 2 || arguments.size() > 3) {
    return "expected volume|pitch MODE [VALUE]";
  }
  if (arguments[0] != "volume" && arguments[0] != "pitch") {
    return "the DAC is 'volume' or 'pitch', not '" + arguments[0] + "'";
  }
  if (!parseStrictInteger(arguments[1], mode) || mode < 0 || mode >= kDacModes) {
    return "MODE is 0 (normal), 1 (level), 2 (step), 3 (triangle) or 4 (sine), not '" + arguments[1] + "'";
  }
  value = 0;
  if (arguments.size() == 3 && !parseStrictInteger(arguments[2], value)) {
    return "VALUE must be an integer, not '" + arguments[2] + "'";
  }
  // Only waveform modes bound VALUE. For example, 'pitch 3 7' is refused, while 'volume 1 7'
  // passes.
  if (mode >= 2 && arguments.size() == 3 && (value < 0 || value >= kFrequencies)) {
    return "for the waveforms VALUE is the frequency: 0 (0,1 Hz) ... 4 (1000 Hz)";
  }
  return {};
}

}  // namespace

int runInfo(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  if (!request.arguments.empty()) {
    errors << "quelinctl info: expected no arguments\n";
    return kUsageError;
  }
  HeadlessWindow window(errors);
  if (!startOnPort(window, request, errors)) {
    return kFailure;
  }
  // Entering the page forces the handshake at once instead of after a first silence.
  window.form().PageControl1Change(window.form().PageControl1);
  if (!runOneInfoCycle(window)) {
    errors << "Disconnected!\n";
    return kFailure;
  }
  printInfo(window.form(), out);
  return kSuccess;
}

int runDac(const CliRequest& request, std::ostream& out, std::ostream& errors) {
  std::int32_t mode = 0;
  std::int32_t value = 0;
  if (const std::string error = dacArgumentError(request, mode, value); !error.empty()) {
    errors << "quelinctl dac: " << error << "\n";
    return kUsageError;
  }
  HeadlessWindow window(errors);
  if (!startOnPort(window, request, errors)) {
    return kFailure;
  }
  TForm1& form = window.form();
  const DacGroupControls group = dacGroup(form, request.arguments[0]);
  group.buttons[mode]->userClick();
  if (request.arguments.size() == 3) {
    if (mode >= 2) {
      // A waveform value is a combo index, so 4 selects the fifth frequency.
      group.frequencies->setItemIndex(value);
    } else {
      group.level->setText(std::to_string(value));
    }
  }

  // Cleared before the handlers are installed, so an interrupt from an earlier run cannot end this
  // one at once.
  interrupted.store(false);
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  form.PageControl1.userSelectItem(page::kOutputs);
  // --seconds is truncated to whole milliseconds, so 1.5 gives 1500 ms.
  const auto limit = request.seconds ? std::chrono::milliseconds(static_cast<std::int64_t>(*request.seconds * 1000))
                                     : kUntilInterrupted;
  bool answered = false;
  // The callback ends the loop only on an interrupt. answered records whether Connected was ever
  // shown, so an instrument that answered once still counts if it later fell silent.
  window.runUntil(limit, [&] {
    answered = answered || connected(form);
    return interrupted.load();
  });
  // Read before the page is switched back, so it reflects the run itself.
  const bool portLost = window.state().link.portKind.load() == PortKind::None;
  // Leaving the page puts both DACs back into normal operation.
  form.PageControl1.userSelectItem(page::kGeneralInfo);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (portLost) {
    errors << "The port went away\n";
    return kFailure;
  }
  if (!answered) {
    errors << "Disconnected!\n";
    return kFailure;
  }
  out << "The " << request.arguments[0] << " DAC was driven in mode " << mode << "\n";
  return kSuccess;
}

}  // namespace quelin::cli
