#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quelin::gui {

// What quelin-center was asked to do on its command line.
struct CommandLine {
  enum class Action { Run, Help, Version, Error };

  Action action = Action::Run;
  // Start on the built-in demo instrument, or on this port, instead of the saved port.
  bool demo = false;
  std::optional<std::string> port;
  // Grab the window into this PNG file shortly after start, then close the program.
  std::optional<std::string> screenshot;
  // Write every frame sent and received to this file (the protocol trace).
  std::optional<std::string> trace;
  // Show the service controls below the window's usual area.
  bool service = false;
  // Open the table area beside the Voice Manager page once started, as its "Tables..." button
  // does (the Voice Manager page is shown unless --page names another).
  bool tables = false;
  // The page shown once the program has started (0 = " General Info" .. 5 = " Misc... "), as
  // if the user had picked its tab.
  std::optional<int> page;
  // Measurement (for technicians). Print how long after the process started the window was first
  // shown, then close the program.
  bool quitWhenShown = false;
  // Record the intervals between the 10 ms timer's ticks for this many seconds, beginning
  // settleSeconds (0 if not given) after start-up; then print their summary and close the
  // program.
  std::optional<int> tickStatsSeconds;
  std::optional<int> settleSeconds;
  // Why the command line was refused (Action::Error).
  std::string error;
};

// The arguments after the program name. Options: --demo, --port NAME, --screenshot FILE,
// --trace FILE, --page N (also written --port=NAME, ...), --tables, --service, --help (-h), --version; for
// measuring: --quit-when-shown, --tick-stats SECONDS, --settle SECONDS.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText(const std::string& program);

}  // namespace quelin::gui
